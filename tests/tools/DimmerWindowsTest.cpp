// The spotlight and the curtain on the virtual desktop: their holes, grab strips, alpha, close
// button and drags, as the screen shows them.
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CCurtainWnd.h"
#include "tools/CSpotLightWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// One channel of a colour blended at that alpha over white, rounded to nearest as the desktop blends.
std::uint32_t OverWhite(std::uint32_t channel, int alpha) {
  return (channel * static_cast<std::uint32_t>(alpha) + 255u * static_cast<std::uint32_t>(255 - alpha) + 127u) / 255u;
}
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }
std::uint32_t GreyOverWhite(int alpha) {
  const std::uint32_t v = OverWhite(0, alpha);
  return Rgb(v, v, v);
}
std::uint32_t RingOverWhite(int alpha) { return Rgb(OverWhite(0, alpha), OverWhite(0, alpha), OverWhite(153, alpha)); }

class DimmerWindows : public ToolsTest {};

// On 1024 x 768 the spotlight window spans (-2, -2)-(1026, 770); its hole is the circle in the
// client square (321, 193)-(707, 579), on the screen (319, 191)-(705, 577), centre (512, 384).
TEST_F(DimmerWindows, SpotlightShowsTheDesktopInItsHoleABlueRingAroundAndDarknessElsewhere) {
  ControlCenter().bDraw(0);
  wt::PumpMessages();
  CSpotLightWnd* spot = ControlCenter().m_pSpotLightWnd;
  EXPECT_EQ(spot->GetHole(), CRect(321, 193, 707, 579));
  struct Probe {
    const char* where;
    int x, y;
    std::uint32_t colour;
  };
  const Probe probes[] = {
      {"hole centre", 512, 384, kWallpaper},       {"just inside the hole's top", 512, 193, kWallpaper},
      {"ring above the hole", 512, 186, RingOverWhite(200)}, {"ring left of the hole", 313, 384, RingOverWhite(200)},
      {"dark above the ring", 512, 170, GreyOverWhite(200)}, {"dark corner", 0, 767, GreyOverWhite(200)},
      {"dark right edge", 1023, 384, GreyOverWhite(200)},
  };
  for (const Probe& p : probes) EXPECT_EQ(wt::ScreenPixel(p.x, p.y), p.colour) << p.where;
  // Clicks in the hole reach whatever is below.
  EXPECT_NE(WindowFromPoint(POINT{512, 384}), spot->GetSafeHwnd());
  EXPECT_EQ(WindowFromPoint(POINT{10, 700}), spot->GetSafeHwnd());
}

TEST_F(DimmerWindows, CloseButtonSitsTopRightAndEndsTheTool) {
  ControlCenter().bDraw(0);
  wt::PumpMessages();
  CSpotLightWnd* spot = ControlCenter().m_pSpotLightWnd;
  CWnd* button = spot->GetDlgItem(CDimmerWnd::kCloseButtonId);
  ASSERT_NE(button, nullptr);
  CRect r;
  button->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(966, 3, 1014, 51));
  // The red disc of the picture, through the window's alpha.
  EXPECT_EQ(wt::ScreenPixel(990, 9), Rgb(OverWhite(208, 200), OverWhite(48, 200), OverWhite(48, 200)));
  neighbours_.calls.clear();
  wt::Click(990, 9);
  wt::PumpMessages();
  EXPECT_FALSE(::IsWindow(spot->GetSafeHwnd()));
  EXPECT_EQ(ControlCenter().m_nMode, 0);
  EXPECT_EQ(ControlCenter().m_nTool, 15);
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"style 15"}));
}

TEST_F(DimmerWindows, TransparencyCommandsSetTheAlphaOfTheDarkArea) {
  struct Row {
    UINT command;
    int alpha;
  };
  const Row rows[] = {{34025, 255}, {34028, 179}, {34026, 128}, {34027, 51}};
  for (int tool : {0, 1}) {
    ControlCenter().bDraw(tool);
    CWnd* w = tool == 0 ? static_cast<CWnd*>(ControlCenter().m_pSpotLightWnd) : ControlCenter().m_pCurtainWnd;
    for (const Row& r : rows) {
      w->SendMessage(WM_COMMAND, r.command, 0);
      wt::PumpMessages();
      EXPECT_EQ(wt::ScreenPixel(5, 760), GreyOverWhite(r.alpha)) << "tool " << tool << " command " << r.command;
    }
    w->SendMessage(WM_COMMAND, CDimmerWnd::kExitCommand, 0);
    EXPECT_FALSE(::IsWindow(w->GetSafeHwnd()));
    EXPECT_EQ(ControlCenter().m_nTool, 15);
  }
}

TEST_F(DimmerWindows, SpotlightRingDragsTheHoleAnywhereAndTheDarkAreaDoesNot) {
  ControlCenter().bDraw(0);
  wt::PumpMessages();
  CSpotLightWnd* spot = ControlCenter().m_pSpotLightWnd;
  const CRect start = spot->GetHole();
  // A press in the dark area outside the ring does nothing.
  wt::MouseMove(100, 100);
  wt::MouseDown(1);
  wt::MouseMove(300, 300);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(spot->GetHole(), start);
  // A drag on the ring moves the hole with the mouse, even off the screen.
  wt::MouseMove(512, 186);
  wt::MouseDown(1);
  wt::MouseMove(612, 236);
  wt::MouseMove(-400, 236);
  wt::MouseUp(1);
  wt::PumpMessages();
  CRect moved = start;
  moved.OffsetRect(-912, 50);
  EXPECT_EQ(spot->GetHole(), moved);
  EXPECT_EQ(wt::ScreenPixel(512, 434), GreyOverWhite(200));
}

// The curtain's band is rows 129-643 of the window (127-641 on the screen), the whole width.
TEST_F(DimmerWindows, CurtainEdgesDragWithinTheirLimits) {
  ControlCenter().bDraw(1);
  wt::PumpMessages();
  CCurtainWnd* curtain = ControlCenter().m_pCurtainWnd;
  EXPECT_EQ(curtain->GetHole(), CRect(0, 129, 1026, 643));
  EXPECT_EQ(wt::ScreenPixel(512, 384), kWallpaper);
  EXPECT_EQ(wt::ScreenPixel(0, 127), kWallpaper);
  EXPECT_EQ(wt::ScreenPixel(512, 122), RingOverWhite(200));
  EXPECT_EQ(wt::ScreenPixel(512, 645), RingOverWhite(200));
  EXPECT_EQ(wt::ScreenPixel(512, 100), GreyOverWhite(200));
  EXPECT_EQ(wt::ScreenPixel(1023, 767), GreyOverWhite(200));
  // A press inside the band is not the curtain's.
  EXPECT_NE(WindowFromPoint(POINT{512, 384}), curtain->GetSafeHwnd());
  // The upper edge stops at row 20, the lower one at row 750 (20 above the window's bottom).
  wt::MouseMove(512, 122);
  wt::MouseDown(1);
  wt::MouseMove(512, 0);
  wt::MouseUp(1);
  wt::MouseMove(512, 645);
  wt::MouseDown(1);
  wt::MouseMove(512, 767);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(curtain->GetHole(), CRect(0, 20, 1026, 750));
  EXPECT_EQ(wt::ScreenPixel(512, 25), kWallpaper);
  EXPECT_EQ(wt::ScreenPixel(512, 752), RingOverWhite(200));
  // Nothing keeps the upper edge above the lower one.
  wt::MouseMove(512, 12);
  wt::MouseDown(1);
  wt::MouseMove(512, 760);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(curtain->GetHole().top, 762);
}

}  // namespace

namespace {

void Press(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
}

bool MenuShown() { return FindWindowW(u"#32768", nullptr) != nullptr; }

// The right button opens the short menu: its "Trans Indepth" items set the alpha, "Exit" ends the tool.
TEST_F(DimmerWindows, RightClickMenuSetsTheTransparencyAndExits) {
  ControlCenter().bDraw(1);
  wt::PumpMessages();
  CCurtainWnd* curtain = ControlCenter().m_pCurtainWnd;
  wt::StepRunner runner;
  runner.Do("right-click the dark area", [] { wt::Click(100, 60, 3); })
      .WaitUntil("the menu shows", MenuShown, 100)
      .Do("Trans Indepth, 80%", [] {
        Press(VK_DOWN);
        Press(VK_RIGHT);
        Press(VK_DOWN);
        Press(VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
      })
      .WaitUntil("the menu closed", [] { return !MenuShown(); }, 200)
      .Check("alpha 51", [] { return wt::ScreenPixel(5, 760) == GreyOverWhite(51); })
      .Do("right-click again", [] { wt::Click(100, 60, 3); })
      .WaitUntil("the menu shows again", MenuShown, 100)
      .Do("Exit", [] {
        Press(VK_DOWN);
        Press(VK_DOWN);
        Press(VK_RETURN);
      })
      .WaitUntil("the curtain is gone", [curtain] { return !::IsWindow(curtain->GetSafeHwnd()); }, 200);
  EXPECT_TRUE(runner.Run()) << (runner.Failures().empty() ? "" : runner.Failures().front());
  EXPECT_EQ(ControlCenter().m_nTool, 15);
  EXPECT_EQ(ControlCenter().m_nMode, 0);
}

}  // namespace
