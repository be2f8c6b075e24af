/*
 * Implements the board list window. The list keeps its own copy of the manager's board pointers in
 * m_pages. CalcItemPosition lays them out as a grid and stores each item's rectangle, with the
 * scroll offset already subtracted, in the board's page properties. Painting, hit tests,
 * invalidation and scrolling all read those stored rectangles back. Selection is a flag in the
 * same properties. Mouse, keys and menu commands change that flag and then call the manager to
 * switch, add, remove or rename boards.
 */
#include "canvas/view/CFOPageListWnd.h"

#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/CFOPreviewDC.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFORenamePageDlg.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CPaintDC.h"
#include "platform/base/WideString.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/base/IntMath.h"

BEGIN_MESSAGE_MAP(CFOPageListWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_CONTEXTMENU()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SYSCOLORCHANGE()
ON_COMMAND(ID_FO_PAGE_ADD, OnAddPage)
ON_COMMAND(ID_FO_PAGE_REMOVE, OnRemovePage)
ON_COMMAND(ID_FO_PAGE_CAPTION, OnPageCaption)
END_MESSAGE_MAP()

namespace {

// Scroll distance in pixels for a line step of the scroll bar and for EnsureVisible when an item
// is only partly shown.
constexpr int kPageListLineStep = 100;

// NULL for a NULL board, so the helpers below accept NULL.
CFOPageProperties* PageListProps(const CFOMultiPageModel* page) {
  return page != nullptr ? page->GetPageProperties() : nullptr;
}

// A board without properties gets an empty rectangle, so nothing can hit it and it is never drawn.
CRect PageListItemRect(const CFOMultiPageModel* page) {
  const CFOPageProperties* props = PageListProps(page);
  return props != nullptr ? props->GetListRect() : CRect();
}

void PageListSetSelected(CFOMultiPageModel* page, BOOL selected) {
  if (CFOPageProperties* props = PageListProps(page)) props->SetSelected(selected);
}

}  // namespace

// Any positive or negative lfHeight is stored as a positive value; CreateCaptionFont negates it
// again, so the caption font is built from the character height.
CFOPageListWnd::CFOPageListWnd() : m_nScrollBarWidth(GetSystemMetrics(SM_CXVSCROLL)) {
  // The item texts take the face and character height of the shared GUI font.
  LOGFONTW font{};
  if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font) != 0) {
    m_strFaceName = font.lfFaceName;
    m_nFontHeight = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  }
}

// Unregisters first so the manager cannot notify a half-destroyed list. m_pages only holds the
// pointers copied from the manager; RemoveAll here does not call Destroy on any board.
CFOPageListWnd::~CFOPageListWnd() {
  if (m_pManager != nullptr) m_pManager->RemoveObserver(this);
  m_pManager = nullptr;
  delete m_pCaptionFont;
  delete m_pContextMenu;
  m_pages.RemoveAll();
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CFOPageListWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(style, 0, rect, parent, id);
}

BOOL CFOPageListWnd::CreateEx(DWORD style, DWORD exStyle, const RECT& rect, CWnd* parent, UINT id) {
  // The client edge is always added to the caller's extended style, and m_pParent is stored even
  // when creation fails.
  const BOOL created = CWnd::CreateEx(exStyle | WS_EX_CLIENTEDGE, nullptr, nullptr, style, rect, parent, id);
  m_pParent = parent;
  if (created) UpdateWindow();
  return created;
}

// A board without properties gets id 0, so IsListable treats it as listable.
int CFOPageListWnd::PageId(const CFOMultiPageModel* page) {
  const CFOPageProperties* props = PageListProps(page);
  return props != nullptr ? props->GetPageId() : 0;
}

BOOL CFOPageListWnd::IsListable(const CFOMultiPageModel* page) {
  return page != nullptr && PageId(page) != FO_DESKTOP_PAGE_ID;
}

// Linear search of the list; -1 when the board is not in it.
int CFOPageListWnd::PageIndex(const CFOMultiPageModel* page) const {
  int index = 0;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++index)
    if (m_pages.GetNext(pos) == page) return index;
  return -1;
}

CFOMultiPageModel* CFOPageListWnd::PageAt(int index) const {
  if (index < 0 || index >= m_pages.GetCount()) return nullptr;
  return static_cast<CFOMultiPageModel*>(m_pages.GetAt(m_pages.FindIndex(index)));
}

void CFOPageListWnd::SetPageManager(CFOMultiPageModelManager* manager) {
  if (manager == nullptr) return;
  // Rebinding the same manager keeps the registration: it may happen while the manager walks its
  // observers, whose list must not change under it.
  if (manager != m_pManager) {
    if (m_pManager != nullptr) m_pManager->RemoveObserver(this);
    m_pManager = manager;
    m_pManager->AddObserver(this);
  }
  // The list is recopied from the manager on every call, including a rebind to the same manager.
  m_pages.RemoveAll();
  m_pages.AddTail(const_cast<CObList*>(&manager->GetPageList()));
  UpdateLayout(FALSE);
}

void CFOPageListWnd::RemoveAllItems() { m_pages.RemoveAll(); }

// Returns the first board in list order whose flag is set.
CFOMultiPageModel* CFOPageListWnd::GetSelectedPage() const {
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    auto* page = static_cast<CFOMultiPageModel*>(m_pages.GetNext(pos));
    const CFOPageProperties* props = PageListProps(page);
    if (props != nullptr && props->IsSelected()) return page;
  }
  return nullptr;
}

// Sets the new flag before clearing the old one, so reselecting the selected board leaves its flag
// set. Only the first previously selected board found is cleared.
void CFOPageListWnd::MoveSelection(CFOMultiPageModel* page) {
  CFOMultiPageModel* previous = GetSelectedPage();
  PageListSetSelected(page, TRUE);
  InvalidateItem(PageListItemRect(page));
  if (previous != nullptr && previous != page) {
    PageListSetSelected(previous, FALSE);
    InvalidateItem(PageListItemRect(previous));
  }
}

// The first listable item whose stored rectangle holds the point wins.
CFOMultiPageModel* CFOPageListWnd::SelectPageAt(int x, int y) {
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    auto* page = static_cast<CFOMultiPageModel*>(m_pages.GetNext(pos));
    // The desktop layer's item rectangle may be a stale one saved with the board: never hit it.
    if (!IsListable(page) || !PageListItemRect(page).PtInRect(CPoint(x, y))) continue;
    MoveSelection(page);
    return page;
  }
  return nullptr;
}

void CFOPageListWnd::InvalidateItem(const CRect& rect) {
  if (m_hWnd == nullptr) return;
  CRect area = rect;
  // Three pixels around the item also repaint its border and the selection marks drawn outside the
  // stored rectangle.
  area.InflateRect(3, 3);
  CClientDC dc(this);
  dc.LPtoDP(&area);
  InvalidateRect(&area, TRUE);
}

void CFOPageListWnd::ScrollTo(int pos) {
  if (m_hWnd == nullptr) return;
  SetScrollPos(SB_VERT, pos, TRUE);
  // Item rectangles are stored with the scroll position subtracted, so they must be recomputed
  // after every scroll before anything repaints or hit-tests.
  CalcItemPosition();
  InvalidateRect(nullptr, FALSE);
}

void CFOPageListWnd::EnsureVisible(CFOMultiPageModel* page) {
  if (page == nullptr || m_hWnd == nullptr) return;
  const CRect item = PageListItemRect(page);
  const int pos = GetScrollPos(SB_VERT);
  // One pixel of slack at the top. For example, with client top 0 an item at top -1 still counts
  // as visible.
  if (item.top >= m_rcClient.top - 1 && item.bottom <= m_rcClient.bottom) return;
  if (item.top < m_rcClient.top - 1 && item.bottom >= m_rcClient.top - 1) {
    ScrollTo(pos - kPageListLineStep);
  } else if (item.bottom > m_rcClient.bottom && item.top <= m_rcClient.bottom) {
    ScrollTo(pos + kPageListLineStep);
  } else {
    // The item lies wholly outside the client. Its stored top already includes the scroll offset,
    // so adding top minus the client top to the position brings the item to the top edge.
    ScrollTo(pos + item.top - m_rcClient.top);
  }
}

void CFOPageListWnd::EnsureItemVisible(CFOMultiPageModel* page) {
  if (page != nullptr) EnsureVisible(page);
}

void CFOPageListWnd::UpdateLayout(BOOL forceScroll) {
  CalcItemPosition();
  UpdateScrollBars(forceScroll);
  if (m_hWnd != nullptr) InvalidateRect(nullptr, FALSE);
}

// Also stores m_nColumns, which CalcItemPosition and the key navigation depend on. Example: width
// 350 with items of 100 and a gap of 20 gives 350/140... rather 350/120 = 2 columns and a margin
// of (350-240)/2 = 55. A width of 80 is raised to 105, giving 1 column and (105-120)/2 = -7.
int CFOPageListWnd::GetLeftMargin() {
  if (m_pages.IsEmpty()) return 0;
  CRect client;
  if (m_hWnd != nullptr) GetClientRect(&client);
  int width = client.Width();
  if (width <= m_nItemWidth + 5) width = m_nItemWidth + 5;
  m_nColumns = width / (m_nItemWidth + m_nGap);
  if (m_nColumns < 1) m_nColumns = 1;
  return (width - m_nColumns * (m_nItemWidth + m_nGap)) / 2;
}

// Creating the caption font here keeps it until the next RestoreItemDC deletes it.
CSize CFOPageListWnd::GetCaptionSize() {
  if (m_hWnd == nullptr) return CSize(0, 4);
  CClientDC dc(this);
  if (m_pCaptionFont == nullptr) CreateCaptionFont();
  HGDIOBJ old = m_pCaptionFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), m_pCaptionFont->GetSafeHandle()) : nullptr;
  SIZE extent{};
  ::GetTextExtentPoint32W(dc.GetSafeHdc(), u"X", 1, &extent);
  if (old != nullptr) ::SelectObject(dc.GetSafeHdc(), old);
  return CSize(extent.cx, extent.cy + 4);
}

void CFOPageListWnd::CalcItemPosition() {
  if (m_hWnd != nullptr) GetClientRect(&m_rcClient);
  const int pos = m_hWnd != nullptr ? GetScrollPos(SB_VERT) : 0;
  // GetLeftMargin must run before the loop below: it sets m_nColumns, which the loop divides by.
  const int margin = GetLeftMargin();
  m_rcClient.right -= GetSystemMetrics(SM_CXHSCROLL);
  if (m_pages.IsEmpty()) return;
  // Each cell is the item height plus two caption heights, with no extra gap between rows.
  // Example: a caption height of 20 gives cells of 140.
  const int cellHeight = m_nItemHeight + 2 * GetCaptionSize().cy;
  int index = 0;
  for (POSITION p = m_pages.GetHeadPosition(); p != nullptr; ++index) {
    auto* page = static_cast<CFOMultiPageModel*>(m_pages.GetNext(p));
    const int column = index % m_nColumns, row = index / m_nColumns;
    const int left = margin + (m_nItemWidth + m_nGap) * column;
    // Example with 2 columns, margin 55 and cells of 140: index 3 is column 1, row 1, with left
    // 55+120 = 175 and top 20+5+140-pos = 165-pos.
    const int top = m_nGap + 5 + row * cellHeight - pos;
    if (CFOPageProperties* props = PageListProps(page))
      props->SetListRect(CRect(left, top, left + m_nItemWidth, top + cellHeight));
  }
}

// Repeats GetLeftMargin's column count without storing it.
void CFOPageListWnd::UpdateScrollBars(BOOL forceScroll) {
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  int width = client.Width();
  if (width <= m_nItemWidth + 5) width = m_nItemWidth + 5;
  int columns = width / (m_nItemWidth + m_nGap);
  if (columns < 1) columns = 1;
  const int count = static_cast<int>(m_pages.GetCount());
  // Rows are rounded up. Example: 5 boards in 2 columns make 3 rows, and with cells of 140 the
  // content is 420+20+10 = 450.
  const int rows = count / columns + (count % columns != 0 ? 1 : 0);
  const int content = (m_nItemHeight + 2 * GetCaptionSize().cy) * rows + m_nGap + 10;
  int visible = client.Height();
  if (client.Width() < m_nItemWidth + 5) visible -= m_nScrollBarWidth;

  EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
  ShowScrollBar(SB_VERT, TRUE);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  // With a client height of 300 the range becomes 0..449 with a page of 300. Content that fits
  // gets a range up to the visible height.
  info.nMax = content > visible ? content - 1 : visible;
  info.nPage = static_cast<UINT>(visible > 0 ? visible : 0);
  SetScrollInfo(SB_VERT, &info, TRUE);
  // Pushes the position to the end of the range, showing the last rows.
  if (forceScroll) {
    SetScrollPos(SB_VERT, info.nMax, TRUE);
    CalcItemPosition();
    InvalidateRect(nullptr, FALSE);
  }
}

// Rebuilt from the stored font fields on each call. A failed creation leaves the pointer NULL, and
// callers then draw with the DC's current font.
void CFOPageListWnd::CreateCaptionFont() {
  delete m_pCaptionFont;
  m_pCaptionFont = new CFont;
  LOGFONTW font{};
  font.lfHeight = -m_nFontHeight;
  font.lfWeight = m_nWeight;
  font.lfItalic = static_cast<BYTE>(m_bItalic);
  font.lfUnderline = static_cast<BYTE>(m_bUnderline);
  font.lfStrikeOut = static_cast<BYTE>(m_bStrikeOut);
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(font.lfFaceName, m_strFaceName.GetString(), LF_FACESIZE);
  if (!m_pCaptionFont->CreateFontIndirect(&font)) {
    delete m_pCaptionFont;
    m_pCaptionFont = nullptr;
  }
}

// A fresh menu is loaded on each call, and the previous one is deleted. NULL when loading fails.
CMenu* CFOPageListWnd::GetContextMenu() {
  delete m_pContextMenu;
  m_pContextMenu = new CMenu;
  if (!m_pContextMenu->LoadMenu(IDR_FO_PAGE_MENU)) {
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
  }
  return m_pContextMenu;
}

void CFOPageListWnd::PrepareItemDC(CDC* dc) {
  // The saved state is restored in RestoreItemDC, which must follow each call.
  m_nSavedDC = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  if (m_pCaptionFont == nullptr) CreateCaptionFont();
  if (m_pCaptionFont != nullptr) ::SelectObject(dc->GetSafeHdc(), m_pCaptionFont->GetSafeHandle());
  dc->SetTextColor(m_crText);
}

void CFOPageListWnd::RestoreItemDC(CDC* dc) {
  // The DC is restored before the font is deleted, because the font is still selected into it
  // until then. The next paint creates the font again.
  dc->RestoreDC(m_nSavedDC);
  delete m_pCaptionFont;
  m_pCaptionFont = nullptr;
}

void CFOPageListWnd::DrawItems(CDC* dc, const CRect& rcPaint) {
  PrepareItemDC(dc);
  // Boards receive one-based positions in list order.
  int index = 1;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++index) {
    auto* page = static_cast<CFOMultiPageModel*>(m_pages.GetNext(pos));
    CRect item = PageListItemRect(page);
    // Two pixels of slack so an item whose border touches the paint area is still drawn.
    item.InflateRect(2, 2);
    CRect meet;
    if (meet.IntersectRect(&item, &rcPaint)) page->DrawItem(dc, index);
  }
  RestoreItemDC(dc);
}

void CFOPageListWnd::OnDraw(CDC* dc) {
  CRect clip;
  dc->GetClipBox(&clip);
  if (clip.IsRectEmpty()) return;
  CRect device = clip;
  dc->LPtoDP(&device);
  // The clip box is in logical units, so it is converted to device units before it becomes the
  // clip region.
  HRGN region = ::CreateRectRgnIndirect(&device);
  ::SelectClipRgn(dc->GetSafeHdc(), region);
  DrawItems(dc, clip);
  ::SelectClipRgn(dc->GetSafeHdc(), nullptr);
  ::DeleteObject(region);
}

void CFOPageListWnd::DoPaint(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  CFOMemDC mem(dc, client);
  mem.FillSolidRect(&client, m_crBack);
  OnDraw(&mem);
}

void CFOPageListWnd::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

// The whole client is filled in DoPaint, so the default erase is skipped.
BOOL CFOPageListWnd::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

void CFOPageListWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  UpdateLayout(FALSE);
  // Keeps the selected board on screen after the grid has been reflowed for the new size.
  if (CFOMultiPageModel* selected = GetSelectedPage()) EnsureVisible(selected);
}

void CFOPageListWnd::OnVScroll(UINT code, UINT pos, CWnd* /*bar*/) {
  const int current = GetScrollPos(SB_VERT);
  CRect client;
  GetClientRect(&client);
  int next = current;
  switch (code) {
    case SB_LINEUP: next = current - kPageListLineStep; break;
    case SB_LINEDOWN: next = current + kPageListLineStep; break;
    case SB_PAGEUP: next = current - client.Height(); break;
    case SB_PAGEDOWN: next = current + client.Height(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = static_cast<int>(pos); break;
    // Other codes, such as the end of a scroll, change nothing.
    default: return;
  }
  ScrollTo(next);
}

BOOL CFOPageListWnd::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*pt*/) {
  // Example: one wheel notch of 120 gives 120*5/120*10 = 50 pixels up, and -240 gives 100 down.
  // Because of integer division, deltas below 24 in size do not scroll.
  ScrollTo(GetScrollPos(SB_VERT) - (delta * 5 / 120) * 10);
  return TRUE;
}

void CFOPageListWnd::DeviceToLogical(CPoint* point) {
  CClientDC dc(this);
  dc.DPtoLP(point, 1);
}

void CFOPageListWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (CWnd::GetFocus() != this) SetFocus();
  // Capture lets OnMouseMove keep selecting boards while the button is dragged across the items.
  SetCapture();
  OnMouseMove(flags, point);
}

void CFOPageListWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
  // Moves without a capture, that is without a button held on the list, are ignored.
  if (CWnd::GetCapture() != this) return;
  DeviceToLogical(&point);
  CFOMultiPageModel* page = SelectPageAt(point.x, point.y);
  if (page != nullptr && m_pManager != nullptr) m_pManager->SetCurrentPageById(PageId(page));
}

void CFOPageListWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
}

void CFOPageListWnd::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) { SetFocus(); }

void CFOPageListWnd::OnRButtonDown(UINT /*flags*/, CPoint point) {
  DeviceToLogical(&point);
  CFOMultiPageModel* page = SelectPageAt(point.x, point.y);
  if (page != nullptr && m_pManager != nullptr) m_pManager->SetCurrentPageById(PageId(page));
}

// WM_CONTEXTMENU carries screen coordinates, so the client point is converted first.
void CFOPageListWnd::OnRButtonUp(UINT /*flags*/, CPoint point) {
  ClientToScreen(&point);
  SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

void CFOPageListWnd::OnContextMenu(CWnd* /*wnd*/, CPoint pos) {
  // (-1, -1) marks a menu opened from the keyboard. It then opens near the list's top-left corner.
  if (pos.x == -1 && pos.y == -1) {
    pos = CPoint(1, 1);
    ClientToScreen(&pos);
  }
  CMenu* menu = GetContextMenu();
  // The list's commands are in the third submenu of the resource.
  CMenu* popup = menu != nullptr ? menu->GetSubMenu(2) : nullptr;
  if (popup == nullptr) {
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
    return;
  }
  HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  // Without a manager the add, remove and rename commands are greyed, since each of them needs
  // one.
  if (m_pManager == nullptr)
    for (UINT id : {ID_FO_PAGE_ADD, ID_FO_PAGE_REMOVE, ID_FO_PAGE_CAPTION})
      popup->EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
  // A pending left-button press on the list is discarded, so it does not start a capture and
  // select a board.
  if (popup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this)) {
    MSG msg;
    ::PeekMessageW(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
  }
  delete m_pContextMenu;
  m_pContextMenu = nullptr;
  ::SetCursor(previous);
}

// Works on a grid of m_nColumns columns, which must be at least 1. Left wraps to the end of the
// previous row, and right and up/down wrap around the grid. A target past the last item is pulled
// back to the last one. Example: with 5 items in 2 columns, Down from index 3 (row 1) goes to row
// 2, and 5 becomes 4.
int CFOPageListWnd::NavigateIndex(int index, UINT key) const {
  const int count = static_cast<int>(m_pages.GetCount());
  const int c = m_nColumns;
  const int rows = zurerer::CeilDiv(count, c);
  int row = index / c, column = index % c;
  switch (key) {
    case VK_LEFT:
      if (column > 0) --column;
      else if (row > 0) { --row; column = c - 1; }
      break;
    case VK_RIGHT:
      if (column < c - 1) ++column;
      else { column = 0; row = row < rows - 1 ? row + 1 : 0; }
      break;
    case VK_UP: row = row > 0 ? row - 1 : rows - 1; break;
    case VK_DOWN: row = row < rows - 1 ? row + 1 : 0; break;
    default: return index;
  }
  const int target = row * c + column;
  return target >= count ? count - 1 : target;
}

void CFOPageListWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const int count = static_cast<int>(m_pages.GetCount());
  if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && m_nColumns > 0 && count > 0) {
    CFOMultiPageModel* selected = GetSelectedPage();
    // With nothing selected, the walk starts from one past the last index, so Left lands on the
    // last board and Right wraps to the first.
    const int start = selected != nullptr ? PageIndex(selected) : count;
    // The desktop layer is stepped over in the key's direction; a step that stays put ends the walk.
    int index = start;
    CFOMultiPageModel* target = nullptr;
    // Bounded by the board count, so the walk ends even when no board is listable.
    for (int tries = 0; tries < count; ++tries) {
      const int next = NavigateIndex(index, key);
      target = PageAt(next);
      if (IsListable(target) || next == index) break;
      index = next;
    }
    // When the walk ends on the desktop layer or on nothing, the selection stays as it was.
    if (IsListable(target)) {
      MoveSelection(target);
      EnsureItemVisible(target);
      if (m_pManager != nullptr) m_pManager->SetCurrentPageById(PageId(target));
    }
  } else if (key == VK_DELETE) {
    // Delete removes the selected board through the same path as the menu command.
    OnRemovePage();
  }
  CWnd::OnKeyDown(key, repeat, flags);
}

// Asks the dialog manager to pass arrow keys, Tab and other keys to this window, so OnKeyDown
// receives them when the list sits in a dialog.
UINT CFOPageListWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

void CFOPageListWnd::OnSysColorChange() {
  FOGetGlobalData().UpdateSysColors();
  Invalidate(TRUE);
}

// The old selection flag is cleared before inserting, so the new board becomes the only selected
// one.
void CFOPageListWnd::OnAddPage() {
  if (m_pManager == nullptr) return;
  CFOMultiPageModel* selected = GetSelectedPage();
  if (selected != nullptr) PageListSetSelected(selected, FALSE);
  // Nothing goes in front of the desktop layer: with it selected the new board is appended.
  CFOMultiPageModel* page = IsListable(selected) ? m_pManager->InsertPageBefore(selected, CString())
                                                 : m_pManager->InsertPage(CString());
  if (page == nullptr) return;
  // The list is recopied from the manager only when the new board is not already in it.
  if (PageIndex(page) < 0) {
    m_pages.RemoveAll();
    m_pages.AddTail(const_cast<CObList*>(&m_pManager->GetPageList()));
  }
  PageListSetSelected(page, TRUE);
  UpdateLayout(FALSE);
  EnsureVisible(page);
}

void CFOPageListWnd::OnRemovePage() {
  CFOMultiPageModel* selected = GetSelectedPage();
  // The desktop layer and an empty selection are refused.
  if (selected == nullptr || m_pManager == nullptr || !IsListable(selected)) return;
  PageListSetSelected(selected, FALSE);
  // The manager returns the board to show next. NULL stops here, with the removed board still in
  // the list and no board selected.
  CFOMultiPageModel* current = m_pManager->RemovePage(selected);
  if (current == nullptr) return;
  POSITION pos = m_pages.Find(selected);
  if (pos != nullptr) m_pages.RemoveAt(pos);
  if (IsListable(current)) PageListSetSelected(current, TRUE);
  UpdateLayout(FALSE);
  EnsureVisible(current);
  // Destroy comes last, after the board has left the list and the layout, so no later step reads
  // it.
  selected->Destroy();
}

void CFOPageListWnd::OnPageCaption() {
  if (m_pManager == nullptr) return;
  // Renames the manager's current board, which list clicks and keys keep equal to the selected
  // one.
  CFOMultiPageModel* page = m_pManager->GetCurrentPage();
  if (!IsListable(page)) return;
  CFORenamePageDlg dlg(this);
  dlg.m_strName = page->GetPageCaption();
  if (dlg.DoModal() != IDOK) return;
  if (CFOPageProperties* props = PageListProps(page)) props->SetCaption(dlg.m_strName);
  InvalidateItem(PageListItemRect(page));
  // The rename counts as a change of the manager's content.
  m_pManager->SetModified(TRUE);
}

BOOL CFOPageListWnd::OnModelNotify(CObject* sender, UINT code, LPARAM value) {
  // Drops every reference to the manager and its boards before they are deleted, then lays out the
  // empty list.
  if (code == FO_NOTIFY_MANAGER_DYING) {
    if (m_pManager != nullptr) m_pManager->RemoveObserver(this);
    m_pManager = nullptr;
    m_pages.RemoveAll();
    UpdateLayout(TRUE);
  } else {
    OnOtherNotify(sender, code, value);
  }
  // Every notification is reported as handled.
  return TRUE;
}

void CFOPageListWnd::OnOtherNotify(CObject* /*sender*/, UINT /*code*/, LPARAM /*value*/) {}
