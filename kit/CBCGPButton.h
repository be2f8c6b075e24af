// The kit's push button: an owner-drawn button with images by resource id (PNG or bitmap; a
// normal, a hot and a disabled one), a 3-D, flat, semi-flat or frameless look painted through
// the visual manager, an optional transparent background (the parent's background shows
// through), a tip shown while the pointer rests on it, the hand cursor on request and a check
// style (a check box or radio button subclassed from a dialog keeps its check state). The
// drawing goes through virtual hooks a subclass may replace.
#pragma once

#include <memory>

#include "framework/ui/controls/CButton.h"
#include "kit/CBCGPToolBarImages.h"
#include "kit/CBCGPVisualManager.h"

class CBCGPTipWnd;

class CBCGPButton : public CButton {
  DECLARE_DYNCREATE(CBCGPButton)

 public:
  enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };

  CBCGPButton();
  ~CBCGPButton() override;

  using CButton::Create;
  BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  // Images from PNG or bitmap resources: the normal one, the one shown while the pointer is on
  // the button (0: the normal one) and the disabled one (0: the normal one in grey). FALSE when
  // the normal image cannot be read.
  BOOL SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
  BOOL SetBitmapsById(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0) {
    return SetImage(uiBmpResId, uiBmpHotResId, uiBmpDsblResID);
  }
  CSize GetImageSize() const { return m_Images.GetImageSize(); }

  // The tip shown after the pointer rests on the button for CBCGPToolBar::kTipDelayMs.
  void SetToolTipText(LPCWSTR lpszToolTipText);
  void SetTooltip(LPCWSTR lpszToolTipText) { SetToolTipText(lpszToolTipText); }
  CString GetShownTip() const;
  void UseHandCursor(BOOL bHand = TRUE) { m_bHandCursor = bHand; }
  void SetMouseCursorHand() { UseHandCursor(TRUE); }

  // Sizes the button to its image (or its text): no margin for the flat and frameless looks,
  // 3 pixels on each side for the 3-D look; a text without an image gets 8 by 4 pixels more.
  virtual CSize SizeToContent(BOOL bVCenter = FALSE, BOOL bHCenter = FALSE);

  BOOL IsHighlighted() const { return m_bHighlighted; }
  BOOL IsPressed() const { return m_bPushed; }
  BOOL IsChecked() const { return m_bChecked; }
  BOOL IsCheckButton() const { return m_bCheckButton; }

  FlatStyle m_nFlatStyle = BUTTONSTYLE_3D;
  BOOL m_bTransparent = FALSE;
  BOOL m_bDrawFocus = TRUE;
  BOOL m_bDrawText = TRUE;  // the caption is drawn

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

 protected:
  // The drawing, in this order: background, border, content (image and caption), focus.
  virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
  virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
  virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
  virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState);
  virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);

  void PreSubclassWindow() override;
  BCGBUTTON_STATE VisualState(UINT uiState) const;

  void OnMouseMove(UINT nFlags, CPoint point);
  void OnMouseLeave();
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnTimer(UINT_PTR nIDEvent);
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC* pDC);
  BOOL OnClicked();
  LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);

  CBCGPToolBarImages m_Images;
  CBCGPToolBarImages m_ImagesHot;
  CBCGPToolBarImages m_ImagesDisabled;
  CString m_strToolTip;
  std::unique_ptr<CBCGPTipWnd> m_pTip;
  BOOL m_bHandCursor = FALSE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bPushed = FALSE;
  BOOL m_bTracking = FALSE;
  BOOL m_bCheckButton = FALSE;
  BOOL m_bRadioButton = FALSE;
  BOOL m_bAutoCheck = FALSE;
  BOOL m_bChecked = FALSE;

  DECLARE_MESSAGE_MAP()
};
