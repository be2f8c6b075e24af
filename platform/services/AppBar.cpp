// The desk bar kept in this layer. Registered bars, the edge and rectangle each one reserves, and
// the auto-hide bar of each edge live here; a reserving bar's window reserves a strip over its whole
// edge through the window system, which is what shrinks the work area everyone sees.
#include <algorithm>
#include <vector>

#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"
#include "platform/window/WorkArea.h"
#include "platform/window/WorkAreaListener.h"

namespace zurerer::services {
namespace {

struct AppBar {
  HWND hwnd = nullptr;
  UINT callback = 0;
  bool reserving = false;
  UINT edge = 0;
  RECT rect{};
};

struct AppBars {
  std::vector<AppBar> bars;
  HWND autoHide[4] = {};
  RECT foreignArea{};  // the work area without any bar of ours, taken while none reserves
};

AppBars& Bars() {
  static AppBars bars;
  return bars;
}

AppBar* AppBarFind(HWND hwnd) {
  for (AppBar& bar : Bars().bars)
    if (bar.hwnd == hwnd) return &bar;
  return nullptr;
}

bool AppBarAnyReserving() {
  return std::any_of(Bars().bars.begin(), Bars().bars.end(),
                     [](const AppBar& b) { return b.reserving && IsWindow(b.hwnd); });
}

// The work area left to `hwnd`: the desktop's own, less what our other bars reserve.
RECT AppBarAreaFor(HWND hwnd) {
  if (!AppBarAnyReserving()) Bars().foreignArea = window::WorkArea();
  RECT area = Bars().foreignArea;
  for (const AppBar& bar : Bars().bars) {
    if (bar.hwnd == hwnd || !bar.reserving || !IsWindow(bar.hwnd)) continue;
    switch (bar.edge) {
      case ABE_LEFT: area.left = std::max(area.left, bar.rect.right); break;
      case ABE_TOP: area.top = std::max(area.top, bar.rect.bottom); break;
      case ABE_RIGHT: area.right = std::min(area.right, bar.rect.left); break;
      case ABE_BOTTOM: area.bottom = std::min(area.bottom, bar.rect.top); break;
      default: break;
    }
  }
  return area;
}

// Fits the rectangle against its edge of the area, keeping its size across the edge.
void AppBarQueryPos(APPBARDATA& d) {
  RECT area = AppBarAreaFor(d.hWnd);
  LONG w = d.rc.right - d.rc.left;
  LONG h = d.rc.bottom - d.rc.top;
  switch (d.uEdge) {
    case ABE_LEFT: d.rc.left = area.left; d.rc.right = area.left + w; break;
    case ABE_TOP: d.rc.top = area.top; d.rc.bottom = area.top + h; break;
    case ABE_RIGHT: d.rc.right = area.right; d.rc.left = area.right - w; break;
    case ABE_BOTTOM: d.rc.bottom = area.bottom; d.rc.top = area.bottom - h; break;
    default: break;
  }
}

void AppBarTellOthers(HWND changed) {
  for (const AppBar& bar : Bars().bars)
    if (bar.hwnd != changed && bar.callback && IsWindow(bar.hwnd))
      PostMessageW(bar.hwnd, bar.callback, ABN_POSCHANGED, 0);
}

// Another program's panel came, went or moved: every bar places itself again.
void AppBarWorkAreaChanged() { AppBarTellOthers(nullptr); }

void AppBarReserve(AppBar& bar, bool reserve, UINT edge, const RECT& rect) {
  if (reserve && !AppBarAnyReserving()) Bars().foreignArea = window::WorkArea();
  bool was = bar.reserving;
  RECT old = bar.rect;
  UINT oldEdge = bar.edge;
  bar.reserving = reserve;
  bar.edge = edge;
  bar.rect = rect;
  if (reserve) {
    SIZE screen = window::CurrentScreenSize();
    RECT strut{0, 0, screen.cx, screen.cy};
    switch (edge) {
      case ABE_LEFT: strut.right = rect.right; break;
      case ABE_TOP: strut.bottom = rect.bottom; break;
      case ABE_RIGHT: strut.left = rect.left; break;
      default: strut.top = rect.top; break;
    }
    window::ReserveScreenStrip(bar.hwnd, &strut);
  } else if (was) {
    window::ReserveScreenStrip(bar.hwnd, nullptr);
  }
  bool same = was == reserve && (!reserve || (oldEdge == edge && old.left == rect.left && old.top == rect.top &&
                                              old.right == rect.right && old.bottom == rect.bottom));
  if (!same) AppBarTellOthers(bar.hwnd);
}

}  // namespace
}  // namespace zurerer::services

UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data) {
  using namespace zurerer::services;
  if (!data) return FALSE;
  AppBars& all = Bars();
  AppBar* bar = AppBarFind(data->hWnd);
  switch (message) {
    case ABM_NEW:
      if (bar || !IsWindow(data->hWnd)) return FALSE;
      all.bars.push_back(AppBar{data->hWnd, data->uCallbackMessage});
      zurerer::window::SetWorkAreaListener(AppBarWorkAreaChanged);
      return TRUE;
    case ABM_REMOVE: {
      if (!bar) return FALSE;
      AppBarReserve(*bar, false, 0, RECT{});
      for (HWND& h : all.autoHide)
        if (h == data->hWnd) h = nullptr;
      all.bars.erase(all.bars.begin() + (bar - all.bars.data()));
      return TRUE;
    }
    case ABM_QUERYPOS:
      if (!bar) return FALSE;
      AppBarQueryPos(*data);
      return TRUE;
    case ABM_SETPOS: {
      if (!bar) return FALSE;
      bool reserve = data->uEdge <= ABE_BOTTOM && data->rc.right > data->rc.left && data->rc.bottom > data->rc.top;
      if (reserve) AppBarQueryPos(*data);
      AppBarReserve(*bar, reserve, data->uEdge, data->rc);
      return TRUE;
    }
    case ABM_GETSTATE:
      return 0;
    case ABM_GETAUTOHIDEBAR: {
      if (data->uEdge > ABE_BOTTOM) return 0;
      HWND& holder = all.autoHide[data->uEdge];
      if (holder && !IsWindow(holder)) holder = nullptr;
      return reinterpret_cast<UINT_PTR>(holder);
    }
    case ABM_SETAUTOHIDEBAR: {
      if (data->uEdge > ABE_BOTTOM) return FALSE;
      HWND& holder = all.autoHide[data->uEdge];
      if (holder && !IsWindow(holder)) holder = nullptr;
      if (data->lParam) {
        if (holder && holder != data->hWnd) return FALSE;
        holder = data->hWnd;
      } else if (holder == data->hWnd) {
        holder = nullptr;
      }
      return TRUE;
    }
    case ABM_ACTIVATE:
    case ABM_WINDOWPOSCHANGED:
      return TRUE;
    default:
      return FALSE;
  }
}
