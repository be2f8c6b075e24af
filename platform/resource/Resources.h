// The program's resources: lookup by type, name and language, the standard binary forms behind
// them, and string loading. The resources are those of every resource blob linked into the program
// (see cmake/Resources.cmake); the program has exactly one module, whose handle is
// GetModuleHandleW(NULL), and NULL stands for it wherever a module is asked for.
#pragma once

#include <span>

#include "platform/base/Errors.h"
#include "platform/base/WinTypes.h"

// A resource type or name given as an integer id. Converts to the pointer form that
// FindResourceW takes (MAKEINTRESOURCE), so RT_STRING and friends read as on the platform.
struct ResourceIntId {
  WORD id;
  operator LPWSTR() const { return MAKEINTRESOURCEW(id); }
};

inline constexpr ResourceIntId RT_CURSOR{1};
inline constexpr ResourceIntId RT_BITMAP{2};
inline constexpr ResourceIntId RT_ICON{3};
inline constexpr ResourceIntId RT_MENU{4};
inline constexpr ResourceIntId RT_DIALOG{5};
inline constexpr ResourceIntId RT_STRING{6};
inline constexpr ResourceIntId RT_FONTDIR{7};
inline constexpr ResourceIntId RT_FONT{8};
inline constexpr ResourceIntId RT_ACCELERATOR{9};
inline constexpr ResourceIntId RT_RCDATA{10};
inline constexpr ResourceIntId RT_MESSAGETABLE{11};
inline constexpr ResourceIntId RT_GROUP_CURSOR{12};
inline constexpr ResourceIntId RT_GROUP_ICON{14};
inline constexpr ResourceIntId RT_VERSION{16};
inline constexpr ResourceIntId RT_HTML{23};
inline constexpr ResourceIntId RT_DLGINIT{240};
inline constexpr ResourceIntId RT_TOOLBAR{241};

// NULL gives the program's module; any other name fails with ERROR_MOD_NOT_FOUND.
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// `name` and `type` are MAKEINTRESOURCE ids or strings; strings compare without case, and "#123"
// stands for the id 123. Without a language (or with LANG_NEUTRAL/SUBLANG_NEUTRAL) the neutral
// resource is preferred, then US English, then the first language found.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes; they stay valid for the life of the process and are read-only.
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Resources need no freeing; returns FALSE as the platform does.
BOOL FreeResource(HGLOBAL loaded);

// Copies string `id` into `buffer` (at most bufferMax - 1 units, then a zero) and returns the number
// of units copied; 0 when the string does not exist or is empty. With bufferMax == 0, `buffer` is
// really an LPCWSTR* that receives a pointer to the string inside the resource (not zero-terminated)
// and the result is the string's full length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

// The size of the version block of `path`: the program's own file (as GetModuleFileNameW names it or
// as the executable really is) has its version resource; 0 with ERROR_RESOURCE_TYPE_NOT_FOUND for
// another existing file and ERROR_FILE_NOT_FOUND for a missing one. `handle` is set to 0. The block
// is read with VerQueryValueW (platform/base/VersionInfo.h).
DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle);
// Copies the block (cut to `size`, which must be at least 6).
BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, LPVOID data);

namespace zurerer {

// The bytes of the program's version resource (VS_VERSIONINFO, RT_VERSION id 1), or an empty span
// when no version resource is linked.
std::span<const BYTE> ProgramVersionInfo();

}  // namespace zurerer
