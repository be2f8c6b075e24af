/*
 * Builds the program's resource index once, from the records the linker collects in the
 * zurerer_resources section. The constructor walks those records, and AddBlob checks each blob's
 * header and copies its entry rows into entries_. The data pointers in those rows point into the
 * linked blob itself. Find scans every entry in link order, compares type and name with Matches,
 * and chooses among languages. At turns the returned index into an entry.
 */
#include "platform/resource/ResourceTable.h"

#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/WideString.h"
#include "platform/resource/ResourceBlobFormat.h"
#include "platform/resource/Resources.h"

namespace {

struct LinkedResourceBlob {
  const BYTE* begin;
  const BYTE* end;
};

}  // namespace

// Made by the linker when some linked object has a "zurerer_resources" section; null otherwise.
extern "C" {
// Weak symbols are null when no object defines the section, and the constructor tests for that.
extern const LinkedResourceBlob __start_zurerer_resources[] __attribute__((weak, visibility("hidden")));
extern const LinkedResourceBlob __stop_zurerer_resources[] __attribute__((weak, visibility("hidden")));
}

namespace zurerer {
namespace {


// A numeric name written as a string: "#123".
bool TableParseNumericName(LPCWSTR text, DWORD& id) {
  // "#" on its own is not a number.
  if (text[0] != u'#' || text[1] == 0) return false;
  DWORD v = 0;
  for (LPCWSTR p = text + 1; *p; ++p) {
    // Checking before each multiply keeps v from overflowing. "#65536" gets through the loop and
    // fails the test after it, while "#655360" fails inside the loop.
    if (*p < u'0' || *p > u'9' || v > 0xFFFF) return false;
    v = v * 10 + (*p - u'0');
  }
  if (v > 0xFFFF) return false;
  id = v;
  return true;
}

}  // namespace

const ResourceTable& ResourceTable::Linked() {
  // A function-local static, built on the first call and shared after that.
  static const ResourceTable table;
  return table;
}

ResourceTable::ResourceTable() {
  if (!__start_zurerer_resources || !__stop_zurerer_resources) return;
  for (const LinkedResourceBlob* b = __start_zurerer_resources; b < __stop_zurerer_resources; ++b)
    AddBlob(b->begin, b->end);
}

void ResourceTable::AddBlob(const BYTE* begin, const BYTE* end) {
  // The blob is our own build output; a malformed one is a build fault.
  std::size_t size = static_cast<std::size_t>(end - begin);
  // A malformed blob stops on an assertion instead of being skipped.
  ZASSERT(size >= blob::kHeaderSize && std::memcmp(begin, blob::kMagic, 4) == 0);
  ZASSERT(zurerer::ReadLe32(begin + 4) == blob::kVersion && zurerer::ReadLe32(begin + 12) == size);
  DWORD count = zurerer::ReadLe32(begin + 8);
  ZASSERT(blob::kHeaderSize + static_cast<std::size_t>(count) * blob::kEntrySize <= size);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* e = begin + blob::kHeaderSize + i * blob::kEntrySize;
    ResourceEntry entry{begin,
                        zurerer::ReadLe32(e),
                        zurerer::ReadLe32(e + 4),
                        static_cast<WORD>(zurerer::ReadLe32(e + 8)),
                        begin + zurerer::ReadLe32(e + 12),
                        zurerer::ReadLe32(e + 16)};
    // The data offset and size must both fit inside the blob.
    ZASSERT(zurerer::ReadLe32(e + 12) <= size && entry.size <= size - zurerer::ReadLe32(e + 12));
    entries_.push_back(entry);
  }
}

bool ResourceTable::Matches(const ResourceEntry& entry, DWORD field, LPCWSTR wanted) {
  DWORD wantedId;
  bool wantedIsId = IS_INTRESOURCE(wanted);
  if (wantedIsId) {
    wantedId = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(wanted));
  } else if (TableParseNumericName(wanted, wantedId)) {
    wantedIsId = true;
  }
  // An integer field matches only an integer request of the same value.
  if (!(field & blob::kNameIsString)) return wantedIsId && field == wantedId;
  if (wantedIsId) return false;
  const BYTE* name = entry.blob + (field & ~blob::kNameIsString);
  WORD length = zurerer::ReadLe16(name);
  // String names match only at the same length, compared unit by unit without case.
  if (_tcslen(wanted) != length) return false;
  for (WORD i = 0; i < length; ++i)
    if (WideToUpper(zurerer::ReadLe16(name + 2 + 2 * i)) != WideToUpper(wanted[i])) return false;
  return true;
}

long ResourceTable::Find(LPCWSTR type, LPCWSTR name, int language, DWORD& error) const {
  if (!type || !name) {
    error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    return -1;
  }
  bool typeSeen = false;
  long exact = -1, neutral = -1, english = -1, first = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const ResourceEntry& e = entries_[i];
    if (!Matches(e, e.type, type)) continue;
    // Set on a type match even when the name differs, so the error below can tell a missing name
    // from a missing type.
    typeSeen = true;
    if (!Matches(e, e.name, name)) continue;
    long index = static_cast<long>(i);
    if (first < 0) first = index;
    // Each preference keeps its first match, so an earlier blob wins among duplicates.
    if (language >= 0 && e.language == language && exact < 0) exact = index;
    if (e.language == 0 && neutral < 0) neutral = index;
    if (e.language == 0x0409 && english < 0) english = index;
  }
  if (language >= 0) {
    // An explicit language has no fallback; the error reports whether the name, the type or only
    // the language was missing.
    if (exact < 0) error = first >= 0 ? ERROR_RESOURCE_LANG_NOT_FOUND : typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
    return exact;
  }
  // With no preference, a neutral entry comes first, then US English (0x0409), then the first
  // match. For example, entries in 0x0407 and 0x0409 give the 0x0409 one, and an entry in 0x0407
  // alone is still returned.
  long found = neutral >= 0 ? neutral : english >= 0 ? english : first;
  if (found < 0) error = typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
  return found;
}

const ResourceEntry* ResourceTable::At(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
  return &entries_[index];
}

}  // namespace zurerer
