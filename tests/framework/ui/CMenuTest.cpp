/*
 * Tests CMenu on a menu that FileMenuTemplate builds from bytes. It covers handle mapping, item
 * queries and edits, and which object destroys which handle. It also covers keyboard choice in a
 * tracked popup and the update-command pass that a frame runs when a popup opens. The tracked
 * cases start TrackPopupMenu in a step, then wait for a window of class #32768, send keys and wait
 * for the call to return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CWnd.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Command ids placed in the template and used in the frame's message map below.
constexpr UINT kMenuOpen = 201, kMenuClose = 202, kMenuQuit = 203;

// Writes a 16-bit value low byte first, the byte order in which the menu template is read.
void MenuPutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(static_cast<BYTE>(w & 0xFF));
  out.push_back(static_cast<BYTE>(w >> 8));
}
// Writes each UTF-16 unit of the string, followed by a zero terminator.
void MenuPutString(std::vector<BYTE>& out, const std::u16string& s) {
  for (char16_t c : s) MenuPutWord(out, c);
  MenuPutWord(out, 0);
}

// A classic menu template: one popup "File" with Open, Close and Quit.
std::vector<BYTE> FileMenuTemplate() {
  constexpr WORD kEnd = 0x0080;
  std::vector<BYTE> out;
  // Template header: a version word and an offset word, both zero for a classic template.
  MenuPutWord(out, 0);
  MenuPutWord(out, 0);
  // The popup is the last top-level item, so it carries kEnd; a popup item has no command id word.
  MenuPutWord(out, MF_POPUP | kEnd);
  MenuPutString(out, u"File");
  // Each popup item is written as flags, id and text. kEnd on Quit closes the popup's list.
  MenuPutWord(out, 0);
  MenuPutWord(out, kMenuOpen);
  MenuPutString(out, u"Open");
  MenuPutWord(out, 0);
  MenuPutWord(out, kMenuClose);
  MenuPutString(out, u"Close");
  MenuPutWord(out, kEnd);
  MenuPutWord(out, kMenuQuit);
  MenuPutString(out, u"Quit");
  return out;
}

TEST(CMenu, TemplateMenuIsQueriedEditedAndDestroyedWithItsObject) {
  auto bytes = FileMenuTemplate();
  HMENU handle = nullptr, subHandle = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenuIndirect(bytes.data()));
    handle = menu.m_hMenu;
    // A menu loaded by this object maps back to the same object.
    EXPECT_EQ(CMenu::FromHandle(handle), &menu);
    EXPECT_FALSE(menu.CreatePopupMenu()) << "one menu per object";
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    // GetSubMenu hands back a temporary wrapper for the popup; AfxDeleteTempMaps frees it below.
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    subHandle = file->m_hMenu;
    EXPECT_EQ(file->GetMenuItemCount(), 3u);
    EXPECT_EQ(file->GetMenuItemID(1), kMenuClose);
    WCHAR text[16] = {};
    // Looked up by command id, the call returns 4, the length of "Quit" without its terminator.
    EXPECT_EQ(file->GetMenuString(kMenuQuit, text, 16, MF_BYCOMMAND), 4);
    EXPECT_EQ(std::u16string(text), u"Quit");

    // Returns the item's previous state.
    EXPECT_EQ(menu.CheckMenuItem(kMenuOpen, MF_CHECKED), MF_UNCHECKED);  // found through the sub-menu
    EXPECT_EQ(file->GetMenuState(kMenuOpen, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    file->EnableMenuItem(kMenuClose, MF_GRAYED);
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    EXPECT_TRUE(file->ModifyMenu(kMenuQuit, MF_BYCOMMAND | MF_STRING, kMenuQuit, u"Exit"));
    EXPECT_EQ(file->GetMenuString(2, text, 16, MF_BYPOSITION), 4);
    EXPECT_EQ(std::u16string(text), u"Exit");
    EXPECT_TRUE(file->AppendMenu(MF_SEPARATOR));
    // Three items plus the separator make 4, and deleting Open at position 0 leaves 3.
    EXPECT_TRUE(file->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(file->GetMenuItemCount(), 3u);
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsMenu(subHandle)) << "a temporary wrapper never destroys its menu";
  }
  // The CMenu's destructor at the end of the block destroyed the loaded menu, and its popup with
  // it.
  EXPECT_FALSE(::IsMenu(handle));
  EXPECT_FALSE(::IsMenu(subHandle));
  EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
}

TEST(CMenu, TrackedPopupReturnsTheChosenCommand) {
  uitest::DrainQueue();
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr));
  owner.SetActiveWindow();
  wt::PumpMessages();
  auto bytes = FileMenuTemplate();
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenuIndirect(bytes.data()));
  CMenu* file = menu.GetSubMenu(0);
  file->EnableMenuItem(kMenuClose, MF_GRAYED);

  // The first Down selects Open, and three Downs reach Quit. Two Downs land on the grayed Close,
  // where Enter chooses nothing and Escape then ends the tracking with 0.
  struct Case {
    const char* name;
    std::vector<int> keys;
    BOOL expected;
  } cases[] = {
      {"first item", {VK_DOWN, VK_RETURN}, static_cast<BOOL>(kMenuOpen)},
      {"third item", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, static_cast<BOOL>(kMenuQuit)},
      {"enter on the grayed item does nothing", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
      {"escape chooses nothing", {VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    // Starts at -1, so a call that never returned cannot pass for a command or for 0.
    BOOL result = -1;
    bool done = false;
    wt::StepRunner steps;
    steps.Do("track", [&] {
           // With TPM_RETURNCMD, the chosen id, or 0, comes back as the return value.
           result = file->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, &owner);
           done = true;
         })
        .WaitUntil("shown", [] { return ::FindWindowW(u"#32768", nullptr) != nullptr; }, 200)
        .Do("keys", [&] {
          for (int vk : c.keys) {
            wt::KeyDown(vk);
            wt::KeyUp(vk);
          }
        })
        .WaitUntil("closed", [&] { return done; }, 200);
    ASSERT_TRUE(steps.Run()) << c.name << ": " << (steps.Failures().empty() ? "" : steps.Failures()[0]);
    EXPECT_EQ(result, c.expected) << c.name;
  }
  owner.DestroyWindow();
  uitest::DrainQueue();
}

class MenuUpdateFrame : public CFrameWnd {
 public:
  void OnQuit() {}
  // Update handler for Open: it checks the item and renames it while the popup opens.
  void OnUpdateOpen(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->SetText(u"Open again");
  }
  DECLARE_MESSAGE_MAP()
};
// Only Quit has a command handler, so Quit alone is expected to stay enabled.
BEGIN_MESSAGE_MAP(MenuUpdateFrame, CFrameWnd)
  ON_COMMAND(kMenuQuit, OnQuit)
  ON_UPDATE_COMMAND_UI(kMenuOpen, OnUpdateOpen)
END_MESSAGE_MAP()

TEST(CMenu, OpeningPopupRunsTheFramesUpdateHandlers) {
  uitest::DrainQueue();
  auto* frame = new MenuUpdateFrame;  // deletes itself when destroyed
  ASSERT_TRUE(frame->Create(nullptr, u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
  wt::PumpMessages();
  auto bytes = FileMenuTemplate();
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenuIndirect(bytes.data()));
  CMenu* file = menu.GetSubMenu(0);
  // A separator joins the three commands in the popup.
  ASSERT_TRUE(file->AppendMenu(MF_SEPARATOR));
  UINT openState = 0, closeState = 0, quitState = 0;
  WCHAR openText[32] = {};
  wt::StepRunner steps;
  // The frame is the owner, and the popup's update pass is routed through it.
  steps.Do("track", [&] { file->TrackPopupMenu(TPM_RETURNCMD, 100, 100, frame); })
      .WaitUntil("shown", [] { return ::FindWindowW(u"#32768", nullptr) != nullptr; }, 200)
      .Do("look", [&] {
        openState = file->GetMenuState(kMenuOpen, MF_BYCOMMAND);
        closeState = file->GetMenuState(kMenuClose, MF_BYCOMMAND);
        quitState = file->GetMenuState(kMenuQuit, MF_BYCOMMAND);
        file->GetMenuString(kMenuOpen, openText, 32, MF_BYCOMMAND);
        wt::KeyDown(VK_ESCAPE);
        wt::KeyUp(VK_ESCAPE);
      })
      .WaitUntil("closed", [] { return ::FindWindowW(u"#32768", nullptr) == nullptr; }, 200);
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(openState & (MF_CHECKED | MF_GRAYED), MF_CHECKED | MF_GRAYED) << "checked; no command handler: disabled";
  EXPECT_EQ(std::u16string(openText), u"Open again");
  EXPECT_EQ(closeState & MF_GRAYED, MF_GRAYED) << "no handler: disabled";
  EXPECT_EQ(quitState & (MF_CHECKED | MF_GRAYED), 0u);
  frame->DestroyWindow();
  uitest::DrainQueue();
}

}  // namespace
