// The desk bar on the 1024 x 768 test screen: its geometry (the edge a point chooses, the rectangle
// at an edge, the shown and hidden places, the saved rectangle fitted at start and kept at close),
// and the panel docked by its buttons and by a drag, hiding at its edge and sliding back on the
// fake clock, the notice of where it went, and the shell refusing it an edge.
#include <cstdio>
#include <fstream>

#include "app/CAppContext.h"
#include "app/CZurererApp.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/Clock.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"
#include "platform/services/ServicesTesting.h"
#include "platform/services/Shell.h"
#include "res/resource.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CDeskBarDlg.h"
#include "tools/CDlgControl.h"
#include "tools/CFullZoomWnd.h"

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

namespace {

constexpr RECT kSaved{300, 100, 570, 554};

BOOL CollectTitled(HWND h, LPARAM p) {
  char16_t text[128] = {};
  GetWindowTextW(h, text, 128);
  if (IsWindowVisible(h) && std::u16string(text).find(u"Zurerer docked") == 0)
    reinterpret_cast<std::vector<std::u16string>*>(p)->push_back(text);
  return TRUE;
}

// The titles of the auto-hide notices on the screen.
std::vector<std::u16string> Notices() {
  std::vector<std::u16string> titles;
  EnumWindows(CollectTitled, reinterpret_cast<LPARAM>(&titles));
  return titles;
}

std::string WorkAreaText() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return SidesText(work);
}

// The panel on the desk bar, started at kSaved.
class DockedPanel : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    CDeskBarDlg::s_bAutoHideNoticeShown = FALSE;
    GetAppContext()->m_option.m_rcDeskBar = CRect(kSaved);
  }
  void TearDown() override {
    CDeskBarDlg::s_bAutoHideNoticeShown = FALSE;
    wt::ClearMessageBoxes();
    wt::SetMessageBoxAnswer(0);
    ToolsTest::TearDown();
  }
  void Make() {
    GetAppContext()->m_bAutoHideAllowed = FALSE;
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::PumpMessages();
  }
  std::string Where() const {
    CRect r;
    panel_->GetWindowRect(&r);
    return SidesText(r);
  }
  // Clicks a control of the panel at its centre.
  void ClickOn(CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    wt::Click(r.CenterPoint().x, r.CenterPoint().y);
    wt::PumpMessages();
  }
  // Another program takes the activation; the pointer rests on the desktop far from the bar.
  void LeaveForAnotherProgram() {
    wt::MouseMove(600, 700);
    wt::ActivateOtherProgram();
    wt::PumpMessages();
  }
  void TickHideTimer() {
    zurerer::Clock::Advance(CDeskBarDlg::kHideTimerMs);
    wt::PumpMessages();
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(DockedPanel, ADockButtonRegistersAFloatingBarAndEachButtonTakesItToItsEdge) {
  GetAppContext()->m_option.m_bDocking = FALSE;
  Make();
  EXPECT_FALSE(panel_->m_bAppBarOn);
  EXPECT_EQ(panel_->m_nState, CDeskBarDlg::kNone);
  EXPECT_TRUE(panel_->GetExStyle() & WS_EX_APPWINDOW) << "a plain window with a task-bar button";
  EXPECT_EQ(Where(), "300,100,570,554");

  const struct {
    const char* button;
    CWnd* control;
    int edge;
    const char* rect;
  } rows[] = {
      {"right", &panel_->m_btnDockRight, 2, "754,100,1024,554"},
      {"top", &panel_->m_btnDockTop, 1, "754,0,1024,454"},
      {"left", &panel_->m_btnDockLeft, 0, "0,0,270,454"},
      {"bottom", &panel_->m_btnDockBottom, 3, "0,314,270,768"},
      {"bottom again", &panel_->m_btnDockBottom, 3, "0,314,270,768"},
  };
  for (const auto& r : rows) {
    ClickOn(*r.control);
    EXPECT_TRUE(panel_->m_bAppBarOn) << r.button;
    EXPECT_TRUE(panel_->m_bDocked) << r.button;
    EXPECT_EQ(panel_->m_nState, r.edge) << r.button;
    EXPECT_EQ(GetAppContext()->m_option.m_nDockEdge, r.edge) << r.button;
    EXPECT_EQ(Where(), r.rect) << r.button;
    EXPECT_TRUE(GetAppContext()->m_bAutoHideAllowed) << r.button;
    // A bar that hides at its edge reserves nothing of the screen.
    EXPECT_EQ(WorkAreaText(), "0,0,1024,768") << r.button;
  }
  const DWORD ex = panel_->GetExStyle();
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW) << "no task-bar button once docked";
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);

  // Destroying the bar keeps the docking for the next start and gives its edge back.
  panel_->DestroyWindow();
  EXPECT_TRUE(GetAppContext()->m_option.m_bDocking);
  APPBARDATA abd{sizeof(abd)};
  abd.uEdge = ABE_BOTTOM;
  EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd), 0u);
}

TEST_F(DockedPanel, TheFirstDeactivationSlidesTheBarToItsSavedEdgeLeavingATwoPixelStrip) {
  const struct {
    int edge;
    const char* hidden;
    POINT inside;  // a client point of the panel in the strip that stays on the screen
    POINT strip;   // where it shows then
    POINT beyond;  // the desktop next to the strip
    const char16_t* notice;
  } rows[] = {
      {0, "-268,100,2,554", {268, 300}, {0, 400}, {2, 400}, u"Zurerer docked to screen left edge"},
      {1, "300,-452,570,2", {150, 452}, {450, 0}, {450, 2}, u"Zurerer docked to screen top edge"},
      {2, "1022,100,1292,554", {1, 300}, {1023, 400}, {1021, 400}, u"Zurerer docked to screen right edge"},
      {3, "300,766,570,1220", {150, 1}, {450, 767}, {450, 765}, u"Zurerer docked to screen bottom edge"},
  };
  for (const auto& r : rows) {
    CDeskBarDlg::s_bAutoHideNoticeShown = FALSE;
    GetAppContext()->m_option.vSetDefault();
    GetAppContext()->m_option.m_rcDeskBar = CRect(kSaved);
    GetAppContext()->m_option.m_nDockEdge = r.edge;
    Make();
    // Registered and floating at the saved place, no space reserved, nothing hidden yet.
    EXPECT_TRUE(panel_->m_bAppBarOn);
    EXPECT_EQ(panel_->m_nState, CDeskBarDlg::kFloating);
    EXPECT_EQ(Where(), "300,100,570,554");
    EXPECT_EQ(WorkAreaText(), "0,0,1024,768");
    const std::uint32_t stripColour = wt::ScreenPixel(kSaved.left + r.inside.x, kSaved.top + r.inside.y);
    ASSERT_NE(stripColour, kWallpaper);

    LeaveForAnotherProgram();
    EXPECT_EQ(Where(), r.hidden) << r.edge;
    EXPECT_FALSE(panel_->m_bShown);
    EXPECT_EQ(wt::ScreenPixel(r.strip.x, r.strip.y), stripColour) << r.edge;
    EXPECT_EQ(wt::ScreenPixel(r.beyond.x, r.beyond.y), kWallpaper) << r.edge;
    EXPECT_EQ(Notices(), std::vector<std::u16string>{r.notice}) << r.edge;
    EXPECT_EQ(GetAppContext()->m_option.m_nAutoHideNoticeCount, 1);
    panel_->DestroyWindow();
    wt::PumpMessages();
    for (HWND h = FindWindowW(nullptr, r.notice); h != nullptr; h = FindWindowW(nullptr, r.notice)) DestroyWindow(h);
  }
}

TEST_F(DockedPanel, TouchingTheStripSlidesTheBarInAndTheTimerHidesItOnceThePointerLeaves) {
  Make();
  LeaveForAnotherProgram();
  ASSERT_EQ(Where(), "-268,100,2,554");

  const ULONGLONG before = zurerer::Clock::Milliseconds();
  wt::MouseMove(1, 300);
  wt::PumpMessages();
  const ULONGLONG took = zurerer::Clock::Milliseconds() - before;
  EXPECT_EQ(Where(), "0,100,270,554");
  EXPECT_TRUE(panel_->m_bShown);
  EXPECT_GE(took, CDeskBarDlg::kSlideMs) << "slides, does not jump";
  EXPECT_LT(took, CDeskBarDlg::kSlideMs + 50);
  EXPECT_EQ(wt::ScreenPixel(269, 300), wt::ScreenPixel(1, 300)) << "the whole bar in view";

  // The pointer on the bar keeps it; off the bar the next tick hides it.
  wt::MouseMove(200, 300);
  TickHideTimer();
  EXPECT_EQ(Where(), "0,100,270,554");
  wt::MouseMove(600, 300);
  TickHideTimer();
  EXPECT_EQ(Where(), "-268,100,2,554");
  EXPECT_FALSE(panel_->m_bShown);
  EXPECT_EQ(GetAppContext()->m_option.m_nAutoHideNoticeCount, 1) << "one notice per run";

  // A hidden bar asked to hide again stays and counts as shown until the next tick.
  panel_->ShowAutoHideBar(FALSE, TRUE);
  EXPECT_EQ(Where(), "-268,100,2,554");
  EXPECT_TRUE(panel_->m_bShown);
}

TEST_F(DockedPanel, AShownBarStaysWhileHidingIsNotAllowedOrOneOfItsOwnWindowsIsInFront) {
  Make();
  LeaveForAnotherProgram();
  wt::MouseMove(1, 300);
  wt::PumpMessages();
  ASSERT_EQ(Where(), "0,100,270,554");
  wt::MouseMove(600, 300);

  // The panes' file dialogs forbid hiding while they run.
  GetAppContext()->m_bAutoHideAllowed = FALSE;
  TickHideTimer();
  EXPECT_EQ(Where(), "0,100,270,554");
  GetAppContext()->m_bAutoHideAllowed = TRUE;

  // A window the panel owns (a menu, a dialog) in front.
  HWND own = CreateWindowExW(0, u"Static", u"own", WS_POPUP | WS_VISIBLE, 500, 300, 100, 50, panel_->m_hWnd, nullptr,
                             nullptr, nullptr);
  SetForegroundWindow(own);
  wt::PumpMessages();
  TickHideTimer();
  EXPECT_EQ(Where(), "0,100,270,554");
  EXPECT_FALSE(panel_->bCanHideNow());
  DestroyWindow(own);
  LeaveForAnotherProgram();
  EXPECT_EQ(Where(), "-268,100,2,554");
}

TEST_F(DockedPanel, TheNoticeShowsOncePerRunAndAtMostTenTimesOverAllRuns) {
  const struct {
    int countBefore;
    BOOL shownThisRun;
    size_t notices;
    int countAfter;
    BOOL shownAfter;
  } rows[] = {{0, FALSE, 1, 1, TRUE}, {9, FALSE, 1, 10, TRUE}, {10, FALSE, 0, 10, FALSE}, {3, TRUE, 0, 3, TRUE}};
  for (const auto& r : rows) {
    GetAppContext()->m_option.m_nAutoHideNoticeCount = r.countBefore;
    CDeskBarDlg::s_bAutoHideNoticeShown = r.shownThisRun;
    Make();
    LeaveForAnotherProgram();
    ASSERT_EQ(Where(), "-268,100,2,554");
    EXPECT_EQ(Notices().size(), r.notices) << r.countBefore;
    EXPECT_EQ(GetAppContext()->m_option.m_nAutoHideNoticeCount, r.countAfter) << r.countBefore;
    EXPECT_EQ(CDeskBarDlg::s_bAutoHideNoticeShown, r.shownAfter) << r.countBefore;
    panel_->DestroyWindow();
    wt::PumpMessages();
    for (HWND h = FindWindowW(nullptr, u"Zurerer docked to screen left edge"); h != nullptr;
         h = FindWindowW(nullptr, u"Zurerer docked to screen left edge"))
      DestroyWindow(h);
  }
}

TEST_F(DockedPanel, TheShellRefusingTheAutoHidePlaceShowsTheMessageAndTheBarThenReservesItsEdge) {
  Make();
  // Another bar hides at the top edge.
  HWND other = CreateWindowExW(0, u"Static", u"other bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  APPBARDATA abd{sizeof(abd), other};
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &abd));
  abd.uEdge = ABE_TOP;
  abd.lParam = TRUE;
  ASSERT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &abd));

  // Asking for that edge is dropped without a word.
  panel_->SetState(ABE_TOP);
  EXPECT_EQ(panel_->m_nState, CDeskBarDlg::kFloating);
  EXPECT_TRUE(wt::MessageBoxesShown().empty());

  // With the top proposed while another edge is asked for, the shell refuses the auto-hide place.
  wt::SetMessageBoxAnswer(IDOK);
  panel_->m_nPendingState = ABE_TOP;
  panel_->SetState(ABE_LEFT);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  const wt::MessageBoxRecord& box = wt::MessageBoxesShown()[0];
  EXPECT_TRUE(box.text ==
              u"There is already an auto hidden window on this edge. \nOnly one auto hidden window is allowed on each "
              u"edge");
  EXPECT_TRUE(box.caption == std::u16string(AfxGetAppName()));
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(box.owner, panel_->m_hWnd);
  EXPECT_FALSE(panel_->m_bAutoHide);
  EXPECT_EQ(panel_->m_nState, CDeskBarDlg::kFloating);
  EXPECT_EQ(Where(), "300,100,570,554");

  // Without auto-hide the docked bar reserves its edge: the work area shrinks by its width, and
  // comes back when the bar floats again.
  panel_->m_nPendingState = CDeskBarDlg::kNone;
  panel_->SetState(ABE_LEFT);
  EXPECT_EQ(panel_->m_nState, ABE_LEFT);
  EXPECT_EQ(Where(), "0,100,270,554");
  EXPECT_EQ(WorkAreaText(), "270,0,1024,768");
  LeaveForAnotherProgram();
  EXPECT_EQ(Where(), "0,100,270,554") << "a bar that does not hide stays in view";
  panel_->SetState(CDeskBarDlg::kFloating);
  EXPECT_EQ(WorkAreaText(), "0,0,1024,768");
  EXPECT_EQ(Where(), "300,100,570,554");
  DestroyWindow(other);
}

TEST_F(DockedPanel, ADragEndsDockedAtTheEdgeNearThePointerOrFloatingInsideTheScreenOrWithCtrl) {
  const struct {
    const char* name;
    bool ctrl;
    POINT to;  // where the pointer lets go, having pressed at (450, 540)
    int state;
    const char* rect;
  } rows[] = {
      {"to the right edge", false, {1020, 540}, ABE_RIGHT, "754,100,1024,554"},
      {"into the screen", false, {500, 560}, CDeskBarDlg::kFloating, "350,120,620,574"},
      {"to the bottom edge", false, {450, 766}, ABE_BOTTOM, "300,314,570,768"},
      {"to the right edge with Ctrl", true, {1020, 540}, CDeskBarDlg::kFloating, "870,100,1140,554"},
  };
  for (const auto& r : rows) {
    GetAppContext()->m_option.m_rcDeskBar = CRect(kSaved);
    Make();
    panel_->SetForegroundWindow();
    panel_->SetFocus();
    wt::PumpMessages();
    if (r.ctrl) wt::KeyDown(VK_CONTROL);
    wt::MouseMove(450, 540);
    wt::MouseDown(1);
    wt::MouseMove((450 + r.to.x) / 2, (540 + r.to.y) / 2);
    wt::MouseMove(r.to.x, r.to.y);
    wt::MouseUp(1);
    wt::PumpMessages();
    if (r.ctrl) wt::KeyUp(VK_CONTROL);
    wt::PumpMessages();
    EXPECT_EQ(panel_->m_nState, r.state) << r.name;
    EXPECT_EQ(panel_->m_nPendingState, CDeskBarDlg::kNone) << r.name;
    EXPECT_EQ(Where(), r.rect) << r.name;
    if (r.state == CDeskBarDlg::kFloating) EXPECT_EQ(SidesText(panel_->m_rcFloat), r.rect) << r.name;
    panel_->DestroyWindow();
    wt::PumpMessages();
  }
}

TEST_F(DockedPanel, AHiddenBarComesBackForATrayClickShowWindowAndADragOverIt) {
  zurerer::services::testing::SetFakeTrayPresent(true);
  Make();
  const struct {
    const char* name;
    std::function<void()> ask;
  } rows[] = {
      {"tray click",
       [&] { zurerer::services::testing::ClickFakeTrayIcon(panel_->m_hWnd, CDlgControl::kTrayIconId, WM_LBUTTONDOWN); }},
      {"show window", [&] { panel_->PostMessage(WM_COMMAND, ID_SHOW_WINDOW); }},
      // Another program's drag leaves the virtual pointer where it was, away from the bar, so the
      // hide timer is held off as a pane's file dialog holds it.
      {"files dragged over the strip",
       [&] {
         GetAppContext()->m_bAutoHideAllowed = FALSE;
         wt::DragTo(zurerer::window::DropData::FromFiles({u"/tmp/a.mp3"}), 1, 300);
       }},
  };
  for (const auto& r : rows) {
    LeaveForAnotherProgram();
    ASSERT_EQ(Where(), "-268,100,2,554") << r.name;
    r.ask();
    wt::PumpMessages();
    EXPECT_EQ(Where(), "0,100,270,554") << r.name;
    EXPECT_TRUE(panel_->m_bShown) << r.name;
    wt::DragLeave();
    wt::PumpMessages();
    GetAppContext()->m_bAutoHideAllowed = TRUE;
  }
  // Minimised with a tray icon the panel hides; the tray icon brings it back into view.
  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_MINIMIZE, BN_CLICKED));
  EXPECT_FALSE(panel_->IsWindowVisible());
  zurerer::services::testing::ClickFakeTrayIcon(panel_->m_hWnd, CDlgControl::kTrayIconId, WM_LBUTTONDOWN);
  wt::PumpMessages();
  EXPECT_TRUE(panel_->IsWindowVisible());
  EXPECT_EQ(Where(), "0,100,270,554");
  zurerer::services::testing::SetFakeTrayPresent(false);
}

TEST_F(DockedPanel, ClosingBringsAHiddenBarIntoViewAndSavesThatPlace) {
  Make();
  LeaveForAnotherProgram();
  ASSERT_EQ(Where(), "-268,100,2,554");
  panel_->SendMessage(WM_CLOSE);
  EXPECT_EQ(SidesText(GetAppContext()->m_option.m_rcDeskBar), "0,100,270,554");
  EXPECT_FALSE(GetAppContext()->m_bAutoHideAllowed);
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace

namespace {

// The full-screen zoom copies the screen with the bar out of view at once, and the bar stays out of
// view under the zoom.
TEST_F(DockedPanel, TheFullScreenZoomCopiesTheScreenWithTheBarOutOfView) {
  wt::SetWallpaper(1, 1, {kRed});
  Make();
  ::ControlPanel() = panel_;
  LeaveForAnotherProgram();
  wt::MouseMove(1, 300);
  wt::PumpMessages();
  ASSERT_EQ(Where(), "0,100,270,554");
  // At once: no slide, the tick count stays.
  const ULONGLONG before = zurerer::Clock::Milliseconds();
  panel_->vHideForCapture();
  EXPECT_LT(zurerer::Clock::Milliseconds() - before, 10u);
  EXPECT_EQ(Where(), "-268,100,2,554");
  EXPECT_TRUE(panel_->IsWindowVisible());

  // The pointer rests on the bar in view, which keeps it there until the zoom starts.
  panel_->ShowAutoHideBar(TRUE, FALSE);
  wt::MouseMove(100, 300);
  wt::PumpMessages();
  ASSERT_EQ(Where(), "0,100,270,554");
  ASSERT_NE(wt::ScreenPixel(100, 300), kRed);
  ControlCenter().bDraw(2);
  wt::PumpMessages();
  CFullZoomWnd* full = ControlCenter().m_pFullZoomWnd;
  ASSERT_TRUE(full->IsWindowVisible());
  ASSERT_EQ(full->GetPan(), CPoint(100, 300));
  // Screen (X, Y) shows the copy's (pan / 2 + X / 2, pan / 2 + Y / 2): (0, 300) and (100, 300) the
  // copy's (50, 300) and (100, 300), where the bar stood before the copy.
  EXPECT_EQ(wt::ScreenPixel(0, 300), kRed);
  EXPECT_EQ(wt::ScreenPixel(100, 300), kRed);
  EXPECT_EQ(Where(), "-268,100,2,554");
  EXPECT_TRUE(panel_->IsWindowVisible());
}

}  // namespace

namespace {

// Over runs of the program the notice count kept in the options file (the double word at byte 24)
// goes up by one a run until it reaches 10, and stays there.
TEST_F(DockedPanel, TheNoticeCountInTheOptionsFileStopsAtTen) {
  const std::string path = zurerer::ToUtf8(zurerer::ProgramFileToWrite(u"AppOption.data"));
  CZurererOption& options = GetAppContext()->m_option;
  options.m_nAutoHideNoticeCount = 8;
  options.vSave();
  auto countInFile = [&] {
    std::ifstream file(path, std::ios::binary);
    unsigned char bytes[28] = {};
    file.read(reinterpret_cast<char*>(bytes), sizeof(bytes));
    return bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
  };
  ASSERT_EQ(countInFile(), 8);
  for (int expected : {9, 10, 10}) {
    // A run (the options stay in memory between them here): the bar hidden once, the options
    // written at the end.
    options.m_rcDeskBar = CRect(kSaved);
    CDeskBarDlg::s_bAutoHideNoticeShown = FALSE;
    Make();
    LeaveForAnotherProgram();
    ASSERT_EQ(Where(), "-268,100,2,554");
    panel_->DestroyWindow();
    wt::PumpMessages();
    options.vSave();
    EXPECT_EQ(countInFile(), expected);
  }
  std::remove(path.c_str());
}

}  // namespace
