// The tab control: one row of tabs along the top, each as wide as its text plus padding, above a
// raised frame around the display area. The selected tab stands two pixels taller and opens into
// the frame; with the focus it carries a focus rectangle.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/TabControl.h"

namespace zurerer::controls {
namespace {

// A tab's width is its text width plus twice this; a text 40 pixels wide gives a tab 52 pixels
// wide.
constexpr int kTabPadding = 6;  // on each side of a tab's text
// Also the left offset of the first tab and the top of every unselected tab, so a selected tab
// widened by this much on the left, top and right still fits inside the client area.
constexpr int kTabLift = 2;     // how much taller the selected tab stands

struct TabItem {
  std::u16string text;
  LPARAM param = 0;
};

// The selection is an index into `items`, -1 only while there are no tabs; `focused` drives
// nothing but the focus rectangle.
struct TabState {
  std::vector<TabItem> items;
  int cur = -1;
  HFONT font = nullptr;
  bool focused = false;
};

// The row height is the font's text height plus 6 plus the lift; with a 16-pixel font that is 24.
// It is both the bottom of every tab and the top of the display frame, so the tabs sit directly on
// the frame.
int TabRowHeight(HWND hwnd, const TabState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, InputControlFont(s.font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight + 6 + kTabLift;
}

// The rectangle of tab i as drawn when it is not selected.
RECT TabItemRect(HWND hwnd, const TabState& s, int index) {
  // Widths depend on each text, so the x position of tab `index` is found by adding up the widths
  // of all tabs before it: with tab widths 52 and 40, tab 1 spans x 54 to 94. An index past the
  // end yields the last tab's rectangle; a negative index or an empty list yields an empty
  // rectangle.
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, InputControlFont(s.font));
  int x = kTabLift;
  RECT r{};
  int height = TabRowHeight(hwnd, s);
  for (int i = 0; i <= index && i < static_cast<int>(s.items.size()); ++i) {
    SIZE size{};
    const std::u16string& t = s.items[static_cast<std::size_t>(i)].text;
    GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &size);
    int width = size.cx + 2 * kTabPadding;
    r = RECT{x, kTabLift, x + width, height};
    x += width;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return r;
}

// The selected tab is tested at its drawn, widened size. Tabs are tried in index order, so where
// that widening overlaps a neighbour the lower index wins.
int TabHit(HWND hwnd, const TabState& s, POINT p) {
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
    RECT r = TabItemRect(hwnd, s, i);
    if (i == s.cur) {
      r.top -= kTabLift;
      r.left -= kTabLift;
      r.right += kTabLift;
    }
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
  }
  return -1;
}

// Selects tab `index` as the user asked: the parent may refuse; it hears of the change after.
void TabUserSelect(HWND hwnd, TabState& s, int index) {
  // Out-of-range indexes are dropped here, including the -1 and count that the arrow keys produce
  // at either end. Reselecting the current tab sends no notifications.
  if (index < 0 || index >= static_cast<int>(s.items.size()) || index == s.cur) return;
  if (SendControlNotify(hwnd, TCN_SELCHANGING)) return;
  // The parent may destroy the control while answering; its state is freed with the window, so
  // nothing more may be touched.
  if (!IsWindow(hwnd)) return;
  // The selection is stored before TCN_SELCHANGE so that a parent asking TCM_GETCURSEL inside its
  // handler sees the new tab.
  s.cur = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  SendControlNotify(hwnd, TCN_SELCHANGE);
}

void TabPaint(HWND hwnd, TabState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c;
  GetClientRect(hwnd, &c);
  FillRect(dc, &c, ControlBrush(hwnd, dc, WM_CTLCOLORDLG, COLOR_BTNFACE));
  int row = TabRowHeight(hwnd, s);
  RECT body{0, row, c.right, c.bottom};
  DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
  HGDIOBJ oldFont = SelectObject(dc, InputControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  auto drawTab = [&](int i, bool selected) {
    RECT r = TabItemRect(hwnd, s, i);
    if (selected) {
      r.top -= kTabLift;
      r.left -= kTabLift;
      r.right += kTabLift;
      r.bottom += 1;  // opens into the frame
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    RECT text = r;
    const std::u16string& t = s.items[static_cast<std::size_t>(i)].text;
    DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (selected && s.focused) {
      RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
      DrawFocusRect(dc, &focus);
    }
  };
  // Unselected tabs are drawn first and the selected one last, so its widened fill covers its
  // neighbours' edges and the frame's top edge below it.
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
    if (i != s.cur) drawTab(i, false);
  // The range check skips drawing a selection when `cur` is -1.
  if (s.cur >= 0 && s.cur < static_cast<int>(s.items.size())) drawTab(s.cur, true);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// A negative index cast to WPARAM becomes huge and fails this same test.
bool TabValid(const TabState& s, WPARAM index) { return index < s.items.size(); }

// Only fields named in the mask change. A null text pointer leaves the old text.
void TabWriteItem(TabItem& item, const TCITEMW& in) {
  if ((in.mask & TCIF_TEXT) && in.pszText) item.text = in.pszText;
  if (in.mask & TCIF_PARAM) item.param = in.lParam;
}

}  // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // At WM_NCCREATE no state exists yet, so `s` is null until it is created here.
  TabState* s = ControlState<TabState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<TabState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      DestroyControlState<TabState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: TabPaint(hwnd, *s); return 0;
    // Erasing is skipped because WM_PAINT fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam asks for a redraw.
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      int hit = TabHit(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (hit < 0) return 0;
      // Focus is taken only with WS_TABSTOP. Taking it runs focus handlers that may destroy the
      // window, hence the IsWindow test before selecting.
      if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
      if (IsWindow(hwnd)) TabUserSelect(hwnd, *s, hit);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_LEFT)) TabUserSelect(hwnd, *s, s->cur - 1);
      else if (wParam == static_cast<WPARAM>(VK_RIGHT)) TabUserSelect(hwnd, *s, s->cur + 1);
      return 0;
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s->items.size());
    case TCM_INSERTITEMW: {
      auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (!in) return -1;
      // An index past the end appends: with 3 tabs, wParam 10 inserts at 3, and 3 is returned.
      std::size_t at = std::min<std::size_t>(wParam, s->items.size());
      TabItem item;
      TabWriteItem(item, *in);
      s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at), item);
      // The first tab inserted becomes selected without notifying the parent. Inserting at or
      // before the selection shifts it so the same tab stays selected: with `cur` 1, inserting at
      // 0 makes it 2.
      if (s->cur < 0) s->cur = 0;
      else if (s->cur >= static_cast<int>(at)) ++s->cur;
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case TCM_SETITEMW: {
      auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (!in || !TabValid(*s, wParam)) return FALSE;
      TabWriteItem(s->items[wParam], *in);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETITEMW: {
      auto* out = reinterpret_cast<TCITEMW*>(lParam);
      if (!out || !TabValid(*s, wParam)) return FALSE;
      const TabItem& item = s->items[wParam];
      if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        // At most cchTextMax - 1 characters are copied and the text is always terminated: with
        // cchTextMax 4, "Settings" comes back as "Set".
        std::size_t n = std::min<std::size_t>(item.text.size(), static_cast<std::size_t>(out->cchTextMax) - 1);
        std::copy_n(item.text.begin(), n, out->pszText);
        out->pszText[n] = u'\0';
      }
      if (out->mask & TCIF_PARAM) out->lParam = item.param;
      return TRUE;
    }
    case TCM_DELETEITEM: {
      if (!TabValid(*s, wParam)) return FALSE;
      int index = static_cast<int>(wParam);
      s->items.erase(s->items.begin() + index);
      // Deleting before the selection shifts it down. Deleting the selected tab keeps its index,
      // so the next tab becomes selected, unless it was the last: then the new last tab is
      // selected, or -1 when none remain. No notifications are sent.
      if (s->cur > index || s->cur >= static_cast<int>(s->items.size())) --s->cur;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      s->items.clear();
      s->cur = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMRECT:
      if (!TabValid(*s, wParam) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = TabItemRect(hwnd, *s, static_cast<int>(wParam));
      return TRUE;
    case TCM_GETCURSEL:
    // Selection and focus share the single index.
    case TCM_GETCURFOCUS: return s->cur;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      int old = s->cur;
      // An invalid index leaves the selection as it was. A valid one returns the previous
      // selection and sends no notifications.
      if (!TabValid(*s, wParam)) return -1;
      s->cur = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      int hit = TabHit(hwnd, *s, info->pt);
      info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
      return hit;
    }
    case TCM_ADJUSTRECT: {
      // FALSE: the display area inside a window rectangle; TRUE: the window rectangle around a
      // display area.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      int row = TabRowHeight(hwnd, *s);
      // With a row of 24, FALSE turns {0,0,200,100} into {4,28,196,96}; TRUE turns it back.
      int sign = wParam ? -1 : 1;
      r->left += sign * 4;
      r->top += sign * (row + 4);
      r->right -= sign * 4;
      r->bottom -= sign * 4;
      return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
