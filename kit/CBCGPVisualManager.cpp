/*
 * Implements the shared visual manager and its classic look. One instance lives in a
 * function-local static slot, together with the class to create. GetInstance builds it on first
 * use from that class through the runtime-class factory and runs OnUpdateSystemColors once.
 * SetDefaultManager swaps the class and rebuilds at once, and DestroyInstance drops the object so
 * that the next GetInstance makes a fresh one. The drawing methods paint with the kit's global
 * colours.
 */
#include "kit/CBCGPVisualManager.h"

#include <memory>

#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CWnd.h"
#include "kit/BCGPGlobalData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManager, CObject)

namespace {

struct VisualManagerState {
  std::unique_ptr<CBCGPVisualManager> instance;
  CRuntimeClass* defaultClass = nullptr;
};

VisualManagerState& VisualManagerSlot() {
  // The static is built on the first call, so it exists before any caller uses it, wherever that
  // caller runs.
  static VisualManagerState state;
  return state;
}

}  // namespace

CBCGPVisualManager* CBCGPVisualManager::GetInstance() {
  VisualManagerState& s = VisualManagerSlot();
  if (!s.instance) {
    CRuntimeClass* cls = s.defaultClass ? s.defaultClass : RUNTIME_CLASS(CBCGPVisualManager);
    // The cast holds because SetDefaultManager admits only classes derived from this one.
    s.instance.reset(static_cast<CBCGPVisualManager*>(cls->CreateObject()));
    s.instance->OnUpdateSystemColors();
  }
  return s.instance.get();
}

BOOL CBCGPVisualManager::SetDefaultManager(CRuntimeClass* pRTI) {
  // A refused class leaves the current class and instance untouched.
  if (!pRTI || !pRTI->IsDerivedFrom(RUNTIME_CLASS(CBCGPVisualManager)) || !pRTI->m_pfnCreateObject) return FALSE;
  VisualManagerState& s = VisualManagerSlot();
  s.defaultClass = pRTI;
  // The old manager is deleted before the new one is made, so any pointer obtained earlier from
  // GetInstance no longer points to a live manager.
  s.instance.reset();
  GetInstance();
  return TRUE;
}

// defaultClass is kept, so the rebuilt instance is of the same class.
void CBCGPVisualManager::DestroyInstance() { VisualManagerSlot().instance.reset(); }

void CBCGPVisualManager::OnUpdateSystemColors() {}

void CBCGPVisualManager::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient, CRect, BOOL) {
  pDC->FillSolidRect(&rectClient, GetGlobalData().clrBarFace);
}

void CBCGPVisualManager::OnFillButtonFace(CDC* pDC, CRect rect, BCGBUTTON_STATE) {
  pDC->FillSolidRect(&rect, GetGlobalData().clrBtnFace);
}

void CBCGPVisualManager::OnDrawButtonBorder(CDC* pDC, CRect rect, BCGBUTTON_STATE state) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  // Pressed draws shadow at the top-left and highlight at the bottom-right, so the button looks
  // sunken; highlighted draws the reverse, so it looks raised; regular buttons get no border.
  if (state == ButtonsIsPressed) {
    pDC->Draw3dRect(&rect, g.clrBtnShadow, g.clrBtnHilite);
  } else if (state == ButtonsIsHighlighted) {
    pDC->Draw3dRect(&rect, g.clrBtnHilite, g.clrBtnShadow);
  }
}

COLORREF CBCGPVisualManager::OnFillHighlightedItem(CDC* pDC, CRect rect) {
  pDC->FillSolidRect(&rect, GetGlobalData().clrHilite);
  return GetGlobalData().clrTextHilite;
}

// The classic menu: the bar face inside a raised 3-D edge (light and dark shadow outside,
// highlight and shadow inside), with one more pixel of face before the items.
void CBCGPVisualManager::OnFillPopupMenuBackground(CDC* pDC, CRect rect) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  pDC->FillSolidRect(&rect, g.clrBarFace);
  pDC->Draw3dRect(&rect, g.clrBarLight, g.clrBarDkShadow);
  // The two one-pixel frames plus the extra pixel of face make the 3 that GetPopupMenuBorderSize
  // reports.
  rect.DeflateRect(1, 1);
  pDC->Draw3dRect(&rect, g.clrBarHilite, g.clrBarShadow);
}

int CBCGPVisualManager::GetPopupMenuBorderSize() const { return 3; }

COLORREF CBCGPVisualManager::GetMenuTextColor(BOOL bDisabled) const {
  return bDisabled ? GetGlobalData().clrGrayedText : GetGlobalData().clrBarText;
}

BOOL CBCGPVisualManager::OnSetWindowRegion(CWnd*, CSize) { return FALSE; }

BOOL CBCGPVisualManager::OnNcPaint(CWnd*) { return FALSE; }

BOOL CBCGPVisualManager::OnRedrawFrame(CWnd*) { return FALSE; }

BOOL CBCGPVisualManager::OnFillDialogBackground(CDC* pDC, CWnd*, CRect rect) {
  pDC->FillSolidRect(&rect, GetGlobalData().clrBtnFace);
  return TRUE;
}

void CBCGPVisualManager::OnFillToolTip(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  pDC->FillSolidRect(&rect, g.clrInfoBk);
  // The text and the frame both use the info text colour.
  clrText = g.clrInfoText;
  clrLine = g.clrInfoText;
}

void CBCGPVisualManager::DrawTipText(CDC* pDC, CRect rect, const CString& strText) {
  HGDIOBJ font = GetGlobalData().fontTooltip.GetSafeHandle();
  // The previous font is restored afterwards, so the DC is left as it was given.
  HGDIOBJ old = pDC->SelectObject(font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
  // The system colour is read directly here, not the kit's global copy of it.
  pDC->SetTextColor(::GetSysColor(COLOR_INFOTEXT));
  pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(strText, &rect, DT_WORDBREAK);
  pDC->SelectObject(old);
}

void CBCGPVisualManager::OnFillPopupWindowBackground(CDC* pDC, CRect rect) {
  pDC->FillSolidRect(&rect, GetGlobalData().clrBarFace);
}

COLORREF CBCGPVisualManager::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption) {
  pDC->FillSolidRect(&rectCaption, GetGlobalData().clrActiveCaption);
  return GetGlobalData().clrCaptionText;
}

void CBCGPVisualManager::OnDrawPopupWindowBorder(CDC* pDC, CRect rect) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  // Uses the same raised double frame as popup menus, without the fill.
  pDC->Draw3dRect(&rect, g.clrBarLight, g.clrBarDkShadow);
  rect.DeflateRect(1, 1);
  pDC->Draw3dRect(&rect, g.clrBarHilite, g.clrBarShadow);
}
