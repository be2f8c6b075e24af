// The DIB functions on pictures a file brings: a BMP loaded through CDib::ReadBmp, then drawn on a
// 32-bit DC and on one that reports 8 bits per pixel (plainly, transparently, stretched, through a
// device bitmap), resized, changed to other formats, reduced for a palette display and written
// back. The first 8 bytes of an input choose the sizes, places and formats; the rest is the file.
#include <cstdint>

#include "framework/core/CMemFile.h"
#include "pictures/CDib.h"
#include "pictures/DibConvert.h"
#include "pictures/DibDisplay.h"
#include "pictures/DibPalette.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowTesting.h"
#include "tests/fuzz/PictureFuzzFile.h"

namespace {

constexpr std::size_t kDibFuzzControlBytes = 8;
constexpr int kDibFuzzCanvas = 24;
// Every function here walks every pixel, some several times: larger pictures are correct but would
// slow the run to a few inputs a second.
constexpr std::uint64_t kDibFuzzMaxPixels = 1 << 14;

// A 32-bit memory DC; with `paletteDisplay` it reports 8 bits per pixel and a palette.
class DibFuzzCanvas {
 public:
  explicit DibFuzzCanvas(bool paletteDisplay) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateBitmap(kDibFuzzCanvas, kDibFuzzCanvas, 1, 32, nullptr);
    m_previous = SelectObject(m_dc, m_bitmap);
    if (paletteDisplay) zurerer::gdi::SetDeviceTestTraits(m_dc, 8, false);
  }
  DibFuzzCanvas(const DibFuzzCanvas&) = delete;
  DibFuzzCanvas& operator=(const DibFuzzCanvas&) = delete;
  ~DibFuzzCanvas() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
};

struct DibFuzzControl {
  WORD bitCount;        // the format to change to
  DWORD compression;
  int width, height;    // the size to scale and resize to (zero and negative included)
  int x, y;             // where to draw
  RECT source;          // the part drawn stretched
  COLORREF transparent;
};

DibFuzzControl ReadDibFuzzControl(const std::uint8_t* c) {
  static constexpr WORD kBitCounts[] = {1, 4, 8, 16, 24, 32};
  DibFuzzControl control{};
  control.bitCount = kBitCounts[c[0] % 6];
  control.compression = (c[0] & 0x80) == 0 ? BI_RGB : control.bitCount == 8 ? BI_RLE8 : BI_RLE4;
  control.width = static_cast<std::int8_t>(c[1]) % 40;
  control.height = static_cast<std::int8_t>(c[2]) % 40;
  control.x = static_cast<std::int8_t>(c[3]) % 32;
  control.y = static_cast<std::int8_t>(c[4]) % 32;
  control.source = RECT{c[5] % 8, c[6] % 8, c[5] % 8 + c[7] % 16, c[6] % 8 + c[7] / 16};
  control.transparent = RGB(c[5], c[6], c[7]);
  return control;
}

void DrawDibEveryWay(CDib& dib, const DibFuzzControl& control, HDC dc) {
  dib.Draw(dc, control.x, control.y, SRCCOPY);
  dib.DrawTransparent(dc, control.x, control.y, control.transparent);
  dib.NeedsDibPaint(dc);
  const RECT destination{control.x, control.y, control.x + control.width, control.y + control.height};
  dib.PaintDib(dc, &destination, &control.source, SRCCOPY);
  DibDrawStretched(dc, &destination, dib.GetHandle(), &control.source, SRCCOPY);
  if (dib.GetBitmap()) TransparentBlitBitmap(dc, dib.GetBitmap(), control.x, control.y, control.transparent);
  HBITMAP device = DibToDeviceBitmap(dib.GetHandle(), dib.GetPalette());
  if (device) {
    HGLOBAL back = DibFromBitmap(device, control.bitCount, control.compression, dib.GetPalette());
    if (back) GlobalFree(back);
    DeleteObject(device);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Device bitmaps are made on the screen's DC, which holds a copy of the whole virtual desktop: a
  // small desktop keeps that from costing more than the pictures themselves.
  static const bool ready = (PictureFuzzPath(), zurerer::window::testing::SetScreenSize(32, 32), true);
  (void)ready;
  if (size < kDibFuzzControlBytes) return 0;
  const DibFuzzControl control = ReadDibFuzzControl(data);
  CMemFile in(const_cast<BYTE*>(data + kDibFuzzControlBytes), static_cast<UINT>(size - kDibFuzzControlBytes));
  CDib dib;
  if (!dib.ReadBmp(&in)) return 0;
  if (std::uint64_t(dib.GetWidth()) * std::uint64_t(dib.GetHeight()) > kDibFuzzMaxPixels) return 0;

  DibFuzzCanvas trueColour(false), paletteDisplay(true);
  for (const DibFuzzCanvas* canvas : {&trueColour, &paletteDisplay}) DrawDibEveryWay(dib, control, canvas->dc());

  if (HGLOBAL changed = DibChangeFormat(dib.GetHandle(), control.bitCount, control.compression)) {
    CDib other;
    other.Attach(changed);
    DrawDibEveryWay(other, control, paletteDisplay.dc());
  }
  if (HGLOBAL display = DibMakeDisplayCopy(dib.GetHandle())) {
    HPALETTE table = PaletteCreate332();
    DibRemapToPalette(display, table);
    DeleteObject(table);
    GlobalFree(display);
  }
  if (HPALETTE palette = DibCreatePaletteOfHandle(dib.GetHandle())) {
    if (HPALETTE copy = PaletteDuplicate(palette)) DeleteObject(copy);
    if (HPALETTE identity = PaletteMakeIdentity(palette)) DeleteObject(identity);
    DeleteObject(palette);
  }
  if (HGLOBAL scaled = DibScale(dib.GetHandle(), control.width, control.height)) GlobalFree(scaled);
  dib.Resize(control.width, control.height);
  DrawDibEveryWay(dib, control, trueColour.dc());
  CMemFile out;
  dib.WriteBmp(&out);
  return 0;
}
