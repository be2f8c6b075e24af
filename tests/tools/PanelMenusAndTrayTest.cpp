// The control panel's File menu, its tray icon (and the iconifying without one) and its help keys.
#include <filesystem>
#include <fstream>

#include "app/CAppContext.h"
#include "app/CZurererApp.h"
#include "kit/CBCGPPopupMenu.h"
#include "platform/base/WideString.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace st = zurerer::services::testing;

namespace {

// Fixture that builds a real control panel for each test, with or without a fake system tray, and
// closes any popup menu a test leaves open.
class PanelMenus : public ToolsTest {
 protected:
  // The fake tray is set before the panel is created, so the tray icon is added, or left out, as
  // the panel starts. The pump then handles messages posted during creation before the test looks
  // at the panel.
  void Make(bool tray) {
    st::SetFakeTrayPresent(tray);
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::PumpMessages();
  }
  // The open popup is closed first so it does not outlive the panel. The tray comes back so that
  // the next test starts from the default.
  void TearDown() override {
    if (CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu()) menu->DestroyWindow();
    st::SetFakeTrayPresent(true);  // the desktop's default: a tray is there
    ToolsTest::TearDown();
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

// One icon is registered for the panel's own window. Minimise hides the panel and a click on that
// icon shows it again. Closing the panel removes the icon and posts the quit message.
TEST_F(PanelMenus, TheTrayIconBringsThePanelBackAndGoesWithTheClose) {
  Make(true);
  const auto icons = st::FakeTrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].hwnd, panel_->m_hWnd);
  EXPECT_EQ(icons[0].id, 112u);
  EXPECT_EQ(icons[0].callbackMessage, static_cast<UINT>(WM_USER + 110));
  EXPECT_TRUE(icons[0].tip == u"Zurerer");
  EXPECT_NE(icons[0].icon, nullptr);
  EXPECT_EQ(panel_->SendMessage(WM_GETICON, ICON_BIG), reinterpret_cast<LRESULT>(icons[0].icon))
      << "the panel's window carries the same program icon";

  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_MINIMIZE, BN_CLICKED));
  EXPECT_FALSE(panel_->IsWindowVisible()) << "hidden, not iconified, while the tray icon can bring it back";
  // This click carries the right callback message but icon id 113, not 112, so the panel has to
  // check the id in wParam and stays hidden.
  panel_->SendMessage(WM_USER + 110, 113, WM_LBUTTONDOWN);
  EXPECT_FALSE(panel_->IsWindowVisible()) << "another icon's click is not ours";
  ASSERT_TRUE(st::ClickFakeTrayIcon(panel_->m_hWnd, 112, WM_LBUTTONDOWN));
  wt::PumpMessages();
  EXPECT_TRUE(panel_->IsWindowVisible());

  panel_->SendMessage(WM_CLOSE);
  EXPECT_TRUE(st::FakeTrayIcons().empty());
  MSG quit{};
  // PM_REMOVE takes the WM_QUIT out of the queue, so later message pumps in the run do not meet
  // it.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// With no tray, Minimise iconifies the panel instead of hiding it, and ID_SHOW_WINDOW restores it
// to a visible, non-iconic window.
TEST_F(PanelMenus, WithoutATrayMinimiseIconifies) {
  Make(false);
  EXPECT_TRUE(st::FakeTrayIcons().empty());
  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_MINIMIZE, BN_CLICKED));
  EXPECT_TRUE(panel_->IsIconic());
  // A second start of the program (or the tray menu) asks for the panel back.
  panel_->SendMessage(WM_COMMAND, ID_SHOW_WINDOW);
  wt::PumpMessages();
  EXPECT_FALSE(panel_->IsIconic());
  EXPECT_TRUE(panel_->IsWindowVisible());
}

// In the first row the panel sits at the screen's bottom, and the menu is expected to end exactly
// at the button's top. In the second row the panel is 300 pixels above the screen, so the menu is
// expected to start at y 0. In both rows the menu's left edge matches the button's.
TEST_F(PanelMenus, TheFileMenuOpensUpwardsAndStaysOnTheScreen) {
  Make(false);
  const struct {
    int panelTop;
    const char* where;
  } rows[] = {{kScreenHeight - CDlgControl::kMinHeight, "above the Menu button"}, {-300, "at the screen's top"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.where);
    panel_->SetWindowPos(nullptr, 100, r.panelTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_MENU, BN_CLICKED));
    CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    CRect button, shown;
    panel_->m_btnMenu.GetWindowRect(&button);
    menu->GetWindowRect(&shown);
    EXPECT_EQ(shown.left, button.left);
    // Only the -300 row is not positive, so it alone checks the clamp to the screen's top.
    if (r.panelTop > 0)
      EXPECT_EQ(shown.bottom, button.top);
    else
      EXPECT_EQ(shown.top, 0);
    EXPECT_GT(shown.Height(), 0);
    menu->DestroyWindow();
  }
}

// Each of the five tabs maps to its own page, which is written into a temp folder that the help
// file setting points into. WM_HELP must spawn xdg-open once, with that page's full path.
TEST_F(PanelMenus, F1OpensTheHelpTopicOfTheCurrentTab) {
  Make(false);
  const std::filesystem::path help = std::filesystem::temp_directory_path() / "panel-help";
  std::filesystem::create_directories(help);
  for (const char* topic : {"4003", "4004", "4015", "4016", "4005"})
    std::ofstream(help / (std::string(topic) + ".html")) << "<html></html>";
  GetAppContext()->m_strHelpFile = CString(zurerer::FromUtf8((help / "index.html").string()).c_str());
  const struct {
    int tab;
    const char* page;
  } rows[] = {{0, "4003.html"}, {1, "4004.html"}, {2, "4015.html"}, {3, "4016.html"}, {4, "4005.html"}};
  for (const auto& r : rows) {
    // Cleared for each row, so the expectation sees only the spawn from this row's WM_HELP.
    st::ClearSpawnedPrograms();
    panel_->m_tab.SetCurSel(r.tab);
    wt::PumpMessages();
    EXPECT_TRUE(panel_->SendMessage(WM_HELP));
    EXPECT_EQ(st::SpawnedPrograms(), (std::vector<std::vector<std::string>>{{"xdg-open", (help / r.page).string()}}))
        << r.tab;
  }
  // Empties the setting so that later tests do not inherit the temp folder.
  GetAppContext()->m_strHelpFile.Empty();
}

}  // namespace
