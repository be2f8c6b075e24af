/*
 * Draws the kit's tooltips itself. WindowProc records each tool's text as tools are added or
 * updated and forgets it when a tool is deleted. When a tip is about to show, OnShow picks the
 * label and description from that record and from the pending SetLabel text, LayOut measures them,
 * and the window is resized to fit. OnPaint then fills the tip and draws each piece in the
 * rectangle LayOut stored. The SetLabel text serves one tip only, so a caller sets it again before
 * each show.
 */
#include "kit/CBCGPToolTipCtrl.h"

#include <algorithm>

#include "framework/ui/CPaintDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPDrawManager.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNCREATE(CBCGPToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CBCGPToolTipCtrl, CToolTipCtrl)
ON_NOTIFY_REFLECT(TTN_SHOW, OnShow)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBCGPToolTipCtrl::CBCGPToolTipCtrl(CBCGPToolTipParams* pParams) { SetParams(pParams); }

void CBCGPToolTipCtrl::SetParams(CBCGPToolTipParams* pParams) {
  // The caller's struct is copied into the field, so later changes to it have no effect until
  // SetParams is called again; a null pointer gives the field's defaults.
  m_Params = pParams ? *pParams : CBCGPToolTipParams{};
}

// The base draws no icon and says so with FALSE; a subclass that returns a non-zero GetIconSize is
// expected to draw here.
BOOL CBCGPToolTipCtrl::OnDrawIcon(CDC*, CRect) { return FALSE; }

LRESULT CBCGPToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The control keeps its tools' texts to itself; the kit notes them to describe the tip.
  if (message == TTM_ADDTOOLW || message == TTM_UPDATETIPTEXTW || message == TTM_DELTOOLW) {
    // Only the wide messages are watched, so lParam is read as the wide tool-info struct.
    const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
    if (info) {
      // Callback texts and resource ids are not text pointers and are not stored; a tool given one
      // keeps any text recorded earlier, or shows with an empty text.
      if (message == TTM_DELTOOLW) {
        m_toolTexts.erase(info->uId);
      } else if (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(info->lpszText)) {
        m_toolTexts[info->uId] = CString(info->lpszText);
      }
    }
  }
  // Every message still reaches the control, so recording texts changes nothing in its own
  // behaviour.
  return CToolTipCtrl::WindowProc(message, wParam, lParam);
}

BOOL CBCGPToolTipCtrl::OnShow(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // idFrom is the tool id, which is the key m_toolTexts is kept by.
  m_nCurrentTool = pNMHDR->idFrom;
  auto it = m_toolTexts.find(m_nCurrentTool);
  CString text = it == m_toolTexts.end() ? CString() : it->second;
  // Example: tool text "Save the file" and SetLabel("Save") give the label "Save" and the
  // description "Save the file" (when m_bDrawDescription is set). Without SetLabel, the label is
  // "Save the file" and there is no description.
  if (m_strLabel.IsEmpty()) {
    m_strShownLabel = text;
    m_strDescription.Empty();
  } else {
    m_strShownLabel = m_strLabel;
    m_strDescription = m_Params.m_bDrawDescription ? text : CString();
  }
  // A window DC is borrowed only to measure with the tip's fonts and is released at once.
  CDC dc;
  dc.Attach(::GetDC(m_hWnd));
  CSize size = LayOut(dc);
  ::ReleaseDC(m_hWnd, dc.Detach());
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_strLabel.Empty();  // the next tip chooses its label again
  return TRUE;
}

CSize CBCGPToolTipCtrl::LayOut(CDC& dc) {
  BCGPGLOBAL_DATA& g = GetGlobalData();
  // The label is bold only when a description follows; OnPaint uses the same test, and the two
  // must agree or the drawn label would not fit its measured rectangle.
  BOOL bold = m_Params.m_bBoldLabel && !m_strDescription.IsEmpty();
  CSize icon = m_Params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);
  int x = kMargin;
  m_rectIcon = CRect();
  if (icon.cx > 0 && icon.cy > 0) {
    // Example: a 16 x 16 icon sits at (4, 4)-(20, 20), and the label starts at x = 24.
    m_rectIcon = CRect(CPoint(kMargin, kMargin), icon);
    x = m_rectIcon.right + kMargin;
  }
  CFont* old = dc.SelectObject(bold ? &g.fontBold : &g.fontTooltip);
  CRect label(0, 0, 0, 0);
  CString text = m_strShownLabel;
  dc.DrawText(text, &label, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  m_rectLabel = CRect(CPoint(x, kMargin), label.Size());
  // The bottom is taken over both icon and label, so a tall icon pushes the description down; with
  // no icon, m_rectIcon is empty and its bottom is 0.
  int right = m_rectLabel.right, bottom = std::max(m_rectLabel.bottom, m_rectIcon.bottom);
  m_ySeparator = -1;
  m_rectDescription = CRect();
  if (!m_strDescription.IsEmpty()) {
    dc.SelectObject(&g.fontTooltip);
    // The width is at least 1, so a zero or negative maximum still gives DrawText a width to wrap
    // at.
    CRect descr(0, 0, std::max(m_Params.m_nMaxDescrWidth, 1), 0);
    CString d = m_strDescription;
    dc.DrawText(d, &descr, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    // Example: a label bottom of 20 with the separator on puts the line at y = 24 and the
    // description top at 29.
    int top = bottom + kMargin;
    if (m_Params.m_bDrawSeparator) {
      m_ySeparator = top;
      top += 1 + kMargin;
    }
    m_rectDescription = CRect(CPoint(kMargin, top), descr.Size());
    right = std::max(right, m_rectDescription.right);
    bottom = m_rectDescription.bottom;
  }
  dc.SelectObject(old);
  // The left and top margins are already in the coordinates; only the right and bottom ones are
  // added here.
  return CSize(right + kMargin, bottom + kMargin);
}

// Erasing is skipped because OnPaint fills the whole client area itself.
BOOL CBCGPToolTipCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CBCGPToolTipCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  BCGPGLOBAL_DATA& g = GetGlobalData();
  COLORREF clrText = 0, clrLine = 0;
  // The manager always fills first and supplies the text and line colours; the parameters then
  // paint over them or replace them where they give colours and the theme flag is off.
  CBCGPVisualManager::GetInstance()->OnFillToolTip(&dc, rect, clrText, clrLine);
  constexpr COLORREF kNone = static_cast<COLORREF>(-1);
  if (!m_Params.m_bVislManagerTheme) {
    if (m_Params.m_clrFill != kNone) {
      if (m_Params.m_clrFillGradient != kNone) {
        CBCGPDrawManager(dc).FillGradient(rect, m_Params.m_clrFill, m_Params.m_clrFillGradient, TRUE);
      } else {
        dc.FillSolidRect(&rect, m_Params.m_clrFill);
      }
    }
    if (m_Params.m_clrText != kNone) clrText = m_Params.m_clrText;
    if (m_Params.m_clrBorder != kNone) clrLine = m_Params.m_clrBorder;
  }
  // The frame uses the line colour on all four sides, so it is flat rather than 3-D.
  dc.Draw3dRect(&rect, clrLine, clrLine);
  if (!m_rectIcon.IsRectEmpty()) OnDrawIcon(&dc, m_rectIcon);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(clrText);
  BOOL bold = m_Params.m_bBoldLabel && !m_strDescription.IsEmpty();
  CFont* old = dc.SelectObject(bold ? &g.fontBold : &g.fontTooltip);
  CRect r = m_rectLabel;
  CString label = m_strShownLabel;
  dc.DrawText(label, &r, DT_SINGLELINE | DT_NOPREFIX);
  // The separator is one pixel high and runs between the side margins.
  if (m_ySeparator >= 0) dc.FillSolidRect(kMargin, m_ySeparator, rect.Width() - 2 * kMargin, 1, clrLine);
  if (!m_strDescription.IsEmpty()) {
    dc.SelectObject(&g.fontTooltip);
    CRect d = m_rectDescription;
    CString text = m_strDescription;
    dc.DrawText(text, &d, DT_WORDBREAK | DT_NOPREFIX);
  }
  dc.SelectObject(old);
}
