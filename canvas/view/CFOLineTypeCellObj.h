// One cell of the pen-style picker: a horizontal line in its pen style.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/ui/CDC.h"

class CFOLineTypeCellObj : public CObject {
 public:
  CFOLineTypeCellObj() = default;
  ~CFOLineTypeCellObj() override;
  CFOLineTypeCellObj(const CFOLineTypeCellObj&) = delete;
  CFOLineTypeCellObj& operator=(const CFOLineTypeCellObj&) = delete;

  virtual BOOL HitTest(int x, int y) const;
  virtual void PrepareDC(CDC* dc);
  virtual void OnDraw(CDC* dc, BOOL selected);
  virtual void DrawSelected(CDC* dc);
  virtual void ClearDC(CDC* dc);
  void SetValue(int value) { m_nValue = value; }

  // A solid brush of the brush colour, made on first use.
  HBRUSH GetBrush();
  void ReleaseBrush();

  CRect m_rect;
  COLORREF m_crBrush = 0;
  int m_nValue = 0;
  HBRUSH m_hBrush = nullptr;
  int m_nFrameInset = 1;
};

// The pen of a pen-style line: geometric, 3 pixels wide with flat ends (the system is always an NT one).
HPEN FOCreateLineTypePen(int style, COLORREF color);
