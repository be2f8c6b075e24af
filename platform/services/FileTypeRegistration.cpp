/*
 * Registers a document type with the desktop: a shared-mime-info package and a desktop entry in
 * the user's data folder. RegisterFileType checks every field, creates the two subfolders, builds
 * both texts and rewrites each file only when its bytes differ. The matching database refresh runs
 * only after its file changed, so repeating the call with the same values touches nothing.
 */
#include "platform/services/FileTypeRegistration.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/base/SafeSave.h"
#include "platform/base/WideString.h"
#include "platform/services/Opener.h"

namespace zurerer::services {
namespace {

// Only an absolute value counts; the result is empty when neither variable gives one, and then
// RegisterFileType fails.
std::string RegistrationDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? std::string(home) + "/.local/share" : std::string();
}

// Creates each prefix ending before a slash, then the whole path; for "/h/u/x" it tries "/h",
// "/h/u", then "/h/u/x". mkdir also gives EEXIST for an existing file, so the final stat decides.
bool RegistrationMakeFolders(const std::string& path) {
  for (std::size_t at = 1; at != std::string::npos;) {
    at = path.find('/', at + 1);
    std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Escapes byte by byte on the UTF-8 form; bytes of multi-byte characters are at least 0x80 and
// pass unchanged. Example: u"a<b" gives "a&lt;b".
std::string RegistrationXml(const std::u16string& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Checks values that go into the desktop entry unescaped: a line break would end the key's line
// and a backslash would start an escape.
bool RegistrationPlain(const std::string& value) {
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7F || c == '\\') return false;
  return !value.empty();
}

// Writes the file when its content differs; `changed` tells whether it did.
bool RegistrationWrite(const std::string& path, const std::string& content, bool* changed) {
  std::ifstream in(path, std::ios::binary);
  // Reading through the buffer leaves the stream state alone, so `in` is true only when the file
  // opened; a missing file is always rewritten.
  std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in && old == content) return true;
  *changed = true;
  return SaveFileSafely(FromUtf8(path), content.data(), content.size());
}

}  // namespace

std::string DesktopExecValue(const std::string& executable) {
  // A path of plain characters stands as it is: some openers cannot run a quoted program. One with
  // a character the format reserves is quoted.
  static const std::string kReserved = " \t\"'\\><~|&;$*?#()`";
  bool plain = true;
  for (unsigned char c : executable) {
    if (c < 0x20 || c == 0x7F) return {};
    if (kReserved.find(static_cast<char>(c)) != std::string::npos) plain = false;
  }
  if (plain) {
    std::string value;
    for (char c : executable) {
      if (c == '%') value += '%';
      value += c;
    }
    return value + " %f";
  }
  // Example: the path /a b\c gives "/a b\\c" here and "/a b\\\\c" after the loop below. A % is
  // doubled in both branches because Exec reads it as a field code.
  std::string quoted = "\"";
  for (unsigned char c : executable) {
    if (c < 0x20 || c == 0x7F) return {};
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += static_cast<char>(c);
  }
  quoted += '"';
  // The whole value then takes the string escapes of the file format, in which a backslash is
  // written twice.
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value + " %f";
}

bool RegisterFileType(const FileTypeRegistration& r) {
  std::string id = ToUtf8(r.applicationId);
  std::string mime = ToUtf8(r.mimeType);
  std::string ext = ToUtf8(r.extension);
  std::string exec = DesktopExecValue(ToUtf8(r.executable));
  std::string name = ToUtf8(r.applicationName);
  // The id becomes a file name, so it must be one component: no slash, and no leading dot, which
  // also rules out "." and "..". An empty exec means a control character was found.
  bool idOk = !id.empty() && id.find('/') == std::string::npos && id[0] != '.';
  if (!idOk || exec.empty() || !RegistrationPlain(mime) || !RegistrationPlain(name) || ext.size() < 2 ||
      ext[0] != '.' || r.executable.empty() || r.executable[0] != u'/')
    return false;
  std::string data = RegistrationDataFolder();
  if (data.empty() || !RegistrationMakeFolders(data + "/mime/packages") ||
      !RegistrationMakeFolders(data + "/applications"))
    return false;

  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + RegistrationXml(r.mimeType) + "\">\n"
      "    <comment>" + RegistrationXml(r.typeName) + "</comment>\n"
      "    <glob pattern=\"*" + RegistrationXml(r.extension) + "\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  std::string desktop =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" + name + "\n"
      "Exec=" + exec + "\n"
      "MimeType=" + mime + ";\n"
      "Terminal=false\n";
  bool mimeChanged = false;
  bool entryChanged = false;
  if (!RegistrationWrite(data + "/mime/packages/" + id + ".xml", xml, &mimeChanged) ||
      !RegistrationWrite(data + "/applications/" + id + ".desktop", desktop, &entryChanged))
    return false;
  if (mimeChanged) SpawnDetached({"update-mime-database", data + "/mime"});
  if (entryChanged) SpawnDetached({"update-desktop-database", data + "/applications"});
  return true;
}

}  // namespace zurerer::services
