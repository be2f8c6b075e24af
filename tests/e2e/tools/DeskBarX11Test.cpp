// The control panel's desk bar on a real X server: docked it hides at its edge leaving a strip and
// slides back when the pointer touches the strip; docked without hiding it reserves its edge, so
// that another program's maximised window stops at it (beside a window manager); with a tray host
// its tray icon brings the minimised panel back, and without one the panel is iconified.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/TrayIcons.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/E2ESession.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

namespace deskbarx11 {

using e2e::PumpUntil;
using e2e::TheSession;
using zurerer::window::Sys;

constexpr std::uint32_t kRoot = 0x202020;
constexpr RECT kSaved{300, 100, 570, 554};

e2e::XTestClient& Client() { return TheSession().client; }

std::string PathOf(const std::string& name) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    const std::string path = dir + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

class DeskBarX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = TheSession();
    ASSERT_TRUE(s.up) << s.error;
    CZurererOption& options = GetAppContext()->m_option;
    options.vSetDefault();
    options.m_rcDeskBar = CRect(kSaved);
    // The notice of the first hiding is left out: while it slides in, none of our windows stays active.
    options.m_nAutoHideNoticeCount = CDeskBarDlg::kNoticeLimit;
    GetAppContext()->m_bAutoHideAllowed = FALSE;
    ControlCenter().bInit();
    Client().SetRootColour(kRoot);
  }
  void TearDown() override {
    e2e::SaveScreenIfFailed();
    ControlCenter().vEnd();
    if (panel_ != nullptr && ::IsWindow(panel_->GetSafeHwnd())) panel_->DestroyWindow();
    Client().HideOtherWindow();
    e2e::PumpFor(50);
  }
  void Make() {
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    // Drawn: the panel's own face shows at the right end of its window, where the hidden bar's
    // strip will be.
    ASSERT_TRUE(PumpUntil([&] { return At(kSaved) && PanelColour({268, 300}) == Face(); }));
  }
  CRect Where() const {
    CRect r;
    panel_->GetWindowRect(&r);
    return r;
  }
  bool At(const RECT& want) const {
    const CRect r = Where();
    return EqualRect(&r, &want) != FALSE;
  }
  unsigned long Native() const {
    return static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(panel_->m_hWnd);
  }
  // The panel's face colour as the screen shows it.
  static std::uint32_t Face() {
    const COLORREF c = GetSysColor(COLOR_BTNFACE);
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
  }
  // The colour the panel shows at a point of its window.
  std::uint32_t PanelColour(POINT inWindow) {
    const CRect r = Where();
    return Client().Grab(r.left + inWindow.x, r.top + inWindow.y, 1, 1)[0];
  }
  void ClickOn(CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    Client().Click(r.CenterPoint().x, r.CenterPoint().y);
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(DeskBarX11, HidesAtItsEdgeLeavingAStripAndSlidesBackWhenThePointerTouchesIt) {
  Make();
  const std::uint32_t edge = Face();
  // Another of our windows takes the activation: the panel slides to its saved edge, the left.
  HWND other = CreateWindowExW(0, u"Static", u"other", WS_POPUP | WS_VISIBLE, 600, 300, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  SetForegroundWindow(other);
  ASSERT_TRUE(PumpUntil([&] { return At(RECT{-268, 100, 2, 554}); })) << Where().left;
  EXPECT_TRUE(PumpUntil([&] {
    return Client().Grab(0, 400, 1, 1)[0] == edge && Client().Grab(1, 400, 1, 1)[0] == edge &&
           Client().Grab(2, 400, 1, 1)[0] == kRoot;
  })) << "a strip of two pixels";

  Client().MoveTo(1, 400);
  EXPECT_TRUE(PumpUntil([&] { return At(RECT{0, 100, 270, 554}); })) << Where().left;
  EXPECT_TRUE(PumpUntil([&] { return Client().Grab(268, 400, 1, 1)[0] == edge; }));

  // The pointer leaves: the next tick of the timer hides the bar again.
  Client().MoveTo(700, 600);
  EXPECT_TRUE(PumpUntil([&] { return At(RECT{-268, 100, 2, 554}); })) << Where().left;
  EXPECT_TRUE(PumpUntil([&] { return Client().Grab(100, 400, 1, 1)[0] == kRoot; }));
  DestroyWindow(other);
}

TEST_F(DeskBarX11, DockedWithoutHidingItReservesItsEdgeAndAMaximisedWindowStopsThere) {
  if (!Client().SelectionOwned("WM_S0")) GTEST_SKIP() << "needs a window manager";
  if (PathOf("wmctrl").empty() || PathOf("xclock").empty()) GTEST_SKIP() << "wmctrl or xclock is not installed";
  Make();
  // As after the shell refused the bar an auto-hide place: it stays in view and reserves its edge.
  panel_->m_bAutoHide = FALSE;
  ClickOn(panel_->m_btnDockLeft);
  ASSERT_TRUE(PumpUntil([&] { return panel_->m_nState == 0 && At(RECT{0, 100, 270, 554}); }));
  const int height = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_TRUE(PumpUntil([&] { return Sys().backend->WorkArea().left == 270; })) << "_NET_WORKAREA";
  EXPECT_EQ(Client().NumbersOf(Native(), "_NET_WM_STRUT_PARTIAL"),
            (std::vector<long>{270, 0, 0, 0, 0, height - 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Client().AtomsOf(Native(), "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DOCK"});

  e2e::ChildProcess clock;
  std::string error;
  ASSERT_TRUE(clock.Start({PathOf("xclock"), "-geometry", "200x100+500+300", "-title", "clock beside the bar"}, {},
                          error))
      << error;
  ASSERT_TRUE(PumpUntil([&] { return Client().ShownWindowsTitled("clock beside the bar").size() == 1; }));
  e2e::ChildProcess wmctrl;
  ASSERT_TRUE(wmctrl.Start({PathOf("wmctrl"), "-r", "clock beside the bar", "-b", "add,maximized_vert,maximized_horz"},
                           {}, error))
      << error;
  ASSERT_TRUE(PumpUntil([&] { return !wmctrl.Running(); }));
  int x = 0, y = 0, width = 0, height2 = 0;
  EXPECT_TRUE(PumpUntil([&] {
    const auto shown = Client().ShownWindowsTitled("clock beside the bar");
    return shown.size() == 1 && Client().PlaceOf(shown[0], x, y, width, height2) && width > 600;
  })) << "maximised";
  EXPECT_GE(x, 270) << "the maximised window stops at the bar";
  EXPECT_LE(x + width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_NE(Client().Grab(135, 300, 1, 1)[0], kRoot) << "the bar stays in view";

  // Floating again, as a drag into the screen ends, the bar gives its edge back.
  panel_->m_nPendingState = CDeskBarDlg::kNone;
  panel_->SetState(CDeskBarDlg::kFloating);
  EXPECT_TRUE(PumpUntil([&] { return Sys().backend->WorkArea().left == 0; }));
  EXPECT_TRUE(Client().NumbersOf(Native(), "_NET_WM_STRUT_PARTIAL").empty());
}

TEST_F(DeskBarX11, WithATrayHostTheTrayIconBringsTheMinimisedPanelBack) {
  const std::string trayer = PathOf("trayer");
  if (trayer.empty()) GTEST_SKIP() << "trayer is not installed";
  e2e::ChildProcess host;
  std::string error;
  ASSERT_TRUE(host.Start({trayer, "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                          "--SetDockType", "false", "--SetPartialStrut", "false"},
                         {}, error))
      << error;
  ASSERT_TRUE(PumpUntil([] { return zurerer::window::TrayAvailable(); })) << host.Output();
  Make();
  ASSERT_TRUE(panel_->m_bTrayIcon);
  unsigned long icon = 0;
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(PumpUntil([&] {
    for (unsigned long w : Client().ShownWindowsTitled("Zurerer"))
      if (w != Native() && Client().PlaceOf(w, x, y, width, height) && width >= 16) icon = w;
    return icon != 0;
  })) << host.Output();

  ClickOn(panel_->m_btnMinimize);
  ASSERT_TRUE(PumpUntil([&] { return !panel_->IsWindowVisible() && Client().Grab(400, 400, 1, 1)[0] == kRoot; }));
  Client().Click(x + width / 2, y + height / 2);
  EXPECT_TRUE(PumpUntil([&] { return panel_->IsWindowVisible() && Client().Grab(400, 400, 1, 1)[0] != kRoot; }));
  EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == panel_->m_hWnd; }));
}

TEST_F(DeskBarX11, WithoutATrayHostMinimiseIconifiesThePanel) {
  if (!Client().SelectionOwned("WM_S0")) GTEST_SKIP() << "needs a window manager";
  ASSERT_TRUE(PumpUntil([] { return !zurerer::window::TrayAvailable(); }));
  // Undocked the panel is a window the window manager keeps; a docked bar floats above it.
  GetAppContext()->m_option.m_bDocking = FALSE;
  Make();
  ASSERT_FALSE(panel_->m_bTrayIcon);
  ClickOn(panel_->m_btnMinimize);
  EXPECT_TRUE(PumpUntil([&] { return panel_->IsIconic() && Client().Grab(400, 400, 1, 1)[0] == kRoot; }));
  EXPECT_EQ(Client().NumbersOf(Native(), "WM_STATE").size() > 0 ? Client().NumbersOf(Native(), "WM_STATE")[0] : 0,
            3) << "IconicState";
  // A task bar or pager brings it back.
  Client().AskActivation(Native());
  EXPECT_TRUE(PumpUntil([&] { return !panel_->IsIconic() && Client().Grab(400, 400, 1, 1)[0] != kRoot; }));
}

}  // namespace deskbarx11
