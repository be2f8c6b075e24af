#include "platform/window/DesktopOverlay.h"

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

// Carries what was drawn on a desktop DC to the overlay.
void OverlayTakeDrawing(const DesktopDCData& data) {
  const auto& now = data.pixels.pixels;
  bool changed = false;
  for (std::size_t i = 0; i < now.size() && !changed; ++i) changed = (now[i] ^ data.original[i]) & 0xFFFFFF;
  if (!changed) return;
  HWND overlay = OverlayEnsure();
  Window* w = GetWnd(overlay);
  if (!w || w->buffer.pixels.size() != now.size()) return;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!((now[i] ^ data.original[i]) & 0xFFFFFF)) continue;
    std::uint32_t p = now[i] & 0xFFFFFF;
    w->buffer.pixels[i] = p == kOverlayKeyPixel ? p ^ 1 : p;
  }
  w->damage.assign(1, RECT{0, 0, w->buffer.width, w->buffer.height});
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
