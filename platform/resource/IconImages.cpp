/*
 * Picks an image from an icon or cursor group directory, and decodes one icon or cursor image into
 * a colour bitmap, a 1-bit mask and a hot spot. LookupIconIdFromDirectoryEx scores each directory
 * entry by its distance from the wanted size. DecodeIconImage takes a cursor's hot spot off the
 * front of the image, then passes PNG images to IconFromPng and decodes DIB images itself. Both
 * image paths end in IconMaskFromRows, which turns packed top-down mask rows into the mask bitmap.
 * When either path fails, it deletes any bitmap it made before returning false.
 */
#include "platform/resource/IconImages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resource/ResourceImages.h"

namespace {

// The group header holds a reserved word, a type word (1 for icons, 2 for cursors) and the entry
// count; each 14-byte entry after it keeps its image id in its last word.
constexpr std::size_t kIconGroupHeaderSize = 6;
constexpr std::size_t kIconGroupEntrySize = 14;


// A 1-bit DIB section whose set bits mark the transparent pixels; rows top-down in `rows`.
HBITMAP IconMaskFromRows(int width, int height, const std::vector<BYTE>& rows) {
  // A header plus a two-entry colour table, zero-filled so that entry 0 is black and the unset
  // header fields are zero.
  std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
  auto info = reinterpret_cast<BITMAPINFO*>(buffer.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // A negative height makes the section top-down, the same order as `rows`.
  info->bmiHeader.biHeight = -height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 1;
  auto colors = reinterpret_cast<RGBQUAD*>(buffer.data() + sizeof(BITMAPINFOHEADER));
  // Entry 1 is white, and a set mask bit selects it.
  colors[1].rgbBlue = colors[1].rgbGreen = colors[1].rgbRed = 0xFF;
  void* bits = nullptr;
  HBITMAP mask = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Both callers size `rows` as the 1-bit stride times the height, so it fills the section's bits
  // exactly.
  if (mask && bits) std::memcpy(bits, rows.data(), rows.size());
  return mask;
}

bool IconFromPng(std::span<const BYTE> png, zurerer::IconImageBitmaps& out) {
  HBITMAP color = zurerer::CreateBitmapFromPng(png);
  DIBSECTION ds{};
  // The alpha is read straight from the bits below, so a bitmap that does not report a full
  // DIBSECTION is refused.
  if (!color || GetObjectW(color, sizeof ds, &ds) != static_cast<int>(sizeof ds)) {
    if (color) DeleteObject(color);
    return false;
  }
  int w = ds.dsBm.bmWidth, h = ds.dsBm.bmHeight;
  int stride = zurerer::gdi::DibStride(w, 1);
  std::vector<BYTE> rows(static_cast<std::size_t>(stride) * h, 0);
  auto pixels = static_cast<const BYTE*>(ds.dsBm.bmBits);
  // Pixels are 4 bytes each (blue, green, red, alpha) in top-down rows. Each pixel with zero alpha
  // sets its mask bit, most significant bit first; for example x = 10 sets 0x20 in byte 1 of its
  // row. Partly transparent pixels count as opaque in the mask.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 0)
        rows[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  HBITMAP mask = IconMaskFromRows(w, h, rows);
  if (!mask) {
    DeleteObject(color);
    return false;
  }
  out.color = color;
  out.mask = mask;
  out.width = w;
  out.height = h;
  return true;
}

}  // namespace

int LookupIconIdFromDirectoryEx(PBYTE directory, BOOL icon, int cx, int cy, UINT) {
  // The reserved word must be 0 and the type word must match `icon`.
  if (!directory || zurerer::ReadLe16(directory) != 0 || zurerer::ReadLe16(directory + 2) != (icon ? 1 : 2)) return 0;
  if (cx == 0) cx = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
  if (cy == 0) cy = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
  WORD count = zurerer::ReadLe16(directory + 4);
  int best = 0;
  long bestDistance = 0;
  // -1 means no entry has been taken yet, so the first entry always wins the first comparison.
  int bestBits = -1;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = directory + kIconGroupHeaderSize + i * kIconGroupEntrySize;
    int w, h;
    if (icon) {
      // In an icon entry a zero width or height byte means 256.
      w = e[0] ? e[0] : 256;
      h = e[1] ? e[1] : 256;
    } else {
      // Cursor entries hold 16-bit sizes.
      w = zurerer::ReadLe16(e);
      h = zurerer::ReadLe16(e + 2) / 2;  // colour and mask rows
    }
    int bits = zurerer::ReadLe16(e + 6);
    // The distance is the sum of the width and height differences. For example, asking for 32 x 32
    // from entries of 16x16, 32x32 and 48x48 gives distances 32, 0 and 32, so the 32x32 entry
    // wins. Between two entries at the same distance, only a strictly greater bit count replaces
    // the earlier one.
    long distance = std::labs(static_cast<long>(w) - cx) + std::labs(static_cast<long>(h) - cy);
    if (bestBits < 0 || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
      best = zurerer::ReadLe16(e + 12);
      bestDistance = distance;
      bestBits = bits;
    }
  }
  return best;
}

namespace zurerer {

bool DecodeIconImage(std::span<const BYTE> image, bool cursor, IconImageBitmaps& out) {
  // Reset first, so a failure leaves null bitmaps and a zero hot spot.
  out = IconImageBitmaps{};
  if (cursor) {
    if (image.size() < 4) return false;
    // A cursor image starts with its hot spot as two little-endian words.
    out.hotspot = POINT{zurerer::ReadLe16(image.data()), zurerer::ReadLe16(image.data() + 2)};
    image = image.subspan(4);
  }
  // Saved so that the PNG path also returns the cursor's hot spot.
  POINT hotspot = out.hotspot;
  if (image.size() >= 8 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G') {
    bool ok = IconFromPng(image, out);
    out.hotspot = hotspot;
    return ok;
  }
  // A DIB whose height counts the colour rows and then the mask rows, both bottom-up.
  if (image.size() < sizeof(BITMAPINFOHEADER) || zurerer::ReadLe32(image.data()) != sizeof(BITMAPINFOHEADER)) return false;
  // A copy with room for the whole colour table the header announces, so reading the header never
  // looks past the image; a short image fails the size check below.
  WORD bitCount = zurerer::ReadLe16(image.data() + 14);
  DWORD used = zurerer::ReadLe32(image.data() + 32);
  // More than 256 table entries are refused, which also keeps the padded copy below small.
  if (used > 256) return false;
  // With 4 bits and no used count there are 16 entries; depths above 8 bits announce none.
  std::size_t announced = bitCount <= 8 ? (used ? used : std::size_t{1} << bitCount) : 0;
  std::vector<BYTE> header(std::max(image.size(), sizeof(BITMAPINFO) + announced * sizeof(RGBQUAD)), 0);
  std::memcpy(header.data(), image.data(), image.size());
  auto info = reinterpret_cast<BITMAPINFO*>(header.data());
  LONG fullHeight = info->bmiHeader.biHeight;
  // The stored height covers both halves, so it must be positive and even; 64 becomes 32 colour
  // rows and 32 mask rows.
  if (fullHeight <= 0 || fullHeight % 2) return false;
  info->bmiHeader.biHeight = fullHeight / 2;
  // Cleared because the stored size does not describe the halved colour image.
  info->bmiHeader.biSizeImage = 0;
  gdi::DibLayout layout;
  if (info->bmiHeader.biCompression != BI_RGB || !gdi::ReadDibLayout(info, DIB_RGB_COLORS, nullptr, layout)) return false;
  std::size_t tableBytes = layout.colors.size() * sizeof(RGBQUAD);
  std::size_t xorOffset = sizeof(BITMAPINFOHEADER) + tableBytes;
  int maskStride = gdi::DibStride(layout.width, 1);
  // For a 32-pixel width, each mask row pads 4 bytes to a 4-byte stride; 32 rows give 128 bytes.
  std::size_t maskBytes = static_cast<std::size_t>(maskStride) * layout.height;
  // The colour bits and the mask bits must both lie inside the image; the first test stops the
  // subtraction from wrapping.
  if (xorOffset > image.size() || image.size() - xorOffset < layout.imageBytes + maskBytes) return false;

  void* colorBits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &colorBits, nullptr, 0);
  if (!color || !colorBits) {
    if (color) DeleteObject(color);
    return false;
  }
  std::memcpy(colorBits, image.data() + xorOffset, layout.imageBytes);
  std::vector<BYTE> rows(maskBytes);
  const BYTE* maskSource = image.data() + xorOffset + layout.imageBytes;
  for (int y = 0; y < layout.height; ++y)  // bottom-up in the image, top-down in the mask bitmap
    std::memcpy(rows.data() + static_cast<std::size_t>(y) * maskStride,
                maskSource + static_cast<std::size_t>(layout.height - 1 - y) * maskStride, maskStride);
  HBITMAP mask = IconMaskFromRows(layout.width, layout.height, rows);
  if (!mask) {
    DeleteObject(color);
    return false;
  }
  out.color = color;
  out.mask = mask;
  out.width = layout.width;
  out.height = layout.height;
  return true;
}

}  // namespace zurerer
