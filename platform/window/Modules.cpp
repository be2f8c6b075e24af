/*
 * Serves a fixed table of built-in modules to LoadLibraryW, GetProcAddress and FreeLibrary. A
 * handle is computed from the module's table index, so the same module always gets the same value,
 * and ModuleOf maps a handle back by recomputing each one. Each module keeps an atomic use count:
 * LoadLibraryW raises it, FreeLibrary lowers it but never below zero, and GetProcAddress answers
 * only while it is above zero.
 */
#include "platform/window/Modules.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/ProgramFolder.h"
#include "platform/window/WinUser.h"

namespace {

struct ModuleExport {
  const char* name;
  FARPROC address;
};

struct BuiltInModule {
  const char16_t* name;  // lower case, with its extension
  const ModuleExport* exports;
  std::size_t exportCount;
  std::atomic<int> uses{0};
};

const ModuleExport kModuleUser32Exports[] = {
    {"SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes)},
};

BuiltInModule kModules[] = {
    {u"user32.dll", kModuleUser32Exports, std::size(kModuleUser32Exports)},
};

// Built-in modules have fixed handles past the program's own: slot 0x100 + i, generation 1.
constexpr std::uintptr_t kModuleFirstSlot = 0x100;

HMODULE ModuleHandleOf(std::size_t i) {
  // Generation 1 sits in bit 32, the slot in the bits above the low byte, and the handle kind in
  // the low byte. For index 0 the slot part is 0x100 << 8 = 0x10000.
  std::uintptr_t v = (std::uintptr_t{1} << 32) | ((kModuleFirstSlot + i) << 8) |
                     static_cast<std::uint8_t>(zurerer::HandleKind::Module);
  return reinterpret_cast<HMODULE>(v);
}

BuiltInModule* ModuleOf(HMODULE module) {
  for (std::size_t i = 0; i < std::size(kModules); ++i)
    if (ModuleHandleOf(i) == module) return &kModules[i];
  return nullptr;
}

std::u16string ModuleLower(LPCWSTR name) {
  std::u16string lower(name);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string wanted = ModuleLower(name);
  // A dot anywhere keeps the name as given, so "USER32" becomes "user32.dll", but "user32." does
  // not match.
  if (wanted.find(u'.') == std::u16string::npos) wanted += u".dll";
  for (std::size_t i = 0; i < std::size(kModules); ++i)
    if (wanted == kModules[i].name) {
      ++kModules[i].uses;
      return ModuleHandleOf(i);
    }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  BuiltInModule* m = ModuleOf(module);
  if (!m) {
    // The program itself exports nothing.
    SetLastError(!module || module == zurerer::ProgramModuleHandle() ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A built-in handle whose uses have all been freed counts as not loaded.
  if (m->uses <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A value below 0x10000 is an ordinal, which none of ours has.
  if (reinterpret_cast<std::uintptr_t>(name) > 0xFFFF)
    for (std::size_t i = 0; i < m->exportCount; ++i)
      if (std::strcmp(m->exports[i].name, name) == 0) return m->exports[i].address;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  BuiltInModule* m = ModuleOf(module);
  int uses = m ? m->uses.load() : 0;
  // The count drops only while it is positive. A failed exchange reloads uses, and the loop ends
  // holding the value from before the decrement, so a count of 0 (or an unknown handle) fails
  // below.
  while (uses > 0 && !m->uses.compare_exchange_weak(uses, uses - 1)) {
  }
  if (uses <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
