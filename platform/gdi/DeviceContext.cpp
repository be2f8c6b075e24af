/*
 * Holds the DC handle table, maps between logical and device coordinates, resolves colours, builds
 * the effective clip, and reads and writes bitmap pixels. A Painter binds one DC's pixels for a
 * drawing call. A 32-bit uncompressed DIB is painted in place, other DIBs through a decoded copy,
 * and surfaces offset by their origin. Spans and pixels are cut by the cached clip and their rows
 * marked changed. The destructor re-encodes or snaps those rows, so changes to a decoded copy
 * reach the bitmap only then.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Diagnostics.h"
#include "platform/base/IntMath.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Raster.h"

namespace zurerer::gdi {

HandleTable<DeviceContext>& DcTable() {
  static HandleTable<DeviceContext> table(HandleKind::DC);
  return table;
}

DeviceContext* DcOf(HDC dc) { return DcTable().Get(dc); }

HDC NewDC(std::unique_ptr<DeviceContext> dc) {
  DcState& s = dc->state;
  // A new DC starts with the stock black pen, white brush, system font and default palette; only
  // memory DCs also get the stock bitmap.
  s.pen = static_cast<HPEN>(StockObject(BLACK_PEN));
  s.penData = PenOf(s.pen);
  s.brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
  s.brushData = BrushOf(s.brush);
  s.font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
  s.fontData = FontOf(s.font);
  s.palette = static_cast<HPALETTE>(StockObject(DEFAULT_PALETTE));
  s.paletteData = PaletteOf(s.palette);
  if (dc->kind == DcKind::Memory) {
    s.bitmap = StockBitmap();
    s.bitmapData = BitmapOf(s.bitmap);
  }
  return static_cast<HDC>(DcTable().Add(std::move(dc)));
}

namespace {

RECT DcDeviceRect(const DeviceContext& dc) {
  switch (dc.kind) {
    case DcKind::Memory:
      if (dc.state.bitmapData) return RECT{0, 0, dc.state.bitmapData->width, dc.state.bitmapData->height};
      return RECT{0, 0, 0, 0};
    case DcKind::Surface:
      // A surface pixel sits at its device coordinate plus the DC origin, so device (0,0) is the
      // origin on the surface.
      return RECT{-dc.origin.x, -dc.origin.y, dc.surface.width - dc.origin.x, dc.surface.height - dc.origin.y};
    case DcKind::Info: {
      SIZE s = ScreenSize();
      return RECT{0, 0, s.cx, s.cy};
    }
  }
  return RECT{0, 0, 0, 0};
}

long long DcRoundDiv(__int128 num, __int128 den) {
  __int128 q = RoundDiv(num, den);
  if (q > (1LL << 40)) q = 1LL << 40;
  if (q < -(1LL << 40)) q = -(1LL << 40);
  return static_cast<long long>(q);
}

bool DcWorldIsIdentity(const DcState& s) {
  const XFORM& w = s.world;
  // The world transform counts only in GM_ADVANCED mode.
  return s.graphicsMode != GM_ADVANCED ||
         (w.eM11 == 1 && w.eM12 == 0 && w.eM21 == 0 && w.eM22 == 1 && w.eDx == 0 && w.eDy == 0);
}

}  // namespace

SIZE DeviceSize(const DeviceContext& dc) {
  RECT r = DcDeviceRect(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

POINT ToDevice(const DcState& s, long long x, long long y) {
  // The world transform goes first, then window to viewport. With windowExt 100, viewportExt 50,
  // window origin 0 and viewport origin 10, x = 30 maps to 30·50/100 + 10 = 25.
  if (!DcWorldIsIdentity(s)) {
    const XFORM& w = s.world;
    double wx = x * static_cast<double>(w.eM11) + y * static_cast<double>(w.eM21) + w.eDx;
    double wy = x * static_cast<double>(w.eM12) + y * static_cast<double>(w.eM22) + w.eDy;
    x = std::llround(std::clamp(wx, -1e12, 1e12));
    y = std::llround(std::clamp(wy, -1e12, 1e12));
  }
  long long dx, dy;
  if (s.mapMode == MM_TEXT) {
    dx = x - s.windowOrg.x + s.viewportOrg.x;
    dy = y - s.windowOrg.y + s.viewportOrg.y;
  } else {
    // Products are formed in 128 bits, so large coordinates times extents cannot overflow before
    // dividing.
    dx = DcRoundDiv(static_cast<__int128>(x - s.windowOrg.x) * s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
    dy = DcRoundDiv(static_cast<__int128>(y - s.windowOrg.y) * s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
  }
  return POINT{ClampDeviceCoord(dx), ClampDeviceCoord(dy)};
}

POINT ToLogical(const DcState& s, long long x, long long y) {
  long long lx, ly;
  // The inverse runs in the reverse order: viewport to window, then the inverse world transform.
  if (s.mapMode == MM_TEXT) {
    lx = x - s.viewportOrg.x + s.windowOrg.x;
    ly = y - s.viewportOrg.y + s.windowOrg.y;
  } else {
    lx = DcRoundDiv(static_cast<__int128>(x - s.viewportOrg.x) * s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
    ly = DcRoundDiv(static_cast<__int128>(y - s.viewportOrg.y) * s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
  }
  if (!DcWorldIsIdentity(s)) {
    const XFORM& w = s.world;
    double det = static_cast<double>(w.eM11) * w.eM22 - static_cast<double>(w.eM12) * w.eM21;
    // A singular world transform has no inverse, so the point keeps its pre-world coordinates.
    if (det != 0) {
      double px = lx - w.eDx, py = ly - w.eDy;
      double ix = (px * w.eM22 - py * w.eM21) / det;
      double iy = (py * w.eM11 - px * w.eM12) / det;
      lx = std::llround(std::clamp(ix, -1e12, 1e12));
      ly = std::llround(std::clamp(iy, -1e12, 1e12));
    }
  }
  auto clamp32 = [](long long v) {
    return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
  };
  return POINT{clamp32(lx), clamp32(ly)};
}

// Like ToLogical but unrounded; it returns false for a zero viewport extent or a singular world
// transform.
bool ToLogicalExact(const DcState& s, double x, double y, double* lx, double* ly) {
  double px = x - s.viewportOrg.x, py = y - s.viewportOrg.y;
  if (s.mapMode != MM_TEXT) {
    if (!s.viewportExt.cx || !s.viewportExt.cy) return false;
    px = px * s.windowExt.cx / s.viewportExt.cx;
    py = py * s.windowExt.cy / s.viewportExt.cy;
  }
  px += s.windowOrg.x;
  py += s.windowOrg.y;
  if (!DcWorldIsIdentity(s)) {
    const XFORM& w = s.world;
    double det = static_cast<double>(w.eM11) * w.eM22 - static_cast<double>(w.eM12) * w.eM21;
    if (det == 0) return false;
    double qx = px - w.eDx, qy = py - w.eDy;
    px = (qx * w.eM22 - qy * w.eM21) / det;
    py = (qy * w.eM11 - qx * w.eM12) / det;
  }
  *lx = px;
  *ly = py;
  return true;
}

bool WorldRotates(const DcState& s) {
  return s.graphicsMode == GM_ADVANCED && (s.world.eM12 != 0 || s.world.eM21 != 0);
}

double DeviceLengthX(const DcState& s, double logical) {
  double scale = 1;
  if (s.mapMode != MM_TEXT && s.windowExt.cx != 0)
    scale = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
  if (!DcWorldIsIdentity(s)) scale *= std::hypot(s.world.eM11, s.world.eM12);
  return std::fabs(logical) * scale;
}

std::uint32_t ResolvePixel(const DeviceContext& dc, COLORREF color) {
  // A high byte of 1 marks a palette index in the low 16 bits. A too-large index falls back to
  // entry 0, and an empty palette uses the default palette's first entry.
  if ((color >> 24) == 1) {
    const auto& entries = dc.state.paletteData ? dc.state.paletteData->entries : DefaultPaletteEntries();
    WORD index = static_cast<WORD>(color & 0xFFFF);
    if (index >= entries.size()) index = 0;
    const PALETTEENTRY& e = entries.empty() ? DefaultPaletteEntries()[0] : entries[index];
    return (static_cast<std::uint32_t>(e.peRed) << 16) | (e.peGreen << 8) | e.peBlue;
  }
  return PixelOf(color & 0xFFFFFF);
}

const Region& EffectiveClip(const DeviceContext& dc) {
  RECT r = DcDeviceRect(dc);
  const RECT& c = dc.cachedDeviceRect;
  // The cached region is reused while the clip version and device rectangle are unchanged. A
  // returned reference lasts until a later call rebuilds it.
  if (dc.cachedClipVersion == dc.clipVersion && c.left == r.left && c.top == r.top && c.right == r.right &&
      c.bottom == r.bottom)
    return dc.cachedClip;
  // The device rectangle is cut by the visible region for surfaces, then by the DC's clip region.
  Region clip = Region::FromRect(r.left, r.top, r.right, r.bottom);
  if (dc.kind == DcKind::Surface && dc.visible) clip = Region::Combine(clip, *dc.visible, RGN_AND);
  if (dc.state.clip) clip = Region::Combine(clip, *dc.state.clip, RGN_AND);
  dc.cachedClip = std::move(clip);
  dc.cachedDeviceRect = r;
  dc.cachedClipVersion = dc.clipVersion;
  return dc.cachedClip;
}

namespace {

DibLayout DcLayoutOf(const BitmapData& b) {
  DibLayout l;
  l.width = b.width;
  l.height = b.height;
  l.topDown = b.topDown;
  l.bitCount = b.bitsPixel;
  l.compression = b.compression;
  std::copy(b.masks, b.masks + 3, l.masks);
  l.strideBytes = b.strideBytes;
  l.imageBytes = static_cast<std::size_t>(b.strideBytes) * b.height;
  l.colors = b.colors;
  return l;
}

bool DcDirectDib(const BitmapData& b) { return b.dib && b.bitsPixel == 32 && b.compression == BI_RGB; }

std::uint32_t DcSnapMonoPixel(std::uint32_t p) {
  // White when the channel sum reaches 383, just over half of 765: 0x808080 sums to 384 and turns
  // white, while 0x7F7F7F sums to 381 and turns black.
  unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  return sum >= 383 ? 0xFFFFFFu : 0;
}

void DcSnapMono(std::uint32_t* pixels, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) pixels[i] = DcSnapMonoPixel(pixels[i]);
}

}  // namespace

std::vector<std::uint32_t> BitmapPixels(BitmapData& b) {
  // Non-DIB bitmaps keep top-down pixels in store; DIB rows are decoded with bottom-up rows
  // flipped.
  if (!b.dib) return b.store;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(b.width) * b.height);
  DibLayout l = DcLayoutOf(b);
  for (int y = 0; y < b.height; ++y) {
    int srcRow = b.topDown ? y : b.height - 1 - y;
    DecodeDibRow(b.Bytes() + static_cast<std::size_t>(srcRow) * b.strideBytes, l,
                 out.data() + static_cast<std::size_t>(y) * b.width);
  }
  return out;
}

void StoreBitmapPixels(BitmapData& b, const std::vector<std::uint32_t>& pixels) {
  // pixels must hold width × height top-down values.
  if (!b.dib) {
    b.store = pixels;
    if (b.Mono()) DcSnapMono(b.store.data(), b.store.size());
    return;
  }
  DibLayout l = DcLayoutOf(b);
  for (int y = 0; y < b.height; ++y) {
    int dstRow = b.topDown ? y : b.height - 1 - y;
    EncodeDibRow(pixels.data() + static_cast<std::size_t>(y) * b.width, l,
                 b.Bytes() + static_cast<std::size_t>(dstRow) * b.strideBytes);
  }
}

Painter::Painter(DeviceContext& dc) : dc_(dc) {
  if (dc.kind == DcKind::Info) return;
  if (dc.kind == DcKind::Memory) {
    BitmapData* b = dc.state.bitmapData.get();
    if (!b || b->width <= 0 || b->height <= 0) return;
    size_ = SIZE{b->width, b->height};
    if (!b->dib) {
      target_ = PixelTarget{b->store.data(), b->width, b->width, b->height};
    } else if (DcDirectDib(*b)) {
      auto* base = reinterpret_cast<std::uint32_t*>(b->Bytes());
      std::ptrdiff_t rowPixels = b->strideBytes / 4;
      if (b->topDown) target_ = PixelTarget{base, rowPixels, b->width, b->height};
      else target_ = PixelTarget{base + rowPixels * (b->height - 1), -rowPixels, b->width, b->height};
    } else {
      // Other DIB formats are decoded into work_, and the destructor encodes changed rows back.
      work_ = BitmapPixels(*b);
      target_ = PixelTarget{work_.data(), b->width, b->width, b->height};
    }
  } else {
    if (!dc.surface.pixels || dc.surface.width <= 0 || dc.surface.height <= 0) return;
    target_ = PixelTarget{dc.surface.pixels, dc.surface.stride / 4, dc.surface.width, dc.surface.height};
    dx_ = dc.origin.x;
    dy_ = dc.origin.y;
    size_ = SIZE{dc.surface.width, dc.surface.height};
  }
  clip_ = &EffectiveClip(dc);
  clipBox_ = clip_->Bounds();
  simpleClip_ = clip_->Complexity() == SIMPLEREGION;
  // An empty clip turns every Span and Pixel call into a no-op.
  ok_ = !clip_->Empty();
}

Painter::~Painter() {
  // Surfaces and directly painted bitmaps need no write-back.
  if (!changed_ || dc_.kind != DcKind::Memory) return;
  BitmapData* b = dc_.state.bitmapData.get();
  if (!b) return;
  // Only the dirty rows recorded by MarkChanged, clamped to the bitmap, are re-encoded or snapped.
  int top = std::max(dirtyTop_, 0), bottom = std::min(dirtyBottom_, b->height);
  if (!work_.empty()) {
    DibLayout l = DcLayoutOf(*b);
    for (int y = top; y < bottom; ++y) {
      int row = b->topDown ? y : b->height - 1 - y;
      EncodeDibRow(work_.data() + static_cast<std::size_t>(y) * b->width, l,
                   b->Bytes() + static_cast<std::size_t>(row) * b->strideBytes);
    }
  } else if (b->Mono() && top < bottom) {
    DcSnapMono(b->store.data() + static_cast<std::size_t>(top) * b->width,
               static_cast<std::size_t>(bottom - top) * b->width);
  }
}

std::uint32_t ReadBitmapPixel(BitmapData& b, int x, int y) {
  // x and y are unchecked and must lie inside the bitmap; a DIB pixel costs decoding its whole
  // row.
  if (!b.dib) return b.store[static_cast<std::size_t>(y) * b.width + x];
  DibLayout l = DcLayoutOf(b);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(b.width));
  int stored = b.topDown ? y : b.height - 1 - y;
  DecodeDibRow(b.Bytes() + static_cast<std::size_t>(stored) * b.strideBytes, l, row.data());
  return row[static_cast<std::size_t>(x)];
}

void WriteBitmapPixel(BitmapData& b, int x, int y, std::uint32_t pixel) {
  if (!b.dib) {
    b.store[static_cast<std::size_t>(y) * b.width + x] = b.Mono() ? DcSnapMonoPixel(pixel) : pixel;
    return;
  }
  DibLayout l = DcLayoutOf(b);
  // Each DIB pixel write decodes, patches and re-encodes its whole row.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(b.width));
  int stored = b.topDown ? y : b.height - 1 - y;
  std::uint8_t* bytes = b.Bytes() + static_cast<std::size_t>(stored) * b.strideBytes;
  DecodeDibRow(bytes, l, row.data());
  row[static_cast<std::size_t>(x)] = pixel;
  EncodeDibRow(row.data(), l, bytes);
}

void Painter::Span(int y, int x0, int x1, const SpanInk& ink) {
  // Spans are half-open [x0, x1); rows outside the clip box are dropped first.
  if (!ok_ || y < clipBox_.top || y >= clipBox_.bottom) return;
  if (simpleClip_) {
    x0 = std::max(x0, static_cast<int>(clipBox_.left));
    x1 = std::min(x1, static_cast<int>(clipBox_.right));
    if (x0 >= x1) return;
    // The ink origin moves with the pixels, so brush patterns stay anchored to device coordinates.
    SpanInk shifted = ink;
    shifted.originX += dx_;
    shifted.originY += dy_;
    FillSpan(target_, y + dy_, x0 + dx_, x1 + dx_, shifted);
    MarkChanged(y);
    return;
  }
  const Region::Band* band = clip_->BandAt(y);
  if (!band) return;
  SpanInk shifted = ink;
  shifted.originX += dx_;
  shifted.originY += dy_;
  // A complex clip intersects the span with each [left, right) pair of the band covering row y.
  for (std::size_t i = 0; i < band->xs.size(); i += 2) {
    int a = std::max(x0, band->xs[i]), b = std::min(x1, band->xs[i + 1]);
    if (a < b) {
      FillSpan(target_, y + dy_, a + dx_, b + dx_, shifted);
      MarkChanged(y);
    }
  }
}

void Painter::Spans(int y, const std::vector<int>& spans, const SpanInk& ink) {
  for (std::size_t i = 0; i + 1 < spans.size(); i += 2) Span(y, spans[i], spans[i + 1], ink);
}

void Painter::Pixel(int x, int y, const SpanInk& ink) {
  if (!ok_ || x < clipBox_.left || x >= clipBox_.right || y < clipBox_.top || y >= clipBox_.bottom) return;
  if (!simpleClip_ && !clip_->Contains(x, y)) return;
  std::uint32_t* p = target_.Row(y + dy_) + x + dx_;
  *p = Rop2(ink.rop2, ink.color, *p);
  MarkChanged(y);
}

bool Painter::Read(int x, int y, std::uint32_t* pixel) const {
  // Reads ignore the clip and check only the target bounds.
  if (!target_.top) return false;
  int tx = x + dx_, ty = y + dy_;
  if (tx < 0 || ty < 0 || tx >= target_.width || ty >= target_.height) return false;
  *pixel = target_.Row(ty)[tx];
  return true;
}

std::uint32_t* Painter::RowAt(int x, int y) const {
  // The pointer bypasses the clip, and RowAt records no change for the destructor.
  ZASSERT(x + dx_ >= 0 && x + dx_ < target_.width && y + dy_ >= 0 && y + dy_ < target_.height);
  return target_.Row(y + dy_) + x + dx_;
}

}  // namespace zurerer::gdi
