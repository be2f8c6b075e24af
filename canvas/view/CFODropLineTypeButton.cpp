/*
 * Runs the pen-style drop button. It sizes itself as a drop button and paints the current style as
 * a line through two off-screen buffers. On a click, Space or Down it creates a
 * CFOLineTypePopupWnd under itself. The popup answers with OK, cancel or custom messages:
 * TakeAnswer stores the style, deletes the popup and clears the dropped state, and OK and cancel
 * are then sent on to the parent captured at layout time. DDX_DropButton moves the value between a
 * dialog variable and the button.
 */
#include "canvas/view/CFODropLineTypeButton.h"

#include <algorithm>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFODropLineTypeWnd.h"
#include "canvas/view/CFOLineTypeCellObj.h"
#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/CDataExchange.h"
#include "framework/ui/CPaintDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/Controls.h"

BEGIN_MESSAGE_MAP(CFODropLineTypeButton, CButton)
ON_WM_CREATE()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(WM_FO_SELECTLINETYPEOK, OnSelectOK)
ON_MESSAGE(WM_FO_SELECTLINETYPECANCEL, OnSelectCancel)
ON_MESSAGE(WM_FO_SELECTLINETYPECUSTOM, OnSelectCustom)
END_MESSAGE_MAP()

CFODropLineTypeButton::~CFODropLineTypeButton() {
  delete m_pPopup;
  if (m_hWnd != nullptr) DestroyWindow();
}

void CFODropLineTypeButton::PreSubclassWindow() {
  // Owner drawing is forced on a subclassed button so DrawItem, not the default button face,
  // paints it.
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
  LayoutDropButton();
}

int CFODropLineTypeButton::OnCreate(LPCREATESTRUCTW create) {
  const int result = CButton::OnCreate(create);
  if (result != -1) LayoutDropButton();
  return result;
}

void CFODropLineTypeButton::LayoutDropButton() {
  // The parent is taken here, at subclass or create time, as the window that later gets every
  // notification.
  m_pNotifyWnd = GetParent();
  const int cxe = GetSystemMetrics(SM_CXEDGE), cye = GetSystemMetrics(SM_CYEDGE) + 1;
  // d is the drop-button height: the largest of five edges and the thumb sizes. With edges of 2
  // and thumbs of 16, cye is 3 and d is max(10, 16, 15, 16) = 16, so the height is 16 + 6 = 22 and
  // the least width is 2 * (2 + 16) = 36.
  const int d = std::max({5 * cxe, GetSystemMetrics(SM_CXHTHUMB), 5 * cye, GetSystemMetrics(SM_CYVTHUMB)});
  CRect rect;
  GetWindowRect(&rect);
  // Window coordinates go to the parent's client space because SetWindowPos places a child in
  // those; without a parent they stay in screen coordinates.
  if (m_pNotifyWnd != nullptr) m_pNotifyWnd->ScreenToClient(&rect);
  const int width = std::max(static_cast<int>(rect.Width()), 2 * (cxe + d));
  SetWindowPos(nullptr, rect.left, rect.top, width, d + 2 * cye, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFODropLineTypeButton::DropDown() {
  m_bDropped = TRUE;
  // Any earlier popup is deleted first so at most one exists.
  delete m_pPopup;
  m_pPopup = new CFOLineTypePopupWnd;
  CRect rect;
  GetWindowRect(&rect);
  // Bit 0 in the flags picks the placement done by FOPlacePopup. m_bOpen records whether the
  // window was made, and TakeAnswer deletes the popup only when it is set.
  m_bOpen = m_pPopup->Create(WS_POPUP | WS_VISIBLE | 1, rect, this, m_nValue, m_nPopupWidth, m_nPopupHeight, 0);
  // Repaints so the value area shows the dropped highlight.
  Invalidate(FALSE);
}

void CFODropLineTypeButton::OnClicked() { DropDown(); }

void CFODropLineTypeButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Space and Down open the picker; other keys keep the button's default handling.
  if (key == VK_SPACE || key == VK_DOWN) DropDown();
  else CButton::OnKeyDown(key, repeat, flags);
}

// Arrow keys are asked for so Down reaches OnKeyDown inside a dialog instead of moving focus.
UINT CFODropLineTypeButton::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_BUTTON; }

// Background erasing is skipped because OnPaint and DrawItem fill the whole face.
BOOL CFODropLineTypeButton::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

BOOL CFODropLineTypeButton::TakeAnswer(int value, BOOL keep) {
  const int before = m_nValue;
  m_bDropped = FALSE;
  // When no popup was made nothing is deleted and the value stays, but the dropped state still
  // ends.
  if (m_bOpen) {
    // With keep set the answer's value is ignored and the style from before the drop stays.
    if (!keep) SetValue(value);
    // The picker posted this answer and is no longer on the stack: it can go.
    delete m_pPopup;
    m_pPopup = nullptr;
    m_bOpen = FALSE;
  }
  // Compared with the value on entry, so an OK with the same style reports no change.
  return m_nValue != before;
}

void CFODropLineTypeButton::Notify(UINT message, WPARAM value) {
  // Sent synchronously with the button's control id in lParam; nothing is sent when there is no
  // parent window.
  if (m_pNotifyWnd != nullptr && m_pNotifyWnd->GetSafeHwnd() != nullptr)
    m_pNotifyWnd->SendMessage(message, value, static_cast<LPARAM>(GetDlgCtrlID()));
}

LRESULT CFODropLineTypeButton::OnSelectOK(WPARAM wParam, LPARAM /*lParam*/) {
  const BOOL changed = TakeAnswer(static_cast<int>(wParam), FALSE);
  // The parent hears the OK before the change message, each with the stored style.
  Notify(WM_FO_SELECTLINETYPEOK, static_cast<WPARAM>(m_nValue));
  if (changed) Notify(WM_FO_LINETYPECHANGED, static_cast<WPARAM>(m_nValue));
  InvalidateRect(nullptr, FALSE);
  return 0;
}

// A cancel keeps the style the button held before it dropped down: the arrow keys move the picker's
// style without telling anyone, so taking it here would show a style the owner never chose.
LRESULT CFODropLineTypeButton::OnSelectCancel(WPARAM wParam, LPARAM /*lParam*/) {
  TakeAnswer(static_cast<int>(wParam), TRUE);
  Notify(WM_FO_SELECTLINETYPECANCEL, static_cast<WPARAM>(m_nValue));
  InvalidateRect(nullptr, FALSE);
  return 0;
}

// A custom answer stores the style and closes the picker but sends the parent nothing.
LRESULT CFODropLineTypeButton::OnSelectCustom(WPARAM wParam, LPARAM /*lParam*/) {
  TakeAnswer(static_cast<int>(wParam), FALSE);
  InvalidateRect(nullptr, FALSE);
  return 0;
}

void CFODropLineTypeButton::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  // If either buffer cannot be made, the default painting goes straight to the screen DC.
  if (!mem.CreateCompatibleDC(&paint) || !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) {
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(paint.GetSafeHdc()), 0);
    return;
  }
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bitmap.GetSafeHandle());
  // The buffer is filled with the window frame colour first, so any pixel the default painting
  // leaves untouched shows that colour.
  mem.FillSolidRect(&client, FOGetGlobalData().clrWindowFrame);
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
  CRect clip;
  paint.GetClipBox(&clip);
  // Only the invalid clip box is copied back from the buffer.
  paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &mem, clip.left, clip.top, SRCCOPY);
  ::SelectObject(mem.GetSafeHdc(), old);
}

void CFODropLineTypeButton::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* target = CDC::FromHandle(item->hDC);
  const CRect rect = item->rcItem;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(target) || !bitmap.CreateCompatibleBitmap(target, rect.Width(), rect.Height())) {
    DrawContent(target, item);
    return;
  }
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bitmap.GetSafeHandle());
  // A copy of the draw item points DrawContent at the buffer with a rectangle starting at zero,
  // leaving the caller's struct alone.
  DRAWITEMSTRUCT local = *item;
  local.hDC = mem.GetSafeHdc();
  local.rcItem = CRect(0, 0, rect.Width(), rect.Height());
  // SaveDC and RestoreDC undo the clip region DrawContent adds before the buffer is copied out.
  mem.SaveDC();
  DrawContent(&mem, &local);
  mem.RestoreDC(-1);
  target->BitBlt(0, 0, rect.Width(), rect.Height(), &mem, 0, 0, SRCCOPY);
  ::SelectObject(mem.GetSafeHdc(), old);
}

void CFODropLineTypeButton::DrawContent(CDC* dc, const DRAWITEMSTRUCT* item) {
  // The button draws as focused while the picker is dropped, even when focus has moved to the
  // popup.
  const BOOL focused = (item->itemState & ODS_FOCUS) != 0 || m_bDropped;
  const BOOL disabled = (item->itemState & ODS_DISABLED) != 0;
  CRect area = item->rcItem;
  dc->FillSolidRect(&area, disabled ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
  dc->DrawEdge(&area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // The arrow takes a scroll-bar width at the right. DFCS_ADJUSTRECT shrinks only the copy box, so
  // arrow keeps its full size for placing the value area.
  CRect arrow(area.right - GetSystemMetrics(SM_CXVSCROLL), area.top, area.right, area.bottom);
  UINT state = DFCS_SCROLLDOWN | DFCS_ADJUSTRECT;
  if (item->itemState & ODS_SELECTED) state |= DFCS_PUSHED | DFCS_FLAT;
  if (disabled) state |= DFCS_INACTIVE;
  CRect box = arrow;
  dc->DrawFrameControl(&box, DFC_SCROLL, state);
  // The value area ends 2 pixels short of the arrow.
  CRect value(area.left, area.top, arrow.left - 2, area.bottom);
  if (focused) dc->FillSolidRect(&value, FOGetGlobalData().clrActiveCaption);
  value.DeflateRect(2, 2);
  dc->IntersectClipRect(&value);
  // A white line on the caption colour when focused, black otherwise; the pen is deleted after
  // being deselected.
  HPEN pen = FOCreateLineTypePen(m_nValue, focused ? RGB(255, 255, 255) : RGB(0, 0, 0));
  HGDIOBJ oldPen = ::SelectObject(dc->GetSafeHdc(), pen);
  // The line runs through the vertical middle: a value area from 4 to 16 gives a line at y = 10.
  const int middle = value.top + value.Height() / 2;
  dc->MoveTo(value.left, middle);
  dc->LineTo(value.right, middle);
  ::SelectObject(dc->GetSafeHdc(), oldPen);
  ::DeleteObject(pen);
  if (focused) {
    ::FrameRect(dc->GetSafeHdc(), &value, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    dc->DrawFocusRect(&value);
  }
}

void DDX_DropButton(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  // Only a control that is a CFODropLineTypeButton takes part; with any other control, both value
  // and control are left as they are.
  auto* button = dynamic_cast<CFODropLineTypeButton*>(CWnd::FromHandlePermanent(control));
  if (button == nullptr) return;
  if (pDX->m_bSaveAndValidate) value = button->GetValue();
  else button->SetValue(value);
}
