// The scenarios of the conformance suite. Each one uses only the window system's public calls and
// the driver, and removes what it made.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "tests/conformance/Desktop.h"

namespace conformance {
namespace {

// Desktop background colour that ResetScenarioState sets before each scenario. Every Picture
// starts from it. It is in the same 0x00RRGGBB form as the pixels Grab answers.
constexpr std::uint32_t kBackground = 0x336699;

// One message as a scenario window's procedure received it. ctrl and shift stay 0 except on the
// hook's key message, where they hold GetKeyState as read while that message was handled.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  SHORT ctrl = 0;
  SHORT shift = 0;
};

// Every message to any scenario window, in arrival order. All scenarios share it;
// ResetScenarioState clears it before each one, and a scenario may clear it itself to look only at
// what a later step caused.
std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

using Painter = std::function<void(HDC, const RECT&)>;
// Maps each window to the function that paints its whole client area on WM_PAINT. A scenario can
// replace an entry and invalidate the window to change what shows; a window with no entry or a
// null one paints nothing.
std::map<HWND, Painter>& Painters() {
  static std::map<HWND, Painter> painters;
  return painters;
}

// RegisterWindowMessageW answers the same id for the same name within a session, so calling it for
// each message compares against a stable value.
UINT HookKeyMessage() { return RegisterWindowMessageW(u"ZurererMessageHook-WM_KEYDOWN"); }

LRESULT ScenarioWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Seen seen{hwnd, message, wParam, lParam};
  // The modifier state is read inside the handler, so it is the state while this message is being
  // handled, which GlobalKeysReachTheHookWithTheirKeyState checks.
  if (message == HookKeyMessage()) {
    seen.ctrl = GetKeyState(VK_CONTROL);
    seen.shift = GetKeyState(VK_SHIFT);
  }
  Log().push_back(seen);
  // Answering 1 reports the background as erased, so only the painter decides the client pixels.
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // BeginPaint and EndPaint run even without a painter, so the update region is validated and
    // WM_PAINT does not keep arriving.
    if (auto it = Painters().find(hwnd); it != Painters().end() && it->second) it->second(dc, client);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

const char16_t* const kScenarioClass = u"ConformanceWindow";

// The class is registered on the first Make only, since the static's initializer runs once per
// process. It sets no background brush or cursor.
void RegisterScenarioClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ScenarioWindowProc;
    wc.lpszClassName = kScenarioClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

// The brush is created and deleted on each call, so no GDI object outlives one fill.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

Painter Solid(COLORREF color) {
  return [color](HDC dc, const RECT& r) { Fill(dc, r, color); };
}

// The window starts hidden unless style says otherwise. With WS_CHILD, owner becomes the parent
// and r is in the parent's client coordinates; otherwise r is in screen coordinates. Messages sent
// during creation are logged before the painter is registered.
HWND Make(DWORD exStyle, RECT r, Painter painter, HWND owner = nullptr, DWORD style = WS_POPUP) {
  RegisterScenarioClass();
  HWND h = CreateWindowExW(exStyle, kScenarioClass, u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           owner, nullptr, nullptr, nullptr);
  Painters()[h] = std::move(painter);
  return h;
}

// Counts over the whole log since it was last cleared, so earlier steps of the same scenario count
// too. For example, a second press on the same window makes 2.
int CountOf(HWND hwnd, UINT message) {
  int n = 0;
  for (const Seen& s : Log())
    if (s.hwnd == hwnd && s.message == message) ++n;
  return n;
}

// Copies the matching messages in arrival order; indexing [0] gives the first one.
std::vector<Seen> Of(HWND hwnd, UINT message) {
  std::vector<Seen> out;
  for (const Seen& s : Log())
    if (s.hwnd == hwnd && s.message == message) out.push_back(s);
  return out;
}

// Polls one pixel through the message loop until it matches, or until PumpUntil's default 5000 ms
// pass. Answers PumpUntil's result.
bool Shows(Desktop& d, int x, int y, std::uint32_t rgb) {
  return d.PumpUntil([&] { return d.Grab(RECT{x, y, x + 1, y + 1})[0] == rgb; });
}

// A condition that never holds makes PumpUntil run the loop for the whole time. This lets queued
// input and paints settle before checking that something did not happen.
void PumpFor(Desktop& d, int ms) { d.PumpUntil([] { return false; }, ms); }

// An expected screen area: the background with rectangles painted over it in order.
class Picture {
 public:
  // Holds one pixel per point of the area. For example, {80,80,420,320} gives 340*240 = 81600
  // pixels, all kBackground.
  explicit Picture(const RECT& area)
      : area_(area),
        pixels_(static_cast<std::size_t>(area.right - area.left) * (area.bottom - area.top), kBackground) {}
  // Clips r to the area. Later paints overwrite earlier ones, so calls are made bottom window
  // first, the way windows stack.
  Picture& Paint(const RECT& r, std::uint32_t rgb) {
    for (int y = std::max(r.top, area_.top); y < std::min(r.bottom, area_.bottom); ++y)
      for (int x = std::max(r.left, area_.left); x < std::min(r.right, area_.right); ++x) At(x, y) = rgb;
    return *this;
  }
  // Takes screen coordinates and does no bounds check, so the point must lie inside the area. For
  // example, (105,107) in an area from (80,80) and 340 wide is index 27*340+25 = 9205.
  std::uint32_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(y - area_.top) * (area_.right - area_.left) + (x - area_.left)];
  }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  RECT area_;
  std::vector<std::uint32_t> pixels_;
};

// Windows overlapping in z-order, one topmost, drawn with several colours and a single pixel:
// the screen shows exactly the composed picture.
void OpaqueWindowsComposeInZOrder(Desktop& d) {
  // The area adds a 20-pixel background margin around the windows, so a misplaced window would
  // show.
  const RECT area{80, 80, 420, 320};
  // low is 200x150, so r.right/2 = 100 and r.bottom/2 = 75. The quadrants land on the screen at x
  // 100..200..300 and y 100..175..250, and the single pixel at client (5,7) lands at (105,107).
  HWND low = Make(0, RECT{100, 100, 300, 250}, [](HDC dc, const RECT& r) {
    Fill(dc, RECT{0, 0, r.right / 2, r.bottom / 2}, RGB(200, 10, 30));
    Fill(dc, RECT{r.right / 2, 0, r.right, r.bottom / 2}, RGB(1, 2, 3));
    Fill(dc, RECT{0, r.bottom / 2, r.right / 2, r.bottom}, RGB(255, 255, 254));
    Fill(dc, RECT{r.right / 2, r.bottom / 2, r.right, r.bottom}, RGB(0, 128, 255));
    SetPixel(dc, 5, 7, RGB(17, 34, 51));
  });
  HWND top = Make(WS_EX_TOPMOST, RECT{150, 130, 210, 190}, Solid(RGB(250, 250, 0)));
  HWND high = Make(0, RECT{250, 200, 400, 300}, Solid(RGB(10, 200, 30)));
  // SW_SHOWNOACTIVATE keeps activation from reordering the windows. high, shown last, lies above
  // low, while top stays above both because it is topmost.
  ShowWindow(top, SW_SHOWNOACTIVATE);
  ShowWindow(low, SW_SHOWNOACTIVATE);
  ShowWindow(high, SW_SHOWNOACTIVATE);

  Picture expected(area);
  // Each RGB of the painter is written here as 0x00RRGGBB. For example, RGB(200,10,30) becomes
  // 0xC80A1E.
  expected.Paint(RECT{100, 100, 200, 175}, 0xC80A1E)
      .Paint(RECT{200, 100, 300, 175}, 0x010203)
      .Paint(RECT{100, 175, 200, 250}, 0xFFFFFE)
      .Paint(RECT{200, 175, 300, 250}, 0x0080FF);
  expected.At(105, 107) = 0x112233;
  expected.Paint(RECT{250, 200, 400, 300}, 0x0AC81E).Paint(RECT{150, 130, 210, 190}, 0xFAFA00);
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));

  // Raising the low window puts it above the normal one, never above the topmost one.
  SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // After the raise, low covers high where they overlap, at x 250..300 and y 200..250, with its
  // bottom-right quadrant's colour. Painting top again states that the topmost window still covers
  // everything.
  expected.Paint(RECT{200, 200, 300, 250}, 0x0080FF).Paint(RECT{150, 130, 210, 190}, 0xFAFA00);
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));
}

// A window owned by another stays above it when the owner is raised and activated.
void OwnedWindowStaysAboveItsOwner(Desktop& d) {
  HWND owner = Make(0, RECT{100, 100, 300, 300}, Solid(RGB(255, 0, 0)));
  HWND owned = Make(0, RECT{150, 150, 250, 250}, Solid(RGB(0, 255, 0)), owner);
  ShowWindow(owner, SW_SHOW);
  ShowWindow(owned, SW_SHOWNOACTIVATE);
  // ASSERT stops the scenario if the owned window never appears, since later checks depend on it.
  ASSERT_TRUE(Shows(d, 200, 200, 0x00FF00));
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(owner);
  PumpFor(d, 100);
  EXPECT_TRUE(Shows(d, 200, 200, 0x00FF00));
  EXPECT_TRUE(Shows(d, 120, 120, 0xFF0000));
  // A click on the owner does not bring it over its owned window either.
  d.Click(120, 120);
  // Waits until the press has really reached the owner, so the z-order check comes after anything
  // the click triggers.
  EXPECT_TRUE(d.PumpUntil([&] { return CountOf(owner, WM_LBUTTONDOWN) == 1; }));
  PumpFor(d, 100);
  EXPECT_TRUE(Shows(d, 200, 200, 0x00FF00));
}

void TopmostStaysAboveAnActivatedWindow(Desktop& d) {
  HWND top = Make(WS_EX_TOPMOST, RECT{100, 100, 300, 300}, Solid(RGB(255, 0, 0)));
  HWND normal = Make(0, RECT{150, 150, 350, 350}, Solid(RGB(0, 255, 0)));
  ShowWindow(top, SW_SHOW);
  ShowWindow(normal, SW_SHOW);
  SetForegroundWindow(normal);
  SetWindowPos(normal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // (320,320) lies outside the topmost window, so green there shows the normal window was drawn.
  // (175,175) is in the overlap, where red must stay.
  ASSERT_TRUE(Shows(d, 320, 320, 0x00FF00));
  EXPECT_TRUE(Shows(d, 175, 175, 0xFF0000));
  d.Click(320, 320);
  PumpFor(d, 200);
  EXPECT_TRUE(Shows(d, 175, 175, 0xFF0000));
}

// Key-coloured pixels show what is below and let clicks through; the others take them.
void ColourKeyShowsAndTakesClicksOnlyOffItsKeyPixels(Desktop& d) {
  d.ShowOtherWindow(RECT{200, 200, 400, 300}, 0x0000FF);
  // Split at r.right/2 = 100: screen x 200..300 is the magenta key colour and x 300..400 is red.
  HWND h = Make(WS_EX_LAYERED, RECT{200, 200, 400, 300}, [](HDC dc, const RECT& r) {
    Fill(dc, RECT{0, 0, r.right / 2, r.bottom}, RGB(255, 0, 255));
    Fill(dc, RECT{r.right / 2, 0, r.right, r.bottom}, RGB(255, 0, 0));
  });
  SetLayeredWindowAttributes(h, RGB(255, 0, 255), 0, LWA_COLORKEY);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(Shows(d, 350, 250, 0xFF0000));
  ASSERT_TRUE(Shows(d, 250, 250, 0x0000FF));
  // Discards clicks the other program counted before this point, so the next reading counts only
  // this scenario's clicks.
  d.TakeOtherClicks();

  d.Click(250, 250);
  PumpFor(d, 200);
  EXPECT_EQ(d.TakeOtherClicks(), 1);
  EXPECT_EQ(CountOf(h, WM_LBUTTONDOWN), 0);
  d.Click(350, 250);
  EXPECT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_LBUTTONDOWN) == 1; }));
  EXPECT_EQ(d.TakeOtherClicks(), 0);

  // A repaint that moves the key colour moves the see-through part with it.
  Painters()[h] = [](HDC dc, const RECT& r) {
    Fill(dc, RECT{0, 0, r.right / 2, r.bottom}, RGB(255, 0, 0));
    Fill(dc, RECT{r.right / 2 + 10, 20, r.right, r.bottom}, RGB(255, 0, 255));
  };
  // Passing FALSE skips the erase; the painter covers the whole client area anyway.
  InvalidateRect(h, nullptr, FALSE);
  const RECT area{200, 200, 400, 300};
  Picture expected(area);
  // The key rectangle {110,20,200,100} in client coordinates lands at {310,220,400,300} on the
  // screen, where the other program's blue shows through.
  expected.Paint(area, 0xFF0000).Paint(RECT{310, 220, 400, 300}, 0x0000FF);
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));
  d.Click(350, 250);
  PumpFor(d, 200);
  EXPECT_EQ(d.TakeOtherClicks(), 1);
  d.Click(250, 250);
  // The count is cumulative since the log was cleared, so the first press and this one make 2.
  EXPECT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_LBUTTONDOWN) == 2; }));
  EXPECT_EQ(d.TakeOtherClicks(), 0);
}

void ClickThroughWindowShowsButLetsEveryClickThrough(Desktop& d) {
  d.ShowOtherWindow(RECT{200, 200, 300, 300}, 0x0000FF);
  HWND h = Make(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST, RECT{200, 200, 300, 300}, Solid(RGB(255, 255, 0)));
  // Alpha 255 keeps the window fully opaque, so the exact yellow can be compared while
  // WS_EX_TRANSPARENT still passes clicks on.
  SetLayeredWindowAttributes(h, 0, 255, LWA_ALPHA);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(Shows(d, 250, 250, 0xFFFF00));
  d.TakeOtherClicks();
  d.Click(250, 250);
  PumpFor(d, 200);
  EXPECT_EQ(d.TakeOtherClicks(), 1);
  EXPECT_EQ(CountOf(h, WM_LBUTTONDOWN), 0);
}

// A window region limits both what shows and what takes clicks.
void WindowRegionClipsPixelsAndClicks(Desktop& d) {
  d.ShowOtherWindow(RECT{100, 100, 200, 200}, 0x0000FF);
  HWND h = Make(WS_EX_TOPMOST, RECT{100, 100, 200, 200}, Solid(RGB(255, 0, 0)));
  // The region is in window coordinates, so {25,25,75,75} covers screen {125,125,175,175}. FALSE
  // skips a redraw, since the window is not shown yet.
  SetWindowRgn(h, CreateRectRgn(25, 25, 75, 75), FALSE);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  const RECT area{100, 100, 200, 200};
  Picture expected(area);
  expected.Paint(area, 0x0000FF).Paint(RECT{125, 125, 175, 175}, 0xFF0000);
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));
  d.TakeOtherClicks();
  d.Click(110, 110);
  PumpFor(d, 200);
  EXPECT_EQ(d.TakeOtherClicks(), 1);
  d.Click(150, 150);
  EXPECT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_LBUTTONDOWN) == 1; }));
  EXPECT_EQ(d.TakeOtherClicks(), 0);
}

// A capture of the screen (our screen DC) never contains our layered windows, and they show again
// once it is taken.
void ScreenCaptureLeavesOutOurLayeredWindows(Desktop& d) {
  d.ShowOtherWindow(RECT{300, 300, 400, 400}, 0x0000FF);
  HWND h = Make(WS_EX_LAYERED | WS_EX_TOPMOST, RECT{300, 300, 400, 400}, Solid(RGB(255, 0, 0)));
  // Alpha 200 makes the window visible but not an exact colour, so the wait only checks that the
  // pixel is no longer pure blue.
  SetLayeredWindowAttributes(h, 0, 200, LWA_ALPHA);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(d.PumpUntil([&] { return d.Grab(RECT{350, 350, 351, 351})[0] != 0x0000FFu; }));

  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Copies screen 340..360 into the bitmap, so memory (10,10) is screen (350,350). Pure blue there
  // means the layered window was left out.
  BitBlt(memory, 0, 0, 20, 20, screen, 340, 340, SRCCOPY);
  EXPECT_EQ(GetPixel(memory, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(screen, 350, 350), RGB(0, 0, 255));
  // The bitmap is selected out before it is deleted, and the DCs are released last.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // After the capture, the layered window must still be on the screen.
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(RECT{350, 350, 351, 351})[0] != 0x0000FFu; }));
}

// A window of constant alpha shows the blend of its pixels and what is below.
void ConstantAlphaWindowBlends(Desktop& d) {
  // GTEST_SKIP returns from this function only; the runner still cleans up.
  if (!d.BlendsAlpha()) GTEST_SKIP() << "no compositor blends windows on this screen";
  d.ShowOtherWindow(RECT{100, 100, 200, 200}, 0x0000FF);
  HWND h = Make(WS_EX_LAYERED | WS_EX_TOPMOST, RECT{100, 100, 200, 200}, Solid(RGB(255, 0, 0)));
  SetLayeredWindowAttributes(h, 0, 128, LWA_ALPHA);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  // Accepts a difference of at most 1 in each of the three channels, read through shifts 0, 8 and
  // 16, because rounding may differ between back ends.
  auto near = [](std::uint32_t got, std::uint32_t want) {
    for (int shift : {0, 8, 16}) {
      int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
      if (a - b > 1 || b - a > 1) return false;
    }
    return true;
  };
  // 255*128/255 + 0 = 128 red; 0 + 255*127/255 = 127 blue.
  EXPECT_TRUE(d.PumpUntil([&] { return near(d.Grab(RECT{150, 150, 151, 151})[0], 0x80007F); }))
      << std::hex << d.Grab(RECT{150, 150, 151, 151})[0];
}

// Focus moves between children with the kill before the set, and keys go to the focus.
void KeysGoToTheFocusAndFocusChangesInOrder(Desktop& d) {
  HWND top = Make(WS_EX_TOPMOST, RECT{100, 100, 300, 200}, Solid(RGB(40, 50, 60)));
  HWND first = Make(0, RECT{10, 10, 90, 90}, Solid(RGB(200, 0, 0)), top, WS_CHILD | WS_VISIBLE);
  // second's client rect {110,10,190,90} lies at screen x 210..290 and y 110..190, so green at
  // (250,150) shows the children have painted.
  HWND second = Make(0, RECT{110, 10, 190, 90}, Solid(RGB(0, 200, 0)), top, WS_CHILD | WS_VISIBLE);
  ShowWindow(top, SW_SHOW);
  SetForegroundWindow(top);
  SetFocus(first);
  ASSERT_TRUE(Shows(d, 250, 150, 0x00C800));
  // Gives activation and focus messages time to settle before the key is sent.
  PumpFor(d, 50);
  d.Key('A', true);
  d.Key('A', false);
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(first, WM_KEYUP) == 1; }));
  ASSERT_EQ(Of(first, WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(first, WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('A'));

  // Clears the log so that order holds only what this SetFocus causes. SetFocus sends both
  // messages before it returns, so no pumping is needed.
  Log().clear();
  SetFocus(second);
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : Log())
    if (s.message == WM_KILLFOCUS || s.message == WM_SETFOCUS) order.emplace_back(s.hwnd, s.message);
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{first, WM_KILLFOCUS}, {second, WM_SETFOCUS}}));
  // WM_KILLFOCUS carries the window gaining focus, and WM_SETFOCUS carries the one losing it.
  EXPECT_EQ(Of(first, WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(second));
  EXPECT_EQ(Of(second, WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(first));
  d.Key('B', true);
  d.Key('B', false);
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(second, WM_KEYUP) == 1; }));
  EXPECT_EQ(CountOf(first, WM_KEYDOWN), 0);
}

void TypedKeyArrivesAsOneCharacter(Desktop& d) {
  HWND h = Make(WS_EX_TOPMOST, RECT{100, 100, 200, 200}, Solid(RGB(40, 50, 60)));
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  SetFocus(h);
  ASSERT_TRUE(Shows(d, 150, 150, 0x28323C));
  PumpFor(d, 50);
  Log().clear();
  d.Key('A', true);
  d.Key('A', false);
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_KEYUP) == 1; }));
  // Keeps pumping after the key-up, so a late or doubled WM_CHAR would be counted.
  PumpFor(d, 50);
  std::vector<WPARAM> chars;
  for (const Seen& s : Of(h, WM_CHAR)) chars.push_back(s.wParam);
  // No Shift is held, so the letter key must give exactly one lowercase 'a'.
  EXPECT_EQ(chars, std::vector<WPARAM>{'a'});
}

// A full-screen effect window that has the keyboard gets Escape.
void FocusedEffectWindowGetsEscape(Desktop& d) {
  d.ShowOtherWindow(RECT{500, 500, 550, 550}, 0x808080);
  // Covers the whole 1024x768 area, including the other program's window. That program takes the
  // focus when shown, so foreground and focus are taken back explicitly.
  HWND h = Make(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, RECT{0, 0, 1024, 768}, Solid(RGB(20, 20, 20)));
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  SetFocus(h);
  ASSERT_TRUE(Shows(d, 10, 10, 0x141414));
  PumpFor(d, 50);
  d.Key(VK_ESCAPE, true);
  d.Key(VK_ESCAPE, false);
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_KEYUP) == 1; }));
  ASSERT_EQ(Of(h, WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(h, WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
}

// The capture window gets the pointer outside itself; taking the capture away is announced.
void CaptureFollowsThePointerAndItsLossIsAnnounced(Desktop& d) {
  d.ShowOtherWindow(RECT{500, 500, 600, 600}, 0x0000FF);
  HWND h = Make(0, RECT{100, 100, 200, 200}, Solid(RGB(0, 0, 0)));
  HWND other = Make(0, RECT{250, 100, 300, 150}, Solid(RGB(9, 9, 9)));
  ShowWindow(other, SW_SHOWNOACTIVATE);
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(Shows(d, 150, 150, 0x000000));
  d.TakeOtherClicks();
  d.MoveTo(150, 150);
  d.Button(1, true);
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_LBUTTONDOWN) == 1; }));
  // Capture is set only after the press has been delivered, so the release is what it redirects.
  SetCapture(h);
  PumpFor(d, 50);
  d.MoveTo(550, 560);
  d.Button(1, false);
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_LBUTTONUP) == 1; }));
  // The release at screen (550,560) arrives in h's client coordinates: 550-100 = 450 and 560-100 =
  // 460.
  EXPECT_EQ(Of(h, WM_LBUTTONUP)[0].lParam, MAKELPARAM(450, 460));
  EXPECT_EQ(d.TakeOtherClicks(), 0);

  // WM_CAPTURECHANGED is sent to the old capture window before SetCapture returns, with lParam
  // naming the new one.
  SetCapture(other);
  ASSERT_EQ(Of(h, WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(Of(h, WM_CAPTURECHANGED)[0].lParam, reinterpret_cast<LPARAM>(other));
  EXPECT_EQ(GetCapture(), other);
  ReleaseCapture();
  EXPECT_EQ(Of(other, WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Keys typed into another program reach the hook window with the global modifier state: a held
// key reads 0xFF80 from GetKeyState while the hook message is handled.
void GlobalKeysReachTheHookWithTheirKeyState(Desktop& d) {
  d.ShowOtherWindow(RECT{10, 10, 60, 60}, 0x808080);
  // A 10x10 window that is never shown and has no painter. It only receives the hook's messages.
  HWND h = Make(0, RECT{0, 0, 10, 10}, nullptr);
  // Control is already held when the hook is set.
  d.Key(VK_CONTROL, true);
  // Control was pressed before this call, so the check shows that state held from before the hook
  // is still reported.
  ASSERT_TRUE(SetMessageHook(h, 0));
  PumpFor(d, 50);
  d.Key(VK_SHIFT, true);
  d.Key('D', true);
  d.Key('D', false);
  d.Key(VK_SHIFT, false);
  d.Key(VK_CONTROL, false);
  // Scans the whole log for the hook's key message for 'D'. It answers null until one has arrived.
  auto hookKeyD = [&]() -> const Seen* {
    for (const Seen& s : Log())
      if (s.hwnd == h && s.message == HookKeyMessage() && s.wParam == 'D') return &s;
    return nullptr;
  };
  EXPECT_TRUE(d.PumpUntil([&] { return hookKeyD() != nullptr; }));
  if (const Seen* s = hookKeyD()) {
    // The down state sign-extends over the high byte; bit 0 is the key's toggle state.
    EXPECT_EQ(static_cast<std::uint16_t>(s->ctrl) & 0xFFFEu, 0xFF80u);
    EXPECT_EQ(static_cast<std::uint16_t>(s->shift) & 0xFFFEu, 0xFF80u);
  }
  // The keys went to the other program, not as key messages to our window.
  EXPECT_EQ(CountOf(h, WM_KEYDOWN), 0);
  // The hook is removed here, before DestroyScenarioWindows destroys its window.
  ClearMessageHook(h);
}

// A minimised window leaves the screen and comes back when restored.
void MinimisedWindowLeavesTheScreenUntilRestored(Desktop& d) {
  HWND h = Make(0, RECT{100, 100, 200, 200}, Solid(RGB(255, 0, 0)));
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(Shows(d, 150, 150, 0xFF0000));
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  // ResetScenarioState hid the other program, so only the background can show at that spot.
  EXPECT_TRUE(Shows(d, 150, 150, kBackground));
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_TRUE(Shows(d, 150, 150, 0xFF0000));
}

// A timer fires at its period, as often as the time allows, and not after it is killed.
void TimerFiresAtItsPeriodUntilKilled(Desktop& d) {
  HWND h = Make(0, RECT{0, 0, 10, 10}, nullptr);
  ASSERT_NE(SetTimer(h, 7, 100, nullptr), 0u);
  const DWORD start = GetTickCount();
  // Three firings at a 100 ms period need at least 300 ms; 3000 ms is the limit for reaching them.
  ASSERT_TRUE(d.PumpUntil([&] { return CountOf(h, WM_TIMER) >= 3; }, 3000));
  EXPECT_GE(GetTickCount() - start, 300u);
  for (const Seen& s : Of(h, WM_TIMER)) EXPECT_EQ(s.wParam, 7u);
  KillTimer(h, 7);
  // Snapshot taken right after the kill. The count must not grow over the next 300 ms.
  const int fired = CountOf(h, WM_TIMER);
  PumpFor(d, 300);
  EXPECT_EQ(CountOf(h, WM_TIMER), fired);
}

// Drawing on the screen's DC shows just the drawn pixels above everything, lets every click through
// to what is below, and a repaint of the whole screen takes the drawing away.
void ScreenDrawingShowsOnlyItsPixelsAndLetsClicksThrough(Desktop& d) {
  d.ShowOtherWindow(RECT{100, 100, 300, 200}, 0x0000FF);
  ASSERT_TRUE(Shows(d, 150, 150, 0x0000FF));
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  Fill(screen, RECT{120, 120, 160, 160}, RGB(255, 0, 0));
  ReleaseDC(nullptr, screen);
  const RECT area{80, 80, 320, 220};
  Picture expected(area);
  // The drawing sits over the other program's window. The area keeps a 20-pixel margin, so pixels
  // drawn outside the rectangle would show.
  expected.Paint(RECT{100, 100, 300, 200}, 0x0000FF).Paint(RECT{120, 120, 160, 160}, 0xFF0000);
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));

  d.TakeOtherClicks();
  d.Click(140, 140);
  d.Click(250, 150);
  int clicks = 0;
  // TakeOtherClicks resets its count on each call, so each poll adds what arrived since the last
  // one.
  EXPECT_TRUE(d.PumpUntil([&] { return (clicks += d.TakeOtherClicks()) >= 2; }, 2000));
  EXPECT_EQ(clicks, 2);

  // With a null window, RedrawWindow repaints the whole screen, which must remove the drawing.
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  EXPECT_TRUE(Shows(d, 140, 140, 0x0000FF));
}

// Marks drawn on the screen's DC far apart (the screen's corners, then a middle row through a second
// DC) all show, each exactly, with nothing between them and the earlier marks kept.
void ScreenDrawingFarApartShowsEveryMarkExactly(Desktop& d) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  const int width = GetDeviceCaps(screen, HORZRES);
  const int height = GetDeviceCaps(screen, VERTRES);
  // A 3x2 mark at the top-left corner and a 2x3 one at the bottom-right. Later, a single pixel in
  // the middle is drawn through a second DC, after the first DC has been released.
  const RECT first[] = {RECT{0, 0, 3, 2}, RECT{width - 2, height - 3, width, height}};
  const RECT later{width / 2, height / 2, width / 2 + 1, height / 2 + 1};
  for (const RECT& r : first) Fill(screen, r, RGB(255, 0, 0));
  ReleaseDC(nullptr, screen);
  screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  Fill(screen, later, RGB(0, 0, 255));
  ReleaseDC(nullptr, screen);
  // Each area adds a margin around its mark, so stray pixels between marks would show. For
  // example, {0,0,6,5} must show red only at {0,0,3,2}.
  const RECT around[] = {RECT{0, 0, 6, 5}, RECT{width - 5, height - 6, width, height},
                         RECT{later.left - 2, later.top - 2, later.right + 2, later.bottom + 2}};
  for (const RECT& area : around) {
    Picture expected(area);
    for (const RECT& r : first) expected.Paint(r, 0xFF0000);
    expected.Paint(later, 0x0000FF);
    EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));
  }
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // After the full repaint, the corner is back to the background.
  EXPECT_TRUE(Shows(d, 0, 0, kBackground));
}

// The move cursor is a picture that follows the pointer over another program's window: only its
// opaque pixels show, and clicks on it reach the window below.
void MoveCursorFollowsThePointerOverAnotherProgram(Desktop& d) {
  d.ShowOtherWindow(RECT{100, 100, 300, 300}, 0x0000FF);
  HWND h = Make(0, RECT{0, 0, 10, 10}, nullptr);
  ASSERT_TRUE(SetMessageHook(h, 0));
  // A 4x4 cursor with its hot spot at the top left: the left half red, the right half see-through.
  std::vector<std::uint32_t> maskBits(16, 0xFFFFFF), colourBits(16, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) {
      // A zero in the AND mask, with red in the colour bitmap, makes a red pixel. An all-ones mask
      // with black colour leaves the screen unchanged, so the right half shows what is below.
      maskBits[y * 4 + x] = 0;
      colourBits[y * 4 + x] = 0xFF0000;
    }
  HBITMAP mask = CreateBitmap(4, 4, 1, 32, maskBits.data());
  HBITMAP colour = CreateBitmap(4, 4, 1, 32, colourBits.data());
  // FALSE makes it a cursor with its hot spot at (0,0). CreateIconIndirect copies the bitmaps, so
  // they are deleted right after.
  ICONINFO info{FALSE, 0, 0, mask, colour};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  ASSERT_NE(cursor, nullptr);
  d.MoveTo(150, 150);
  PumpFor(d, 50);
  EXPECT_TRUE(SetMoveCursor(cursor));
  d.MoveTo(200, 220);
  const RECT area{196, 216, 208, 228};
  Picture expected(area);
  // With the hot spot at the top-left, the two red columns cover {200,220,202,224}. The area adds
  // 4 pixels on each side.
  expected.Paint(area, 0x0000FF).Paint(RECT{200, 220, 202, 224}, 0xFF0000);
  EXPECT_TRUE(d.PumpUntil([&] { return d.Grab(area) == expected.Pixels(); }));
  d.TakeOtherClicks();
  d.Click(200, 220);
  int clicks = 0;
  EXPECT_TRUE(d.PumpUntil([&] { return (clicks += d.TakeOtherClicks()) >= 1; }, 2000));
  EXPECT_EQ(clicks, 1);
  SetMoveCursor(nullptr);
  ClearMessageHook(h);
  // The cursor is destroyed only after SetMoveCursor(nullptr) stops its use. Then the spot must
  // show plain blue again.
  DestroyCursor(cursor);
  EXPECT_TRUE(Shows(d, 200, 220, 0x0000FF));
}

}  // namespace

// Runs before each scenario, so every scenario starts with an empty log, no other program shown
// and a known background.
void ResetScenarioState() {
  Log().clear();
  TheDesktop().HideOtherWindow();
  TheDesktop().SetBackground(kBackground);
}

void DestroyScenarioWindows() {
  std::vector<HWND> mine;
  // EnumWindows lists top-level windows only, which are picked by class name. Children go with
  // their parents.
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        char16_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (std::u16string(name) == kScenarioClass) reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&mine));
  // Released first, so no scenario leaves capture behind for the next.
  ReleaseCapture();
  // IsWindow skips handles already gone, such as owned windows destroyed together with their owner
  // earlier in the list.
  for (HWND h : mine)
    if (IsWindow(h)) DestroyWindow(h);
  // Window handles can be reused, so stale painters must not be left for later windows.
  Painters().clear();
  TheDesktop().HideOtherWindow();
  // A short pump lets destruction and repaints finish before the next scenario.
  TheDesktop().PumpUntil([] { return false; }, 20);
}

// The names become test names through ScenarioName, so they stay plain identifiers. The list is
// built once.
const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"OpaqueWindowsComposeInZOrder", OpaqueWindowsComposeInZOrder},
      {"OwnedWindowStaysAboveItsOwner", OwnedWindowStaysAboveItsOwner},
      {"TopmostStaysAboveAnActivatedWindow", TopmostStaysAboveAnActivatedWindow},
      {"ColourKeyShowsAndTakesClicksOnlyOffItsKeyPixels", ColourKeyShowsAndTakesClicksOnlyOffItsKeyPixels},
      {"ClickThroughWindowShowsButLetsEveryClickThrough", ClickThroughWindowShowsButLetsEveryClickThrough},
      {"WindowRegionClipsPixelsAndClicks", WindowRegionClipsPixelsAndClicks},
      {"ScreenCaptureLeavesOutOurLayeredWindows", ScreenCaptureLeavesOutOurLayeredWindows},
      {"ConstantAlphaWindowBlends", ConstantAlphaWindowBlends},
      {"KeysGoToTheFocusAndFocusChangesInOrder", KeysGoToTheFocusAndFocusChangesInOrder},
      {"TypedKeyArrivesAsOneCharacter", TypedKeyArrivesAsOneCharacter},
      {"FocusedEffectWindowGetsEscape", FocusedEffectWindowGetsEscape},
      {"CaptureFollowsThePointerAndItsLossIsAnnounced", CaptureFollowsThePointerAndItsLossIsAnnounced},
      {"GlobalKeysReachTheHookWithTheirKeyState", GlobalKeysReachTheHookWithTheirKeyState},
      {"TimerFiresAtItsPeriodUntilKilled", TimerFiresAtItsPeriodUntilKilled},
      {"MinimisedWindowLeavesTheScreenUntilRestored", MinimisedWindowLeavesTheScreenUntilRestored},
      {"ScreenDrawingShowsOnlyItsPixelsAndLetsClicksThrough", ScreenDrawingShowsOnlyItsPixelsAndLetsClicksThrough},
      {"ScreenDrawingFarApartShowsEveryMarkExactly", ScreenDrawingFarApartShowsEveryMarkExactly},
      {"MoveCursorFollowsThePointerOverAnotherProgram", MoveCursorFollowsThePointerOverAnotherProgram},
  };
  return scenarios;
}

TEST_P(Conformance, Scenario) {
  std::string why;
  // Fails the scenario early, with the reason, when this back end's screen cannot be reached.
  ASSERT_TRUE(TheDesktop().Ready(why)) << why;
  ResetScenarioState();
  // A failed ASSERT or a skip only returns from the scenario function, so the cleanup below still
  // runs.
  GetParam().run(TheDesktop());
  // The screen is saved before the windows are destroyed, so the picture shows the failing state.
  if (HasFailure()) std::printf("screen saved to %s\n", TheDesktop().SaveScreen(GetParam().name).c_str());
  DestroyScenarioWindows();
}

}  // namespace conformance
