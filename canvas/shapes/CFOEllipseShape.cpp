/*
 * Approximates the ellipse inscribed in a rectangle with four cubic Bezier arcs and stores their
 * thirteen control points as the shape's points. The area and bounds are then rebuilt from those
 * points as a closed Bezier. Create builds the points, the caption and the base shape, adds one
 * centre port and updates the area; only after that are small figures scaled into place. Fill,
 * shadow and track outline all draw from the same Bezier point lists.
 */
#include "canvas/shapes/CFOEllipseShape.h"

#include <algorithm>
#include <cmath>

#include "canvas/shapes/CFOCompProperties.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"

IMPLEMENT_SERIAL(CFOEllipseShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {
CFOPropertyValue EllipseShapeInt(int v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = v;
  value.m_bValue = v;
  value.m_nType = CFOPropertyValue::TypeInt;
  return value;
}

// Figures narrower or lower than this are built on a 100 x 100 square and scaled down.
constexpr long long kEllipseSmallFigure = 40;

// Toward zero, kept inside the coordinate range.
LONG EllipseTruncate(double v) { return static_cast<LONG>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0)); }
}  // namespace

CFOEllipseShape::CFOEllipseShape() {
  SetPropValue(P_ID_TYPE, EllipseShapeInt(23));
  m_bCanTransform = TRUE;
  ApplyDefaultProperties();
  // Set after the defaults are applied, so the ellipse starts with its fill flag off.
  SetPropValue(P_ID_FILL_FLAG, EllipseShapeInt(FALSE));
}

CFOEllipseShape::CFOEllipseShape(const CFOEllipseShape& source) : CFODrawPortsShape(source) { m_bCanTransform = TRUE; }

CFODrawShape* CFOEllipseShape::Copy() const { return new CFOEllipseShape(*this); }

void CFOEllipseShape::Serialize(CArchive& ar) { CFODrawPortsShape::Serialize(ar); }

// Each quarter arc spans 90 degrees between 45-degree points, with a handle length of 4/3 *
// tan(22.5 deg) of the radius; kA ≈ 1.0976 and kB ≈ 0.3166 are the resulting handle coordinates.
// The points run lower right, upper right, upper left, lower left and back again, so point 12
// repeats point 0. Example: rect (0, 0, 200, 100) gives a = 100 and b = 50, and point 0 at (170.7,
// 85.4), stored as (170, 85).
void CFOEllipseShape::CalcBezierPoints(const CRect& rect) {
  const double a = (static_cast<double>(rect.right) - rect.left) / 2.0;
  const double b = (static_cast<double>(rect.bottom) - rect.top) / 2.0;
  const double cx = rect.left + a, cy = rect.top + b;
  const double r = 1.0 / std::sqrt(2.0);
  const double kA = (8.0 - std::sqrt(2.0)) / 6.0, kB = (7.0 * std::sqrt(2.0) - 8.0) / 6.0;
  const double xs[13] = {cx + a * r,  cx + a * kA, cx + a * kA, cx + a * r,  cx + a * kB, cx - a * kB, cx - a * r,
                         cx - a * kA, cx - a * kA, cx - a * r,  cx - a * kB, cx + a * kB, cx + a * r};
  const double ys[13] = {cy + b * r,  cy + b * kB, cy - b * kB, cy - b * r,  cy - b * kA, cy - b * kA, cy - b * r,
                         cy - b * kB, cy + b * kB, cy + b * r,  cy + b * kA, cy + b * kA, cy + b * r};
  SetPointCount(kBezierPointCount);
  for (int i = 0; i < kBezierPointCount; ++i)
    m_points[static_cast<std::size_t>(i)] = POINT{EllipseTruncate(xs[i]), EllipseTruncate(ys[i])};
}

void CFOEllipseShape::Create(const CRect& rect, CString caption) {
  const long long width = static_cast<long long>(rect.right) - rect.left;
  const long long height = static_cast<long long>(rect.bottom) - rect.top;
  // Example: a 20 x 30 rectangle is built on (left, top)-(left + 100, top + 100) and then scaled
  // by 0.2 and 0.3 about its top-left corner.
  const bool small = width < kEllipseSmallFigure || height < kEllipseSmallFigure;
  CalcBezierPoints(small ? CRect(rect.left, rect.top, rect.left + 100, rect.top + 100) : rect);
  CFOPropertyValue text(CFOPropertyValue::kUnstamped);
  text.m_strValue = caption;
  text.m_nType = CFOPropertyValue::TypeString;
  SetPropValue(P_ID_CAPTION, text);
  CFODrawPortsShape::Create(rect, caption);
  CreatePort(0.5, 0.5);
  UpdateArea();
  if (small) Scale(static_cast<double>(width) * 0.01, static_cast<double>(height) * 0.01, rect.left, rect.top);
}

void CFOEllipseShape::RebuildArea(CFOArea* area) {
  if (area == nullptr || m_nPointCount <= 0) return;
  area->CreateFromPoints(m_points.data(), m_nPointCount, CFOArea::kClosedBezier);
  m_rcPosition = area->GetBoundRect();
}

void CFOEllipseShape::OnDrawTrack(CDC* dc) {
  // PolyBezier needs a start point plus three points per segment, so fewer than four points draw
  // nothing.
  if (m_nTrackPointCount < 4) return;
  dc->BeginPath();
  dc->PolyBezier(m_trackPoints.data(), m_nTrackPointCount);
  dc->EndPath();
  dc->StrokeAndFillPath();
}

void CFOEllipseShape::OnDrawShadow(CDC* dc) { DrawShadowBezier(dc, m_points.data(), m_nPointCount); }

// The alternative painter keeps the ellipse's own drawing also where a subclass replaces OnDrawShape.
void CFOEllipseShape::OnDrawShapeAlt(CDC* dc) { CFOEllipseShape::OnDrawShape(dc); }

void CFOEllipseShape::OnDrawShape(CDC* dc) {
  const CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  DrawFillBezier(dc, m_points.data(), m_nPointCount, properties->GetFillColor(), properties->GetPatternColor(),
                 static_cast<UINT>(properties->GetFillType()));
}
