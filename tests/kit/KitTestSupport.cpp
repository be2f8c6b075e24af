/*
 * Support code for the kit tests. A global gtest environment switches the platform clock to a fake
 * one for the whole run. CommandHost is a popup window whose overrides append what reaches it to
 * public vectors, which tests read after Settle has drained the queue. ScreenColor converts screen
 * pixels into COLORREF form for comparison.
 */
#include "tests/kit/KitTestSupport.h"

#include <gtest/gtest.h>

#include "platform/base/Clock.h"

#include "platform/window/WindowTesting.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.ToUtf8() << '"'; }

namespace kittest {

namespace {

// Every kit test runs on the fake clock, so tip delays, animations and auto-close times pass only
// as the steps wait.
class KitEnvironment : public ::testing::Environment {
 public:
  // The fake clock starts at a fixed moment, and tests move it forward only with Clock::Advance.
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

// Registering at namespace scope adds the environment before any test runs, and gtest takes
// ownership of it.
[[maybe_unused]] ::testing::Environment* const kKitEnvironment =
    ::testing::AddGlobalTestEnvironment(new KitEnvironment);

}  // namespace

CommandHost::CommandHost(int x, int y, int cx, int cy) {
  CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), u"host",
           WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
}

CommandHost::~CommandHost() {
  if (m_hWnd) DestroyWindow();
}

// The recorded value is the command ID from the low word of wParam, and TRUE is returned whether
// or not anything handled it.
BOOL CommandHost::OnCommand(WPARAM wParam, LPARAM lParam) {
  CWnd::OnCommand(wParam, lParam);  // reflects control notifications to the control first
  commands.push_back(LOWORD(wParam));
  return TRUE;
}

BOOL CommandHost::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd::OnNotify(wParam, lParam, pResult);
  notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
  return TRUE;
}

LRESULT CommandHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL) scrolls.push_back(LOWORD(wParam));
  return CWnd::WindowProc(message, wParam, lParam);
}

// ScreenPixel is read as 0x00RRGGBB. For 0x00112233, red 0x11, green 0x22 and blue 0x33 give the
// COLORREF 0x00332211.
COLORREF ScreenColor(int x, int y) {
  std::uint32_t p = zurerer::window::testing::ScreenPixel(x, y);
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

void Settle() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE takes each message off the queue, and a WM_QUIT is dropped here without being
    // dispatched.
    if (msg.message == WM_QUIT) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace kittest
