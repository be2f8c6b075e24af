// The "ComboBox" class as a drop-down list: a sunken field with the chosen item and an arrow button;
// a click or F4 drops a list window below it that holds the mouse capture until an item is picked
// or the list is dismissed. The keyboard stays with the combo box: arrows move the choice while the
// list is closed and the highlight while it is open.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/InputControlClasses.h"

namespace zurerer::controls {
namespace {

// One entry of the list: its shown text and the value CB_SETITEMDATA stores and CB_GETITEMDATA
// returns; a new item starts with 0.
struct ComboItem {
  std::u16string text;
  ULONG_PTR data = 0;
};

// Per-window state, created at WM_NCCREATE and destroyed at WM_NCDESTROY; the list window reaches
// it through the owner property. cur is -1 for no choice, and list is set only while dropped is
// true, with ComboDrop and ComboClose changing both together.
struct ComboState {
  std::vector<ComboItem> items;
  int cur = -1;
  HFONT font = nullptr;
  bool focused = false;
  bool dropped = false;
  HWND list = nullptr;
  int hot = -1;  // the highlighted row of the open list
  int top = 0;   // the first row the list shows
  int dropHeight = 0;  // the height given at creation: field and list together
};

// Property set on the list window that names its combo box, so ComboListProc can find the shared
// state.
constexpr LPCWSTR kComboOwnerProp = u"ZurererComboOwner";

// Row height of the list: the font's tmHeight plus 2 pixels, measured afresh on each call with the
// current font selected into a window DC.
int ComboItemHeight(HWND hwnd, const ComboState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, InputControlFont(s.font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight + 2;
}

// One row plus 6 pixels for the sunken edge and inner inset; for example, a 14-pixel font gives
// rows of 16 and a field of 22.
int ComboFieldHeight(HWND hwnd, const ComboState& s) { return ComboItemHeight(hwnd, s) + 6; }

// The number of rows the open list shows.
int ComboListRows(HWND hwnd, const ComboState& s) {
  int ih = ComboItemHeight(hwnd, s);
  int field = ComboFieldHeight(hwnd, s);
  // Rows that fit below the field in the creation height, or 8 when that height leaves less than
  // two rows. With rows of 16 and a field of 22, a height of 150 gives (150 - 22) / 16 = 8, and a
  // height of 30 falls back to 8.
  int rows = s.dropHeight > field + ih ? (s.dropHeight - field) / ih : 8;
  int count = static_cast<int>(s.items.size());
  // Capped at the item count but never below 1, so an empty list still opens one row high.
  return std::max(1, std::min(rows, count));
}

// Shrinks the window to the field height and keeps its width; the list's height comes from
// dropHeight, which must be saved before this runs.
void ComboFitHeight(HWND hwnd, const ComboState& s) {
  RECT r;
  GetWindowRect(hwnd, &r);
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, ComboFieldHeight(hwnd, s),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Scrolls top just far enough that hot is shown, then clamps it to 0..count-rows so the last page
// is full. With 8 rows, top 0 and hot 10, top becomes 3 and rows 3 to 10 show.
void ComboKeepHotVisible(HWND hwnd, ComboState& s) {
  int rows = ComboListRows(hwnd, s);
  int count = static_cast<int>(s.items.size());
  if (s.hot >= 0 && s.hot < s.top) s.top = s.hot;
  if (s.hot >= s.top + rows) s.top = s.hot - rows + 1;
  s.top = std::max(0, std::min(s.top, count - rows));
}

// Draws one line left-aligned with a 2-pixel indent; DT_NOPREFIX keeps '&' literal.
void ComboDrawText(HDC dc, const std::u16string& text, RECT r) {
  r.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void ComboPaint(HWND hwnd, ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  bool enabled = IsWindowEnabled(hwnd);
  RECT inner = client;
  // BF_ADJUST shrinks inner to the area inside the edge, and the button and field are laid out in
  // that area.
  DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  // The arrow button sits at the right and is as wide as a vertical scroll bar, but it never
  // starts left of the inner area when the control is narrow.
  RECT button{std::max(inner.left, inner.right - buttonWidth), inner.top, inner.right, inner.bottom};
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLDOWN | (s.dropped ? DFCS_PUSHED | DFCS_FLAT : 0u) | (enabled ? 0u : DFCS_INACTIVE));
  RECT field{inner.left, inner.top, button.left, inner.bottom};
  FillRect(dc, &field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, InputControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  RECT text = field;
  text.left += 1;
  text.top += 1;
  text.right -= 1;
  text.bottom -= 1;
  // A focused, closed combo shows its choice highlighted with a focus rectangle; while the list is
  // dropped, the highlight is in the list instead.
  bool highlight = s.focused && !s.dropped && enabled;
  if (highlight) FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  if (s.cur >= 0) ComboDrawText(dc, s.items[static_cast<std::size_t>(s.cur)].text, text);
  if (highlight) DrawFocusRect(dc, &text);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// Makes index the choice after clamping it into range. It does nothing on an empty list or when
// the choice would not change, so CBN_SELCHANGE is only sent for a real change. With 5 items,
// index 9 selects 4.
void ComboSelect(HWND hwnd, ComboState& s, int index) {
  int count = static_cast<int>(s.items.size());
  if (count == 0) return;
  index = std::max(0, std::min(index, count - 1));
  if (index == s.cur) return;
  s.cur = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, CBN_SELCHANGE);
}

void ComboDrop(HWND hwnd, ComboState& s) {
  if (s.dropped) return;
  // The parent hears CBN_DROPDOWN before anything is built; its handler may destroy the combo or
  // drop the list itself, hence the second check.
  NotifyParent(hwnd, CBN_DROPDOWN);
  if (!IsWindow(hwnd) || s.dropped) return;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  int rows = ComboListRows(hwnd, s);
  // Two extra pixels for the one-pixel frame above and below the rows that ComboListProc paints.
  int height = rows * ComboItemHeight(hwnd, s) + 2;
  // The list opens with the current choice highlighted and scrolled into view; with no choice, hot
  // is -1 and top stays 0.
  s.hot = s.cur;
  s.top = 0;
  ComboKeepHotVisible(hwnd, s);
  // Topmost, non-activating popup placed below the combo in screen coordinates and owned by it, so
  // focus and keys stay with the combo.
  s.list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"ComboLBox", u"", WS_POPUP,
                           wr.left, wr.bottom, wr.right - wr.left, height, hwnd, nullptr, nullptr, nullptr);
  if (!s.list) return;
  // Links the list to this combo before capture is set; ComboListProc gives default handling until
  // it finds the state and s.list equals the list.
  SetPropW(s.list, kComboOwnerProp, hwnd);
  s.dropped = true;
  ShowWindow(s.list, SW_SHOWNA);
  // Capture sends every mouse event to the list, so a press anywhere outside it is seen and
  // dismisses it.
  SetCapture(s.list);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Closes the open list; with accept the highlighted row becomes the choice.
void ComboClose(HWND hwnd, ComboState& s, bool accept) {
  if (!s.dropped) return;
  // dropped and list are cleared before capture is released and the window destroyed. The
  // WM_CAPTURECHANGED this causes then re-enters here and returns at once, and the dying list
  // falls through to DefWindowProcW.
  s.dropped = false;
  int pick = s.hot;
  HWND list = s.list;
  s.list = nullptr;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
  InvalidateRect(hwnd, nullptr, TRUE);
  // The parent sees CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP, then CBN_SELCHANGE if the
  // pick differs. Any of these handlers may destroy the combo, so the window is checked after each
  // send.
  NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(hwnd)) return;
  NotifyParent(hwnd, CBN_CLOSEUP);
  if (!IsWindow(hwnd)) return;
  // pick was saved before the notifications. Escape, focus loss, disabling and destruction pass
  // accept false, so they keep the old choice.
  if (accept && pick >= 0) ComboSelect(hwnd, s, pick);
}

// Moves only the list highlight, clamped into range; the choice and the parent are untouched until
// the list closes.
void ComboSetHot(HWND hwnd, ComboState& s, int row) {
  int count = static_cast<int>(s.items.size());
  if (count == 0) return;
  s.hot = std::max(0, std::min(row, count - 1));
  ComboKeepHotVisible(hwnd, s);
  if (s.list) InvalidateRect(s.list, nullptr, TRUE);
}

// The next item after `from` whose text starts with c (ignoring case), wrapping; -1 for none.
int ComboFindPrefix(const ComboState& s, int from, char16_t c) {
  int count = static_cast<int>(s.items.size());
  char16_t key[2] = {c, 0};
  for (int i = 1; i <= count; ++i) {
    // Starts one past from and wraps around, so typing one letter again cycles through the
    // matching items; from -1 the search begins at item 0. With 5 items and from 3, it checks 4,
    // 0, 1, 2, 3.
    int k = ((from < 0 ? -1 : from) + i) % count;
    const std::u16string& t = s.items[static_cast<std::size_t>(k)].text;
    // Compares one-character strings, so only the first letter of each item counts.
    char16_t first[2] = {t.empty() ? u'\0' : t[0], 0};
    if (_tcsicmp(first, key) == 0) return k;
  }
  return -1;
}

void ComboKey(HWND hwnd, ComboState& s, int vk) {
  if (vk == VK_F4) {
    if (s.dropped) ComboClose(hwnd, s, true);
    else ComboDrop(hwnd, s);
    return;
  }
  int count = static_cast<int>(s.items.size());
  // A page is one row less than the list shows, keeping one row of overlap; at least one step is
  // always taken.
  int page = ComboListRows(hwnd, s) - 1;
  // Keys move the highlight while the list is open and the choice while it is closed. Both paths
  // clamp, so to may fall outside 0..count-1 here.
  int at = s.dropped ? s.hot : s.cur;
  int to = at;
  switch (vk) {
    case VK_UP:
    // With no choice (-1), Up goes to item 0. For PgDn, 8 rows give a page of 7, so from 3 it
    // targets 10, which is clamped to the last item.
    case VK_LEFT: to = at < 0 ? 0 : at - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = at + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    case VK_PRIOR: to = at - std::max(1, page); break;
    case VK_NEXT: to = at + std::max(1, page); break;
    // Return and Escape act only while dropped, which is also the only time WM_GETDLGCODE claims
    // them.
    case VK_RETURN:
      if (s.dropped) ComboClose(hwnd, s, true);
      return;
    case VK_ESCAPE:
      if (s.dropped) ComboClose(hwnd, s, false);
      return;
    default: return;
  }
  if (s.dropped) ComboSetHot(hwnd, s, to);
  else ComboSelect(hwnd, s, to);
}

std::u16string ComboCurrentText(const ComboState& s) {
  return s.cur >= 0 ? s.items[static_cast<std::size_t>(s.cur)].text : std::u16string();
}

// WPARAM is unsigned, so an index of -1 arrives as a huge value and fails this test.
bool ComboValidIndex(const ComboState& s, WPARAM index) { return index < s.items.size(); }

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* s = ControlState<ComboState>(hwnd);
  // State is created at WM_NCCREATE; a message that finds no state goes to DefWindowProcW.
  if (message == WM_NCCREATE) {
    CreateControlState<ComboState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      // The requested height covers field and list together. It is kept for ComboListRows, and
      // then the window is shrunk to the field.
      s->dropHeight = reinterpret_cast<CREATESTRUCTW*>(lParam)->cy;
      ComboFitHeight(hwnd, *s);
      return 0;
    case WM_DESTROY:
      // An open list is cancelled and destroyed before the combo itself goes.
      ComboClose(hwnd, *s, false);
      return 0;
    case WM_NCDESTROY:
      DestroyControlState<ComboState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: ComboPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      ComboFitHeight(hwnd, *s);
      // Repaints only when the low word of lParam asks for a redraw; the height is refitted either
      // way.
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_GETTEXT: {
      // wParam is the buffer size in characters, including the terminator. A buffer of 4 with the
      // text "Hello" gets "Hel", and the call returns 3.
      if (!lParam || wParam == 0) return 0;
      std::u16string t = ComboCurrentText(*s);
      std::size_t n = std::min<std::size_t>(t.size(), wParam - 1);
      std::copy_n(t.begin(), n, reinterpret_cast<LPWSTR>(lParam));
      reinterpret_cast<LPWSTR>(lParam)[n] = u'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(ComboCurrentText(*s).size());
    case WM_ENABLE:
      // Disabling cancels an open list; enabling only repaints.
      if (!wParam) ComboClose(hwnd, *s, false);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      auto* msg = reinterpret_cast<const MSG*>(lParam);
      // Return and Escape are claimed only while the list is open, so the dialog's default and
      // cancel buttons still get them when it is closed.
      if (s->dropped && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing focus cancels the list first; its notifications may destroy the combo, hence the
      // check.
      ComboClose(hwnd, *s, false);
      if (!IsWindow(hwnd)) return 0;
      s->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Setting focus runs focus handlers that may destroy the combo or move focus elsewhere, so
      // the list drops only if the combo still exists and holds focus.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd) || GetFocus() != hwnd) return 0;
      ComboDrop(hwnd, *s);
      return 0;
    case WM_KEYDOWN: ComboKey(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_SYSKEYDOWN:
      // Alt+Down and Alt+Up toggle the list as F4 does; other system keys go on to DefWindowProcW.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        ComboKey(hwnd, *s, VK_F4);
        return 0;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CHAR: {
      // Searches from the highlight when open and from the choice when closed.
      int k = ComboFindPrefix(*s, s->dropped ? s->hot : s->cur, static_cast<char16_t>(wParam));
      if (k < 0) return 0;
      if (s->dropped) ComboSetHot(hwnd, *s, k);
      else ComboSelect(hwnd, *s, k);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // While closed, a wheel turn up selects the previous item and a turn down selects the next.
      if (!s->dropped) ComboKey(hwnd, *s, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      std::size_t at = s->items.size();
      // CB_INSERTSTRING appends like CB_ADDSTRING for a negative index and for one equal to the
      // size; an index past the end returns CB_ERR.
      if (message == CB_INSERTSTRING && static_cast<INT_PTR>(wParam) >= 0) {
        if (wParam > s->items.size()) return CB_ERR;
        at = wParam;
      }
      s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at),
                      ComboItem{lParam ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string(), 0});
      // Keeps cur on the same item when the insertion lands at or before it; the return value is
      // the new item's index.
      if (s->cur >= static_cast<int>(at)) ++s->cur;
      if (s->list) InvalidateRect(s->list, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case CB_DELETESTRING: {
      if (!ComboValidIndex(*s, wParam)) return CB_ERR;
      int index = static_cast<int>(wParam);
      s->items.erase(s->items.begin() + index);
      // Deleting the chosen item leaves no choice, and cur follows its item when earlier items go;
      // the return value is the number of items left.
      if (s->cur == index) s->cur = -1;
      else if (s->cur > index) --s->cur;
      // Keeps the highlight in range; on an emptied list it becomes -1.
      if (s->hot >= static_cast<int>(s->items.size())) s->hot = static_cast<int>(s->items.size()) - 1;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (s->list) InvalidateRect(s->list, nullptr, TRUE);
      return static_cast<LRESULT>(s->items.size());
    }
    case CB_RESETCONTENT:
      // An open list is cancelled before the items it shows are cleared.
      ComboClose(hwnd, *s, false);
      s->items.clear();
      s->cur = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case CB_GETCOUNT: return static_cast<LRESULT>(s->items.size());
    case CB_GETCURSEL: return s->cur;
    case CB_SETCURSEL:
      // An out-of-range index, including -1, clears the choice and returns CB_ERR; unlike a user's
      // selection, this sends no CBN_SELCHANGE.
      s->cur = ComboValidIndex(*s, wParam) ? static_cast<int>(wParam) : -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return s->cur < 0 ? CB_ERR : s->cur;
    case CB_GETLBTEXT: {
      if (!ComboValidIndex(*s, wParam) || !lParam) return CB_ERR;
      const std::u16string& t = s->items[wParam].text;
      // No buffer size is passed, so the caller's buffer must hold CB_GETLBTEXTLEN plus 1
      // characters; the return value is the length without the terminator.
      std::copy(t.begin(), t.end(), reinterpret_cast<LPWSTR>(lParam));
      reinterpret_cast<LPWSTR>(lParam)[t.size()] = u'\0';
      return static_cast<LRESULT>(t.size());
    }
    case CB_GETLBTEXTLEN:
      return ComboValidIndex(*s, wParam) ? static_cast<LRESULT>(s->items[wParam].text.size()) : CB_ERR;
    case CB_SETITEMDATA:
      if (!ComboValidIndex(*s, wParam)) return CB_ERR;
      s->items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case CB_GETITEMDATA:
      return ComboValidIndex(*s, wParam) ? static_cast<LRESULT>(s->items[wParam].data) : CB_ERR;
    case CB_SHOWDROPDOWN:
      if (wParam) ComboDrop(hwnd, *s);
      else ComboClose(hwnd, *s, false);
      // Returns TRUE whether or not the list was already in the requested state.
      return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped ? TRUE : FALSE;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND combo = static_cast<HWND>(GetPropW(hwnd, kComboOwnerProp));
  ComboState* s = combo ? ControlState<ComboState>(combo) : nullptr;
  // A list that is not the combo's current one gets default handling; this includes the window
  // ComboClose destroys after clearing s->list. Its owner property is removed at WM_NCDESTROY.
  if (!s || s->list != hwnd) {
    if (message == WM_NCDESTROY) RemovePropW(hwnd, kComboOwnerProp);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  RECT client;
  GetClientRect(hwnd, &client);
  int ih = ComboItemHeight(combo, *s);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  bool inside = p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
  // Rows start below a one-pixel frame. With rows of 16, top 2 and y 40, the row is 2 + 39 / 16 =
  // 4; a point outside the client area or below the last item gives -1.
  int row = inside ? s->top + (p.y - 1) / ih : -1;
  if (row >= static_cast<int>(s->items.size())) row = -1;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
      FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
      HGDIOBJ oldFont = SelectObject(dc, InputControlFont(s->font));
      SetBkMode(dc, TRANSPARENT);
      // Paints from top downward and stops once a row would start on the bottom frame line.
      for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
        RECT r{1, 1 + (i - s->top) * ih, client.right - 1, 1 + (i - s->top + 1) * ih};
        if (r.top >= client.bottom - 1) break;
        bool hot = i == s->hot;
        if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ComboDrawText(dc, s->items[static_cast<std::size_t>(i)].text, r);
      }
      SelectObject(dc, oldFont);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    // Clicks do not activate the list, so the combo keeps focus and the keyboard.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
      // Hovering over a row highlights it, as the arrow keys do.
      if (row >= 0 && row != s->hot) ComboSetHot(combo, *s, row);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A press outside the list dismisses it; the press itself is spent on that.
      if (!inside) ComboClose(combo, *s, false);
      return 0;
    case WM_LBUTTONUP:
      // Releasing over a row accepts it. Releasing elsewhere, such as over the field after the
      // press that opened the list, leaves the list open.
      if (row >= 0) {
        s->hot = row;
        ComboClose(combo, *s, true);
      }
      return 0;
    case WM_MOUSEWHEEL: {
      int rows = ComboListRows(combo, *s);
      int count = static_cast<int>(s->items.size());
      // One notch of WHEEL_DELTA scrolls three rows, up for a positive delta, with top clamped to
      // 0..count-rows; the highlight stays where it was.
      s->top = std::max(0, std::min(s->top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3, count - rows));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Capture taken by any other window cancels the list; lParam names the window that gains
      // capture.
      if (reinterpret_cast<HWND>(lParam) != hwnd) ComboClose(combo, *s, false);
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
