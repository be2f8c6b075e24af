/*
 * Turns a text/uri-list into local file paths. ParseUriList splits the list into lines, skips
 * blank and comment lines, and hands each line to UriListLocalPath. UriListLocalPath accepts only
 * file: URIs for this host and percent-decodes their path into bytes, which FromUtf8 turns into
 * UTF-16. One scratch string is reused for every line.
 */
#include "platform/window/x11/UriList.h"

#include "platform/base/WideString.h"

namespace zurerer::window {
namespace {

// Returns -1 for any character that is not a hex digit, which leaves that '%' literal.
int UriListHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only text is lower-cased, so prefix must be lower-case ASCII.
bool UriListStartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The path bytes of one file URI; false when it names no local file.
bool UriListLocalPath(std::string_view uri, std::string_view localHost, std::string& path) {
  if (!UriListStartsWithNoCase(uri, "file:")) return false;
  std::string_view rest = uri.substr(5);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return false;
    std::string_view host = rest.substr(0, slash);
    // The size check makes 'localhost' match but not 'localhostx'. An empty localHost matches
    // nothing.
    bool local = host.empty() || (host.size() == 9 && UriListStartsWithNoCase(host, "localhost")) ||
                 (!localHost.empty() && host == localHost);
    if (!local) return false;
    // The slash stays in rest, so the path starts with '/'.
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest[0] != '/') return false;
  path.clear();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    int high = -1, low = -1;
    // Needs two characters after '%': in '/a%4', the '%' and '4' are kept as they are.
    if (rest[i] == '%' && i + 2 < rest.size() && (high = UriListHexDigit(rest[i + 1])) >= 0 &&
        (low = UriListHexDigit(rest[i + 2])) >= 0) {
      char byte = static_cast<char>(high * 16 + low);
      // An escaped NUL rejects the whole URI.
      if (byte == 0) return false;
      path.push_back(byte);
      i += 2;
    } else {
      path.push_back(rest[i]);
    }
  }
  return true;
}

}  // namespace

std::vector<std::u16string> ParseUriList(std::string_view list, std::string_view localHost) {
  std::vector<std::u16string> paths;
  std::string path;
  while (!list.empty()) {
    std::size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    // A last line with no newline takes the rest of the list, and the loop then ends.
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (UriListLocalPath(line, localHost, path)) paths.push_back(FromUtf8(path));
  }
  return paths;
}

}  // namespace zurerer::window
