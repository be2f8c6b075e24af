/*
 * Picks the display backend once per process and builds the single window-system state on first
 * use, with a desktop window covering the whole screen at its root. Windows are looked up by
 * handle in that state's table, and the remaining helpers derive screen geometry from the tree. A
 * window's rect is stored relative to its parent's client area. Screen rectangles are therefore
 * built by walking up parents, taking off the non-client edges at each level. ForgetWindow removes
 * one handle from every piece of state that keeps handles.
 */
#include "platform/window/WindowSystem.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/base/Threads.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/DesktopOverlay.h"
#include "platform/window/headless/HeadlessBackend.h"
#include "platform/window/x11/X11Backend.h"

namespace zurerer::window {

Backend& CurrentBackend() {
  // The virtual desktop when asked for or when there is no display; the X server otherwise.
  static std::unique_ptr<Backend> backend = []() -> std::unique_ptr<Backend> {
    // The environment is read only on the first call, so changing these variables later has no
    // effect.
    const char* chosen = std::getenv("ZURERER_BACKEND");
    const char* display = std::getenv("DISPLAY");
    if ((chosen && std::string_view(chosen) == "headless") || !display || !*display)
      return std::make_unique<HeadlessBackend>();
    return X11Backend::OpenOrExit();
  }();
  return *backend;
}

// Sys() constructs this lazily, so whichever thread first calls Sys() is recorded as the UI thread
// in both forms.
WindowSystem::WindowSystem() {
  uiThread = std::this_thread::get_id();
  uiThreadId = GetCurrentThreadId();
  backend = &CurrentBackend();
  SIZE screen = backend->ScreenSize();
  gdi::SetScreenSize(screen.cx, screen.cy);
  // The screen size is handed to gdi before the desktop window exists, so display DCs match the
  // backend's screen.
  gdi::SetDisplayDCProvider([] { return CreateDesktopDC(); });

  auto w = std::make_unique<Window>();
  auto cls = std::make_shared<WindowClass>();
  cls->name = u"#32769";
  cls->proc = DefWindowProcW;
  w->cls = cls;
  w->proc = DefWindowProcW;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  w->rect = RECT{0, 0, screen.cx, screen.cy};
  // The raw pointer is taken before the move into the table; the table's handle is only known
  // after Add, and is then written back into the window.
  Window* raw = w.get();
  desktop = static_cast<HWND>(windows.Add(std::move(w)));
  raw->handle = desktop;
}

WindowSystem::~WindowSystem() {
}

WindowSystem& Sys() {
  static WindowSystem system;
  return system;
}

Window* GetWnd(HWND hwnd) {
  if (!hwnd) return nullptr;
  return Sys().windows.Get(hwnd);
}

LRESULT CallWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = GetWnd(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

// The desktop window also has no parent, so it is excluded by handle.
bool IsTopLevel(const Window& w) { return w.parent == nullptr && w.handle != Sys().desktop; }

// If a parent handle no longer resolves, the walk yields nullptr rather than a partial answer.
HWND TopLevelOf(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  while (w && w->parent) w = GetWnd(w->parent);
  return w ? w->handle : nullptr;
}

// Without this check an unknown handle would pass, since the loop never runs; it would return
// true.
bool IsVisibleChain(HWND hwnd) {
  for (Window* w = GetWnd(hwnd); w; w = GetWnd(w->parent))
    if (!(w->style & WS_VISIBLE)) return false;
  return GetWnd(hwnd) != nullptr;
}

// Precedence runs sizing border, then dialog frame, then plain border, so only one frame width is
// ever counted.
int OuterFrameWidth(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

RECT NonClientEdges(DWORD style, DWORD exStyle) {
  // One edge from the outermost frame style, then the 3-D edges inside it, then the caption.
  int edge = OuterFrameWidth(style, exStyle);
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  RECT r{edge, edge, edge, edge};
  // Both bits of the WS_CAPTION mask must be set; a lone WS_BORDER or WS_DLGFRAME adds no caption.
  if ((style & WS_CAPTION) == WS_CAPTION)
    r.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  return r;
}

// Recurses through the parent's client rect, so each level adds its parent's client origin.
// Example: child {10,10,50,30} under a client area at screen (100,120) gives {110,130,150,150}.
RECT WindowRectScreen(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) return RECT{};
  RECT r = w->rect;
  if (w->parent) {
    RECT pc = ClientRectScreen(w->parent);
    r.left += pc.left;
    r.right += pc.left;
    r.top += pc.top;
    r.bottom += pc.top;
  }
  return r;
}

RECT DefaultNonClientArea(const Window& w) {
  RECT e = NonClientEdges(w.style, w.exStyle);
  if (w.style & WS_VSCROLL) e.right += GetSystemMetrics(SM_CXVSCROLL);
  if (w.style & WS_HSCROLL) e.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return e;
}

RECT NonClientArea(const Window& w) {
  RECT e = DefaultNonClientArea(w);
  e.left += w.clientInset.left;
  e.top += w.clientInset.top;
  e.right += w.clientInset.right;
  e.bottom += w.clientInset.bottom;
  return e;
}

RECT ClientRectScreen(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) return RECT{};
  RECT r = WindowRectScreen(hwnd);
  RECT e = NonClientArea(*w);
  r.left += e.left;
  r.top += e.top;
  // Clamped so a window smaller than its edges gets an empty client area, not an inverted one.
  // Example: x=0, width 20, edges 15 and 15 gives left 15 and right max(15, 5) = 15.
  r.right = std::max(r.left, r.right - e.right);
  r.bottom = std::max(r.top, r.bottom - e.bottom);
  return r;
}

void ForgetWindow(HWND hwnd) {
  WindowSystem& sys = Sys();
  sys.timers.Forget(hwnd);
  sys.capture.Forget(hwnd);
  sys.clicks.Forget(hwnd);
  sys.queue.Forget(hwnd);
  ForgetHookWindow(hwnd);
  ForgetDropTarget(hwnd);
  sys.activation.Forget(hwnd);
}

}  // namespace zurerer::window
