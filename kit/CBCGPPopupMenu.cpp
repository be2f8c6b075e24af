/*
 * Shows a menu as a chain of popup windows. Create copies the menu, lets the command window update
 * it, loads the items and opens the root window, which takes the focus. OpenSubMenu opens one
 * non-activating window per popup item, linked through m_pSubMenu and m_pParentMenu. Keys reach
 * the root and act on the deepest menu, and the root losing activation closes the chain.
 * Destroying any window first destroys its sub-menus and unlinks it from its parent; PostNcDestroy
 * deletes each object, and the root's destructor frees the copy.
 */
#include "kit/CBCGPPopupMenu.h"

#include <algorithm>

#include "framework/ui/CPaintDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPMemDC.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/menu/Menus.h"

IMPLEMENT_DYNAMIC(CBCGPPopupMenu, CWnd)

BEGIN_MESSAGE_MAP(CBCGPPopupMenu, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_ACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_CANCELMODE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Separators are this tall, and their line is drawn at the middle.
constexpr int kPopupMenuSeparatorHeight = 7;
constexpr int kPopupMenuArrowWidth = 16;

// The open root menu, shared by every menu, so a new Create can close the old one first.
CBCGPPopupMenu*& PopupMenuActiveSlot() {
  static CBCGPPopupMenu* active = nullptr;
  return active;
}

}  // namespace

// Rebuilds each item with its id, state, type, text and a recursive copy of its sub-menu, so the
// copy can be updated and destroyed without touching the caller's menu. Labels are read up to 255
// characters, and items that cannot be read are skipped.
HMENU KitCopyMenu(HMENU hMenu) {
  HMENU copy = ::CreatePopupMenu();
  int count = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {0};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 255;
    if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.hSubMenu) info.hSubMenu = KitCopyMenu(info.hSubMenu);
    info.dwTypeData = text;
    ::InsertMenuItemW(copy, static_cast<UINT>(i), TRUE, &info);
  }
  return copy;
}

CBCGPPopupMenu::~CBCGPPopupMenu() {
  // Only the root owns a copy; sub-menu windows show handles inside it.
  if (m_hMenuOwned) ::DestroyMenu(m_hMenuOwned);
}

CBCGPPopupMenu* CBCGPPopupMenu::GetActiveMenu() { return PopupMenuActiveSlot(); }

BOOL CBCGPPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage) {
  if (PopupMenuActiveSlot()) PopupMenuActiveSlot()->CloseMenu();
  CWnd* command = pWndParent;
  // Without bOwnMessage, commands go to the parent's top-level window.
  if (command && !bOwnMessage) command = command->GetTopLevelParent();
  m_hWndCommand = command ? command->GetSafeHwnd() : nullptr;
  m_hMenuOwned = hMenu && ::IsMenu(hMenu) ? KitCopyMenu(hMenu) : nullptr;
  // Sent before LoadItems, so the states the handlers set on the copy are the ones read. Position
  // 0 and FALSE mark it as not the system menu.
  if (m_hMenuOwned && m_hWndCommand)
    ::SendMessageW(m_hWndCommand, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenuOwned), MAKELPARAM(0, FALSE));
  if (m_hMenuOwned) LoadItems(m_hMenuOwned);
  if (m_items.empty() || !CreateWindowAt(pWndParent, x, y, FALSE, nullptr)) {
    // The object is deleted here, because no window exists to call PostNcDestroy; after FALSE the
    // caller must not use it.
    delete this;
    return FALSE;
  }
  // Only the root gets the focus, so OnKeyDown forwards keys to the deepest menu.
  PopupMenuActiveSlot() = this;
  ::SetForegroundWindow(m_hWnd);
  ::SetFocus(m_hWnd);
  return TRUE;
}

// A popup item keeps id 0 and its sub-menu handle. A tab splits the label, so "&Open\tCtrl+O"
// gives text "&Open" and accelerator "Ctrl+O".
void CBCGPPopupMenu::LoadItems(HMENU hMenu) {
  m_items.clear();
  int count = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {0};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 255;
    if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info)) continue;
    Item item;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.grayed = (info.fState & MFS_GRAYED) != 0;
    item.checked = (info.fState & MFS_CHECKED) != 0;
    item.hSubMenu = info.hSubMenu;
    item.id = info.hSubMenu ? 0 : info.wID;
    CString label(text);
    int tab = label.Find(u'\t');
    item.text = tab < 0 ? label : label.Left(tab);
    if (tab >= 0) item.accel = label.Mid(tab + 1);
    m_items.push_back(item);
  }
}

// Places every item in client coordinates and returns the window size. Example: 16-pixel images
// give a 24-pixel column; a widest label of 80 and a widest accelerator of 40 give 24 + 6 + 80 +
// 16 + 40 + 16 = 182, and a border b makes the window 182 + 2b wide. Items stack from y = b;
// separators are 7 high and the rest are the taller of text and image plus 6.
CSize CBCGPPopupMenu::LayOut() {
  // Falls back to 16 by 16 when no menu images are loaded.
  CSize image = CBCGPToolBar::GetMenuImages().IsValid() ? CBCGPToolBar::GetMenuImages().GetImageSize() : CSize(16, 16);
  m_cxImageColumn = image.cx + 8;
  CDC dc;
  dc.Attach(::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr));  // measures only: no screen copy
  CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  int itemHeight = std::max<int>(tm.tmHeight + 6, image.cy + 6);
  int textWidth = 0, accelWidth = 0;
  for (const Item& item : m_items) {
    if (item.separator) continue;
    CRect calc(0, 0, 0, 0);
    CString text = item.text;
    dc.DrawText(text, &calc, DT_SINGLELINE | DT_CALCRECT);
    textWidth = std::max<int>(textWidth, calc.Width());
    if (!item.accel.IsEmpty()) accelWidth = std::max<int>(accelWidth, dc.GetTextExtent(item.accel).cx);
  }
  dc.SelectObject(old);
  ::DeleteDC(dc.Detach());
  // The accelerator column and its 16-pixel gap appear only if some item has an accelerator.
  int width = m_cxImageColumn + 6 + textWidth + (accelWidth ? 16 + accelWidth : 0) + kPopupMenuArrowWidth;
  const int border = CBCGPVisualManager::GetInstance()->GetPopupMenuBorderSize();
  int y = border;
  for (Item& item : m_items) {
    int h = item.separator ? kPopupMenuSeparatorHeight : itemHeight;
    item.rect = CRect(border, y, border + width, y + h);
    y += h;
  }
  return CSize(width + 2 * border, y + border);
}

// Lays out the menu, keeps it on the screen and creates the window. A root that is too wide moves
// to the screen's right edge, and a sub-menu moves to the left of the opening item. Example: on a
// 1920-wide screen, a width of 182 at x 1800 puts a root at 1738; a sub-menu whose item starts at
// 1700 goes to 1518.
BOOL CBCGPPopupMenu::CreateWindowAt(CWnd* pOwner, int x, int y, BOOL bSubMenu, const CRect* pExclude) {
  CSize size = LayOut();
  int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
  if (x + size.cx > cxScreen) x = pExclude ? pExclude->left - size.cx : cxScreen - size.cx;
  if (y + size.cy > cyScreen) y = cyScreen - size.cy;
  x = std::max(x, 0);
  y = std::max(y, 0);
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
  // Sub-menus never activate, so the root stays active and OnActivate still sees focus changes.
  DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (bSubMenu ? WS_EX_NOACTIVATE : 0);
  if (!CWnd::CreateEx(exStyle, cls, u"", WS_POPUP, x, y, size.cx, size.cy, pOwner ? pOwner->GetSafeHwnd() : nullptr,
                      nullptr))
    return FALSE;
  ShowWindow(bSubMenu ? SW_SHOWNOACTIVATE : SW_SHOW);
  return TRUE;
}

// Indices out of range, including -1 for no highlight, give 0, empty text or an empty rectangle.
UINT CBCGPPopupMenu::GetItemID(int i) const {
  return i >= 0 && i < GetItemCount() && !m_items[static_cast<size_t>(i)].separator ? m_items[static_cast<size_t>(i)].id
                                                                                    : 0;
}

CString CBCGPPopupMenu::GetItemText(int i) const {
  return i >= 0 && i < GetItemCount() ? m_items[static_cast<size_t>(i)].text : CString();
}

CRect CBCGPPopupMenu::GetItemRect(int i) const {
  return i >= 0 && i < GetItemCount() ? m_items[static_cast<size_t>(i)].rect : CRect();
}

BOOL CBCGPPopupMenu::IsItemEnabled(int i) const {
  return i >= 0 && i < GetItemCount() && !m_items[static_cast<size_t>(i)].separator &&
         !m_items[static_cast<size_t>(i)].grayed;
}

// Separators are never hit, so the pointer over one returns -1 and leaves the highlight as it is.
int CBCGPPopupMenu::HitTest(CPoint point) const {
  for (int i = 0; i < GetItemCount(); ++i)
    if (!m_items[static_cast<size_t>(i)].separator && m_items[static_cast<size_t>(i)].rect.PtInRect(point)) return i;
  return -1;
}

CBCGPPopupMenu* CBCGPPopupMenu::Root() {
  CBCGPPopupMenu* menu = this;
  while (menu->m_pParentMenu) menu = menu->m_pParentMenu;
  return menu;
}

CBCGPPopupMenu* CBCGPPopupMenu::Deepest() {
  CBCGPPopupMenu* menu = this;
  while (menu->m_pSubMenu) menu = menu->m_pSubMenu;
  return menu;
}

// Repaints only the old and new items; -1 has an empty rectangle.
void CBCGPPopupMenu::Highlight(int i) {
  if (i == m_iHighlight) return;
  CRect r = GetItemRect(m_iHighlight);
  InvalidateRect(&r);
  m_iHighlight = i;
  r = GetItemRect(m_iHighlight);
  InvalidateRect(&r);
}

// Ignores grayed items, plain commands and a sub-menu that is already open; any other open
// sub-menu is closed first.
void CBCGPPopupMenu::OpenSubMenu(int i) {
  if (i < 0 || i >= GetItemCount()) return;
  const Item& item = m_items[static_cast<size_t>(i)];
  if (!item.hSubMenu || item.grayed) return;
  if (m_pSubMenu) {
    if (m_pSubMenu->m_hMenuShown == item.hSubMenu) return;
    CloseSubMenu();
  }
  // Lets the command window update the sub-menu, telling it the item's position, before the items
  // are loaded.
  if (m_hWndCommand)
    ::SendMessageW(m_hWndCommand, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.hSubMenu),
                   MAKELPARAM(static_cast<WORD>(i), FALSE));
  auto* sub = new CBCGPPopupMenu;
  sub->m_pParentMenu = this;
  sub->m_hWndCommand = m_hWndCommand;
  sub->m_hMenuShown = item.hSubMenu;
  sub->LoadItems(item.hSubMenu);
  CRect exclude = item.rect;
  ClientToScreen(&exclude);
  // The submenu's first item lines up with the item that opened it.
  const int border = CBCGPVisualManager::GetInstance()->GetPopupMenuBorderSize();
  // A top of item top minus border puts the sub-menu's first item, which starts border pixels
  // down, level with the opening item. If the sub-menu is empty or its window fails, the object is
  // deleted here.
  if (sub->m_items.empty() || !sub->CreateWindowAt(this, exclude.right, exclude.top - border, TRUE, &exclude)) {
    delete sub;
    return;
  }
  // Set only after the window exists.
  m_pSubMenu = sub;
}

void CBCGPPopupMenu::CloseSubMenu() {
  // The sub-menu's OnDestroy clears m_pSubMenu, and its PostNcDestroy deletes it.
  if (m_pSubMenu) m_pSubMenu->DestroyWindow();
}

// Destroying the root takes down the whole chain, because each OnDestroy closes its sub-menu
// first.
void CBCGPPopupMenu::CloseMenu() { Root()->DestroyWindow(); }

// Separators, grayed items and -1 are ignored. A popup item opens its sub-menu and highlights that
// menu's item 0.
void CBCGPPopupMenu::Choose(int i) {
  if (!IsItemEnabled(i)) return;
  const Item& item = m_items[static_cast<size_t>(i)];
  if (item.hSubMenu) {
    OpenSubMenu(i);
    if (m_pSubMenu) m_pSubMenu->Highlight(0);
    return;
  }
  // The id and target are copied first because CloseMenu deletes this object along with the chain.
  UINT id = item.id;
  HWND target = m_hWndCommand;
  CloseMenu();  // deletes this
  // Posted, so the command is handled after the menu windows are gone and this handler has
  // returned; id 0 sends nothing.
  if (target && id) ::PostMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

// OnPaint fills the whole client area through the buffer, so no separate erase is done.
BOOL CBCGPPopupMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void CBCGPPopupMenu::OnPaint() {
  CPaintDC paint(this);
  CBCGPMemDC mem(paint, this);
  CDC& dc = mem.GetDC();
  CRect client;
  GetClientRect(&client);
  CBCGPVisualManager::GetInstance()->OnFillPopupMenuBackground(&dc, client);
  CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < GetItemCount(); ++i) DrawItem(dc, i);
  dc.SelectObject(old);
}

// A separator is a one-pixel line at mid-height, from the image column to 2 pixels short of the
// right edge. Other items get the highlight fill when highlighted and enabled, then an image or
// tick, the label, the accelerator and the arrow, all in one text colour.
void CBCGPPopupMenu::DrawItem(CDC& dc, int i) {
  const Item& item = m_items[static_cast<size_t>(i)];
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
  CRect rect = item.rect;
  if (item.separator) {
    int y = rect.top + rect.Height() / 2;
    dc.FillSolidRect(rect.left + m_cxImageColumn, y, rect.Width() - m_cxImageColumn - 2, 1, g.clrBarShadow);
    return;
  }
  COLORREF text = vm->GetMenuTextColor(item.grayed);
  // The visual manager paints the highlight and returns the text colour to use on it.
  if (i == m_iHighlight && !item.grayed) text = vm->OnFillHighlightedItem(&dc, rect);
  int image = item.id ? CBCGPToolBar::GetCommandImage(item.id) : -1;
  CBCGPToolBarImages& images = CBCGPToolBar::GetMenuImages();
  CSize sizeImage = images.GetImageSize();
  int imageX = rect.left + (m_cxImageColumn - sizeImage.cx) / 2, imageY = rect.top + (rect.Height() - sizeImage.cy) / 2;
  if (image >= 0) {
    // A checked command with an image gets a pressed border 2 pixels around the image instead of a
    // tick.
    if (item.checked) vm->OnDrawButtonBorder(&dc, CRect(imageX - 2, imageY - 2, imageX + sizeImage.cx + 2, imageY + sizeImage.cy + 2), ButtonsIsPressed);
    images.Draw(&dc, imageX, imageY, image, item.grayed);
  } else if (item.checked) {
    // A tick: two strokes two pixels thick, 7 wide and 5 high, centred in the image column.
    int x = rect.left + m_cxImageColumn / 2 - 3, y = rect.top + rect.Height() / 2 - 2;
    for (int k = 0; k < 3; ++k) dc.FillSolidRect(x + k, y + 2 + k, 1, 2, text);
    for (int k = 0; k < 4; ++k) dc.FillSolidRect(x + 3 + k, y + 3 - k, 1, 2, text);
  }
  dc.SetTextColor(text);
  // The label's rectangle stops short of the arrow column; the accelerator shares it,
  // right-aligned.
  CRect textRect(rect.left + m_cxImageColumn + 6, rect.top, rect.right - kPopupMenuArrowWidth, rect.bottom);
  CString label = item.text;
  dc.DrawText(label, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!item.accel.IsEmpty()) {
    CString accel = item.accel;
    // Without prefix processing, an ampersand in the accelerator prints as it is, while one in the
    // label marks a mnemonic.
    dc.DrawText(accel, &textRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
  if (item.hSubMenu) {
    // A small arrow pointing right: columns of 7, 5, 3 and 1 pixels.
    int x = rect.right - kPopupMenuArrowWidth / 2 - 2, y = rect.top + rect.Height() / 2;
    // With x at right minus 10, columns x to x + 3 are each centred on the item's middle row.
    for (int k = 0; k < 4; ++k) dc.FillSolidRect(x + k, y - 3 + k, 1, 7 - 2 * k, text);
  }
}

// Outside the items or over a separator, nothing changes. Moving onto a different item closes a
// sub-menu that is not its own, and a popup item opens its own sub-menu.
void CBCGPPopupMenu::OnMouseMove(UINT, CPoint point) {
  int i = HitTest(point);
  if (i < 0) return;
  if (m_pSubMenu && m_items[static_cast<size_t>(i)].hSubMenu != m_pSubMenu->m_hMenuShown) CloseSubMenu();
  Highlight(i);
  if (m_items[static_cast<size_t>(i)].hSubMenu) OpenSubMenu(i);
}

void CBCGPPopupMenu::OnLButtonUp(UINT, CPoint point) {
  int i = HitTest(point);
  if (i >= 0) Choose(i);
}

void CBCGPPopupMenu::OnKeyDown(UINT nChar, UINT, UINT) {
  CBCGPPopupMenu* menu = Deepest();
  int count = menu->GetItemCount();
  // Moves from the highlight in direction dir with wrap-around, skipping separators, for at most
  // count tries. From -1, down gives (-1 + 1 + n) % n = 0, and up steps by 0, which gives n - 1,
  // the last item.
  auto step = [&](int dir) {
    int i = menu->m_iHighlight;
    for (int n = 0; n < count; ++n) {
      i = (i + dir + count) % count;
      if (!menu->m_items[static_cast<size_t>(i)].separator) {
        menu->Highlight(i);
        return;
      }
    }
  };
  switch (nChar) {
    case VK_DOWN:
      step(1);
      break;
    case VK_UP:
      step(menu->m_iHighlight < 0 ? 0 : -1);
      break;
    // Right opens only an enabled popup item's sub-menu.
    case VK_RIGHT:
      if (menu->IsItemEnabled(menu->m_iHighlight) && menu->m_items[static_cast<size_t>(menu->m_iHighlight)].hSubMenu)
        menu->Choose(menu->m_iHighlight);
      break;
    case VK_LEFT:
      // Left closes a sub-menu and returns to its parent; at the root it does nothing.
      if (menu->m_pParentMenu) menu->DestroyWindow();
      break;
    case VK_RETURN:
      menu->Choose(menu->m_iHighlight);
      break;
    // Esc closes one level, or the whole menu at the root.
    case VK_ESCAPE:
      if (menu->m_pParentMenu) {
        menu->DestroyWindow();
      } else {
        CloseMenu();
      }
      break;
    default:
      break;
  }
}

// Only the root reacts, because sub-menus are never activated. Activation moving to one of its own
// sub-menus is ignored; any other window closes the menu.
void CBCGPPopupMenu::OnActivate(UINT nState, CWnd* pWndOther, BOOL) {
  if (nState != WA_INACTIVE || m_pParentMenu) return;
  for (CBCGPPopupMenu* menu = m_pSubMenu; menu; menu = menu->m_pSubMenu)
    if (pWndOther && pWndOther->GetSafeHwnd() == menu->m_hWnd) return;
  CloseMenu();
}

// Clicking a sub-menu leaves the root active.
int CBCGPPopupMenu::OnMouseActivate(CWnd*, UINT, UINT) { return m_pParentMenu ? MA_NOACTIVATE : MA_ACTIVATE; }

void CBCGPPopupMenu::OnCancelMode() { CloseMenu(); }

// Sub-menus go first, then the parent's link is cleared, then the shared slot if this menu was the
// root.
void CBCGPPopupMenu::OnDestroy() {
  CloseSubMenu();
  if (m_pParentMenu) m_pParentMenu->m_pSubMenu = nullptr;
  if (PopupMenuActiveSlot() == this) PopupMenuActiveSlot() = nullptr;
  CWnd::OnDestroy();
}

// For the root, the destructor then frees the copy; its sub-menus, which read from it, are already
// destroyed.
void CBCGPPopupMenu::PostNcDestroy() { delete this; }
