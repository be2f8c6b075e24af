// Bitmaps from the program's resources and from BMP files, and PNG images decoded with libpng.
// NULL stands for the program's module (there is no separate system module of images).
#pragma once

#include <span>
#include <vector>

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

// A bitmap, icon or cursor from a resource of the program, or from a file with LR_LOADFROMFILE
// (`name` is then the path; only regular files are opened): IMAGE_BITMAP from BMP files,
// IMAGE_ICON and IMAGE_CURSOR from .ico and .cur files. cx and cy give the size; 0 keeps the
// picture's own size, or with LR_DEFAULTSIZE takes the system's icon or cursor size. Icons and
// cursors take the group's image nearest that size, stretched to it. LR_CREATEDIBSECTION keeps a
// bitmap's own format in a DIB section (at its own size). The caller deletes what it gets, except
// icons and cursors loaded with LR_SHARED: those are loaded once and live as long as the program.
// Defined by the window system (platform/window), which makes the icons and cursors.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);

namespace zurerer {

// The IMAGE_BITMAP form of LoadImageW: cx and cy stretch the picture (0 keeps that side's size;
// a stretched bitmap is a 32-bit device bitmap).
HBITMAP LoadBitmapImage(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags);

// A cx x cy 32-bit device bitmap of `bitmap` stretched to that size (nearest pixels); NULL for an
// empty size.
HBITMAP StretchBitmap(HBITMAP bitmap, int cx, int cy);

// The bytes of a regular file of at most 1 GiB; false with the last error set otherwise.
bool ReadImageFile(LPCWSTR path, std::vector<BYTE>& bytes);

// A packed DIB (BITMAPINFOHEADER or BITMAPCOREHEADER, colour table or masks, then the bits) as a
// device bitmap, or as a DIB section of the same format. NULL when the bytes are short or describe
// a picture the GDI does not draw.
HBITMAP CreateBitmapFromPackedDib(std::span<const BYTE> dib, bool dibSection);

// A PNG image as a 32-bit top-down DIB section: blue, green, red and (straight, not premultiplied)
// alpha. NULL when the bytes are not a PNG image or it is too large.
HBITMAP CreateBitmapFromPng(std::span<const BYTE> png);

}  // namespace zurerer
