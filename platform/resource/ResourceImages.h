// Bitmaps from the program's resources and from BMP files, and PNG images decoded with libpng.
// NULL stands for the program's module (there is no separate system module of images).
#pragma once

#include <span>

#include "platform/base/WinTypes.h"

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

// The RT_BITMAP resource as a device bitmap (32 bits per pixel); the caller deletes it.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);

// IMAGE_BITMAP from a resource, or from a BMP file with LR_LOADFROMFILE (`name` is then the path;
// only regular files are opened). LR_CREATEDIBSECTION keeps the picture's own format in a DIB
// section. Bitmaps load at their own size (cx and cy 0); icons, cursors and other sizes are not
// built yet. The caller deletes the bitmap (LR_SHARED changes nothing for bitmaps).
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);

namespace zurerer {

// A packed DIB (BITMAPINFOHEADER or BITMAPCOREHEADER, colour table or masks, then the bits) as a
// device bitmap, or as a DIB section of the same format. NULL when the bytes are short or describe
// a picture the GDI does not draw.
HBITMAP CreateBitmapFromPackedDib(std::span<const BYTE> dib, bool dibSection);

// A PNG image as a 32-bit top-down DIB section: blue, green, red and (straight, not premultiplied)
// alpha. NULL when the bytes are not a PNG image or it is too large.
HBITMAP CreateBitmapFromPng(std::span<const BYTE> png);

}  // namespace zurerer
