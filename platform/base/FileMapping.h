// Memory shared between processes. A named mapping is a per-user POSIX shared-memory object (0600,
// owner checked) scoped to the user's runtime folder; a mapping without a name is private memory.
// Only mappings of the paging file (INVALID_HANDLE_VALUE) exist here.
#pragma once

#include "platform/base/Files.h"
#include "platform/base/WinTypes.h"

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Creates the mapping of `sizeHigh:sizeLow` zero bytes, or opens the existing one of that name (its
// own size kept) and sets ERROR_ALREADY_EXISTS. NULL with ERROR_ACCESS_DENIED when the object is not
// the user's own, ERROR_INVALID_PARAMETER for a file handle or a size of 0.
HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh,
                          DWORD sizeLow, LPCWSTR name);
// Opens an existing named mapping; NULL with ERROR_FILE_NOT_FOUND when there is none.
HANDLE OpenFileMappingW(DWORD access, BOOL inheritHandle, LPCWSTR name);
// Maps the whole mapping (an offset must be 0; `bytes` 0 or at most the mapping's size).
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID view);
