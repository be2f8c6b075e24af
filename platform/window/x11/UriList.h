// Lists of URIs as other programs drag them (text/uri-list): the local files they name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zurerer::window {

// The local paths of the file: URIs in a text/uri-list, in order. Lines end in CR LF or LF; blank
// lines and lines starting with '#' are comments. A file URI names a local file when it has no host,
// "localhost" or localHost; other hosts and other schemes are left out, and so is a URI whose path
// is not absolute or holds an encoded NUL. %XX escapes are decoded to bytes (a '%' not followed by
// two hex digits stays as it is); names that are not UTF-8 keep their bytes through the lone
// surrogates of FromUtf8.
std::vector<std::u16string> ParseUriList(std::string_view list, std::string_view localHost);

}  // namespace zurerer::window
