// Conversions between 8-bit text and UTF-16. The ANSI code page (CP_ACP) is UTF-8 here, like
// CP_UTF8; bytes that are not UTF-8 become the lone surrogates U+DC80..U+DCFF and go back to the same
// bytes (see zurerer::FromUtf8). Other code pages are refused with ERROR_INVALID_PARAMETER.
#pragma once

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

// A length of -1 converts up to and including the terminating zero. With an output size of 0 the
// size needed is returned; 0 with ERROR_INSUFFICIENT_BUFFER when the output does not fit.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
