/*
 * A palette cell is either a rectangle, with its swatch inset by m_nFrameInset, or a six-point
 * hexagon. m_bHexagon picks the branch in every method. OnDraw wraps its work in PrepareDC and
 * ClearDC, which save and restore the DC, so pens, brushes and the background mode do not leak to
 * the caller.
 */
#include "canvas/view/CFOColorCellObj.h"

#include <cmath>

#include "canvas/view/FOPickerSupport.h"

int FORoundHalfAway(double value) {
  // Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

// Size 0 at the origin gives a degenerate hexagon whose points all lie at (0,0) or (0,1).
CFOColorCellObj::CFOColorCellObj() { SetHexagon(0, 0, 0); }

void CFOColorCellObj::SetHexagon(int x, int y, int size) {
  const int l = size / 2;
  const float e = static_cast<float>(size) * 0.57735026f * 0.5f;
  // For example, size 20 at (50,50): l = 10 and e is about 5.77, so ye0 = 44 and ye1 = 56. The
  // points are then (40,44), (50,40), (60,44), (60,57), (50,61) and (40,57).
  const int ye0 = FORoundHalfAway(y - e), ye1 = FORoundHalfAway(y + e);
  m_points[0] = {x - l, ye0};
  m_points[1] = {x, y - l};
  m_points[2] = {x + l, ye0};
  // The lower three points sit one pixel lower than the mirror of the upper ones.
  m_points[3] = {x + l, ye1 + 1};
  m_points[4] = {x, y + l + 1};
  m_points[5] = {x - l, ye1 + 1};
  m_bHexagon = TRUE;
}

CRect CFOColorCellObj::GetBounds() const {
  if (!m_bHexagon) return m_rect;
  // The bounds start at the first vertex and grow to the extreme vertex coordinates, so right and
  // bottom are vertex values. In the size-20 example this is (40,40)-(60,61).
  CRect bounds(m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y);
  for (const POINT& p : m_points) {
    bounds.left = std::min<LONG>(bounds.left, p.x);
    bounds.top = std::min<LONG>(bounds.top, p.y);
    bounds.right = std::max<LONG>(bounds.right, p.x);
    bounds.bottom = std::max<LONG>(bounds.bottom, p.y);
  }
  return bounds;
}

BOOL CFOColorCellObj::HitTest(int x, int y) const {
  if (!m_bHexagon) return m_rect.PtInRect(CPoint(x, y));
  // A region is built and deleted on every call. If it cannot be created, the point counts as
  // outside.
  HRGN region = ::CreatePolygonRgn(m_points, 6, WINDING);
  if (region == nullptr) return FALSE;
  const BOOL inside = ::PtInRegion(region, x, y);
  ::DeleteObject(region);
  return inside;
}

void CFOColorCellObj::PrepareDC(CDC* dc) {
  // Paired with the RestoreDC(-1) in ClearDC, which restores this most recent save.
  dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  // OnDraw replaces this null pen with a pen in the cell colour for the hexagon, so the outline
  // matches the fill.
  if (m_bHexagon) ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(NULL_PEN));
}

void CFOColorCellObj::ClearDC(CDC* dc) { dc->RestoreDC(-1); }

void CFOColorCellObj::OnDraw(CDC* dc) {
  PrepareDC(dc);
  HDC hdc = dc->GetSafeHdc();
  HBRUSH brush = ::CreateSolidBrush(m_crColor);
  if (m_bHexagon) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, m_crColor);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::Polygon(hdc, m_points, 6);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
  } else {
    // The whole cell is painted in the menu background first. Only the inset swatch is framed with
    // the cell pen and filled.
    dc->FillSolidRect(&m_rect, FOGetMenuBackColor());
    CRect swatch = m_rect;
    swatch.DeflateRect(m_nFrameInset, m_nFrameInset);
    HGDIOBJ oldPen = ::SelectObject(hdc, FOGetCellPen());
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::Rectangle(hdc, swatch.left, swatch.top, swatch.right, swatch.bottom);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
  }
  ::DeleteObject(brush);
  // The brush has already been deselected and deleted at this point, since a GDI object must be
  // out of the DC before DeleteObject.
  ClearDC(dc);
}

void CFOColorCellObj::DrawSelected(CDC* dc) {
  HDC hdc = dc->GetSafeHdc();
  if (m_bHexagon) {
    HRGN region = ::CreatePolygonRgn(m_points, 6, WINDING);
    if (region == nullptr) return;
    ::FrameRgn(hdc, region, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), 3, 3);
    const int width = m_crColor == RGB(255, 255, 255) ? 2 : 1;
    ::FrameRgn(hdc, region, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), width, width);
    ::DeleteObject(region);
    return;
  }
  // For a rectangle cell: a black outer frame, a white frame one pixel in, and another white frame
  // further in by m_nFrameInset. The dotted focus rectangle is drawn on that innermost frame.
  CRect frame = m_rect;
  ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  frame.DeflateRect(1, 1);
  ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  frame.DeflateRect(m_nFrameInset, m_nFrameInset);
  ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  dc->DrawFocusRect(&frame);
}
