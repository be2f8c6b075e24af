#include "platform/gdi/Blit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gdi/DcInk.h"
#include "platform/gdi/Gdi.h"

namespace zurerer::gdi {

namespace {

// Source sample along one axis for destination index i of n (0 <= i < n), nearest to the centre.
long long BlitSample(long long i, long long n, const BlitAxis& src, bool mirror) {
  if (mirror) i = n - 1 - i;
  long long sw = std::llabs(src.extent);
  long long s = (2 * i + 1) * sw / (2 * n);
  return src.extent >= 0 ? src.start + s : src.start - 1 - s;
}

std::uint32_t BlitConvert(const BlitRequest& r, std::uint32_t s, bool destMono, std::uint32_t fore,
                          std::uint32_t back) {
  if (r.source->mono && !destMono) return (s & 0xFFFFFF) ? back : fore;
  if (!r.source->mono && destMono) return (s & 0xFFFFFF) == (r.source->bkPixel & 0xFFFFFF) ? 0xFFFFFF : 0;
  return s;
}

// Combines the source pixels of one destination pixel's footprint when shrinking: HALFTONE
// averages them, BLACKONWHITE ANDs them (dark lines survive), WHITEONBLACK ORs them.
std::uint32_t BlitReduce(const BlitRequest& r, long long x0, long long x1, long long y0, long long y1) {
  std::uint64_t sr = 0, sg = 0, sb = 0, n = 0;
  std::uint32_t all = 0xFFFFFFFFu, any = 0;
  x0 = std::max<long long>(x0, r.source->bounds.left);
  x1 = std::min<long long>(x1, r.source->bounds.right);
  y0 = std::max<long long>(y0, r.source->bounds.top);
  y1 = std::min<long long>(y1, r.source->bounds.bottom);
  for (long long y = y0; y < y1; ++y)
    for (long long x = x0; x < x1; ++x) {
      std::uint32_t p = r.source->At(static_cast<int>(x), static_cast<int>(y));
      sr += (p >> 16) & 0xFF;
      sg += (p >> 8) & 0xFF;
      sb += p & 0xFF;
      all &= p;
      any |= p;
      ++n;
    }
  if (!n) return 0;
  if (r.stretchMode == BLACKONWHITE) return all;
  if (r.stretchMode == WHITEONBLACK) return any;
  return static_cast<std::uint32_t>(((sr + n / 2) / n) << 16 | ((sg + n / 2) / n) << 8 | ((sb + n / 2) / n));
}

}  // namespace

void BlitRun(const BlitRequest& r) {
  DeviceContext& dc = *r.dest;
  long long dw = std::llabs(r.dx.extent), dh = std::llabs(r.dy.extent);
  if (dw == 0 || dh == 0) return;
  long long left = r.dx.extent >= 0 ? r.dx.start : r.dx.start + r.dx.extent + 1;
  long long top = r.dy.extent >= 0 ? r.dy.start : r.dy.start + r.dy.extent + 1;
  // A negative extent on one side only mirrors the picture.
  bool mirrorX = r.source && ((r.dx.extent < 0) != (r.sx.extent < 0));
  bool mirrorY = r.source && ((r.dy.extent < 0) != (r.sy.extent < 0));
  BrushInk pattern;
  if (BlitUsesPattern(r.rop3)) {
    ResolveBrush(dc, nullptr, R2_COPYPEN, pattern);
    if (!pattern.paints) return;  // a null brush has no pattern to combine
  }
  Painter painter(dc);
  if (!painter.Ok()) return;
  bool destMono = dc.kind == DcKind::Memory && dc.state.bitmapData && dc.state.bitmapData->Mono();
  std::uint32_t fore = ResolvePixel(dc, dc.state.textColor), back = ResolvePixel(dc, dc.state.bkColor);
  const RECT& clip = painter.ClipBox();
  long long y0 = std::max<long long>(top, clip.top), y1 = std::min<long long>(top + dh, clip.bottom);
  long long x0 = std::max<long long>(left, clip.left), x1 = std::min<long long>(left + dw, clip.right);
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(x1 - x0));
  std::vector<std::uint8_t> valid(row.size());
  bool reducing = r.stretchMode != COLORONCOLOR && r.source &&
                  (std::llabs(r.sx.extent) > dw || std::llabs(r.sy.extent) > dh);
  // Source columns are the same for every row.
  std::vector<long long> sampleX;
  if (r.source) {
    sampleX.resize(row.size());
    for (long long x = x0; x < x1; ++x) {
      std::size_t k = static_cast<std::size_t>(x - x0);
      sampleX[k] = BlitSample(x - left, dw, r.sx, mirrorX);
      valid[k] = sampleX[k] >= r.source->bounds.left && sampleX[k] < r.source->bounds.right;
    }
  }
  long long validX0 = x1, validX1 = x0;
  for (long long x = x0; x < x1; ++x) {
    if (r.source && valid[static_cast<std::size_t>(x - x0)]) {
      validX0 = std::min(validX0, x);
      validX1 = x + 1;
    }
  }
  bool converts = r.source && r.source->mono != destMono;
  // An unscaled, unmirrored copy reads the source rows in place.
  bool direct = r.source && !reducing && !converts && !mirrorX && r.sx.extent == dw && r.sx.extent > 0;
  for (long long y = y0; y < y1; ++y) {
    const Region::Band* band = painter.Clip().BandAt(static_cast<int>(y));
    if (!band) continue;
    const std::uint32_t* srcRow = nullptr;
    if (r.source) {
      long long sy = BlitSample(y - top, dh, r.sy, mirrorY);
      if (sy < r.source->bounds.top || sy >= r.source->bounds.bottom) continue;
      if (direct) {
        srcRow = r.source->Row(static_cast<int>(sy));
      } else {
        for (long long x = x0; x < x1; ++x) {
          std::size_t k = static_cast<std::size_t>(x - x0);
          if (!valid[k]) continue;
          std::uint32_t s;
          if (reducing) {
            long long i = mirrorX ? dw - 1 - (x - left) : x - left, j = mirrorY ? dh - 1 - (y - top) : y - top;
            long long sw = std::llabs(r.sx.extent), sh = std::llabs(r.sy.extent);
            long long ax = i * sw / dw, bx = std::max(ax + 1, (i + 1) * sw / dw);
            long long ay = j * sh / dh, by = std::max(ay + 1, (j + 1) * sh / dh);
            // A negative source extent runs leftwards (upwards) from its start.
            long long fx0 = r.sx.extent >= 0 ? r.sx.start + ax : r.sx.start - bx;
            long long fx1 = r.sx.extent >= 0 ? r.sx.start + bx : r.sx.start - ax;
            long long fy0 = r.sy.extent >= 0 ? r.sy.start + ay : r.sy.start - by;
            long long fy1 = r.sy.extent >= 0 ? r.sy.start + by : r.sy.start - ay;
            s = BlitReduce(r, fx0, fx1, fy0, fy1);
          } else {
            s = r.source->At(static_cast<int>(sampleX[k]), static_cast<int>(sy));
          }
          row[k] = BlitConvert(r, s, destMono, fore, back);
        }
        srcRow = row.data();
      }
    }
    for (std::size_t b = 0; b < band->xs.size(); b += 2) {
      // Samples are monotone, so the pixels with a source form one run.
      long long x = std::max<long long>({x0, band->xs[b], r.source ? validX0 : x0});
      long long e = std::min<long long>({x1, band->xs[b + 1], r.source ? validX1 : x1});
      if (x < e) {
        std::uint32_t* dst = painter.RowAt(static_cast<int>(x), static_cast<int>(y));
        const std::uint32_t* src = nullptr;
        if (r.source && direct) src = srcRow + r.source->originX + sampleX[static_cast<std::size_t>(x - x0)];
        else if (r.source) src = srcRow + (x - x0);
        if (r.blend) {
          BlendSpan(dst, src, static_cast<int>(e - x), r.blend->SourceConstantAlpha,
                    (r.blend->AlphaFormat & AC_SRC_ALPHA) != 0);
        } else {
          // The kernels take storage coordinates: translate through the row pointer.
          PixelTarget one{dst, 0, static_cast<int>(e - x), 1};
          SpanInk ink = pattern.ink;
          ink.originX -= static_cast<int>(x);
          if (pattern.paints && ink.pattern) {
            // Anchor the pattern row for device row y.
            int py = static_cast<int>(((y - pattern.ink.originY) % ink.patternHeight + ink.patternHeight) % ink.patternHeight);
            ink.originY = -py;
          }
          Rop3Span(one, 0, 0, static_cast<int>(e - x), src, ink, r.rop3);
        }
      }
    }
    painter.MarkChanged(static_cast<int>(y));
  }
}

void BlitTurned(const BlitRequest& r, int x, int y, int w, int h) {
  DeviceContext& dc = *r.dest;
  if (w == 0 || h == 0) return;
  long long cx[4] = {x, static_cast<long long>(x) + w, x, static_cast<long long>(x) + w};
  long long cy[4] = {y, y, static_cast<long long>(y) + h, static_cast<long long>(y) + h};
  long long bl = LLONG_MAX, bt = LLONG_MAX, br = LLONG_MIN, bb = LLONG_MIN;
  for (int i = 0; i < 4; ++i) {
    POINT p = ToDevice(dc.state, cx[i], cy[i]);
    bl = std::min<long long>(bl, p.x);
    bt = std::min<long long>(bt, p.y);
    br = std::max<long long>(br, p.x + 1);
    bb = std::max<long long>(bb, p.y + 1);
  }
  BrushInk pattern;
  if (BlitUsesPattern(r.rop3)) {
    ResolveBrush(dc, nullptr, R2_COPYPEN, pattern);
    if (!pattern.paints) return;
  }
  Painter painter(dc);
  if (!painter.Ok()) return;
  bool destMono = dc.kind == DcKind::Memory && dc.state.bitmapData && dc.state.bitmapData->Mono();
  std::uint32_t fore = ResolvePixel(dc, dc.state.textColor), back = ResolvePixel(dc, dc.state.bkColor);
  const RECT& clip = painter.ClipBox();
  long long sw = r.source ? std::llabs(r.sx.extent) : 0, sh = r.source ? std::llabs(r.sy.extent) : 0;
  for (long long py = std::max<long long>(bt, clip.top); py < std::min<long long>(bb, clip.bottom); ++py) {
    for (long long px = std::max<long long>(bl, clip.left); px < std::min<long long>(br, clip.right); ++px) {
      if (!painter.Clip().Contains(static_cast<int>(px), static_cast<int>(py))) continue;
      double lx, ly;
      if (!ToLogicalExact(dc.state, px + 0.5, py + 0.5, &lx, &ly)) return;
      double u = (lx - x) / w, v = (ly - y) / h;
      if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
      std::uint32_t s = 0;
      if (r.source) {
        long long i = std::min(sw - 1, static_cast<long long>(u * sw)), j = std::min(sh - 1, static_cast<long long>(v * sh));
        long long sx = r.sx.extent >= 0 ? r.sx.start + i : r.sx.start - 1 - i;
        long long sy = r.sy.extent >= 0 ? r.sy.start + j : r.sy.start - 1 - j;
        if (sx < r.source->bounds.left || sx >= r.source->bounds.right || sy < r.source->bounds.top ||
            sy >= r.source->bounds.bottom)
          continue;
        s = BlitConvert(r, r.source->At(static_cast<int>(sx), static_cast<int>(sy)), destMono, fore, back);
      }
      std::uint32_t* dst = painter.RowAt(static_cast<int>(px), static_cast<int>(py));
      if (r.blend) {
        BlendSpan(dst, &s, 1, r.blend->SourceConstantAlpha, (r.blend->AlphaFormat & AC_SRC_ALPHA) != 0);
      } else {
        PixelTarget one{dst, 0, 1, 1};
        SpanInk ink = pattern.ink;
        if (ink.pattern) {
          ink.originX = static_cast<int>(ink.originX - px);
          ink.originY = static_cast<int>(ink.originY - py);
        }
        Rop3Span(one, 0, 0, 1, r.source ? &s : nullptr, ink, r.rop3);
      }
    }
    painter.MarkChanged(static_cast<int>(py));
  }
}

BlitAxis BlitMapX(const DcState& s, int x, int w, int y) {
  POINT a = ToDevice(s, x, y), b = ToDevice(s, static_cast<long long>(x) + w, y);
  return BlitAxis{a.x, static_cast<long long>(b.x) - a.x};
}

BlitAxis BlitMapY(const DcState& s, int y, int h, int x) {
  POINT a = ToDevice(s, x, y), b = ToDevice(s, x, static_cast<long long>(y) + h);
  return BlitAxis{a.y, static_cast<long long>(b.y) - a.y};
}

bool BlitPrepareSource(DeviceContext& src, bool sameDc, BlitDcSource& out) {
  out.painter.emplace(src);
  const Painter& p = *out.painter;
  if (!p.Target().top) return false;
  BlitSource& s = out.source;
  SIZE size = p.Size();
  int ox = src.kind == DcKind::Surface ? src.origin.x : 0, oy = src.kind == DcKind::Surface ? src.origin.y : 0;
  s.bounds = RECT{-ox, -oy, size.cx - ox, size.cy - oy};
  s.originX = ox;
  s.originY = oy;
  s.top = p.Target().top;
  s.step = p.Target().step;
  s.mono = src.kind == DcKind::Memory && src.state.bitmapData && src.state.bitmapData->Mono();
  s.bkPixel = ResolvePixel(src, src.state.bkColor);
  if (sameDc) {
    out.copy.resize(static_cast<std::size_t>(size.cx) * size.cy);
    for (int y = 0; y < size.cy; ++y)
      std::copy(p.Target().Row(y), p.Target().Row(y) + size.cx, out.copy.begin() + static_cast<std::ptrdiff_t>(y) * size.cx);
    s.top = out.copy.data();
    s.step = size.cx;
    out.painter.reset();
  }
  return true;
}

bool BlitDecodeDib(const DeviceContext& dc, const void* bits, const BITMAPINFO* info, UINT usage, UINT startScan,
                   UINT lines, DibLayout& l, BlitDibPicture& out) {
  if (!bits || !ReadDibLayout(info, usage, dc.state.paletteData ? &dc.state.paletteData->entries : nullptr, l))
    return false;
  if (startScan >= static_cast<UINT>(l.height)) return false;
  lines = std::min<UINT>(lines, static_cast<UINT>(l.height) - startScan);
  out.pixels.assign(static_cast<std::size_t>(l.width) * l.height, 0);
  const auto* src = static_cast<const std::uint8_t*>(bits);
  for (UINT i = 0; i < lines; ++i) {
    long long scan = static_cast<long long>(startScan) + i;
    long long y = l.topDown ? scan : l.height - 1 - scan;
    DecodeDibRow(src + static_cast<std::size_t>(i) * l.strideBytes, l,
                 out.pixels.data() + static_cast<std::size_t>(y) * l.width);
  }
  long long first = l.topDown ? startScan : l.height - startScan - lines;
  out.source.top = out.pixels.data();
  out.source.step = l.width;
  out.source.bounds = RECT{0, static_cast<LONG>(first), l.width, static_cast<LONG>(first + lines)};
  return lines > 0;
}

}  // namespace zurerer::gdi
