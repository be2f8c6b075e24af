// Update regions, WM_PAINT, window and client DCs over the top-level back buffers, window regions
// and layered attributes, and presenting what was drawn.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/window/DesktopOverlay.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;
using zurerer::gdi::Region;

namespace {

// One entry per DC made over a back buffer. damage is the bounds of the region the DC may draw on;
// it is added to the top-level window's damage when the DC is released.
struct PaintDC {
  HWND hwnd = nullptr;
  HWND top = nullptr;
  RECT damage{};  // in the top-level window's coordinates
  // The pixels a DC still draws on after its window's buffer was replaced or freed.
  std::shared_ptr<std::vector<std::uint32_t>> retired;
};

std::map<HDC, PaintDC>& PaintDCs() {
  static std::map<HDC, PaintDC> dcs;
  return dcs;
}

RECT PaintOffset(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

Region PaintRect(const RECT& r) { return Region::FromRect(r.left, r.top, r.right, r.bottom); }

// The window needs paint when it has an update region, an internal paint request or a frame to
// draw, and it and all its ancestors are visible.
bool PaintNeeds(const Window& w) {
  return (!w.update.Empty() || w.internalPaint || w.frameNeeded) && IsVisibleChain(w.handle);
}

// Windows whose frame alone needs painting get WM_NCPAINT at once rather than a WM_PAINT.
void PaintFramesOnly(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  if (w->frameNeeded && w->update.Empty() && !w->internalPaint) {
    w->frameNeeded = false;
    CallWindow(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = GetWnd(hwnd))) return;
  }
  std::vector<HWND> list = w->children;
  for (HWND c : list) PaintFramesOnly(c);
}

// The region of the top-level back buffer a DC of this window may draw on, in buffer coordinates.
Region PaintVisibleRegion(HWND hwnd, bool clientArea) {
  Window* w = GetWnd(hwnd);
  HWND top = TopLevelOf(hwnd);
  Window* tw = GetWnd(top);
  if (!w || !tw || !IsVisibleChain(hwnd)) return Region();
  // ox and oy shift screen coordinates into the top-level buffer's coordinates.
  LONG ox = -tw->rect.left;
  LONG oy = -tw->rect.top;
  Region visible = PaintRect(PaintOffset(clientArea ? ClientRectScreen(hwnd) : WindowRectScreen(hwnd), ox, oy));
  // Ancestors' client areas clip, and siblings in front clip when the window asks for it.
  HWND h = hwnd;
  // Walks up the parents, intersecting each parent's client area. Siblings listed before h in the
  // parent's children are treated as in front and cut out when WS_CLIPSIBLINGS is set.
  for (Window* cur = w; cur && cur->parent; cur = GetWnd(cur->parent)) {
    Window* parent = GetWnd(cur->parent);
    visible = Region::Combine(visible, PaintRect(PaintOffset(ClientRectScreen(parent->handle), ox, oy)), RGN_AND);
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND s : parent->children) {
        if (s == h) break;
        Window* sw = GetWnd(s);
        if (sw && (sw->style & WS_VISIBLE))
          visible = Region::Combine(visible, PaintRect(PaintOffset(WindowRectScreen(s), ox, oy)), RGN_DIFF);
      }
    }
    h = cur->parent;
  }
  if (clientArea && (w->style & WS_CLIPCHILDREN)) {
    for (HWND c : w->children) {
      Window* cw = GetWnd(c);
      if (cw && (cw->style & WS_VISIBLE))
        visible = Region::Combine(visible, PaintRect(PaintOffset(WindowRectScreen(c), ox, oy)), RGN_DIFF);
    }
  }
  // The top-level window's region is relative to its window rectangle, which is also the buffer's
  // origin, so it applies unchanged.
  if (tw->windowRegion)
    if (Region* shape = zurerer::gdi::RegionOf(tw->windowRegion)) visible = Region::Combine(visible, *shape, RGN_AND);
  return visible;
}

// A DC over the window's top-level back buffer, limited to what the window may draw on and to an
// extra region given in buffer coordinates.
HDC PaintMakeDC(HWND hwnd, bool clientArea, const Region* limit) {
  // Without a back buffer the DC draws on one static pixel with an empty visible region, so its
  // drawing never appears. origin is the client or window area's offset inside the buffer.
  HWND top = TopLevelOf(hwnd);
  Window* tw = GetWnd(top);
  if (!tw) return nullptr;
  static std::uint32_t nowhere = 0;
  zurerer::gdi::Surface surface{&nowhere, 1, 1, 4};
  Region visible;
  RECT area = clientArea ? ClientRectScreen(hwnd) : WindowRectScreen(hwnd);
  POINT origin{area.left - tw->rect.left, area.top - tw->rect.top};
  if (!tw->buffer.pixels.empty()) {
    surface = zurerer::gdi::Surface{tw->buffer.pixels.data(), tw->buffer.width, tw->buffer.height, tw->buffer.width * 4};
    visible = PaintVisibleRegion(hwnd, clientArea);
    if (limit) visible = Region::Combine(visible, *limit, RGN_AND);
  }
  HDC dc = zurerer::gdi::CreateSurfaceDC(surface, origin, hwnd);
  if (!dc) return nullptr;
  Region device = visible;
  // The visible region is moved from buffer coordinates into the DC's own coordinates.
  device.Offset(-origin.x, -origin.y);
  HRGN rgn = zurerer::gdi::NewRegionHandle(device);
  zurerer::gdi::SetSurfaceDCVisibleRegion(dc, rgn);
  DeleteObject(rgn);
  // An empty visible region records zero-width damage, which PaintFinishDC skips.
  PaintDCs()[dc] = PaintDC{hwnd, top, visible.Empty() ? RECT{} : visible.Bounds()};
  return dc;
}

void PaintFinishDC(HDC dc) {
  auto it = PaintDCs().find(dc);
  if (it == PaintDCs().end()) return;
  PaintDC info = it->second;
  PaintDCs().erase(it);
  zurerer::gdi::DeleteSurfaceDC(dc);
  Window* tw = GetWnd(info.top);
  // A DC whose buffer was retired drew on memory no longer shown, so its drawing adds no damage.
  // Otherwise the damage is presented at once.
  if (info.retired || !tw || tw->buffer.pixels.empty() || info.damage.right <= info.damage.left) return;
  tw->damage.push_back(info.damage);
  PresentAll();
}

// The area is first cut to the client rectangle. RDW_ERASE sets the erase flag only while there is
// something to update, and the frame is marked only for a window with a non-client edge.
// RDW_NOERASE is applied last, so it wins over RDW_ERASE.
void PaintInvalidate(Window& w, const Region& area, UINT flags) {
  RECT client;
  GetClientRect(w.handle, &client);
  Region clipped = Region::Combine(area, PaintRect(client), RGN_AND);
  if (flags & RDW_INVALIDATE) {
    w.update.Unite(clipped);
    if (flags & RDW_ERASE) w.eraseNeeded = !w.update.Empty() || w.eraseNeeded;
    if (flags & RDW_FRAME) {
      RECT e = NonClientArea(w);
      if (e.left || e.top || e.right || e.bottom) w.frameNeeded = true;
    }
    if (flags & RDW_INTERNALPAINT) w.internalPaint = true;
  } else if (flags & RDW_VALIDATE) {
    w.update = Region::Combine(w.update, clipped, RGN_DIFF);
    if (w.update.Empty()) w.eraseNeeded = false;
    if (flags & RDW_NOFRAME) w.frameNeeded = false;
    if (flags & RDW_NOINTERNALPAINT) w.internalPaint = false;
  }
  if (flags & RDW_NOERASE) w.eraseNeeded = false;
}

void PaintRedraw(HWND hwnd, const Region& area, UINT flags) {
  Window* w = GetWnd(hwnd);
  if (!w || !IsVisibleChain(hwnd) || w->redrawOff) return;
  PaintInvalidate(*w, area, flags);
  // Children are walked when RDW_ALLCHILDREN is set, or when the parent neither clips its children
  // nor was asked for RDW_NOCHILDREN.
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  RECT client = ClientRectScreen(hwnd);
  std::vector<HWND> list = w->children;
  for (HWND c : list) {
    RECT cc = ClientRectScreen(c);
    Region sub = area;
    // The area is moved from the parent's client coordinates to the child's. For example, a parent
    // client left of 100 and a child client left of 130 shift it by -30.
    sub.Offset(client.left - cc.left, client.top - cc.top);
    // The child's frame lies outside its client area, so it is invalidated with the frame flag.
    PaintRedraw(c, sub, flags | ((flags & RDW_INVALIDATE) ? RDW_FRAME : 0));
  }
}

void PaintUpdateTree(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!w) return;
  // The parent paints first. The children follow from the end of the list to its front, so the
  // first child, which is in front, paints last.
  if (PaintNeeds(*w)) CallWindow(hwnd, WM_PAINT, 0, 0);
  w = GetWnd(hwnd);
  if (!w) return;
  std::vector<HWND> list = w->children;
  for (auto it = list.rbegin(); it != list.rend(); ++it) PaintUpdateTree(*it);
}

HWND PaintFind(HWND hwnd, HWND filter) {
  Window* w = GetWnd(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return nullptr;
  // Depth-first, parent before children, skipping hidden subtrees. The filter admits the window
  // itself or its descendants.
  if (PaintNeeds(*w) && (!filter || filter == hwnd || IsChild(filter, hwnd))) return hwnd;
  // Children paint after their parent, the bottom one first, so the front one ends on top.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if (HWND found = PaintFind(*it, filter)) return found;
  return nullptr;
}

Region PaintRegionFromHandle(HRGN rgn) {
  Region* r = zurerer::gdi::RegionOf(rgn);
  return r ? *r : Region();
}

}  // namespace

namespace zurerer::window {

// A DC made over the buffer keeps drawing on the old memory, which lives until the DC is released.
void RetireBackBuffer(Window& w) {
  // All open DCs of the window share one vector that takes the buffer's pixels. The buffer's
  // pixels are moved only when such a DC exists.
  std::shared_ptr<std::vector<std::uint32_t>> old;
  for (auto& [dc, info] : PaintDCs()) {
    if (info.top != w.handle || info.retired) continue;
    if (!old) old = std::make_shared<std::vector<std::uint32_t>>(std::move(w.buffer.pixels));
    info.retired = old;
  }
}

void EnsureBackBuffer(Window& w) {
  int width = std::max(0, static_cast<int>(w.rect.right - w.rect.left));
  int height = std::max(0, static_cast<int>(w.rect.bottom - w.rect.top));
  // Reallocation happens only when the size changed or there are no pixels. Each time, the buffer
  // is zero-filled and marked damaged in full, so a zero-sized window is refilled on every call.
  if (w.buffer.width == width && w.buffer.height == height && !w.buffer.pixels.empty()) return;
  RetireBackBuffer(w);
  w.buffer.width = width;
  w.buffer.height = height;
  w.buffer.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  w.damage.assign(1, RECT{0, 0, width, height});
}

void ReleaseBackBuffer(Window& w) {
  RetireBackBuffer(w);
  w.buffer = PixelImage{};
  w.damage.clear();
}

void UpdateSurfaceShape(Window& w) {
  ShapeMask bounding;
  int width = std::max(0, static_cast<int>(w.rect.right - w.rect.left));
  int height = std::max(0, static_cast<int>(w.rect.bottom - w.rect.top));
  // Without a window region the bounding mask stays empty. Region rectangles are relative to the
  // window and are cut to its size.
  if (w.windowRegion) {
    bounding.width = width;
    bounding.height = height;
    bounding.bits.assign(static_cast<std::size_t>(width) * height, false);
    if (Region* r = gdi::RegionOf(w.windowRegion))
      for (const RECT& rc : r->Rects())
        for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(height, static_cast<int>(rc.bottom)); ++y)
          for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(width, static_cast<int>(rc.right)); ++x)
            bounding.bits[static_cast<std::size_t>(y) * width + x] = true;
  }
  ShapeMask input = bounding;
  // A window that is both layered and transparent gets an all-false input mask, so none of its
  // pixels take input. Otherwise the input mask equals the bounding mask.
  if ((w.exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT)) {
    input.width = width;
    input.height = height;
    input.bits.assign(static_cast<std::size_t>(width) * height, false);
  }
  Sys().backend->SetSurfaceShape(w.handle, bounding, input);
}

bool WindowRegionContains(const Window& w, int x, int y) {
  Region* r = gdi::RegionOf(w.windowRegion);
  // A window with no region contains every point.
  return !r || r->Contains(x, y);
}

bool FindPaintMessage(HWND filter, MSG& msg) {
  // Frames are painted over a copy of topLevels because handlers may change the list. WM_PAINT is
  // not removed here: it keeps coming until BeginPaint or validation clears what PaintNeeds
  // checks.
  std::vector<HWND> tops = Sys().topLevels;
  for (HWND top : tops) PaintFramesOnly(top);
  for (HWND top : Sys().topLevels)
    if (HWND h = PaintFind(top, filter)) {
      msg = MSG{h, WM_PAINT, 0, 0, WindowTime(), Sys().backend->PointerPosition()};
      return true;
    }
  return false;
}

void PresentAll() {
  WindowSystem& sys = Sys();
  CollectDeletedDesktopDCs();
  for (HWND h : sys.topLevels) {
    Window* w = GetWnd(h);
    if (!w || w->damage.empty() || w->buffer.pixels.empty()) continue;
    // Only windows with damage and pixels are presented, and their damage is cleared afterwards.
    sys.backend->Present(h, w->buffer, w->damage);
    w->damage.clear();
  }
}

}  // namespace zurerer::window

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags) {
  WindowSystem& sys = Sys();
  // A null window or the desktop repaints every top-level window except the overlay, including all
  // children.
  if (!hwnd || hwnd == sys.desktop) {
    // The whole screen repaints: every window of ours, and drawing on the screen is cleared.
    if (flags & RDW_INVALIDATE) ClearDesktopOverlay();
    std::vector<HWND> tops = sys.topLevels;
    for (HWND top : tops)
      if (!IsDesktopOverlay(top)) RedrawWindow(top, nullptr, nullptr, flags | RDW_ALLCHILDREN);
    return TRUE;
  }
  Window* w = GetWnd(hwnd);
  if (!w) return FALSE;
  Region area;
  // A region wins over a rectangle; with neither, the whole client area is used. Both are in
  // client coordinates.
  if (region) area = PaintRegionFromHandle(region);
  else if (rect) area = PaintRect(*rect);
  else {
    RECT client;
    GetClientRect(hwnd, &client);
    area = PaintRect(client);
  }
  PaintRedraw(hwnd, area, flags);
  // Painting happens now only when asked; otherwise it waits for the next WM_PAINT fetch.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintUpdateTree(hwnd);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  // Validation touches only this window, never its children.
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  if (!region) return ValidateRect(hwnd, nullptr);
  return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = GetWnd(hwnd);
  if (!w) return FALSE;
  bool any = !w->update.Empty();
  if (rect) *rect = any ? w->update.Bounds() : RECT{0, 0, 0, 0};
  // Asking for erase sends WM_ERASEBKGND once, and only while the update region is not empty.
  if (any && erase && w->eraseNeeded) {
    w->eraseNeeded = false;
    HDC dc = GetDC(hwnd);
    CallWindow(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hwnd, dc);
  }
  return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  Window* w = GetWnd(hwnd);
  if (!w || !region) return ERROR;
  HRGN copy = zurerer::gdi::NewRegionHandle(w->update);
  int result = CombineRgn(region, copy, nullptr, RGN_COPY);
  DeleteObject(copy);
  if (erase) GetUpdateRect(hwnd, nullptr, TRUE);
  return result;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!GetWnd(hwnd)) return FALSE;
  PaintUpdateTree(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = GetWnd(hwnd);
  if (!w || !paint) return nullptr;
  // The frame is drawn before the client area, and the window may be destroyed by that handler.
  if (w->frameNeeded) {
    w->frameNeeded = false;
    CallWindow(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = GetWnd(hwnd))) return nullptr;
  }
  // The update region is taken and cleared, so the same WM_PAINT does not come again.
  Region update = w->update;
  w->update = Region();
  w->internalPaint = false;
  RECT client = ClientRectScreen(hwnd);
  RECT top = WindowRectScreen(TopLevelOf(hwnd));
  Region limit = update;
  // Update coordinates are client-relative; the DC limit needs buffer coordinates.
  limit.Offset(client.left - top.left, client.top - top.top);
  HDC dc = PaintMakeDC(hwnd, true, &limit);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update.Empty() ? RECT{0, 0, 0, 0} : update.Bounds();
  paint->fErase = FALSE;
  if (w->eraseNeeded) {
    w->eraseNeeded = false;
    // fErase is TRUE when the WM_ERASEBKGND handler returned zero, meaning the background was not
    // erased.
    paint->fErase = CallWindow(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  // The DC is freed even when the window went away while it painted.
  if (!paint) return FALSE;
  PaintFinishDC(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  // A null window or the desktop gives a desktop DC, which ReleaseDC recognises first.
  if (!hwnd || hwnd == Sys().desktop) return CreateDesktopDC();
  if (!GetWnd(hwnd)) return nullptr;
  return PaintMakeDC(hwnd, true, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd || hwnd == Sys().desktop) return CreateDesktopDC();
  if (!GetWnd(hwnd)) return nullptr;
  return PaintMakeDC(hwnd, false, nullptr);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  if (!hwnd || hwnd == Sys().desktop) return CreateDesktopDC();
  if (!GetWnd(hwnd)) return nullptr;
  bool client = !(flags & DCX_WINDOW);
  if (!clip || !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return PaintMakeDC(hwnd, client, nullptr);
  // The region comes in screen coordinates.
  Region limit = PaintRegionFromHandle(clip);
  RECT top = WindowRectScreen(TopLevelOf(hwnd));
  // The region is moved from screen to buffer coordinates. With DCX_EXCLUDERGN it is then turned
  // into its complement within the buffer's rectangle.
  limit.Offset(-top.left, -top.top);
  if (flags & DCX_EXCLUDERGN) {
    RECT all{0, 0, top.right - top.left, top.bottom - top.top};
    limit = Region::Combine(PaintRect(all), limit, RGN_DIFF);
  }
  HDC dc = PaintMakeDC(hwnd, client, &limit);
  // The caller's region belongs to the system once given.
  DeleteObject(clip);
  return dc;
}

int ReleaseDC(HWND, HDC dc) {
  if (ReleaseDesktopDC(dc)) return 1;
  // Returns 0 for a DC this file did not make.
  if (!PaintDCs().count(dc)) return 0;
  PaintFinishDC(dc);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  if (IsDesktopDC(dc)) return Sys().desktop;
  auto it = PaintDCs().find(dc);
  return it == PaintDCs().end() ? nullptr : it->second.hwnd;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect, HRGN updateRegion,
                   LPRECT updateRect, UINT flags) {
  Window* w = GetWnd(hwnd);
  if (!w) return ERROR;
  RECT client;
  GetClientRect(hwnd, &client);
  Region area = PaintRect(client);
  if (scrollRect) area = Region::Combine(area, PaintRect(*scrollRect), RGN_AND);
  if (clipRect) area = Region::Combine(area, PaintRect(*clipRect), RGN_AND);
  // The pixels that stay inside the area are copied from what the window shows now; only the
  // strip the contents left behind needs painting.
  Region moved = area;
  moved.Offset(dx, dy);
  moved = Region::Combine(moved, area, RGN_AND);
  Region uncovered = area;
  // A hidden window, redraw turned off or a zero shift copies nothing, so the whole area is
  // reported as uncovered.
  if (!moved.Empty() && IsVisibleChain(hwnd) && !w->redrawOff && (dx || dy)) {
    RECT dest = moved.Bounds();
    int width = dest.right - dest.left;
    int height = dest.bottom - dest.top;
    HDC dc = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The source is copied into a memory bitmap first because the source and destination overlap.
    // The source lies at dest minus the shift.
    BitBlt(memory, 0, 0, width, height, dc, dest.left - dx, dest.top - dy, SRCCOPY);
    HRGN clip = zurerer::gdi::NewRegionHandle(moved);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    BitBlt(dc, dest.left, dest.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, dc);
    uncovered = Region::Combine(area, moved, RGN_DIFF);
  }
  // What was waiting to be painted inside the area moves with the pixels.
  if (!(w->update.Empty())) {
    Region pending = Region::Combine(w->update, area, RGN_AND);
    Region shifted = pending;
    shifted.Offset(dx, dy);
    shifted = Region::Combine(shifted, area, RGN_AND);
    // Update parts outside the area stay where they are. Parts inside it move, and anything
    // shifted past the area's edge is dropped.
    w->update = Region::Combine(Region::Combine(w->update, pending, RGN_DIFF), shifted, RGN_OR);
  }
  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> list = w->children;
    for (HWND c : list) {
      Window* cw = GetWnd(c);
      // With a scroll rectangle, only children whose rectangle meets it are moved.
      if (!cw || (scrollRect && !PaintRect(*scrollRect).IntersectsRect(cw->rect)))
        continue;
      SetWindowPos(c, nullptr, cw->rect.left + dx, cw->rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (updateRegion) {
    HRGN copy = zurerer::gdi::NewRegionHandle(uncovered);
    CombineRgn(updateRegion, copy, nullptr, RGN_COPY);
    DeleteObject(copy);
  }
  if (updateRect) *updateRect = uncovered.Empty() ? RECT{} : uncovered.Bounds();
  if ((flags & SW_INVALIDATE) && !uncovered.Empty())
    PaintRedraw(hwnd, uncovered, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0));
  // Returns the region's complexity code for the uncovered area.
  return uncovered.Complexity();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect) {
  // Children move with the contents when the whole client area scrolls.
  UINT flags = SW_INVALIDATE | SW_ERASE | (scrollRect ? 0u : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr, flags) != ERROR;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Window* w = GetWnd(hwnd);
  if (!w) return 0;
  // The window takes ownership of the region, and its previous region is deleted. Setting the same
  // handle again does not delete it.
  if (w->windowRegion && w->windowRegion != region) DeleteObject(w->windowRegion);
  w->windowRegion = region;
  if (IsTopLevel(*w)) UpdateSurfaceShape(*w);
  if (redraw && (w->style & WS_VISIBLE)) {
    // A child whose shape changed first invalidates what lies under it in the parent.
    if (!IsTopLevel(*w)) InvalidateUnderChild(hwnd);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  Window* w = GetWnd(hwnd);
  if (!w || !w->windowRegion || !region) return ERROR;
  return CombineRgn(region, w->windowRegion, nullptr, RGN_COPY);
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  Window* w = GetWnd(hwnd);
  // Attributes are accepted only on a layered top-level window. The colour key is cut to its 24
  // RGB bits.
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !IsTopLevel(*w)) return FALSE;
  w->useColorKey = (flags & LWA_COLORKEY) != 0;
  w->colorKey = key & 0xFFFFFF;
  w->useAlpha = (flags & LWA_ALPHA) != 0;
  w->alpha = alpha;
  Sys().backend->SetSurfaceLayering(hwnd, w->useAlpha, w->alpha, w->useColorKey, w->colorKey);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  Window* w = GetWnd(hwnd);
  // The getter checks only the layered style, so a layered child reports the stored defaults.
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = (w->useColorKey ? LWA_COLORKEY : 0) | (w->useAlpha ? LWA_ALPHA : 0);
  return TRUE;
}
