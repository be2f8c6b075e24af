/*
 * Keeps accelerator tables as vectors of ACCEL entries in a shared handle table. The table is
 * filled either by parsing an accelerator resource or by copying a caller's array. The returned
 * handles can be copied out and destroyed. LoadAcceleratorsW keeps one handle per found resource,
 * so repeated loads share a table until it is destroyed.
 */
#include "platform/resource/Accelerators.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/resource/Resources.h"

namespace {

using AcceleratorEntries = std::vector<ACCEL>;

zurerer::HandleTable<AcceleratorEntries>& AcceleratorTables() {
  static zurerer::HandleTable<AcceleratorEntries> tables(zurerer::HandleKind::Accelerator);
  return tables;
}

// Within each entry, the flags are in byte 0, the key is at offset 2 and the command is at offset
// 4, both little-endian. The last two bytes are ignored.
constexpr std::size_t kAcceleratorEntrySize = 8;  // flags, key, command, padding: four words
constexpr BYTE kAcceleratorLast = 0x80;

}  // namespace

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
  HRSRC found = FindResourceW(instance, name, RT_ACCELERATOR);
  if (!found) return nullptr;
  static std::mutex mutex;
  static std::map<HRSRC, HACCEL> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded.find(found);
  // A cached handle is reused only while the table still contains it. After
  // DestroyAcceleratorTable removes it, the next load parses the resource again and stores the new
  // handle.
  if (it != loaded.end() && AcceleratorTables().Contains(it->second)) return it->second;
  auto data = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  DWORD size = SizeofResource(instance, found);
  auto entries = std::make_unique<AcceleratorEntries>();
  // Parsing stops at the end-flagged entry or at the data's end, whichever comes first. A trailing
  // partial entry is skipped: with a size of 20, entries are read at 0 and 8 only.
  for (DWORD at = 0; at + kAcceleratorEntrySize <= size; at += kAcceleratorEntrySize) {
    const BYTE* e = data + at;
    BYTE flags = e[0];
    // The end flag is stripped so that the stored flags hold only the key modifiers.
    entries->push_back(ACCEL{static_cast<BYTE>(flags & ~kAcceleratorLast), zurerer::ReadLe16(e + 2),
                             zurerer::ReadLe16(e + 4)});
    if (flags & kAcceleratorLast) break;
  }
  if (entries->empty()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  auto table = static_cast<HACCEL>(AcceleratorTables().Add(std::move(entries)));
  loaded[found] = table;
  return table;
}

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HACCEL>(AcceleratorTables().Add(std::make_unique<AcceleratorEntries>(entries, entries + count)));
}

int CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count) {
  const AcceleratorEntries* found = AcceleratorTables().Get(table);
  if (!found) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A null buffer asks only for the entry count.
  if (!entries) return static_cast<int>(found->size());
  int n = std::min(count, static_cast<int>(found->size()));
  for (int i = 0; i < n; ++i) entries[i] = (*found)[i];
  // A negative count makes n negative, so nothing is copied and 0 is returned.
  return std::max(n, 0);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (!AcceleratorTables().Remove(table)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
