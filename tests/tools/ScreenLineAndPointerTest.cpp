// Ctrl-lines drawn on the live screen in pointer mode, and the pointer picture that follows the
// mouse everywhere.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {



class ScreenLines : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::ActivateOtherProgram();
    GetAppContext()->m_option.m_crPen = RGB(255, 0, 0);
    GetAppContext()->m_option.m_nPenWidth = 3;
    wt::GlobalMouseMove(100, 100);
    wt::PumpMessages();
  }
  CDlgControl* panel_ = nullptr;
};

// The control centre reads the pointer when it handles a move, so each move is handled before the
// next one, as when a user moves the mouse.
void CtrlMoves(std::initializer_list<POINT> points) {
  wt::GlobalKeyDown(VK_CONTROL);
  for (POINT p : points) {
    wt::GlobalMouseMove(p.x, p.y);
    wt::PumpMessages();
  }
  wt::GlobalKeyUp(VK_CONTROL);
  wt::PumpMessages();
}

TEST_F(ScreenLines, CtrlMovesDrawPenLinesThatDoNotJoinAcrossPresses) {
  ControlCenter().bOnPointer();
  CtrlMoves({{300, 300}, {500, 300}});
  EXPECT_EQ(wt::ScreenPixel(400, 300), kRed);
  EXPECT_EQ(wt::ScreenPixel(400, 301), kRed);  // three pixels wide
  EXPECT_EQ(wt::ScreenPixel(400, 304), kWallpaper);
  // Moving without Ctrl draws nothing; a new press starts a new line where the mouse is.
  wt::GlobalMouseMove(500, 500);
  CtrlMoves({{500, 500}, {600, 500}});
  EXPECT_EQ(wt::ScreenPixel(500, 400), kWallpaper);
  EXPECT_EQ(wt::ScreenPixel(550, 500), kRed);
  // Clear All repaints the whole screen and the lines go.
  ControlCenter().bDraw(12);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(400, 300), kWallpaper);
  EXPECT_EQ(wt::ScreenPixel(550, 500), kWallpaper);
}

TEST_F(ScreenLines, NothingIsDrawnWithThePointerOffOrWhilePaused) {
  CtrlMoves({{300, 300}, {500, 300}});
  EXPECT_EQ(wt::ScreenPixel(400, 300), kWallpaper);
  ControlCenter().bOnPointer();
  ControlCenter().bSwitchMode();
  CtrlMoves({{300, 300}, {500, 300}});
  EXPECT_EQ(wt::ScreenPixel(400, 300), kWallpaper);
}

class Pointer : public ToolsTest {};

TEST_F(Pointer, PictureFollowsTheMouseWithWhiteSeeThroughAndItsTopLeftOnThePointer) {
  wt::SetWallpaper(1, 1, {0x336699});
  // 3 x 2: blue, white, green / white, red, white.
  const std::string path = TempPath("pointer.bmp");
  WriteBmp(path, 3, 2, {0x0000FF, 0xFFFFFF, 0x00FF00, 0xFFFFFF, 0xFF0000, 0xFFFFFF});
  GetAppContext()->m_option.m_strPointerFile = Wide(path);
  ControlCenter().bOnPointer();
  ASSERT_NE(ControlCenter().m_hPointerCursor, nullptr);
  wt::GlobalMouseMove(500, 400);
  wt::PumpMessages();
  const std::uint32_t expected[2][3] = {{0x0000FF, 0x336699, 0x00FF00}, {0x336699, 0xFF0000, 0x336699}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(wt::ScreenPixel(500 + x, 400 + y), expected[y][x]) << x << "," << y;
  // Off: the picture goes, the cursor is kept for the next time.
  const HCURSOR made = ControlCenter().m_hPointerCursor;
  ControlCenter().bOnPointer();
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(500, 400), 0x336699u);
  EXPECT_EQ(ControlCenter().m_hPointerCursor, made);
}

TEST_F(Pointer, CursorIsRebuiltOnlyForAnotherPathAndAMissingFileGivesNone) {
  const std::string path = TempPath("pointer2.bmp");
  WriteBmp(path, 2, 2, {0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFF0000});
  CZurererOption& options = GetAppContext()->m_option;
  options.m_strPointerFile = Wide(path);
  ControlCenter().bOnPointer();
  const HCURSOR first = ControlCenter().m_hPointerCursor;
  ASSERT_NE(first, nullptr);
  // The same path in other letter case reuses the cursor.
  std::string upper = path;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  options.m_strPointerFile = Wide(upper);
  EXPECT_TRUE(ControlCenter().vChangePointer());
  EXPECT_EQ(ControlCenter().m_hPointerCursor, first);
  // A file that cannot be loaded: no cursor, the pointer stays on, and the next change tries again.
  options.m_strPointerFile = Wide(TempPath("missing-pointer.bmp"));
  ControlCenter().vChangePointer();
  EXPECT_EQ(ControlCenter().m_hPointerCursor, nullptr);
  EXPECT_TRUE(ControlCenter().m_bPointerOn);
  options.m_strPointerFile = Wide(path);
  EXPECT_TRUE(ControlCenter().vChangePointer());
  EXPECT_NE(ControlCenter().m_hPointerCursor, nullptr);
}

// A pause leaves the pointer on the screen; the resume hands the cursor over again.
TEST_F(Pointer, PauseKeepsThePointerShown) {
  wt::SetWallpaper(1, 1, {0x336699});
  const std::string path = TempPath("pointer3.bmp");
  WriteBmp(path, 1, 1, {0xFF0000});
  GetAppContext()->m_option.m_strPointerFile = Wide(path);
  ControlCenter().bOnPointer();
  wt::GlobalMouseMove(20, 30);
  ControlCenter().bSwitchMode();
  wt::GlobalMouseMove(40, 50);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(40, 50), kRed);
  ControlCenter().bSwitchMode();
  wt::GlobalMouseMove(60, 70);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(60, 70), kRed);
}

}  // namespace
