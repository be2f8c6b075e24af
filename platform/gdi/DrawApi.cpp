// Lines, curves, closed shapes, pixels and the rectangle helpers: each call checks its
// arguments, maps them into device space and hands them to the DC's device.
#include <algorithm>
#include <cmath>

#include "platform/base/IntMath.h"
#include "platform/gdi/DcDraw.h"
#include "platform/gdi/DcInk.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDevice.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/SystemMetrics.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

constexpr double kShapePi = 3.14159265358979323846;

// Maps each logical point through the DC's current mapping, one device point per input and in the
// same order.
std::vector<POINT> ShapeDevicePoints(const DeviceContext& dc, const POINT* pts, std::size_t n) {
  std::vector<POINT> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(ToDevice(dc.state, pts[i].x, pts[i].y));
  return out;
}

// Both corners are mapped and then sorted, so a rectangle given right to left, or one under a
// mapping that flips an axis, still has left <= right and top <= bottom in device space.
RECT ShapeDeviceRect(const DeviceContext& dc, int l, int t, int r, int b) {
  POINT a = ToDevice(dc.state, l, t), c = ToDevice(dc.state, r, b);
  return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The state keeps the current position in logical coordinates, so it is mapped again each time it
// is used.
POINT ShapePosition(const DeviceContext& dc) { return ToDevice(dc.state, dc.state.position.x, dc.state.position.y); }

// Lines of the calls that continue from the current position, which they then move.
BOOL ShapeLinesFromPosition(DeviceContext& dc, LinesCall& call, std::vector<POINT> device, POINT end) {
  call.device.reserve(device.size() + 1);
  // The device points start at the current position, so the first segment runs from it to the
  // first given point.
  call.device.push_back(ShapePosition(dc));
  call.device.insert(call.device.end(), device.begin(), device.end());
  FigureDeviceOf(dc).Lines(dc, call);
  // The new position is the logical end given by the caller, not a device point mapped back, so
  // rounding does not make it drift.
  dc.state.position = end;
  return TRUE;
}

BOOL ShapeBox(HDC hdc, ShapeKind kind, int left, int top, int right, int bottom, int width, int height) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  // The call carries both the logical box and its device rectangle; width and height are the
  // corner ellipse size and are mapped only for RoundRect.
  ShapeCall call{kind, RECT{left, top, right, bottom}, SIZE{width, height},
                 ShapeDeviceRect(*dc, left, top, right, bottom), SIZE{0, 0}};
  if (kind == ShapeKind::RoundRect) {
    // The corner is mapped as a vector, the images of (0, 0) and (width, height) subtracted and
    // made positive, so the origins cancel and an axis that a mapping mode flips still gives a
    // positive size.
    POINT e0 = ToDevice(dc->state, 0, 0), e1 = ToDevice(dc->state, width, height);
    call.deviceCorner = SIZE{std::abs(e1.x - e0.x), std::abs(e1.y - e0.y)};
  }
  FigureDeviceOf(*dc).Shape(*dc, call);
  return TRUE;
}

BOOL ShapeRect(HDC hdc, RectKind kind, const RECT* rect, HBRUSH brush, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rect) return FALSE;
  // Fill and Frame need either a system colour brush or a brush object the table knows; Invert,
  // Focus and Solid pass a null brush and skip this check.
  if ((kind == RectKind::Fill || kind == RectKind::Frame) && !IsSystemColorBrush(brush) && !BrushOf(brush))
    return FALSE;
  RectCall call{kind, *rect, ShapeDeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom), brush, color};
  DeviceOf(*dc).Rect(*dc, call);
  return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  // The old position is reported before the new one is stored, and the figure device is then told
  // of the move in device coordinates.
  if (old) *old = dc->state.position;
  dc->state.position = POINT{x, y};
  FigureDeviceOf(*dc).MoveTo(*dc, ToDevice(dc->state, x, y));
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pos) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !pos) return FALSE;
  *pos = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  POINT end{x, y};
  // The call keeps the logical end point next to the device points that ShapeLinesFromPosition
  // builds.
  LinesCall call{LineKind::LineTo, &end, 1};
  return ShapeLinesFromPosition(*dc, call, {ToDevice(dc->state, x, y)}, end);
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = DcOf(hdc);
  // A polyline needs at least two points; Polyline neither uses nor moves the current position.
  if (!dc || !points || count < 2) return FALSE;
  LinesCall call{LineKind::Polyline, points, static_cast<std::size_t>(count)};
  call.device = ShapeDevicePoints(*dc, points, call.count);
  FigureDeviceOf(*dc).Lines(*dc, call);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  DeviceContext* dc = DcOf(hdc);
  // PolylineTo starts from the current position, so one point is enough, and it leaves the
  // position on its last point.
  if (!dc || !points || count == 0) return FALSE;
  LinesCall call{LineKind::PolylineTo, points, count};
  return ShapeLinesFromPosition(*dc, call, ShapeDevicePoints(*dc, points, count), points[count - 1]);
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !points || !counts || polygons <= 0) return FALSE;
  PolygonsCall call{points, counts, polygons, {}};
  // k is the offset of the next polygon's first point; e.g. counts {3, 4} take points 0 to 2 and
  // then 3 to 6.
  std::size_t k = 0;
  for (int i = 0; i < polygons; ++i) {
    // A polygon with fewer than two points fails the whole call, and since drawing comes only
    // after the loop, nothing is drawn.
    if (counts[i] < 2) return FALSE;
    // Each polygon is mapped into its own figure, marked as closed.
    call.device.push_back(PathFigure{ShapeDevicePoints(*dc, points + k, static_cast<std::size_t>(counts[i])), true});
    k += static_cast<std::size_t>(counts[i]);
  }
  FigureDeviceOf(*dc).Polygons(*dc, call);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  // A single polygon goes through PolyPolygon, so a count below 2 fails in the same way.
  INT counts[1] = {count};
  return PolyPolygon(hdc, points, counts, 1);
}

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
  DeviceContext* dc = DcOf(hdc);
  // A Bezier run is a start point plus three points per segment: 4, 7, 10 points and so on.
  if (!dc || !points || count < 4 || count % 3 != 1) return FALSE;
  LinesCall call{LineKind::PolyBezier, points, count};
  // The control points are mapped first and the curve is flattened in device space, so the
  // flattening follows device pixels.
  call.device = FlattenBezier(ShapeDevicePoints(*dc, points, count));
  FigureDeviceOf(*dc).Lines(*dc, call);
  return TRUE;
}

BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count) {
  DeviceContext* dc = DcOf(hdc);
  // PolyBezierTo takes three points per segment because its start is the current position, which
  // is put in front of the mapped points before flattening.
  if (!dc || !points || count < 3 || count % 3 != 0) return FALSE;
  LinesCall call{LineKind::PolyBezierTo, points, count};
  std::vector<POINT> cp = ShapeDevicePoints(*dc, points, count);
  cp.insert(cp.begin(), ShapePosition(*dc));
  call.device = FlattenBezier(cp);
  FigureDeviceOf(*dc).Lines(*dc, call);
  // The position moves to the last point, the end of the final segment.
  dc->state.position = points[count - 1];
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return ShapeBox(hdc, ShapeKind::Rect, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  return ShapeBox(hdc, ShapeKind::RoundRect, left, top, right, bottom, width, height);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return ShapeBox(hdc, ShapeKind::Ellipse, left, top, right, bottom, 0, 0);
}

BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) return FALSE;
  // The radius is capped at kMaxDeviceCoord and the sweep at ten full turns in either direction,
  // which bounds both the coordinates and the amount of work.
  double r = std::min<double>(radius, kMaxDeviceCoord);
  double sweep = std::clamp<double>(sweepAngle, -3600.0, 3600.0);
  POINT c = ToDevice(dc->state, x, y);
  // The device scale of each axis is measured over 1000 logical units, so a fractional scale
  // survives the rounding in ToDevice; sy is negative when a larger logical y maps to a smaller
  // device y.
  POINT ux = ToDevice(dc->state, static_cast<long long>(x) + 1000, y), uy = ToDevice(dc->state, x, static_cast<long long>(y) + 1000);
  double sx = (ux.x - c.x) / 1000.0, sy = (uy.y - c.y) / 1000.0;
  double a0 = startAngle * kShapePi / 180, a1 = (startAngle + sweep) * kShapePi / 180;
  // The arc length in device pixels, taken with the larger axis scale, sets the number of segments
  // at about one per 4 pixels, from 4 to 4096; e.g. radius 100 at scale 1 sweeping 90 degrees is
  // 157 pixels, so 39 segments.
  double arcLength = std::fabs(a1 - a0) * r * std::max(std::fabs(sx), std::fabs(sy));
  int n = static_cast<int>(std::clamp(arcLength / 4, 4.0, 4096.0));
  std::vector<POINT> pts;
  for (int i = 0; i <= n; ++i) {
    double a = a0 + (a1 - a0) * i / n;
    POINT p{static_cast<LONG>(std::lround(c.x + r * std::cos(a) * sx)),
            static_cast<LONG>(std::lround(c.y - r * std::sin(a) * sy))};
    // Consecutive samples that round to the same device pixel are kept only once.
    if (pts.empty() || p.x != pts.back().x || p.y != pts.back().y) pts.push_back(p);
  }
  // The call keeps the logical centre, the radius and both angles as given, with no logical point
  // list.
  LinesCall call{LineKind::AngleArc, nullptr, 0, POINT{x, y}, radius, startAngle, sweepAngle, {}};
  // The new current position is worked out in logical space from the centre, the capped radius and
  // the end angle, with the sine subtracted from y just as for the sampled points.
  POINT end{static_cast<LONG>(std::lround(x + r * std::cos(a1))), static_cast<LONG>(std::lround(y - r * std::sin(a1)))};
  return ShapeLinesFromPosition(*dc, call, std::move(pts), end);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  // The device gets both the logical and the device point, and its result is returned unchanged.
  return DeviceOf(*dc).SetPixel(*dc, POINT{x, y}, ToDevice(dc->state, x, y), color);
}

// Any result other than CLR_INVALID counts as success.
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  return DeviceOf(*dc).GetPixel(*dc, ToDevice(dc->state, x, y));
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) { return ShapeRect(hdc, RectKind::Fill, rect, brush, 0); }

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) { return ShapeRect(hdc, RectKind::Frame, rect, brush, 0); }

// InvertRect and DrawFocusRect pass no brush, so ShapeRect's brush check does not apply to them.
BOOL InvertRect(HDC hdc, const RECT* rect) { return ShapeRect(hdc, RectKind::Invert, rect, nullptr, 0); }

BOOL DrawFocusRect(HDC hdc, const RECT* rect) { return ShapeRect(hdc, RectKind::Focus, rect, nullptr, 0); }

namespace zurerer::gdi {

// Fills with a COLORREF directly, so no brush object is needed.
BOOL FillSolidRect(HDC hdc, const RECT* rect, COLORREF color) { return ShapeRect(hdc, RectKind::Solid, rect, nullptr, color); }

BOOL Draw3dRect(HDC hdc, const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!DcOf(hdc) || !rect) return FALSE;
  // Worked out in 64 bits: a rectangle at the ends of the coordinate range must not overflow.
  const long long l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  auto at = [](long long v) { return SaturateLong(v); };
  // The top and left strips stop one pixel short of the far corners, which the right and bottom
  // strips cover; e.g. {0, 0, 10, 10} fills top {0, 0, 9, 1}, left {0, 0, 1, 9}, right {9, 0, 10,
  // 10} and bottom {0, 9, 10, 10}.
  RECT top{at(l), at(t), at(r - 1), at(t + 1)}, left{at(l), at(t), at(l + 1), at(b - 1)};
  RECT right{at(r - 1), at(t), at(r), at(b)}, bottom{at(l), at(b - 1), at(r), at(b)};
  FillSolidRect(hdc, &top, topLeft);
  FillSolidRect(hdc, &left, topLeft);
  FillSolidRect(hdc, &right, bottomRight);
  FillSolidRect(hdc, &bottom, bottomRight);
  return TRUE;
}

}  // namespace zurerer::gdi

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!DcOf(hdc) || !rect) return FALSE;
  RECT r = *rect;
  // Colours of the outer and inner borders: {top-left, bottom-right}.
  auto border = [&](bool raised, bool outer) {
    // BF_MONO is checked before BF_FLAT, and both before raised or sunken; a mono border has the
    // window frame colour on every side.
    if (flags & BF_MONO) return std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
    if (flags & BF_FLAT)
      return outer ? std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)}
                   : std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    if (raised)
      return outer ? std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)}
                   : std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    return outer ? std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)}
                 : std::pair<COLORREF, COLORREF>{GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
  };
  auto drawBorder = [&](std::pair<COLORREF, COLORREF> c) {
    // An empty rectangle draws nothing and is not shrunk any further.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (flags & BF_TOP) {
      // Top and left stop one pixel short of their far ends, leaving those corners to the second
      // colour, as in Draw3dRect.
      RECT s{r.left, r.top, r.right - 1, r.top + 1};
      FillSolidRect(hdc, &s, c.first);
    }
    if (flags & BF_LEFT) {
      RECT s{r.left, r.top, r.left + 1, r.bottom - 1};
      FillSolidRect(hdc, &s, c.first);
    }
    if (flags & BF_RIGHT) {
      RECT s{r.right - 1, r.top, r.right, r.bottom};
      FillSolidRect(hdc, &s, c.second);
    }
    if (flags & BF_BOTTOM) {
      RECT s{r.left, r.bottom - 1, r.right, r.bottom};
      FillSolidRect(hdc, &s, c.second);
    }
    // After drawing, r shrinks by one pixel on each flagged side, so the inner border and the
    // middle lie inside the outer border.
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  // The outer border comes first; a border whose raised bit is set is drawn raised even if its
  // sunken bit is set too.
  if (edge & BDR_OUTER) drawBorder(border((edge & BDR_RAISEDOUTER) != 0, true));
  if (edge & BDR_INNER) drawBorder(border((edge & BDR_RAISEDINNER) != 0, false));
  // The middle is filled with the button face, or with the window colour for a mono edge, and only
  // if any of r is left.
  if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
    FillSolidRect(hdc, &r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  // With BF_ADJUST the caller's rectangle becomes the area inside the drawn borders.
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

namespace {

// The arrow of a scroll button: a filled triangle centred in r, pointing the way of the arrow.
// Its base is about half of r's side and odd, so the point is one pixel (7 pixels and 4 rows in
// the 12-pixel inside of a 16-pixel button). Sizes are worked out in 64 bits, so a rectangle at
// the ends of the coordinate range does not overflow.
void ShapeArrow(HDC hdc, const RECT& r, UINT kind, COLORREF color) {
  const long long left = r.left, top = r.top, w = static_cast<long long>(r.right) - left, h = static_cast<long long>(r.bottom) - top;
  bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN;
  long long across = vertical ? w : h, along = vertical ? h : w;
  // E.g. a 12 x 12 inside: 12 / 2 + 1 = 7, already odd, so the base is 7, the height 4, first (12
  // - 7) / 2 = 2 and start (12 - 4) / 2 = 4.
  long long base = std::max(1LL, std::min(across, along) / 2 + 1);
  // An even base would leave a two-pixel point, so it drops by one.
  if (!(base & 1)) --base;
  long long height = (base + 1) / 2;
  long long first = (across - base) / 2, start = (along - height) / 2;
  // Row i covers base - 2i pixels starting i pixels in from the base's first pixel, down to a
  // single pixel at i = height - 1.
  for (long long i = 0; i < height; ++i) {
    // Row i from the base; the base is at the far end for down and right arrows.
    long long row = (kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLRIGHT) ? start + i : start + height - 1 - i;
    // For up and down arrows rows run along y and spans along x; for left and right arrows the two
    // axes swap.
    RECT span = vertical ? RECT{SaturateLong(left + first + i), SaturateLong(top + row), SaturateLong(left + first + base - i),
                                SaturateLong(top + row + 1)}
                         : RECT{SaturateLong(left + row), SaturateLong(top + first + i), SaturateLong(left + row + 1),
                                SaturateLong(top + first + base - i)};
    FillSolidRect(hdc, &span, color);
  }
}

// The small glyphs of frame controls, drawn with one-pixel lines in the glyph colour.
void ShapeGlyph(HDC hdc, const RECT& r, UINT type, UINT state, COLORREF color) {
  // s is about half the shorter side, at least 1, and k = s / 2 is the glyph's half size around
  // the centre.
  int w = r.right - r.left, h = r.bottom - r.top, s = std::max(1, std::min(w, h) / 2 - 1);
  int cx = r.left + w / 2, cy = r.top + h / 2;
  // A line is drawn inclusive of both end points: an axis-aligned one as one fill, any other as n
  // = |x1 - x0| + 1 single pixels stepping one pixel along both axes at once, a 45-degree
  // diagonal; every glyph here uses only these two kinds.
  auto line = [&](int x0, int y0, int x1, int y1) {
    RECT seg{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
    if (x0 == x1 || y0 == y1) {
      FillSolidRect(hdc, &seg, color);
      return;
    }
    int n = std::abs(x1 - x0);
    for (int i = 0; i <= n; ++i) {
      RECT p{x0 + (x1 > x0 ? i : -i), y0 + (y1 > y0 ? i : -i), 0, 0};
      p.right = p.left + 1;
      p.bottom = p.top + 1;
      FillSolidRect(hdc, &p, color);
    }
  };
  // The low byte of state picks the glyph; flags such as DFCS_PUSHED sit in the higher bits.
  UINT kind = state & 0xFF;
  int k = s / 2;
  if (type == DFC_CAPTION) {
    switch (kind) {
      case DFCS_CAPTIONCLOSE:
        line(cx - k, cy - k, cx + k, cy + k);
        line(cx - k, cy + k, cx + k, cy - k);
        break;
      case DFCS_CAPTIONMIN: line(cx - k, cy + k, cx + k, cy + k); break;
      case DFCS_CAPTIONMAX:
        line(cx - k, cy - k, cx + k, cy - k);
        line(cx - k, cy - k + 1, cx + k, cy - k + 1);
        line(cx - k, cy - k, cx - k, cy + k);
        line(cx + k, cy - k, cx + k, cy + k);
        line(cx - k, cy + k, cx + k, cy + k);
        break;
      case DFCS_CAPTIONRESTORE:
        line(cx - k + 1, cy - k, cx + k, cy - k);
        line(cx + k, cy - k, cx + k, cy);
        line(cx - k, cy - k / 2, cx + k / 2, cy - k / 2);
        line(cx - k, cy - k / 2, cx - k, cy + k);
        line(cx + k / 2, cy - k / 2, cx + k / 2, cy + k);
        line(cx - k, cy + k, cx + k / 2, cy + k);
        break;
      default:  // DFCS_CAPTIONHELP: a question mark
        line(cx - k / 2, cy - k, cx + k / 2, cy - k);
        line(cx + k / 2, cy - k, cx + k / 2, cy);
        line(cx, cy, cx + k / 2, cy);
        line(cx, cy, cx, cy + k / 2);
        // A single pixel, the dot of the question mark.
        line(cx, cy + k, cx, cy + k);
        break;
    }
    return;
  }
  // Scroll glyphs are filled arrows.
  if (type == DFC_SCROLL) ShapeArrow(hdc, r, kind, color);
}

// The round well of a radio button: a disc 12 pixels across whose two outer rings are the sunken
// edge (shadow and dark shadow at the top left, highlight and light at the bottom right, split on
// the diagonal), centred in r. Pixels outside the disc keep what lies beneath.
void ShapeRadioWell(HDC hdc, const RECT& r, COLORREF well, UINT state) {
  constexpr int kSize = 12;
  // Half the width of the disc on each row.
  static constexpr int kHalfWidth[kSize] = {2, 4, 5, 5, 6, 6, 6, 6, 5, 5, 4, 2};
  // Row y covers columns [6 - h, 6 + h) for its half width h; e.g. row 0 covers columns 4 to 7,
  // and row 4 covers all 12.
  auto inDisc = [](int x, int y) {
    return x >= 0 && y >= 0 && x < kSize && y < kSize && x >= kSize / 2 - kHalfWidth[y] && x < kSize / 2 + kHalfWidth[y];
  };
  // The outer ring touches the outside of the disc, the inner ring touches the outer ring.
  auto outer = [&](int x, int y) {
    // A pixel is on the outer ring when any of its four neighbours lies outside the disc; inner
    // applies the same test to the disc with the outer ring removed.
    return inDisc(x, y) && !(inDisc(x - 1, y) && inDisc(x + 1, y) && inDisc(x, y - 1) && inDisc(x, y + 1));
  };
  auto inside = [&](int x, int y) { return inDisc(x, y) && !outer(x, y); };
  auto inner = [&](int x, int y) {
    return inside(x, y) && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1));
  };
  bool mono = (state & DFCS_MONO) != 0, flat = (state & DFCS_FLAT) != 0;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF outerTopLeft = mono ? frame : shadow;
  const COLORREF outerBottomRight = mono ? frame : flat ? shadow : GetSysColor(COLOR_BTNHIGHLIGHT);
  // Mono and flat wells give the inner ring the well colour, leaving only the outer ring.
  const COLORREF innerTopLeft = mono || flat ? well : GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF innerBottomRight = mono || flat ? well : GetSysColor(COLOR_3DLIGHT);
  // Centred in 64 bits; e.g. a 13-pixel-wide r puts the disc at its left edge with one spare
  // column on the right.
  const long long left = r.left + (static_cast<long long>(r.right) - r.left - kSize) / 2;
  const long long top = r.top + (static_cast<long long>(r.bottom) - r.top - kSize) / 2;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (!inDisc(x, y)) continue;
      // The diagonal x + y = 11 splits the rings; pixels above it take the top-left colour, and
      // the diagonal itself takes the bottom-right colour.
      bool topLeft = x + y < kSize - 1;
      COLORREF c = outer(x, y)   ? (topLeft ? outerTopLeft : outerBottomRight)
                   : inner(x, y) ? (topLeft ? innerTopLeft : innerBottomRight)
                                 : well;
      // Each pixel of the disc is its own one-pixel fill; pixels outside the disc are skipped.
      RECT p{SaturateLong(left + x), SaturateLong(top + y), SaturateLong(left + x + 1), SaturateLong(top + y + 1)};
      FillSolidRect(hdc, &p, c);
    }
}

// A check box or a radio button: a sunken well in the window colour (button face while pressed
// or inactive), square for a check box and round for a radio button, holding, when checked, the
// 7 x 7 check mark or a 4 x 4 dot in the text colour (grey while inactive). r becomes the inside
// of the square well.
void ShapeCheckBox(HDC hdc, RECT& r, UINT state) {
  COLORREF well = GetSysColor((state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW);
  if (state & DFCS_BUTTONRADIO) {
    ShapeRadioWell(hdc, r, well, state);
    // The round well gets no edge from DrawEdge, so r is moved in by two pixels a side by hand, as
    // BF_ADJUST does for the sunken square well.
    r = RECT{SaturateLong(r.left + 2LL), SaturateLong(r.top + 2LL), SaturateLong(r.right - 2LL), SaturateLong(r.bottom - 2LL)};
  } else {
    // EDGE_SUNKEN draws both borders, so BF_ADJUST leaves r two pixels in on each side before the
    // well is filled.
    UINT flags = BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
    DrawEdge(hdc, &r, EDGE_SUNKEN, flags);
    FillSolidRect(hdc, &r, well);
  }
  if (!(state & DFCS_CHECKED)) return;
  COLORREF ink = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  auto block = [&](int x, int y, int w, int h) {
    RECT b{x, y, x + w, y + h};
    FillSolidRect(hdc, &b, ink);
  };
  if (state & DFCS_BUTTONRADIO) {
    // The dot is a 4 x 4 square without its corners, drawn as two overlapping blocks, 2 x 4 and 4
    // x 2.
    int x = r.left + (r.right - r.left - 4) / 2, y = r.top + (r.bottom - r.top - 4) / 2;
    block(x + 1, y, 2, 4);
    block(x, y + 1, 4, 2);
    return;
  }
  // Seven columns three pixels tall, stepping down to the third column and up from there.
  static constexpr int kCheckMarkTop[7] = {2, 3, 4, 3, 2, 1, 0};
  // Centred like the dot; e.g. a 9-pixel inside leaves one spare pixel on each side.
  int x = r.left + (r.right - r.left - 7) / 2, y = r.top + (r.bottom - r.top - 7) / 2;
  // Each column is three pixels tall from its kCheckMarkTop row, so the mark spans rows 0 to 6.
  for (int c = 0; c < 7; ++c) block(x + c, y + kCheckMarkTop[c], 1, 3);
}

}  // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  if (!DcOf(hdc) || !rect) return FALSE;
  // Only caption, scroll and button controls are drawn; any other type fails.
  if (type != DFC_CAPTION && type != DFC_SCROLL && type != DFC_BUTTON) return FALSE;
  // Buttons without DFCS_BUTTONPUSH are drawn as check boxes or radio buttons, and the adjusted
  // rectangle is the inside of their well.
  if (type == DFC_BUTTON && !(state & DFCS_BUTTONPUSH)) {
    RECT well = *rect;
    ShapeCheckBox(hdc, well, state);
    if (state & DFCS_ADJUSTRECT) *rect = well;
    return TRUE;
  }
  RECT r = *rect;
  // Push buttons, captions and scroll controls get a raised edge, sunken while pushed, with the
  // middle filled.
  UINT edge = (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED;
  UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
  DrawEdge(hdc, &r, edge, flags);
  COLORREF glyph = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  if (state & DFCS_PUSHED) {  // a pushed control's glyph moves one pixel right and down
    ++r.left;
    ++r.top;
    ++r.right;
    ++r.bottom;
  }
  // Push buttons get only the edge and the face, no glyph.
  if (type != DFC_BUTTON) {
    // An inactive glyph is embossed: grey over a highlight copy one pixel right and down.
    if (state & DFCS_INACTIVE)
      ShapeGlyph(hdc, RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, type, state, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The highlight copy is drawn first, so the grey glyph lies over it and the copy shows only at
    // its right and bottom.
    ShapeGlyph(hdc, r, type, state, glyph);
  }
  // With DFCS_ADJUSTRECT the caller gets the area inside the edge, shifted one pixel right and
  // down while pushed.
  if (state & DFCS_ADJUSTRECT) *rect = r;
  return TRUE;
}
