/*
 * Builds small DIB handles for tests from top-down pixel lists and reads them back, with helpers
 * for tables, palettes, handle counting and a drawable canvas. TestDib writes a 40-byte header, an
 * optional table and bottom-up rows. TestPixels and TestTable read back through DibHandleLock,
 * which yields nothing for a handle it cannot lock. TestHandleCounts snapshots live handles of
 * four kinds.
 */
#include "tests/pictures/DibTestPictures.h"

#include <cstring>

#include "pictures/DibHandleLock.h"
#include "platform/gdi/DibFormat.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

namespace {

// The order here indexes counts_ in both the constructor and Same.
constexpr zurerer::HandleKind kCountedKinds[4] = {zurerer::HandleKind::Global, zurerer::HandleKind::Bitmap,
                                                  zurerer::HandleKind::Palette, zurerer::HandleKind::DC};

}  // namespace

HGLOBAL TestDib(int width, int height, int bits, const Pixels& topDown, const std::vector<RGBQUAD>& table) {
  // Rows pad to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 x 4 = 12, and width 5 at 8 bits
  // gives 8.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // Pictures deeper than 8 bits have a full table size of 0, so they get no table unless one is
  // passed.
  const std::size_t full = bits <= 8 ? std::size_t{1} << bits : 0;
  const std::size_t entries = table.empty() ? full : table.size();
  const std::size_t size = 40 + entries * 4 + rowBytes * static_cast<std::size_t>(height);
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  BYTE* p = static_cast<BYTE*>(GlobalLock(dib));
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bits);
  // A 24-bit picture with no table has entries 0 == full 0, so biClrUsed is 0.
  header.biClrUsed = entries == full ? 0 : static_cast<DWORD>(entries);
  std::memcpy(p, &header, sizeof header);
  // With no table given at 8 bits or fewer, the full-size table stays zeroed by GMEM_ZEROINIT.
  if (!table.empty()) std::memcpy(p + 40, table.data(), table.size() * 4);
  BYTE* rows = p + 40 + entries * 4;
  // Top-down row y is stored at row height - 1 - y, since a positive biHeight means bottom-up
  // storage.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      zurerer::gdi::SetDibRowPixel(rows + rowBytes * static_cast<std::size_t>(height - 1 - y), x, static_cast<WORD>(bits),
                  topDown[static_cast<std::size_t>(y * width + x)]);
  GlobalUnlock(dib);
  return dib;
}

HGLOBAL TestGreyDib(int width, int height, const Pixels& topDown) {
  std::vector<RGBQUAD> grey(256);
  for (int i = 0; i < 256; ++i) grey[static_cast<std::size_t>(i)] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  return TestDib(width, height, 8, topDown, grey);
}

Pixels TestPixels(HGLOBAL dib) {
  DibHandleLock lock(dib);
  Pixels pixels;
  if (!lock) return pixels;
  for (int y = 0; y < lock.height(); ++y)
    for (int x = 0; x < lock.width(); ++x) pixels.push_back(zurerer::gdi::DibRowPixel(lock.row(y), x, lock.bitCount()));
  return pixels;
}

std::vector<RGBQUAD> TestTable(HGLOBAL dib) {
  DibHandleLock lock(dib);
  if (!lock) return {};
  return std::vector<RGBQUAD>(lock.table(), lock.table() + lock.colours());
}

Pixels TestPaletteColours(HPALETTE palette) {
  PALETTEENTRY entries[256];
  const UINT count = GetPaletteEntries(palette, 0, 256, entries);
  Pixels colours;
  for (UINT i = 0; i < count; ++i)
    colours.push_back((DWORD{entries[i].peRed} << 16) | (DWORD{entries[i].peGreen} << 8) | entries[i].peBlue);
  return colours;
}

void TestFree(HGLOBAL dib) {
  if (dib) GlobalFree(dib);
}

TestHandleCounts::TestHandleCounts() {
  for (int i = 0; i < 4; ++i) counts_[i] = zurerer::LiveHandleCount(kCountedKinds[i]);
}

bool TestHandleCounts::Same() const {
  for (int i = 0; i < 4; ++i)
    if (zurerer::LiveHandleCount(kCountedKinds[i]) != counts_[i]) return false;
  return true;
}

// A negative height makes the DIB section top-down, so canvas row 0 is the top row that GetPixel
// reads.
TestCanvas::TestCanvas(int width, int height, COLORREF fill) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  dc = CreateCompatibleDC(nullptr);
  bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The previous object is kept so the destructor can deselect the bitmap before deleting it.
  previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc, &all, brush);
  // The brush is deleted right after the fill so it does not remain among the counted live
  // handles.
  DeleteObject(brush);
}

TestCanvas::~TestCanvas() {
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
