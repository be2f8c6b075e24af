// Text helpers of the resource compiler: scripts are UTF-8 (or UTF-16LE with a byte-order mark),
// resource texts are UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zurerer::rc {

// Decodes one UTF-8 sequence at text[i] and advances i past it; false (and i unchanged) when the
// bytes there are not valid UTF-8.
bool DecodeUtf8At(std::string_view text, std::size_t& i, char32_t& codePoint);
void AppendUtf16(std::u16string& out, char32_t codePoint);
std::u16string Utf8ToUtf16(std::string_view text);  // invalid bytes become U+FFFD
std::string Utf16ToUtf8(std::u16string_view text);  // for messages and file paths

// The script's bytes as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16LE (with its mark) is
// converted, and CR LF line ends become LF. False when the bytes are not valid UTF-8.
bool NormaliseScriptText(const std::string& bytes, std::string& out);

char16_t FoldAscii(char16_t c);  // upper case for ASCII letters, the unit itself otherwise
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace zurerer::rc
