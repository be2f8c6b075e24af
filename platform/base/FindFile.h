// Listing a folder: FindFirstFileW/FindNextFileW return the entries that match the pattern's last
// component ('*' any run, '?' one unit, case-insensitive; "*.*" is everything) in case-insensitive
// sorted order, so a listing is the same on every machine. "." and ".." are never returned, nor names
// longer than MAX_PATH - 1 units. The pattern's folder ends at its last '/' or '\\'.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when the
// folder does not exist.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);

namespace zurerer {

// Whether `name` matches `pattern` ('*' and '?', case-insensitive).
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name);

}  // namespace zurerer
