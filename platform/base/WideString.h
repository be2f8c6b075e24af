// The one set of wide-string functions over char16_t (WCHAR) that all code uses, and the UTF-8
// conversion at Linux calls. The C-runtime-like names keep the callers reading as they do on the
// platform; every function treats NULL like an empty string where the platform would crash.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// Length, copy, concatenation. The n-forms never write past n units and always terminate.
std::size_t _tcslen(LPCWSTR s);
LPWSTR _tcscpy(LPWSTR dst, LPCWSTR src);
LPWSTR _tcsncpy(LPWSTR dst, LPCWSTR src, std::size_t n);  // C semantics: pads with zeros, may not terminate
LPWSTR _tcscat(LPWSTR dst, LPCWSTR src);
int lstrlenW(LPCWSTR s);
LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src);
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int n);  // copies at most n-1 units and terminates
LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src);

// Comparison. The case-insensitive forms fold with the simple case mapping of WideToLower.
int _tcscmp(LPCWSTR a, LPCWSTR b);
int _tcsncmp(LPCWSTR a, LPCWSTR b, std::size_t n);
int _tcsicmp(LPCWSTR a, LPCWSTR b);
int _tcsnicmp(LPCWSTR a, LPCWSTR b, std::size_t n);
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
inline int _wcsicmp(LPCWSTR a, LPCWSTR b) { return _tcsicmp(a, b); }

// Search.
LPWSTR _tcschr(LPCWSTR s, WCHAR c);
LPWSTR _tcsrchr(LPCWSTR s, WCHAR c);
LPWSTR _tcsstr(LPCWSTR s, LPCWSTR sub);

// Simple one-to-one case mapping: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
WCHAR WideToLower(WCHAR c);
WCHAR WideToUpper(WCHAR c);
inline WCHAR _totlower(WCHAR c) { return WideToLower(c); }
inline WCHAR _totupper(WCHAR c) { return WideToUpper(c); }
LPWSTR _tcslwr(LPWSTR s);
LPWSTR _tcsupr(LPWSTR s);
bool WideIsSpace(WCHAR c);
bool WideIsDigit(WCHAR c);
bool WideIsAlpha(WCHAR c);

namespace zurerer {

// UTF-8 <-> UTF-16. Bytes that are not valid UTF-8 become the lone surrogates U+DC80..U+DCFF and go
// back to the same bytes, so a Linux file name of any bytes survives the round trip. Other lone
// surrogates are written as U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(LPCWSTR text);
std::u16string FromUtf8(std::string_view text);

// Latin-1 (one byte per unit) widening, used for 8-bit class names and the ANSI archive form.
std::u16string FromLatin1(std::string_view text);

}  // namespace zurerer
