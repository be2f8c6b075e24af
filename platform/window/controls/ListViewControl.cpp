// The "SysListView32" class: items with sub-items in report view (rows under a column header) and
// icon view (a grid of large icons with their labels), image lists, selection and focus with the
// mouse and the keyboard, sorting through a caller's comparison, hit tests, label editing in an
// "Edit" child, and the LVN_*/NM_* notifications to the parent. This file holds the window
// procedure and the input; the rules and the drawing live in the ListView* files beside it.
#include <algorithm>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/ListViewItems.h"
#include "platform/window/controls/ListViewLabelEdit.h"
#include "platform/window/controls/ListViewLayout.h"
#include "platform/window/controls/ListViewNotify.h"
#include "platform/window/controls/ListViewPaint.h"
#include "platform/window/controls/ListViewScrolling.h"
#include "platform/window/controls/ListViewSelection.h"
#include "platform/window/controls/ListViewState.h"
#include "platform/window/controls/ScrollBar.h"
#include "platform/window/imagelist/ImageList.h"

namespace zurerer::controls {
namespace {

// Id of the one-shot timer that starts label editing after a slow second click; WM_TIMER with any
// other id goes to DefWindowProcW.
constexpr UINT_PTR kListEditTimer = 0x4C45;

// ---- input ----

void ListKey(HWND hwnd, ListViewState& s, int vk, LPARAM lParam) {
  // The parent hears LVN_KEYDOWN first, with the key and the high word of the key message's
  // lParam, before the list acts on the key.
  NMLVKEYDOWN nm{};
  nm.wVKey = static_cast<WORD>(vk);
  nm.flags = static_cast<UINT>(HIWORD(static_cast<DWORD>(lParam)));
  SendNotify(hwnd, LVN_KEYDOWN, &nm.hdr);
  // The parent may destroy the list while handling the notification, so nothing touches the window
  // after that.
  if (!IsWindow(hwnd)) return;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  // Enter only reports NM_RETURN; it changes no selection.
  if (vk == VK_RETURN) {
    NMHDR hdr{};
    SendNotify(hwnd, NM_RETURN, &hdr);
    return;
  }
  // F2 edits the focused item's label, and only with LVS_EDITLABELS and a valid focus.
  if (vk == VK_F2) {
    if ((ListStyle(hwnd) & LVS_EDITLABELS) && ListValid(s, s.focus)) ListEditLabel(hwnd, s, s.focus);
    return;
  }
  ListWindowHost host(hwnd);
  if (vk == VK_SPACE) {
    ListSpace(s, host, ctrl);
    return;
  }
  // Other keys map to a target index over the key grid (report rows, or icons per row, plus lines
  // per page); keys with no target (-1) are ignored. The Shift and Ctrl states go on to
  // ListMoveTo.
  int target = ListKeyTarget(s, ListKeyGridOf(ListFrameOf(hwnd, s), s), vk);
  if (target < 0) return;
  ListMoveTo(s, host, target, shift, ctrl);
  ListEnsureVisible(hwnd, s, target);
}

// Typing a character focuses and selects the next item whose label starts with it.
void ListChar(HWND hwnd, ListViewState& s, char16_t c) {
  int i = ListFindByChar(s, c);
  // A character that matches no label changes nothing.
  if (i < 0) return;
  ListWindowHost host(hwnd);
  ListSelectOnly(s, host, i);
  ListEnsureVisible(hwnd, s, i);
}

void ListMouseDown(HWND hwnd, ListViewState& s, UINT message, WPARAM keys, POINT p) {
  // Focus is recorded before SetFocus below changes it, so a click that first gives the list focus
  // is never taken as a second click on the focused item.
  bool hadFocus = s.focused;
  // Any label edit is ended before the click acts. Ending it or moving focus can run code that
  // destroys the window, hence the IsWindow checks.
  ListEndEdit(hwnd, s, true);
  if (!IsWindow(hwnd)) return;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  LVHITTESTINFO hit{};
  hit.pt = p;
  int item = ListHitTest(ListFrameOf(hwnd, s), s, hit);
  bool right = message == WM_RBUTTONDOWN;
  // A double click kills a pending slow-click edit timer and reports NM_DBLCLK without changing
  // the selection.
  if (message == WM_LBUTTONDBLCLK) {
    KillTimer(hwnd, kListEditTimer);
    ListNotifyActivate(hwnd, NM_DBLCLK, item, hit.iSubItem, p);
    return;
  }
  // Computed before ListClickSelect changes any state: true only when the click lands on the item
  // that was already focused and selected while the list had focus.
  bool wasOnlyFocus = ListValid(s, item) && item == s.focus &&
                      (s.items[static_cast<std::size_t>(item)].state & LVIS_SELECTED) && hadFocus;
  ListWindowHost host(hwnd);
  ListClickSelect(s, host, item, right, keys);
  if (!IsWindow(hwnd)) return;
  if (ListValid(s, item)) ListEnsureVisible(hwnd, s, item);
  // A second click on the label of the focused, selected item starts editing once the double-click
  // time has passed without a second click.
  if (!right && wasOnlyFocus && !(keys & (MK_CONTROL | MK_SHIFT)) && hit.flags == LVHT_ONITEMLABEL &&
      (ListStyle(hwnd) & LVS_EDITLABELS))
    SetTimer(hwnd, kListEditTimer, GetDoubleClickTime(), nullptr);
  // NM_CLICK or NM_RCLICK goes out last, after the selection has changed, with the hit item
  // (possibly -1) and sub-item.
  ListNotifyActivate(hwnd, right ? NM_RCLICK : NM_CLICK, item, hit.iSubItem, p);
}

// ---- messages ----

void ListCreate(HWND hwnd, ListViewState& s) {
  // The header child is created without WS_VISIBLE and at zero size; ListMeasure then runs with
  // the header handle in place.
  s.header = CreateWindowExW(0, u"SysHeader32", u"", WS_CHILD, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
  ListMeasure(hwnd, s);
}

void ListDestroy(HWND hwnd, ListViewState& s) {
  // With LVS_SHAREIMAGELISTS the image lists are only forgotten; otherwise the list destroys every
  // one it holds.
  if (!(ListStyle(hwnd) & LVS_SHAREIMAGELISTS)) {
    for (HIMAGELIST list : {s.normal, s.small, s.state})
      if (list) ImageList_Destroy(list);
  }
  s.normal = s.small = s.state = nullptr;
}

void ListResize(HWND hwnd, ListViewState& s) {
  ListMeasure(hwnd, s);
  // A bar shown or hidden by ListUpdateBars resizes the client area on the way.
  if (!s.settingBars) ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ListSetFont(HWND hwnd, ListViewState& s, HFONT font, bool redraw) {
  s.font = font;
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  // The header paints its buttons with the list's font, so it must repaint too.
  if (s.header) InvalidateRect(s.header, nullptr, TRUE);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void ListFocusChange(HWND hwnd, ListViewState& s, bool focused) {
  s.focused = focused;
  // Losing focus drops a pending slow-click edit.
  if (!focused) KillTimer(hwnd, kListEditTimer);
  InvalidateRect(hwnd, nullptr, TRUE);
  NMHDR hdr{};
  SendNotify(hwnd, focused ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
}

LRESULT ListTimer(HWND hwnd, ListViewState& s, WPARAM id, LPARAM lParam) {
  if (id != kListEditTimer) return DefWindowProcW(hwnd, WM_TIMER, id, lParam);
  // The timer is one-shot: it is killed first, then editing starts on whichever item has focus
  // now.
  KillTimer(hwnd, kListEditTimer);
  if (ListValid(s, s.focus)) ListEditLabel(hwnd, s, s.focus);
  return 0;
}

void ListVScroll(HWND hwnd, ListViewState& s, UINT code) {
  ListEndEdit(hwnd, s, true);
  if (!IsWindow(hwnd)) return;
  int page = ListLinesPerPage(ListFrameOf(hwnd, s), s);
  // Vertical scrolling counts lines (rows, or rows of icons), one line a step and a page of lines,
  // up to line count less one page. With 50 rows and 10 a page, the far end is 40.
  ListScrollLines(hwnd, s,
                  ListScrollAmount(hwnd, SB_VERT, code, s.topLine, 1, page, ListLineCount(ListFrameOf(hwnd, s), s) - page));
}

void ListHScroll(HWND hwnd, ListViewState& s, UINT code) {
  ListEndEdit(hwnd, s, true);
  if (!IsWindow(hwnd)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  // Horizontal scrolling counts pixels, stepping kListColumnScrollLine, with the client width as a
  // page, up to total column width less the client width.
  ListScrollColumns(hwnd, s,
                    ListScrollAmount(hwnd, SB_HORZ, code, s.xScroll, kListColumnScrollLine, client.right,
                                     ListTotalWidth(s) - client.right));
}

// The header tells of clicks on its buttons and of dividers dragged.
void ListHeaderNotify(HWND hwnd, ListViewState& s, const NMHEADERW* nm) {
  // Only notifications from the list's own header are handled.
  if (!nm || nm->hdr.hwndFrom != s.header) return;
  if (nm->hdr.code == HDN_ITEMCLICKW && !(ListStyle(hwnd) & LVS_NOSORTHEADER)) {
    // A header click becomes LVN_COLUMNCLICK with item -1 and the clicked column, unless
    // LVS_NOSORTHEADER is set.
    ListNotifyItem(hwnd, LVN_COLUMNCLICK, -1, nm->iItem, 0, 0, 0, 0);
  } else if (nm->hdr.code == HDN_ENDTRACKW) {
    // The widths already changed during the drag through LVM_SETCOLUMNWIDTH; the end of the drag
    // only refreshes the scroll bars and the view.
    ListUpdateBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

HIMAGELIST* ListImageSlot(ListViewState& s, WPARAM which) {
  // Any value other than LVSIL_NORMAL or LVSIL_SMALL selects the state list.
  return which == LVSIL_NORMAL ? &s.normal : which == LVSIL_SMALL ? &s.small : &s.state;
}

HIMAGELIST ListSetImageList(HWND hwnd, ListViewState& s, WPARAM which, HIMAGELIST list) {
  HIMAGELIST* slot = ListImageSlot(s, which);
  HIMAGELIST old = *slot;
  *slot = list;
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  // The replaced list is returned and not destroyed by the list view.
  return old;
}

BOOL ListSetItemText(HWND hwnd, ListViewState& s, int i, const LVITEMW* given) {
  if (!given) return FALSE;
  LVITEMW item = *given;
  // A copy is taken so that the index comes from wParam and only the text is set, whatever iItem
  // and mask the caller gave.
  item.iItem = i;
  item.mask = LVIF_TEXT;
  return ListSetItem(hwnd, s, item);
}

int ListGetItemText(const ListViewState& s, int i, LVITEMW* item) {
  if (!item || !ListValid(s, i)) return 0;
  // Returns the characters copied, not counting the terminator; 0 for a bad index or a null item.
  return ListCopyText(ListText(s, i, item->iSubItem), item->pszText, item->cchTextMax);
}

BOOL ListSetItemState(HWND hwnd, ListViewState& s, int i, const LVITEMW* item) {
  if (!item) return FALSE;
  // An index of -1 goes on to ListSetState; any other index must be valid.
  if (i != -1 && !ListValid(s, i)) return FALSE;
  ListWindowHost host(hwnd);
  ListSetState(s, host, i, item->state, item->stateMask);
  return TRUE;
}

UINT ListGetItemState(const ListViewState& s, int i, UINT mask) {
  return ListValid(s, i) ? s.items[static_cast<std::size_t>(i)].state & mask : 0;
}

int ListSelectedCount(const ListViewState& s) {
  return static_cast<int>(std::count_if(s.items.begin(), s.items.end(),
                                        [](const ListViewItem& it) { return (it.state & LVIS_SELECTED) != 0; }));
}

// LVM_GETITEMRECT: the part asked for comes in the rectangle's left edge.
BOOL ListGetItemRect(HWND hwnd, const ListViewState& s, int i, RECT* r) {
  if (!r || !ListValid(s, i)) return FALSE;
  // Any code other than LVIR_ICON or LVIR_LABEL gives the whole item's bounds.
  int code = r->left;
  *r = code == LVIR_ICON    ? ListIconRect(ListFrameOf(hwnd, s), s, i)
       : code == LVIR_LABEL ? ListLabelRect(ListFrameOf(hwnd, s), s, i)
                            : ListItemBounds(ListFrameOf(hwnd, s), s, i);
  return TRUE;
}

BOOL ListEnsureVisibleMessage(HWND hwnd, ListViewState& s, int i) {
  ListEnsureVisible(hwnd, s, i);
  return ListValid(s, i);
}

int ListTopIndex(HWND hwnd, const ListViewState& s) {
  // In icon view the top index is the first item of the top row: topLine 2 with 4 icons a row
  // gives 8.
  return ListReport(hwnd) ? s.topLine : s.topLine * ListIconColumns(ListFrameOf(hwnd, s));
}

int ListColumnWidth(const ListViewState& s, int c) {
  // Out-of-range columns report width 0.
  return c >= 0 && c < static_cast<int>(s.columns.size()) ? s.columns[static_cast<std::size_t>(c)].width : 0;
}

// LVM_EDITLABELW: -1 ends the editing under way without keeping its text.
HWND ListEditLabelMessage(HWND hwnd, ListViewState& s, int i) {
  if (i != -1) return ListEditLabel(hwnd, s, i);
  ListCancelEdit(hwnd, s);
  return nullptr;
}

template <typename T>
T* Param(LPARAM lParam) {
  return reinterpret_cast<T*>(lParam);
}
// Going through INT_PTR keeps a wParam of -1 as -1.
int Index(WPARAM wParam) { return static_cast<int>(static_cast<INT_PTR>(wParam)); }
LRESULT Handle(const void* p) { return reinterpret_cast<LRESULT>(p); }

}  // namespace

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListViewState* s = ControlState<ListViewState>(hwnd);
  // State is created at WM_NCCREATE and destroyed at WM_NCDESTROY; messages outside that span get
  // only default handling.
  if (message == WM_NCCREATE) {
    CreateControlState<ListViewState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  // The low word of wParam carries the scroll bar request code for WM_VSCROLL and WM_HSCROLL.
  UINT code = LOWORD(static_cast<DWORD>(wParam));
  switch (message) {
    case WM_CREATE: ListCreate(hwnd, *s); return 0;
    // The edit timer is killed at WM_DESTROY so it cannot fire against a window being torn down.
    case WM_DESTROY: KillTimer(hwnd, kListEditTimer); return 0;
    case WM_NCDESTROY:
      ListDestroy(hwnd, *s);
      DestroyControlState<ListViewState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE:
    case WM_STYLECHANGED: ListResize(hwnd, *s); return 0;
    case WM_SETFONT:
      // A nonzero low word of lParam asks for a redraw.
      ListSetFont(hwnd, *s, reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<UINT_PTR>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return Handle(s->font);
    case WM_PAINT: ListPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Asking for arrows and characters keeps a dialog from taking those keys for its own
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: ListFocusChange(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: ListFocusChange(hwnd, *s, false); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      ListMouseDown(hwnd, *s, message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_TIMER: return ListTimer(hwnd, *s, wParam, lParam);
    case WM_MOUSEWHEEL:
      // Each 120 of wheel delta scrolls three lines, and forward rotation scrolls up: a delta of
      // -240 gives +6 lines, and 120 gives -3.
      ListScrollLines(hwnd, *s, -3 * static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam))) / 120);
      return 0;
    case WM_VSCROLL: ListVScroll(hwnd, *s, code); return 0;
    case WM_HSCROLL: ListHScroll(hwnd, *s, code); return 0;
    case WM_KEYDOWN: ListKey(hwnd, *s, static_cast<int>(wParam), lParam); return 0;
    case WM_CHAR: ListChar(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    // lParam is read as an NMHEADERW; ListHeaderNotify acts only on those from the header.
    case WM_NOTIFY: ListHeaderNotify(hwnd, *s, Param<const NMHEADERW>(lParam)); return 0;
    case LVM_GETIMAGELIST: return Handle(*ListImageSlot(*s, wParam));
    case LVM_SETIMAGELIST: return Handle(ListSetImageList(hwnd, *s, wParam, reinterpret_cast<HIMAGELIST>(lParam)));
    case LVM_GETITEMCOUNT: return ListCount(*s);
    case LVM_INSERTITEMW: return lParam ? ListInsertItem(hwnd, *s, *Param<const LVITEMW>(lParam)) : -1;
    case LVM_SETITEMW: return lParam ? ListSetItem(hwnd, *s, *Param<const LVITEMW>(lParam)) : FALSE;
    case LVM_GETITEMW: return lParam ? ListGetItem(*s, *Param<LVITEMW>(lParam)) : FALSE;
    case LVM_SETITEMTEXTW: return ListSetItemText(hwnd, *s, static_cast<int>(wParam), Param<const LVITEMW>(lParam));
    case LVM_GETITEMTEXTW: return ListGetItemText(*s, static_cast<int>(wParam), Param<LVITEMW>(lParam));
    case LVM_SETITEMSTATE: return ListSetItemState(hwnd, *s, Index(wParam), Param<const LVITEMW>(lParam));
    case LVM_GETITEMSTATE: return ListGetItemState(*s, static_cast<int>(wParam), static_cast<UINT>(lParam));
    case LVM_DELETEITEM: return ListDeleteItem(hwnd, *s, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: return ListDeleteAll(hwnd, *s);
    case LVM_GETNEXTITEM: return ListNextItem(*s, Index(wParam), static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT: return ListSelectedCount(*s);
    case LVM_GETITEMRECT: return ListGetItemRect(hwnd, *s, static_cast<int>(wParam), Param<RECT>(lParam));
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: return lParam ? ListHitTest(ListFrameOf(hwnd, *s), *s, *Param<LVHITTESTINFO>(lParam)) : -1;
    case LVM_ENSUREVISIBLE: return ListEnsureVisibleMessage(hwnd, *s, static_cast<int>(wParam));
    case LVM_GETTOPINDEX: return ListTopIndex(hwnd, *s);
    case LVM_INSERTCOLUMNW:
      return lParam ? ListInsertColumn(hwnd, *s, static_cast<int>(wParam), *Param<const LVCOLUMNW>(lParam)) : -1;
    case LVM_DELETECOLUMN: return ListDeleteColumn(hwnd, *s, static_cast<int>(wParam));
    case LVM_GETCOLUMNW: return lParam ? ListGetColumn(*s, static_cast<int>(wParam), *Param<LVCOLUMNW>(lParam)) : FALSE;
    case LVM_SETCOLUMNW:
      return lParam ? ListSetColumn(hwnd, *s, static_cast<int>(wParam), *Param<const LVCOLUMNW>(lParam)) : FALSE;
    case LVM_GETCOLUMNWIDTH: return ListColumnWidth(*s, static_cast<int>(wParam));
    case LVM_SETCOLUMNWIDTH:
      return ListSetColumnWidth(hwnd, *s, static_cast<int>(wParam),
                                static_cast<int>(static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))));
    case LVM_GETHEADER: return Handle(s->header);
    case LVM_SORTITEMS:
      // lParam holds the comparison, and wParam is the caller's value handed to every call of it.
      ListSort(hwnd, *s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
      return TRUE;
    case LVM_EDITLABELW: return Handle(ListEditLabelMessage(hwnd, *s, Index(wParam)));
    case LVM_GETEDITCONTROL: return Handle(s->edit);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
