/*
 * Implements the two conversion calls by treating every accepted code page as UTF-8 and converting
 * through zurerer::FromUtf8 or ToUtf8. Each call checks its arguments, converts the whole input,
 * and passes the result to CodePageDeliver. CodePageDeliver either reports the size needed or
 * copies the result into the caller's buffer.
 */
#include "platform/base/CodePage.h"

#include <cstring>
#include <string>

#include "platform/base/Errors.h"
#include "platform/base/WideString.h"

namespace {

bool CodePageIsUtf8(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

// Copies a converted text to the caller, or reports the size needed.
template <class Char>
int CodePageDeliver(const std::basic_string<Char>& converted, Char* out, int outSize) {
  // An output size of 0 is a size query, and `out` is not touched, so it may be null.
  if (outSize == 0) return static_cast<int>(converted.size());
  // The copy is exactly the converted units; a terminating zero appears only if the input included
  // one.
  if (!out || outSize < 0 || converted.size() > static_cast<std::size_t>(outSize)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, converted.data(), converted.size() * sizeof(Char));
  return static_cast<int>(converted.size());
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outSize) {
  if (!CodePageIsUtf8(codePage) || !text || length == 0 || length < -1 || outSize < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A length of -1 counts the terminator: "ab" converts 3 bytes and needs 3 units.
  std::size_t n = length == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
  return CodePageDeliver(zurerer::FromUtf8(std::string_view(text, n)), out, outSize);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (!CodePageIsUtf8(codePage) || !text || length == 0 || length < -1 || outSize < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // This is the only write to usedDefaultChar, so it is always reported FALSE.
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  std::size_t n = length == -1 ? _tcslen(text) + 1 : static_cast<std::size_t>(length);
  return CodePageDeliver(zurerer::ToUtf8(std::u16string_view(text, n)), out, outSize);
}
