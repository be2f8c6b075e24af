// The program's version information, as the standard version block: a root "VS_VERSION_INFO" holding
// the fixed file information, "StringFileInfo\080404b0" with the version strings and
// "VarFileInfo\Translation" (language 0x0804, code page 1200). Only the program's own file has one.
#pragma once

#include "platform/base/WinTypes.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "stored layout");

// The size of the version block of `path` (the program's own file, as GetModuleFileNameW names it or
// as the executable really is); 0 with ERROR_RESOURCE_TYPE_NOT_FOUND for another existing file and
// ERROR_FILE_NOT_FOUND for a missing one. `handle` is set to 0.
DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle);
// Copies the block (cut to `size`, which must be at least the size above).
BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, LPVOID data);
// Finds "\\" (the fixed information), "\\VarFileInfo\\Translation" or "\\StringFileInfo\\<lang><cp>\\<name>"
// (names case-insensitive) inside a block and points at its value; `length` is in characters for a
// string (with its zero) and in bytes otherwise. FALSE when absent or the block is damaged.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);
