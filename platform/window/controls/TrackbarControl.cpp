// The trackbar: a sunken channel across the middle, a raised thumb at the position and, with
// TBS_AUTOTICKS, tick marks below every tick-frequency step. Dragging the thumb reports
// TB_THUMBTRACK while it moves and TB_THUMBPOSITION where it is let go; a click on the channel
// beside the thumb moves it a page; the arrow, page and Home/End keys step it. Every gesture ends
// with TB_ENDTRACK, and a mouse gesture with NM_RELEASEDCAPTURE.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/Trackbar.h"

namespace zurerer::controls {
namespace {

constexpr int kTrackThumbThickness = 10;  // along the channel
constexpr int kTrackMargin = 8;           // from the ends of the control to the thumb's centre at the ends

// `pos` is kept within min to max(min, max). At most one of `dragging` and `paging` is set by each
// button press.
struct TrackState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int line = 1;
  int page = 20;
  int ticFreq = 1;
  bool focused = false;
  bool dragging = false;
  bool paging = false;
  int grab = 0;  // pointer offset from the thumb's centre while dragging
};

bool TrackVertical(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_VERT) != 0; }

// The length along which the thumb's centre travels, and its start.
void TrackSpan(HWND hwnd, int& start, int& length) {
  RECT c;
  GetClientRect(hwnd, &c);
  int extent = TrackVertical(hwnd) ? c.bottom : c.right;
  start = kTrackMargin;
  length = std::max(1, extent - 2 * kTrackMargin);
}

int TrackCentreOf(HWND hwnd, const TrackState& s, int pos) {
  int start = 0;
  int length = 0;
  TrackSpan(hwnd, start, length);
  if (s.max <= s.min) return start;
  // The position maps linearly onto the span: range 0 to 100, pos 50 and length 184 give 8 + 92 =
  // 100. The 64-bit product keeps large ranges from overflowing.
  return start + static_cast<int>(static_cast<long long>(length) * (pos - s.min) / (s.max - s.min));
}

int TrackPosAt(HWND hwnd, const TrackState& s, int along) {
  int start = 0;
  int length = 0;
  TrackSpan(hwnd, start, length);
  if (s.max <= s.min) return s.min;
  long long offset = std::clamp(along - start, 0, length);
  // This is the inverse, rounded to the nearest position: along 100 gives offset 92 and (9200 +
  // 92) / 184 = 50. Points beyond either end clamp to min or max.
  return s.min + static_cast<int>((offset * (s.max - s.min) + length / 2) / length);
}

RECT TrackThumbRect(HWND hwnd, const TrackState& s) {
  RECT c;
  GetClientRect(hwnd, &c);
  int centre = TrackCentreOf(hwnd, s, s.pos);
  int half = kTrackThumbThickness / 2;
  if (TrackVertical(hwnd)) return RECT{c.left + 4, centre - half, c.right - 4, centre + half};
  // A horizontal thumb is at most 20 high, starting 4 below the top; a vertical one spans the
  // width less 4 on each side.
  int height = std::min<int>(c.bottom - 8, 20);
  return RECT{centre - half, 4, centre + half, 4 + height};
}

void TrackNotify(HWND hwnd, UINT code, int pos) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // Only the thumb codes carry the position, truncated to 16 bits in the high word.
  WPARAM hi = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
  SendMessageW(parent, TrackVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, hi), reinterpret_cast<LPARAM>(hwnd));
}

// Returns whether the position changed, which lets dragging report TB_THUMBTRACK only on real
// moves. With max below min, the position pins to min.
bool TrackSetPos(HWND hwnd, TrackState& s, int pos) {
  pos = std::clamp(pos, s.min, std::max(s.min, s.max));
  if (pos == s.pos) return false;
  s.pos = pos;
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

void TrackPaint(HWND hwnd, const TrackState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c;
  GetClientRect(hwnd, &c);
  FillRect(dc, &c, ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
  bool vertical = TrackVertical(hwnd);
  RECT thumb = TrackThumbRect(hwnd, s);
  int start = 0;
  int length = 0;
  TrackSpan(hwnd, start, length);
  // The channel runs along the thumb's centre line, 4 pixels thick.
  RECT channel = vertical ? RECT{(thumb.left + thumb.right) / 2 - 2, start, (thumb.left + thumb.right) / 2 + 2, start + length}
                          : RECT{start, (thumb.top + thumb.bottom) / 2 - 2, start + length, (thumb.top + thumb.bottom) / 2 + 2};
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  if ((style & TBS_AUTOTICKS) && !(style & TBS_NOTICKS) && s.max > s.min && s.ticFreq > 0) {
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    // Ticks fall at min plus each multiple of the frequency; max gets one only when it lands on a
    // step, so 0 to 10 at frequency 3 gives 0, 3, 6 and 9.
    for (int p = s.min; p <= s.max; p += s.ticFreq) {
      int at = TrackCentreOf(hwnd, s, p);
      RECT tick = vertical ? RECT{thumb.right + 2, at, thumb.right + 6, at + 1} : RECT{at, thumb.bottom + 2, at + 1, thumb.bottom + 6};
      FillRect(dc, &tick, ink);
    }
  }
  // The thumb is drawn after the channel and ticks so it covers them.
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  if (s.focused) {
    RECT focus = c;
    DrawFocusRect(dc, &focus);
  }
  EndPaint(hwnd, &ps);
}

void TrackEndMouse(HWND hwnd, TrackState& s) {
  bool dragged = s.dragging;
  // The flags are cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise end the
  // gesture a second time.
  s.dragging = false;
  s.paging = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (dragged) TrackNotify(hwnd, TB_THUMBPOSITION, s.pos);
  TrackNotify(hwnd, TB_ENDTRACK, s.pos);
  SendControlNotify(hwnd, NM_RELEASEDCAPTURE);
}

}  // namespace

LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TrackState* s = ControlState<TrackState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<TrackState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      DestroyControlState<TrackState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: TrackPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT thumb = TrackThumbRect(hwnd, *s);
      bool vertical = TrackVertical(hwnd);
      int along = vertical ? p.y : p.x;
      // Capture keeps mouse moves and the button release coming when the pointer leaves the
      // control.
      SetCapture(hwnd);
      if (p.x >= thumb.left && p.x < thumb.right && p.y >= thumb.top && p.y < thumb.bottom) {
        s->dragging = true;
        // The grab offset stops the thumb from jumping to centre on the pointer.
        s->grab = along - TrackCentreOf(hwnd, *s, s->pos);
      } else {
        s->paging = true;
        bool before = along < TrackCentreOf(hwnd, *s, s->pos);
        // One page per press, clamped at the ends. The page code is still sent when clamping left
        // the position unchanged.
        TrackSetPos(hwnd, *s, s->pos + (before ? -s->page : s->page));
        TrackNotify(hwnd, before ? TB_PAGEUP : TB_PAGEDOWN, s->pos);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dragging) {
        int along = TrackVertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
        if (TrackSetPos(hwnd, *s, TrackPosAt(hwnd, *s, along - s->grab))) TrackNotify(hwnd, TB_THUMBTRACK, s->pos);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging || s->paging) TrackEndMouse(hwnd, *s);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining capture. Losing it to another window ends the gesture as a
      // release would.
      if ((s->dragging || s->paging) && reinterpret_cast<HWND>(lParam) != hwnd) TrackEndMouse(hwnd, *s);
      return 0;
    case WM_KEYDOWN: {
      // Left and Up decrease the position, Right and Down increase it. The code is sent even when
      // the position is already at the end.
      UINT code = TB_ENDTRACK;
      int to = s->pos;
      switch (wParam) {
        case VK_LEFT:
        case VK_UP: code = TB_LINEUP; to -= s->line; break;
        case VK_RIGHT:
        case VK_DOWN: code = TB_LINEDOWN; to += s->line; break;
        case VK_PRIOR: code = TB_PAGEUP; to -= s->page; break;
        case VK_NEXT: code = TB_PAGEDOWN; to += s->page; break;
        case VK_HOME: code = TB_TOP; to = s->min; break;
        case VK_END: code = TB_BOTTOM; to = s->max; break;
        default: return 0;
      }
      TrackSetPos(hwnd, *s, to);
      TrackNotify(hwnd, code, s->pos);
      return 0;
    }
    case WM_KEYUP:
      switch (wParam) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: TrackNotify(hwnd, TB_ENDTRACK, s->pos); return 0;
        default: return 0;
      }
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS:
      TrackSetPos(hwnd, *s, static_cast<int>(lParam));
      return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      if (message == TBM_SETRANGE) {
        // Both bounds are packed as signed 16-bit halves, min low and max high, so MAKELPARAM(-10,
        // 10) gives -10 to 10.
        s->min = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        s->max = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
      } else if (message == TBM_SETRANGEMIN) {
        s->min = static_cast<int>(lParam);
      } else {
        s->max = static_cast<int>(lParam);
      }
      // The position is clamped into the new range without notifying the parent; wParam only asks
      // for a redraw.
      s->pos = std::clamp(s->pos, s->min, std::max(s->min, s->max));
      if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETTICFREQ:
      // Frequencies below 1 become 1.
      s->ticFreq = std::max(1, static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = s->page;
      s->page = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE: return s->page;
    case TBM_SETLINESIZE: {
      int old = s->line;
      s->line = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE: return s->line;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
