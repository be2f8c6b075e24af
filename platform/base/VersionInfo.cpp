/*
 * Walks a version block: a tree of nodes, each with WORD length, value length and type, a
 * zero-terminated UTF-16 key, then a value and children each aligned to four bytes from the node's
 * start. VersionRead decodes one node within bounds; VerQueryValueW follows '\\'-separated names
 * from the root, matching children case-insensitively.
 */
#include "platform/base/VersionInfo.h"

#include <string>

#include "platform/base/ByteOrder.h"
#include "platform/base/WideString.h"

namespace {


// A node inside [begin, end): its extent, key, value and children, all checked against the bounds.
struct VersionView {
  const BYTE* begin;
  const BYTE* end;  // begin + wLength
  std::u16string key;
  const BYTE* value;
  WORD valueLength;
  WORD type;
  const BYTE* children;
};

// The header is three little-endian WORDs; a length under 6 or past the limit fails.
bool VersionRead(const BYTE* at, const BYTE* limit, VersionView* node) {
  if (limit - at < 6) return false;
  WORD length = zurerer::ReadLe16(at);
  if (length < 6 || length > limit - at) return false;
  node->begin = at;
  node->end = at + length;
  node->valueLength = zurerer::ReadLe16(at + 2);
  node->type = zurerer::ReadLe16(at + 4);
  node->key.clear();
  const BYTE* p = at + 6;
  for (;; p += 2) {
    if (node->end - p < 2) return false;
    WORD c = zurerer::ReadLe16(p);
    if (c == 0) break;
    node->key.push_back(static_cast<char16_t>(c));
  }
  p += 2;
  // Rounds the offset up to a multiple of 4: a key ending 22 bytes in puts the value at 24.
  p = at + ((p - at + 3) & ~3);
  // Type 1 marks text, whose length counts UTF-16 units, so 5 means 10 bytes.
  std::size_t valueBytes = node->type == 1 ? node->valueLength * 2u : node->valueLength;
  if (p > node->end || static_cast<std::size_t>(node->end - p) < valueBytes) return false;
  node->value = p;
  const BYTE* after = p + valueBytes;
  node->children = at + ((after - at + 3) & ~3);
  // Clamped so a node whose padding runs past its end simply has no children.
  if (node->children > node->end) node->children = node->end;
  return true;
}

}  // namespace

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length) {
  if (!block || !subBlock || !buffer || !length) return FALSE;
  const BYTE* start = static_cast<const BYTE*>(block);
  VersionView node;
  if (!VersionRead(start, start + zurerer::ReadLe16(start), &node)) return FALSE;
  std::u16string_view rest(subBlock);
  while (!rest.empty()) {
    std::size_t cut = rest.find(u'\\');
    std::u16string_view part = rest.substr(0, cut);
    rest = cut == std::u16string_view::npos ? std::u16string_view() : rest.substr(cut + 1);
    // Empty parts are skipped, so leading, doubled or trailing '\\' are ignored and "\\" stays at
    // the root.
    if (part.empty()) continue;
    bool found = false;
    VersionView child;
    // Each sibling starts at the previous one's length rounded up to 4.
    for (const BYTE* p = node.children; p < node.end; p = child.begin + ((child.end - child.begin + 3) & ~3)) {
      if (!VersionRead(p, node.end, &child)) return FALSE;
      if (_tcsicmp(child.key.c_str(), std::u16string(part).c_str()) == 0) {
        found = true;
        break;
      }
    }
    if (!found) return FALSE;
    node = child;
  }
  *buffer = const_cast<BYTE*>(node.value);
  *length = node.valueLength;
  return TRUE;
}
