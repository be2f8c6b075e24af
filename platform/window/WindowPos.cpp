// Geometry, z-order, showing and hiding, placement and coordinate mapping.
#include <algorithm>

#include "platform/window/WindowSystem.h"
#include "platform/window/WorkArea.h"

using namespace zurerer::window;

namespace {

// Internal WINDOWPOS flags: the client area did not move or change size.
constexpr UINT kPosNoClientSize = 0x0800;
// Both bits lie above every SWP_ flag defined, so they cannot clash with a caller's flags when
// ORed into the WINDOWPOS sent with WM_WINDOWPOSCHANGED.
constexpr UINT kPosNoClientMove = 0x1000;

// Walks the owner chain until GetWnd returns null; an owned window counts as topmost when any
// owner up the chain carries WS_EX_TOPMOST, so it stays in that band with them.
bool PosEffectiveTopmost(HWND hwnd) {
  for (Window* w = GetWnd(hwnd); w; w = GetWnd(w->owner))
    if (w->exStyle & WS_EX_TOPMOST) return true;
  return false;
}

// Puts the top-level list into a valid order: topmost windows first, and every owned window in
// front of its owner. Relative order is kept otherwise.
void PosNormalizeTopLevels() {
  // Index 0 of the top-level list is the front of the stack; later entries lie further back.
  auto& tops = Sys().topLevels;
  // The stable partition moves every effectively topmost window to the front without changing the
  // order inside either band.
  std::stable_partition(tops.begin(), tops.end(), [](HWND h) { return PosEffectiveTopmost(h); });
  // Each pass moves at most one window, and the guard of n * n + 1 passes bounds the loop even if
  // moves keep undoing each other.
  for (std::size_t guard = 0; guard < tops.size() * tops.size() + 1; ++guard) {
    bool moved = false;
    for (std::size_t i = 0; i < tops.size() && !moved; ++i) {
      Window* w = GetWnd(tops[i]);
      if (!w || !w->owner) continue;
      auto owner = std::find(tops.begin(), tops.end(), w->owner);
      // An owner earlier in the list is in front of the window it owns; for [A, B] with B owned by
      // A, B (index 1) is taken out and put back before A, giving [B, A].
      if (owner != tops.end() && static_cast<std::size_t>(owner - tops.begin()) < i) {
        HWND h = tops[i];
        tops.erase(tops.begin() + static_cast<long>(i));
        // The owner is searched again because the erase just above invalidated the iterator found
        // earlier.
        tops.insert(std::find(tops.begin(), tops.end(), w->owner), h);
        moved = true;
      }
    }
    if (!moved) break;
  }
}

// Sibling lists run front to back, and top-level windows use the global list. HWND_TOPMOST,
// HWND_NOTOPMOST and HWND_BOTTOM change the topmost style only for top-level windows; for a child
// they act as plain positions.
void PosPlaceInZOrder(Window& w, HWND after) {
  WindowSystem& sys = Sys();
  std::vector<HWND>& list = w.parent ? GetWnd(w.parent)->children : sys.topLevels;
  if (after == HWND_TOPMOST) {
    if (!w.parent) w.exStyle |= WS_EX_TOPMOST;
    after = HWND_TOP;
  } else if (after == HWND_NOTOPMOST) {
    if (!w.parent) w.exStyle &= ~WS_EX_TOPMOST;
    after = HWND_TOP;
    // HWND_NOTOPMOST puts a top-level window just behind the last effectively topmost window
    // rather than at the very front, then returns early.
    if (!w.parent) {
      // The front of the normal band.
      list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
      auto pos = std::find_if(list.begin(), list.end(), [](HWND h) { return !PosEffectiveTopmost(h); });
      list.insert(pos, w.handle);
      return;
    }
  } else if (after == HWND_BOTTOM && !w.parent) {
    w.exStyle &= ~WS_EX_TOPMOST;
  }
  // The window is removed first so that a later find does not match its own old position.
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  if (after == HWND_TOP) {
    list.insert(list.begin(), w.handle);
  } else if (after == HWND_BOTTOM) {
    list.push_back(w.handle);
  } else {
    auto it = std::find(list.begin(), list.end(), after);
    // An insertAfter handle that is not a sibling falls back to putting the window at the front.
    if (it == list.end()) list.insert(list.begin(), w.handle);
    else list.insert(it + 1, w.handle);
  }
}

// For a child only the style bit changes. A top-level window is mapped with a fresh back buffer
// and fully redrawn only when it is visible and not minimised; hiding it, or showing it while
// minimised, unmaps it and frees the buffer.
void PosSetVisible(Window& w, bool visible) {
  WindowSystem& sys = Sys();
  if (visible) w.style |= WS_VISIBLE;
  else w.style &= ~WS_VISIBLE;
  if (!IsTopLevel(w)) return;
  if (visible && !w.minimized) {
    EnsureBackBuffer(w);
    UpdateSurfaceShape(w);
    sys.backend->MapSurface(w.handle);
    RedrawWindow(w.handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else {
    sys.backend->UnmapSurface(w.handle);
    ReleaseBackBuffer(w);
  }
}

// Prefers the owner if it is visible and enabled; otherwise takes the frontmost top-level window
// that is visible, enabled, not minimised, not being destroyed and not a tool or no-activate
// window. Returns null when no window qualifies.
HWND PosNextToActivate(HWND leaving) {
  WindowSystem& sys = Sys();
  Window* w = GetWnd(leaving);
  if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) return w->owner;
  for (HWND h : sys.topLevels) {
    Window* t = GetWnd(h);
    if (h != leaving && t && !t->destroying && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED) &&
        !(t->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) && !t->minimized)
      return h;
  }
  return nullptr;
}

}  // namespace

namespace zurerer::window {

// Asks the window procedure for its client area within the window's new rectangle
// (WM_NCCALCSIZE); what it takes beyond the frame and the bars becomes the window's client inset.
// A procedure that leaves the rectangle alone keeps the default client area.
void CalcClientInset(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  RECT r = w->rect;
  CallWindow(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  // The window procedure may destroy the window during WM_NCCALCSIZE, so the pointer is looked up
  // again before use.
  if (!(w = GetWnd(hwnd))) return;
  RECT e = DefaultNonClientArea(*w);
  // Example: rect {0,0,200,100}, default edges {4,24,4,4}, and the procedure answers
  // {4,30,196,96}; the inset is {0,6,0,0}. std::max keeps each side at 0 when the procedure gives
  // back more room than the default.
  w->clientInset = RECT{std::max<LONG>(0, r.left - w->rect.left - e.left), std::max<LONG>(0, r.top - w->rect.top - e.top),
                        std::max<LONG>(0, w->rect.right - r.right - e.right),
                        std::max<LONG>(0, w->rect.bottom - r.bottom - e.bottom)};
}

void RestackBackend() {
  // The list is normalised before the backend sees it, so surfaces are always restacked in a valid
  // order.
  PosNormalizeTopLevels();
  Sys().backend->RestackSurfaces(Sys().topLevels);
}

// Repaints the part of the parent that the child covers according to its stored rectangle; callers
// invoke it before the rectangle changes, so the area it leaves is redrawn.
void InvalidateUnderChild(HWND child) {
  Window* w = GetWnd(child);
  if (!w || !w->parent) return;
  RedrawWindow(w->parent, &w->rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace zurerer::window

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowSystem& sys = Sys();
  Window* w = GetWnd(hwnd);
  // The desktop window can never be moved, sized or restacked.
  if (!w || hwnd == sys.desktop) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // With SWP_NOMOVE or SWP_NOSIZE the current values are filled in, so WM_WINDOWPOSCHANGING and
  // the change tests below see real numbers instead of ignored arguments.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    CallWindow(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // The procedure may have changed wp (flags included) or destroyed the window; everything after
    // this reads wp and looks the window up again.
    if (!(w = GetWnd(hwnd))) return FALSE;
  }
  // A negative size left by the caller or the procedure is clamped to an empty rectangle.
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  bool top = IsTopLevel(*w);
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  RECT oldRect = w->rect;
  RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  bool moved = oldRect.left != newRect.left || oldRect.top != newRect.top;
  // The size is compared by width and height, so moving {0,0,100,50} to {10,10,110,60} counts as
  // moved but not sized.
  bool sized = (oldRect.right - oldRect.left) != wp.cx || (oldRect.bottom - oldRect.top) != wp.cy;
  bool redraw = !(wp.flags & SWP_NOREDRAW);

  if (!top && wasVisible && redraw && (moved || sized || (wp.flags & SWP_HIDEWINDOW))) InvalidateUnderChild(hwnd);
  w->rect = newRect;
  // normalRect follows the window only in the normal state; a minimised or maximised window keeps
  // the rectangle it restores to.
  if (!w->minimized && !w->maximized) w->normalRect = newRect;
  if (!(wp.flags & SWP_NOZORDER)) {
    const std::vector<HWND>& siblings = w->parent ? GetWnd(w->parent)->children : sys.topLevels;
    // The index before restacking is kept so the parent is repainted only when the child really
    // changes position among its siblings; siblings is a reference, so it sees the new order.
    auto before = std::find(siblings.begin(), siblings.end(), hwnd) - siblings.begin();
    PosPlaceInZOrder(*w, wp.hwndInsertAfter);
    // A child that changes places with overlapping siblings shows over them (or under them) now:
    // what lies under it paints again, in the new order.
    if (!top && wasVisible && redraw && std::find(siblings.begin(), siblings.end(), hwnd) - siblings.begin() != before)
      InvalidateUnderChild(hwnd);
  }
  // A new size or SWP_FRAMECHANGED asks the procedure for the client area again, and it may
  // destroy the window while doing so.
  if (sized || (wp.flags & SWP_FRAMECHANGED)) {
    CalcClientInset(hwnd);
    if (!(w = GetWnd(hwnd))) return FALSE;
  }
  if (top) {
    if (moved || sized) sys.backend->SetSurfaceGeometry(hwnd, newRect);
    // Placing a window in or out of the topmost band changes its extended style.
    if (!(wp.flags & SWP_NOZORDER)) sys.backend->SetSurfaceStyle(hwnd, w->style, w->exStyle);
    if (!(wp.flags & SWP_NOZORDER)) RestackBackend();
    if (!(wp.flags & SWP_NOZORDER)) sys.backend->SetSurfaceHints(hwnd, (w->exStyle & WS_EX_TOPMOST) != 0,
                                                                 (w->exStyle & WS_EX_TOOLWINDOW) != 0);
  }
  // Visibility changes only on a real transition, so SWP_SHOWWINDOW on a window that is already
  // visible does nothing here.
  if ((wp.flags & SWP_SHOWWINDOW) && !wasVisible) PosSetVisible(*w, true);
  else if ((wp.flags & SWP_HIDEWINDOW) && wasVisible) PosSetVisible(*w, false);
  bool visibleNow = (w->style & WS_VISIBLE) != 0;
  // A top-level window shown through PosSetVisible has already been given a buffer; this branch
  // handles one that was already visible and has a new size or frame.
  if (top && visibleNow && (sized || (wp.flags & SWP_FRAMECHANGED))) {
    EnsureBackBuffer(*w);
    UpdateSurfaceShape(*w);
  }
  // Top-level windows becoming visible are left out because PosSetVisible already redrew them.
  if (visibleNow && (sized || (wp.flags & SWP_FRAMECHANGED) || (!top && moved) ||
                     ((wp.flags & SWP_SHOWWINDOW) && !wasVisible && !top)))
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);

  // Showing a top-level window activates it unless told not to; hiding the active one passes
  // activation on; hiding a child that holds the focus, or contains it, moves the focus to its
  // top-level window.
  if (top && (wp.flags & SWP_SHOWWINDOW) && !wasVisible && !(wp.flags & SWP_NOACTIVATE) &&
      !(w->exStyle & WS_EX_NOACTIVATE))
    ActivateWindow(hwnd, WA_ACTIVE);
  else if (top && (wp.flags & SWP_HIDEWINDOW) && wasVisible && sys.activation.Active() == hwnd)
    ActivateWindow(PosNextToActivate(hwnd), WA_ACTIVE);
  else if (!top && (wp.flags & SWP_HIDEWINDOW) && wasVisible && sys.activation.Focus() &&
           (sys.activation.Focus() == hwnd || IsChild(hwnd, sys.activation.Focus())))
    SetFocus(TopLevelOf(hwnd));

  // Activation or focus handlers may destroy the window; the call still counts as successful.
  if (!GetWnd(hwnd)) return TRUE;
  WINDOWPOS done = wp;
  // The flags in WM_WINDOWPOSCHANGED report what did not change, including this code's own client
  // bits.
  if (!moved) done.flags |= SWP_NOMOVE | kPosNoClientMove;
  if (!sized) done.flags |= SWP_NOSIZE | kPosNoClientSize;
  // Nothing is sent when nothing happened, for example SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER with
  // no show, hide or frame flag.
  if (moved || sized || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
      !(wp.flags & SWP_NOZORDER))
    CallWindow(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // The null insertAfter is ignored because SWP_NOZORDER is set; a FALSE repaint becomes
  // SWP_NOREDRAW.
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) return FALSE;
  // Raises the window to the front of its own sibling list; child windows are also passed
  // SWP_NOACTIVATE.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (w->parent ? SWP_NOACTIVATE : 0));
}

// Returns the previous visibility, not success; FALSE also covers an unknown window and the
// desktop.
BOOL ShowWindow(HWND hwnd, int command) {
  WindowSystem& sys = Sys();
  Window* w = GetWnd(hwnd);
  if (!w || hwnd == sys.desktop) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  bool top = IsTopLevel(*w);
  if (command == SW_HIDE) {
    // Hiding a window that is already hidden sends nothing and returns FALSE.
    if (!wasVisible) return FALSE;
    CallWindow(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (GetWnd(hwnd))
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return wasVisible;
  }
  // Only top-level windows are activated, and never for the commands that show or minimise without
  // activation.
  bool activate = top && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                  command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  auto sizeMessage = [&](WPARAM kind) {
    RECT client;
    GetClientRect(hwnd, &client);
    // WM_SIZE carries the client width in the low word and the height in the high word of lParam.
    CallWindow(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
  };
  bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
  bool maximize = command == SW_MAXIMIZE;
  // Showing without activation brings a minimised window back too.
  bool restore = command == SW_RESTORE || command == SW_SHOWNORMAL || (command == SW_SHOWNOACTIVATE && w->minimized);
  // WM_SHOWWINDOW goes out before any state changes, and the procedure may destroy the window in
  // response.
  if (!wasVisible) {
    CallWindow(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = GetWnd(hwnd))) return FALSE;
  }
  // Minimising marks the window visible without mapping it: the backend iconifies the surface and
  // frees its buffer, activation moves on if this window had it, and WM_SIZE reports
  // SIZE_MINIMIZED.
  if (minimize && !w->minimized) {
    w->minimized = true;
    w->style |= WS_MINIMIZE;
    if (top) {
      sys.backend->IconifySurface(hwnd);
      ReleaseBackBuffer(*w);
    }
    w->style |= WS_VISIBLE;
    if (sys.activation.Active() == hwnd) ActivateWindow(PosNextToActivate(hwnd), WA_ACTIVE);
    sizeMessage(SIZE_MINIMIZED);
    return wasVisible;
  }
  // This branch runs only when the state actually changes; SW_SHOWNORMAL on a normal visible
  // window goes on to the plain show or activation below.
  if ((restore || maximize) && (w->minimized || w->maximized != maximize)) {
    bool wasMin = w->minimized;
    w->minimized = false;
    w->style &= ~WS_MINIMIZE;
    RECT target = w->normalRect;
    if (maximize) {
      // The normal rectangle is saved only when going from normal to maximised, so maximising
      // twice does not overwrite it with the maximised size.
      if (!w->maximized) w->normalRect = w->rect;
      w->maximized = true;
      w->style |= WS_MAXIMIZE;
      target = WorkArea();
    } else {
      w->maximized = false;
      w->style &= ~WS_MAXIMIZE;
    }
    // Clearing WS_VISIBLE makes SWP_SHOWWINDOW below see a hidden-to-shown transition, so the
    // iconified surface is mapped again with a new buffer.
    if (wasMin) w->style &= ~WS_VISIBLE;
    // SetWindowPos may store the rectangle it applied as the normal rectangle, possibly altered by
    // WM_WINDOWPOSCHANGING; the saved value is put back afterwards.
    RECT normal = w->normalRect;
    SetWindowPos(hwnd, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
    if (!(w = GetWnd(hwnd))) return wasVisible;
    w->normalRect = normal;
    sizeMessage(maximize ? SIZE_MAXIMIZED : SIZE_RESTORED);
    return wasVisible;
  }
  // A hidden window is simply shown in place; an already visible one is only activated if the
  // command asks for it.
  if (!wasVisible)
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER));
  else if (activate)
    ActivateWindow(hwnd, WA_ACTIVE);
  return wasVisible;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!GetWnd(hwnd) || !rect) return FALSE;
  *rect = WindowRectScreen(hwnd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!GetWnd(hwnd) || !rect) return FALSE;
  RECT c = ClientRectScreen(hwnd);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

// The unnamed menu flag is not used; with edges {8,31,8,8}, {0,0,300,200} grows to
// {-8,-31,308,208}.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT e = NonClientEdges(style, exStyle);
  rect->left -= e.left;
  rect->top -= e.top;
  rect->right += e.right;
  rect->bottom += e.bottom;
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = GetWnd(hwnd);
  if (!w || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  // showCmd is derived from the window's state, and a hidden window reports SW_HIDE; the minimised
  // and maximised positions are always reported as -1,-1.
  placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED
                       : (w->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  placement->rcNormalPosition = w->normalRect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  Window* w = GetWnd(hwnd);
  if (!w || !placement) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  w->normalRect = r;
  // The window is moved to the new normal rectangle only while it is in the normal state;
  // otherwise the rectangle is only stored for a later restore. The flags and min/max positions
  // are not read.
  if (!w->minimized && !w->maximized)
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The result of ShowWindow is ignored, so this returns TRUE for any known window.
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!GetWnd(hwnd) || !point) return FALSE;
  RECT c = ClientRectScreen(hwnd);
  point->x += c.left;
  point->y += c.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!GetWnd(hwnd) || !point) return FALSE;
  RECT c = ClientRectScreen(hwnd);
  point->x -= c.left;
  point->y -= c.top;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null window stands for the screen, with origin 0,0.
  RECT a = from ? ClientRectScreen(from) : RECT{};
  RECT b = to ? ClientRectScreen(to) : RECT{};
  LONG dx = a.left - b.left;
  LONG dy = a.top - b.top;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The offset is packed with dx in the low word and dy in the high word: from at (100,50) and to
  // at (30,20) give dx 70, dy 30, and 0x001E0046. A negative offset keeps only its low 16 bits.
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}
