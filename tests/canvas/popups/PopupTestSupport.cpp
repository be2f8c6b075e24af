/*
 * Registers a global test environment that runs the whole test program on a fake clock set to a
 * fixed start and restores the real clock afterwards. Implements the host window: it records
 * messages in the user range and answers them itself, and leaves all others to normal window
 * processing. Also provides the screen colour and queue-draining helpers used by the board list
 * and picker tests.
 */
#include "tests/canvas/popups/PopupTestSupport.h"

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowTesting.h"

namespace popuptest {

namespace {

// The popup tests run on the fake clock, so double clicks and waits depend on no real time.
class PopupEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SYSTEMTIME start{};
    start.wYear = 2024;
    start.wMonth = 3;
    start.wDay = 4;
    start.wHour = 9;
    zurerer::Clock::UseFakeClock(start);
  }
  void TearDown() override { zurerer::Clock::UseRealClock(); }
};

// Registered during static initialisation, before any test runs; gtest takes ownership of the
// environment.
[[maybe_unused]] ::testing::Environment* const kPopupEnvironment =
    ::testing::AddGlobalTestEnvironment(new PopupEnvironment);

}  // namespace

Host::Host(int x, int y, int cx, int cy) {
  CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), u"host",
           WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
}

Host::~Host() {
  if (m_hWnd) DestroyWindow();
}

LRESULT Host::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages from WM_USER up to 0x7FFF are recorded and answered with 0 instead of being passed
  // on.
  if (message >= WM_USER && message < 0x8000) {
    received.push_back({message, wParam, lParam});
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

COLORREF ScreenColor(int x, int y) {
  std::uint32_t p = zurerer::window::testing::ScreenPixel(x, y);
  // The pixel arrives with red in bits 16 to 23 and blue in the low byte, and RGB rebuilds it in
  // COLORREF order.
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

void Settle() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A quit message is removed but not dispatched, so it neither ends the loop nor reaches a
    // window.
    if (msg.message == WM_QUIT) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace popuptest
