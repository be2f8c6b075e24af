// Regions, region painting and the DC's clip region.
#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/GdiDevice.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// Regions are scan-converted only within this many pixels of the origin.
constexpr int kRegionRowLimit = 1 << 16;

// Builds a region from one span per row. Rows outside ±kRegionRowLimit are skipped, and a row with
// an empty span adds nothing. Rows with the same span merge in the builder, so the straight-sided
// middle of a round rectangle becomes one band.
template <class RowSpan>
Region RegionFromRows(int top, int bottom, RowSpan rowSpan) {
  Region::Builder builder;
  top = std::max(top, -kRegionRowLimit);
  bottom = std::min(bottom, kRegionRowLimit);
  std::vector<int> spans;
  for (int y = top; y < bottom; ++y) {
    int x0, x1;
    rowSpan(y, &x0, &x1);
    spans.clear();
    if (x0 < x1) {
      spans.push_back(x0);
      spans.push_back(x1);
      builder.AddRow(y, spans);
    }
  }
  return builder.Finish();
}

// points holds all polygons back to back and k walks it across them, so counts must sum to the
// number of points. Each point is clamped and turned into a pixel centre before scanning; WINDING
// selects nonzero filling, any other mode even-odd.
Region RegionFromPolygons(const POINT* points, const INT* counts, int polygons, int fillMode) {
  std::vector<std::vector<FixedPoint>> polys;
  std::size_t k = 0;
  for (int i = 0; i < polygons; ++i) {
    std::vector<FixedPoint> poly;
    for (int j = 0; j < counts[i]; ++j, ++k)
      poly.push_back(PixelCentre(ClampDeviceCoord(points[k].x), ClampDeviceCoord(points[k].y)));
    polys.push_back(std::move(poly));
  }
  Region::Builder builder;
  ScanPolygons(polys, fillMode == WINDING, -kRegionRowLimit, kRegionRowLimit,
               [&](int y, const std::vector<int>& spans) {
                 // AddRow normalizes its argument in place, and the callback's spans are const.
                 std::vector<int> copy = spans;
                 builder.AddRow(y, copy);
               });
  return builder.Finish();
}

// Clamps a coordinate to ±kMaxDeviceCoord.
int RegionLimit(int v) { return std::clamp(v, -kMaxDeviceCoord, kMaxDeviceCoord); }

// A region given in logical units, in device units of the DC.
Region RegionToDevice(const DcState& s, const Region& r) {
  // With MM_TEXT and no advanced mode, logical to device is a pure shift, so the bands move as
  // they are; windowOrg (10,0) with viewportOrg (0,0) shifts the region left by 10.
  bool plain = s.mapMode == MM_TEXT && s.graphicsMode != GM_ADVANCED;
  if (plain) {
    Region out = r;
    out.Offset(s.viewportOrg.x - s.windowOrg.x, s.viewportOrg.y - s.windowOrg.y);
    return out;
  }
  // Otherwise each rectangle's corners are mapped and the results ORed; FromRect normalizes them,
  // so flipped axes still give proper rectangles.
  Region out;
  for (const RECT& rc : r.Rects()) {
    POINT a = ToDevice(s, rc.left, rc.top), b = ToDevice(s, rc.right, rc.bottom);
    out = Region::Combine(out, Region::FromRect(a.x, a.y, b.x, b.y), RGN_OR);
  }
  return out;
}

Region RegionLogicalRect(const DcState& s, int l, int t, int r, int b) {
  // Only the two corners are mapped, so the result is axis-aligned in device units.
  POINT a = ToDevice(s, l, t), c = ToDevice(s, r, b);
  return Region::FromRect(a.x, a.y, c.x, c.y);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // Coordinates are clamped before the rectangle is built.
  return NewRegionHandle(Region::FromRect(RegionLimit(left), RegionLimit(top), RegionLimit(right), RegionLimit(bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  // Corners are ordered before clamping, so a reversed rectangle gives the same shape.
  int l = RegionLimit(std::min(left, right)), r = RegionLimit(std::max(left, right));
  int t = RegionLimit(std::min(top, bottom)), b = RegionLimit(std::max(top, bottom));
  return NewRegionHandle(RegionFromRows(t, b, [&](int y, int* x0, int* x1) {
    RoundRectRowSpan(l, t, r, b, width, height, y, x0, x1);
  }));
}

// Same corner handling as the round rectangle; EllipseRowSpan supplies each row's span.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  int l = RegionLimit(std::min(left, right)), r = RegionLimit(std::max(left, right));
  int t = RegionLimit(std::min(top, bottom)), b = RegionLimit(std::max(top, bottom));
  return NewRegionHandle(RegionFromRows(t, b, [&](int y, int* x0, int* x1) { EllipseRowSpan(l, t, r, b, y, x0, x1); }));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // Fewer than two points or an unknown fill mode gives no region.
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  INT counts[1] = {count};
  return NewRegionHandle(RegionFromPolygons(points, counts, 1, fillMode));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  // Every polygon needs at least two points; one short polygon rejects the whole call.
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 2) return nullptr;
  return NewRegionHandle(RegionFromPolygons(points, counts, polygons, fillMode));
}

// Replaces the region's content while keeping the handle.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  Region* r = RegionOf(rgn);
  if (!r) return FALSE;
  *r = Region::FromRect(RegionLimit(left), RegionLimit(top), RegionLimit(right), RegionLimit(bottom));
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  Region* d = RegionOf(dest);
  Region* ra = RegionOf(a);
  // RGN_COPY is the last valid mode; for it b is never looked up.
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    *d = *ra;
    return d->Complexity();
  }
  Region* rb = RegionOf(b);
  if (!rb) return ERROR;
  // Adding to a region in place touches only the rows of what is added.
  if (mode == RGN_OR && d == ra) d->Unite(*rb);
  else if (mode == RGN_OR && d == rb) d->Unite(*ra);
  else *d = Region::Combine(*ra, *rb, mode);
  // The result is the complexity of dest after the operation.
  return d->Complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  Region* r = RegionOf(rgn);
  if (!r) return ERROR;
  RECT box = r->Bounds();
  long long limit = kMaxDeviceCoord;
  // Checked in 64 bits so a large dx cannot overflow. A move that would take any edge past
  // ±kMaxDeviceCoord leaves the region unchanged and returns ERROR. The empty region always
  // passes, and its zero box is ignored.
  if (!r->Empty() && (box.left + static_cast<long long>(dx) < -limit || box.right + static_cast<long long>(dx) > limit ||
                      box.top + static_cast<long long>(dy) < -limit || box.bottom + static_cast<long long>(dy) > limit))
    return ERROR;
  r->Offset(dx, dy);
  return r->Complexity();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  Region* r = RegionOf(rgn);
  // An invalid handle counts as not containing the point.
  return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  Region* r = RegionOf(rgn);
  if (!r || !rect) return FALSE;
  // Corners are ordered so a reversed rectangle is tested as the same area; one with no width or
  // height meets nothing.
  RECT n{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
         std::max(rect->top, rect->bottom)};
  return r->IntersectsRect(n) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT box) {
  Region* r = RegionOf(rgn);
  if (!r || !box) return ERROR;
  *box = r->Bounds();
  // For the empty region the box is all zeros and the result is NULLREGION.
  return r->Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  Region* ra = RegionOf(a);
  Region* rb = RegionOf(b);
  if (!ra || !rb) return ERROR;
  // Equal pixel sets have equal bands, so comparing bands is exact.
  return *ra == *rb ? TRUE : FALSE;
}

DWORD GetRegionData(HRGN rgn, DWORD size, RGNDATA* data) {
  Region* r = RegionOf(rgn);
  if (!r) return 0;
  std::vector<RECT> rects = r->Rects();
  // The header is followed by one RECT per span; with 3 rectangles the size is
  // sizeof(RGNDATAHEADER) + 3 * sizeof(RECT).
  DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  // A null buffer asks for the size only; a buffer that is too small gets nothing, and the call
  // returns 0.
  if (!data) return needed;
  if (size < needed) return 0;
  RGNDATAHEADER h{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                  static_cast<DWORD>(rects.size() * sizeof(RECT)), r->Bounds()};
  std::memcpy(data, &h, sizeof h);
  if (!rects.empty()) std::memcpy(reinterpret_cast<std::uint8_t*>(data) + sizeof h, rects.data(), rects.size() * sizeof(RECT));
  return needed;
}

HRGN ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data) {
  if (!data || size < sizeof(RGNDATAHEADER)) return nullptr;
  RGNDATAHEADER h;
  std::memcpy(&h, data, sizeof h);
  if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES) return nullptr;
  // The count must fit in the bytes given after the header; dividing keeps nCount * sizeof(RECT)
  // from overflowing.
  if (h.nCount > (size - sizeof h) / sizeof(RECT)) return nullptr;
  // A null transform counts as the identity.
  bool identity = !xform || (xform->eM11 == 1 && xform->eM12 == 0 && xform->eM21 == 0 && xform->eM22 == 1);
  if (!identity) return nullptr;  // only translations are used
  // The translation is truncated to whole pixels.
  int dx = xform ? static_cast<int>(xform->eDx) : 0, dy = xform ? static_cast<int>(xform->eDy) : 0;
  Region out;
  const auto* base = reinterpret_cast<const std::uint8_t*>(data) + sizeof h;
  for (DWORD i = 0; i < h.nCount; ++i) {
    RECT rc;
    std::memcpy(&rc, base + i * sizeof(RECT), sizeof rc);
    // Each rectangle is clamped, shifted and ORed into the result one at a time, so the list need
    // not be sorted or disjoint.
    out = Region::Combine(out,
                          Region::FromRect(RegionLimit(rc.left) + dx, RegionLimit(rc.top) + dy,
                                           RegionLimit(rc.right) + dx, RegionLimit(rc.bottom) + dy),
                          RGN_OR);
  }
  return NewRegionHandle(std::move(out));
}

namespace {

// Fill and Frame need a valid brush, and Frame also needs a positive width and height; the region
// is converted to device units before it is passed with the call.
BOOL RegionFill(HDC hdc, RegionKind kind, HRGN rgn, HBRUSH brush, int width, int height) {
  DeviceContext* dc = DcOf(hdc);
  Region* r = RegionOf(rgn);
  if (!dc || !r) return FALSE;
  if ((kind == RegionKind::Fill || kind == RegionKind::Frame) && !BrushOf(brush)) return FALSE;
  if (kind == RegionKind::Frame && (width <= 0 || height <= 0)) return FALSE;
  DeviceOf(*dc).PaintRegion(*dc, RegionCall{kind, rgn, brush, width, height, RegionToDevice(dc->state, *r)});
  return TRUE;
}

}  // namespace

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) { return RegionFill(hdc, RegionKind::Fill, rgn, brush, 0, 0); }

BOOL PaintRgn(HDC hdc, HRGN rgn) { return RegionFill(hdc, RegionKind::Paint, rgn, nullptr, 0, 0); }

BOOL InvertRgn(HDC hdc, HRGN rgn) { return RegionFill(hdc, RegionKind::Invert, rgn, nullptr, 0, 0); }

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
  return RegionFill(hdc, RegionKind::Frame, rgn, brush, width, height);
}

// ---- Clipping ----

namespace {

// Reports the complexity of what EffectiveClip gives after the change.
int ClipResult(const DeviceContext& dc) { return EffectiveClip(dc).Complexity(); }

int ClipCombine(DeviceContext& dc, const Region& deviceRegion, int mode) {
  Region current;
  // Without an explicit clip, the starting region runs from the origin to the device size, widened
  // to the bounds of EffectiveClip, so RGN_AND and RGN_DIFF work against the whole surface.
  if (dc.state.clip) {
    current = *dc.state.clip;
  } else {
    SIZE size = DeviceSize(dc);
    RECT whole = EffectiveClip(dc).Bounds();
    current = Region::FromRect(std::min<int>(whole.left, 0), std::min<int>(whole.top, 0),
                               std::max<int>(whole.right, size.cx), std::max<int>(whole.bottom, size.cy));
  }
  // RGN_COPY takes the new region as it is; ClipChanged follows every change.
  dc.state.clip = mode == RGN_COPY ? deviceRegion : Region::Combine(current, deviceRegion, mode);
  ClipChanged(dc);
  return ClipResult(dc);
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // A null region is accepted only with RGN_COPY and removes the explicit clip.
  if (!rgn) {
    if (mode != RGN_COPY) return ERROR;
    dc->state.clip.reset();
    ClipChanged(*dc);
    return ClipResult(*dc);
  }
  Region* r = RegionOf(rgn);
  if (!r) return ERROR;
  // The region's coordinates are taken as device units with no mapping, unlike the rectangle
  // calls.
  return ClipCombine(*dc, *r, mode);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return ERROR;
  // The logical rectangle is mapped to device units and ANDed with the clip.
  return ClipCombine(*dc, RegionLogicalRect(dc->state, left, top, right, bottom), RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return ERROR;
  // The logical rectangle is mapped to device units and removed from the clip.
  return ClipCombine(*dc, RegionLogicalRect(dc->state, left, top, right, bottom), RGN_DIFF);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return ERROR;
  if (dc->state.clip) {
    // dx and dy are logical distances. Mapping the origin and (dx,dy) and subtracting keeps the
    // scale but drops the origin shift, so with twice the scale along x, dx=5 moves the clip 10
    // device pixels.
    POINT a = ToDevice(dc->state, 0, 0), b = ToDevice(dc->state, dx, dy);
    long long ox = static_cast<long long>(b.x) - a.x, oy = static_cast<long long>(b.y) - a.y;
    RECT box = dc->state.clip->Bounds();
    long long limit = kMaxDeviceCoord;
    // Same 64-bit bound check as OffsetRgn; an out-of-range move leaves the clip unchanged.
    if (!dc->state.clip->Empty() && (box.left + ox < -limit || box.right + ox > limit || box.top + oy < -limit ||
                                     box.bottom + oy > limit))
      return ERROR;
    dc->state.clip->Offset(static_cast<int>(ox), static_cast<int>(oy));
    ClipChanged(*dc);
  }
  // Without an explicit clip there is nothing to move, and the call only reports the clip's
  // complexity.
  return ClipResult(*dc);
}

int GetClipBox(HDC hdc, LPRECT box) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !box) return ERROR;
  const Region& clip = EffectiveClip(*dc);
  RECT d = clip.Bounds();
  // The device bounds are mapped back to logical units and reordered, since the mapping can flip
  // an axis.
  POINT a = ToLogical(dc->state, d.left, d.top), b = ToLogical(dc->state, d.right, d.bottom);
  *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return clip.Complexity();
}

int GetClipRgn(HDC hdc, HRGN rgn) {
  DeviceContext* dc = DcOf(hdc);
  Region* r = RegionOf(rgn);
  // Returns -1 for bad handles, 0 when the DC has no explicit clip (rgn is left unchanged), and 1
  // after copying the clip in device units.
  if (!dc || !r) return -1;
  if (!dc->state.clip) return 0;
  *r = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  // The logical point is mapped to device units and tested against the effective clip.
  POINT p = ToDevice(dc->state, x, y);
  return EffectiveClip(*dc).Contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rect) return FALSE;
  POINT a = ToDevice(dc->state, rect->left, rect->top), b = ToDevice(dc->state, rect->right, rect->bottom);
  // Mapped corners are reordered, since the mapping can flip an axis.
  RECT d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return EffectiveClip(*dc).IntersectsRect(d) ? TRUE : FALSE;
}
