// What every shape has: a bounding rectangle, the rectangle the board last drew or placed it at,
// and its update and hit area, rebuilt from the geometry after every change.
#pragma once

#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/FOIUnknown.h"
#include "framework/core/CRect.h"

class CFOBaseShape : public FOIUnknown {
  DECLARE_SERIAL(CFOBaseShape)

 public:
  CFOBaseShape() = default;

  void Serialize(CArchive& ar) override;

  // Stores the rectangle as the bounding rectangle; the caption is kept by drawable shapes.
  virtual void Create(const CRect& rect, CString caption = CString());
  // Normalised and at least 1 x 1.
  virtual CRect GetBoundRect() const;
  void GetBoundRect(CRect& rect) const { rect = GetBoundRect(); }
  // Of the stored rectangle, not normalised.
  virtual CSize GetSize() const;
  // In millimetres.
  virtual double GetWidth() const;
  virtual double GetHeight() const;
  virtual double GetSecondWidth() const;
  virtual double GetSecondHeight() const;
  virtual void SetSecondRect(const RECT* rect);
  virtual void SetRect(const CRect& rect);
  virtual void RebuildArea(CFOArea* area);
  virtual void UpdateArea();
  virtual void ResetKeyName();

  CPoint GetCenterPoint() const;
  CFOArea* GetArea() { return &m_area; }
  const CFOArea* GetArea() const { return &m_area; }
  const RECT& GetSecondRect() const { return m_rcSecond; }

 protected:
  ~CFOBaseShape() override = default;

  CRect m_rcPosition{0, 0, 0, 0};
  RECT m_rcSecond{0, 0, 0, 0};
  CFOArea m_area;
};
