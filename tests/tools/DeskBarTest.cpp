// The desk bar's geometry on the 1024 x 768 test screen: the edge a point chooses, the rectangle
// at an edge, the shown and hidden places, the saved rectangle fitted at start and kept at close.
#include "app/CAppContext.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CDeskBarDlg.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

std::string SidesText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

using DeskBar = ToolsTest;

TEST_F(DeskBar, APointChoosesTheEdgeItLiesTowardsAndTheDiagonalTieGoesLeftOrRight) {
  const struct {
    POINT pt;
    int edge;
  } rows[] = {
      {{512, 384}, CDeskBarDlg::kFloating}, {{100, 100}, CDeskBarDlg::kFloating}, {{0, 0}, 0},
      {{1023, 767}, 2},  {{512, 0}, 1},  {{512, 767}, 3},  {{0, 384}, 0},  {{1023, 384}, 2},  {{5, 0}, 1},
  };
  for (const auto& r : rows) EXPECT_EQ(CDeskBarDlg::GetEdgeFromPoint(r.pt), r.edge) << r.pt.x << "," << r.pt.y;

  // Ctrl is held in a window of the program, which then knows its state.
  auto* panel = new CDlgControl;
  ASSERT_TRUE(panel->bCreate());
  panel->SetForegroundWindow();
  panel->SetFocus();
  wt::PumpMessages();
  wt::KeyDown(VK_CONTROL);
  wt::PumpMessages();
  EXPECT_EQ(CDeskBarDlg::GetEdgeFromPoint({0, 384}), CDeskBarDlg::kFloating) << "Ctrl held floats";
  wt::KeyUp(VK_CONTROL);
  wt::PumpMessages();
  EXPECT_EQ(CDeskBarDlg::GetEdgeFromPoint({0, 384}), 0);
  panel->DestroyWindow();
}

TEST_F(DeskBar, TheDockRectangleKeepsTheSizeAndThePlaceAlongTheEdge) {
  const struct {
    int edge;
    const char* rect;
  } rows[] = {{0, "0,200,270,654"},   {1, "100,0,370,454"},  {2, "754,200,1024,654"},
              {3, "100,314,370,768"}, {-2, "100,200,370,654"}};
  for (const auto& r : rows) {
    RECT rc{100, 200, 370, 654};
    CDeskBarDlg::GetDockRect(r.edge, rc);
    EXPECT_EQ(SidesText(rc), r.rect) << r.edge;
  }
}

TEST_F(DeskBar, AHiddenBarLeavesATwoPixelStripAndAShownOneStandsAtTheEdge) {
  ASSERT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  ASSERT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
  const struct {
    int state;
    int pending;
    BOOL autoHide;
    BOOL show;
    RECT from;
    BOOL moved;
    const char* rect;
  } rows[] = {
      {0, -1, TRUE, FALSE, {0, 200, 270, 654}, TRUE, "-268,200,2,654"},
      {0, -1, TRUE, TRUE, {-268, 200, 2, 654}, TRUE, "0,200,270,654"},
      {1, -1, TRUE, FALSE, {100, 0, 370, 454}, TRUE, "100,-452,370,2"},
      {2, -1, TRUE, FALSE, {754, 200, 1024, 654}, TRUE, "1022,200,1292,654"},
      {3, -1, TRUE, FALSE, {100, 314, 370, 768}, TRUE, "100,766,370,1220"},
      {3, -1, TRUE, TRUE, {100, 766, 370, 1220}, TRUE, "100,314,370,768"},
      {0, -1, TRUE, TRUE, {0, 200, 270, 654}, FALSE, "0,200,270,654"},
      {-2, -1, TRUE, FALSE, {100, 200, 370, 654}, FALSE, "100,200,370,654"},
      {-1, -1, TRUE, FALSE, {100, 200, 370, 654}, FALSE, "100,200,370,654"},
      {0, -1, FALSE, FALSE, {0, 200, 270, 654}, FALSE, "0,200,270,654"},
      {-2, 2, TRUE, FALSE, {754, 200, 1024, 654}, TRUE, "1022,200,1292,654"},
  };
  for (const auto& r : rows) {
    CDeskBarDlg bar;
    bar.m_nState = r.state;
    bar.m_nPendingState = r.pending;
    bar.m_bAutoHide = r.autoHide;
    RECT rc = r.from;
    EXPECT_EQ(bar.AdjustAutoHideRect(r.show, rc), r.moved) << r.rect;
    EXPECT_EQ(SidesText(rc), r.rect);
  }
}

TEST_F(DeskBar, ASavedRectangleIsFittedOntoTheScreenKeepingItsSize) {
  const struct {
    RECT saved;
    const char* fitted;
  } rows[] = {
      {{0, 0, 0, 0}, "0,0,270,454"},
      {{-50, -20, 220, 434}, "0,0,270,454"},
      {{900, 600, 1170, 1054}, "754,314,1024,768"},
      {{-100, 10, 1200, 300}, "-276,10,1024,300"},
      {{300, 100, 570, 554}, "300,100,570,554"},
  };
  for (const auto& r : rows) EXPECT_EQ(SidesText(CDeskBarDlg::FitSavedRect(r.saved, CSize(270, 454))), r.fitted);
}

TEST_F(DeskBar, ThePanelStartsAtItsSavedPlaceAndClosingKeepsWhereItStands) {
  CZurererOption& options = GetAppContext()->m_option;
  options.m_rcDeskBar = CRect(900, 600, 1170, 1054);
  auto* panel = new CDlgControl;
  ASSERT_TRUE(panel->bCreate());
  CRect at;
  panel->GetWindowRect(&at);
  EXPECT_EQ(SidesText(at), "754,314,1024,768");

  panel->SetWindowPos(nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  panel->SendMessage(WM_CLOSE);
  EXPECT_EQ(SidesText(options.m_rcDeskBar), "40,50,310,504");
  MSG quit{};
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  options.m_rcDeskBar.SetRect(0, 0, 0, 0);
  panel->DestroyWindow();
}

}  // namespace
