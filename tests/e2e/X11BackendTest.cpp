// Our window layer on a real X server, beyond the shared conformance scenarios: key mapping and
// layouts, the session check, exposure, clicks in other programs seen by the hook, and what a window
// manager reads from our windows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/TrayIcons.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "platform/window/x11/X11Keyboard.h"
#include "tests/e2e/E2ESession.h"

namespace {

using e2e::PumpFor;
using e2e::PumpUntil;

using zurerer::window::Sys;

using e2e::Session;
using e2e::TheSession;

// One message as E2EWindowProc received it.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Every message to every E2EWindow, in order of arrival. Tests clear it before an action whose
// messages they count.
std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Each window paints itself with its own painter.
std::map<HWND, std::function<void(HDC, const RECT&)>>& Painters() {
  static std::map<HWND, std::function<void(HDC, const RECT&)>> painters;
  return painters;
}

// Logs before handling, so messages it answers itself, such as WM_PAINT, are counted too.
// WM_ERASEBKGND returns 1 so no background is drawn, and each window's pixels come only from its
// painter.
LRESULT E2EWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Seen{hwnd, message, wParam, lParam});
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (auto it = Painters().find(hwnd); it != Painters().end()) it->second(dc, client);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

class X11Screen : public ::testing::Test {
 protected:
  // The session must be up, and the class is registered with this proc before any window is made.
  void SetUp() override {
    Session& s = TheSession();
    ASSERT_TRUE(s.up) << s.error;
    Sys();
    ASSERT_TRUE(e2e::EnsureWindowClass(u"E2EWindow", E2EWindowProc));
  }

  void TearDown() override {
    e2e::SaveScreenIfFailed();
  }

  e2e::XTestClient& Client() { return TheSession().client; }

  // Creates the window without showing it and keeps its painter under its handle for WM_PAINT.
  HWND Make(DWORD exStyle, int x, int y, int width, int height, std::function<void(HDC, const RECT&)> painter,
            DWORD style = WS_POPUP) {
    HWND h = CreateWindowExW(exStyle, u"E2EWindow", u"", style, x, y, width, height, nullptr, nullptr, nullptr,
                             nullptr);
    Painters()[h] = std::move(painter);
    return h;
  }



  // Pumps messages until the screen shows exactly this colour at (x, y), or PumpUntil's limit runs
  // out.
  bool ScreenShows(int x, int y, std::uint32_t rgb) {
    return PumpUntil([&] { return Client().Grab(x, y, 1, 1)[0] == rgb; });
  }

  // Counts over the whole log, so callers clear it first when they need a count from one action.
  static int CountOf(HWND hwnd, UINT message) {
    int n = 0;
    for (const Seen& s : Log())
      if (s.hwnd == hwnd && s.message == message) ++n;
    return n;
  }
};

TEST(X11Keys, VirtualKeysFollowTheLayoutForLettersAndThePositionOtherwise) {
  struct Case {
    unsigned long keysym;
    unsigned keycode;
    int vk;
  } cases[] = {
      {0x7A, 29, 'Z'},           // z on the key a US keyboard calls Y (German layout)
      {0x79, 52, 'Y'},           // y where US has Z
      {0x5A, 52, 'Z'},           // upper case symbol
      {0x26, 10, '1'},           // '&' on the 1 key (French layout)
      {0xDF, 20, VK_OEM_MINUS},  // sharp s where US has '-'
      {0xFFC2, 71, VK_F5},
      {0xFFE3, 37, VK_CONTROL},
      {0xFFE1, 50, VK_SHIFT},
      {0xFF1B, 9, VK_ESCAPE},
      {0xFFB3, 89, VK_NUMPAD0 + 3},
      {0x1008FF11, 122, 0},      // a media key has no virtual key
  };
  // In each case, letters follow the keysym (z on keycode 29 gives 'Z'), while other keys follow
  // their position (the 1 key gives '1' whatever it types). A keysym with no virtual key gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(zurerer::window::VirtualKeyFor(c.keysym, c.keycode), c.vk) << std::hex << c.keysym;
  // AltGr (third-level shift, mode switch) is told apart from the Alt keys.
  for (unsigned long altGr : {0xFE03ul, 0xFF7Eul}) EXPECT_TRUE(zurerer::window::IsAltGrKeysym(altGr)) << altGr;
  // The Alt keysyms, and the Control keysym from the table above, must not count as AltGr.
  for (unsigned long alt : {0xFFE9ul, 0xFFEAul, 0xFFE3ul}) EXPECT_FALSE(zurerer::window::IsAltGrKeysym(alt)) << alt;
}

// EXPECT_EXIT runs the block in a child process, so the changed environment stays there. The
// backend must exit with 3 and print the display name and what it needs.
TEST(X11Session, NoDisplayGivesAClearMessageAndExitCode) {
  EXPECT_EXIT(
      {
        ::setenv("DISPLAY", ":59999", 1);
        ::unsetenv("ZURERER_BACKEND");
        zurerer::window::CurrentBackend();
      },
      ::testing::ExitedWithCode(3), "cannot open the X display \":59999\".*X11 session with XInput2");
}

TEST_F(X11Screen, UncoveredWindowIsShownAgainFromItsBackBuffer) {
  HWND h = Make(0, 100, 100, 100, 100, [](HDC dc, const RECT& r) { Fill(dc, r, RGB(10, 200, 30)); });
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(ScreenShows(150, 150, 0x0AC81E));
  Client().ShowOtherWindow(120, 120, 50, 50, 0x0000FF);
  ASSERT_TRUE(ScreenShows(150, 150, 0x0000FF));
  // Paint count taken while covered: if uncovering comes from the back buffer, it adds no
  // WM_PAINT.
  int paints = CountOf(h, WM_PAINT);
  Client().HideOtherWindow();
  EXPECT_TRUE(ScreenShows(150, 150, 0x0AC81E));
  EXPECT_EQ(CountOf(h, WM_PAINT), paints);
  DestroyWindow(h);
}

// The projector presents just the damaged rectangles of a back buffer: what lies outside them stays
// as it was shown, also where the new buffer differs.
TEST_F(X11Screen, PresentShowsOnlyTheDamagedRectangles) {
  HWND h = Make(0, 100, 100, 60, 40, [](HDC dc, const RECT& r) { Fill(dc, r, RGB(200, 0, 0)); });
  ShowWindow(h, SW_SHOW);
  // Waits for the bottom-right pixel, so the whole red window is on screen before the present.
  ASSERT_TRUE(ScreenShows(159, 139, 0xC80000));
  zurerer::window::PixelImage blue{60, 40, std::vector<std::uint32_t>(60 * 40, 0x0000FF)};
  const std::vector<RECT> damage{RECT{0, 0, 5, 3}, RECT{50, 30, 60, 40}, RECT{20, 10, 21, 11}};
  Sys().backend->Present(h, blue, damage);
  std::vector<std::uint32_t> expected(60 * 40, 0xC80000);
  for (const RECT& r : damage)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) expected[static_cast<std::size_t>(y) * 60 + x] = 0x0000FF;
  // The grab at (100, 100) of 60x40 covers the window exactly, so it compares one for one with
  // expected.
  EXPECT_TRUE(PumpUntil([&] { return Client().Grab(100, 100, 60, 40) == expected; }));
  DestroyWindow(h);
}

// A capture of any part of the screen holds exactly what the screen shows there, and black where
// the part lies off the screen.
TEST_F(X11Screen, CaptureOfAnAreaIsWhatTheScreenShowsAndBlackOffIt) {
  HWND h = Make(0, 0, 0, 80, 60, [](HDC dc, const RECT&) {
    Fill(dc, RECT{0, 0, 40, 60}, RGB(10, 20, 30));
    Fill(dc, RECT{40, 0, 80, 30}, RGB(0, 250, 5));
    Fill(dc, RECT{40, 30, 80, 60}, RGB(90, 0, 160));
  });
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(ScreenShows(79, 59, 0x5A00A0));
  // A 2x2 capture around (40, 30) in row order: (39,29) left colour, (40,29) green, (39,30) left
  // colour, (40,30) purple.
  const std::vector<std::uint32_t> corners = Sys().backend->CaptureScreen(RECT{39, 29, 41, 31}, {}).pixels;
  EXPECT_EQ(corners, (std::vector<std::uint32_t>{0x0A141E, 0x00FA05, 0x0A141E, 0x5A00A0}));
  const SIZE screen = Sys().backend->ScreenSize();
  const RECT areas[] = {
      RECT{0, 0, 80, 60},                                          // the window
      RECT{35, 25, 45, 35},                                        // a corner of each colour
      RECT{-5, -3, 20, 10},                                        // over the top left edge
      RECT{screen.cx - 4, screen.cy - 2, screen.cx + 3, screen.cy + 5},  // over the bottom right
      RECT{0, 0, screen.cx, screen.cy},                            // the whole screen
  };
  for (const RECT& area : areas) {
    SCOPED_TRACE(std::to_string(area.left) + "," + std::to_string(area.top));
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The area clipped to the screen; for example {-5, -3, 20, 10} gives {0, 0, 20, 10}.
    const RECT on{std::max<LONG>(0, area.left), std::max<LONG>(0, area.top), std::min<LONG>(screen.cx, area.right),
                  std::min<LONG>(screen.cy, area.bottom)};
    std::vector<std::uint32_t> shown = Client().Grab(on.left, on.top, on.right - on.left, on.bottom - on.top);
    // Starts all black, and only cells that lie on screen are copied in. For the area above, 25x13
    // cells, the first 5 columns and 3 rows stay 0.
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(width) * height, 0);
    for (int y = on.top; y < on.bottom; ++y)
      for (int x = on.left; x < on.right; ++x)
        expected[static_cast<std::size_t>(y - area.top) * width + (x - area.left)] =
            shown[static_cast<std::size_t>(y - on.top) * (on.right - on.left) + (x - on.left)];
    zurerer::window::PixelImage captured = Sys().backend->CaptureScreen(area, {});
    EXPECT_EQ(captured.width, width);
    EXPECT_EQ(captured.height, height);
    EXPECT_EQ(captured.pixels, expected);
  }
  DestroyWindow(h);
}

TEST_F(X11Screen, ClickInAnotherProgramReachesTheHookAtThePointer) {
  Client().ShowOtherWindow(300, 300, 100, 100, 0x808080);
  HWND h = Make(0, 0, 0, 10, 10, nullptr);
  // The short pump lets the hook take effect before the click is sent.
  ASSERT_TRUE(SetMessageHook(h, 0));
  PumpFor(50);
  Client().Click(320, 340);
  // The hook reports through a registered message whose lParam holds the click's screen point.
  UINT down = RegisterWindowMessageW(u"ZurererMessageHook-LBUTTONDOWN");
  ASSERT_TRUE(PumpUntil([&] { return CountOf(h, down) == 1; }));
  for (const Seen& s : Log())
    if (s.hwnd == h && s.message == down) EXPECT_EQ(s.lParam, MAKELPARAM(320, 340));
  // The click went to the other program, and our window only heard of it through the hook.
  EXPECT_EQ(Client().TakeOtherClicks(), 1);
  EXPECT_EQ(CountOf(h, WM_LBUTTONDOWN), 0);
  ClearMessageHook(h);
  DestroyWindow(h);
}

TEST_F(X11Screen, TitleIsTheWindowText) {
  HWND h = Make(0, 10, 10, 50, 50, nullptr, WS_OVERLAPPEDWINDOW);
  SetWindowTextW(h, u"Lecture \u00E9 \u4E2D");
  unsigned long window = static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(h);
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(PumpUntil([&] {
    // The title must arrive as UTF-8 in _NET_WM_NAME (é and 中 as their UTF-8 bytes). WM_NAME is
    // only required to be non-empty.
    return Client().TextOf(window, "_NET_WM_NAME") == "Lecture \xC3\xA9 \xE4\xB8\xAD" &&
           !Client().TextOf(window, "WM_NAME").empty();
  }, 2000));
  DestroyWindow(h);
}

// A 2x2 icon or cursor: top row green and blue opaque, bottom row see-through.
HICON TwoByTwo(BOOL isIcon) {
  // A mask of 0 makes a pixel opaque and white makes it see-through: the top row shows green and
  // blue, and the bottom row shows nothing. TRUE makes an icon, FALSE a cursor.
  HBITMAP mask = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF}.data());
  HBITMAP color = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0x00FF00, 0x0000FF, 0x123456, 0}.data());
  ICONINFO info{isIcon, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

TEST_F(X11Screen, IconAndColourCursorReachTheServerWithTheirAlpha) {
  HWND h = Make(0, 100, 100, 100, 100, [](HDC dc, const RECT& r) { Fill(dc, r, RGB(0, 0, 0)); });
  HICON icon = TwoByTwo(TRUE);
  SendMessageW(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(ScreenShows(150, 150, 0x000000));
  unsigned long window = static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(h);
  std::vector<long> numbers = Client().NumbersOf(window, "_NET_WM_ICON");
  // Each property item is a long, so only its low 32 bits are compared. The layout is width 2,
  // height 2, then ARGB: opaque pixels get alpha FF, and the see-through row is all zero even
  // where the colour bitmap held 0x123456.
  for (long& n : numbers) n &= 0xFFFFFFFF;
  EXPECT_EQ(numbers, (std::vector<long>{2, 2, 0xFF00FF00, 0xFF0000FF, 0, 0}));

  HCURSOR cursor = TwoByTwo(FALSE);
  // The pointer is moved over our window first, so the cursor set next is the one the server shows
  // there.
  Client().MoveTo(150, 150);
  SetCursor(cursor);
  int width = 0, height = 0;
  EXPECT_TRUE(PumpUntil([&] {
    return Client().CursorImage(width, height) == std::vector<std::uint32_t>{0xFF00FF00, 0xFF0000FF, 0, 0};
  }, 2000));
  // A hidden pointer is a cursor with nothing to show.
  SetCursor(nullptr);
  // A hidden pointer passes when every pixel of the server's cursor image has alpha 0.
  EXPECT_TRUE(PumpUntil([&] {
    std::vector<std::uint32_t> shown = Client().CursorImage(width, height);
    return std::all_of(shown.begin(), shown.end(), [](std::uint32_t p) { return (p >> 24) == 0; });
  }, 2000));
  DestroyWindow(h);
  DestroyCursor(cursor);
  DestroyIcon(icon);
}

TEST_F(X11Screen, TrayIconDocksInTheTrayShowsItsPictureAndReportsClicks) {
  namespace zw = zurerer::window;
  HWND owner = Make(0, 0, 0, 10, 10, nullptr);
  HICON icon = TwoByTwo(TRUE);
  constexpr UINT kCallback = WM_USER + 110;
  // No tray on the desktop: nothing to dock in.
  EXPECT_FALSE(zw::TrayAvailable());
  EXPECT_FALSE(zw::AddTrayIcon(owner, 112, kCallback, icon, u"Zurerer"));

  // Each icon gets a 24x24 slot from x=600. The 2x2 picture sits at offset 11, so its opaque
  // pixels are (611,11) and (612,11), and (611,12) shows the tray's grey.
  Client().StartTrayHost(600, 0);
  ASSERT_TRUE(zw::TrayAvailable());
  ASSERT_TRUE(zw::AddTrayIcon(owner, 112, kCallback, icon, u"Zurerer"));
  // A second add with the same owner and id fails.
  EXPECT_FALSE(zw::AddTrayIcon(owner, 112, kCallback, icon, u"again"));
  ASSERT_TRUE(PumpUntil([&] { return Client().TrayIcons().size() == 1; }));
  // The 2x2 picture sits in the middle of its 24x24 place; see-through pixels show the tray.
  EXPECT_TRUE(ScreenShows(611, 11, 0x00FF00));
  EXPECT_TRUE(ScreenShows(612, 11, 0x0000FF));
  EXPECT_TRUE(ScreenShows(611, 12, 0x808080));

  Log().clear();
  Client().Click(611, 11);
  // Button 3 is the right button. Each click gives a down and an up callback, with the id in
  // wParam and the mouse message in lParam.
  Client().Click(611, 11, 3);
  ASSERT_TRUE(PumpUntil([&] { return CountOf(owner, kCallback) == 4; }));
  std::vector<std::pair<WPARAM, LPARAM>> got;
  for (const Seen& s : Log())
    if (s.hwnd == owner && s.message == kCallback) got.emplace_back(s.wParam, s.lParam);
  EXPECT_EQ(got, (std::vector<std::pair<WPARAM, LPARAM>>{
                     {112, WM_LBUTTONDOWN}, {112, WM_LBUTTONUP}, {112, WM_RBUTTONDOWN}, {112, WM_RBUTTONUP}}));

  HICON other = TwoByTwo(TRUE);
  ICONINFO info{};
  GetIconInfo(other, &info);
  // A red icon built from another icon's mask, so the same top row stays opaque.
  HBITMAP red = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0, 0}.data());
  ICONINFO redInfo{TRUE, 0, 0, info.hbmMask, red};
  HICON redIcon = CreateIconIndirect(&redInfo);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DeleteObject(red);
  // Only the icon changes; nullptr leaves the other fields as they are.
  ASSERT_TRUE(zw::ModifyTrayIcon(owner, 112, nullptr, &redIcon, nullptr));
  EXPECT_TRUE(ScreenShows(611, 11, 0xFF0000));

  ASSERT_TRUE(zw::DeleteTrayIcon(owner, 112));
  EXPECT_TRUE(PumpUntil([&] { return Client().TrayIcons().empty(); }));
  // Deleting a second time fails, because the icon is gone.
  EXPECT_FALSE(zw::DeleteTrayIcon(owner, 112));
  DestroyIcon(other);
  DestroyIcon(redIcon);
  DestroyIcon(icon);
  DestroyWindow(owner);
}

// Text of the given length in UTF-16 units, mixing ASCII, Latin and CJK characters.
std::u16string LongText(std::size_t units, char16_t salt) {
  // The pattern is repeated with the salt after each copy, then cut to length, so texts with
  // different salts differ all through.
  const std::u16string pattern = u"Lecture \u00E9\u4E2D\u6587 0123456789 ";
  std::u16string text;
  while (text.size() < units) text += pattern + salt;
  text.resize(units);
  return text;
}

TEST_F(X11Screen, ClipboardTextTravelsBothWaysWithAnotherProgramInPieces) {
  HWND h = Make(0, 0, 0, 10, 10, nullptr);
  // About 1 MB of UTF-8: far more than one property carries, so it goes in pieces.
  const std::u16string ours = LongText(1000000, u'a');
  ASSERT_TRUE(OpenClipboard(h));
  EmptyClipboard();
  // One extra unit for the terminating zero that CF_UNICODETEXT readers expect.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (ours.size() + 1) * sizeof(char16_t));
  auto* units = static_cast<char16_t*>(GlobalLock(memory));
  std::copy(ours.begin(), ours.end(), units);
  units[ours.size()] = 0;
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  // A registered format travels under its name, as a drag offers it.
  const std::string shapeBytes("\x01\x00\xFFshape", 8);
  HGLOBAL shape = GlobalAlloc(GMEM_MOVEABLE, shapeBytes.size());
  std::memcpy(GlobalLock(shape), shapeBytes.data(), shapeBytes.size());
  GlobalUnlock(shape);
  SetClipboardData(RegisterClipboardFormatW(u"Dariv Shape"), shape);
  CloseClipboard();

  std::string pasted;
  bool refused = false;
  Client().BeginClipboardRead("UTF8_STRING");
  // A long limit, because about a megabyte arrives in pieces. A refusal also ends the wait.
  ASSERT_TRUE(PumpUntil([&] { return Client().ClipboardReadDone(pasted, refused) || refused; }, 20000));
  EXPECT_FALSE(refused);
  EXPECT_GT(pasted.size(), 1000000u);
  EXPECT_TRUE(pasted == zurerer::ToUtf8(ours));
  Client().BeginClipboardRead("Dariv Shape");
  ASSERT_TRUE(PumpUntil([&] { return Client().ClipboardReadDone(pasted, refused) || refused; }));
  EXPECT_EQ(pasted, shapeBytes);
  // A type we do not hold is refused.
  Client().BeginClipboardRead("image/png");
  EXPECT_TRUE(PumpUntil([&] { return Client().ClipboardReadDone(pasted, refused) || refused; }));
  EXPECT_TRUE(refused);

  // Another program copies: its text is what we paste, and ours is gone.
  const std::u16string theirs = LongText(950000, u'b');
  // Another client takes the selection, so what we paste next must be its text.
  Client().StartClipboardOwner(zurerer::ToUtf8(theirs));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(h));
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  const auto* text = static_cast<const char16_t*>(GlobalLock(got));
  EXPECT_TRUE(std::u16string(text) == theirs);
  GlobalUnlock(got);
  CloseClipboard();
  // Asking again (as a Paste command's update does at every idle moment) does not go back to the
  // other program while its offer stands; a new copy there is seen.
  PumpFor(100);
  // Count of requests the other program has served so far. The five availability checks below must
  // not raise it while its offer stands.
  const int served = Client().ClipboardRequestsServed();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(Client().ClipboardRequestsServed(), served);
  // A new copy replaces the offer, and after pumping the next paste must see it.
  Client().StartClipboardOwner("second copy");
  PumpFor(100);
  ASSERT_TRUE(OpenClipboard(h));
  got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(std::u16string(static_cast<const char16_t*>(GlobalLock(got))) == u"second copy");
  GlobalUnlock(got);
  CloseClipboard();
  Client().StopClipboardOwner();
  DestroyWindow(h);
}

TEST_F(X11Screen, DeleteWindowRequestClosesTheWindow) {
  HWND h = Make(0, 10, 10, 50, 50, nullptr, WS_OVERLAPPEDWINDOW);
  ShowWindow(h, SW_SHOWNA);
  unsigned long window = static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(h);
  ASSERT_NE(window, 0u);
  Log().clear();
  Client().SendDeleteWindow(window);
  // The request must come in as exactly one WM_CLOSE, and default handling then destroys the
  // window.
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(h); }, 3000));
  EXPECT_EQ(CountOf(h, WM_CLOSE), 1);
}

TEST_F(X11Screen, WindowsCarryTheirHintsForAWindowManager) {
  struct Case {
    DWORD exStyle;
    std::vector<std::string> type;
    std::vector<std::string> state;
  } cases[] = {
      {0, {"_NET_WM_WINDOW_TYPE_NORMAL"}, {}},
      {WS_EX_TOPMOST, {"_NET_WM_WINDOW_TYPE_NORMAL"}, {"_NET_WM_STATE_ABOVE"}},
      {WS_EX_TOOLWINDOW, {"_NET_WM_WINDOW_TYPE_UTILITY"}, {"_NET_WM_STATE_SKIP_TASKBAR"}},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.exStyle, 10, 10, 50, 50, nullptr, WS_OVERLAPPEDWINDOW);
    unsigned long window = static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(h);
    ASSERT_NE(window, 0u);
    // Another client sees our requests once the server has read them.
    auto seen = [&] {
      return Client().AtomsOf(window, "_NET_WM_WINDOW_TYPE") == c.type &&
             Client().AtomsOf(window, "_NET_WM_STATE") == c.state &&
             Client().AtomsOf(window, "WM_PROTOCOLS") == std::vector<std::string>{"WM_DELETE_WINDOW"} &&
             Client().ClassOf(window) == "zurerer/Zurerer" &&
             Client().NumbersOf(window, "_NET_WM_PID") == std::vector<long>{static_cast<long>(::getpid())};
    };
    EXPECT_TRUE(PumpUntil(seen, 2000)) << c.exStyle;
    DestroyWindow(h);
  }
  // A borderless window of the whole 1024x768 screen must be marked fullscreen.
  HWND full = Make(0, 0, 0, 1024, 768, nullptr);
  unsigned long window = static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(full);
  EXPECT_TRUE(PumpUntil([&] {
    return Client().AtomsOf(window, "_NET_WM_STATE") == std::vector<std::string>{"_NET_WM_STATE_FULLSCREEN"};
  }, 2000));
  DestroyWindow(full);
}

TEST_F(X11Screen, WorkAreaIsTheOnePublishedOnTheRoot) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 1024);
  EXPECT_EQ(area.bottom, 768);
  // The arguments are x, y, width and height, so height 700 from top 30 gives bottom 730.
  Client().PublishWorkArea(0, 30, 1024, 700);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 30);
  EXPECT_EQ(area.right, 1024);
  EXPECT_EQ(area.bottom, 730);
}

TEST_F(X11Screen, GermanLayoutGivesZForTheKeyLabelledZ) {
  std::string command = "setxkbmap -display " + TheSession().server.Display() + " de >/dev/null 2>&1";
  // Skipped rather than failed where setxkbmap or the German layout is missing.
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "setxkbmap with a German layout is not available";
  HWND h = Make(0, 100, 100, 100, 100, [](HDC dc, const RECT& r) { Fill(dc, r, RGB(0, 0, 0)); });
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  SetFocus(h);
  ASSERT_TRUE(ScreenShows(150, 150, 0x000000));
  // Short pump so the window holds the focus before any key is sent.
  PumpFor(100);
  // Evdev key codes: 29 is where a US keyboard has Y, 52 where it has Z.
  struct Case {
    unsigned keycode;
    WPARAM vk;
  } cases[] = {{29, 'Z'}, {52, 'Y'}};
  for (const Case& c : cases) {
    Log().clear();
    Client().KeyAt(c.keycode, true);
    Client().KeyAt(c.keycode, false);
    ASSERT_TRUE(PumpUntil([&] { return CountOf(h, WM_KEYUP) == 1; })) << c.keycode;
    bool found = false;
    for (const Seen& s : Log())
      if (s.hwnd == h && s.message == WM_KEYDOWN) found = s.wParam == c.vk;
    EXPECT_TRUE(found) << c.keycode;
  }
  DestroyWindow(h);
}

}  // namespace
