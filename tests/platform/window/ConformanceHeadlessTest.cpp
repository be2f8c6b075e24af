// The conformance scenarios on the headless desktop: input enters as raw events, the screen is the
// composed virtual desktop, time is the fake clock, and "another program" is a plain window whose
// keyboard input only the global input stream sees.
#include <cstdlib>
#include <utility>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/conformance/Desktop.h"

namespace conformance {
namespace {

namespace wt = zurerer::window::testing;

// Click count for the "other program" window, kept as a function-local static. OtherProgramProc
// adds to it, TakeOtherClicks reads it and zeroes it, and HideOtherWindow zeroes it.
int& OtherClicks() {
  static int clicks = 0;
  return clicks;
}

LRESULT OtherProgramProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only left and right button presses are counted.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) ++OtherClicks();
  // Like a window of another program that no window manager restacks, a click does not raise it.
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  // Returning 1 reports the background as erased, so the WM_PAINT fill in the colour stored in
  // GWLP_USERDATA is the only drawing.
  if (message == WM_ERASEBKGND) return 1;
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

class HeadlessDesktop : public Desktop {
 public:
  // Starts the fake clock at a fixed time and sets a 1024 by 768 screen, so scenario timing and
  // geometry repeat from run to run. The window class is registered here, and TheDesktop builds a
  // single instance.
  HeadlessDesktop() {
    zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 6, 12, 9, 0, 0, 0});
    wt::SetScreenSize(1024, 768);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = OtherProgramProc;
    wc.lpszClassName = u"ConformanceOtherProgram";
    RegisterClassExW(&wc);
  }

  bool Ready(std::string&) override { return true; }
  void MoveTo(int x, int y) override { wt::MouseMove(x, y); }
  void Button(int button, bool down) override { down ? wt::MouseDown(button) : wt::MouseUp(button); }

  void Key(int vk, bool down) override {
    HWND focus = GetFocus();
    // A key goes to our own queue only when one of our windows has focus; with no focus, or with
    // the other program focused, only the global input stream sees it.
    const bool ours = focus != nullptr && focus != other_;
    if (ours)
      down ? wt::KeyDown(vk) : wt::KeyUp(vk);
    else
      down ? wt::GlobalKeyDown(vk) : wt::GlobalKeyUp(vk);
  }

  void ShowOtherWindow(const RECT& r, std::uint32_t rgb) override {
    // Any earlier other window is destroyed first, so at most one exists.
    HideOtherWindow();
    other_ = CreateWindowExW(0, u"ConformanceOtherProgram", u"", WS_POPUP, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    // Turns 0xRRGGBB into a COLORREF: for example, 0x336699 becomes RGB(0x33, 0x66, 0x99), which
    // the WM_PAINT handler fills with.
    SetWindowLongPtrW(other_, GWLP_USERDATA, static_cast<LONG_PTR>(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    ShowWindow(other_, SW_SHOW);
    // Giving it foreground and focus makes Key route later keystrokes to the global stream.
    SetForegroundWindow(other_);
    SetFocus(other_);
    wt::PumpMessages();
  }
  int TakeOtherClicks() override {
    // Pumps first, so clicks still queued are counted before the count is read and reset.
    wt::PumpMessages();
    return std::exchange(OtherClicks(), 0);
  }
  void HideOtherWindow() override {
    // The IsWindow check lets this run when the window is already gone or was never made.
    if (other_ && IsWindow(other_)) DestroyWindow(other_);
    other_ = nullptr;
    OtherClicks() = 0;
  }

  // Pixels are read row by row, top to bottom, with right and bottom exclusive; for example,
  // (0,0)-(2,1) gives two values.
  std::vector<std::uint32_t> Grab(const RECT& r) override {
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(wt::ScreenPixel(x, y));
    return out;
  }
  void SetBackground(std::uint32_t rgb) override { wt::SetWallpaper(1, 1, {rgb}); }
  std::string SaveScreen(const std::string& name) override {
    const char* dir = std::getenv("TMPDIR");
    // Falls back to /tmp when TMPDIR is unset; on a failed dump the path is replaced by
    // "(nowhere)".
    std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".bmp";
    return wt::DumpScreen(path) ? path : "(nowhere)";
  }
  bool BlendsAlpha() const override { return true; }

  // Each failed check moves the fake clock on by 10 ms. If nothing else moves it, limitMs 50 gives
  // pumps at 0, 10, 20, 30, 40 and 50 ms, and then false.
  bool PumpUntil(const std::function<bool()>& done, int limitMs) override {
    const ULONGLONG end = zurerer::Clock::Milliseconds() + static_cast<ULONGLONG>(limitMs);
    for (;;) {
      wt::PumpMessages();
      if (done()) return true;
      if (zurerer::Clock::Milliseconds() >= end) return false;
      zurerer::Clock::Advance(10);
    }
  }

 private:
  HWND other_ = nullptr;
};

}  // namespace

// One desktop, built on first use, serves every scenario.
Desktop& TheDesktop() {
  static HeadlessDesktop desktop;
  return desktop;
}

// Runs the Conformance suite once per entry of Scenarios(), with ScenarioName naming each
// instance.
INSTANTIATE_TEST_SUITE_P(Headless, Conformance, ::testing::ValuesIn(Scenarios()), ScenarioName);

}  // namespace conformance
