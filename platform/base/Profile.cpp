/*
 * Implements the private-profile (INI) calls by reading and rewriting the whole file on every
 * call. ProfileLoad runs ProfileReadBytes and then ProfileParse, which yields a ProfileFile: the
 * decoded lines plus the file's encoding, line end and final-newline flag. ProfileFindSection
 * finds a section's line range, and ProfileKeyOf picks key lines out of it. Reads copy their
 * results out through ProfileCopyValue or ProfileCopyList. WritePrivateProfileStringW edits the
 * line vector and passes it to ProfileSave, which encodes it again with the remembered encoding
 * and line end. Nothing is cached between calls, so each call sees the file as it is on disk.
 */
#include "platform/base/Profile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/SafeSave.h"
#include "platform/base/WideString.h"

namespace {

// Files larger than this are not profiles; they read as missing.
constexpr long kProfileMaxBytes = 16 * 1024 * 1024;

// Set from the leading byte-order mark in ProfileParse and used again by ProfileSave, so a rewrite
// keeps the mark and byte order the file had.
enum class ProfileEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

// The decoded text split into lines without their line ends. A file that does not exist yet is
// written with these defaults: UTF-8 without a mark and "\r\n" line ends.
struct ProfileFile {
  ProfileEncoding encoding = ProfileEncoding::Utf8;
  // The line end put between lines on save; ProfileParse switches it to "\n" when the first line
  // break in the text is a bare LF.
  std::u16string newline = u"\r\n";
  std::vector<std::u16string> lines;
  // False only when the text's last line had no line break after it, so a save ends the text the
  // same way.
  bool endsWithNewline = true;
};

// Returns nullopt when stat fails, when the path is not a regular file, or when it is larger than
// kProfileMaxBytes, so all of these read as a missing profile. The "e" in the mode opens the file
// close-on-exec (glibc).
std::optional<std::string> ProfileReadBytes(LPCWSTR path) {
  // Paths arrive as UTF-16 and are converted to UTF-8 for the POSIX calls.
  std::string native = zurerer::ToUtf8(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kProfileMaxBytes) return std::nullopt;
  FILE* f = std::fopen(native.c_str(), "rbe");
  if (!f) return std::nullopt;
  std::string bytes;
  char chunk[8192];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kProfileMaxBytes) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

ProfileFile ProfileParse(const std::string& bytes) {
  ProfileFile file;
  std::u16string text;
  // Decodes whole byte pairs only, so an odd trailing byte is dropped. Little-endian 41 00 gives
  // lo 0x41 and hi 0, which is u'A'; the big-endian order swaps which byte of each pair is lo.
  auto utf16 = [&](std::size_t start, bool little) {
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
      auto lo = static_cast<unsigned char>(bytes[i + (little ? 0 : 1)]);
      auto hi = static_cast<unsigned char>(bytes[i + (little ? 1 : 0)]);
      text.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
  };
  // The marks are tested in this order, and each decoder skips its mark. Text without any mark is
  // taken as UTF-8.
  if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
    file.encoding = ProfileEncoding::Utf16Le;
    utf16(2, true);
  } else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0) {
    file.encoding = ProfileEncoding::Utf16Be;
    utf16(2, false);
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    file.encoding = ProfileEncoding::Utf8Bom;
    text = zurerer::FromUtf8(std::string_view(bytes).substr(3));
  } else {
    text = zurerer::FromUtf8(bytes);
  }
  // The kind of the first break wins. For "a\r\nb\n", crlf is 1 and lf is 2, so "\r\n" stays; for
  // "a\nb\r\n", lf is 1 and crlf is 3, so the newline becomes "\n".
  std::size_t crlf = text.find(u"\r\n");
  std::size_t lf = text.find(u'\n');
  if (lf != std::u16string::npos && (crlf == std::u16string::npos || crlf > lf)) file.newline = u"\n";
  std::size_t start = 0;
  // A lone '\r' also ends a line. "a\r\nb" gives the lines "a" and "b" with endsWithNewline false;
  // "a\n" gives the single line "a" and keeps it true; empty text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) {
      file.lines.push_back(text.substr(start));
      file.endsWithNewline = false;
      break;
    }
    file.lines.push_back(text.substr(start, end - start));
    // Skips two units only for a "\r\n" pair; "\r\r\n" therefore yields an empty line between the
    // two breaks.
    start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
  }
  return file;
}

std::optional<ProfileFile> ProfileLoad(LPCWSTR path) {
  // A null or empty path reads as missing before the file system is touched.
  if (!path || !*path) return std::nullopt;
  std::optional<std::string> bytes = ProfileReadBytes(path);
  if (!bytes) return std::nullopt;
  return ProfileParse(*bytes);
}

bool ProfileSave(LPCWSTR path, const ProfileFile& file) {
  std::u16string text;
  // Puts the line end between lines, and after the last line only when endsWithNewline is set. The
  // lines {"[A]","x=1"} with "\r\n" and the flag false give "[A]\r\nx=1".
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    text += file.lines[i];
    if (i + 1 < file.lines.size() || file.endsWithNewline) text += file.newline;
  }
  std::string bytes;
  switch (file.encoding) {
    case ProfileEncoding::Utf8: bytes = zurerer::ToUtf8(text); break;
    case ProfileEncoding::Utf8Bom: bytes = "\xEF\xBB\xBF" + zurerer::ToUtf8(text); break;
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be: {
      bool little = file.encoding == ProfileEncoding::Utf16Le;
      // The mark comes first, then each unit as two bytes: u'A' becomes 41 00 little-endian or 00
      // 41 big-endian.
      bytes = little ? "\xFF\xFE" : "\xFE\xFF";
      for (char16_t c : text) {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        bytes.push_back(little ? lo : hi);
        bytes.push_back(little ? hi : lo);
      }
      break;
    }
  }
  // The save reports the outcome of zurerer::SaveFileSafely, which is the only way a write call
  // learns of a failure.
  return zurerer::SaveFileSafely(std::u16string_view(path, _tcslen(path)), bytes.data(), bytes.size());
}

// Drops WideIsSpace characters from both ends: "  a b " gives "a b"; an all-space string gives "".
std::u16string ProfileTrim(std::u16string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && WideIsSpace(s[b])) ++b;
  while (e > b && WideIsSpace(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// Compares without regard to case through _tcsicmp, so "Main" matches "MAIN".
bool ProfileSameName(std::u16string_view a, LPCWSTR b) {
  return _tcsicmp(std::u16string(a).c_str(), b) == 0;
}

// The section name of a "[name]" line.
std::optional<std::u16string> ProfileSectionOf(const std::u16string& line) {
  // "[ Main ] ; note" gives "Main", from the text between '[' and the first ']', trimmed. Without
  // a ']', the rest of the line after '[' is used.
  std::u16string t = ProfileTrim(line);
  if (t.empty() || t[0] != u'[') return std::nullopt;
  std::size_t close = t.find(u']');
  return ProfileTrim(std::u16string_view(t).substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
}

// The key and raw value of a "key=value" line (not a comment or section line).
bool ProfileKeyOf(const std::u16string& line, std::u16string* key, std::u16string* value) {
  // "  Size = 10 " gives the key "Size" and the value "10"; "Flag" with no '=' gives an empty
  // value; "=x" has an empty key and returns false.
  std::u16string t = ProfileTrim(line);
  if (t.empty() || t[0] == u';' || t[0] == u'[') return false;
  std::size_t eq = t.find(u'=');
  *key = ProfileTrim(std::u16string_view(t).substr(0, eq));
  *value = eq == std::u16string::npos ? u"" : ProfileTrim(std::u16string_view(t).substr(eq + 1));
  return !key->empty();
}

// Strips one matching pair only: "'a'" gives "a", while "'a\"" and a lone "\"" are returned
// unchanged.
std::u16string ProfileUnquote(std::u16string value) {
  if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0])
    return value.substr(1, value.size() - 2);
  return value;
}

// The line range [begin, end) of a section's body; end is past its last key line (before trailing blank
// lines and comments), begin == npos when the section is absent.
struct ProfileRange {
  // Index of the matching section line, or npos when the section is absent; callers test this
  // field to decide.
  std::size_t header = std::string::npos;
  std::size_t begin = std::string::npos;
  std::size_t end = std::string::npos;   // first line of the next section (or the end)
  std::size_t lastContent = std::string::npos;  // past the last non-blank line of the body
};

// Only the first section whose name matches counts, and its body stops at the next section line of
// any name, so a later section with the same name is never read or changed.
ProfileRange ProfileFindSection(const ProfileFile& file, LPCWSTR section) {
  ProfileRange range;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    std::optional<std::u16string> name = ProfileSectionOf(file.lines[i]);
    if (!name) continue;
    if (range.header != std::string::npos) {
      range.end = i;
      break;
    }
    if (ProfileSameName(*name, section)) {
      range.header = i;
      range.begin = i + 1;
    }
  }
  if (range.header == std::string::npos) return range;
  if (range.end == std::string::npos) range.end = file.lines.size();
  // Starting at begin means an empty body gets new keys straight after the header. With "[A]",
  // "a=1", "", "[B]": begin is 1, end is 3 and lastContent is 2, so a new key lands before the
  // blank line. Comment lines count as content.
  range.lastContent = range.begin;
  for (std::size_t i = range.begin; i < range.end; ++i)
    if (!ProfileTrim(file.lines[i]).empty()) range.lastContent = i + 1;
  return range;
}

// Copies a list of zero-terminated entries, ending in a second zero.
DWORD ProfileCopyList(const std::vector<std::u16string>& entries, LPWSTR buffer, DWORD size) {
  // Two entries "ab" and "c" with size 10 give a b 0 c 0 0 and return 5, which counts the entries'
  // zeros but not the closing one.
  if (!buffer || size == 0) return 0;
  // With size 1 there is room only for a single zero.
  if (size == 1) {
    buffer[0] = 0;
    return 0;
  }
  std::size_t used = 0;
  for (const std::u16string& e : entries) {
    // Each entry needs its own zero plus room for the list's final zero. "ab","cd" with size 5:
    // the first takes units 0 to 2 (used 3); the second needs 7 > 5, so units 3 and 4 become zeros
    // and 3 is returned.
    if (used + e.size() + 2 > size) {
      // Cut: fill what fits, then the two terminating zeros.
      std::size_t room = size - 2 - used;
      std::memcpy(buffer + used, e.data(), room * sizeof(WCHAR));
      buffer[size - 2] = 0;
      buffer[size - 1] = 0;
      return size - 2;
    }
    std::memcpy(buffer + used, e.data(), e.size() * sizeof(WCHAR));
    used += e.size();
    buffer[used++] = 0;
  }
  buffer[used] = 0;
  return static_cast<DWORD>(used);
}

// Cuts to size - 1 units: "hello" with size 4 gives "hel" and returns 3.
DWORD ProfileCopyValue(std::u16string_view value, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::size_t n = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(buffer, value.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return static_cast<DWORD>(n);
}

// The first matching key inside the section wins, and its value is returned unquoted. A missing
// file, section or key all give nullopt.
std::optional<std::u16string> ProfileLookup(LPCWSTR section, LPCWSTR key, LPCWSTR path) {
  std::optional<ProfileFile> file = ProfileLoad(path);
  if (!file) return std::nullopt;
  ProfileRange range = ProfileFindSection(*file, section);
  if (range.header == std::string::npos) return std::nullopt;
  std::u16string k, v;
  for (std::size_t i = range.begin; i < range.end; ++i)
    if (ProfileKeyOf(file->lines[i], &k, &v) && ProfileSameName(k, key)) return ProfileUnquote(v);
  return std::nullopt;
}

// Uses lstat, so a dangling link or any other entry at the path counts as present. The writer uses
// this to tell "unreadable" from "missing".
bool ProfileExists(LPCWSTR path) {
  struct stat st;
  return ::lstat(zurerer::ToUtf8(path).c_str(), &st) == 0;
}

// A null string counts as having no line break, so optional arguments pass this check.
bool ProfileHasLineBreak(LPCWSTR s) { return s && (_tcschr(s, u'\r') || _tcschr(s, u'\n')); }

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR file) {
  // A null section lists the section names, a null key lists the key names of the section, and
  // otherwise the value is looked up. Key names are listed in file order, and repeats are listed
  // again.
  if (!section) return GetPrivateProfileSectionNamesW(buffer, size, file);
  if (!key) {
    std::vector<std::u16string> keys;
    if (std::optional<ProfileFile> f = ProfileLoad(file)) {
      ProfileRange range = ProfileFindSection(*f, section);
      std::u16string k, v;
      if (range.header != std::string::npos)
        for (std::size_t i = range.begin; i < range.end; ++i)
          if (ProfileKeyOf(f->lines[i], &k, &v)) keys.push_back(k);
    }
    return ProfileCopyList(keys, buffer, size);
  }
  std::optional<std::u16string> value = ProfileLookup(section, key, file);
  if (value) {
    SetLastError(ERROR_SUCCESS);
    return ProfileCopyValue(*value, buffer, size);
  }
  // ERROR_FILE_NOT_FOUND is left set even though the default is copied and its length returned.
  SetLastError(ERROR_FILE_NOT_FOUND);
  // The default loses its trailing white space, as the platform does.
  std::u16string fallback = defaultValue ? defaultValue : u"";
  while (!fallback.empty() && WideIsSpace(fallback.back())) fallback.pop_back();
  return ProfileCopyValue(fallback, buffer, size);
}

// _tcstol stops at the first non-digit, so "12abc" gives 12. A negative value such as "-1" wraps
// to 4294967295 in the UINT result. Null names give the default without reading the file.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  std::optional<std::u16string> value = ProfileLookup(section, key, file);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(_tcstol(value->c_str(), nullptr, 10));
}

// Every section line is listed in file order, including repeated names. A missing file gives an
// empty list.
DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file) {
  std::vector<std::u16string> names;
  if (std::optional<ProfileFile> f = ProfileLoad(file))
    for (const std::u16string& line : f->lines)
      if (std::optional<std::u16string> name = ProfileSectionOf(line)) names.push_back(*name);
  return ProfileCopyList(names, buffer, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  if (!section && !key && !value) return TRUE;  // nothing is cached, so there is nothing to flush
  // These characters would split the line or end the "[name]" early, and an '=' in a key would
  // move the split point on reading.
  if (!section || !*section || !file || !*file || ProfileHasLineBreak(section) || _tcschr(section, u']') ||
      ProfileHasLineBreak(key) || ProfileHasLineBreak(value) || (key && _tcschr(key, u'='))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Two writers of this process never lose each other's change.
  static std::mutex writeMutex;
  std::lock_guard<std::mutex> lock(writeMutex);
  // Stays at its defaults, that is a new empty file, when the path does not exist yet.
  ProfileFile f;
  if (std::optional<ProfileFile> loaded = ProfileLoad(file)) {
    f = std::move(*loaded);
  } else if (!key || !value) {
    return TRUE;  // nothing to remove
  } else if (ProfileExists(file)) {  // there but unreadable: never replaced
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  ProfileRange range = ProfileFindSection(f, section);
  if (!key) {
    if (range.header == std::string::npos) return TRUE;
    // Erases from the header up to the next section line, so the section's trailing comments and
    // blank lines go with it.
    f.lines.erase(f.lines.begin() + static_cast<long>(range.header), f.lines.begin() + static_cast<long>(range.end));
    return ProfileSave(file, f) ? TRUE : FALSE;
  }
  // The whole line is rebuilt as key=value with the caller's spelling of the key, so the old
  // spacing and quotes of a replaced line are not kept.
  std::u16string line = std::u16string(key) + u"=" + (value ? value : u"");
  if (range.header != std::string::npos) {
    std::u16string k, v;
    for (std::size_t i = range.begin; i < range.end; ++i) {
      if (!ProfileKeyOf(f.lines[i], &k, &v) || !ProfileSameName(k, key)) continue;
      if (value) f.lines[i] = line;
      else f.lines.erase(f.lines.begin() + static_cast<long>(i));
      return ProfileSave(file, f) ? TRUE : FALSE;
    }
    if (!value) return TRUE;
    // A new key goes straight after the section's last non-blank line.
    f.lines.insert(f.lines.begin() + static_cast<long>(range.lastContent), line);
    // If the key was appended as the file's last line, it gets a line end. For "[A]\r\nx=1" (no
    // final break), inserting at 2 makes the size 3, so the save gives "[A]\r\nx=1\r\ny=2\r\n".
    if (range.lastContent == f.lines.size() - 1) f.endsWithNewline = true;
    return ProfileSave(file, f) ? TRUE : FALSE;
  }
  if (!value) return TRUE;
  // A new section is appended at the end. The join adds the break after the old last line, so
  // "a=1" becomes "a=1\r\n[S]\r\nk=v\r\n".
  f.endsWithNewline = true;
  f.lines.push_back(u"[" + std::u16string(section) + u"]");
  f.lines.push_back(line);
  return ProfileSave(file, f) ? TRUE : FALSE;
}
