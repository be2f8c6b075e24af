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

// Numbers. Leading white space and one sign are accepted; parsing stops at the first unit that does
// not fit. A value out of range is clamped (LONG_MIN/LONG_MAX for the 32-bit forms, ULONG_MAX for
// _tcstoul), as the C runtime does. `end`, when given, receives the first unit not used (the start of
// the string when no number was found). Base 0 reads "0x" as hexadecimal and a leading 0 as octal.
int _wtoi(LPCWSTR s);
LONG _wtol(LPCWSTR s);
LONG _tcstol(LPCWSTR s, LPWSTR* end, int base);
ULONG _tcstoul(LPCWSTR s, LPWSTR* end, int base);
double _tcstod(LPCWSTR s, LPWSTR* end);
inline int _ttoi(LPCWSTR s) { return _wtoi(s); }
inline LONG _ttol(LPCWSTR s) { return _wtol(s); }
inline LONG wcstol(LPCWSTR s, LPWSTR* end, int base) { return _tcstol(s, end, base); }
inline ULONG wcstoul(LPCWSTR s, LPWSTR* end, int base) { return _tcstoul(s, end, base); }
inline double wcstod(LPCWSTR s, LPWSTR* end) { return _tcstod(s, end); }
inline double _wtof(LPCWSTR s) { return _tcstod(s, nullptr); }
inline double _ttof(LPCWSTR s) { return _tcstod(s, nullptr); }

// Path splitting. Both '/' and '\\' separate folders; the drive is only a leading "X:"; the folder keeps
// its leading and trailing separator; the extension runs from the last '.' of the last component and
// keeps its dot. Any part pointer may be NULL. _wsplitpath_s fails with ERANGE (all parts emptied) when a
// part does not fit its size including the terminator, and EINVAL for a NULL path or a NULL part with a
// non-zero size. _wsplitpath assumes the classic sizes _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT
// and cuts a longer part to fit.
constexpr int _MAX_PATH = 260;
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;
int _wsplitpath_s(LPCWSTR path, LPWSTR drive, std::size_t driveSize, LPWSTR dir, std::size_t dirSize,
                  LPWSTR fname, std::size_t fnameSize, LPWSTR ext, std::size_t extSize);
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext);
inline int _tsplitpath_s(LPCWSTR path, LPWSTR drive, std::size_t driveSize, LPWSTR dir, std::size_t dirSize,
                         LPWSTR fname, std::size_t fnameSize, LPWSTR ext, std::size_t extSize) {
  return _wsplitpath_s(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}
inline void _tsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext) {
  _wsplitpath(path, drive, dir, fname, ext);
}

namespace zurerer {

// The four parts of a path, split as _wsplitpath does, without any size limit.
struct PathParts {
  std::u16string drive;
  std::u16string dir;
  std::u16string fname;
  std::u16string ext;
};
PathParts SplitPath(std::u16string_view path);

// UTF-8 <-> UTF-16. Bytes that are not valid UTF-8 become the lone surrogates U+DC80..U+DCFF and go
// back to the same bytes, so a Linux file name of any bytes survives the round trip. Other lone
// surrogates are written as U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(LPCWSTR text);
std::u16string FromUtf8(std::string_view text);

// Latin-1 (one byte per unit) widening, used for 8-bit class names and the ANSI archive form.
std::u16string FromLatin1(std::string_view text);

}  // namespace zurerer
