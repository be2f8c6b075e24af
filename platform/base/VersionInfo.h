// Reading the standard version block: a root "VS_VERSION_INFO" holding the fixed file information,
// "StringFileInfo\<lang><cp>" with the version strings and "VarFileInfo\Translation".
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

// The program's own block comes from its resources: GetFileVersionInfoW is in
// platform/resource/Resources.h.
// Finds "\\" (the fixed information), "\\VarFileInfo\\Translation" or "\\StringFileInfo\\<lang><cp>\\<name>"
// (names case-insensitive) inside a block and points at its value; `length` is in characters for a
// string (with its zero) and in bytes otherwise. FALSE when absent or the block is damaged.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);
