/*
 * Paints a DC's drawing calls onto its pixels: each call turns its pen or brush into a SpanInk and
 * hands row spans or pixels to a Painter, and blits go to the blit code. Closed shapes are scanned
 * row by row with the span functions of Raster.h, and each row is split between the pen's ring and
 * the brush inside it; styled outlines are stroked afterwards as figures. Frames of rectangles and
 * regions are built with region arithmetic, then painted band by band.
 */
#include "platform/gdi/RasterDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Blit.h"
#include "platform/gdi/DcDraw.h"
#include "platform/gdi/DcInk.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"

namespace zurerer::gdi {

namespace {

void ShapePaintRect(DeviceContext& dc, const RECT& r, const SpanInk& ink) {
  Painter painter(dc);
  if (!painter.Ok()) return;
  // Only rows inside the painter's clip box are visited; each gets the rectangle's whole
  // left..right span.
  int y0 = std::max(r.top, painter.ClipBox().top), y1 = std::min(r.bottom, painter.ClipBox().bottom);
  for (int y = y0; y < y1; ++y) painter.Span(y, r.left, r.right, ink);
}

void ShapeRowSpan(ShapeKind kind, const RECT& box, int ew, int eh, int y, int* x0, int* x1) {
  switch (kind) {
    case ShapeKind::Rect:
      *x0 = box.left;
      *x1 = (y >= box.top && y < box.bottom) ? box.right : box.left;
      break;
    case ShapeKind::Ellipse: EllipseRowSpan(box.left, box.top, box.right, box.bottom, y, x0, x1); break;
    case ShapeKind::RoundRect: RoundRectRowSpan(box.left, box.top, box.right, box.bottom, ew, eh, y, x0, x1); break;
  }
}

bool ShapeStyledOutline(const DeviceContext& dc) {
  const PenData& p = *dc.state.penData;
  int style = static_cast<int>(p.style & PS_STYLE_MASK);
  bool geometric = p.extended && (p.style & PS_TYPE_MASK) == PS_GEOMETRIC;
  bool styled = style != PS_SOLID && style != PS_INSIDEFRAME && style != PS_NULL;
  // A styled pen strokes a separate outline only when it is geometric or at most one pixel wide;
  // any other pen paints a solid ring.
  return styled && (geometric || PenDeviceWidth(dc) <= 1);
}

// A closed shape: the ring of the pen and the brush inside it, in one pass so that no pixel is
// painted by both.
void ShapeDraw(DeviceContext& dc, ShapeKind kind, RECT box, int ew, int eh) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  bool pen = PenDraws(dc);
  // A rounded rectangle always gets the solid ring, even with a styled pen.
  bool styled = pen && ShapeStyledOutline(dc) && kind != ShapeKind::RoundRect;
  int w = pen && !styled ? static_cast<int>(std::lround(PenDeviceWidth(dc))) : 0;
  RECT outer = box, inner = box;
  if (pen) {
    // For width w, the outer box grows by w/2 at left and top and by (w-1)/2 at right and bottom,
    // and the inner box sits w inside it: w=3 on (10,10,20,20) gives outer (9,9,21,21) and inner
    // (12,12,18,18). A styled outline keeps the box and only shrinks the brush by one.
    int grow = styled ? 0 : w / 2, growEnd = styled ? 0 : (w - 1) / 2, shrink = styled ? 1 : w;
    outer = RECT{box.left - grow, box.top - grow, box.right + growEnd, box.bottom + growEnd};
    inner = RECT{outer.left + shrink, outer.top + shrink, outer.right - shrink, outer.bottom - shrink};
  }
  // Inner corners shrink by twice the ring's thickness: ew 20 with a 3-pixel ring gives 14.
  // Without a pen, both stay at ew.
  int iew = std::max(0, ew - 2 * (outer.left == inner.left ? 0 : inner.left - outer.left));
  int ieh = std::max(0, eh - 2 * (outer.top == inner.top ? 0 : inner.top - outer.top));
  BrushInk brush;
  ResolveBrush(dc, nullptr, dc.state.rop2, brush);
  SpanInk penInk = PenInk(dc);
  {
    Painter painter(dc);
    // A failed Painter returns from the whole shape, so a styled outline is not drawn either.
    if (!painter.Ok()) return;
    int y0 = std::max(outer.top, painter.ClipBox().top), y1 = std::min(outer.bottom, painter.ClipBox().bottom);
    bool innerExists = inner.right > inner.left && inner.bottom > inner.top;
    for (int y = y0; y < y1; ++y) {
      int o0, o1, i0 = 0, i1 = 0;
      ShapeRowSpan(kind, outer, ew, eh, y, &o0, &o1);
      if (o0 >= o1) continue;
      if (innerExists) ShapeRowSpan(kind, inner, iew, ieh, y, &i0, &i1);
      // Keeping the inner span inside the outer one keeps both pen spans, o0..i0 and i1..o1,
      // non-negative.
      if (i0 < i1) {
        i0 = std::clamp(i0, o0, o1);
        i1 = std::clamp(i1, i0, o1);
      }
      if (pen && !styled && i0 < i1) {
        // No brush pixel may touch the outside: at the ends of a thin ellipse the shrunken shape
        // reaches the edge of the outer one, and the outline takes those pixels.
        int a0, a1, b0, b1;
        ShapeRowSpan(kind, outer, ew, eh, y - 1, &a0, &a1);
        ShapeRowSpan(kind, outer, ew, eh, y + 1, &b0, &b1);
        // The brush also stays one pixel in from each outer end and within the outer spans of the
        // rows above and below.
        i0 = std::max({i0, o0 + 1, a0, b0});
        i1 = std::min({i1, o1 - 1, a1, b1});
      }
      if (!pen) {
        if (brush.paints) painter.Span(y, o0, o1, brush.ink);
        continue;
      }
      // A row with no interior is all pen; with a styled pen it is left to the outline stroked
      // below, and it gets no brush.
      if (i0 >= i1) {
        if (!styled) painter.Span(y, o0, o1, penInk);
        continue;
      }
      if (!styled) {
        painter.Span(y, o0, i0, penInk);
        painter.Span(y, i1, o1, penInk);
      }
      if (brush.paints) painter.Span(y, i0, i1, brush.ink);
    }
  }
  // The styled outline follows the original box, not the grown one, and is painted over the spans.
  if (styled) {
    std::vector<POINT> outline;
    if (kind == ShapeKind::Rect)
      outline = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
    else
      outline = FlattenEllipse(box.left, box.top, box.right - 1, box.bottom - 1);
    StrokeFigures(dc, {PathFigure{outline, true}});
  }
}

void ShapePaintRegion(DeviceContext& dc, const Region& region, const SpanInk& ink) {
  Painter painter(dc);
  if (!painter.Ok()) return;
  for (const Region::Band& band : region.Bands()) {
    int y0 = std::max(band.y0, static_cast<int>(painter.ClipBox().top));
    int y1 = std::min(band.y1, static_cast<int>(painter.ClipBox().bottom));
    for (int y = y0; y < y1; ++y) painter.Spans(y, band.xs, ink);
  }
}

Region ShapeFrameRegion(const RECT& r, int w, int h) {
  Region outer = Region::FromRect(r.left, r.top, r.right, r.bottom);
  // With w and h of 1, this is the rectangle's one-pixel border.
  return Region::Combine(outer, Region::FromRect(r.left + w, r.top + h, r.right - w, r.bottom - h), RGN_DIFF);
}

// The frame FrameRgn paints: the region minus the region shrunk by width and height.
Region ShapeRegionFrame(const DeviceContext& dc, Region device, int width, int height) {
  width = std::min(width, 1 << 15);
  height = std::min(height, 1 << 15);
  // Only the part near the visible area can show; cut the region there (with a margin for the
  // frame) before the work that grows with its size.
  RECT box = EffectiveClip(dc).Bounds();
  // The region is cut to the clip bounds, grown by the frame size plus one pixel on each side.
  device = Region::Combine(device,
                           Region::FromRect(box.left - width - 1, box.top - height - 1, box.right + width + 1,
                                            box.bottom + height + 1),
                           RGN_AND);
  Region inner = device;
  const int offsets[4][2] = {{width, 0}, {-width, 0}, {0, height}, {0, -height}};
  for (const auto& o : offsets) {
    Region moved = device;
    moved.Offset(o[0], o[1]);
    // A pixel stays in inner only if the pixels width away to the left and right and height away
    // up and down are also in the region; the frame is the region minus inner.
    inner = Region::Combine(inner, moved, RGN_AND);
  }
  return Region::Combine(device, inner, RGN_DIFF);
}

}  // namespace

RasterDevice& RasterDevice::Instance() {
  static RasterDevice device;
  return device;
}

void RasterDevice::Lines(DeviceContext& dc, const LinesCall& call) {
  // A polyline is stroked as one open figure and never filled.
  StrokeFigures(dc, {PathFigure{call.device, false}});
}

void RasterDevice::Shape(DeviceContext& dc, const ShapeCall& call) {
  ShapeDraw(dc, call.kind, call.device, call.deviceCorner.cx, call.deviceCorner.cy);
}

void RasterDevice::Polygons(DeviceContext& dc, const PolygonsCall& call) {
  FillFigures(dc, call.device, dc.state.polyFillMode);
  // The fill goes first, so the outline is painted over it.
  StrokeFigures(dc, call.device);
}

COLORREF RasterDevice::SetPixel(DeviceContext& dc, POINT, POINT p, COLORREF color) {
  std::uint32_t pixel = ResolvePixel(dc, color);
  // A point outside the effective clip paints nothing and gives CLR_INVALID.
  if (!EffectiveClip(dc).Contains(p.x, p.y)) return CLR_INVALID;
  if (dc.kind == DcKind::Memory) {
    // One pixel: convert one row of a DIB, not the whole bitmap.
    WriteBitmapPixel(*dc.state.bitmapData, p.x, p.y, pixel);
    // The pixel is read back after writing, so the result is what the bitmap's format kept; the
    // top byte is masked off.
    return ColorOf(ReadBitmapPixel(*dc.state.bitmapData, p.x, p.y) & 0xFFFFFF);
  }
  Painter painter(dc);
  SpanInk ink;
  ink.color = pixel;
  painter.Pixel(p.x, p.y, ink);
  return ColorOf(pixel);
}

COLORREF RasterDevice::GetPixel(DeviceContext& dc, POINT p) {
  if (!EffectiveClip(dc).Contains(p.x, p.y)) return CLR_INVALID;
  if (dc.kind == DcKind::Memory) return ColorOf(ReadBitmapPixel(*dc.state.bitmapData, p.x, p.y) & 0xFFFFFF);
  Painter painter(dc);
  std::uint32_t pixel;
  if (!painter.Read(p.x, p.y, &pixel)) return CLR_INVALID;
  return ColorOf(pixel & 0xFFFFFF);
}

void RasterDevice::Rect(DeviceContext& dc, const RectCall& call) {
  const RECT& r = call.device;
  BrushInk brush;
  switch (call.kind) {
    case RectKind::Fill:
      if (ResolveFillBrush(dc, call.brush, brush) && brush.paints) ShapePaintRect(dc, r, brush.ink);
      break;
    case RectKind::Frame:
      // A frame needs a non-empty rectangle; a fill passes any rectangle on to ShapePaintRect.
      if (ResolveFillBrush(dc, call.brush, brush) && brush.paints && r.right > r.left && r.bottom > r.top)
        ShapePaintRegion(dc, ShapeFrameRegion(r, 1, 1), brush.ink);
      break;
    case RectKind::Invert: {
      SpanInk ink;
      ink.rop2 = R2_NOT;
      ShapePaintRect(dc, r, ink);
      break;
    }
    case RectKind::Solid: {
      SpanInk ink;
      ink.color = ResolvePixel(dc, call.color);
      ShapePaintRect(dc, r, ink);
      break;
    }
    case RectKind::Focus: {
      if (r.right <= r.left || r.bottom <= r.top) break;
      // Every other pixel of the one-pixel frame is inverted, so drawing it again removes it.
      static const std::uint32_t kChecker[4] = {0xFFFFFF, 0, 0, 0xFFFFFF};
      static const std::uint8_t kSkip[4] = {0, 1, 1, 0};
      SpanInk ink;
      ink.pattern = kChecker;
      ink.skip = kSkip;
      ink.patternWidth = ink.patternHeight = 2;
      ink.rop2 = R2_XORPEN;
      // Unlike the other kinds, the focus frame ignores any brush and the DC's ROP2.
      ShapePaintRegion(dc, ShapeFrameRegion(r, 1, 1), ink);
      break;
    }
  }
}

void RasterDevice::PaintRegion(DeviceContext& dc, const RegionCall& call) {
  BrushInk brush;
  switch (call.kind) {
    // Fill and Frame use the call's brush with R2_COPYPEN; Paint passes no brush and uses the DC's
    // ROP2.
    case RegionKind::Fill: ResolveBrush(dc, BrushOf(call.brush).get(), R2_COPYPEN, brush); break;
    case RegionKind::Paint: ResolveBrush(dc, nullptr, dc.state.rop2, brush); break;
    case RegionKind::Invert:
      // Invert needs no brush and always paints.
      brush.paints = true;
      brush.ink.rop2 = R2_NOT;
      break;
    case RegionKind::Frame: ResolveBrush(dc, BrushOf(call.brush).get(), R2_COPYPEN, brush); break;
  }
  if (!brush.paints) return;
  if (call.kind == RegionKind::Frame) ShapePaintRegion(dc, ShapeRegionFrame(dc, call.device, call.width, call.height), brush.ink);
  else ShapePaintRegion(dc, call.device, brush.ink);
}

bool RasterDevice::Blit(DeviceContext& dc, const BlitCall& call) {
  BlitRequest r = *call.request;
  BlitDcSource source;
  if (call.source) {
    // This fails when the source cannot be prepared or its extent is zero; the second argument
    // says whether source and target are the same DC.
    if (!BlitPrepareSource(*call.source, call.source == &dc, source)) return false;
    if (r.sx.extent == 0 || r.sy.extent == 0) return false;
    r.source = &source.source;
  }
  if (call.turned) BlitTurned(r, call.x, call.y, call.width, call.height);
  else BlitRun(r);
  return true;
}

bool RasterDevice::Dib(DeviceContext&, const DibCall& call) {
  BlitRun(*call.request);
  return true;
}

void RasterDevice::Path(DeviceContext& dc, PathStep step, const std::vector<PathFigure>& figures) {
  // Begin, End, Abort and CloseFigure draw nothing here; when both steps apply, the fill goes
  // before the stroke.
  if (step == PathStep::Fill || step == PathStep::StrokeAndFill) FillFigures(dc, figures, dc.state.polyFillMode);
  if (step == PathStep::Stroke || step == PathStep::StrokeAndFill) StrokeFigures(dc, figures);
}

}  // namespace zurerer::gdi
