/*
 * Draws one pen-style cell. OnDraw fills the cell with the highlight or menu colour and draws a
 * horizontal line across its middle, using the cell's value as the pen style. DrawSelected adds
 * the frames of the current cell. PrepareDC and ClearDC bracket the drawing with SaveDC and
 * RestoreDC, which also undoes the brush selection.
 */
#include "canvas/view/CFOLineTypeCellObj.h"

#include "canvas/view/FOPickerSupport.h"

HPEN FOCreateLineTypePen(int style, COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return ::ExtCreatePen(static_cast<DWORD>(style) | PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &brush, 0,
                        nullptr);
}

CFOLineTypeCellObj::~CFOLineTypeCellObj() { ReleaseBrush(); }

HBRUSH CFOLineTypeCellObj::GetBrush() {
  // The brush is made once and kept until ReleaseBrush or destruction, so a later change of
  // m_crBrush takes effect only after ReleaseBrush.
  if (m_hBrush == nullptr) m_hBrush = ::CreateSolidBrush(m_crBrush);
  return m_hBrush;
}

void CFOLineTypeCellObj::ReleaseBrush() {
  if (m_hBrush != nullptr) ::DeleteObject(m_hBrush);
  m_hBrush = nullptr;
}

BOOL CFOLineTypeCellObj::HitTest(int x, int y) const { return m_rect.PtInRect(CPoint(x, y)); }

void CFOLineTypeCellObj::PrepareDC(CDC* dc) {
  dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  ::SelectObject(dc->GetSafeHdc(), GetBrush());
}

void CFOLineTypeCellObj::ClearDC(CDC* dc) { dc->RestoreDC(-1); }

void CFOLineTypeCellObj::OnDraw(CDC* dc, BOOL selected) {
  PrepareDC(dc);
  dc->FillSolidRect(&m_rect, selected ? FOGetLitColor() : FOGetMenuBackColor());
  CRect line = m_rect;
  line.DeflateRect(m_nFrameInset, m_nFrameInset);
  // The pen is made for each paint and is deleted only after the old pen is selected back.
  HPEN pen = FOCreateLineTypePen(m_nValue, RGB(0, 0, 0));
  HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), pen);
  // For a cell from top 10 to 30 with inset 1, the line runs at y 20.
  const int middle = line.top + line.Height() / 2;
  dc->MoveTo(line.left, middle);
  dc->LineTo(line.right, middle);
  ::SelectObject(dc->GetSafeHdc(), old);
  ::DeleteObject(pen);
  ClearDC(dc);
}

void CFOLineTypeCellObj::DrawSelected(CDC* dc) {
  HDC hdc = dc->GetSafeHdc();
  CRect frame = m_rect;
  ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  frame.DeflateRect(1, 1);
  ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  frame.DeflateRect(m_nFrameInset, m_nFrameInset);
  ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // DrawFocusRect combines with the pixels by XOR, and it is drawn last over the innermost white
  // frame.
  dc->DrawFocusRect(&frame);
}
