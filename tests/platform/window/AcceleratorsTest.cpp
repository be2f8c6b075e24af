/*
 * Checks TranslateAcceleratorW against a four-entry table. Three virtual-key entries need exactly
 * their modifiers held, and one character entry is matched against the WM_CHAR that
 * TranslateMessage makes from an unconsumed key-down. Each case presses keys through wt, runs a
 * message loop that offers every message to the table before translating and dispatching it, then
 * reads the window's log for WM_COMMAND and key-down messages.
 */
#include "platform/window/Accelerators.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

struct AccelPress {
  std::vector<int> held;  // pressed before the key, released after it
  int vk;
  std::vector<WPARAM> commands;  // WM_COMMAND wParams the window receives
  bool keyReachesWindow;         // the key's own key-down arrives
};

TEST_F(WindowTest, TranslateAcceleratorMatchesModifiersExactlyAndCharacters) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  SetFocus(w);
  // The last entry has no FVIRTKEY, so 'n' is a character code that can match only a WM_CHAR,
  // never a key-down.
  const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 301},
                           {FVIRTKEY | FCONTROL | FSHIFT, 'N', 303},
                           {FVIRTKEY | FALT | FNOINVERT, VK_F4, 302},
                           {0, 'n', 304}};
  HACCEL table = CreateAcceleratorTableW(entries, 4);
  ASSERT_NE(table, nullptr);
  // MAKEWPARAM(id, 1) puts 1 in the high word, which marks a WM_COMMAND as coming from an
  // accelerator.
  const AccelPress cases[] = {
      {{VK_CONTROL}, 'N', {MAKEWPARAM(301, 1)}, false},
      {{VK_CONTROL, VK_SHIFT}, 'N', {MAKEWPARAM(303, 1)}, false},
      {{VK_MENU}, VK_F4, {MAKEWPARAM(302, 1)}, false},
      {{}, VK_F4, {}, true},                        // Alt missing
      {{VK_SHIFT}, 'N', {}, true},                  // Shift alone matches nothing; 'N' is no 'n'
      {{}, 'N', {MAKEWPARAM(304, 1)}, true},        // the key-down passes, its character 'n' matches
      {{VK_CONTROL, VK_MENU}, 'N', {}, true},       // an extra Alt spoils Ctrl+N
  };
  for (const AccelPress& c : cases) {
    Log().clear();
    for (int m : c.held) wt::KeyDown(m);
    wt::KeyDown(c.vk);
    wt::KeyUp(c.vk);
    // Modifiers are released in the reverse order of pressing.
    for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) wt::KeyUp(*it);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A matched message is consumed here, so neither translation nor dispatch sees it; that is
      // why a matched key-down never reaches the window.
      if (TranslateAcceleratorW(w, table, &msg)) continue;
      // The WM_CHAR made here is queued and picked up by a later pass of this same loop, where the
      // character entry can match it.
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    std::vector<WPARAM> commands;
    bool keyArrived = false;
    for (const Logged& l : Log()) {
      if (l.message == WM_COMMAND) commands.push_back(l.wParam);
      // With Alt held the key arrives as WM_SYSKEYDOWN, so both kinds count.
      if ((l.message == WM_KEYDOWN || l.message == WM_SYSKEYDOWN) && l.wParam == static_cast<WPARAM>(c.vk))
        keyArrived = true;
    }
    EXPECT_EQ(commands, c.commands) << "vk " << c.vk << " with " << c.held.size() << " held";
    EXPECT_EQ(keyArrived, c.keyReachesWindow) << "vk " << c.vk << " with " << c.held.size() << " held";
  }
  EXPECT_TRUE(DestroyAcceleratorTable(table));
}

TEST_F(WindowTest, TranslateAcceleratorIgnoresOtherMessagesAndBadArguments) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  const ACCEL entry = {0, 'n', 304};
  HACCEL table = CreateAcceleratorTableW(&entry, 1);
  MSG up{w, WM_KEYUP, 'N', 0, 0, {0, 0}};
  MSG ch{w, WM_CHAR, 'n', 0, 0, {0, 0}};
  // Only key-down and character messages are looked at, so a key-up never matches.
  EXPECT_EQ(TranslateAcceleratorW(w, table, &up), 0);
  EXPECT_EQ(TranslateAcceleratorW(nullptr, table, &ch), 0);
  EXPECT_EQ(TranslateAcceleratorW(w, nullptr, &ch), 0);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // A destroyed table handle is refused rather than matched.
  EXPECT_EQ(TranslateAcceleratorW(w, table, &ch), 0);  // a destroyed table
  EXPECT_TRUE(LogOf(WM_COMMAND).empty());
}

}  // namespace
