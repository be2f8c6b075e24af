/*
 * Reads a TOOLBAR resource as little-endian 16-bit words: version (it must be 1), button width,
 * button height, item count, and then one command per item.
 */
#include "kit/KitResources.h"

#include "platform/base/ByteOrder.h"
#include "platform/resource/Resources.h"

namespace zurerer::kit {

bool ReadToolBarResource(UINT resourceId, ToolBarResource* out) {
  HRSRC res = ::FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), RT_TOOLBAR);
  if (!res) return false;
  const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, res)));
  DWORD size = ::SizeofResource(nullptr, res);
  auto word = [&](DWORD at) { return zurerer::ReadLe16(bytes + at); };
  if (!bytes || size < 8 || word(0) != 1) return false;
  WORD count = word(6);
  // A count of 3 needs at least 8 + 6 = 14 bytes; a shorter resource is refused before out is
  // touched.
  if (size < 8u + 2u * count) return false;
  out->sizeButton = CSize(word(2), word(4));
  out->commands.clear();
  for (WORD i = 0; i < count; ++i) out->commands.push_back(word(8 + 2 * i));
  return true;
}

}  // namespace zurerer::kit
