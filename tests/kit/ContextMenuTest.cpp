#include <gtest/gtest.h>

#include "framework/ui/CMenu.h"
#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPWorkspace.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/kit/data/KitTest.h"

namespace wt = zurerer::window::testing;

namespace {

// A host that greys Beta whenever a menu for it is about to open, and notes the registered
// toolbar-reset message.
class UpdatingHost : public kittest::CommandHost {
 public:
  UpdatingHost() : CommandHost(100, 100, 200, 100) {}
  UINT resetFrom = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INITMENUPOPUP)
      ::EnableMenuItem(reinterpret_cast<HMENU>(wParam), ID_KIT_BETA, MF_BYCOMMAND | MF_GRAYED);
    if (message == BCGM_RESETTOOLBAR) {
      resetFrom = static_cast<UINT>(wParam);
      return 0;
    }
    return CommandHost::WindowProc(message, wParam, lParam);
  }
};

TEST(ContextMenuManager, MenuOpensRightAlignedWithTheOwnersStatesAndPostsTheChoice) {
  CBCGPWorkspace workspace;
  ASSERT_TRUE(workspace.InitContextMenuManager());
  EXPECT_FALSE(workspace.InitContextMenuManager());  // once only
  UpdatingHost host;
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_KIT_MENU));
  CBCGPPopupMenu* popup = workspace.GetContextMenuManager()->ShowPopupMenu(
      menu.GetSubMenu(0)->GetSafeHmenu(), 500, 300, &host, TRUE, TRUE);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CBCGPPopupMenu::GetActiveMenu(), popup);
  CRect rect;
  popup->GetWindowRect(&rect);
  EXPECT_EQ(rect.right, 500);
  EXPECT_EQ(rect.top, 300);
  // The items start inside the classic look's border.
  EXPECT_EQ(popup->GetItemRect(0).TopLeft(), CPoint(3, 3));
  EXPECT_FALSE(popup->IsItemEnabled(2));  // Beta, greyed by the owner's update
  EXPECT_TRUE(popup->IsItemEnabled(0));
  // The caller's menu is untouched: the popup shows a copy.
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuState(ID_KIT_BETA, MF_BYCOMMAND) & MF_GRAYED, 0u);
  wt::StepRunner steps;
  steps.Do("down, enter", [&] {
         for (int vk : {VK_DOWN, VK_RETURN}) {
           wt::KeyDown(vk);
           wt::KeyUp(vk);
         }
       })
      .WaitUntil("chosen", [&] { return !host.commands.empty(); }, 200);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(host.commands, std::vector<UINT>{ID_KIT_LINE});
  EXPECT_EQ(CBCGPPopupMenu::GetActiveMenu(), nullptr);
}

TEST(ContextMenuManager, ToolBarLoadTellsItsOwnerOfTheReset) {
  UpdatingHost host;
  CBCGPToolBar bar;
  ASSERT_TRUE(bar.CreateEx(&host));
  ASSERT_TRUE(bar.LoadToolBar(IDR_KIT_TOOLS));
  EXPECT_EQ(host.resetFrom, static_cast<UINT>(IDR_KIT_TOOLS));
  EXPECT_FALSE(bar.LoadToolBar(IDM_KIT_MENU));  // no toolbar resource of that id
  EXPECT_EQ(bar.GetCount(), 4);
}

}  // namespace
