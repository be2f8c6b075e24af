// One cell of a colour palette: a rectangle with a framed swatch, or a hexagon filled with its colour
// (the more-colours honeycomb).
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/ui/CDC.h"

class CFOColorCellObj : public CObject {
 public:
  CFOColorCellObj();

  // Whether the point lies in the cell's rectangle, or in its hexagon.
  virtual BOOL HitTest(int x, int y) const;
  virtual void PrepareDC(CDC* dc);
  virtual void OnDraw(CDC* dc);
  virtual void DrawSelected(CDC* dc);
  virtual void ClearDC(CDC* dc);
  // The hexagon of a size around (x, y); the cell becomes a hexagon cell.
  virtual void SetHexagon(int x, int y, int size);

  // The rectangle, or the bounds of the hexagon.
  CRect GetBounds() const;

  CRect m_rect;
  COLORREF m_crColor = 0xFFFFFF;
  int m_nFrameInset = 1;
  POINT m_points[6] = {};
  BOOL m_bHexagon = TRUE;
};

// Nearest integer, halves away from zero.
int FORoundHalfAway(double value);
