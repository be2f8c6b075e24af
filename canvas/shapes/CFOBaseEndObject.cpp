/*
 * Builds, draws and stores a line end's figure from its end point, its reference point, its length
 * and its width. RebuildPoints does nothing in this class. BuildFigure turns a type number into a
 * point list, either from a table of (lengths back, widths aside) offsets passed through
 * FigurePoint or, for types 2 and 3, a notched head worked out directly. DrawFigure then strokes,
 * outlines, fills or circles those points by the same type number. DrawEnd brackets OnDraw with
 * PrepareDC and ClearDC, which save and restore the DC around the lazily created brush and pen.
 * Each setter that changes what a handle depends on drops that handle, so the next paint builds a
 * new one.
 */
#include "canvas/shapes/CFOBaseEndObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/CFOPenCache.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

IMPLEMENT_SERIAL(CFOBaseEndObject, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Points a stored line end may carry; its figures use at most eight.
constexpr int kEndObjectMaxPoints = 1000000;

// Converts a coordinate to int, clamped to the int range; a NaN fails the first test and becomes
// INT_MIN. For example 3e9 gives INT_MAX and -7.9 gives -7, since the cast truncates toward zero.
int EndObjectSaturate(double value) {
  if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(value);
}

// The fractions of the figure table.
constexpr double kEndThird = 0.3333333333333333;
constexpr double kEndTwoThirds = 0.6666666666666666;
constexpr double kEndFiveSixths = 0.8333333333333333;

// One row of a figure table: a is the distance back along the line in figure lengths, b the
// distance across it in figure widths, with positive and negative b on opposite sides.
struct EndFigureOffset {
  double a;
  double b;
};

}  // namespace

CFOBaseEndObject::CFOBaseEndObject() = default;

// The brush is owned and deleted here; the pen comes from the shared pen cache, so releasing it
// only forgets the handle.
CFOBaseEndObject::~CFOBaseEndObject() {
  ReleasePen();
  ReleaseBrush();
}

int CFOBaseEndObject::RoundValue(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (!(magnitude < 2147483647.0)) return value < 0 ? INT_MIN : INT_MAX;
  int n = static_cast<int>(magnitude);
  if (magnitude - n >= 0.5) ++n;
  return value < 0 ? -n : n;
}

// ---------------------------------------------------------------------------------------------
// Points

void CFOBaseEndObject::SetPointCount(int count) {
  // A negative count is clamped before it can turn into a huge size_t; the count field and the
  // vector size stay equal.
  if (count < 0) count = 0;
  m_points.assign(static_cast<std::size_t>(count), POINT{0, 0});
  m_nPointCount = count;
}

// Resizes the caller's array to the point count, copies every point into it and returns that
// count.
int CFOBaseEndObject::GetPoints(CFOPointArray& points) const {
  points.SetSize(m_nPointCount);
  for (int i = 0; i < m_nPointCount; ++i) points[i] = m_points[static_cast<std::size_t>(i)];
  return m_nPointCount;
}

void CFOBaseEndObject::SetPoints(const POINT* points, const int& count) {
  SetPointCount(count);
  // A null source still sets the count, and all points stay at (0, 0).
  if (points != nullptr && m_nPointCount > 0) std::copy(points, points + m_nPointCount, m_points.begin());
}

void CFOBaseEndObject::SetPointArray(const CFOPointArray& points) {
  SetPoints(points.GetData(), static_cast<int>(points.GetSize()));
}

void CFOBaseEndObject::GetLinePoints(POINT& end, POINT& reference) const {
  end = m_ptEnd;
  reference = m_ptReference;
}

void CFOBaseEndObject::SetLinePoints(const POINT& end, const POINT& reference) {
  m_ptEnd = end;
  m_ptReference = reference;
  // The figure's points depend on both of these points, so the virtual RebuildPoints runs at once.
  RebuildPoints();
}

void CFOBaseEndObject::SetLineCoords(int endX, int endY, int referenceX, int referenceY) {
  SetLinePoints(POINT{endX, endY}, POINT{referenceX, referenceY});
}

void CFOBaseEndObject::RebuildPoints() {}

// Theta points from the reference to the end, so positive a goes back toward the reference and b
// goes across the line. With end (100, 0), reference (0, 0), length 16 and width 8, the offset (1,
// 1) gives dx = -16, dy = 8 and the point (84, 8).
POINT CFOBaseEndObject::FigurePoint(double a, double b) const {
  const double theta = std::atan2(static_cast<double>(m_ptEnd.y) - m_ptReference.y,
                                  static_cast<double>(m_ptEnd.x) - m_ptReference.x);
  const double c = std::cos(theta), s = std::sin(theta);
  const double length = m_nLength, width = m_nWidth;
  double dx, dy;
  // Each special case drops the term whose factor is zero and otherwise matches the general form.
  if (b == 0) {
    dx = -a * length * c;
    dy = -a * length * s;
  } else if (a == 0) {
    dx = -b * width * s;
    dy = b * width * c;
  } else {
    dx = -a * length * c - b * width * s;
    dy = -a * length * s + b * width * c;
  }
  // Each offset is truncated toward zero before it is added; the sum then saturates to the int
  // range.
  return POINT{EndObjectSaturate(m_ptEnd.x + std::trunc(dx)), EndObjectSaturate(m_ptEnd.y + std::trunc(dy))};
}

void CFOBaseEndObject::BuildFigure(int type) {
  static const EndFigureOffset kArrow[] = {{0, 0}, {1, 1}, {1, -1}};
  static const EndFigureOffset kBackTriangle[] = {{1, 0}, {0, 1}, {0, -1}};
  static const EndFigureOffset kSquare[] = {{1, 1}, {1, -1}, {0, -1}, {0, 1}};
  static const EndFigureOffset kCentre[] = {{0, 0}};
  static const EndFigureOffset kDiamond[] = {{0, 0}, {0.5, 1}, {1, 0}, {0.5, -1}};
  static const EndFigureOffset kBar[] = {{1, 1}, {1, -1}};
  static const EndFigureOffset kTwoBars[] = {{0.5, 1}, {0.5, -1}, {1, 1}, {1, -1}};
  static const EndFigureOffset kThreeBars[] = {{kEndThird, 1}, {kEndThird, -1}, {kEndTwoThirds, 1},
                                               {kEndTwoThirds, -1}, {1, 1}, {1, -1}};
  static const EndFigureOffset kAntennaBar[] = {{1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}};
  static const EndFigureOffset kAntennaRound[] = {{1, 0}, {0, 1}, {0, -1}, {1.5, 0}};
  static const EndFigureOffset kBarRound[] = {{0.75, 1}, {0.75, -1}, {1.5, 0}};
  static const EndFigureOffset kRoundTwoBars[] = {{0, 0}, {1, 1}, {1, -1}, {0.75, 1}, {0.75, -1}};
  static const EndFigureOffset kRoundThreeBars[] = {{0, 0},  {1, 1}, {1, -1}, {kEndTwoThirds, 1}, {kEndTwoThirds, -1},
                                                    {kEndFiveSixths, 1}, {kEndFiveSixths, -1}};
  static const EndFigureOffset kRoundFlag[] = {{0, 0}, {0.5, 0}, {1, 1}, {1.5, 0}, {1, -1}};
  static const EndFigureOffset kTwoTriangles[] = {{0, 0}, {0.5, 1}, {0.5, -1}, {0.5, 0}, {1, 1}, {1, -1}};
  static const EndFigureOffset kArrowCross[] = {{0, 0}, {1, 1}, {1, -1}, {1.2, kEndTwoThirds}, {1.2, -kEndTwoThirds}};
  static const EndFigureOffset kTwoArrowsCross[] = {{0, 0},   {1, 1},    {1, -1},  {0.75, 0}, {1.5, 1},
                                                    {1.5, -1}, {1.75, kEndTwoThirds}, {1.75, -kEndTwoThirds}};
  static const EndFigureOffset kRoundTriangle[] = {{0, 0}, {0.5, 0}, {1, 1}, {1, -1}};
  static const EndFigureOffset kRoundBackTriangle[] = {{0, 0}, {0.5, 1}, {0.5, -1}, {1, 0}};
  static const EndFigureOffset kEndBar[] = {{0, 1}, {0, -1}};

  if (type == 2 || type == 3) {
    // The notched head: the notch one length back on the line, rounded in single precision, the
    // barbs one further length back and one width to each side.
    const double theta = std::atan2(static_cast<double>(m_ptEnd.y) - m_ptReference.y,
                                    static_cast<double>(m_ptEnd.x) - m_ptReference.x);
    const double c = std::cos(theta), s = std::sin(theta);
    const double length = m_nLength, width = m_nWidth;
    // The notch is rounded through float by RoundValue, while the barbs' offsets are truncated and
    // added to that rounded notch. With end (100, 0), reference (0, 0), length 16 and width 8,
    // this gives notch (84, 0) and barbs (68, 8) and (68, -8).
    const POINT notch{RoundValue(static_cast<float>(m_ptEnd.x - length * c)),
                      RoundValue(static_cast<float>(m_ptEnd.y - length * s))};
    // The four points run end, barb, notch, barb, the order in which DrawFigure outlines type 2
    // and fills type 3.
    SetPointCount(4);
    m_points[0] = m_ptEnd;
    m_points[1] = POINT{EndObjectSaturate(notch.x + std::trunc(-length * c - width * s)),
                        EndObjectSaturate(notch.y + std::trunc(-length * s + width * c))};
    m_points[2] = notch;
    m_points[3] = POINT{EndObjectSaturate(notch.x + std::trunc(-length * c + width * s)),
                        EndObjectSaturate(notch.y + std::trunc(-length * s - width * c))};
    return;
  }

  const EndFigureOffset* offsets = nullptr;
  int count = 0;
  // Takes each table by reference, so std::size still sees its real row count.
  auto use = [&offsets, &count](const auto& table) {
    offsets = table;
    count = static_cast<int>(std::size(table));
  };
  // Several type numbers share a table and differ only in how DrawFigure uses the points; for
  // example, 8 outlines the four square points and 9 fills them.
  switch (type) {
    case 1: case 4: case 5: case 22: case 26: use(kArrow); break;
    case 6: case 7: case 18: use(kBackTriangle); break;
    case 8: case 9: case 38: use(kSquare); break;
    case 10: case 11: use(kCentre); break;
    case 12: case 13: use(kDiamond); break;
    case 14: case 15: use(kBar); break;
    case 16: use(kTwoBars); break;
    case 17: use(kThreeBars); break;
    case 19: use(kAntennaBar); break;
    case 20: use(kAntennaRound); break;
    case 21: use(kBarRound); break;
    case 23: case 27: use(kRoundTwoBars); break;
    case 24: case 28: use(kRoundThreeBars); break;
    case 25: case 29: use(kRoundFlag); break;
    case 30: case 31: use(kTwoTriangles); break;
    case 32: use(kArrowCross); break;
    case 33: use(kTwoArrowsCross); break;
    case 34: case 35: use(kRoundTriangle); break;
    case 36: case 37: use(kRoundBackTriangle); break;
    case 39: use(kEndBar); break;
    // A type not listed returns before SetPointCount, so the earlier points stay as they were.
    default: return;
  }
  SetPointCount(count);
  // Every point is placed again from the current end, reference, length and width; SetLength and
  // SetWidth alone do not rebuild.
  for (int i = 0; i < count; ++i) m_points[static_cast<std::size_t>(i)] = FigurePoint(offsets[i].a, offsets[i].b);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CFOBaseEndObject::DrawFigure(CDC* dc, int type) {
  // Nothing is drawn without points. Each helper below checks its indices against the point count
  // and skips any part that does not fit.
  if (dc == nullptr || m_nPointCount < 1) return;
  const POINT* p = m_points.data();
  const int n = m_nPointCount;
  // One segment between two figure points; it leaves the current position at the second point.
  auto stroke = [dc, p, n](int from, int to) {
    if (from >= n || to >= n) return;
    dc->MoveTo(p[from]);
    dc->LineTo(p[to]);
  };
  // A closed outline of count consecutive points starting at first, drawn with lines and so left
  // unfilled, unlike polygon.
  auto outline = [dc, p, n](int first, int count) {
    if (first + count > n) return;
    dc->MoveTo(p[first]);
    for (int i = 1; i < count; ++i) dc->LineTo(p[first + i]);
    dc->LineTo(p[first]);
  };
  auto polygon = [dc, p, n](int count) {
    if (count <= n) dc->Polygon(p, count);
  };
  // A circle without a connecting stroke: start on its rightmost point.
  auto circle = [dc, p, n](int centre, int radius) {
    if (centre >= n || radius < 0) return;
    // AngleArc draws a line from the current position to the arc's start, which at 0 degrees is
    // the rightmost point; moving there first makes that line empty. The x sum is done in 64 bits
    // and saturated, so a large radius cannot overflow.
    dc->MoveTo(zurerer::SaturateLong(static_cast<long long>(p[centre].x) + radius), p[centre].y);
    AngleArc(dc->m_hDC, p[centre].x, p[centre].y, static_cast<DWORD>(radius), 0.0f, 360.0f);
  };
  // The radius of the smaller circles is half the figure length, truncated: length 16 gives 8 and
  // length 15 gives 7.
  const int halfLength = static_cast<int>(0.5 * m_nLength);
  const int width = m_nWidth;

  switch (type) {
    case 1: stroke(0, 1); stroke(0, 2); break;
    case 2: outline(0, 4); break;
    case 3: polygon(4); break;
    case 4: outline(0, 3); break;
    case 5: polygon(3); break;
    case 6: outline(0, 3); break;
    case 7: polygon(3); break;
    case 8: outline(0, 4); break;
    case 9: polygon(4); break;
    case 10: circle(0, width); break;
    case 11:
      // Calls this class's OnDraw explicitly rather than a subclass override, then draws a circle
      // of radius width and moves the current position back to the centre.
      CFOBaseEndObject::OnDraw(dc);
      circle(0, width);
      dc->MoveTo(p[0]);
      break;
    case 12: outline(0, 4); break;
    case 13: polygon(4); break;
    case 14: case 15: stroke(0, 1); break;
    case 16: stroke(0, 1); stroke(2, 3); break;
    case 17: stroke(0, 1); stroke(2, 3); stroke(4, 5); break;
    case 18: stroke(0, 1); stroke(0, 2); break;
    case 19: stroke(0, 1); stroke(0, 2); stroke(3, 4); break;
    case 20: stroke(0, 1); stroke(0, 2); circle(3, halfLength); break;
    case 21: stroke(0, 1); circle(2, halfLength); break;
    case 22: case 26: circle(0, halfLength); stroke(1, 2); break;
    case 23: circle(0, halfLength); stroke(1, 2); stroke(3, 4); break;
    case 27: circle(0, width); stroke(1, 2); stroke(3, 4); break;
    case 24: circle(0, halfLength); stroke(1, 2); stroke(3, 4); stroke(5, 6); break;
    case 28: circle(0, width); stroke(1, 2); stroke(3, 4); stroke(5, 6); break;
    case 25: circle(0, halfLength); outline(1, 4); break;
    case 29: circle(0, width); outline(1, 4); break;
    case 30: case 31: outline(0, 3); outline(3, 3); break;
    case 32: stroke(0, 1); stroke(0, 2); stroke(3, 4); break;
    case 33: stroke(0, 1); stroke(0, 2); stroke(3, 4); stroke(3, 5); stroke(6, 7); break;
    case 34: case 35: circle(0, width); outline(1, 3); break;
    case 36: circle(0, halfLength); outline(1, 3); break;
    case 37: circle(0, width); outline(1, 3); break;
    case 38:
      // Draws three sides of the square points, from p2 through p1 and p0 to p3. The side from p3
      // to p2, which lies across the end point, stays open.
      if (n >= 4) {
        dc->MoveTo(p[2]);
        dc->LineTo(p[1]);
        dc->LineTo(p[0]);
        dc->LineTo(p[3]);
      }
      break;
    case 39: stroke(0, 1); break;
    default: break;
  }
}

void CFOBaseEndObject::OnDraw(CDC* dc) {
  // Needs at least two points, so a one-point figure draws nothing through this path.
  if (dc != nullptr && m_nPointCount > 1) dc->Polygon(m_points.data(), m_nPointCount);
}

void CFOBaseEndObject::PrepareDC(CDC* dc) {
  // ClearDC restores this saved state with RestoreDC(-1), which also takes the brush and pen back
  // out of the DC, so the two calls must stay paired.
  dc->SaveDC();
  // Only the transparent flag changes the background mode; otherwise the DC keeps the mode it had.
  if (m_bTransparent) dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(static_cast<HGDIOBJ>(GetBrush(dc)));
  dc->SelectObject(static_cast<HGDIOBJ>(GetPen(dc)));
  dc->SetBkColor(m_crBack);
}

void CFOBaseEndObject::ClearDC(CDC* dc) { dc->RestoreDC(-1); }

void CFOBaseEndObject::DrawEnd(CDC* dc) {
  if (dc == nullptr) return;
  // OnDraw relies on the brush and pen that PrepareDC selected, and ClearDC undoes those
  // selections, so the order matters.
  PrepareDC(dc);
  OnDraw(dc);
  ClearDC(dc);
}

// Creates the brush on first use and keeps it until a setter or ReleaseBrush drops it. Style 1
// gives a hollow brush, styles 2 and 3 a hatch of the hatch style in the hatch colour, and any
// other value a solid brush in the line colour.
HBRUSH CFOBaseEndObject::GetBrush(CDC* /*dc*/) {
  if (m_hBrush != nullptr) return m_hBrush;
  switch (m_nBrushStyle) {
    case 1: {
      LOGBRUSH brush{BS_HOLLOW, m_crColor, static_cast<ULONG_PTR>(m_nHatchStyle)};
      m_hBrush = CreateBrushIndirect(&brush);
      break;
    }
    case 2:
    case 3:
      m_hBrush = CreateHatchBrush(m_nHatchStyle, m_crHatch);
      break;
    default:
      m_hBrush = CreateSolidBrush(m_crColor);
      break;
  }
  return m_hBrush;
}

HPEN CFOBaseEndObject::GetPen(CDC* /*dc*/) {
  // With no line, the cache is asked for a null pen, so the figure is filled without an outline.
  if (m_hPen == nullptr) m_hPen = FOGetPenCache()->GetPen(m_bNoLine ? PS_NULL : m_nPenStyle, m_nPenWidth, m_crColor);
  return m_hPen;
}

void CFOBaseEndObject::ReleaseBrush() {
  if (m_hBrush != nullptr) DeleteObject(m_hBrush);
  m_hBrush = nullptr;
}

// Both handles are dropped because the pen and the solid and hollow brushes all use the line
// colour.
void CFOBaseEndObject::SetLineColor(const COLORREF& color) {
  ReleasePen();
  ReleaseBrush();
  m_crColor = color;
}

void CFOBaseEndObject::SetLineWidth(const int& width) {
  ReleasePen();
  m_nPenWidth = width;
}

void CFOBaseEndObject::SetPenStyle(const int& style) {
  ReleasePen();
  if (style >= 0 && style <= 4) m_nPenStyle = style;
}

void CFOBaseEndObject::SetNoLine(BOOL noLine) {
  ReleasePen();
  m_bNoLine = noLine;
}

void CFOBaseEndObject::SetBrushStyle(int style) {
  ReleaseBrush();
  m_nBrushStyle = style;
}

void CFOBaseEndObject::SetHatchStyle(int style) {
  ReleaseBrush();
  m_nHatchStyle = style;
}

void CFOBaseEndObject::SetHatchColor(COLORREF color) {
  ReleaseBrush();
  m_crHatch = color;
}

// ---------------------------------------------------------------------------------------------
// Copy, area, archive

void CFOBaseEndObject::CopyFields(const CFOBaseEndObject& source) {
  // Copies every field except the two cached handles, so the copy creates its own brush and pen;
  // the points are copied as they are, not rebuilt.
  m_nLength = source.m_nLength;
  m_nWidth = source.m_nWidth;
  m_points = source.m_points;
  m_nPointCount = source.m_nPointCount;
  m_nPenWidth = source.m_nPenWidth;
  m_crColor = source.m_crColor;
  m_bNoLine = source.m_bNoLine;
  m_nPenStyle = source.m_nPenStyle;
  m_crBack = source.m_crBack;
  m_bTransparent = source.m_bTransparent;
  m_nBrushStyle = source.m_nBrushStyle;
  m_nHatchStyle = source.m_nHatchStyle;
  m_ptEnd = source.m_ptEnd;
  m_ptReference = source.m_ptReference;
  m_crHatch = source.m_crHatch;
}

CFOBaseEndObject* CFOBaseEndObject::Copy() const {
  // The object is created through the runtime class, so the copy has the source's own subclass.
  CFOBaseEndObject* copy = static_cast<CFOBaseEndObject*>(GetRuntimeClass()->CreateObject());
  copy->CopyFields(*this);
  return copy;
}

void CFOBaseEndObject::BuildArea(CFOArea* area) {
  RebuildPoints();
  if (m_nPointCount > 0 && area != nullptr) area->CreateFromPolygon(m_points.data(), m_nPointCount);
}

void CFOBaseEndObject::Serialize(CArchive& ar) {
  // Storing and loading keep one field order: length, width, end, reference, background,
  // transparency, pen width, colour, no-line flag, pen style, brush style, hatch style, hatch
  // colour, count, then each point as x and y.
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(m_nLength) << static_cast<LONG>(m_nWidth);
    ar << static_cast<LONG>(m_ptEnd.x) << static_cast<LONG>(m_ptEnd.y);
    ar << static_cast<LONG>(m_ptReference.x) << static_cast<LONG>(m_ptReference.y);
    ar << static_cast<DWORD>(m_crBack) << static_cast<LONG>(m_bTransparent) << static_cast<LONG>(m_nPenWidth);
    ar << static_cast<DWORD>(m_crColor) << static_cast<LONG>(m_bNoLine) << static_cast<LONG>(m_nPenStyle);
    ar << static_cast<LONG>(m_nBrushStyle) << static_cast<LONG>(m_nHatchStyle) << static_cast<DWORD>(m_crHatch);
    ar << static_cast<LONG>(m_nPointCount);
    for (const POINT& p : m_points) ar << static_cast<LONG>(p.x) << static_cast<LONG>(p.y);
    return;
  }
  LONG length = 0, width = 0, ex = 0, ey = 0, rx = 0, ry = 0, transparent = 0, penWidth = 0, noLine = 0, penStyle = 0,
       brushStyle = 0, hatchStyle = 0, count = 0;
  DWORD back = 0, color = 0, hatch = 0;
  // All fixed fields are read into locals first, so no field changes until the count has passed
  // its checks.
  ar >> length >> width >> ex >> ey >> rx >> ry >> back >> transparent >> penWidth >> color >> noLine >> penStyle;
  ar >> brushStyle >> hatchStyle >> hatch >> count;
  // A count the archive cannot hold is damage, not a request to allocate.
  if (count < 0 || count > kEndObjectMaxPoints) AfxThrowArchiveException(CArchiveException::genericException);
  // Each point takes 8 bytes as two LONGs; the archive is asked about that many bytes before the
  // vector is sized.
  ar.EnsureRemaining(8ULL * static_cast<ULONGLONG>(count));
  // The loaded colours and styles may differ from those the cached handles were made with, so both
  // handles are dropped.
  ReleasePen();
  ReleaseBrush();
  m_nLength = length;
  m_nWidth = width;
  m_ptEnd = POINT{ex, ey};
  m_ptReference = POINT{rx, ry};
  m_crBack = back;
  m_bTransparent = transparent;
  m_nPenWidth = penWidth;
  m_crColor = color;
  m_bNoLine = noLine;
  m_nPenStyle = penStyle;
  m_nBrushStyle = brushStyle;
  m_nHatchStyle = hatchStyle;
  m_crHatch = hatch;
  // Sizing from the checked count keeps the count field and the vector length equal; the loop then
  // fills the points in stored order.
  SetPointCount(count);
  for (POINT& p : m_points) {
    LONG x = 0, y = 0;
    ar >> x >> y;
    p = POINT{x, y};
  }
}

BOOL CFOBaseEndObject::SaveToFile(const CString& path) {
  // Serialize handles both directions; the file is released through the virtual
  // ReleaseArchiveFile.
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOBaseEndObject::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFOBaseEndObject::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }
