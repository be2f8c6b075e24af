// The options sheet's pages on the virtual desktop: keys pressed in the hot-key boxes, check boxes,
// OK, Cancel, and the tab titles without a language file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/CAppContext.h"
#include "app/CPgeOptGenral.h"
#include "app/CPgeOptHotKey.h"
#include "framework/ui/CPropertySheet.h"
#include "platform/base/WideString.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"

namespace wt = zurerer::window::testing;

namespace {

// Gives the live hot key of an action in the shared app context, which the pages load on creation
// and write on OK. The result is dereferenced unchecked, so the action must have a key.
CHotKey& StoredKey(int action) { return *GetAppContext()->m_option.GetHotKey(static_cast<WORD>(action)); }

std::u16string Text(HWND hwnd) {
  // Reads at most 63 characters into a zeroed buffer, which is enough for texts such as
  // "Ctrl+Shift+Z".
  WCHAR text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

// The sheet's tab control lies over its pages for the pointer, so the tests reach a control with the
// keyboard: the control takes the focus as the Tab key would give it.
void FocusControl(HWND control) { SetFocus(control); }

// A check box toggled with the space bar.
void ToggleCheck(HWND check) {
  // The space bar toggles only a focused check box, so the focus is moved first.
  FocusControl(check);
  wt::KeyDown(VK_SPACE);
  wt::KeyUp(VK_SPACE);
}

// Shows the sheet with both pages (the hot-key page first when asked), runs `act` on the shown
// page, then presses the button; true when every step passed.
bool RunSheet(CPgeOptGenral& general, CPgeOptHotKey& hotKeys, bool hotKeyPage,
              const std::function<void(wt::StepRunner&)>& act, int button, std::string& failure) {
  // The last argument is the start page's index: the hot-key page is added second, so it is 1.
  CPropertySheet sheet(u"Options Set", nullptr, hotKeyPage ? 1 : 0);
  sheet.AddPage(&general);
  sheet.AddPage(&hotKeys);
  CPropertyPage& shown = hotKeyPage ? static_cast<CPropertyPage&>(hotKeys) : general;
  wt::StepRunner steps;
  // DoModal runs as a step, and the next step waits up to 1000 for the chosen page to be visible
  // before act's steps follow.
  steps.Do("show", [&] { sheet.DoModal(); })
      .WaitUntil("shown", [&] { return shown.m_hWnd && IsWindowVisible(shown.m_hWnd); }, 1000);
  act(steps);
  // The sheet is closed by its button, and the run waits until the sheet's window is gone so that
  // OK or Cancel has finished with the options.
  steps.Do("press", [&] { sheet.PressButton(button); }).WaitUntil("closed", [&] { return !sheet.m_hWnd; }, 1000);
  const bool passed = steps.Run();
  // Only the first failure is passed back for the assert message.
  failure = steps.Failures().empty() ? "" : steps.Failures()[0];
  return passed;
}

// Focuses a key box and presses the keys: modifiers are held while the last key goes down.
std::function<void(wt::StepRunner&)> PressIn(CPgeOptHotKey& page, int box, std::vector<int> keys) {
  // The page is held by reference, so it must outlive the returned function, and the keys are
  // copied. Keys go down in order and come up in reverse: Ctrl+Shift+P presses Ctrl, Shift, P,
  // then releases P, Shift, Ctrl.
  return [&page, box, keys](wt::StepRunner& steps) {
    steps.Do("press", [&page, box, keys] {
      FocusControl(GetDlgItem(page.m_hWnd, box));
      for (int vk : keys) wt::KeyDown(vk);
      for (auto it = keys.rbegin(); it != keys.rend(); ++it) wt::KeyUp(*it);
    });
  };
}

}  // namespace

// With no language file loaded, the titles come from the page dialogs' own captions.
TEST(OptionPages, TabsShowTheDialogCaptionsWithoutALanguageFile) {
  CPgeOptGenral general;
  CPgeOptHotKey hotKeys;
  EXPECT_EQ(std::u16string(general.GetTitle()), u"General");
  EXPECT_EQ(std::u16string(hotKeys.GetTitle()), u"Hot Key Setting");
}

TEST(OptionPages, AKeyPressedInABoxIsShownAndStoredForItsActionOnOk) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::u16string shown;  // the pointer box's text after the press
    bool modified;         // the page counts as changed
    bool ctrl, shift, alt;
    int key;
  };
  // Alt and F10 arrive as system keys, which the page leaves alone; a modifier alone or an arrow is
  // refused, but the page still counts as changed.
  const Case cases[] = {
      {"Ctrl+Shift+P", {VK_CONTROL, VK_SHIFT, 'P'}, u"Ctrl+Shift+P", true, true, true, false, 'P'},
      {"a digit alone", {'5'}, u"5", true, false, false, false, '5'},
      {"Shift+F5", {VK_SHIFT, VK_F5}, u"Shift+F5", true, false, true, false, VK_F5},
      {"Shift alone", {VK_SHIFT}, u"Ctrl+Shift+P", true, true, true, false, 'P'},
      {"an arrow key", {VK_LEFT}, u"Ctrl+Shift+P", true, true, true, false, 'P'},
      {"Alt+K", {VK_MENU, 'K'}, u"Ctrl+Shift+P", false, true, true, false, 'P'},
      {"F10", {VK_F10}, u"Ctrl+Shift+P", false, true, true, false, 'P'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Action 2 is reset to Ctrl+Shift+P before each case because OK on the previous case wrote
    // into the same shared option.
    StoredKey(2).vSet(TRUE, TRUE, FALSE, TRUE, 'P');
    CPgeOptGenral general;
    CPgeOptHotKey hotKeys;
    std::u16string shown;
    std::string failure;
    auto act = [&](wt::StepRunner& steps) {
      PressIn(hotKeys, IDC_HOTKEY_POINTER, c.keys)(steps);
      steps.Do("read", [&] { shown = Text(GetDlgItem(hotKeys.m_hWnd, IDC_HOTKEY_POINTER)); })
          .Check("modified as expected", [&] { return (hotKeys.IsModified() != FALSE) == c.modified; })
          .Check("no character reached the box", [&] { return shown == c.shown; });
    };
    // The sheet starts on the hot-key page and is closed with OK, so the stored key afterwards
    // shows what the page wrote.
    ASSERT_TRUE(RunSheet(general, hotKeys, true, act, PSBTN_OK, failure)) << failure;
    const CHotKey& stored = StoredKey(2);
    EXPECT_EQ(stored.m_bCtrl != 0, c.ctrl);
    EXPECT_EQ(stored.m_bShift != 0, c.shift);
    EXPECT_EQ(stored.m_bAlt != 0, c.alt);
    EXPECT_EQ(stored.m_nKey, c.key);
    EXPECT_TRUE(stored.m_bEnabled);
  }
}

TEST(OptionPages, UncheckingAnActionDisablesItsBoxAndStoresItOffWithItsOldKeys) {
  // vSet takes ctrl, shift, alt, enabled and the key. Both actions start enabled with Ctrl+Shift,
  // and action 7 is the one behind the Zoom box.
  StoredKey(7).vSet(TRUE, TRUE, FALSE, TRUE, 'Z');
  StoredKey(0).vSet(TRUE, TRUE, FALSE, TRUE, 'H');
  CPgeOptGenral general;
  CPgeOptHotKey hotKeys;
  std::string failure;
  auto act = [&](wt::StepRunner& steps) {
    steps.Check("the boxes show the stored keys",
                [&] {
                  return Text(GetDlgItem(hotKeys.m_hWnd, IDC_HOTKEY_ZOOM)) == u"Ctrl+Shift+Z" &&
                         IsWindowEnabled(GetDlgItem(hotKeys.m_hWnd, IDC_HOTKEY_ZOOM));
                })
        .Do("uncheck Zoom", [&] { ToggleCheck(GetDlgItem(hotKeys.m_hWnd, IDC_HOTKEY_ZOOM_CHECK)); })
        .WaitUntil("its box disabled", [&] { return !IsWindowEnabled(GetDlgItem(hotKeys.m_hWnd, IDC_HOTKEY_ZOOM)); },
                   500)
        .Check("others stay enabled", [&] { return IsWindowEnabled(GetDlgItem(hotKeys.m_hWnd, IDC_HOTKEY_SWITCH)); });
  };
  ASSERT_TRUE(RunSheet(general, hotKeys, true, act, PSBTN_OK, failure)) << failure;
  EXPECT_FALSE(StoredKey(7).m_bEnabled);
  // A disabled action keeps its keys, so its text is unchanged.
  EXPECT_EQ(std::u16string(StoredKey(7).GetText()), u"Ctrl+Shift+Z");
  EXPECT_TRUE(StoredKey(0).m_bEnabled);
}

TEST(OptionPages, CancelKeepsTheStoredKeys) {
  StoredKey(2).vSet(TRUE, TRUE, FALSE, TRUE, 'P');
  CPgeOptGenral general;
  CPgeOptHotKey hotKeys;
  std::string failure;
  // A '7' is pressed in the pointer box, yet Cancel leaves the stored Ctrl+Shift+P untouched.
  ASSERT_TRUE(RunSheet(general, hotKeys, true, PressIn(hotKeys, IDC_HOTKEY_POINTER, {'7'}), PSBTN_CANCEL, failure))
      << failure;
  EXPECT_EQ(std::u16string(StoredKey(2).GetText()), u"Ctrl+Shift+P");
}

TEST(OptionPages, TheGeneralPageWritesItsThreeSettingsOnOk) {
  CZurererOption& option = GetAppContext()->m_option;
  option.m_bTopMost = TRUE;
  option.m_bCheckNewVersion = TRUE;
  option.m_bNotContinued = FALSE;
  CPgeOptGenral general;
  CPgeOptHotKey hotKeys;
  // Two of the page's members invert their options: m_bNoVersionCheck is the opposite of
  // m_bCheckNewVersion, and m_bDrawingContinued is the opposite of m_bNotContinued. Toggling all
  // three boxes and pressing OK therefore flips every option.
  EXPECT_EQ(general.m_bTopMost, TRUE);
  EXPECT_EQ(general.m_bNoVersionCheck, FALSE);
  EXPECT_EQ(general.m_bDrawingContinued, TRUE);
  std::string failure;
  auto act = [&](wt::StepRunner& steps) {
    for (int id : {IDC_OPT_TOPMOST, IDC_OPT_NO_VERSION_CHECK, IDC_OPT_DRAWING_CONTINUED}) {
      // The id is copied into each step because the loop variable is gone by the time the steps
      // run.
      steps.Do("toggle", [&general, id] { ToggleCheck(GetDlgItem(general.m_hWnd, id)); });
    }
  };
  ASSERT_TRUE(RunSheet(general, hotKeys, false, act, PSBTN_OK, failure)) << failure;
  EXPECT_FALSE(option.m_bTopMost);
  EXPECT_FALSE(option.m_bCheckNewVersion);
  EXPECT_TRUE(option.m_bNotContinued);
}

TEST(OptionPages, HelpOpensTheHotKeyPageOnlyFromTheHotKeyPage) {
  const std::filesystem::path help = std::filesystem::temp_directory_path() / "option-pages-help";
  std::filesystem::create_directories(help);
  std::ofstream(help / "4011.html") << "<html></html>";
  // The help setting names index.html in the folder, while the expected launch opens 4011.html
  // beside it, so only the setting's folder carries over.
  GetAppContext()->m_strHelpFile = CString(zurerer::FromUtf8((help / "index.html").string()).c_str());
  namespace st = zurerer::services::testing;
  struct Case {
    bool hotKeyPage;
    int control;
    std::vector<std::vector<std::string>> spawned;
  };
  const Case cases[] = {
      {true, IDC_HOTKEY_ZOOM_CHECK, {{"xdg-open", (help / "4011.html").string()}}},
      {false, IDC_OPT_TOPMOST, {}},
  };
  for (const Case& c : cases) {
    // The launch record is cleared per case, so the general-page case must show that F1 launched
    // nothing at all.
    st::ClearSpawnedPrograms();
    CPgeOptGenral general;
    CPgeOptHotKey hotKeys;
    CPropertyPage& page = c.hotKeyPage ? static_cast<CPropertyPage&>(hotKeys) : general;
    std::string failure;
    auto act = [&](wt::StepRunner& steps) {
      steps.Do("F1", [&] {
        FocusControl(GetDlgItem(page.m_hWnd, c.control));
        wt::KeyDown(VK_F1);
        wt::KeyUp(VK_F1);
      });
    };
    ASSERT_TRUE(RunSheet(general, hotKeys, c.hotKeyPage, act, PSBTN_CANCEL, failure)) << failure;
    EXPECT_EQ(st::SpawnedPrograms(), c.spawned);
  }
}
