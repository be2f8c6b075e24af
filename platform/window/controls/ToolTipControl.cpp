// The tooltip window: a topmost popup in the info colours with a one-pixel frame. The owner relays
// its mouse and key messages; resting on a tool for the initial delay shows the tip below the
// pointer, moving to another tool re-shows it after the shorter reshow delay, and the auto-pop
// delay, a click, a key or leaving the tools hides it. A click keeps the tip away until the
// pointer reaches another tool. With a maximum width the text wraps onto several lines.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/ToolTips.h"

namespace zurerer::controls {
namespace {

// The show timer waits out the initial or reshow delay. The pop timer hides a shown tip after the
// auto-pop delay.
constexpr UINT_PTR kTipShowTimer = 1;
constexpr UINT_PTR kTipPopTimer = 2;
constexpr int kTipMargin = 4;  // between the frame and the text
// Distance from the pointer to the tip's top edge.
constexpr int kTipBelowPointer = 20;
// Defaults derived from it: auto-pop 10 times (5000 ms) and reshow a fifth (100 ms).
constexpr int kTipDefaultInitial = 500;

// A tool is identified by its (hwnd, id) pair. With TTF_IDISHWND, `id` holds the tool window's
// handle and `rect` is ignored; otherwise `rect` is in `hwnd`'s client coordinates.
struct TipTool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::u16string text;
  bool callback = false;
  LPARAM param = 0;
};

// `current` stays set after a tip pops, so moving within the same tool does not show it again
// until the pointer reaches another tool or none.
struct TipState {
  std::vector<TipTool> tools;
  bool active = true;
  int initial = kTipDefaultInitial;
  int autopop = kTipDefaultInitial * 10;
  int reshow = kTipDefaultInitial / 5;
  // A positive value wraps the text at that width; anything else keeps it on one line.
  int maxWidth = -1;
  int current = -1;  // the tool under the pointer
  bool shown = false;
  bool suppressed = false;  // a click or a key: no tip until another tool
  HFONT font = nullptr;
  std::u16string text;  // the text shown
};

UINT TipFormat(const TipState& s) {
  return DT_NOPREFIX | DT_LEFT | (s.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

// Because TTM_ADDTOOLW replaces an existing entry, each pair occurs at most once.
int TipFind(const TipState& s, HWND hwnd, UINT_PTR id) {
  for (std::size_t i = 0; i < s.tools.size(); ++i)
    if (s.tools[i].hwnd == hwnd && s.tools[i].id == id) return static_cast<int>(i);
  return -1;
}

// The tool under a point of `window` (client coordinates); -1 for none.
int TipToolAt(const TipState& s, HWND window, POINT client) {
  POINT screen = client;
  ClientToScreen(window, &screen);
  for (std::size_t i = 0; i < s.tools.size(); ++i) {
    const TipTool& t = s.tools[i];
    if (t.flags & TTF_IDISHWND) {
      auto tool = reinterpret_cast<HWND>(t.id);
      if (window != tool && !IsChild(tool, window)) continue;
      RECT r;
      GetWindowRect(tool, &r);
      if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) return static_cast<int>(i);
    } else if (t.hwnd == window) {
      if (client.x >= t.rect.left && client.x < t.rect.right && client.y >= t.rect.top && client.y < t.rect.bottom)
        return static_cast<int>(i);
    }
  }
  return -1;
}

// The header is filled even without a window to send to; the result is then 0. WM_NOTIFY carries
// the tool id in wParam.
LRESULT TipNotify(HWND hwnd, const TipTool& t, UINT code, NMHDR* header) {
  header->hwndFrom = hwnd;
  header->idFrom = t.id;
  header->code = code;
  if (!t.hwnd) return 0;
  return SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(header));
}

// The pop timer is killed on every call. TTN_POP goes only to the tool of a tip that was actually
// shown.
void TipPop(HWND hwnd, TipState& s) {
  KillTimer(hwnd, kTipPopTimer);
  if (!s.shown) return;
  s.shown = false;
  ShowWindow(hwnd, SW_HIDE);
  if (s.current >= 0 && s.current < static_cast<int>(s.tools.size())) {
    NMHDR header{};
    TipNotify(hwnd, s.tools[static_cast<std::size_t>(s.current)], TTN_POP, &header);
  }
}

// The owner may either point `lpszText` at its own text or fill `szText`. The buffer is terminated
// at its last slot before reading, and an untouched reply reads as empty text.
std::u16string TipTextOf(HWND hwnd, const TipTool& t) {
  if (!t.callback) return t.text;
  NMTTDISPINFOW info{};
  info.lParam = t.param;
  info.uFlags = t.flags;
  TipNotify(hwnd, t, TTN_GETDISPINFOW, &info.hdr);
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(info.lpszText)) return info.lpszText;
  info.szText[79] = u'\0';
  return info.szText;
}

// Without a maximum width, DT_CALCRECT measures one line. With one, it wraps at that width. Margin
// and frame are added on each side, so text of 100 by 16 gives a tip of 110 by 26.
SIZE TipSize(HWND hwnd, const TipState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, InputControlFont(s.font));
  RECT r{0, 0, s.maxWidth > 0 ? s.maxWidth : 0, 0};
  DrawTextW(dc, s.text.c_str(), static_cast<int>(s.text.size()), &r, TipFormat(s) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return SIZE{r.right - r.left + 2 * (kTipMargin + 1), r.bottom - r.top + 2 * (kTipMargin + 1)};
}

void TipShow(HWND hwnd, TipState& s) {
  KillTimer(hwnd, kTipShowTimer);
  if (!s.active || s.suppressed || s.current < 0 || s.current >= static_cast<int>(s.tools.size())) return;
  s.text = TipTextOf(hwnd, s.tools[static_cast<std::size_t>(s.current)]);
  // The owner's TTN_GETDISPINFOW handler may destroy the tooltip or delete the current tool, which
  // resets `current`. Empty text shows nothing.
  if (!IsWindow(hwnd) || s.text.empty() || s.current < 0) return;
  SIZE size = TipSize(hwnd, s);
  POINT p;
  GetCursorPos(&p);
  // The tip is kept horizontally on the screen and flips above the pointer when it would pass the
  // bottom: with a screen 768 high, pointer y 750 and a tip 26 high, 770 + 26 exceeds 768, so y
  // becomes 724.
  int x = std::clamp<int>(p.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  int y = p.y + kTipBelowPointer;
  if (y + size.cy > GetSystemMetrics(SM_CYSCREEN)) y = p.y - size.cy;
  // The tip is placed but not yet shown, so the TTN_SHOW handler can read or change its position.
  SetWindowPos(hwnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE);
  // The owner may move the tip when it hears it is about to show.
  NMHDR header{};
  TipNotify(hwnd, s.tools[static_cast<std::size_t>(s.current)], TTN_SHOW, &header);
  if (!IsWindow(hwnd)) return;
  s.shown = true;
  // Shown without moving or sizing, keeping any placement the owner made.
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd, nullptr, TRUE);
  SetTimer(hwnd, kTipPopTimer, static_cast<UINT>(s.autopop), nullptr);
}

// `msg.hwnd` is the owner's window that got the message, and its coordinates are in that window's
// client area.
void TipRelay(HWND hwnd, TipState& s, const MSG& msg) {
  if (!s.active) return;
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      int tool = TipToolAt(s, msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
      // Moving within the same tool, or among no tools, changes nothing, so a visible tip stays
      // put.
      if (tool == s.current) return;
      bool wasShown = s.shown;
      // The tip pops before `current` changes, so TTN_POP reaches the tool being left.
      TipPop(hwnd, s);
      s.current = tool;
      s.suppressed = false;
      KillTimer(hwnd, kTipShowTimer);
      // When a tip was visible, the next tool waits only the reshow delay.
      if (tool >= 0) SetTimer(hwnd, kTipShowTimer, static_cast<UINT>(wasShown ? s.reshow : s.initial), nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      KillTimer(hwnd, kTipShowTimer);
      TipPop(hwnd, s);
      // Suppression applies only over a tool; the next move to another tool clears it.
      s.suppressed = s.current >= 0;
      return;
    default: return;
  }
}

void TipPaint(HWND hwnd, const TipState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c;
  GetClientRect(hwnd, &c);
  FillRect(dc, &c, GetSysColorBrush(COLOR_INFOBK));
  // The one-pixel frame is why the text is inset by the margin plus one.
  FrameRect(dc, &c, GetSysColorBrush(COLOR_WINDOWFRAME));
  HGDIOBJ old = SelectObject(dc, InputControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT text{c.left + kTipMargin + 1, c.top + kTipMargin + 1, c.right - kTipMargin - 1, c.bottom - kTipMargin - 1};
  DrawTextW(dc, s.text.c_str(), static_cast<int>(s.text.size()), &text, TipFormat(s));
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void TipWriteTool(TipTool& t, const TTTOOLINFOW& in) {
  t.flags = in.uFlags;
  t.hwnd = in.hwnd;
  t.id = in.uId;
  t.rect = in.rect;
  t.param = in.lParam;
  // Resource-id texts are stored as empty text.
  t.callback = in.lpszText == LPSTR_TEXTCALLBACKW;
  t.text = (!t.callback && in.lpszText && !IS_INTRESOURCE(in.lpszText)) ? std::u16string(in.lpszText) : std::u16string();
}

}  // namespace

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TipState* s = ControlState<TipState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<TipState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      DestroyControlState<TipState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: TipPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    // Hit tests fall through the tip to the window below, and clicks never activate it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // No redraw here; the font applies from the next measurement.
    case WM_SETFONT: s->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_TIMER:
      if (wParam == kTipShowTimer) TipShow(hwnd, *s);
      else if (wParam == kTipPopTimer) TipPop(hwnd, *s);
      return 0;
    case TTM_ACTIVATE:
      s->active = wParam != 0;
      // Forgetting `current` means the next relayed move over any tool starts the delay afresh.
      if (!s->active) {
        KillTimer(hwnd, kTipShowTimer);
        TipPop(hwnd, *s);
        s->current = -1;
      }
      return 0;
    case TTM_RELAYEVENT:
      if (lParam) TipRelay(hwnd, *s, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_ADDTOOLW: {
      auto* in = reinterpret_cast<const TTTOOLINFOW*>(lParam);
      if (!in) return FALSE;
      TipTool t;
      TipWriteTool(t, *in);
      int at = TipFind(*s, t.hwnd, t.id);
      if (at >= 0) s->tools[static_cast<std::size_t>(at)] = t;
      else s->tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOLW: {
      auto* in = reinterpret_cast<const TTTOOLINFOW*>(lParam);
      int at = in ? TipFind(*s, in->hwnd, in->uId) : -1;
      if (at < 0) return 0;
      // `current` is fixed before the erase: deleting index 1 while it is 3 makes it 2.
      if (at == s->current) {
        KillTimer(hwnd, kTipShowTimer);
        TipPop(hwnd, *s);
        s->current = -1;
      } else if (at < s->current) {
        --s->current;
      }
      s->tools.erase(s->tools.begin() + at);
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      auto* in = reinterpret_cast<const TTTOOLINFOW*>(lParam);
      int at = in ? TipFind(*s, in->hwnd, in->uId) : -1;
      if (at >= 0) s->tools[static_cast<std::size_t>(at)].rect = in->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      auto* in = reinterpret_cast<const TTTOOLINFOW*>(lParam);
      int at = in ? TipFind(*s, in->hwnd, in->uId) : -1;
      if (at < 0) return 0;
      TipTool& t = s->tools[static_cast<std::size_t>(at)];
      t.callback = in->lpszText == LPSTR_TEXTCALLBACKW;
      t.text = (!t.callback && in->lpszText && !IS_INTRESOURCE(in->lpszText)) ? std::u16string(in->lpszText) : std::u16string();
      // A visible tip is re-measured and resized in place, not moved.
      if (s->shown && at == s->current) {
        s->text = TipTextOf(hwnd, t);
        SIZE size = TipSize(hwnd, *s);
        SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_SETDELAYTIME: {
      // The low word is read as signed, and a negative value restores the default. TTDT_AUTOMATIC
      // with 800 sets 800, 8000 and 160.
      int ms = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
      int base = ms < 0 ? kTipDefaultInitial : ms;
      switch (wParam) {
        case TTDT_AUTOMATIC:
          s->initial = base;
          s->autopop = base * 10;
          s->reshow = base / 5;
          break;
        case TTDT_INITIAL: s->initial = base; break;
        case TTDT_AUTOPOP: s->autopop = ms < 0 ? kTipDefaultInitial * 10 : ms; break;
        case TTDT_RESHOW: s->reshow = ms < 0 ? kTipDefaultInitial / 5 : ms; break;
        default: break;
      }
      return 0;
    }
    case TTM_SETMAXTIPWIDTH: {
      int old = s->maxWidth;
      s->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return s->maxWidth;
    case TTM_POP:
      KillTimer(hwnd, kTipShowTimer);
      TipPop(hwnd, *s);
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
