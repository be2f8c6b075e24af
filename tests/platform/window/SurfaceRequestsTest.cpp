/*
 * Checks what reaches windows from the surface side: typed text as UTF-16 character messages, and
 * how Alt and AltGr keys are reported. It also checks that the surface title follows a top-level
 * window's text and that a close request passes through WM_SYSCOMMAND. Input tests clear the log,
 * inject keys or text, pump without translation and filter the log for one window.
 */
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// Without TranslateMessage, key messages produce no character messages, so every WM_CHAR seen
// comes from TypeText itself.
void PumpWithoutTranslation() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

TEST_F(WindowTest, TypedTextArrivesAsOneCharacterMessagePerUtf16Unit) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  SetFocus(w);
  Log().clear();
  // U+1F600 lies beyond 16 bits and arrives as the surrogate pair 0xD83D, 0xDE00, making five
  // WM_CHAR in all, each with a repeat count of 1 in lParam.
  wt::TypeText(u"a\u00E9\u4E2D\U0001F600");
  // With Alt held the characters are system characters, for menu mnemonics.
  wt::KeyDown(VK_MENU);
  // With Alt down, 'f' comes as WM_SYSCHAR with lParam bit 29, the context code, set.
  wt::TypeText(u"f");
  wt::KeyUp(VK_MENU);
  PumpWithoutTranslation();
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> seen;
  for (const Logged& l : Log())
    if (l.hwnd == w && (l.message == WM_CHAR || l.message == WM_SYSCHAR)) seen.emplace_back(l.message, l.wParam, l.lParam);
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> expected{{WM_CHAR, 'a', 1},       {WM_CHAR, 0xE9, 1},
                                                         {WM_CHAR, 0x4E2D, 1},    {WM_CHAR, 0xD83D, 1},
                                                         {WM_CHAR, 0xDE00, 1},    {WM_SYSCHAR, 'f', 1 | (1 << 29)}};
  EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, AltWithCtrlAsAltGrReportsPlainKeysAndCharacters) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  SetFocus(w);
  Log().clear();
  // AltGr+Q on a German layout: Ctrl and Alt down, then the key and its character '@'.
  wt::KeyDown(VK_CONTROL);
  wt::KeyDown(VK_MENU);
  wt::KeyDown('Q');
  wt::TypeText(u"@");
  wt::KeyUp('Q');
  wt::KeyUp(VK_MENU);
  wt::KeyUp(VK_CONTROL);
  PumpWithoutTranslation();
  std::vector<std::pair<UINT, WPARAM>> seen;
  for (const Logged& l : Log())
    if (l.hwnd == w && l.message >= WM_KEYDOWN && l.message <= WM_SYSCHAR) seen.emplace_back(l.message, l.wParam);
  // The range WM_KEYDOWN..WM_SYSCHAR also takes in the system key messages, so this list shows
  // none were sent: with Ctrl also down, Alt gives plain WM_KEYDOWN and WM_CHAR.
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_MENU}, {WM_KEYDOWN, 'Q'},    {WM_CHAR, '@'},
      {WM_KEYUP, 'Q'},          {WM_KEYUP, VK_MENU},   {WM_KEYUP, VK_CONTROL}};
  EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, SurfaceTitleFollowsTheTopLevelWindowText) {
  RegisterRecorder();
  HWND top = CreateWindowExW(0, u"Recorder", u"Lecture \u00E9", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
  // The title comes from the creation text, non-ASCII included, and follows each later
  // SetWindowTextW.
  EXPECT_EQ(wt::SurfaceTitle(top), u"Lecture \u00E9");
  SetWindowTextW(top, u"\u4E2D slides");
  EXPECT_EQ(wt::SurfaceTitle(top), u"\u4E2D slides");
  // A child's text is its own: the surface keeps the top-level window's title.
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, 0, top);
  SetWindowTextW(child, u"button");
  EXPECT_EQ(wt::SurfaceTitle(top), u"\u4E2D slides");
  // A child made top-level gets its own surface, titled with its text.
  SetParent(child, nullptr);
  EXPECT_EQ(wt::SurfaceTitle(child), u"button");
}

TEST_F(WindowTest, CloseRequestClosesThroughTheSystemCommandUnlessDisabled) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  // A disabled window ignores the request: no WM_CLOSE, and the window survives.
  EnableWindow(w, FALSE);
  wt::RequestClose(w);
  wt::PumpMessages();
  EXPECT_TRUE(IsWindow(w));
  EXPECT_TRUE(LogOf(WM_CLOSE).empty());

  EnableWindow(w, TRUE);
  Log().clear();
  wt::RequestClose(w);
  wt::PumpMessages();
  // An enabled window gets exactly one SC_CLOSE system command, then WM_CLOSE, and ends up
  // destroyed.
  std::vector<Logged> commands = LogOf(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_CLOSE));
  ASSERT_EQ(LogOf(WM_CLOSE).size(), 1u);
  EXPECT_EQ(LogOf(WM_CLOSE)[0].hwnd, w);
  EXPECT_FALSE(IsWindow(w));
}
