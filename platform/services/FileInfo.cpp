// SHGetFileInfoW: the display name is the last part of the path, the type name the MIME database's
// comment for the name's extension (or "<EXT> File"), the icon one of the built-in set.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/base/WideString.h"
#include "platform/services/Shell.h"
#include "platform/services/SystemImageList.h"

namespace zurerer::services {
namespace {

// XDG_DATA_HOME comes first, then each entry of XDG_DATA_DIRS, or the default list when that is
// unset or empty. Empty entries are skipped.
std::vector<std::string> MimeDataFolders() {
  std::vector<std::string> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && *home) folders.push_back(home);
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::stringstream parts(list);
  for (std::string dir; std::getline(parts, dir, ':');)
    if (!dir.empty()) folders.push_back(dir);
  return folders;
}

std::string MimeLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The MIME type of a file extension (lower case, without the dot) from the globs2 files: the
// heaviest "*.<ext>" pattern wins.
std::string MimeTypeOfExtension(const std::string& ext) {
  std::string best;
  int bestWeight = -1;
  for (const std::string& dir : MimeDataFolders()) {
    std::ifstream globs(dir + "/mime/globs2");
    for (std::string line; std::getline(globs, line);) {
      if (line.empty() || line[0] == '#') continue;
      // Lines read weight:type:pattern, sometimes followed by more fields. For
      // "50:text/plain:*.txt", a is 2 and b is 13, the pattern is "*.txt", the type is
      // "text/plain" and the weight is 50.
      std::size_t a = line.find(':');
      std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
      if (b == std::string::npos) continue;
      std::string pattern = line.substr(b + 1);
      pattern = pattern.substr(0, pattern.find(':'));
      // Only plain "*.ext" patterns count, and they are matched case-blind by lowering.
      if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 || MimeLower(pattern.substr(2)) != ext) continue;
      int weight = std::atoi(line.substr(0, a).c_str());
      if (weight > bestWeight) {
        bestWeight = weight;
        best = line.substr(a + 1, b - a - 1);
      }
    }
    // The first folder with any match decides; later folders are not read.
    if (!best.empty()) break;
  }
  return best;
}

std::string MimeUnescape(std::string s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
  for (const auto& [entity, text] : kEntities)
    for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, std::strlen(entity), text);
  return s;
}

// The comment of a MIME type in the language-neutral form: <comment>...</comment>.
std::string MimeComment(const std::string& type) {
  // The type becomes part of a file path, so a type containing ".." is refused and no file is
  // read.
  if (type.find("..") != std::string::npos) return {};
  for (const std::string& dir : MimeDataFolders()) {
    std::ifstream in(dir + "/mime/" + type + ".xml");
    if (!in) continue;
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t open = xml.find("<comment>");
    std::size_t close = open == std::string::npos ? open : xml.find("</comment>", open);
    // 9 is the length of "<comment>", so the substring is the text between the tags.
    if (close != std::string::npos) return MimeUnescape(xml.substr(open + 9, close - open - 9));
  }
  return {};
}

std::u16string FileTypeName(const std::u16string& name, bool folder) {
  if (folder) return u"Folder";
  std::size_t dot = name.rfind(u'.');
  // No dot, a leading dot only (as in ".profile") or a trailing dot gives "File".
  if (dot == std::u16string::npos || dot == 0 || dot + 1 == name.size()) return u"File";
  std::string ext = MimeLower(ToUtf8(name.substr(dot + 1)));
  static std::mutex mutex;
  // The cache is keyed by the lowered extension. If the MIME data has no comment, "notes.md"
  // yields "MD File".
  static std::map<std::string, std::u16string> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(ext);
  if (it != cache.end()) return it->second;
  std::string comment = MimeComment(MimeTypeOfExtension(ext));
  std::u16string upper = name.substr(dot + 1);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  std::u16string type = comment.empty() ? upper + u" File" : FromUtf8(comment);
  cache[ext] = type;
  return type;
}

void FileInfoCopy(WCHAR* dst, std::size_t size, const std::u16string& text) {
  // The text is cut to size - 1 units and then zero-terminated.
  std::size_t n = std::min(text.size(), size - 1);
  std::copy_n(text.data(), n, dst);
  dst[n] = 0;
}

}  // namespace
}  // namespace zurerer::services

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT, UINT flags) {
  using namespace zurerer::services;
  if (!path || !*path) return 0;
  std::u16string full = path;
  while (full.size() > 1 && full.back() == u'/') full.pop_back();
  bool folder = false;
  bool link = false;
  // With SHGFI_USEFILEATTRIBUTES the file system is not touched, and the path need not exist.
  if (flags & SHGFI_USEFILEATTRIBUTES) {
    folder = (fileAttributes & 0x10) != 0;  // FILE_ATTRIBUTE_DIRECTORY
  } else {
    std::string bytes = zurerer::ToUtf8(full);
    struct stat st {};
    if (::lstat(bytes.c_str(), &st) != 0) return 0;
    link = S_ISLNK(st.st_mode);
    // A link is followed to its target so a link to a folder counts as a folder.
    if (link && ::stat(bytes.c_str(), &st) != 0) st.st_mode = S_IFREG;  // a dangling link shows as a file
    folder = S_ISDIR(st.st_mode);
  }
  std::size_t slash = full.rfind(u'/');
  // The root "/" keeps its full form as its name.
  std::u16string name = slash == std::u16string::npos || full.size() == 1 ? full : full.substr(slash + 1);
  if (info) {
    if (flags & SHGFI_DISPLAYNAME) FileInfoCopy(info->szDisplayName, 260, name);
    if (flags & SHGFI_TYPENAME) FileInfoCopy(info->szTypeName, 80, FileTypeName(name, folder));
  }
  if (flags & SHGFI_SYSICONINDEX) {
    int icon = folder ? kSystemIconFolder : kSystemIconFile;
    if (link && (flags & SHGFI_LINKOVERLAY)) icon = folder ? kSystemIconFolderLink : kSystemIconFileLink;
    if (info) info->iIcon = icon;
    // The result is the image list when an icon index is asked for, otherwise 1; 0 means failure.
    return reinterpret_cast<DWORD_PTR>(SystemImageList((flags & SHGFI_SMALLICON) != 0));
  }
  return 1;
}
