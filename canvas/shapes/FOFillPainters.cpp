/*
 * Paints rectangles for the shapes: solid fills and ellipses, banded gradients, bitmap textures
 * and a focus band, and converts a device bitmap to a packed DIB. FOFillGradient and FOFillTexture
 * take logical coordinates. A FillDeviceScope moves the DC to device pixels unless printing and
 * selects the optional clip; then the gradient primitives or FODrawTexture paint, and the scope's
 * destructor restores the DC. Each gradient is a run of FOFillSolid bands whose thickness and
 * colour step come from FillBandRule. On palette or low-colour devices each gradient falls back to
 * one solid fill. Textures come from the canvas globals, loaded on first use.
 */
#include "canvas/shapes/FOFillPainters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>

#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CRgn.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/DibFormat.h"
#include "platform/window/WinUser.h"

namespace {

// Gradients fill solid on palette screens and screens of fewer than 8 bits per pixel.
bool FillLowColour(CDC* dc) {
  return (dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 ||
         dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES) < 8;
}

// Channels are held as doubles so a fractional per-pixel step can accumulate across bands instead
// of being lost to integer rounding.
struct FillChannels {
  double r, g, b;
};

FillChannels FillSplit(COLORREF c) { return {double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))}; }

// Truncates each channel towards zero and clamps it to 0-255, so a running sum that strays outside
// the byte range still yields a valid colour.
COLORREF FillTruncated(const FillChannels& c) {
  auto channel = [](double v) { return static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255)); };
  return RGB(channel(c.r), channel(c.g), channel(c.b));
}

// Band thickness of a gradient over an extent: about one band per colour step, at least 3
// pixels, 1 pixel for extents under 70.
struct FillBands {
  FillChannels step{0, 0, 0};
  int band = 1;
};

// step is the per-pixel change of each channel, and m * e is the largest channel difference. So s
// = floor(1/m) pixels per colour step applies when some channel changes by at least 1; otherwise
// one band spans the extent. Example: black to RGB(255,0,0) over 510 pixels gives step.r 0.5, s 2
// and band 6. Equal colours over 70 pixels or more give band 3 * extent, one band for everything.
FillBands FillBandRule(COLORREF first, COLORREF second, long long extent) {
  FillBands bands;
  const FillChannels a = FillSplit(first), b = FillSplit(second);
  // Clamping the extent to 1 keeps the division finite for empty or inverted extents.
  const double e = static_cast<double>(std::max<long long>(extent, 1));
  bands.step = {(b.r - a.r) / e, (b.g - a.g) / e, (b.b - a.b) / e};
  const double m = std::max({std::fabs(bands.step.r), std::fabs(bands.step.g), std::fabs(bands.step.b)});
  long long s = 0;
  if (m >= 1.0 / e) s = std::max<long long>(static_cast<long long>(std::floor(1.0 / m)), 1);
  else s = extent;
  bands.band = static_cast<int>(std::clamp<long long>(3 * s, 3, INT_MAX));
  // Short extents paint one band per pixel, overriding the rule above.
  if (extent < 70) bands.band = 1;
  return bands;
}

// Moves the running colour by the given number of pixels' worth of step; callers pass a band
// thickness or a distance along the gradient.
void FillAdvance(FillChannels& running, const FillChannels& step, double by) {
  running.r += step.r * by;
  running.g += step.g * by;
  running.b += step.b * by;
}

// The DC in device pixels with the rectangle converted, for the gradient and texture painters.
class FillDeviceScope {
 public:
  // On screen the rectangle's corners go through LPtoDP before the DC state is saved and reset to
  // MM_TEXT with zero origins, so later coordinates are device pixels. When printing, both the DC
  // and the rectangle stay in logical units.
  FillDeviceScope(CDC* dc, const CRect& rect, CRgn* clip) : dc_(dc), clip_(clip), rect_(rect) {
    if (!dc_->IsPrinting()) {
      POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
      dc_->LPtoDP(corners, 2);
      rect_ = CRect(corners[0], corners[1]);
      dc_->SaveDC();
      dc_->SetMapMode(MM_TEXT);
      dc_->SetWindowOrg(0, 0);
      dc_->SetViewportOrg(0, 0);
    }
    if (clip_ != nullptr) dc_->SelectClipRgn(clip_);
  }
  // Undoes the constructor in reverse order: the clip is deselected first, then the saved state is
  // restored on screen.
  ~FillDeviceScope() {
    if (clip_ != nullptr) dc_->SelectClipRgn(nullptr);
    if (!dc_->IsPrinting()) dc_->RestoreDC(-1);
  }
  FillDeviceScope(const FillDeviceScope&) = delete;
  FillDeviceScope& operator=(const FillDeviceScope&) = delete;
  const CRect& rect() const { return rect_; }

 private:
  CDC* dc_;
  CRgn* clip_;
  // Device-pixel rectangle on screen, or the caller's rectangle unchanged when printing.
  CRect rect_;
};

}  // namespace

void FOFillSolid(CDC* dc, const CRect& rect, COLORREF color) {
  CBrush brush;
  brush.CreateSolidBrush(color);
  dc->FillRect(rect, &brush);
}

// The old brush is selected back before the local brush goes out of scope, so the DC is not left
// holding a brush that is about to be destroyed.
void FOFillEllipse(CDC* dc, int left, int top, int width, int height, COLORREF color) {
  CBrush brush;
  brush.CreateSolidBrush(color);
  CBrush* old = dc->SelectObject(&brush);
  dc->Ellipse(left, top, left + width, top + height);
  dc->SelectObject(old);
}

void FOFillLinearGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, BOOL vertical) {
  if (FillLowColour(dc)) {
    FOFillSolid(dc, rect, first);
    return;
  }
  // Positions are 64-bit, so end - start and pos + band cannot overflow when the rectangle spans
  // the int range.
  const long long start = vertical ? rect.top : rect.left;
  const long long end = vertical ? rect.bottom : rect.right;
  // Empty or inverted rectangles paint nothing on a colour device.
  if (end <= start) return;
  const FillBands bands = FillBandRule(first, second, end - start);
  FillChannels running = FillSplit(first);
  // Example: black to RGB(255,0,0) over 510 pixels paints 85 bands of 6 pixels. Band k gets red
  // 3k, so the last band is 252 rather than 255.
  for (long long pos = start; pos < end; pos += bands.band) {
    // The last band stops at the edge: without a clip nothing lands outside the rectangle.
    const int from = static_cast<int>(pos), to = static_cast<int>(std::min<long long>(pos + bands.band, end));
    FOFillSolid(dc, vertical ? CRect(rect.left, from, rect.right, to) : CRect(from, rect.top, to, rect.bottom),
                FillTruncated(running));
    FillAdvance(running, bands.step, bands.band);
  }
}

void FOFillMirrorGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, BOOL vertical) {
  if (FillLowColour(dc)) {
    FOFillSolid(dc, rect, first);
    return;
  }
  // The midpoint is taken in 64 bits; for top 0 and bottom 101 it is 50, giving halves [0,50) and
  // [50,101).
  CRect a = rect, b = rect;
  if (vertical) {
    const int middle = static_cast<int>(rect.top + (static_cast<long long>(rect.bottom) - rect.top) / 2);
    a.bottom = middle;
    b.top = middle;
  } else {
    const int middle = static_cast<int>(rect.left + (static_cast<long long>(rect.right) - rect.left) / 2);
    a.right = middle;
    b.left = middle;
  }
  // The second half swaps the colours, so both outer edges start with the first colour and the
  // halves meet near the second at the middle.
  FOFillLinearGradient(dc, a, first, second, vertical);
  FOFillLinearGradient(dc, b, second, first, vertical);
}

void FOFillCornerGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int style) {
  if (FillLowColour(dc)) {
    FOFillSolid(dc, rect, first);
    return;
  }
  // The whole rectangle gets the first colour up front. The loop then paints ever smaller
  // rectangles or ellipses on top, each one band further along the ramp.
  FOFillSolid(dc, rect, first);
  const long long w = static_cast<long long>(rect.right) - rect.left;
  const long long h = static_cast<long long>(rect.bottom) - rect.top;
  const long long extent = std::max(w, h);
  // Zero or negative sizes stop after the solid fill.
  if (w <= 0 || h <= 0) return;
  const FillBands bands = FillBandRule(first, second, extent);
  // n is the number of nested steps. When the band exceeds the extent, as with equal colours over
  // 70 pixels or more, n is 0 and only the solid fill remains.
  const long long n = extent / bands.band;
  if (n <= 0) return;
  // Only the ellipse style swaps in the null pen, so its ellipses are filled without an outline;
  // the rectangle styles use FillRect, which draws no outline.
  CGdiObject* oldPen = style == 6 ? dc->SelectStockObject(NULL_PEN) : nullptr;
  FillChannels running = FillSplit(first);
  for (long long i = 0; i < n; ++i) {
    // Shrinks are spread evenly over the steps. Example: w 200, h 100, n 33, step 10 gives dx 60
    // and dy 30.
    const int dx = static_cast<int>(i * w / n), dy = static_cast<int>(i * h / n);
    const COLORREF color = FillTruncated(running);
    switch (style) {
      // Styles 1-4 each keep one corner fixed and pull the opposite two edges in, so the later
      // colours collect at that corner: top-left, top-right, bottom-right and bottom-left for
      // styles 1 to 4.
      case 1: FOFillSolid(dc, CRect(rect.left, rect.top, rect.right - dx, rect.bottom - dy), color); break;
      case 2: FOFillSolid(dc, CRect(rect.left + dx, rect.top, rect.right, rect.bottom - dy), color); break;
      case 3: FOFillSolid(dc, CRect(rect.left + dx, rect.top + dy, rect.right, rect.bottom), color); break;
      case 4: FOFillSolid(dc, CRect(rect.left, rect.top + dy, rect.right - dx, rect.bottom), color); break;
      case 5:
      case 6: {
        // The shrink is halved and applied on every side, so the last inset approaches the centre
        // from all four sides.
        const int ix = static_cast<int>(i * w / (2 * n)), iy = static_cast<int>(i * h / (2 * n));
        CRect inner = rect;
        inner.DeflateRect(ix, iy);
        if (style == 5) FOFillSolid(dc, inner, color);
        else FOFillEllipse(dc, inner.left, inner.top, inner.Width(), inner.Height(), color);
        break;
      }
      default: break;
    }
    FillAdvance(running, bands.step, bands.band);
  }
  // The null pen selection is undone by selecting the saved pen handle back.
  if (oldPen != nullptr) dc->SelectObject(oldPen->m_hObject);
}

namespace {
// Bands across the rectangle perpendicular to a direction turned by a from the x axis. The normal
// sense runs from the top-left corner towards the bottom-right, the reverse sense from the
// bottom-left corner towards the top-right. Each band is a staircase of one-row-block rectangles.
void FillDiagonal(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int angle, bool reverse) {
  if (FillLowColour(dc)) {
    FOFillSolid(dc, rect, first);
    return;
  }
  // The angle is reduced modulo 90 degrees and made non-negative. Within 5 degrees (pi/36) of
  // either axis the fill falls back to a linear gradient, which keeps cos a and sin a away from
  // zero below.
  const double half = std::numbers::pi / 2.0;
  const double a = std::fabs(std::fmod(angle * (std::numbers::pi * (1.0 / 180.0)), half));
  if (a < std::numbers::pi / 36.0) {
    FOFillLinearGradient(dc, rect, first, second, TRUE);
    return;
  }
  if (half - a < std::numbers::pi / 36.0) {
    FOFillLinearGradient(dc, rect, first, second, FALSE);
    return;
  }
  const double w = static_cast<double>(rect.right) - rect.left, h = static_cast<double>(rect.bottom) - rect.top;
  if (w <= 0 || h <= 0) return;
  // length is the diagonal's projection on the gradient direction, theta being the diagonal's own
  // angle, widened by 20 per cent. Example: w 300, h 400 and a at 45 degrees give d 500, theta
  // about 53.1 degrees and length about 594.
  const double d = std::sqrt(w * w + h * h);
  const double theta = std::asin(h / d);
  const double length = 1.2 * d * std::cos(a - theta);
  const FillChannels c1 = FillSplit(first), c2 = FillSplit(second);
  const FillChannels step{(c2.r - c1.r) / length, (c2.g - c1.g) / length, (c2.b - c1.b) / length};
  const double m = std::max({std::fabs(step.r), std::fabs(step.g), std::fabs(step.b)});
  // A rectangle less than about one pixel across along either component of the direction falls
  // back to a linear gradient.
  if (w * std::cos(a) < 1.1) {
    FOFillLinearGradient(dc, rect, first, second, FALSE);
    return;
  }
  if (h * std::sin(a) < 1.1) {
    FOFillLinearGradient(dc, rect, first, second, TRUE);
    return;
  }
  // If no channel changes by 2 or more over length, the fill is solid.
  if (m < 2.0 / length) {
    FOFillSolid(dc, rect, first);
    return;
  }
  // t is the band thickness along the direction: two colour steps, and at least 2 units. Example:
  // black to RGB(255,0,0) over length 594 gives m about 0.43 and t about 4.66; at 45 degrees that
  // makes rowStep 7.
  const double t = 2.0 * std::max(1.0 / m, 1.0);
  const double ca = std::cos(a), sa = std::sin(a);
  // The staircase climbs t / cos a rows per step.
  const int rowStep = std::max(1, static_cast<int>(std::lround(t / ca)));
  // Position along the direction of a point: p = x cos a + y' sin a, with x measured from the left
  // edge and y' down from the top (normal) or up from the bottom (reverse). The bands k = -1, 0,
  // 1, ... follow one another from the starting corner: band k covers p in [(k + 1) t, (k + 2) t)
  // in the colour reached after k + 1 steps, so the corner itself has the first colour.
  for (int y = rect.top; y < rect.bottom; y += rowStep) {
    // Each row block is coloured at its vertical middle. The reverse sense measures from the
    // bottom, so its gradient starts at the bottom-left.
    const int yEnd = std::min(rect.bottom, y + rowStep);
    const double middle = (y + yEnd) / 2.0 - rect.top;
    const double yy = reverse ? h - middle : middle;
    // xAt inverts the position formula to find where position p crosses this row.
    auto xAt = [&](double p) { return rect.left + (p - yy * sa) / ca; };
    // Starts with the band that holds the row's left edge and continues until the bands pass
    // length plus one thickness.
    for (long long j = static_cast<long long>(std::floor(yy * sa / t)); (j - 1) * t < length; ++j) {
      const int x0 = static_cast<int>(std::lround(std::max<double>(xAt(j * t), rect.left)));
      const int x1 = static_cast<int>(std::lround(std::min<double>(xAt((j + 1) * t), rect.right)));
      // cos a is positive, so x grows with j: once a band starts past the right edge, every later
      // one does too. A band squeezed to nothing by rounding is skipped.
      if (x0 >= rect.right) break;
      if (x1 <= x0) continue;
      FillChannels colour = c1;
      // The colour is recomputed from c1 for each band, so no error accumulates along a row.
      FillAdvance(colour, step, j * t);
      FOFillSolid(dc, CRect(x0, y, x1, yEnd), FillTruncated(colour));
    }
  }
}
}  // namespace

void FOFillDiagonalGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int angle) {
  FillDiagonal(dc, rect, first, second, angle, false);
}

void FOFillDiagonalGradientReverse(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int angle) {
  FillDiagonal(dc, rect, first, second, angle, true);
}

void FOFillGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int kind, CRgn* clip) {
  if (dc == nullptr) return;
  // The scope lives until the function returns, so the DC stays in device pixels with the clip
  // selected for whichever primitive runs.
  FillDeviceScope scope(dc, rect, clip);
  const CRect& r = scope.rect();
  // Kinds come in pairs that swap the colours or the axis. Kinds 0-3 are linear and 4-7 mirror.
  // Kinds 8-11 are corner styles 1-4, first to second only. Kinds 12-15 are nested rectangles and
  // ellipses in both orders, and 16-19 are diagonal at 45 degrees in both senses. Any other kind
  // paints nothing.
  switch (kind) {
    case 0: FOFillLinearGradient(dc, r, first, second, TRUE); break;
    case 1: FOFillLinearGradient(dc, r, second, first, TRUE); break;
    case 2: FOFillLinearGradient(dc, r, first, second, FALSE); break;
    case 3: FOFillLinearGradient(dc, r, second, first, FALSE); break;
    case 4: FOFillMirrorGradient(dc, r, first, second, TRUE); break;
    case 5: FOFillMirrorGradient(dc, r, second, first, TRUE); break;
    case 6: FOFillMirrorGradient(dc, r, first, second, FALSE); break;
    case 7: FOFillMirrorGradient(dc, r, second, first, FALSE); break;
    case 8: FOFillCornerGradient(dc, r, first, second, 1); break;
    case 9: FOFillCornerGradient(dc, r, first, second, 2); break;
    case 10: FOFillCornerGradient(dc, r, first, second, 3); break;
    case 11: FOFillCornerGradient(dc, r, first, second, 4); break;
    case 12: FOFillCornerGradient(dc, r, first, second, 5); break;
    case 13: FOFillCornerGradient(dc, r, second, first, 5); break;
    case 14: FOFillCornerGradient(dc, r, first, second, 6); break;
    case 15: FOFillCornerGradient(dc, r, second, first, 6); break;
    case 16: FOFillDiagonalGradient(dc, r, first, second, 45); break;
    case 17: FOFillDiagonalGradientReverse(dc, r, first, second, 45); break;
    case 18: FOFillDiagonalGradient(dc, r, second, first, 45); break;
    case 19: FOFillDiagonalGradientReverse(dc, r, second, first, 45); break;
    default: break;
  }
}

HGLOBAL FOBitmapToDIB(HBITMAP bitmap, int bitsPerPixel) {
  BITMAP info{};
  // GetObject supplies the bitmap's width and height; a null or unreadable bitmap yields no block.
  if (bitmap == nullptr || GetObject(bitmap, sizeof(info), &info) == 0) return nullptr;
  // Depths up to 8 bits carry a colour table of 2^bits four-byte entries, for example 256 entries
  // or 1024 bytes at 8 bits; deeper images have none.
  const DWORD colours = bitsPerPixel <= 8 ? (1u << bitsPerPixel) : 0u;
  const unsigned long long row = zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(info.bmWidth), static_cast<unsigned>(bitsPerPixel));
  // Sizes are summed in 64 bits, and an image over 4 GiB is refused because biSizeImage is a
  // DWORD.
  const unsigned long long image = row * static_cast<unsigned long long>(info.bmHeight);
  const unsigned long long total = sizeof(BITMAPINFOHEADER) + 4ULL * colours + image;
  if (image > 0xFFFFFFFFULL) return nullptr;
  // GHND asks for movable, zero-filled memory.
  HGLOBAL block = GlobalAlloc(GHND, static_cast<SIZE_T>(total));
  if (block == nullptr) return nullptr;
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = info.bmWidth;
  header->biHeight = info.bmHeight;
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(bitsPerPixel);
  header->biCompression = BI_RGB;
  header->biSizeImage = static_cast<DWORD>(image);
  header->biClrUsed = colours;
  // GetDIBits converts through a display information context, deleted right after. It writes the
  // colour table after the header and the rows after the table.
  HDC display = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  GetDIBits(display, bitmap, 0, static_cast<UINT>(info.bmHeight), bytes + sizeof(BITMAPINFOHEADER) + 4 * colours,
            reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS);
  DeleteDC(display);
  // The block is returned unlocked; the caller locks it to read it and must free it.
  GlobalUnlock(block);
  return block;
}

void FODrawTexture(CDC* dc, const CRect& rect, BOOL tile, int index) {
  // Only slots 0-29 are looked up. Other indexes, empty slots and zero-sized bitmaps draw nothing.
  if (index < 0 || index >= 30) return;
  HBITMAP texture = FOGetGlobalData().textures[index];
  BITMAP info{};
  if (texture == nullptr || GetObject(texture, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return;
  // copy either stretches one image over the whole rectangle or tiles it at natural size from the
  // top-left corner. The last row and column of tiles may reach past the right and bottom edges.
  // The loop counters are 64-bit, so stepping near INT_MAX cannot overflow.
  auto copy = [&](const std::function<void(int, int, int, int)>& blit) {
    if (!tile) {
      blit(rect.left, rect.top, rect.Width(), rect.Height());
      return;
    }
    for (long long y = rect.top; y < rect.bottom; y += info.bmHeight)
      for (long long x = rect.left; x < rect.right; x += info.bmWidth)
        blit(static_cast<int>(x), static_cast<int>(y), info.bmWidth, info.bmHeight);
  };
  // On a printer the texture goes out as a 24-bit DIB through StretchDIBits in HALFTONE mode. On
  // screen it is selected into a compatible memory DC and copied with StretchBlt. Each path
  // restores the mode or object it changed.
  if (dc->IsPrinting()) {
    HGLOBAL dib = FOBitmapToDIB(texture, 24);
    if (dib == nullptr) return;
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    const int oldMode = dc->SetStretchBltMode(HALFTONE);
    // The pixel bits start right after the header because FOBitmapToDIB writes no colour table at
    // 24 bits.
    copy([&](int x, int y, int w, int h) {
      StretchDIBits(dc->m_hDC, x, y, w, h, 0, 0, info.bmWidth, info.bmHeight, bytes + sizeof(BITMAPINFOHEADER),
                    reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS, SRCCOPY);
    });
    dc->SetStretchBltMode(oldMode);
    GlobalUnlock(dib);
    GlobalFree(dib);
    return;
  }
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  HGDIOBJ old = memory.SelectObject(texture);
  copy([&](int x, int y, int w, int h) { dc->StretchBlt(x, y, w, h, &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY); });
  memory.SelectObject(old);
}

void FOFillTexture(CDC* dc, const CRect& rect, BOOL tile, int index, CRgn* clip) {
  if (dc == nullptr) return;
  FillDeviceScope scope(dc, rect, clip);
  // Textures are loaded lazily, on the first texture fill.
  if (!FOGetGlobalData().bTexturesLoaded) FOGetGlobalData().LoadResources();
  FODrawTexture(dc, scope.rect(), tile, index);
}

// Six nested one-pixel navy rectangles make a solid band 6 pixels wide. White spans then cover it
// except for 6-by-6 squares at the corners and 6-pixel blocks around the side middles, and the
// dots go on last. Example: left 0 and right 100 give cx 50 and top spans [6,47) and [53,94),
// leaving navy at 47-53.
void FODrawFocusBand(CDC* dc, const CRect& frame) {
  constexpr COLORREF kBandNavy = RGB(0, 0, 128);
  dc->SaveDC();
  for (int i = 0; i < 6; ++i) {
    CRect ring = frame;
    ring.DeflateRect(i, i);
    dc->Draw3dRect(ring, kBandNavy, kBandNavy);
  }
  const int cx = static_cast<int>((static_cast<long long>(frame.left) + frame.right) / 2);
  const int cy = static_cast<int>((static_cast<long long>(frame.top) + frame.bottom) / 2);
  const COLORREF white = RGB(255, 255, 255);
  const CRect spans[8] = {
      {frame.left + 6, frame.top, cx - 3, frame.top + 6},         {cx + 3, frame.top, frame.right - 6, frame.top + 6},
      {frame.left + 6, frame.bottom - 6, cx - 3, frame.bottom},   {cx + 3, frame.bottom - 6, frame.right - 6, frame.bottom},
      {frame.left, frame.top + 6, frame.left + 6, cy - 3},        {frame.left, cy + 3, frame.left + 6, frame.bottom - 6},
      {frame.right - 6, frame.top + 6, frame.right, cy - 3},      {frame.right - 6, cy + 3, frame.right, frame.bottom - 6}};
  for (const CRect& span : spans) dc->FillSolidRect(span, white);
  // Dots need a side of at least 10 pixels. They alternate between rows 2 and 4 in from the edge,
  // 2 pixels apart, giving a staggered pattern.
  if (frame.Width() - 4 >= 6) {
    for (int x = frame.left + 4; x <= frame.right - 6; x += 4) {
      dc->SetPixel(x + 2, frame.top + 2, kBandNavy);
      dc->SetPixel(x, frame.top + 4, kBandNavy);
      dc->SetPixel(x + 2, frame.bottom - 2, kBandNavy);
      dc->SetPixel(x, frame.bottom - 4, kBandNavy);
    }
  }
  if (frame.Height() - 4 >= 6) {
    for (int y = frame.top + 4; y <= frame.bottom - 6; y += 4) {
      dc->SetPixel(frame.left + 2, y + 2, kBandNavy);
      dc->SetPixel(frame.left + 4, y, kBandNavy);
      dc->SetPixel(frame.right - 2, y + 2, kBandNavy);
      dc->SetPixel(frame.right - 4, y, kBandNavy);
    }
  }
  dc->RestoreDC(-1);
}
