// Window classes, creation and destruction, and the queries over the window tree.
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/base/Errors.h"
#include "platform/base/WideString.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/controls/ControlClasses.h"

using namespace zurerer::window;

namespace {

// Codes this file passes to SetLastError: for an unknown handle, a class name already taken, a
// class not found, and a WS_CHILD style given without a parent.
constexpr DWORD kTreeErrorInvalidWindow = 1400;
constexpr DWORD kTreeErrorClassExists = 1410;
constexpr DWORD kTreeErrorNoClass = 1407;
constexpr DWORD kTreeErrorChildWithoutParent = 1406;

// Class names compare without regard to case, so "MyClass" and "myclass" name the same class and
// the second registration is refused.
bool TreeSameName(const std::u16string& a, LPCWSTR b) { return _tcsicmp(a.c_str(), b) == 0; }

// Classes are searched in registration order. An integer-resource name matches by atom and any
// other name by case-insensitive text, so the first match wins.
std::shared_ptr<WindowClass> TreeFindClass(LPCWSTR name) {
  for (auto& c : Sys().classes) {
    if (IS_INTRESOURCE(name)) {
      if (c->atom == static_cast<ATOM>(reinterpret_cast<UINT_PTR>(name))) return c;
    } else if (TreeSameName(c->name, name)) {
      return c;
    }
  }
  // The standard control classes register on first use.
  if (zurerer::controls::RegisterStandardControls()) return TreeFindClass(name);
  return nullptr;
}

// Atoms name properties too; they get a name of their own that no string property can have.
std::u16string TreePropKey(LPCWSTR name) {
  // String names are used as given. An atom becomes "\x1" followed by its decimal value, so atom 5
  // gives the key "\x1" "5".
  if (!IS_INTRESOURCE(name)) return name;
  return u"\x1" + zurerer::FromUtf8(std::to_string(reinterpret_cast<UINT_PTR>(name)));
}

// Shared by the public calls that need a live handle; the last error is set only when the lookup
// fails.
Window* TreeWindowOrError(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) SetLastError(kTreeErrorInvalidWindow);
  return w;
}

// The whole subtree is marked before any message goes out, so DestroyWindow called from a
// WM_DESTROY handler on the window or a descendant returns FALSE instead of starting a second
// teardown.
void TreeMarkDestroying(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) return;
  w->destroying = true;
  for (HWND c : w->children) TreeMarkDestroying(c);
}

// WM_DESTROY goes parent first, then depth-first into the children. The window is looked up again
// after the call because its procedure may already have destroyed it, and the child list is copied
// because handlers can change it.
void TreeSendDestroy(HWND hwnd) {
  if (!GetWnd(hwnd)) return;
  CallWindow(hwnd, WM_DESTROY, 0, 0);
  Window* w = GetWnd(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) TreeSendDestroy(c);
}

// Takes the handle out of its parent's child list, or out of topLevels when it has no parent. If
// the parent is already gone, nothing changes; the window's own fields are left as they were.
void TreeUnlink(Window& w) {
  WindowSystem& sys = Sys();
  if (w.parent) {
    if (Window* p = GetWnd(w.parent))
      p->children.erase(std::remove(p->children.begin(), p->children.end(), w.handle), p->children.end());
  } else {
    sys.topLevels.erase(std::remove(sys.topLevels.begin(), sys.topLevels.end(), w.handle), sys.topLevels.end());
  }
}

// Post-order teardown: each child gets WM_NCDESTROY and is removed before its parent does. The
// copy of the child list survives the children removing themselves from it.
void TreeFinalDestroy(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) TreeFinalDestroy(c);
  CallWindow(hwnd, WM_NCDESTROY, 0, 0);
  w = GetWnd(hwnd);
  if (!w) return;
  WindowSystem& sys = Sys();
  // Top-level resources are released while w still points at the window. TreeUnlink reads w's
  // parent and handle, so it runs before Remove, and w is not used after Remove.
  ForgetWindow(hwnd);
  if (IsTopLevel(*w)) {
    ReleaseBackBuffer(*w);
    sys.strips.Forget(hwnd);
    sys.backend->DestroySurface(hwnd);
  }
  if (w->windowRegion) SetWindowRgn(hwnd, nullptr, FALSE);
  TreeUnlink(*w);
  sys.windows.Remove(hwnd);
}

// The walk starts at hwnd itself, so TreeIsDescendant(a, a) is true. Disabling or reparenting a
// window therefore also covers focus or capture held by that window.
bool TreeIsDescendant(HWND ancestor, HWND hwnd) {
  for (Window* w = GetWnd(hwnd); w; w = GetWnd(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

// Pre-order depth-first walk: each child, then that child's subtree. FALSE from the callback stops
// the whole walk, handles destroyed meanwhile are skipped, and an unknown parent counts as
// finished.
BOOL TreeEnumChildren(HWND parent, WNDENUMPROC fn, LPARAM param) {
  Window* p = GetWnd(parent);
  if (!p) return TRUE;
  std::vector<HWND> children = p->children;
  for (HWND c : children) {
    if (!GetWnd(c)) continue;
    if (!fn(c, param)) return FALSE;
    if (!TreeEnumChildren(c, fn, param)) return FALSE;
  }
  return TRUE;
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // A missing struct, class name or window procedure fails with ERROR_INVALID_PARAMETER.
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only string names are checked for duplicates; a name given as an atom skips the check.
  if (!IS_INTRESOURCE(wc->lpszClassName) && TreeFindClass(wc->lpszClassName)) {
    SetLastError(kTreeErrorClassExists);
    return 0;
  }
  // Atoms come from one counter that every registration shares, so each registration gets a new
  // atom, and an unregistered atom is not handed out again.
  static ATOM nextAtom = 0xC000;
  auto c = std::make_shared<WindowClass>();
  c->name = IS_INTRESOURCE(wc->lpszClassName) ? std::u16string() : std::u16string(wc->lpszClassName);
  c->atom = nextAtom++;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->classExtra = wc->cbClsExtra;
  c->windowExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->smallIcon = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  Sys().classes.push_back(c);
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) return 0;
  // The lpszMenuName value is carried over from the short form, and the small icon is left null.
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,         wc->lpfnWndProc,   wc->cbClsExtra,
                 wc->cbWndExtra,      wc->hInstance,     wc->hIcon,         wc->hCursor,
                 wc->hbrBackground,   wc->lpszMenuName,  wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

// Fails when the class is unknown or any live window still uses it. The instance argument is
// ignored.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto c = TreeFindClass(className);
  if (!c) return FALSE;
  bool used = false;
  // ForEach visits every window; once a window of the class is seen, the flag stays true.
  Sys().windows.ForEach([&](void*, Window* w) { used = used || w->cls == c; });
  if (used) return FALSE;
  auto& classes = Sys().classes;
  classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  auto c = TreeFindClass(className);
  if (!c || !wc) return FALSE;
  *wc = WNDCLASSEXW{sizeof(WNDCLASSEXW), c->style,      c->proc,        c->classExtra,
                    c->windowExtra,      c->instance,   c->icon,        c->cursor,
                    c->background,       nullptr,       className,      c->smallIcon};
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w || !buffer || maxCount <= 0) return 0;
  // lstrcpynW copies at most maxCount - 1 characters plus the terminator, and the length of what
  // was copied is returned: "Button" with maxCount 4 gives "But" and 3. A class registered by atom
  // has an empty name and gives 0.
  lstrcpynW(buffer, w->cls->name.c_str(), maxCount);
  return lstrlenW(buffer);
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return 0;
  // Only these three indexes are read; any other returns 0 without setting an error. The values
  // belong to the class, so every window of that class shares them.
  switch (index) {
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCL_STYLE: return w->cls->style;
    default: return 0;
  }
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return 0;
  // The old value is read before the switch. A change applies to every window of the class; an
  // unsupported index changes nothing and returns 0.
  ULONG_PTR old = GetClassLongPtrW(hwnd, index);
  switch (index) {
    case GCLP_HCURSOR: w->cls->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: w->cls->background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_STYLE: w->cls->style = static_cast<UINT>(value); break;
    default: return 0;
  }
  return old;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  WindowSystem& sys = Sys();
  // A null class name fails the same way as an unknown one.
  auto cls = className ? TreeFindClass(className) : nullptr;
  if (!cls) {
    SetLastError(kTreeErrorNoClass);
    return nullptr;
  }
  // Naming the desktop as parent is the same as naming none, so such a window becomes top-level
  // unless WS_CHILD makes the call fail below.
  if (parent == sys.desktop) parent = nullptr;
  if (parent && !GetWnd(parent)) {
    SetLastError(kTreeErrorInvalidWindow);
    return nullptr;
  }
  bool child = (style & WS_CHILD) != 0;
  if (child && !parent) {
    SetLastError(kTreeErrorChildWithoutParent);
    return nullptr;
  }
  // CW_USEDEFAULT in x sets both x and y to 0, and in width sets both width and height to 0; no
  // other placement is chosen.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;

  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->cls = cls;
  w->proc = cls->proc;
  // The visible bit is cleared while the window is built, so WM_NCCREATE and WM_CREATE run on a
  // hidden window; ShowWindow at the end restores it if it was asked for.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  // A child takes the menu argument as its id. A non-child with a parent is owned by that parent's
  // top-level window, never by a child window.
  if (child) {
    w->parent = parent;
    w->id = static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(menuOrId));
  } else if (parent) {
    w->owner = TopLevelOf(parent);
  }
  // Negative sizes clamp to zero: x 10 with width -5 gives left 10 and right 10.
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  w->normalRect = w->rect;
  // From here the window table holds the Window, and the handle it hands back is the window's
  // handle.
  HWND hwnd = static_cast<HWND>(sys.windows.Add(std::move(owned)));
  w->handle = hwnd;
  if (child) {
    GetWnd(parent)->children.push_back(hwnd);  // new children go to the bottom
  } else {
    // A new top-level window goes to the front of topLevels, which is the top of the stacking
    // order. Its backend surface exists before any message is sent.
    sys.topLevels.insert(sys.topLevels.begin(), hwnd);
    sys.backend->CreateSurface(hwnd, w->rect, style, exStyle);
    if (w->owner) sys.backend->SetSurfaceOwner(hwnd, w->owner);
    ShowSurfaceIcon(*w);
    RestackBackend();
  }

  // Fields follow CREATESTRUCTW's order, from lpCreateParams to dwExStyle. The parent here is null
  // when the desktop was given.
  CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x,
                   static_cast<LONG>(style), windowName, className, exStyle};
  // A zero from WM_NCCREATE aborts creation. DestroyWindow runs the full teardown, so the
  // procedure still receives WM_DESTROY and WM_NCDESTROY.
  if (!CallWindow(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Any callback may destroy the window, so its handle is checked after each one and null is
  // returned if it is gone.
  if (!GetWnd(hwnd)) return nullptr;
  // The client inset is computed after WM_NCCREATE, so style changes made there count.
  CalcClientInset(hwnd);
  if (!GetWnd(hwnd)) return nullptr;
  // Only -1 from WM_CREATE aborts; any other value lets creation go on.
  if (CallWindow(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!GetWnd(hwnd)) return nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_SIZE carries the client width and height. The client rectangle starts at 0,0, so right and
  // bottom are the size.
  CallWindow(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  // WM_MOVE carries the client origin in the parent's client coordinates, or in screen coordinates
  // for a top-level window. With the parent's client at screen (100,50) and the child's client at
  // (130,70), it sends (30,20).
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  if (Window* p = GetWnd(GetWnd(hwnd) ? GetWnd(hwnd)->parent : nullptr)) ScreenToClient(p->handle, &origin);
  CallWindow(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if ((style & WS_VISIBLE) && GetWnd(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return GetWnd(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowSystem& sys = Sys();
  Window* w = TreeWindowOrError(hwnd);
  // The desktop is never destroyed, and a call on a window already being torn down returns FALSE.
  if (!w || hwnd == sys.desktop || w->destroying) return FALSE;
  // Windows it owns go first.
  if (IsTopLevel(*w)) {
    // The list is copied because each nested DestroyWindow edits topLevels. Windows owned by the
    // owned windows go through the same step recursively.
    std::vector<HWND> tops = sys.topLevels;
    for (HWND t : tops)
      if (Window* tw = GetWnd(t); tw && tw->owner == hwnd) DestroyWindow(t);
  }
  w = GetWnd(hwnd);
  if (!w || w->destroying) return FALSE;
  // A visible window is hidden first. A child is hidden without changing activation; hiding a
  // top-level window may activate another one.
  if (w->style & WS_VISIBLE)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (IsTopLevel(*w) ? 0 : SWP_NOACTIVATE));
  // If hiding destroyed the window, the call still counts as a success.
  if (!GetWnd(hwnd)) return TRUE;
  // Marking comes first. Capture, focus and activation are then let go while the tree is whole.
  // Finally WM_DESTROY runs top-down and WM_NCDESTROY bottom-up.
  TreeMarkDestroying(hwnd);
  ReleaseCaptureOf(hwnd);
  sys.activation.DropFocusWithin(hwnd);
  if (sys.activation.Active() == hwnd) ActivateWindow(nullptr, WA_INACTIVE);
  TreeSendDestroy(hwnd);
  TreeFinalDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return GetWnd(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) { return IsVisibleChain(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return FALSE;
  // The return value is the old state: nonzero when the window was disabled before, whether or not
  // anything changed.
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    CallWindow(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    WindowSystem& sys = Sys();
    const HWND focus = sys.activation.Focus();
    // Focus or capture anywhere in the subtree, the window itself included, is cleared before
    // WM_ENABLE is sent.
    if (focus && TreeIsDescendant(hwnd, focus)) SetFocus(nullptr);
    const HWND capture = sys.capture.Window();
    if (capture && TreeIsDescendant(hwnd, capture)) ReleaseCapture();
    // SetFocus and ReleaseCapture can run code that destroys the window, so it is looked up again
    // first.
    if (GetWnd(hwnd)) CallWindow(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w || !GetWnd(parent)) return FALSE;
  // The walk starts at the parent, so IsChild(h, h) is FALSE; an unknown parent handle also gives
  // FALSE.
  for (Window* p = GetWnd(w->parent); p; p = GetWnd(p->parent))
    if (p->handle == parent) return TRUE;
  return FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  return w && w->maximized;
}

HWND GetParent(HWND hwnd) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return nullptr;
  // A child's parent, or the owner of a top-level popup window.
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  WindowSystem& sys = Sys();
  Window* w = TreeWindowOrError(child);
  if (!w || child == sys.desktop) return nullptr;
  if (newParent == sys.desktop) newParent = nullptr;
  // Refuses an unknown parent, the window itself, or one of its own descendants, any of which
  // would make the tree a cycle.
  if (newParent && (!GetWnd(newParent) || newParent == child || TreeIsDescendant(child, newParent))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The return value is the old parent, or the desktop when the window was top-level.
  HWND old = w->parent ? w->parent : sys.desktop;
  bool visible = (w->style & WS_VISIBLE) != 0;
  // This runs before unlinking, so the old parent repaints the area the child covered.
  if (visible && w->parent) InvalidateUnderChild(child);
  bool wasTop = IsTopLevel(*w);
  TreeUnlink(*w);
  // The surface and back buffer are dropped only for a window that was top-level; a window
  // becoming top-level gets a new surface below.
  if (wasTop) {
    ReleaseBackBuffer(*w);
    sys.strips.Forget(child);
    sys.backend->DestroySurface(child);
  }
  w->parent = newParent;
  if (newParent) {
    // The rectangle stays as it was, now relative to the new parent's client area.
    GetWnd(newParent)->children.insert(GetWnd(newParent)->children.begin(), child);
    // The window goes to the front of its new siblings, the top of their stacking order, whereas
    // CreateWindowExW adds children at the back. A child keeps no owner.
    w->owner = nullptr;
  } else {
    // As a new top-level window at the front of topLevels, it keeps its rectangle unchanged as the
    // surface rectangle and keeps any owner it had.
    sys.topLevels.insert(sys.topLevels.begin(), child);
    sys.backend->CreateSurface(child, w->rect, w->style, w->exStyle);
    sys.backend->SetSurfaceTitle(child, w->text);
    ShowSurfaceIcon(*w);
    // Only a visible window gets a back buffer, a shape and a mapped surface; a hidden one keeps
    // an unmapped surface until it is shown.
    if (visible) {
      EnsureBackBuffer(*w);
      UpdateSurfaceShape(*w);
      sys.backend->MapSurface(child);
    }
  }
  RestackBackend();
  // Drops are taken per top-level: the one the window left and the one it joined say so again.
  if (old != sys.desktop) ShowDropWish(old);
  ShowDropWish(child);
  // The focus stays only inside the active window.
  if (const HWND focus = sys.activation.Focus();
      focus && TreeIsDescendant(child, focus) && TopLevelOf(focus) != sys.activation.Active())
    SetFocus(nullptr);
  // A visible window repaints with its frame and every descendant.
  if (visible) RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = GetWnd(hwnd);
  // The desktop and unknown handles have no ancestor.
  if (!w || hwnd == Sys().desktop) return nullptr;
  switch (flags) {
    // The parent of a top-level window is reported as the desktop.
    case GA_PARENT: return w->parent ? w->parent : Sys().desktop;
    case GA_ROOT: return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
      // From the root window, owner links are followed until a window has none.
      HWND h = TopLevelOf(hwnd);
      while (Window* t = GetWnd(h)) {
        if (!t->owner) break;
        h = t->owner;
      }
      return h;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowSystem& sys = Sys();
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) {
    // For the desktop, the children are the top-level windows. The front of each list is the top
    // of the stacking order, so GW_CHILD returns the topmost one.
    const std::vector<HWND>& list = hwnd == sys.desktop ? sys.topLevels : w->children;
    return list.empty() ? nullptr : list.front();
  }
  if (hwnd == sys.desktop) return nullptr;
  // Siblings are the parent's children, or the top-level windows when there is no parent.
  const std::vector<HWND>& siblings = w->parent ? GetWnd(w->parent)->children : sys.topLevels;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // GW_HWNDNEXT is the next entry in the list, one step lower in the stacking order, and null at
    // the end.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// A null handle means the desktop, so GetTopWindow(nullptr) returns the topmost top-level window.
HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : Sys().desktop, GW_CHILD); }

HWND GetDesktopWindow() { return Sys().desktop; }

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = TreeWindowOrError(dialog);
  if (!w) return nullptr;
  // Only direct children are searched, in list order, and the first whose id, cut to int, equals
  // id is returned.
  for (HWND c : w->children)
    if (Window* cw = GetWnd(c); cw && static_cast<int>(cw->id) == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = TreeWindowOrError(hwnd);
  // Only WS_CHILD windows have an id; any other window gives 0.
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  // Only top-level windows are searched, front to back. The class matches by atom or
  // case-insensitive name, the title must match exactly, case included, and a null argument
  // matches anything.
  for (HWND h : Sys().topLevels) {
    Window* w = GetWnd(h);
    if (!w) continue;
    if (className) {
      if (IS_INTRESOURCE(className)) {
        if (w->cls->atom != static_cast<ATOM>(reinterpret_cast<UINT_PTR>(className))) continue;
      } else if (!TreeSameName(w->cls->name, className)) {
        continue;
      }
    }
    if (windowName && w->text != windowName) continue;
    return h;
  }
  return nullptr;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM param) {
  if (!fn) return FALSE;
  // The list is copied so callbacks may create or destroy windows; any handle destroyed meanwhile
  // is skipped.
  std::vector<HWND> tops = Sys().topLevels;
  for (HWND h : tops)
    if (GetWnd(h) && !fn(h, param)) return FALSE;
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM param) {
  if (!fn) return FALSE;
  // A null or desktop parent enumerates only the top-level windows, not their children. Otherwise
  // the whole subtree is walked, and TRUE is returned even when the callback stopped early.
  if (!parent || parent == Sys().desktop) return EnumWindows(fn, param);
  TreeEnumChildren(parent, fn, param);
  return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return 0;
  switch (index) {
    // The cast through LONG sign-extends where LONG_PTR is wider, so a style with its top bit set
    // reads back negative; SetWindowLongPtrW casts it back to DWORD.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return w->id;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // A child reports its parent, any other window its owner.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // WM_STYLECHANGING may rewrite styleNew, and the value applied afterwards is whatever
      // styleNew holds when the handler returns.
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      CallWindow(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      // The handler may destroy the window; 0 is returned then.
      if (!(w = GetWnd(hwnd))) return 0;
      if (index == GWL_STYLE) {
        // Visibility changes only through ShowWindow/SetWindowPos paths in callers; the bit itself
        // is taken as given, as the platform does.
        w->style = ss.styleNew;
        if (IsTopLevel(*w)) Sys().backend->SetSurfaceStyle(hwnd, w->style, w->exStyle);
      } else {
        DWORD before = w->exStyle;
        w->exStyle = ss.styleNew;
        // XOR gives the bits that flipped: LAYERED|TOPMOST before and TOPMOST after gives LAYERED.
        DWORD changed = before ^ w->exStyle;
        if (IsTopLevel(*w)) {
          Sys().backend->SetSurfaceStyle(hwnd, w->style, w->exStyle);
          // When layering is turned off, the alpha and colour-key flags are cleared and the
          // surface goes back to opaque with alpha 255.
          if ((changed & WS_EX_LAYERED) && !(w->exStyle & WS_EX_LAYERED)) {
            w->useAlpha = w->useColorKey = false;
            Sys().backend->SetSurfaceLayering(hwnd, false, 255, false, 0);
          }
          if (changed & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) UpdateSurfaceShape(*w);
          if (changed & WS_EX_TOPMOST) RestackBackend();
          if (changed & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
            Sys().backend->SetSurfaceHints(hwnd, (w->exStyle & WS_EX_TOPMOST) != 0,
                                           (w->exStyle & WS_EX_TOOLWINDOW) != 0);
        }
      }
      CallWindow(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    // These fields are stored directly, with no message sent.
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_ID: w->id = value; return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      // Only a top-level window takes an owner. The owner becomes the top-level window of the
      // given handle, and an unknown handle clears it. For a child nothing changes, but the old
      // value is still returned.
      if (IsTopLevel(*w)) {
        HWND owner = reinterpret_cast<HWND>(value);
        w->owner = GetWnd(owner) ? TopLevelOf(owner) : nullptr;
        Sys().backend->SetSurfaceOwner(w->handle, w->owner);
        RestackBackend();
      }
      return old;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  Window* w = TreeWindowOrError(hwnd);
  if (!w || !name) return FALSE;
  std::u16string key = TreePropKey(name);
  // Keys compare without regard to case. An existing key has its value replaced; a new key is
  // appended.
  for (auto& [k, v] : w->props)
    if (_tcsicmp(k.c_str(), key.c_str()) == 0) {
      v = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  // Unlike SetPropW, an unknown handle here sets no last error.
  Window* w = GetWnd(hwnd);
  if (!w || !name) return nullptr;
  std::u16string key = TreePropKey(name);
  for (auto& [k, v] : w->props)
    if (_tcsicmp(k.c_str(), key.c_str()) == 0) return v;
  return nullptr;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  Window* w = GetWnd(hwnd);
  // The value is read first. When it is null, whether absent or stored as null, the call returns
  // nullptr and erases nothing.
  HANDLE data = GetPropW(hwnd, name);
  if (!w || !data) return nullptr;
  std::u16string key = TreePropKey(name);
  w->props.erase(std::remove_if(w->props.begin(), w->props.end(),
                                [&](const auto& p) { return _tcsicmp(p.first.c_str(), key.c_str()) == 0; }),
                 w->props.end());
  return data;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // The buffer is emptied first, so a failed call leaves an empty string.
  buffer[0] = 0;
  if (!TreeWindowOrError(hwnd)) return 0;
  // The class procedure answers through WM_GETTEXT, with maxCount passed as the buffer size in
  // wParam.
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
  if (!TreeWindowOrError(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!TreeWindowOrError(hwnd)) return FALSE;
  // Success is whatever nonzero value the procedure returns for WM_SETTEXT.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  if (!GetWnd(hwnd)) return 0;
  // The process id comes from getpid, and every window reports the same UI thread id.
  if (processId) *processId = static_cast<DWORD>(::getpid());
  return Sys().uiThreadId;
}
