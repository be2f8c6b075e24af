// Shared fixture for window-system tests: a fake clock, a known virtual desktop, a window class
// that records its messages and paints itself in one colour, and a check that nothing leaked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/HandleTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"

namespace wintest {

namespace wt = zurerer::window::testing;

// Kept in 0x00RRGGBB screen order, not COLORREF order; Pixel converts a COLORREF to this order for
// comparison.
constexpr std::uint32_t kWallpaper = 0x336699;  // 0x00RRGGBB

// One message as RecorderProc or RefuseCreateProc received it.
struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The function-local static in an inline function gives every test one shared log. SetUp clears
// it, so each test sees only its own messages.
inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

// Copies the matching entries in the order they were logged.
inline std::vector<Logged> LogOf(UINT message) {
  std::vector<Logged> out;
  for (const Logged& l : Log())
    if (l.message == message) out.push_back(l);
  return out;
}

// Windows of the "Recorder" class paint their client area in the COLORREF kept in GWLP_USERDATA.
inline LRESULT RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before any handling, so the log shows every message, including WM_PAINT, in arrival
  // order.
  Log().push_back(Logged{hwnd, message, wParam, lParam});
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registers the class only once per process. The flag is set before registering, so a failed
// registration is not retried. CS_DBLCLKS lets the class receive double-click messages.
inline void RegisterRecorder() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecorderProc;
  wc.lpszClassName = u"Recorder";
  RegisterClassExW(&wc);
}

// Creates the window hidden and stores the colour, then shows it, so the first paint already uses
// that colour. Top-level windows are shown with SW_SHOWNA so that making a window never activates
// it; children use SW_SHOW. The id travels in the HMENU slot as the child's control id.
inline HWND MakeWindow(DWORD style, RECT r, COLORREF color, HWND parent = nullptr, DWORD exStyle = 0, int id = 0) {
  RegisterRecorder();
  HWND h = CreateWindowExW(exStyle, u"Recorder", u"", style & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                           nullptr);
  SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(color));
  if (style & WS_VISIBLE) ShowWindow(h, (style & WS_CHILD) ? SW_SHOW : SW_SHOWNA);
  return h;
}

inline BOOL CollectTop(HWND h, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

// 0x00RRGGBB of a COLORREF, as the screen reads.
constexpr std::uint32_t Pixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed date, a 1024x768 screen and a 1x1 wallpaper in kWallpaper give every test the same
    // desktop.
    zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 6, 12, 9, 0, 0, 0});
    wt::SetScreenSize(1024, 768);
    wt::SetWallpaper(1, 1, {kWallpaper});
    // The shared arrow cursor is loaded before the baseline, so its handle never counts as a leak.
    LoadCursorW(nullptr, IDC_ARROW);
    for (auto kind : kKinds) baseline_.push_back(zurerer::LiveHandleCount(kind));
    Log().clear();
  }

  // Releases capture and destroys every top-level window (children go with them), then pumps
  // deferred messages and drains WM_QUIT so the next test starts with none. Only after that are
  // the handle counts compared with the baseline.
  void TearDown() override {
    ReleaseCapture();
    std::vector<HWND> tops;
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&tops));
    for (HWND h : tops) DestroyWindow(h);
    wt::PumpMessages();
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    wt::ClearMessageBoxes();
    for (std::size_t i = 0; i < kKinds.size(); ++i)
      EXPECT_EQ(zurerer::LiveHandleCount(kKinds[i]), baseline_[i]) << "handle kind " << static_cast<int>(kKinds[i]);
  }

  static constexpr std::array<zurerer::HandleKind, 6> kKinds = {
      zurerer::HandleKind::Window, zurerer::HandleKind::DC,     zurerer::HandleKind::Region,
      zurerer::HandleKind::Brush,  zurerer::HandleKind::Global, zurerer::HandleKind::Icon};
  std::vector<std::size_t> baseline_;
};

}  // namespace wintest
