// The index of every resource linked into the program. Each resource blob linked in leaves a
// {begin, end} record in the "zurerer_resources" section; the linker's __start_/__stop_ symbols of
// that section give the table all of them in link order, without any registration call. The table
// is built on first use and never changes after that.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer {

struct ResourceEntry {
  const BYTE* blob;  // start of the blob, for its name strings
  DWORD type;        // id, or kNameIsString | offset of the name in the blob
  DWORD name;
  WORD language;
  const BYTE* data;
  DWORD size;
};

class ResourceTable {
 public:
  // The resources of every blob linked into the program.
  static const ResourceTable& Linked();

  // Index of the resource, or -1 (with the platform's error code in `error`). `language` < 0
  // means no preference.
  long Find(LPCWSTR type, LPCWSTR name, int language, DWORD& error) const;
  const ResourceEntry* At(long index) const;

 private:
  ResourceTable();
  void AddBlob(const BYTE* begin, const BYTE* end);
  static bool Matches(const ResourceEntry& entry, DWORD field, LPCWSTR wanted);

  std::vector<ResourceEntry> entries_;
};

}  // namespace zurerer
