// The visual manager: every kit window asks it to paint its backgrounds, button faces and
// borders, highlighted menu items, tooltips, popup windows and framed windows' frames. One
// manager is the program's default; a program sets its own class with SetDefaultManager. This
// class draws the classic look (system colours, raised and sunken 3-D frames).
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/core/CSize.h"
#include "framework/core/CString.h"

class CDC;
class CWnd;

enum BCGBUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

class CBCGPVisualManager : public CObject {
  DECLARE_DYNCREATE(CBCGPVisualManager)

 public:
  CBCGPVisualManager() = default;
  ~CBCGPVisualManager() override = default;

  // The default manager, made on first use from the class given to SetDefaultManager (this class
  // without one).
  static CBCGPVisualManager* GetInstance();
  // Replaces the default manager by a new object of the class (a visual manager class that can
  // be created dynamically); other classes are refused.
  static BOOL SetDefaultManager(CRuntimeClass* pRTI);
  static void DestroyInstance();

  // Called when the system colours change, and once after construction.
  virtual void OnUpdateSystemColors();

  // Bars (toolbars): the whole client area.
  virtual void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea = FALSE);
  // Toolbar buttons and kit push buttons: the face, then the border, for the button's state.
  virtual void OnFillButtonFace(CDC* pDC, CRect rect, BCGBUTTON_STATE state);
  virtual void OnDrawButtonBorder(CDC* pDC, CRect rect, BCGBUTTON_STATE state);
  // The highlighted item of a popup menu; returns the colour of its text.
  virtual COLORREF OnFillHighlightedItem(CDC* pDC, CRect rect);
  // A popup menu's whole client area, its border included; the border's width on each side.
  virtual void OnFillPopupMenuBackground(CDC* pDC, CRect rect);
  virtual int GetPopupMenuBorderSize() const;
  virtual COLORREF GetMenuTextColor(BOOL bDisabled) const;

  // Windows drawn with the visual manager's frame (kit dialogs with the look on their frame):
  // the window's shape for its size (TRUE when a region was set), its frame painted in window
  // coordinates (TRUE when painted; FALSE leaves it to the default), and a redraw of the frame
  // (TRUE when done).
  virtual BOOL OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow);
  virtual BOOL OnNcPaint(CWnd* pWnd);
  virtual BOOL OnRedrawFrame(CWnd* pWnd);
  // The background of kit dialogs and panes; TRUE when filled.
  virtual BOOL OnFillDialogBackground(CDC* pDC, CWnd* pDlg, CRect rect);

  // Tooltips: fills the tip and gives its text and frame colours.
  virtual void OnFillToolTip(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine);
  // A tip text over a pane's background: word-wrapped in the rectangle, in the tooltip text colour
  // and the kit's tooltip font (the stock GUI font while the kit has none), background untouched.
  virtual void DrawTipText(CDC* pDC, CRect rect, const CString& strText);

  // Popup (notification) windows: background, caption (returns the caption's text colour) and
  // border.
  virtual void OnFillPopupWindowBackground(CDC* pDC, CRect rect);
  virtual COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption);
  virtual void OnDrawPopupWindowBorder(CDC* pDC, CRect rect);
};
