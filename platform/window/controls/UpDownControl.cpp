// The up-down control: two arrow buttons (stacked, or side by side with UDS_HORZ). A press on an
// arrow steps the position by one after the parent agreed (UDN_DELTAPOS, refused by a nonzero
// answer), clamped to the range or wrapped with UDS_WRAP, writes it into the buddy with
// UDS_SETBUDDYINT and reports it as SB_THUMBPOSITION; the release reports SB_ENDSCROLL. With
// UDS_ARROWKEYS the buddy's Up and Down keys step it too.
#include <algorithm>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/UpDown.h"

namespace zurerer::controls {
namespace {

// Keeps the range, position, buddy window and pressed arrow in a per-window UpDownState, created
// at WM_NCCREATE and dropped at WM_NCDESTROY. A mouse press or a buddy arrow key goes through
// UpDownStep. It rereads the buddy's text as the position, asks the parent with UDN_DELTAPOS,
// applies the delta the parent may have rewritten, writes the buddy and sends the scroll message.
// A release or key-up sends SB_ENDSCROLL through UpDownEndScroll. Buddy arrow keys reach the
// control by replacing the buddy's window procedure, with the control and the previous procedure
// kept as window properties that UpDownReleaseBuddy or the buddy's own WM_NCDESTROY remove again.
constexpr LPCWSTR kUpDownBuddyProp = u"ZurererUpDownOf";
// Holds the buddy's previous window procedure, which UpDownBuddyProc forwards to and which is put
// back when the buddy is released.
constexpr LPCWSTR kUpDownBuddyProcProp = u"ZurererUpDownBuddyProc";

// lower and upper may come in either order; every clamp uses their minimum and maximum, and only
// the direction of a step depends on which one is larger.
struct UpDownState {
  int lower = 0;
  int upper = 100;
  int pos = 0;
  HWND buddy = nullptr;
  int pressed = 0;  // +1 the up (right) arrow, -1 the down (left) arrow, 0 none
};

bool UpDownHorizontal(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_HORZ) != 0; }
DWORD UpDownStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

// The arrow under a client point: +1 for up (right), -1 for down (left).
int UpDownArrowAt(HWND hwnd, POINT p) {
  RECT c;
  GetClientRect(hwnd, &c);
  // Splits the client area at its midpoint: with a width of 17, x 8 and above counts as the right
  // arrow, matching the halves UpDownPaint draws.
  if (UpDownHorizontal(hwnd)) return p.x >= c.right / 2 ? 1 : -1;
  return p.y < c.bottom / 2 ? 1 : -1;
}

// Does nothing without a buddy or UDS_SETBUDDYINT. Otherwise, unless UDS_NOTHOUSANDS is set, it
// inserts a comma every three digits counted from the right, skipping a leading minus, so -1234567
// becomes -1,234,567.
void UpDownWriteBuddy(HWND hwnd, const UpDownState& s) {
  if (!s.buddy || !(UpDownStyle(hwnd) & UDS_SETBUDDYINT)) return;
  std::string digits = std::to_string(s.pos);
  std::u16string text(digits.begin(), digits.end());
  if (!(UpDownStyle(hwnd) & UDS_NOTHOUSANDS)) {
    std::size_t first = text[0] == u'-' ? 1 : 0;
    // Walking i down from the end in steps of three keeps the later insertion points valid, since
    // each comma lands to the right of the next one.
    for (std::size_t i = text.size(); i > first + 3; i -= 3) text.insert(i - 3, 1, u',');
  }
  SetWindowTextW(s.buddy, text.c_str());
}

// Takes the buddy's number as the position when it holds one.
void UpDownReadBuddy(HWND hwnd, UpDownState& s) {
  if (!s.buddy || !(UpDownStyle(hwnd) & UDS_SETBUDDYINT)) return;
  // Text longer than 31 units is cut off before parsing.
  WCHAR buffer[32] = {};
  GetWindowTextW(s.buddy, buffer, 32);
  long long value = 0;
  bool negative = false;
  bool any = false;
  // Accepts one leading minus, digits, and commas anywhere; any other character, such as a space
  // or a second minus, leaves the position as it was.
  for (int i = 0; buffer[i]; ++i) {
    char16_t c = buffer[i];
    if (c == u'-' && i == 0) negative = true;
    else if (c >= u'0' && c <= u'9') {
      // Caps the running value at 2^40 so that long digit strings cannot overflow before the range
      // clamp.
      value = std::min<long long>(value * 10 + (c - u'0'), 1LL << 40);
      any = true;
    } else if (c != u',') return;
  }
  // Empty text, or text of only commas and a minus, keeps the position.
  if (!any) return;
  int lo = std::min(s.lower, s.upper);
  int hi = std::max(s.lower, s.upper);
  // Clamps to the range whatever its order: "1,250" with a range of 0..100 gives 100.
  s.pos = static_cast<int>(std::clamp<long long>(negative ? -value : value, lo, hi));
}

// direction is +1 or -1 from the pressed arrow or key. Rereading the buddy first makes text the
// user typed the base of the step.
void UpDownStep(HWND hwnd, UpDownState& s, int direction) {
  UpDownReadBuddy(hwnd, s);
  // With the range given upside down, the up arrow counts down.
  int delta = s.upper >= s.lower ? direction : -direction;
  NMUPDOWN nm{};
  nm.iPos = s.pos;
  nm.iDelta = delta;
  // A nonzero answer from the parent cancels the step. The parent may also rewrite nm.iDelta, and
  // the rewritten value is what gets applied below.
  if (SendControlNotify(hwnd, UDN_DELTAPOS, &nm.hdr)) return;
  // The parent may destroy the control while handling UDN_DELTAPOS, and its state then goes with
  // WM_NCDESTROY, so nothing more is done.
  if (!IsWindow(hwnd)) return;
  int lo = std::min(s.lower, s.upper);
  int hi = std::max(s.lower, s.upper);
  // Computed in long long so that a large delta from the parent cannot overflow int. Past either
  // end the position clamps, or with UDS_WRAP jumps to the other end: at 10 in a range of 0..10, a
  // delta of +1 gives 0.
  long long next = static_cast<long long>(s.pos) + nm.iDelta;
  if (next < lo) next = (UpDownStyle(hwnd) & UDS_WRAP) ? hi : lo;
  if (next > hi) next = (UpDownStyle(hwnd) & UDS_WRAP) ? lo : hi;
  s.pos = static_cast<int>(next);
  UpDownWriteBuddy(hwnd, s);
  // The position travels in the high word of wParam, so only its low 16 bits reach the parent;
  // UDM_GETPOS32 gives the full value.
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, UpDownHorizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(s.pos)),
                 reinterpret_cast<LPARAM>(hwnd));
}

void UpDownEndScroll(HWND hwnd) {
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, UpDownHorizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Runs as the buddy's window procedure while UDS_ARROWKEYS is in effect. Up and Down key presses
// step the control and their releases end the scroll, and neither reaches the buddy. Every other
// message goes to the saved procedure, or to DefWindowProcW if none was saved.
LRESULT UpDownBuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropW(buddy, kUpDownBuddyProcProp));
  HWND updown = static_cast<HWND>(GetPropW(buddy, kUpDownBuddyProp));
  UpDownState* s = updown ? ControlState<UpDownState>(updown) : nullptr;
  // Keys are taken only while the control named in the props still names this window as its buddy.
  if (s && s->buddy == buddy && (message == WM_KEYDOWN || message == WM_KEYUP) &&
      (wParam == static_cast<WPARAM>(VK_UP) || wParam == static_cast<WPARAM>(VK_DOWN))) {
    if (message == WM_KEYDOWN) UpDownStep(updown, *s, wParam == static_cast<WPARAM>(VK_UP) ? 1 : -1);
    else UpDownEndScroll(updown);
    return 0;
  }
  // When the buddy itself is destroyed, the props are removed and the saved procedure is put back
  // before the message is passed on, so nothing points at UpDownBuddyProc afterwards.
  if (message == WM_NCDESTROY) {
    RemovePropW(buddy, kUpDownBuddyProp);
    RemovePropW(buddy, kUpDownBuddyProcProp);
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return old ? CallWindowProcW(old, buddy, message, wParam, lParam) : DefWindowProcW(buddy, message, wParam, lParam);
}

// Forgets the buddy first so the state never names a stale window, then undoes the subclassing
// only when the props show it was done.
void UpDownReleaseBuddy(UpDownState& s) {
  HWND buddy = s.buddy;
  s.buddy = nullptr;
  if (!buddy || !IsWindow(buddy) || !GetPropW(buddy, kUpDownBuddyProcProp)) return;
  // The saved procedure is put back only while UpDownBuddyProc is still the current one; a
  // procedure installed over it later is left in place.
  if (GetWindowLongPtrW(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(UpDownBuddyProc))
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropW(buddy, kUpDownBuddyProcProp)));
  RemovePropW(buddy, kUpDownBuddyProp);
  RemovePropW(buddy, kUpDownBuddyProcProp);
}

// Takes a new buddy: places itself at the buddy's side with UDS_ALIGNRIGHT/LEFT (the buddy
// narrows by the control's width) and catches its arrow keys with UDS_ARROWKEYS.
void UpDownSetBuddy(HWND hwnd, UpDownState& s, HWND buddy) {
  // Releases any earlier buddy first, so at most one window is subclassed for this control at a
  // time.
  UpDownReleaseBuddy(s);
  s.buddy = buddy;
  if (!buddy) return;
  DWORD style = UpDownStyle(hwnd);
  if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    RECT br;
    GetWindowRect(buddy, &br);
    HWND parent = GetParent(buddy);
    POINT tl{br.left, br.top};
    // Positions are taken in the client coordinates of the buddy's parent and used for both
    // windows.
    if (parent) ScreenToClient(parent, &tl);
    RECT mine;
    GetWindowRect(hwnd, &mine);
    int width = mine.right - mine.left;
    int height = br.bottom - br.top;
    // With UDS_ALIGNRIGHT, a buddy 100 wide at x 10 and a control 16 wide leave the buddy at x 10
    // and 84 wide, and put the control at x 94. With UDS_ALIGNLEFT the control sits at x 10 and
    // the buddy at x 26. The control also takes the buddy's height, and UDS_ALIGNRIGHT wins when
    // both bits are set.
    int buddyWidth = std::max(0, static_cast<int>(br.right - br.left) - width);
    int x = (style & UDS_ALIGNRIGHT) ? tl.x + buddyWidth : tl.x;
    SetWindowPos(buddy, nullptr, (style & UDS_ALIGNRIGHT) ? tl.x : tl.x + width, tl.y, buddyWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd, nullptr, x, tl.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (style & UDS_ARROWKEYS) {
    SetPropW(buddy, kUpDownBuddyProp, hwnd);
    // The previous procedure is saved before it is replaced, since UpDownBuddyProc forwards
    // through it.
    SetPropW(buddy, kUpDownBuddyProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)));
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UpDownBuddyProc));
  }
  // Shows the current position in the new buddy at once when UDS_SETBUDDYINT is set.
  UpDownWriteBuddy(hwnd, s);
}

// Draws both arrow halves with DrawFrameControl, greyed when the window is disabled and with the
// pressed one sunken; the halves match UpDownArrowAt.
void UpDownPaint(HWND hwnd, const UpDownState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c;
  GetClientRect(hwnd, &c);
  bool horizontal = UpDownHorizontal(hwnd);
  RECT up = horizontal ? RECT{c.right / 2, 0, c.right, c.bottom} : RECT{0, 0, c.right, c.bottom / 2};
  RECT down = horizontal ? RECT{0, 0, c.right / 2, c.bottom} : RECT{0, c.bottom / 2, c.right, c.bottom};
  UINT inactive = IsWindowEnabled(hwnd) ? 0u : DFCS_INACTIVE;
  DrawFrameControl(dc, &up, DFC_SCROLL, (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLUP) | inactive | (s.pressed > 0 ? DFCS_PUSHED : 0u));
  DrawFrameControl(dc, &down, DFC_SCROLL, (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLDOWN) | inactive | (s.pressed < 0 ? DFCS_PUSHED : 0u));
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state is looked up before WM_NCCREATE creates it, so messages before that, and those after
  // WM_NCDESTROY, go to DefWindowProcW.
  UpDownState* s = ControlState<UpDownState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<UpDownState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      if (UpDownStyle(hwnd) & UDS_AUTOBUDDY) UpDownSetBuddy(hwnd, *s, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    // Undoes the buddy's subclassing while the state still exists; the state itself goes at
    // WM_NCDESTROY.
    case WM_DESTROY: UpDownReleaseBuddy(*s); return 0;
    case WM_NCDESTROY:
      DestroyControlState<UpDownState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: UpDownPaint(hwnd, *s); return 0;
    // The paint covers the whole client area, so erasing is skipped.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press captures the mouse so the release arrives even outside the control, moves focus to
      // the buddy and steps once. A double click steps again as if it were a second press.
      if (!IsWindowEnabled(hwnd)) return 0;
      s->pressed = UpDownArrowAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (s->buddy && GetFocus() != s->buddy) SetFocus(s->buddy);
      UpDownStep(hwnd, *s, s->pressed);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // ReleaseCapture below sends WM_CAPTURECHANGED, which finds pressed already 0 and returns,
      // so SB_ENDSCROLL goes out once per press. Losing capture elsewhere ends the press the same
      // way.
      if (!s->pressed) return 0;
      s->pressed = 0;
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      UpDownEndScroll(hwnd);
      return 0;
    case UDM_SETRANGE:
      // The 16-bit range packs upper in the low word and lower in the high word, each
      // sign-extended; UDM_GETRANGE packs them back the same way.
      s->upper = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
      s->lower = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(s->upper), static_cast<WORD>(s->lower));
    case UDM_SETRANGE32:
      // The new range is stored as given; the current position is not clamped to it until the next
      // step or set.
      s->lower = static_cast<int>(wParam);
      s->upper = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      // A null pointer in either parameter is skipped.
      if (wParam) *reinterpret_cast<int*>(wParam) = s->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = s->pos;
      int lo = std::min(s->lower, s->upper);
      int hi = std::max(s->lower, s->upper);
      // UDM_SETPOS takes a sign-extended low word and UDM_SETPOS32 the whole lParam. Both clamp to
      // the range, update the buddy and answer the old position.
      int want = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))) : static_cast<int>(lParam);
      s->pos = std::clamp(want, lo, hi);
      UpDownWriteBuddy(hwnd, *s);
      return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32:
      // Reading the buddy first makes typed text count; UDM_GETPOS answers the position as an
      // unsigned 16-bit value.
      UpDownReadBuddy(hwnd, *s);
      return message == UDM_GETPOS ? static_cast<LRESULT>(static_cast<WORD>(s->pos)) : s->pos;
    case UDM_SETBUDDY: {
      HWND old = s->buddy;
      UpDownSetBuddy(hwnd, *s, reinterpret_cast<HWND>(wParam));
      // Answers the previous buddy; a null wParam only releases it.
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
