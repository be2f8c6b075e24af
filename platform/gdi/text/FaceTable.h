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

// Whether lines may break before and after the character (ideographs, kana, hangul and the
// full-width forms).
bool IsIdeograph(char32_t c);

}  // namespace zurerer::gdi::text
