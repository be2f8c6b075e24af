#include "platform/window/DesktopOverlay.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/gdi/GdiSurface.h"
#include "platform/window/WindowSystem.h"

namespace zurerer::window {
namespace {

// The overlay's see-through colour; drawing in exactly this colour is nudged by one step of blue.
constexpr COLORREF kOverlayKey = RGB(1, 2, 3);
constexpr std::uint32_t kOverlayKeyPixel = 0x010203;

struct DesktopDCData {
  PixelImage pixels;
  std::vector<std::uint32_t> original;
};

std::map<HDC, std::unique_ptr<DesktopDCData>>& DesktopDCs() {
  static std::map<HDC, std::unique_ptr<DesktopDCData>> dcs;
  return dcs;
}

HWND& OverlayWindow() {
  static HWND overlay = nullptr;
  return overlay;
}

HWND OverlayEnsure() {
  HWND& overlay = OverlayWindow();
  if (GetWnd(overlay)) return overlay;
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"ZurererScreenOverlay";
    atom = RegisterClassExW(&wc);
  }
  SIZE screen = Sys().backend->ScreenSize();
  overlay = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                            u"ZurererScreenOverlay", u"", WS_POPUP, 0, 0, screen.cx, screen.cy, nullptr, nullptr,
                            nullptr, nullptr);
  if (!overlay) return nullptr;
  SetLayeredWindowAttributes(overlay, kOverlayKey, 255, LWA_COLORKEY);
  ShowWindow(overlay, SW_SHOWNA);
  UpdateWindow(overlay);
  if (Window* w = GetWnd(overlay)) {
    std::fill(w->buffer.pixels.begin(), w->buffer.pixels.end(), kOverlayKeyPixel);
    w->damage.assign(1, RECT{0, 0, w->buffer.width, w->buffer.height});
  }
  return overlay;
}

// Carries what was drawn on a desktop DC to the overlay. Rows the DC left alone are passed over by
// a plain comparison; only the changed pixels go over, and only their bounds are presented again.
void OverlayTakeDrawing(const DesktopDCData& data) {
  const int width = data.pixels.width;
  const int height = data.pixels.height;
  const std::uint32_t* now = data.pixels.pixels.data();
  const std::uint32_t* before = data.original.data();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  auto rowChanged = [&](int y) {
    return std::memcmp(now + static_cast<std::size_t>(y) * width, before + static_cast<std::size_t>(y) * width,
                       rowBytes) != 0;
  };
  Window* w = nullptr;  // the overlay, made at the first pixel that changed
  RECT changed{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    if (!rowChanged(y)) continue;
    const std::size_t row = static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // The top byte is not part of the colour: raster operations may change it alone.
      if (!((now[row + x] ^ before[row + x]) & 0xFFFFFF)) continue;
      if (!w) {
        w = GetWnd(OverlayEnsure());
        if (!w || w->buffer.width != width || w->buffer.height != height) return;
      }
      const std::uint32_t p = now[row + x] & 0xFFFFFF;
      w->buffer.pixels[row + x] = p == kOverlayKeyPixel ? p ^ 1 : p;
      changed.left = std::min(changed.left, static_cast<LONG>(x));
      changed.right = std::max(changed.right, static_cast<LONG>(x + 1));
      changed.top = std::min(changed.top, static_cast<LONG>(y));
      changed.bottom = y + 1;
    }
  }
  if (w) w->damage.push_back(changed);
}

}  // namespace

void CollectDeletedDesktopDCs() {
  // A display DC is freed with DeleteDC, which we do not see: its drawing is collected here.
  auto& dcs = DesktopDCs();
  std::vector<std::unique_ptr<DesktopDCData>> freed;
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (gdi::SurfaceDCOwner(it->first)) {
      ++it;
      continue;
    }
    freed.push_back(std::move(it->second));
    it = dcs.erase(it);
  }
  for (const auto& data : freed) OverlayTakeDrawing(*data);
}

HDC CreateDesktopDC() {
  WindowSystem& sys = Sys();
  CollectDeletedDesktopDCs();
  SIZE screen = sys.backend->ScreenSize();
  std::vector<HWND> leaveOut;
  for (HWND h : sys.topLevels)
    if (Window* w = GetWnd(h); w && (w->exStyle & WS_EX_LAYERED)) leaveOut.push_back(h);
  auto data = std::make_unique<DesktopDCData>();
  PresentAll();
  data->pixels = sys.backend->CaptureScreen(RECT{0, 0, screen.cx, screen.cy}, leaveOut);
  data->original = data->pixels.pixels;
  gdi::Surface surface{data->pixels.pixels.data(), data->pixels.width, data->pixels.height, data->pixels.width * 4};
  HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, sys.desktop);
  if (dc) DesktopDCs()[dc] = std::move(data);
  return dc;
}

bool IsDesktopDC(HDC dc) { return DesktopDCs().count(dc) != 0; }

bool ReleaseDesktopDC(HDC dc) {
  auto it = DesktopDCs().find(dc);
  if (it == DesktopDCs().end()) return false;
  std::unique_ptr<DesktopDCData> data = std::move(it->second);
  DesktopDCs().erase(it);
  gdi::DeleteSurfaceDC(dc);
  OverlayTakeDrawing(*data);
  PresentAll();
  return true;
}

void ClearDesktopOverlay() {
  HWND& overlay = OverlayWindow();
  if (GetWnd(overlay)) DestroyWindow(overlay);
  overlay = nullptr;
}

bool IsDesktopOverlay(HWND hwnd) { return hwnd && hwnd == OverlayWindow(); }

}  // namespace zurerer::window
