// The presentation tools on a real X server while another program has the keyboard: the default
// hot keys, pressed there, open their tools; the screen-covering tools cover that program and Esc
// ends them; the magnifier follows the pointer; the panel's tools pane starts a tool and drops a picker.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/CAppContext.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/e2e/E2ESession.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"
#include "tools/CFullZoomWnd.h"
#include "tools/CLightWnd.h"
#include "tools/CSpotLightWnd.h"
#include "tools/CCurtainWnd.h"
#include "tools/CZoomWnd.h"

namespace {

using e2e::PumpUntil;
using e2e::TheSession;

constexpr std::uint32_t kOther = 0x4080C0;
constexpr std::uint32_t kRoot = 0x202020;

e2e::XTestClient& Client() { return TheSession().client; }

bool Visible(CWnd* w) { return ::IsWindow(w->GetSafeHwnd()) && w->IsWindowVisible(); }

class ToolsX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = TheSession();
    ASSERT_TRUE(s.up) << s.error;
    GetAppContext()->m_option.vSetDefault();
    // The panel docks and hides as the program starts; its first hiding would show the auto-hide
    // notice, and while that popup slides in on a real server none of our windows stays active, so
    // the tools here would not get their Esc.
    GetAppContext()->m_option.m_nAutoHideNoticeCount = CDeskBarDlg::kNoticeLimit;
    // The panel floats, so that it stays where the tests click its buttons when a tool takes the
    // activation (docked it would hide at its edge).
    GetAppContext()->m_option.m_bDocking = FALSE;
    ControlCenter().bInit();
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    panel_->SetWindowPos(nullptr, 800, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Client().SetRootColour(kRoot);
    Client().ShowOtherWindow(100, 100, 600, 400, kOther);
    ASSERT_TRUE(Shows(400, 300, kOther));
  }
  void TearDown() override {
    e2e::SaveScreenIfFailed();
    ControlCenter().vEnd();
    CControlCenter& c = ControlCenter();
    c.m_nMode = 0, c.m_nTool = 15, c.m_bPaused = FALSE, c.m_bZoomOn = FALSE, c.m_bPointerOn = FALSE;
    if (::IsWindow(panel_->GetSafeHwnd())) panel_->DestroyWindow();
    Client().HideOtherWindow();
    e2e::PumpFor(50);
  }
  static bool Shows(int x, int y, std::uint32_t rgb) {
    return PumpUntil([&] { return Client().Grab(x, y, 1, 1)[0] == rgb; });
  }
  static bool DoesNotShow(int x, int y, std::uint32_t rgb) {
    return PumpUntil([&] { return Client().Grab(x, y, 1, 1)[0] != rgb; });
  }
  // Ctrl+Shift+key in the other program.
  static void HotKey(const std::string& key) {
    Client().Key("Control_L", true);
    Client().Key("Shift_L", true);
    Client().Key(key, true);
    Client().Key(key, false);
    Client().Key("Shift_L", false);
    Client().Key("Control_L", false);
  }
  static void Esc() {
    Client().Key("Escape", true);
    Client().Key("Escape", false);
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(ToolsX11, SpotlightAndCurtainCoverTheOtherProgramAndEscEndsThem) {
  struct Row {
    const char* key;
    int tool;
    POINT dark;   // over the other program, outside the clear area
    POINT clear;  // inside it
  };
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const Row rows[] = {{"s", 0, {150, 150}, {GetSystemMetrics(SM_CXSCREEN) / 2, height / 2}},
                      {"c", 1, {400, 105}, {400, height / 2}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    ASSERT_TRUE(Shows(r.dark.x, r.dark.y, kOther));
    // The pointer rests on the dark area: on a server without a window manager the keyboard follows
    // the pointer, and in the clear area it would go to the other program.
    Client().MoveTo(r.dark.x, r.dark.y);
    HotKey(r.key);
    CWnd* w = r.tool == 0 ? static_cast<CWnd*>(ControlCenter().m_pSpotLightWnd) : ControlCenter().m_pCurtainWnd;
    ASSERT_TRUE(PumpUntil([&] { return Visible(w); }));
    EXPECT_EQ(ControlCenter().m_nTool, r.tool);
    EXPECT_TRUE(DoesNotShow(r.dark.x, r.dark.y, kOther)) << "darkened";
    EXPECT_TRUE(Shows(r.clear.x, r.clear.y, kOther)) << "clear";
    Esc();
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(w->GetSafeHwnd()); })) << "Esc ends it";
    EXPECT_TRUE(Shows(r.dark.x, r.dark.y, kOther));
  }
}

// The spotlight's hole and the curtain's band are outside their windows: clicks there reach the
// other program.
TEST_F(ToolsX11, ClicksInTheClearAreaReachTheOtherProgram) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  for (int tool : {0, 1}) {
    SCOPED_TRACE(tool);
    ControlCenter().bDraw(tool);
    CWnd* w = tool == 0 ? static_cast<CWnd*>(ControlCenter().m_pSpotLightWnd) : ControlCenter().m_pCurtainWnd;
    ASSERT_TRUE(PumpUntil([&] { return Visible(w); }));
    ASSERT_TRUE(tool == 0 ? DoesNotShow(150, 150, kOther) : DoesNotShow(400, 105, kOther));
    Client().TakeOtherClicks();
    Client().Click(width / 2, height / 2);
    EXPECT_TRUE(PumpUntil([] { return Client().TakeOtherClicks() > 0; }));
    ControlCenter().bDraw(tool);  // a second choice ends it
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(w->GetSafeHwnd()); }));
  }
}

TEST_F(ToolsX11, FullScreenZoomShowsTheFrozenScreenDoubledAndEscEndsIt) {
  Client().MoveTo(0, 0);
  HotKey("f");
  ASSERT_TRUE(PumpUntil([] { return Visible(ControlCenter().m_pFullZoomWnd); }));
  // The pan starts at the pointer (0, 0): (150, 150) shows the copy's (75, 75), the bare root.
  EXPECT_TRUE(Shows(150, 150, kRoot));
  EXPECT_TRUE(Shows(300, 300, kOther));
  Esc();
  EXPECT_TRUE(PumpUntil([] { return !::IsWindow(ControlCenter().m_pFullZoomWnd->GetSafeHwnd()); }));
  EXPECT_EQ(ControlCenter().m_nTool, 15);
  EXPECT_TRUE(Shows(150, 150, kOther));
}

TEST_F(ToolsX11, LightsOffBlacksOutTheOtherProgramAndEscEndsIt) {
  ControlCenter().bOnLight();
  EXPECT_TRUE(Shows(150, 150, 0x000000));
  EXPECT_TRUE(Shows(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1, 0x000000));
  Esc();
  EXPECT_TRUE(PumpUntil([] { return !::IsWindow(ControlCenter().m_pLightWnd->GetSafeHwnd()); }));
  EXPECT_TRUE(Shows(150, 150, kOther));
}

TEST_F(ToolsX11, MagnifierFollowsThePointer) {
  Client().MoveTo(100, 100);
  HotKey("z");
  CZoomWnd* zoom = ControlCenter().m_pZoomWnd;
  ASSERT_TRUE(PumpUntil([&] { return Visible(zoom); }));
  auto at = [&](int x, int y) {
    CRect r;
    zoom->GetWindowRect(&r);
    return r.left == x && r.top == y;
  };
  EXPECT_TRUE(PumpUntil([&] { return at(290, 150); }));
  Client().MoveTo(300, 200);
  EXPECT_TRUE(PumpUntil([&] { return at(490, 250); }));
  HotKey("z");
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(zoom->GetSafeHwnd()); }));
}

TEST_F(ToolsX11, TheOtherHotKeysRunTheirActions) {
  HotKey("h");
  EXPECT_TRUE(PumpUntil([] { return ControlCenter().m_bPaused == TRUE; }));
  HotKey("h");
  EXPECT_TRUE(PumpUntil([] { return ControlCenter().m_bPaused == FALSE; }));
  HotKey("p");
  EXPECT_TRUE(PumpUntil([] { return ControlCenter().m_bPointerOn == TRUE; }));
  HotKey("d");
  EXPECT_TRUE(PumpUntil([] { return ControlCenter().m_nTool == 3 && ControlCenter().m_nMode == 2; }));
}

// The panel's tools pane: a click on its Close Light button blacks out the screen, and Line drops
// the arrow picker right under its button without starting the tool yet.
TEST_F(ToolsX11, ToolsPaneButtonsStartToolsAndDropPickers) {
  panel_->SetWindowPos(nullptr, 700, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  e2e::PumpFor(50);
  panel_->SendMessage(WM_USER + 100, 0, CDlgControl::kTools);
  CToolsWnd& tools = panel_->m_wndTools;
  ASSERT_TRUE(PumpUntil([&] { return Visible(&tools); }));
  const auto button = [](CExtToolBar& bar, int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    bar.ClientToScreen(&r);
    return r;
  };
  const CPoint light = button(tools.m_tbIndicator, 5).CenterPoint();
  Client().Click(light.x, light.y);
  EXPECT_TRUE(Shows(150, 150, 0x000000));
  Esc();
  EXPECT_TRUE(PumpUntil([] { return !::IsWindow(ControlCenter().m_pLightWnd->GetSafeHwnd()); }));
  EXPECT_TRUE(Shows(150, 150, kOther));

  const CRect line = button(tools.m_tbDraw, 0);
  Client().Click(line.CenterPoint().x, line.CenterPoint().y);
  ASSERT_TRUE(PumpUntil([&] { return Visible(&tools.m_pickArrow); }));
  CRect shown;
  tools.m_pickArrow.GetWindowRect(&shown);
  EXPECT_EQ(shown.TopLeft(), CPoint(line.left, line.bottom));
  EXPECT_TRUE(Shows(shown.left, shown.top, 0x000000)) << "the picker's frame on the screen";
  EXPECT_EQ(ControlCenter().m_nTool, 15) << "the line tool waits for the choice";
}

}  // namespace
