#include "platform/gdi/Blit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gdi/DcInk.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/IntMath.h"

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
  return static_cast<std::uint32_t>(RoundDiv(sr, n) << 16 | RoundDiv(sg, n) << 8 | RoundDiv(sb, n));
}

// How the source rows of a transfer are made.
enum class BlitRows {
  None,    // no source: the pattern and the destination alone
  Direct,  // unscaled, unmirrored, same format: read in place
  Sample,  // the nearest source pixel of each destination pixel (converted between formats)
  Reduce,  // shrinking in HALFTONE, BLACKONWHITE or WHITEONBLACK: each footprint combined
};

// What a transfer works out once, before its rows: the destination box cut to the clip, the
// mirroring, the source columns and the way rows are made.
struct BlitPlan {
  long long left = 0, top = 0, dw = 0, dh = 0;  // destination rectangle, positive extents
  bool mirrorX = false, mirrorY = false;
  long long x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // destination pixels that may change
  BlitRows rows = BlitRows::None;
  std::vector<long long> sampleX;   // source column of each destination column
  std::vector<std::uint8_t> valid;  // whether that column lies inside the source
  long long validX0 = 0, validX1 = 0;  // the run of columns with a source pixel
  bool destMono = false;
  std::uint32_t fore = 0, back = 0;  // the destination's text and background colours
  BrushInk pattern;
};

// False when nothing is to be drawn.
bool BlitMakePlan(const BlitRequest& r, const Painter& painter, BlitPlan& p) {
  DeviceContext& dc = *r.dest;
  p.dw = std::llabs(r.dx.extent);
  p.dh = std::llabs(r.dy.extent);
  p.left = r.dx.extent >= 0 ? r.dx.start : r.dx.start + r.dx.extent + 1;
  p.top = r.dy.extent >= 0 ? r.dy.start : r.dy.start + r.dy.extent + 1;
  // A negative extent on one side only mirrors the picture.
  p.mirrorX = r.source && ((r.dx.extent < 0) != (r.sx.extent < 0));
  p.mirrorY = r.source && ((r.dy.extent < 0) != (r.sy.extent < 0));
  p.destMono = dc.kind == DcKind::Memory && dc.state.bitmapData && dc.state.bitmapData->Mono();
  p.fore = ResolvePixel(dc, dc.state.textColor);
  p.back = ResolvePixel(dc, dc.state.bkColor);
  const RECT& clip = painter.ClipBox();
  p.y0 = std::max<long long>(p.top, clip.top);
  p.y1 = std::min<long long>(p.top + p.dh, clip.bottom);
  p.x0 = std::max<long long>(p.left, clip.left);
  p.x1 = std::min<long long>(p.left + p.dw, clip.right);
  if (p.x0 >= p.x1 || p.y0 >= p.y1) return false;
  p.validX0 = p.x0;
  p.validX1 = p.x1;
  if (!r.source) return true;
  // Source columns are the same for every row.
  std::size_t n = static_cast<std::size_t>(p.x1 - p.x0);
  p.sampleX.resize(n);
  p.valid.resize(n);
  p.validX0 = p.x1;
  p.validX1 = p.x0;
  for (long long x = p.x0; x < p.x1; ++x) {
    std::size_t k = static_cast<std::size_t>(x - p.x0);
    p.sampleX[k] = BlitSample(x - p.left, p.dw, r.sx, p.mirrorX);
    p.valid[k] = p.sampleX[k] >= r.source->bounds.left && p.sampleX[k] < r.source->bounds.right;
    if (p.valid[k]) {
      p.validX0 = std::min(p.validX0, x);
      p.validX1 = x + 1;
    }
  }
  bool reducing = r.stretchMode != COLORONCOLOR && (std::llabs(r.sx.extent) > p.dw || std::llabs(r.sy.extent) > p.dh);
  bool converts = r.source->mono != p.destMono;
  if (reducing) p.rows = BlitRows::Reduce;
  else if (!converts && !p.mirrorX && r.sx.extent == p.dw && r.sx.extent > 0) p.rows = BlitRows::Direct;
  else p.rows = BlitRows::Sample;
  return true;
}

// The source pixels of destination row y, indexed by destination x - x0 (or, read in place, by
// source x + originX); null when the row has no source.
const std::uint32_t* BlitSourceRow(const BlitRequest& r, const BlitPlan& p, long long y, std::vector<std::uint32_t>& row) {
  long long sy = BlitSample(y - p.top, p.dh, r.sy, p.mirrorY);
  if (sy < r.source->bounds.top || sy >= r.source->bounds.bottom) return nullptr;
  if (p.rows == BlitRows::Direct) return r.source->Row(static_cast<int>(sy));
  row.resize(static_cast<std::size_t>(p.x1 - p.x0));
  for (long long x = p.x0; x < p.x1; ++x) {
    std::size_t k = static_cast<std::size_t>(x - p.x0);
    if (!p.valid[k]) continue;
    std::uint32_t s;
    if (p.rows == BlitRows::Reduce) {
      long long i = p.mirrorX ? p.dw - 1 - (x - p.left) : x - p.left, j = p.mirrorY ? p.dh - 1 - (y - p.top) : y - p.top;
      long long sw = std::llabs(r.sx.extent), sh = std::llabs(r.sy.extent);
      long long ax = i * sw / p.dw, bx = std::max(ax + 1, (i + 1) * sw / p.dw);
      long long ay = j * sh / p.dh, by = std::max(ay + 1, (j + 1) * sh / p.dh);
      // A negative source extent runs leftwards (upwards) from its start.
      long long fx0 = r.sx.extent >= 0 ? r.sx.start + ax : r.sx.start - bx;
      long long fx1 = r.sx.extent >= 0 ? r.sx.start + bx : r.sx.start - ax;
      long long fy0 = r.sy.extent >= 0 ? r.sy.start + ay : r.sy.start - by;
      long long fy1 = r.sy.extent >= 0 ? r.sy.start + by : r.sy.start - ay;
      s = BlitReduce(r, fx0, fx1, fy0, fy1);
    } else {
      s = r.source->At(static_cast<int>(p.sampleX[k]), static_cast<int>(sy));
    }
    row[k] = BlitConvert(r, s, p.destMono, p.fore, p.back);
  }
  return row.data();
}

// Destination pixels [x, e) of row y combined with their source pixels src (null without one).
void BlitComposeSpan(const BlitRequest& r, const BlitPlan& p, std::uint32_t* dst, const std::uint32_t* src, long long x,
                     long long e, long long y) {
  int n = static_cast<int>(e - x);
  if (r.blend) {
    BlendSpan(dst, src, n, r.blend->SourceConstantAlpha, (r.blend->AlphaFormat & AC_SRC_ALPHA) != 0);
    return;
  }
  // The kernels take storage coordinates: translate through the row pointer.
  PixelTarget one{dst, 0, n, 1};
  SpanInk ink = p.pattern.ink;
  ink.originX -= static_cast<int>(x);
  if (p.pattern.paints && ink.pattern) {
    // Anchor the pattern row for device row y.
    int py = static_cast<int>(((y - p.pattern.ink.originY) % ink.patternHeight + ink.patternHeight) % ink.patternHeight);
    ink.originY = -py;
  }
  Rop3Span(one, 0, 0, n, src, ink, r.rop3);
}

}  // namespace

void BlitRun(const BlitRequest& r) {
  if (r.dx.extent == 0 || r.dy.extent == 0) return;
  BlitPlan p;
  if (BlitUsesPattern(r.rop3)) {
    ResolveBrush(*r.dest, nullptr, R2_COPYPEN, p.pattern);
    if (!p.pattern.paints) return;  // a null brush has no pattern to combine
  }
  Painter painter(*r.dest);
  if (!painter.Ok() || !BlitMakePlan(r, painter, p)) return;
  std::vector<std::uint32_t> row;
  for (long long y = p.y0; y < p.y1; ++y) {
    const Region::Band* band = painter.Clip().BandAt(static_cast<int>(y));
    if (!band) continue;
    const std::uint32_t* srcRow = nullptr;
    if (r.source && !(srcRow = BlitSourceRow(r, p, y, row))) continue;
    for (std::size_t b = 0; b < band->xs.size(); b += 2) {
      // Samples are monotone, so the pixels with a source form one run.
      long long x = std::max<long long>({p.validX0, band->xs[b]});
      long long e = std::min<long long>({p.validX1, band->xs[b + 1]});
      if (x >= e) continue;
      const std::uint32_t* src = nullptr;
      if (p.rows == BlitRows::Direct) src = srcRow + r.source->originX + p.sampleX[static_cast<std::size_t>(x - p.x0)];
      else if (r.source) src = srcRow + (x - p.x0);
      BlitComposeSpan(r, p, painter.RowAt(static_cast<int>(x), static_cast<int>(y)), src, x, e, y);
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
