/*
 * Implements the platform's resource calls over the resource table linked into the program.
 * FindResourceW and FindResourceExW check the module, ask ResourceTable::Linked() for an index and
 * encode it as a handle. LoadResource, LockResource and SizeofResource decode that handle back to
 * its table entry, so the "loaded" handle is simply the found handle passed on. LoadStringW finds
 * the RT_STRING block holding an id and walks it. The version calls serve the program's own
 * RT_VERSION id 1 block, and only for a path that names the running executable.
 */
#include "platform/resource/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"
#include "platform/resource/ResourceTable.h"

namespace {

using zurerer::HandleKind;
using zurerer::ResourceEntry;
using zurerer::ResourceTable;

// The resource table never changes, so a resource handle is simply its index with the handle
// kind and a fixed generation; values of any other kind or past the table are refused.
constexpr std::uintptr_t kResourceHandleGeneration = 1;

// The generation goes in bits 32 and up, the index in bits 8 to 31 and the kind in the low byte.
// For example, index 5 gives 0x100000500 with the kind byte in its low 8 bits.
HRSRC ResourceHandleOf(long index) {
  std::uintptr_t v = (kResourceHandleGeneration << 32) | (static_cast<std::uintptr_t>(index) << 8) |
                     static_cast<std::uint8_t>(HandleKind::Resource);
  return reinterpret_cast<HRSRC>(v);
}

// Decoding keeps only 24 bits of index, so a handle round-trips only for indexes below 0x1000000.
const ResourceEntry* ResourceEntryOf(const void* handle) {
  std::uintptr_t v = reinterpret_cast<std::uintptr_t>(handle);
  if (zurerer::HandleKindOf(handle) != HandleKind::Resource || (v >> 32) != kResourceHandleGeneration) return nullptr;
  return ResourceTable::Linked().At(static_cast<long>((v >> 8) & 0xFFFFFF));
}

// A null module and the program's own handle both pass. Any other module fails with
// ERROR_INVALID_HANDLE.
bool ResourceModuleValid(HMODULE module) {
  if (module && module != zurerer::ProgramModuleHandle()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

// A language of -1 means none was asked for. Find reports its reason through `error`, which
// becomes the last error on failure.
HRSRC ResourceFind(HMODULE module, LPCWSTR type, LPCWSTR name, int language) {
  if (!ResourceModuleValid(module)) return nullptr;
  DWORD error = ERROR_SUCCESS;
  long index = ResourceTable::Linked().Find(type, name, language, error);
  if (index < 0) {
    SetLastError(error);
    return nullptr;
  }
  return ResourceHandleOf(index);
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return zurerer::ProgramModuleHandle();
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) { return ResourceFind(module, type, name, -1); }

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  // The neutral/neutral language id maps to -1, so it takes the same fallback order as
  // FindResourceW.
  return ResourceFind(module, type, name, language == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL) ? -1 : language);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  if (!ResourceModuleValid(module)) return nullptr;
  if (!ResourceEntryOf(resource)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // The HRSRC itself is the HGLOBAL, which is why LockResource can decode it with ResourceEntryOf.
  return resource;
}

LPVOID LockResource(HGLOBAL loaded) {
  const ResourceEntry* entry = ResourceEntryOf(loaded);
  return entry ? const_cast<BYTE*>(entry->data) : nullptr;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  if (!ResourceModuleValid(module)) return 0;
  const ResourceEntry* entry = ResourceEntryOf(resource);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return entry->size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (!buffer || bufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bufferMax > 0) buffer[0] = 0;
  // Strings are stored sixteen to an RT_STRING block, named id / 16 + 1. For example, id 35 lives
  // in block 3 as its entry 35 & 15 = 3.
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
  const ResourceEntry* entry = found ? ResourceEntryOf(found) : nullptr;
  if (!entry) return 0;
  // Walk the block's length-prefixed strings to entry id % 16, never past the block.
  const BYTE* p = entry->data;
  const BYTE* end = entry->data + entry->size;
  WORD length = 0;
  // The loop runs (id & 15) + 1 times. Each pass after the first steps over the previous string's
  // length word and its units, so p ends on the wanted string's length word.
  for (UINT i = 0; i <= (id & 15); ++i) {
    if (i) p += 2 + 2 * static_cast<std::size_t>(length);
    if (end - p < 2) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    length = zurerer::ReadLe16(p);
    // The string's body must fit in what is left of the block before the next step or the copy may
    // use it.
    if (static_cast<std::size_t>(end - p - 2) < 2 * static_cast<std::size_t>(length)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
  }
  // A zero length marks an empty slot in the block, reported as a missing string.
  if (length == 0) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  auto text = reinterpret_cast<LPCWSTR>(p + 2);
  if (bufferMax == 0) {
    *reinterpret_cast<LPCWSTR*>(buffer) = text;
    return length;
  }
  // The copy is cut to leave room for the terminator. For example, bufferMax 4 and length 10 copy
  // 3 units, write the zero at index 3 and return 3.
  int copied = std::min<int>(length, bufferMax - 1);
  std::copy(text, text + copied, buffer);
  buffer[copied] = 0;
  return copied;
}

namespace {

// The literal path is compared first with the module name. A result of 4096 may be truncated, so
// it is not used. Otherwise both the path and /proc/self/exe go through realpath, so links and
// relative paths to the executable still match.
bool VersionIsProgramFile(LPCWSTR path) {
  WCHAR module[4096];
  DWORD n = GetModuleFileNameW(nullptr, module, 4096);
  if (n > 0 && n < 4096 && _tcscmp(module, path) == 0) return true;
  char* real = ::realpath(zurerer::ToUtf8(path).c_str(), nullptr);
  char* self = ::realpath("/proc/self/exe", nullptr);
  bool same = real && self && std::strcmp(real, self) == 0;
  std::free(real);
  std::free(self);
  return same;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle) {
  if (handle) *handle = 0;
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (VersionIsProgramFile(path)) {
    std::span<const BYTE> block = zurerer::ProgramVersionInfo();
    if (!block.empty()) return static_cast<DWORD>(block.size());
  }
  struct stat st;
  // stat only chooses the error: an existing file gets ERROR_RESOURCE_TYPE_NOT_FOUND, a missing
  // one ERROR_FILE_NOT_FOUND.
  SetLastError(::stat(zurerer::ToUtf8(path).c_str(), &st) == 0 ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  return 0;
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, LPVOID data) {
  // Running the size call again checks the path and gives the full block length. Its last error
  // stays in place when it returns 0.
  DWORD needed = GetFileVersionInfoSizeW(path, nullptr);
  if (needed == 0) return FALSE;
  if (!data || size < 6) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // The copy takes the smaller of size and needed.
  std::memcpy(data, zurerer::ProgramVersionInfo().data(), size < needed ? size : needed);
  return TRUE;
}

namespace zurerer {

std::span<const BYTE> ProgramVersionInfo() {
  // The version resource is looked up by id 1 in the program's own module.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_VERSION);
  const ResourceEntry* entry = found ? ResourceEntryOf(found) : nullptr;
  if (!entry) return {};
  return std::span<const BYTE>(entry->data, entry->size);
}

}  // namespace zurerer
