#include "canvas/shapes/FOResources.h"

#include "platform/gdi/Gdi.h"
#include "platform/resource/IconImages.h"
#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "platform/window/WinUser.h"

namespace {

// The bytes of resource `id` of `type` in the program's module; an empty span when it is missing.
std::span<const BYTE> FOResourceBytes(UINT id, LPCWSTR type) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id)), type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) return {};
  return {bytes, SizeofResource(nullptr, found)};
}

}  // namespace

HBITMAP FOLoadResourceBitmap(UINT id) { return LoadBitmapW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id))); }

HCURSOR FOLoadResourceCursor(UINT id) {
  // The group directory names the image nearest the system cursor size; that image carries the
  // hot spot and the colour and mask pictures the cursor is made from.
  std::span<const BYTE> group = FOResourceBytes(id, RT_GROUP_CURSOR);
  if (group.empty()) return nullptr;
  const int imageId = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group.data()), FALSE, 0, 0, 0);
  if (imageId <= 0) return nullptr;
  std::span<const BYTE> image = FOResourceBytes(static_cast<UINT>(imageId), RT_CURSOR);
  zurerer::IconImageBitmaps bitmaps;
  if (image.empty() || !zurerer::DecodeIconImage(image, true, bitmaps)) return nullptr;
  ICONINFO info{FALSE, static_cast<DWORD>(bitmaps.hotspot.x), static_cast<DWORD>(bitmaps.hotspot.y), bitmaps.mask,
                bitmaps.color};
  HCURSOR cursor = CreateIconIndirect(&info);
  if (bitmaps.color != nullptr) DeleteObject(bitmaps.color);
  if (bitmaps.mask != nullptr) DeleteObject(bitmaps.mask);
  return cursor;
}

HCURSOR FOLoadArrowCursor() { return LoadCursorW(nullptr, IDC_ARROW); }
