// Files and folders through wide paths. Paths are used as given ('/' separates folders; a '\\' is an
// ordinary character of a Linux name) and reach the system as UTF-8 with the raw-byte mapping of
// zurerer::ToUtf8, so every name found can be opened again. Share modes have no meaning here.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Opens a regular file (a folder, FIFO or device is refused with ERROR_ACCESS_DENIED). CREATE_ALWAYS
// and OPEN_ALWAYS on an existing file succeed with ERROR_ALREADY_EXISTS. INVALID_HANDLE_VALUE on
// failure. Security attributes, templates and the overlapped form are not supported (must be NULL).
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
// The new position's low 32 bits (high bits through `distanceHigh` when given), or
// INVALID_SET_FILE_POINTER with the last error set.
DWORD SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL FlushFileBuffers(HANDLE file);

// FILE_ATTRIBUTE_DIRECTORY for a folder, else ARCHIVE (or NORMAL), plus READONLY when the user cannot
// write it and HIDDEN for a name starting with '.'. INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND
// or ERROR_PATH_NOT_FOUND when it does not exist.
DWORD GetFileAttributesW(LPCWSTR path);
// Makes one folder (mode 0777 less the umask); ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND on failure.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
// Removes a file (not a folder: ERROR_ACCESS_DENIED).
BOOL DeleteFileW(LPCWSTR path);
// 0 when the path exists with the access asked for (0 exists, 2 write, 4 read, 6 both), else -1.
int _waccess(LPCWSTR path, int mode);
inline int _taccess(LPCWSTR path, int mode) { return _waccess(path, mode); }

// The temporary folder ($TMPDIR, else /tmp) with its trailing '/'. Returns the length written, or the
// size needed (with the terminator) when `size` is too small.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// With `unique` non-zero: forms "<folder>[/]<first 3 units of prefix><unique in hex>.TMP" without
// creating or checking it. With 0: creates a new empty file of such a name (0600) and returns its
// number. 0 on failure. `out` must hold MAX_PATH units.
UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR out);

namespace zurerer {

// A wide path as the bytes the system uses.
std::string NativePath(LPCWSTR path);

}  // namespace zurerer
