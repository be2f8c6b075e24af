/*
 * Keeps the strips that top-level windows reserve along the screen's edges, one per window, and
 * subtracts them from the backend's work area. ReserveScreenStrip both records a strip and hands
 * it to the backend, and Forget drops a window's strip when its surface goes.
 */
#include "platform/window/WorkArea.h"

#include <algorithm>

#include "platform/window/WindowSystem.h"

namespace zurerer::window {

RECT LeaveOutStrip(const RECT& area, SIZE screen, const RECT& r) {
  RECT out = area;
  // On a 1920x1080 screen, strip {0,0,1920,30} spans the width and touches the top, so out.top
  // becomes at least 30. Strip {0,1050,1920,1080} pulls out.bottom down to 1050. A strip spanning
  // both dimensions takes this first branch.
  if (r.left <= 0 && r.right >= screen.cx) {
    if (r.top <= 0) out.top = std::max(out.top, r.bottom);
    else out.bottom = std::min(out.bottom, r.top);
  } else if (r.top <= 0 && r.bottom >= screen.cy) {
    if (r.left <= 0) out.left = std::max(out.left, r.right);
    else out.right = std::min(out.right, r.left);
  }
  return out;
}

void ReservedStrips::Set(HWND hwnd, const RECT* strip) {
  // One strip per window: setting again replaces it, and null removes it.
  if (strip) strips_[hwnd] = *strip;
  else strips_.erase(hwnd);
}

void ReservedStrips::Forget(HWND hwnd) { strips_.erase(hwnd); }

RECT ReservedStrips::LeaveOut(RECT area, SIZE screen) const {
  // Strips are applied one after another, so each one only ever shrinks the area further.
  for (const auto& [hwnd, strip] : strips_) area = LeaveOutStrip(area, screen, strip);
  return area;
}

RECT WorkArea() {
  WindowSystem& sys = Sys();
  return sys.strips.LeaveOut(sys.backend->WorkArea(), sys.backend->ScreenSize());
}

SIZE CurrentScreenSize() { return Sys().backend->ScreenSize(); }

void ReserveScreenStrip(HWND hwnd, const RECT* strip) {
  WindowSystem& sys = Sys();
  sys.strips.Set(hwnd, strip);
  sys.backend->SetStrut(hwnd, strip);
}

}  // namespace zurerer::window
