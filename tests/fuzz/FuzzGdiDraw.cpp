// Interprets the input as a little program of GDI calls (objects, modes, mapping, clipping,
// drawing, paths, blits) on small bitmaps of several depths. Numbers are mostly small, sometimes
// any 32-bit value, so far-away and absurd arguments meet the rasteriser.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

// Reads the input front to back and turns it into arguments. Past the end every read yields 0, so
// a short input still completes its last call with zeros instead of stopping part-way.
class FuzzGdiInput {
 public:
  FuzzGdiInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // A byte below 224 gives a small number in -24..71 (100 gives 100 % 96 - 24 = -20). A byte of
  // 224 or more takes the next four bytes big-endian as any 32-bit value, so about one read in
  // eight is extreme.
  int Int() {
    std::uint8_t b = Byte();
    if (b < 224) return static_cast<int>(b % 96) - 24;
    std::int32_t v = 0;
    // The shift is done on the unsigned value, so a top byte of 0x80 or more does not overflow a
    // signed int.
    for (int i = 0; i < 4; ++i) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 8 | Byte());
    return v;
  }
  COLORREF Color() { return RGB(Byte(), Byte(), Byte()); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// One drawing target: its DC, the bitmap selected into it, and the object that bitmap replaced,
// which must be restored before the bitmap is deleted.
struct FuzzGdiSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

// Depth 1 gives a 33 by 17 monochrome bitmap. Other depths give a 40 by 30 DIB section, bottom-up
// for 8 bits and top-down for the rest, so both row orders are drawn into.
FuzzGdiSurface FuzzGdiMakeSurface(int depth) {
  FuzzGdiSurface s;
  s.dc = CreateCompatibleDC(nullptr);
  if (depth == 1) {
    s.bitmap = CreateBitmap(33, 17, 1, 1, nullptr);
  } else {
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } info{};
    info.h = {sizeof(BITMAPINFOHEADER), 40, depth == 8 ? 30 : -30, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, 0, 0};
    // The 256-entry colour table gives the 8-bit surface distinct colours to map to.
    for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    void* bits = nullptr;
    s.bitmap = CreateDIBSection(s.dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  }
  s.old = SelectObject(s.dc, s.bitmap);
  return s;
}

// Restores the original object first, because GDI will not delete a bitmap that is still selected
// into a DC.
void FuzzGdiFreeSurface(FuzzGdiSurface& s) {
  SelectObject(s.dc, s.old);
  DeleteObject(s.bitmap);
  DeleteDC(s.dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzGdiInput in(data, size);
  // Three depths (32, 8 and 1 bits); each step picks a target and a blit source among them, and
  // both may be the same surface.
  FuzzGdiSurface surfaces[3] = {FuzzGdiMakeSurface(32), FuzzGdiMakeSurface(8), FuzzGdiMakeSurface(1)};
  // Pens and brushes made by steps, freed only after the surfaces have stock objects selected
  // again.
  std::vector<HGDIOBJ> made;
  // Each step reads four bytes: target, source, point count (1 to 12) and one of 24 operations.
  // Value 23 falls to the default case.
  for (int step = 0; step < 64 && !in.Done(); ++step) {
    HDC dc = surfaces[in.Byte() % 3].dc;
    HDC other = surfaces[in.Byte() % 3].dc;
    std::vector<POINT> pts(in.Byte() % 12 + 1);
    switch (in.Byte() % 24) {
      case 0: {
        HPEN pen = CreatePen(in.Int(), in.Int(), in.Color());
        made.push_back(pen);
        SelectObject(dc, pen);
        break;
      }
      case 1: {
        LOGBRUSH lb{BS_SOLID, in.Color(), 0};
        DWORD dashes[20];
        DWORD n = in.Byte() % 20;
        for (DWORD i = 0; i < n; ++i) dashes[i] = static_cast<DWORD>(in.Int());
        // With n dashes 0 the style array is passed as null, so a count of zero never comes with a
        // pointer.
        HPEN pen = ExtCreatePen(static_cast<DWORD>(in.Int()), static_cast<DWORD>(in.Int()), &lb, n, n ? dashes : nullptr);
        if (pen) {
          made.push_back(pen);
          SelectObject(dc, pen);
        }
        break;
      }
      case 2: {
        WORD rows[8];
        // Two input bytes form each 16-bit row of the 8 by 8 monochrome pattern.
        for (WORD& r : rows) r = static_cast<WORD>(in.Byte() << 8 | in.Byte());
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
        HBRUSH brush = (in.Byte() & 1) ? CreatePatternBrush(pattern) : CreateHatchBrush(in.Int(), in.Color());
        DeleteObject(pattern);
        if (brush) {
          made.push_back(brush);
          SelectObject(dc, brush);
        }
        break;
      }
      case 3: SetROP2(dc, in.Int()); SetBkMode(dc, in.Int()); SetBkColor(dc, in.Color()); SetTextColor(dc, in.Color()); break;
      case 4: SetMapMode(dc, in.Int()); SetWindowExtEx(dc, in.Int(), in.Int(), nullptr); SetViewportExtEx(dc, in.Int(), in.Int(), nullptr); break;
      case 5: SetWindowOrgEx(dc, in.Int(), in.Int(), nullptr); SetViewportOrgEx(dc, in.Int(), in.Int(), nullptr); SetBrushOrgEx(dc, in.Int(), in.Int(), nullptr); break;
      case 6: {
        SetGraphicsMode(dc, GM_ADVANCED);
        // The four matrix terms are divided by 8 so small inputs give fractions (-24 becomes -3);
        // the offsets stay whole.
        XFORM x{static_cast<FLOAT>(in.Int()) / 8, static_cast<FLOAT>(in.Int()) / 8, static_cast<FLOAT>(in.Int()) / 8,
                static_cast<FLOAT>(in.Int()) / 8, static_cast<FLOAT>(in.Int()), static_cast<FLOAT>(in.Int())};
        SetWorldTransform(dc, &x);
        break;
      }
      case 7: IntersectClipRect(dc, in.Int(), in.Int(), in.Int(), in.Int()); ExcludeClipRect(dc, in.Int(), in.Int(), in.Int(), in.Int()); break;
      case 8: {
        for (POINT& p : pts) p = POINT{in.Int(), in.Int()};
        HRGN rgn = CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), in.Byte() % 3);
        if (rgn) {
          ExtSelectClipRgn(dc, rgn, in.Byte() % 6);
          FrameRgn(dc, rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), in.Int(), in.Int());
          DeleteObject(rgn);
        }
        break;
      }
      case 9: MoveToEx(dc, in.Int(), in.Int(), nullptr); LineTo(dc, in.Int(), in.Int()); break;
      case 10: for (POINT& p : pts) p = POINT{in.Int(), in.Int()}; Polyline(dc, pts.data(), static_cast<int>(pts.size())); break;
      case 11: for (POINT& p : pts) p = POINT{in.Int(), in.Int()}; SetPolyFillMode(dc, in.Int()); Polygon(dc, pts.data(), static_cast<int>(pts.size())); break;
      case 12: Ellipse(dc, in.Int(), in.Int(), in.Int(), in.Int()); break;
      case 13: RoundRect(dc, in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), in.Int()); Rectangle(dc, in.Int(), in.Int(), in.Int(), in.Int()); break;
      case 14: for (POINT& p : pts) p = POINT{in.Int(), in.Int()}; PolyBezier(dc, pts.data(), static_cast<DWORD>(pts.size())); break;
      case 15: AngleArc(dc, in.Int(), in.Int(), static_cast<DWORD>(in.Int()), static_cast<FLOAT>(in.Int()), static_cast<FLOAT>(in.Int())); break;
      case 16: {
        RECT r{in.Int(), in.Int(), in.Int(), in.Int()};
        FillRect(dc, &r, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
        DrawFocusRect(dc, &r);
        DrawEdge(dc, &r, in.Byte() % 16, static_cast<UINT>(in.Int()));
        break;
      }
      // The byte goes into bits 16 to 23 of the raster operation, so any of the 256 ternary
      // operation indexes can be chosen.
      case 17: BitBlt(dc, in.Int(), in.Int(), in.Int(), in.Int(), other, in.Int(), in.Int(), static_cast<DWORD>(in.Byte()) << 16); break;
      case 18: SetStretchBltMode(dc, in.Int()); StretchBlt(dc, in.Int(), in.Int(), in.Int(), in.Int(), other, in.Int(), in.Int(), in.Int(), in.Int(), SRCCOPY); break;
      // The first two fields are fixed at zero; the input chooses the constant alpha and, by its
      // low bit, whether per-pixel alpha is used.
      case 19: AlphaBlend(dc, in.Int(), in.Int(), in.Int(), in.Int(), other, in.Int(), in.Int(), in.Int(), in.Int(), BLENDFUNCTION{0, 0, in.Byte(), static_cast<BYTE>(in.Byte() & 1)}); break;
      case 20: {
        // The path holds a polyline, an optional closed figure and an ellipse, and is then used up
        // in one of four ways.
        BeginPath(dc);
        MoveToEx(dc, in.Int(), in.Int(), nullptr);
        for (POINT& p : pts) p = POINT{in.Int(), in.Int()};
        PolylineTo(dc, pts.data(), static_cast<DWORD>(pts.size()));
        if (in.Byte() & 1) CloseFigure(dc);
        Ellipse(dc, in.Int(), in.Int(), in.Int(), in.Int());
        EndPath(dc);
        switch (in.Byte() % 4) {
          case 0: StrokeAndFillPath(dc); break;
          case 1: SelectClipPath(dc, in.Byte() % 6); break;
          case 2: { HRGN r = PathToRegion(dc); if (r) DeleteObject(r); break; }
          default: StrokePath(dc); break;
        }
        break;
      }
      case 21: if (in.Byte() & 1) SaveDC(dc); else RestoreDC(dc, in.Int()); break;
      case 22: SetPixel(dc, in.Int(), in.Int(), in.Color()); GetPixel(dc, in.Int(), in.Int()); break;
      default: {
        // 1280 bytes filled with one value: 24-bit rows of at most 8 pixels take 24 bytes each,
        // and there are at most 8 rows.
        std::uint8_t bits[40 * 4 * 8];
        std::memset(bits, in.Byte(), sizeof bits);
        BITMAPINFO info{};
        // Width is 1 to 8 and height -8 to 7, so top-down, bottom-up and zero-height pictures all
        // occur.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), in.Byte() % 8 + 1, (in.Byte() % 16) - 8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        StretchDIBits(dc, in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), in.Int(), bits, &info,
                      DIB_RGB_COLORS, SRCCOPY);
        GetDIBits(dc, surfaces[0].bitmap, 0, 8, bits, &info, DIB_RGB_COLORS);
        break;
      }
    }
  }
  // Selecting stock objects first means no pen or brush in made is still selected into a DC when
  // it is deleted below.
  for (FuzzGdiSurface& s : surfaces) {
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    FuzzGdiFreeSurface(s);
  }
  for (HGDIOBJ o : made) DeleteObject(o);
  return 0;
}
