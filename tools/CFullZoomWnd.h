// The full-screen zoom: a frozen copy of the screen shown twice enlarged over the whole screen,
// panned by dragging. Esc, a double-click or a right-click ends it.
#pragma once

#include <memory>

#include "tools/CEffectWnd.h"
#include "tools/ScreenCopy.h"

class CFullZoomWnd : public CEffectWnd {
 public:
  static constexpr UINT kOpenHandCursor = 28356;
  static constexpr UINT kClosedHandCursor = 28357;

  CFullZoomWnd();
  ~CFullZoomWnd() override;

  BOOL Create() override;
  // Lets the screen repaint for 100 ms, then takes a new copy of it in place of the old one.
  void XSaveScreen();

  POINT GetPan() const { return m_ptPan; }

 protected:
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  void vEnd();

  std::unique_ptr<CScreenCopyDC> m_pScreenCopy;
  CRect m_rcView;
  POINT m_ptPan;
  POINT m_ptLastMouse;
  HCURSOR m_hOpenHand;
  HCURSOR m_hClosedHand;
  BOOL m_bDragging;
};
