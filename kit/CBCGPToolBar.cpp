/*
 * A single row of buttons laid left to right from the borders, each sized from the button size or
 * from its measured text, and painted into a memory DC through the visual manager. Pointer moves
 * set the hot button and arm a one-shot timer that shows its tip. A press captures the pointer; a
 * release over the same button toggles a check box and sends WM_COMMAND to the owner. Idle updates
 * run one CCmdUI per button against the owner. One process-wide slot holds the menu images and
 * their map from command to image index.
 */
#include "kit/CBCGPToolBar.h"

#include <algorithm>
#include <map>

#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CPaintDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPMemDC.h"
#include "kit/CBCGPTipWnd.h"
#include "kit/CBCGPVisualManager.h"
#include "kit/CBCGPWorkspace.h"
#include "kit/KitResources.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNCREATE(CBCGPToolBar, CWnd)

UINT BCGMResetToolbarMessage() { return ::RegisterWindowMessageW(u"BCGTOOLBAR_RESETTOOLBAR"); }
// Registered once during static initialisation, so every toolbar shares this one message number.
const UINT BCGM_RESETTOOLBAR = BCGMResetToolbarMessage();

BEGIN_MESSAGE_MAP(CBCGPToolBar, CWnd)
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Id of the one-shot tip timer; OnTimer kills it before showing the tip.
constexpr UINT_PTR kToolBarTipTimer = 0xE0A1;
constexpr int kToolBarSeparatorWidth = 8;

// The buttons' state as update handlers set it.
class CToolBarCmdUI : public CCmdUI {
 public:
  // Update handlers write straight into the button's style bits, and only that button is repainted
  // when a bit changes.
  CToolBarCmdUI(CBCGPToolBar* bar, CBCGPToolbarButton* button) : bar_(bar), button_(button) {}
  void Enable(BOOL bOn) override {
    // Records that a handler set the enable state.
    m_bEnableChanged = TRUE;
    Set(bOn ? 0 : TBBS_DISABLED, TBBS_DISABLED);
  }
  void SetCheck(int nCheck) override {
    // 1 checks and 2 shows indeterminate; any other value clears both bits.
    Set(nCheck == 1 ? TBBS_CHECKED : nCheck == 2 ? TBBS_INDETERMINATE : 0, TBBS_CHECKED | TBBS_INDETERMINATE);
  }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  // Update handlers cannot change a toolbar button's text.
  void SetText(LPCWSTR) override {}

 private:
  // Replaces only the bits in mask. Enable(FALSE) on a style of TBBS_CHECKED gives
  // TBBS_CHECKED|TBBS_DISABLED, and a style left unchanged skips the repaint.
  void Set(UINT bits, UINT mask) {
    UINT style = (button_->m_nStyle & ~mask) | bits;
    if (style == button_->m_nStyle) return;
    button_->m_nStyle = style;
    CRect r = button_->Rect();
    bar_->InvalidateRect(&r);
  }
  CBCGPToolBar* bar_;
  CBCGPToolbarButton* button_;
};

// The images popup menus share, and each command id's index in that list.
struct ToolBarMenuImages {
  CBCGPToolBarImages images;
  std::map<UINT, int> commands;
};

// A function-local static, built on first use and shared by every toolbar.
ToolBarMenuImages& ToolBarMenuImageSlot() {
  static ToolBarMenuImages slot;
  return slot;
}

}  // namespace

CBCGPToolBar::CBCGPToolBar() = default;

CBCGPToolBar::~CBCGPToolBar() {
  if (m_hWnd) DestroyWindow();
}

BOOL CBCGPToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  m_dwCtrlStyle = dwCtrlStyle;
  // Bar style bits (CBRS_*) are kept apart from the window style. Only the remaining bits reach
  // the window, which starts empty and is sized by its parent or by OnSizeParent.
  m_dwBarStyle = dwStyle & CBRS_ALL;
  m_rcBorders = rcBorders;
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
  return CWnd::CreateEx(0, cls, u"", dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CBCGPToolBar::OnDestroy() {
  // The tip window is hidden and freed with the bar.
  HideTip();
  m_pTip.reset();
  CWnd::OnDestroy();
}

// The menu and disabled image resources are not read: popup menus take their images from
// AddImagesFromToolBar and disabled buttons are drawn in grey from the normal images.
BOOL CBCGPToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT, BOOL bLocked, UINT, UINT, UINT uiHotResID) {
  zurerer::kit::ToolBarResource res;
  if (!zurerer::kit::ReadToolBarResource(uiResID, &res)) return FALSE;
  // Both image lists load into locals before either replaces the current ones, so any FALSE return
  // leaves the bar unchanged.
  CBCGPToolBarImages images, hot;
  images.SetImageSize(res.sizeButton);
  hot.SetImageSize(res.sizeButton);
  if (!images.Load(uiColdResID ? uiColdResID : uiResID)) return FALSE;
  if (uiHotResID && !hot.Load(uiHotResID)) return FALSE;
  m_Images = std::move(images);
  m_ImagesHot = std::move(hot);
  // The button is the image size plus 7 each way: 16x15 images give 23x22 buttons.
  m_sizeButton = CSize(res.sizeButton.cx + 7, res.sizeButton.cy + 7);
  m_bLocked = bLocked;
  m_buttons.clear();
  int image = 0;
  for (UINT id : res.commands) {
    // Each nonzero id takes the next image in order; a zero id becomes a separator with no image.
    auto button = std::make_unique<CBCGPToolbarButton>(id, id ? image++ : -1);
    if (!id) button->m_nStyle = TBBS_SEPARATOR;
    m_buttons.push_back(std::move(button));
  }
  // Indexes from the old buttons may no longer exist, so hot and pressed are cleared.
  m_iHot = m_iPressed = -1;
  AdjustLocations();
  UpdateTooltips();
  if (m_hWnd) {
    Invalidate();
    // Tells the owner the buttons were rebuilt, with the resource id in wParam.
    if (CWnd* owner = GetOwner()) owner->SendMessage(BCGM_RESETTOOLBAR, uiResID);
  }
  return TRUE;
}

void CBCGPToolBar::SetBarStyle(DWORD dwStyle) {
  m_dwBarStyle = dwStyle & CBRS_ALL;
  if (m_hWnd) Invalidate();
}

CBCGPToolbarButton* CBCGPToolBar::GetButton(int iIndex) const {
  // Null for any index out of range; the lookups below rely on this.
  return iIndex >= 0 && iIndex < GetCount() ? m_buttons[static_cast<size_t>(iIndex)].get() : nullptr;
}

UINT CBCGPToolBar::GetItemID(int nIndex) const {
  CBCGPToolbarButton* b = GetButton(nIndex);
  return b ? b->m_nID : 0;
}

// Returns the first non-separator button with the id, so a search for 0 never matches a separator.
int CBCGPToolBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (!m_buttons[static_cast<size_t>(i)]->IsSeparator() && m_buttons[static_cast<size_t>(i)]->m_nID == nIDFind)
      return i;
  return -1;
}

void CBCGPToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  CBCGPToolbarButton* b = GetButton(nIndex);
  *lpRect = b ? b->Rect() : CRect();
}

UINT CBCGPToolBar::GetButtonStyle(int nIndex) const {
  CBCGPToolbarButton* b = GetButton(nIndex);
  return b ? b->m_nStyle : 0;
}

void CBCGPToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  CBCGPToolbarButton* b = GetButton(nIndex);
  if (!b) return;
  b->m_nStyle = nStyle;
  // A style can hide a button or make it a separator, which changes widths, so every button is
  // placed again.
  AdjustLocations();
  if (m_hWnd) Invalidate();
}

BOOL CBCGPToolBar::ReplaceButton(int iIndex, CBCGPToolbarButton* pButton) {
  // Taken into ownership at once, so the button is freed on the FALSE return too.
  std::unique_ptr<CBCGPToolbarButton> owned(pButton);
  if (!owned || iIndex < 0 || iIndex >= GetCount()) return FALSE;
  // A negative image index takes the replaced button's image.
  if (owned->m_iImage < 0) owned->m_iImage = m_buttons[static_cast<size_t>(iIndex)]->m_iImage;
  m_buttons[static_cast<size_t>(iIndex)] = std::move(owned);
  AdjustLocations();
  // Tips are rebuilt because the new button may give a different tip.
  UpdateTooltips();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CBCGPToolBar::SetToolBarBtnText(UINT nBtnIndex, LPCWSTR szText, BOOL bShowText, BOOL bShowImage) {
  CBCGPToolbarButton* b = GetButton(static_cast<int>(nBtnIndex));
  if (!b || b->IsSeparator()) return FALSE;
  // Null text falls back to the command's tip; when there is none, nothing changes and FALSE is
  // returned.
  if (szText) {
    b->m_strText = szText;
  } else if (!OnUserToolTip(b, b->m_strText)) {
    return FALSE;
  }
  b->m_bText = bShowText;
  b->m_bImage = bShowImage;
  AdjustLocations();
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CBCGPToolBar::HitTest(CPoint point) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CBCGPToolbarButton& b = *m_buttons[static_cast<size_t>(i)];
    // Separators are never hit. Hidden buttons have zero-width rects, so the point test never
    // matches them either.
    if (!b.IsSeparator() && b.Rect().PtInRect(point)) return i;
  }
  return -1;
}

CSize CBCGPToolBar::GetButtonSize(const CBCGPToolbarButton& button) const {
  // A hidden button takes no space; a separator has a fixed width and the button height.
  if (button.m_nStyle & TBBS_HIDDEN) return CSize(0, 0);
  if (button.IsSeparator()) return CSize(kToolBarSeparatorWidth, m_sizeButton.cy);
  CSize size = m_sizeButton;
  if (button.m_bText && !button.m_strText.IsEmpty()) {
    CDC dc;
    dc.Attach(::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr));  // measures only: no screen copy
    CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
    int text = dc.GetTextExtent(button.m_strText).cx;
    dc.SelectObject(old);
    ::DeleteDC(dc.Detach());
    // With text, the width is the image cell (or 4 pixels without an image) plus the text plus 4:
    // a 23-wide button with 40 pixels of text gives 67.
    size.cx = (button.m_bImage ? m_sizeButton.cx : 4) + text + 4;
  }
  return size;
}

void CBCGPToolBar::AdjustLocations() {
  // Buttons go left to right from the left border, all on the top border, with no wrapping.
  int x = m_rcBorders.left;
  for (auto& b : m_buttons) {
    CSize size = GetButtonSize(*b);
    b->SetRect(CRect(x, m_rcBorders.top, x + size.cx, m_rcBorders.top + size.cy));
    x += size.cx;
  }
}

CSize CBCGPToolBar::CalcFixedLayout(BOOL bStretch, BOOL) {
  // Width sums every button plus both side borders; height is one button plus the top and bottom
  // borders. Three 23x22 buttons with 1-pixel borders give 71x24.
  int width = m_rcBorders.left + m_rcBorders.right;
  for (auto& b : m_buttons) width += GetButtonSize(*b).cx;
  CSize size(width, m_sizeButton.cy + m_rcBorders.top + m_rcBorders.bottom);
  if (bStretch && m_hWnd && GetParent()) {
    CRect parent;
    GetParent()->GetClientRect(&parent);
    // Stretching keeps the computed height but takes the parent's full client width.
    size.cx = parent.Width();
  }
  return size;
}

BOOL CBCGPToolBar::OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const {
  if (!pButton || pButton->IsSeparator()) return FALSE;
  CString text;
  // Reads the string resource with the command's id: "Open a file\nOpen\nmore" gives the tip
  // "Open". A string with no line feed gives no tip.
  if (!text.LoadString(pButton->m_nID)) return FALSE;
  int first = text.Find(u'\n');
  if (first < 0) return FALSE;
  CString rest = text.Mid(first + 1);
  int second = rest.Find(u'\n');
  strTTText = second < 0 ? rest : rest.Left(second);
  return !strTTText.IsEmpty();
}

void CBCGPToolBar::UpdateTooltips() {
  // One entry per button, empty where there is no tip, so m_tips indexes match m_buttons.
  m_tips.assign(m_buttons.size(), CString());
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CString tip;
    if (OnUserToolTip(m_buttons[i].get(), tip)) m_tips[i] = tip;
  }
}

// Empty unless the tip window exists and is visible.
CString CBCGPToolBar::GetShownTip() const { return m_pTip && m_pTip->IsShown() ? m_pTip->GetText() : CString(); }

void CBCGPToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  for (int i = 0; i < GetCount(); ++i) {
    CBCGPToolbarButton* b = m_buttons[static_cast<size_t>(i)].get();
    if (b->IsSeparator()) continue;
    // One CCmdUI per non-separator button. DoUpdate passes it through the target's update
    // handlers, which reach the button through the overrides above.
    CToolBarCmdUI state(this, b);
    state.m_nID = b->m_nID;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

LRESULT CBCGPToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // Hidden bars skip the update; wParam carries the disable-if-no-handler flag.
  if (IsWindowVisible()) {
    if (CWnd* owner = GetOwner()) OnUpdateCmdUI(owner, static_cast<BOOL>(wParam));
  }
  return 0;
}

LRESULT CBCGPToolBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // Only a visible bar aligned to the top or bottom takes space; otherwise the layout rectangle is
  // left alone.
  if (!IsWindowVisible() || !(m_dwBarStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))) return 0;
  int height = CalcFixedLayout(FALSE, TRUE).cy;
  RECT& r = layout->rect;
  // Takes its height from the top or bottom of the remaining rectangle and shrinks it, so later
  // bars and the view fit in what is left.
  if (m_dwBarStyle & CBRS_ALIGN_TOP) {
    MoveWindow(r.left, r.top, r.right - r.left, height);
    r.top += height;
  } else {
    MoveWindow(r.left, r.bottom - height, r.right - r.left, height);
    r.bottom -= height;
  }
  return 0;
}

void CBCGPToolBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Buttons are placed again after every resize.
  AdjustLocations();
}

// OnPaint paints the whole background, so erasing here is skipped.
BOOL CBCGPToolBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CBCGPToolBar::OnPaint() {
  CPaintDC paint(this);
  // Everything is drawn into the memory DC: the bar background first, then each button over it.
  CBCGPMemDC mem(paint, this);
  CDC& dc = mem.GetDC();
  CRect client;
  GetClientRect(&client);
  CBCGPVisualManager::GetInstance()->OnFillBarBackground(&dc, this, client, client);
  for (int i = 0; i < GetCount(); ++i) DrawButton(dc, i);
}

void CBCGPToolBar::DrawButton(CDC& dc, int iIndex) {
  const CBCGPToolbarButton& b = *m_buttons[static_cast<size_t>(iIndex)];
  CRect rect = b.Rect();
  // Hidden buttons have empty rects and are skipped.
  if (rect.IsRectEmpty()) return;
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  if (b.IsSeparator()) {
    // A separator is a shadow line and a highlight line side by side, centred, inset 2 pixels at
    // the top and bottom.
    int x = rect.left + rect.Width() / 2 - 1;
    dc.FillSolidRect(x, rect.top + 2, 1, rect.Height() - 4, g.clrBarShadow);
    dc.FillSolidRect(x + 1, rect.top + 2, 1, rect.Height() - 4, g.clrBarHilite);
    return;
  }
  BOOL disabled = b.IsDisabled();
  BOOL hot = !disabled && iIndex == m_iHot;
  BCGBUTTON_STATE state = ButtonsIsRegular;
  // A button shows pressed when it is held with the pointer over it, or when it is checked.
  // Otherwise a hot button is highlighted. A disabled button is always drawn regular.
  if (!disabled && ((iIndex == m_iPressed && hot) || b.IsChecked())) {
    state = ButtonsIsPressed;
  } else if (hot) {
    state = ButtonsIsHighlighted;
  }
  CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
  // Regular buttons get no face or border, so the bar background shows through.
  if (state != ButtonsIsRegular) {
    vm->OnFillButtonFace(&dc, rect, state);
    vm->OnDrawButtonBorder(&dc, rect, state);
  }
  if (b.m_bImage) {
    // Hot images are used only when they were loaded; otherwise the normal images are drawn,
    // greyed when the button is disabled.
    const CBCGPToolBarImages& images = hot && m_ImagesHot.IsValid() ? m_ImagesHot : m_Images;
    CSize sizeImage = images.GetImageSize();
    // The image is centred horizontally in the image cell (m_sizeButton.cx) and vertically in the
    // button, so a button with text keeps its image at the left.
    images.Draw(&dc, rect.left + (m_sizeButton.cx - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2,
                b.m_iImage, disabled);
  }
  if (b.m_bText && !b.m_strText.IsEmpty()) {
    CRect text = rect;
    // Text starts after the image cell, or 4 pixels in without an image, matching GetButtonSize.
    text.left += b.m_bImage ? m_sizeButton.cx : 4;
    CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(vm->GetMenuTextColor(disabled));
    dc.DrawText(b.m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.SelectObject(old);
  }
}

void CBCGPToolBar::SetHot(int iHot) {
  // Disabled buttons never become hot.
  if (iHot >= 0 && GetButton(iHot)->IsDisabled()) iHot = -1;
  if (iHot == m_iHot) return;
  CRect r;
  if (CBCGPToolbarButton* old = GetButton(m_iHot)) {
    r = old->Rect();
    InvalidateRect(&r);
  }
  m_iHot = iHot;
  if (CBCGPToolbarButton* now = GetButton(m_iHot)) {
    r = now->Rect();
    InvalidateRect(&r);
  }
  // Any change of hot button hides the shown tip and restarts the delay. The timer is set only for
  // a button with a non-empty tip on a bar with CBRS_TOOLTIPS.
  HideTip();
  KillTimer(kToolBarTipTimer);
  if (m_iHot >= 0 && (m_dwBarStyle & CBRS_TOOLTIPS) && static_cast<size_t>(m_iHot) < m_tips.size() &&
      !m_tips[static_cast<size_t>(m_iHot)].IsEmpty())
    SetTimer(kToolBarTipTimer, kTipDelayMs);
}

void CBCGPToolBar::ShowTip() {
  CBCGPToolbarButton* b = GetButton(m_iHot);
  if (!b || static_cast<size_t>(m_iHot) >= m_tips.size()) return;
  if (!m_pTip) m_pTip = std::make_unique<CBCGPTipWnd>();
  // The tip goes 2 pixels below the button's bottom-left corner, converted to screen coordinates.
  CPoint pt(b->Rect().left, b->Rect().bottom + 2);
  ClientToScreen(&pt);
  m_pTip->Show(m_tips[static_cast<size_t>(m_iHot)], pt, KitToolTipParams(BCGP_TOOLTIP_TYPE_TOOLBAR));
}

void CBCGPToolBar::HideTip() {
  if (m_pTip) m_pTip->Hide();
}

void CBCGPToolBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kToolBarTipTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  // Killed before showing, so the tip shows once per rest on a button.
  KillTimer(kToolBarTipTimer);
  ShowTip();
}

void CBCGPToolBar::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking) {
    // Asks for one WM_MOUSELEAVE; OnMouseLeave clears m_bTracking so the next move asks again.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&track);
  }
  if (m_iPressed >= 0) {
    // While a button is held, it shows pressed only with the pointer over it.
    int over = HitTest(point) == m_iPressed ? m_iPressed : -1;
    if (over != m_iHot) {
      m_iHot = over;
      CRect r = GetButton(m_iPressed)->Rect();
      InvalidateRect(&r);
    }
    return;
  }
  SetHot(HitTest(point));
}

void CBCGPToolBar::OnMouseLeave() {
  m_bTracking = FALSE;
  // Hot is cleared only when no button is held; a held button is settled on release or cancel.
  if (m_iPressed < 0) SetHot(-1);
}

void CBCGPToolBar::OnLButtonDown(UINT, CPoint point) {
  HideTip();
  KillTimer(kToolBarTipTimer);
  int i = HitTest(point);
  CBCGPToolbarButton* b = GetButton(i);
  if (!b || b->IsDisabled()) return;
  // A button whose OnClick returns TRUE has handled the click itself, so the bar neither presses
  // it nor captures the pointer.
  if (b->OnClick(this)) return;
  m_iPressed = i;
  m_iHot = i;
  // Capture lets the release arrive even when it happens off the bar.
  SetCapture();
  CRect r = b->Rect();
  InvalidateRect(&r);
}

void CBCGPToolBar::OnLButtonUp(UINT, CPoint point) {
  if (m_iPressed < 0) return;
  int i = m_iPressed;
  m_iPressed = -1;
  ::ReleaseCapture();
  CBCGPToolbarButton* b = GetButton(i);
  CRect r = b->Rect();
  InvalidateRect(&r);
  // Cleared so SetHot always sees a change and repaints the button now under the pointer.
  m_iHot = -1;
  SetHot(HitTest(point));
  // Cancels the tip delay SetHot may just have armed, so no tip follows a click.
  KillTimer(kToolBarTipTimer);
  // A release away from the pressed button cancels the click.
  if (HitTest(point) != i) return;
  // A check box toggles before the command goes out, so the handler sees the new state.
  if (b->m_nStyle & TBBS_CHECKBOX) b->m_nStyle ^= TBBS_CHECKED;
  // The owner gets WM_COMMAND with the id and BN_CLICKED, and the bar's window in lParam.
  if (CWnd* owner = GetOwner())
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b->m_nID), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBCGPToolBar::OnCancelMode() {
  // Capture is released only when this bar holds it.
  if (m_iPressed >= 0 && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_iPressed = -1;
  HideTip();
  SetHot(-1);
}

BOOL CBCGPToolBar::AddImagesFromToolBar(UINT uiToolBarResID, UINT uiImagesResID) {
  zurerer::kit::ToolBarResource res;
  // Each nonzero command of the toolbar resource takes the next image of the strip, in order.
  if (!zurerer::kit::ReadToolBarResource(uiToolBarResID, &res)) return FALSE;
  CBCGPToolBarImages strip;
  strip.SetImageSize(res.sizeButton);
  if (!strip.Load(uiImagesResID)) return FALSE;
  ToolBarMenuImages& menu = ToolBarMenuImageSlot();
  // An invalid (empty) menu list takes this resource's button size; otherwise new images are
  // fitted to the list's existing size.
  if (!menu.images.IsValid()) menu.images.SetImageSize(res.sizeButton);
  CSize target = menu.images.GetImageSize();
  int image = 0;
  for (UINT id : res.commands) {
    if (!id) continue;
    const auto& src = strip.GetImagePixels(image++);
    // The strip has run out of images, so the remaining commands get none.
    if (src.empty()) break;
    // Images of another size join the list at its size, top-left aligned.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(target.cx) * target.cy, 0);
    // Copies only the overlap. A 16x16 image put into a 16x15 list loses its bottom row; put into
    // a 20x20 list it leaves the right and bottom columns transparent (zero).
    for (int y = 0; y < std::min(target.cy, res.sizeButton.cy); ++y)
      for (int x = 0; x < std::min(target.cx, res.sizeButton.cx); ++x)
        pixels[static_cast<size_t>(y) * target.cx + x] = src[static_cast<size_t>(y) * res.sizeButton.cx + x];
    // A command added again points to the newest image.
    menu.commands[id] = menu.images.AddImagePixels(pixels);
  }
  return TRUE;
}

CBCGPToolBarImages& CBCGPToolBar::GetMenuImages() { return ToolBarMenuImageSlot().images; }

int CBCGPToolBar::GetCommandImage(UINT uiCmd) {
  const auto& commands = ToolBarMenuImageSlot().commands;
  auto it = commands.find(uiCmd);
  // -1 when no menu image was added for the command.
  return it == commands.end() ? -1 : it->second;
}

void CBCGPToolBar::ResetAllImages() {
  ToolBarMenuImages& menu = ToolBarMenuImageSlot();
  // List and map are cleared together, so no command keeps a stale index.
  menu.images.Clear();
  menu.commands.clear();
}
