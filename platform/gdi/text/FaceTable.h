// Which installed family a face name of a LOGFONT draws with: narrow interface faces take the
// condensed sans, the common Western faces their DejaVu counterparts, Chinese faces the CJK face;
// any other name goes to fontconfig as it is.
#pragma once

#include <string>
#include <string_view>

namespace zurerer::gdi::text {

// The family characters a face lacks are drawn with (Chinese, Japanese, Korean).
inline constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

// The fontconfig family for a face name (compared without regard to ASCII case; an empty name
// gives the plain sans face).
std::string MappedFamily(std::u16string_view face);

// The family whose outlines draw the glyphs of `family`, or null when its own do. DejaVu Sans
// Condensed is DejaVu Sans narrowed to nine tenths, but only the wide face carries hints that place
// one-bit glyphs on the pixel grid (unhinted, 8-point "S" reads as "5" and "O" as "0"); its glyphs
// are drawn from the wide face narrowed to the condensed face's average width, while advances and
// metrics stay the condensed face's own.
const char* HintedOutlineFamily(std::string_view family);

// Whether lines may break before and after the character (ideographs, kana, hangul and the
// full-width forms).
bool IsIdeograph(char32_t c);

}  // namespace zurerer::gdi::text
