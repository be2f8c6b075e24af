// Image lists: images of one size kept as 32-bit pixels (0xAARRGGBB, alpha 0 transparent), added
// from bitmaps with a mask bitmap or a mask colour, and drawn onto a DC with their transparency.
// The shell's system image lists are image lists of this kind as well.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// A bitmap as wide as several images adds them all, left to right; returns the first new index or
// -1. Mask pixels that are set (white) are transparent; without a mask the images are opaque,
// except 32-bit bitmaps of an ILC_COLOR32 list, whose alpha is kept.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, with the pixels of the colour mask made transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Transparent pixels leave the DC as it was; ILD_NORMAL and ILD_TRANSPARENT draw alike.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

namespace zurerer::window {

// Adds one image from pixels (cx * cy, rows top-down, 0xAARRGGBB); returns its index or -1.
int ImageListAddPixels(HIMAGELIST list, const std::vector<std::uint32_t>& pixels);
// The pixels of one image; false for a stale list or an index out of range.
bool ImageListPixels(HIMAGELIST list, int index, std::vector<std::uint32_t>* pixels);

}  // namespace zurerer::window
