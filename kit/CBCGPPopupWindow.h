// A desktop notice: a small window with a caption (the window text and a close box), an icon,
// a text and a link, placed at the bottom-right corner of the work area unless a position is
// given. It slides up into place (or fades in) in ten steps of the animation speed, is drawn at
// the set transparency, closes itself after the auto-close time once shown (waiting while the
// pointer is over it), and deletes itself when it closes.
#pragma once

#include "framework/ui/CWnd.h"

class CBCGPPopupWndParams {
 public:
  HICON m_hIcon = nullptr;
  CString m_strText;
  CString m_strURL;  // the link's text
  UINT m_nURLCmdID = 0;
};

class CBCGPPopupWindow : public CWnd {
  DECLARE_DYNAMIC(CBCGPPopupWindow)

 public:
  enum AnimationType { NO_ANIMATION = 0, UNFOLD = 1, SLIDE = 2, FADE = 3, SYSTEM_DEFAULT = 4 };

  CBCGPPopupWindow() = default;
  ~CBCGPPopupWindow() override = default;

  // Unfold and the system default slide as SLIDE does.
  void SetAnimationType(int type) { m_nAnimationType = type; }
  void SetAnimationSpeed(UINT nSpeedMs) { m_nAnimationSpeed = nSpeedMs ? nSpeedMs : 1; }
  void SetTransparency(BYTE nTransparency) { m_nTransparency = nTransparency; }
  void SetSmallCaption(BOOL bSmallCaption = TRUE) { m_bSmallCaption = bSmallCaption; }
  // Milliseconds the notice stays once shown; 0 keeps it until it is closed.
  void SetAutoCloseTime(int nTime) { m_nAutoCloseTime = nTime < 0 ? 0 : nTime; }

  // Shows the notice owned by pWndOwner. ptPos (-1, -1) places it at the bottom-right corner of
  // the work area; otherwise its top-left corner is there. Menus are not offered (hMenu must be
  // NULL). FALSE when the window cannot be made.
  using CWnd::Create;
  virtual BOOL Create(CWnd* pWndOwner, CBCGPPopupWndParams& params, HMENU hMenu = nullptr,
                      CPoint ptPos = CPoint(-1, -1));

  // The link was clicked: TRUE when handled. Without an override the owner receives the link's
  // command (WM_COMMAND) instead.
  virtual BOOL OnClickLinkButton(UINT uiCmdID);

  // Where things are, in client coordinates, and the final window rectangle.
  CRect GetLinkRect() const { return m_rectLink; }
  CRect GetCloseButtonRect() const { return m_rectClose; }
  CRect GetFinalRect() const { return m_rectFinal; }
  BOOL IsAnimating() const { return m_nStep < kAnimationSteps; }

  static constexpr int kWidth = 240;
  static constexpr int kAnimationSteps = 10;

 protected:
  void LayOut(const CBCGPPopupWndParams& params);
  void ApplyStep();

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnTimer(UINT_PTR nIDEvent);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  void PostNcDestroy() override;

  int m_nAnimationType = SYSTEM_DEFAULT;
  UINT m_nAnimationSpeed = 30;
  BYTE m_nTransparency = 255;
  BOOL m_bSmallCaption = TRUE;
  int m_nAutoCloseTime = 3000;
  CBCGPPopupWndParams m_params;
  CRect m_rectFinal;
  CRect m_rectCaption;
  CRect m_rectClose;
  CRect m_rectIcon;
  CRect m_rectText;
  CRect m_rectLink;
  int m_nStep = kAnimationSteps;

  DECLARE_MESSAGE_MAP()
};
