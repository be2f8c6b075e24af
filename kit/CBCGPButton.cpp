/*
 * Draws an owner-drawn push, check or radio button in four steps per paint: DrawItem calls
 * OnFillBackground, then OnDrawBorder, which shrinks the rectangle for the 3-D look, then OnDraw
 * for the image and caption, then OnDrawFocusRect. VisualState turns the owner-draw state,
 * m_bChecked and m_bHighlighted into the visual manager's button state. The mouse handlers keep
 * m_bHighlighted and a one-shot tip timer in step. Because the window becomes BS_OWNERDRAW, the
 * check state lives in m_bChecked, driven by clicks and by BM_GETCHECK and BM_SETCHECK.
 */
#include "kit/CBCGPButton.h"

#include "framework/ui/CDC.h"
#include "framework/ui/CFont.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPTipWnd.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPWorkspace.h"
#include "kit/KitBitmapPixels.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNCREATE(CBCGPButton, CButton)

BEGIN_MESSAGE_MAP(CBCGPButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
// The second click of a double click arrives as BN_DOUBLECLICKED; it toggles a check as well.
ON_CONTROL_REFLECT_EX(BN_DOUBLECLICKED, OnClicked)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
END_MESSAGE_MAP()

namespace {

// Timer id for the tip delay; OnTimer hands every other id to the base class.
constexpr UINT_PTR kButtonTipTimer = 0xE0A2;

// One picture of a resource as a one-image list of its own size.
BOOL ButtonLoadPicture(UINT resourceId, CBCGPToolBarImages& images) {
  // The list is cleared first, so an id of 0 or an unreadable resource leaves it empty, and OnDraw
  // then falls back to the normal image.
  images.Clear();
  if (!resourceId) return FALSE;
  zurerer::kit::ArgbImage picture;
  if (!zurerer::kit::ResourceArgb(resourceId, &picture)) return FALSE;
  images.SetImageSize(CSize(picture.width, picture.height));
  // The list's image size is set to the picture's own size. Success means the picture became image
  // 0, the image OnDraw draws.
  return images.AddImagePixels(picture.pixels) == 0;
}

}  // namespace

CBCGPButton::CBCGPButton() = default;

CBCGPButton::~CBCGPButton() {
  if (m_hWnd) DestroyWindow();
}

BOOL CBCGPButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CBCGPButton::PreSubclassWindow() {
  DWORD type = GetStyle() & BS_TYPEMASK;
  // The type is read before the style below replaces it with BS_OWNERDRAW, after which the window
  // system no longer treats the button as a check box or radio button.
  m_bCheckButton = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
  m_bRadioButton = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  m_bAutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

BOOL CBCGPButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID) {
  BOOL ok = ButtonLoadPicture(uiBmpResId, m_Images);
  ButtonLoadPicture(uiBmpHotResId, m_ImagesHot);
  ButtonLoadPicture(uiBmpDsblResID, m_ImagesDisabled);
  if (m_hWnd) Invalidate();
  return ok;
}

void CBCGPButton::SetToolTipText(LPCWSTR lpszToolTipText) {
  m_strToolTip = lpszToolTipText ? CString(lpszToolTipText) : CString();
}

CString CBCGPButton::GetShownTip() const { return m_pTip && m_pTip->IsShown() ? m_pTip->GetText() : CString(); }

CSize CBCGPButton::SizeToContent(BOOL, BOOL) {
  CSize size;
  if (m_Images.IsValid()) {
    size = m_Images.GetImageSize();
  } else {
    CString text;
    GetWindowText(text);
    CDC dc;
    dc.Attach(::GetDC(m_hWnd));
    CFont* old = dc.SelectObject(GetFont() ? GetFont() : &GetGlobalData().fontRegular);
    size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    ::ReleaseDC(m_hWnd, dc.Detach());
    // A caption alone gets 8 by 4 pixels of margin. For example, a 50 by 13 text gives 58 by 17,
    // and the 3-D look below makes that 64 by 23.
    size += CSize(8, 4);
  }
  if (m_nFlatStyle == BUTTONSTYLE_3D) size += CSize(6, 6);
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

BCGBUTTON_STATE CBCGPButton::VisualState(UINT uiState) const {
  if (uiState & ODS_DISABLED) return ButtonsIsRegular;
  // A disabled button is handled first, so even when checked it draws as regular. Otherwise a
  // checked button draws pressed, which shows check and radio state as a sunken button.
  if ((uiState & ODS_SELECTED) || m_bChecked) return ButtonsIsPressed;
  return m_bHighlighted ? ButtonsIsHighlighted : ButtonsIsRegular;
}

void CBCGPButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rect = lpDIS->rcItem;
  // Stored for OnFillBackground, whose parameters carry no item state.
  m_bPushed = (lpDIS->itemState & ODS_SELECTED) != 0;
  int saved = pDC->SaveDC();
  OnFillBackground(pDC, rect);
  // This is a copy because OnDrawBorder shrinks it for the content, while the focus rectangle uses
  // the full item rectangle.
  CRect inner = rect;
  OnDrawBorder(pDC, inner, lpDIS->itemState);
  OnDraw(pDC, inner, lpDIS->itemState);
  if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus) OnDrawFocusRect(pDC, rect);
  pDC->RestoreDC(saved);
}

void CBCGPButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
  BCGBUTTON_STATE state = VisualState(m_bPushed ? ODS_SELECTED : 0);
  if (m_bTransparent) {
    // The parent paints its background into this button's place.
    CWnd* parent = GetParent();
    CRect inParent = rectClient;
    MapWindowPoints(parent, &inParent);
    int saved = pDC->SaveDC();
    // Shifting the origin by the button's place in the parent makes the parent paint its own area
    // under the button. A button at (10,20) in the parent gets origin (-10,-20), so parent point
    // (10,20) lands on the button's (0,0).
    pDC->SetViewportOrg(-inParent.left, -inParent.top);
    parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()));
    pDC->RestoreDC(saved);
    return;
  }
  pDC->FillSolidRect(&rectClient, GetGlobalData().clrBtnFace);
  // 3-D buttons take the visual manager's face only with the kit's button look on; flat ones
  // show it while the pointer is on them or they are pressed.
  BOOL face = m_nFlatStyle == BUTTONSTYLE_3D ? GetGlobalData().m_bUseWinXPButtonLook : state != ButtonsIsRegular;
  if (face) CBCGPVisualManager::GetInstance()->OnFillButtonFace(pDC, rectClient, state);
}

void CBCGPButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
  BCGBUTTON_STATE state = VisualState(uiState);
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  switch (m_nFlatStyle) {
    case BUTTONSTYLE_NOBORDERS:
      break;
    case BUTTONSTYLE_3D:
      // Pressed swaps the ring colours so that the dark edges are on the top and left. The outer
      // ring uses the darkest and lightest colours, the inner ring the softer pair.
      if (state == ButtonsIsPressed) {
        pDC->Draw3dRect(&rectClient, g.clrBtnDkShadow, g.clrBtnHilite);
        rectClient.DeflateRect(1, 1);
        pDC->Draw3dRect(&rectClient, g.clrBtnShadow, g.clrBtnLight);
      } else {
        pDC->Draw3dRect(&rectClient, g.clrBtnHilite, g.clrBtnDkShadow);
        rectClient.DeflateRect(1, 1);
        pDC->Draw3dRect(&rectClient, g.clrBtnLight, g.clrBtnShadow);
      }
      // Each of the two rings is one pixel wide, so the content starts 2 pixels inside each side.
      // The flat looks below leave the rectangle unchanged.
      rectClient.DeflateRect(1, 1);
      break;
    case BUTTONSTYLE_FLAT:
    case BUTTONSTYLE_SEMIFLAT:
      CBCGPVisualManager::GetInstance()->OnDrawButtonBorder(pDC, rectClient, state);
      break;
  }
}

void CBCGPButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
  BOOL disabled = (uiState & ODS_DISABLED) != 0;
  CRect content = rect;
  // A pressed 3-D button moves its content one pixel right and one pixel down.
  if (m_nFlatStyle == BUTTONSTYLE_3D && VisualState(uiState) == ButtonsIsPressed) content.OffsetRect(1, 1);
  CString text;
  GetWindowText(text);
  BOOL withText = m_bDrawText && !text.IsEmpty();
  if (m_Images.IsValid()) {
    const CBCGPToolBarImages* images = &m_Images;
    // When a disabled button has no disabled image, its normal image is drawn greyed through the
    // last argument of Draw.
    if (disabled && m_ImagesDisabled.IsValid()) {
      images = &m_ImagesDisabled;
    } else if (!disabled && m_bHighlighted && m_ImagesHot.IsValid()) {
      images = &m_ImagesHot;
    }
    CSize size = images->GetImageSize();
    // With a caption, the image sits 4 pixels from the left and the text starts 4 pixels after it.
    // Without one, the image is centred: a 16-pixel image in 40 pixels starts 12 pixels in.
    int x = withText ? content.left + 4 : content.left + (content.Width() - size.cx) / 2;
    int y = content.top + (content.Height() - size.cy) / 2;
    images->Draw(pDC, x, y, 0, disabled && images == &m_Images);
    if (withText) content.left = x + size.cx + 4;
  }
  if (!withText) return;
  CFont* old = pDC->SelectObject(GetFont() ? GetFont() : &GetGlobalData().fontRegular);
  OnDrawText(pDC, content, text, DT_SINGLELINE | DT_VCENTER | (m_Images.IsValid() ? DT_LEFT : DT_CENTER), uiState);
  pDC->SelectObject(old);
}

void CBCGPButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor((uiState & ODS_DISABLED) ? GetGlobalData().clrGrayedText : GetGlobalData().clrBtnText);
  CRect r = rect;
  CString text = strText;
  pDC->DrawText(text, &r, uiDTFlags);
}

void CBCGPButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
  CRect r = rectClient;
  r.DeflateRect(3, 3);
  pDC->DrawFocusRect(&r);
}

void CBCGPButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    // Tracking starts at the first move after the pointer enters, so the highlight and tip timer
    // are set once per visit. If TrackMouseEvent fails, m_bTracking stays FALSE and the next move
    // tries again.
    m_bTracking = ::TrackMouseEvent(&track);
    m_bHighlighted = TRUE;
    Invalidate(FALSE);
    if (!m_strToolTip.IsEmpty()) SetTimer(kButtonTipTimer, CBCGPToolBar::kTipDelayMs);
  }
  CButton::OnMouseMove(nFlags, point);
}

void CBCGPButton::OnMouseLeave() {
  m_bTracking = FALSE;
  m_bHighlighted = FALSE;
  KillTimer(kButtonTipTimer);
  if (m_pTip) m_pTip->Hide();
  Invalidate(FALSE);
  CButton::OnMouseLeave();
}

void CBCGPButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kButtonTipTimer) {
    CButton::OnTimer(nIDEvent);
    return;
  }
  // The timer is killed first so that it fires only once per visit. The tip window is made on its
  // first showing and reused after that.
  KillTimer(kButtonTipTimer);
  if (!m_pTip) m_pTip = std::make_unique<CBCGPTipWnd>();
  CRect rect;
  GetWindowRect(&rect);
  // The tip is placed in screen coordinates, 2 pixels below the button's lower left corner.
  m_pTip->Show(m_strToolTip, CPoint(rect.left, rect.bottom + 2), KitToolTipParams(BCGP_TOOLTIP_TYPE_BUTTON));
}

BOOL CBCGPButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The hand shows only over the client area; every other hit-test area keeps the base class's
  // cursor.
  if (!m_bHandCursor || nHitTest != HTCLIENT) return CButton::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
  return TRUE;
}

void CBCGPButton::OnDestroy() {
  m_pTip.reset();
  CButton::OnDestroy();
}

// DrawItem paints every pixel, so skipping the erase avoids a flash of the default background.
BOOL CBCGPButton::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CBCGPButton::OnClicked() {
  if (m_bAutoCheck) {
    // A click only turns a radio button on, while a check box toggles. Nothing here turns off the
    // other radio buttons of a group.
    m_bChecked = m_bRadioButton ? TRUE : !m_bChecked;
    Invalidate(FALSE);
  }
  return FALSE;  // the parent hears of the click as well
}

LRESULT CBCGPButton::OnGetCheck(WPARAM, LPARAM) { return m_bChecked ? BST_CHECKED : BST_UNCHECKED; }

LRESULT CBCGPButton::OnSetCheck(WPARAM wParam, LPARAM) {
  // Only BST_CHECKED checks the button; both BST_UNCHECKED and BST_INDETERMINATE clear it.
  m_bChecked = wParam == BST_CHECKED;
  Invalidate(FALSE);
  return 0;
}
