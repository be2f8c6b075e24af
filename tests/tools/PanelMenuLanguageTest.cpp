// The panel's menu resource in the current language: the tray icon's menu and the spotlight's and
// curtain's short helper menu take a language file's texts and the built-in ones without it; and
// the File menu's commands carry their images.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPToolBarImages.h"
#include "platform/base/WideString.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "support/Localisation.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CDimmerWnd.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace st = zurerer::services::testing;
namespace fs = std::filesystem;

namespace {

// Every item of the menu, depth-first: "text" for commands and popups, "-" for separators,
// popups followed by their items in brackets.
std::string LanguageMenuDump(HMENU menu) {
  std::string out;
  for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
    if (pos) out += ",";
    if (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) {
      out += "-";
      continue;
    }
    WCHAR text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(pos), text, 64, MF_BYPOSITION);
    out += zurerer::ToUtf8(text);
    if (HMENU sub = GetSubMenu(menu, pos)) out += "[" + LanguageMenuDump(sub) + "]";
  }
  return out;
}

class PanelMenuLanguage : public ToolsTest {
 protected:
  void TearDown() override {
    if (CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu()) menu->DestroyWindow();
    st::SetFakeTrayPresent(true);  // the desktop's default: a tray is there
    Use("[Main]\r\nLanguage=0\r\n");
    ToolsTest::TearDown();
  }
  static std::string Folder() { return zurerer::test::ProgramFolder() + "/Language"; }
  // Starts the language layer with this Config.ini beside a German language file.
  static void Use(const std::string& config) {
    fs::create_directories(Folder());
    std::ofstream(Folder() + "/Deutsch.lng", std::ios::binary)
        << "[Language]\r\nLanguage=1031\r\n[1]\r\n|4=Helfer\r\n|4|0=Abdunkeln\r\n34023=Ende\r\n26027=&Fenster zeigen\r\n";
    std::ofstream(Folder() + "/Config.ini", std::ios::binary) << config;
    LangInit(CDlgControl::kFirstLanguageCommand, CDlgControl::kFirstLanguageCommand, u"Language", nullptr);
  }
  // The tray icon's menu as a right click on the icon opens it.
  std::vector<std::string> TrayMenu() {
    st::SetFakeTrayPresent(true);
    auto* panel = new CDlgControl;  // deletes itself with its window
    EXPECT_TRUE(panel->bCreate());
    panel->SendMessage(CDlgControl::WM_TRAY_NOTIFY, CDlgControl::kTrayIconId, WM_RBUTTONUP);
    std::vector<std::string> texts;
    if (CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu()) {
      for (int i = 0; i < menu->GetItemCount(); ++i) texts.push_back(Utf8(menu->GetItemText(i)));
      menu->DestroyWindow();
    }
    panel->DestroyWindow();
    return texts;
  }
};

TEST_F(PanelMenuLanguage, TheHelperMenuOfTheDimmersTakesTheLanguagesTexts) {
  const struct {
    const char* config;
    const char* menu;
  } rows[] = {
      {"[Main]\r\nLanguage=0\r\n", "Trans Indepth[0%,30%,50%,80%],Exit"},
      {"[Main]\r\nLanguage=1031\r\n", "Abdunkeln[0%,30%,50%,80%],Ende"},
  };
  for (const auto& r : rows) {
    Use(r.config);
    CMenu menu;
    ASSERT_TRUE(CDimmerWnd::LoadHelperMenu(menu));
    EXPECT_EQ(LanguageMenuDump(menu.GetSubMenu(CDimmerWnd::kHelperPopup)->m_hMenu), r.menu) << r.config;
    const UINT ids[] = {34025, 34028, 34026, 34027};
    CMenu* depth = menu.GetSubMenu(CDimmerWnd::kHelperPopup)->GetSubMenu(0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(depth->GetMenuItemID(i), ids[i]);
  }
}

TEST_F(PanelMenuLanguage, TheTrayMenuTakesTheLanguagesTexts) {
  Use("[Main]\r\nLanguage=1031\r\n");
  EXPECT_EQ(TrayMenu(), (std::vector<std::string>{"&About Zurerer...", "", "&Fenster zeigen", "E&xit"}));
  Use("[Main]\r\nLanguage=0\r\n");
  EXPECT_EQ(TrayMenu(), (std::vector<std::string>{"&About Zurerer...", "", "&Show Window", "E&xit"}));
}

TEST_F(PanelMenuLanguage, TheFileMenusCommandsCarryTheirImages) {
  auto* panel = new CDlgControl;  // deletes itself with its window
  ASSERT_TRUE(panel->bCreate());
  std::vector<int> images;
  for (UINT id : {57600u, 57601u, 57604u, 57670u, 33789u, 57665u, 57664u}) {
    images.push_back(CBCGPToolBar::GetCommandImage(id));
    EXPECT_GE(images.back(), 0) << id;
  }
  for (std::size_t i = 1; i < images.size(); ++i) EXPECT_NE(images[i], images[i - 1]);
  // The folder of Open: its left edge in the folder's colour, its inside clear.
  const std::vector<std::uint32_t>& open = CBCGPToolBar::GetMenuImages().GetImagePixels(images[1]);
  const int width = CBCGPToolBar::GetMenuImages().GetImageSize().cx;
  ASSERT_FALSE(open.empty());
  EXPECT_EQ(open[static_cast<std::size_t>(5 * width + 1)], 0xFFC09020u);
  EXPECT_EQ(open[static_cast<std::size_t>(8 * width + 7)], 0u);
}

}  // namespace
