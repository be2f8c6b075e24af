// Scalar types, handles and small structures of our Win32-like API.
// Every integer type that appears in a stored structure has a fixed width: LONG, DWORD, UINT and
// BOOL are exactly 32 bits (C's long is 64 bits here). Text is UTF-16 in char16_t.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = std::int32_t;
using BOOLEAN = std::uint8_t;
using CHAR = char;
using UCHAR = unsigned char;
using FLOAT = float;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using LANGID = WORD;
using LCID = DWORD;
using COLORREF = DWORD;
using HRESULT = std::int32_t;

using WCHAR = char16_t;
using TCHAR = char16_t;
using OLECHAR = char16_t;

using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using PLONG = LONG*;
using PUINT = UINT*;
using LPINT = int*;
using LPBOOL = BOOL*;
using PBYTE = BYTE*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = WCHAR*;
using LPCTSTR = const WCHAR*;
using PWSTR = WCHAR*;
using PCWSTR = const WCHAR*;
using LPCOLORREF = COLORREF*;

#ifndef TRUE
// TRUE, FALSE and NULL are each defined only when no earlier header has defined them, so an
// existing definition wins.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
// As nullptr, NULL converts to every pointer and handle type below but not to an integer, so it
// cannot stand for a zero WPARAM or DWORD.
#define NULL nullptr
#endif

// Text literals: UTF-16.
#define _T(x) u##x
// The u prefix makes TEXT("ab") the same const char16_t array as u"ab", which matches WCHAR.
#define TEXT(x) u##x

#define CALLBACK
#define WINAPI
#define APIENTRY
#define CONST const

// Handles are opaque pointer types whose value encodes a slot index, a kind and a generation count
// (see HandleTable.h); they are never dereferenced. Like the platform's, they compare with NULL and
// convert to the generic HANDLE/HGDIOBJ.
#define ZDECLARE_HANDLE(name) \
  struct name##__;            \
  using name = name##__*

using HANDLE = void*;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
// Each handle is a pointer to its own incomplete struct, so passing an HPEN where an HBRUSH is
// wanted does not compile, while each one still converts implicitly to void* and so to HANDLE and
// HGDIOBJ.
ZDECLARE_HANDLE(HWND);
ZDECLARE_HANDLE(HDC);
ZDECLARE_HANDLE(HPEN);
ZDECLARE_HANDLE(HBRUSH);
ZDECLARE_HANDLE(HFONT);
ZDECLARE_HANDLE(HBITMAP);
ZDECLARE_HANDLE(HRGN);
ZDECLARE_HANDLE(HPALETTE);
ZDECLARE_HANDLE(HMENU);
ZDECLARE_HANDLE(HICON);
ZDECLARE_HANDLE(HINSTANCE);
ZDECLARE_HANDLE(HKEY);
ZDECLARE_HANDLE(HENHMETAFILE);
ZDECLARE_HANDLE(HMETAFILE);
ZDECLARE_HANDLE(HACCEL);
ZDECLARE_HANDLE(HRSRC);
ZDECLARE_HANDLE(HIMAGELIST);
ZDECLARE_HANDLE(HDROP);
ZDECLARE_HANDLE(HMONITOR);
ZDECLARE_HANDLE(HHOOK);
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGLRC = HANDLE;

// All bits set, so it differs from NULL and a test against NULL alone does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// LONG is 32 bits, so POINT is 8 bytes and RECT 16 with no padding, as the static_assert below
// requires.
struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;
using PPOINT = POINT*;

struct SIZE {
  LONG cx;
  LONG cy;
};
using LPSIZE = SIZE*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINTS {
  SHORT x;
  SHORT y;
};

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// u.LowPart/u.HighPart and QuadPart share the same 8 bytes; which half LowPart overlays depends on
// the target's byte order.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};

static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16 && sizeof(SIZE) == 8, "stored layouts");
static_assert(sizeof(WCHAR) == 2, "UTF-16 text");

// Value helpers: functions, not macros, so they do not collide with anything.
constexpr WORD LOWORD(UINT_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
// Only bits 16..31 are taken, so the upper half of a 64-bit UINT_PTR is dropped:
// HIWORD(0x123456789) gives 0x2345.
constexpr WORD HIWORD(UINT_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(UINT_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(UINT_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// Each half is masked to 16 bits first: MAKELONG(0x12345, 1) keeps only 0x2345 as the low word and
// gives 0x00012345.
constexpr DWORD MAKELONG(UINT_PTR lo, UINT_PTR hi) {
  return static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr WORD MAKEWORD(UINT_PTR lo, UINT_PTR hi) {
  return static_cast<WORD>((lo & 0xFF) | ((hi & 0xFF) << 8));
}
constexpr WPARAM MAKEWPARAM(UINT_PTR lo, UINT_PTR hi) { return MAKELONG(lo, hi); }
// An LPARAM built from two words is the 32-bit value sign-extended, as on the platform.
constexpr LPARAM MAKELPARAM(UINT_PTR lo, UINT_PTR hi) {
  // MAKELPARAM(0, 0xFFFF) is 0xFFFF0000 as a DWORD and -65536 as a LONG, and it stays -65536 in a
  // 64-bit LPARAM instead of becoming 0x00000000FFFF0000.
  return static_cast<LPARAM>(static_cast<LONG>(MAKELONG(lo, hi)));
}
constexpr LRESULT MAKELRESULT(UINT_PTR lo, UINT_PTR hi) { return MAKELPARAM(lo, hi); }
// Going through SHORT keeps coordinates left of or above the origin negative: a low word of 0xFFFB
// yields x = -5.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<UINT_PTR>(lp))); }
// Signed, so a high word of 0xFF88 reads as -120.
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<SHORT>(HIWORD(wp)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wp) { return LOWORD(wp); }

// Red is the low byte and blue the third, so RGB(255, 0, 0) is 0x0000FF; each argument is masked,
// so RGB(256, 0, 0) gives 0.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// These set a flag in the top byte, which GetRValue, GetGValue and GetBValue ignore because they
// read only the low three bytes.
constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000u | RGB(r, g, b); }
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }

// A resource name is either a pointer to a string or a small integer in the pointer's place.
using LPCWSTR_RES = LPCWSTR;
// True for any value below 0x10000, NULL included; MAKEINTRESOURCEW masks the id to 16 bits, so
// MAKEINTRESOURCEW(0x10005) gives the same pointer as 5.
inline bool IS_INTRESOURCE(const void* p) { return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0; }
inline LPWSTR MAKEINTRESOURCEW(UINT_PTR id) { return reinterpret_cast<LPWSTR>(id & 0xFFFF); }
inline LPWSTR MAKEINTRESOURCE(UINT_PTR id) { return MAKEINTRESOURCEW(id); }

// primary fills bits 0..9 and sub the bits above them, so MAKELANGID(0x09, 0x01) is 0x0409;
// primary is not masked, so a value over 0x3FF spills into the bits that SUBLANGID reads.
constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID id) { return id & 0x3FF; }
constexpr WORD SUBLANGID(LANGID id) { return id >> 10; }
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SUBLANG_NEUTRAL = 0x00;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// The error codes have the top bit set and so are negative as an HRESULT; SUCCEEDED tests only the
// sign, which makes S_FALSE a success.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr int MAX_PATH = 260;
