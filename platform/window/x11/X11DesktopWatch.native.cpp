// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11DesktopWatch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zurerer::window {

namespace {

using WatchClock = std::chrono::steady_clock;

// How long a request of ours may take to show: a window manager answers within this time, also on
// a busy machine. A change that contradicts a request this young waits until the request is older.
constexpr std::chrono::milliseconds kWatchSettle{3000};

constexpr long kWatchNormalState = 1;
constexpr long kWatchIconicState = 3;

enum WatchAtom {
  kWatchWmState, kWatchNetWmState, kWatchHidden, kWatchWorkarea, kWatchCurrentDesktop, kWatchSupported,
  kWatchMaximizedVert, kWatchMaximizedHorz, kWatchAtomCount
};

const char* const kWatchAtomNames[kWatchAtomCount] = {
    "WM_STATE",           "_NET_WM_STATE",        "_NET_WM_STATE_HIDDEN",         "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP", "_NET_SUPPORTED",     "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

struct WatchedSurface {
  Window window = 0;
  bool managed = false;
  bool shown = false;   // mapped, or minimised to an icon
  bool iconic = false;  // as the window system has it
  bool maximized = false;  // as the window manager has it
  RECT rect{};          // as the window system has it
  std::vector<std::pair<RECT, WatchClock::time_point>> askedRects;  // oldest first
  std::vector<std::pair<bool, WatchClock::time_point>> askedIconic;  // minimised or not, oldest first
  bool geometryDirty = false;
  bool stateDirty = false;
};

// A rectangle as the server keeps it: every window is at least 1x1.
RECT WatchServerRect(const RECT& r) {
  return RECT{r.left, r.top, r.left + std::max<LONG>(1, r.right - r.left), r.top + std::max<LONG>(1, r.bottom - r.top)};
}

bool WatchSameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

struct X11DesktopWatchState {
  Display* display = nullptr;
  Window root = 0;
  Atom atoms[kWatchAtomCount]{};
  int timerFd = -1;
  std::map<HWND, WatchedSurface> surfaces;
  std::map<Window, HWND> byWindow;
  // Activation: the surface the window system has active (nullptr: another program's window or
  // none), and the one we last gave the keyboard to while that may still be on its way.
  HWND active = nullptr;
  HWND askedFocus = nullptr;
  WatchClock::time_point focusAskedAt{};
  bool focusDirty = false;
  // The root's work area and current desktop as last seen.
  std::vector<long> workArea;
  bool workAreaDirty = false;
  // The earliest moment a postponed check is due (max: none), and whether the timer is set.
  WatchClock::time_point due = WatchClock::time_point::max();
  bool timerSet = false;

  std::vector<long> Cardinals(Window w, Atom property, Atom type) {
    std::vector<long> values;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
      if (format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
      XFree(data);
    }
    return values;
  }

  std::vector<long> ReadWorkArea() {
    std::vector<long> v = Cardinals(root, atoms[kWatchWorkarea], XA_CARDINAL);
    std::vector<long> desktop = Cardinals(root, atoms[kWatchCurrentDesktop], XA_CARDINAL);
    v.insert(v.end(), desktop.begin(), desktop.end());
    return v;
  }

  // A check that must wait until `when`.
  void Postpone(WatchClock::time_point when) { due = std::min(due, when); }

  void CheckGeometry(HWND h, WatchedSurface& f, WatchClock::time_point now, std::vector<RawEvent>& out) {
    if (!f.shown || f.iconic) {
      f.geometryDirty = false;
      return;
    }
    // The window's position on the root: inside a window manager's frame its own coordinates are
    // the frame's.
    Window child = 0, rootReturn = 0;
    int x = 0, y = 0, gx = 0, gy = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, f.window, &rootReturn, &gx, &gy, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, f.window, root, 0, 0, &x, &y, &child)) {
      f.geometryDirty = false;
      return;
    }
    RECT seen{x, y, x + static_cast<LONG>(width), y + static_cast<LONG>(height)};
    auto& asked = f.askedRects;
    asked.erase(std::remove_if(asked.begin(), asked.end(), [&](const auto& a) { return now - a.second >= kWatchSettle; }),
                asked.end());
    auto echo = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return WatchSameRect(a.first, seen); });
    if (echo != asked.end()) {
      asked.erase(asked.begin(), echo + 1);
      f.geometryDirty = !asked.empty();
      if (!asked.empty()) Postpone(asked.front().second + kWatchSettle);
      return;
    }
    if (!asked.empty()) {
      Postpone(asked.front().second + kWatchSettle);
      return;
    }
    f.geometryDirty = false;
    RECT mine = WatchServerRect(f.rect);
    if (WatchSameRect(seen, mine)) return;
    // An empty size, which the server shows as 1x1, stays ours.
    LONG w = seen.right - seen.left;
    LONG hgt = seen.bottom - seen.top;
    if (w == mine.right - mine.left && hgt == mine.bottom - mine.top) {
      w = f.rect.right - f.rect.left;
      hgt = f.rect.bottom - f.rect.top;
    }
    f.rect = RECT{seen.left, seen.top, seen.left + w, seen.top + hgt};
    RawEvent e;
    e.kind = RawEventKind::SurfaceConfigured;
    e.surface = h;
    e.x = seen.left;
    e.y = seen.top;
    e.width = static_cast<int>(w);
    e.height = static_cast<int>(hgt);
    out.push_back(e);
  }

  bool HiddenState(Window w) {
    std::vector<long> states = Cardinals(w, atoms[kWatchNetWmState], XA_ATOM);
    return std::find(states.begin(), states.end(), static_cast<long>(atoms[kWatchHidden])) != states.end();
  }

  void CheckState(HWND h, WatchedSurface& f, WatchClock::time_point now, std::vector<RawEvent>& out) {
    f.stateDirty = false;
    if (!f.managed || !f.shown) return;
    std::vector<long> wmState = Cardinals(f.window, atoms[kWatchWmState], atoms[kWatchWmState]);
    if (wmState.empty() || (wmState[0] != kWatchNormalState && wmState[0] != kWatchIconicState)) return;
    bool iconic = wmState[0] == kWatchIconicState;
    if (iconic) {
      // A manager that marks minimised windows hidden also keeps windows of other desktops iconic:
      // only the hidden ones are minimised.
      std::vector<long> supported = Cardinals(root, atoms[kWatchSupported], XA_ATOM);
      bool marksHidden = std::find(supported.begin(), supported.end(), static_cast<long>(atoms[kWatchHidden])) !=
                         supported.end();
      if (marksHidden && !HiddenState(f.window)) return;
    }
    // As with the geometry: the earliest request this state answers, and those before it, are done.
    auto& asked = f.askedIconic;
    asked.erase(std::remove_if(asked.begin(), asked.end(), [&](const auto& a) { return now - a.second >= kWatchSettle; }),
                asked.end());
    auto echo = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.first == iconic; });
    bool answer = echo != asked.end();
    if (answer) asked.erase(asked.begin(), echo + 1);
    if (!asked.empty()) {
      f.stateDirty = true;
      Postpone(asked.front().second + kWatchSettle);
      return;
    }
    if (answer || iconic == f.iconic) return;
    f.iconic = iconic;
    if (iconic) f.askedRects.clear();
    RawEvent e;
    e.kind = iconic ? RawEventKind::SurfaceMinimized : RawEventKind::SurfaceRestored;
    e.surface = h;
    out.push_back(e);
  }

  // Maximised both ways by the window manager (we never ask for it): reported before the new
  // geometry so that the window keeps the rectangle it had.
  void CheckMaximized(HWND h, WatchedSurface& f, std::vector<RawEvent>& out) {
    if (!f.managed || !f.shown) return;
    std::vector<long> states = Cardinals(f.window, atoms[kWatchNetWmState], XA_ATOM);
    auto has = [&](int atom) {
      return std::find(states.begin(), states.end(), static_cast<long>(atoms[atom])) != states.end();
    };
    const bool maximized = has(kWatchMaximizedVert) && has(kWatchMaximizedHorz);
    if (maximized == f.maximized) return;
    f.maximized = maximized;
    RawEvent e;
    e.kind = maximized ? RawEventKind::SurfaceMaximized : RawEventKind::SurfaceUnmaximized;
    e.surface = h;
    out.push_back(e);
  }

  void CheckFocus(WatchClock::time_point now, std::vector<RawEvent>& out) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    auto found = byWindow.find(focus);
    HWND seen = found != byWindow.end() && surfaces[found->second].shown ? found->second : nullptr;
    if (askedFocus && now - focusAskedAt >= kWatchSettle) askedFocus = nullptr;
    if (seen == active) {
      if (seen == askedFocus) askedFocus = nullptr;
      focusDirty = false;
      return;
    }
    if (askedFocus && seen != askedFocus) {
      Postpone(focusAskedAt + kWatchSettle);
      return;
    }
    focusDirty = false;
    askedFocus = nullptr;
    active = seen;
    RawEvent e;
    e.kind = seen ? RawEventKind::SurfaceActivated : RawEventKind::ForeignActivated;
    e.surface = seen;
    out.push_back(e);
  }
};

X11DesktopWatch::X11DesktopWatch(_XDisplay* display, unsigned long root) : s_(std::make_unique<X11DesktopWatchState>()) {
  X11DesktopWatchState& s = *s_;
  s.display = display;
  s.root = root;
  XInternAtoms(display, const_cast<char**>(kWatchAtomNames), kWatchAtomCount, False, s.atoms);
  s.timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  // Structure events on the root also bring the announcements of selection managers (a tray host
  // starting), which the back end hears.
  XSelectInput(display, root, PropertyChangeMask | StructureNotifyMask);
  s.workArea = s.ReadWorkArea();
}

X11DesktopWatch::~X11DesktopWatch() {
  if (s_->timerFd >= 0) ::close(s_->timerFd);
}

int X11DesktopWatch::TimerDescriptor() const { return s_->timerFd; }

void X11DesktopWatch::AddSurface(HWND surface, unsigned long window, const RECT& rect, bool managed) {
  RemoveSurface(surface);
  WatchedSurface& f = s_->surfaces[surface];
  f.window = window;
  f.managed = managed;
  f.rect = rect;
  s_->byWindow[window] = surface;
}

void X11DesktopWatch::RemoveSurface(HWND surface) {
  X11DesktopWatchState& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  s.byWindow.erase(it->second.window);
  s.surfaces.erase(it);
  if (s.active == surface) s.active = nullptr;
  if (s.askedFocus == surface) s.askedFocus = nullptr;
}

void X11DesktopWatch::AskedGeometry(HWND surface, const RECT& rect) {
  auto it = s_->surfaces.find(surface);
  if (it == s_->surfaces.end()) return;
  it->second.rect = rect;
  it->second.askedRects.emplace_back(WatchServerRect(rect), WatchClock::now());
}

void X11DesktopWatch::AskedShown(HWND surface, bool shown) {
  auto it = s_->surfaces.find(surface);
  if (it == s_->surfaces.end()) return;
  WatchedSurface& f = it->second;
  if (f.iconic && shown) f.askedIconic.emplace_back(false, WatchClock::now());
  if (!shown) f.askedIconic.clear();
  f.shown = shown;
  f.iconic = false;
  // Our own windows are placed where we say when they are mapped.
  if (shown) f.geometryDirty = true;
}

void X11DesktopWatch::AskedIconic(HWND surface) {
  auto it = s_->surfaces.find(surface);
  if (it == s_->surfaces.end()) return;
  it->second.iconic = true;
  it->second.askedIconic.emplace_back(true, WatchClock::now());
}

void X11DesktopWatch::AskedFocus(HWND surface) {
  if (!s_->surfaces.count(surface)) return;
  s_->active = surface;
  s_->askedFocus = surface;
  s_->focusAskedAt = WatchClock::now();
}

void X11DesktopWatch::Note(const _XEvent& event) {
  X11DesktopWatchState& s = *s_;
  const XEvent& ev = event;
  if (ev.type == PropertyNotify && ev.xproperty.window == s.root) {
    if (ev.xproperty.atom == s.atoms[kWatchWorkarea] || ev.xproperty.atom == s.atoms[kWatchCurrentDesktop])
      s.workAreaDirty = true;
    return;
  }
  auto found = s.byWindow.find(ev.xany.window);
  if (found == s.byWindow.end()) return;
  WatchedSurface& f = s.surfaces[found->second];
  switch (ev.type) {
    case FocusIn:
    case FocusOut:
      // A keyboard grab (a window manager's window switcher, say) moves no focus.
      if (ev.xfocus.mode == NotifyNormal || ev.xfocus.mode == NotifyWhileGrabbed) s.focusDirty = true;
      break;
    case ConfigureNotify: f.geometryDirty = true; break;
    case MapNotify:
    case UnmapNotify: f.stateDirty = true; break;
    case PropertyNotify:
      if (ev.xproperty.atom == s.atoms[kWatchWmState] || ev.xproperty.atom == s.atoms[kWatchNetWmState])
        f.stateDirty = true;
      break;
    default: break;
  }
}

void X11DesktopWatch::Report(std::vector<RawEvent>& out) {
  X11DesktopWatchState& s = *s_;
  if (s.timerSet) {
    std::uint64_t expirations = 0;
    [[maybe_unused]] auto n = ::read(s.timerFd, &expirations, sizeof(expirations));
  }
  WatchClock::time_point now = WatchClock::now();
  s.due = WatchClock::time_point::max();
  for (auto& [h, f] : s.surfaces) {
    if (f.stateDirty || f.geometryDirty) s.CheckMaximized(h, f, out);
    if (f.stateDirty) s.CheckState(h, f, now, out);
    if (f.geometryDirty) s.CheckGeometry(h, f, now, out);
  }
  if (s.focusDirty) s.CheckFocus(now, out);
  if (s.workAreaDirty) {
    s.workAreaDirty = false;
    std::vector<long> area = s.ReadWorkArea();
    if (area != s.workArea) {
      s.workArea = area;
      RawEvent e;
      e.kind = RawEventKind::WorkAreaChanged;
      out.push_back(e);
    }
  }
  // Postponed checks run again when they are due, also when no other event comes.
  if (s.due == WatchClock::time_point::max() && !s.timerSet) return;
  s.timerSet = s.due != WatchClock::time_point::max();
  itimerspec timer{};
  if (s.timerSet) {
    auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(s.due - now);
    if (wait.count() < 1000000) wait = std::chrono::nanoseconds(1000000);
    timer.it_value.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
    timer.it_value.tv_nsec = static_cast<long>(wait.count() % 1000000000);
  }
  ::timerfd_settime(s.timerFd, 0, &timer, nullptr);
}

}  // namespace zurerer::window
