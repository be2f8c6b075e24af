// What the spotlight and the curtain share: a layered, borderless popup a little larger than the
// screen, black at alpha 200, whose window region leaves a clear hole (so the desktop shows through
// it and clicks there reach the windows below), with a 10-pixel blue grab ring around the hole that
// drags it, a close button and transparency commands.
#pragma once

#include <memory>

#include "framework/ui/CBrush.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CPen.h"
#include "framework/ui/CRgn.h"
#include "tools/CEffectWnd.h"

class CBCGPButton;

class CDimmerWnd : public CEffectWnd {
 public:
  static constexpr UINT kCloseButtonId = 507;
  // The short helper menu is this popup of the panel's menu resource.
  static constexpr int kHelperPopup = 4;
  static constexpr UINT kExitCommand = 34023;
  static constexpr UINT kClearCommand = 34025;     // 0 %
  static constexpr UINT kLightCommand = 34028;     // 30 %
  static constexpr UINT kHalfCommand = 34026;      // 50 %
  static constexpr UINT kDeepCommand = 34027;      // 80 %
  static constexpr BYTE kStartAlpha = 200;
  static constexpr COLORREF kBorderColour = RGB(0, 0, 153);
  static constexpr int kGrabWidth = 10;

  CDimmerWnd();
  ~CDimmerWnd() override;

  BOOL Create() override;
  // Cuts the hole out of the window region and paints the grab ring around it.
  void vUpdateRgn();
  // The hole in client coordinates.
  CRect GetHole() const { return m_rcHole; }
  // Loads the panel's menu resource into `menu` in the current language; its popup kHelperPopup
  // is the short helper menu. FALSE when there is none.
  static BOOL LoadHelperMenu(CMenu& menu);

 protected:
  // The hole a new window starts with, for a window rectangle of that width and height.
  virtual CRect InitialHole(int nWidth, int nHeight) const = 0;
  // The hole's shape added to the current path (an ellipse or a rectangle).
  virtual void vAddShape(CDC& dc, const CRect& rect) const = 0;
  // The hole grown to where a press starts a drag.
  virtual CRect GrabRect() const = 0;
  virtual LPCWSTR MoveCursorName() const = 0;
  // Whether the window goes to the top of the z-order also when tool windows are not topmost.
  virtual BOOL bRaiseWhenNotTopmost() const = 0;
  virtual void vStartDrag(CPoint point) = 0;
  virtual void vDragTo(CPoint point) = 0;

  CRect FaceRect() const;

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnClose();
  void OnTransparency(UINT nID);

  DECLARE_MESSAGE_MAP()

 protected:
  CPoint m_ptLastMouse;
  CRgn m_rgnGrab;
  BOOL m_bDragging;
  CRect m_rcHole;
  HCURSOR m_hMoveCursor;
  HCURSOR m_hArrowCursor;
  COLORREF m_crBorder;
  CBrush m_brBorder;
  CRect m_rcWindow;
  CPen m_penOutline;
  std::unique_ptr<CBCGPButton> m_pCloseButton;
};
