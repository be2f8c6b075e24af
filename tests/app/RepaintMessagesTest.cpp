// The repaint requests other threads post to the program's thread: a rectangle of the shown board
// drawn anew, or the whole board. Read back from the frozen drawing layer on the screen, after a
// shape was put on the board behind the view's back.
#include <gtest/gtest.h>

#include "app/CAppContext.h"
#include "app/CZurererApp.h"
#include "canvas/boards/CFOModelObserver.h"
#include "framework/ui/CWinThread.h"
#include "platform/base/Threads.h"
#include "tests/app/DrawingLayerFixture.h"

namespace drawtest {
namespace {

constexpr std::uint32_t kWallpaper = 0x808080, kRed = 0xFF0000;

// Records what the shown board tells its observers.
class BoardListener : public CFOModelObserver {
 public:
  BOOL OnModelNotify(CObject*, UINT code, LPARAM value) override {
    heard.emplace_back(code, value);
    return TRUE;
  }
  std::vector<std::pair<UINT, LPARAM>> heard;
};

class RepaintMessagesTest : public DrawingLayerTest {
 protected:
  void SetUp() override {
    DrawingLayerTest::SetUp();
    GetAppContext()->m_option.m_nOpacity = 0;  // the drawing shows in its own colours
    View()->bSwitchState(CZurererView::kFrozen);
    wt::PumpMessages();
    // A red square the view is not told of: the screen keeps the wallpaper until a repaint.
    CFODataModel* board = View()->GetCurrentModel();
    board->RemoveObserver(View());
    AddSolidRect(CRect(100, 100, 400, 400), RGB(255, 0, 0));
    board->AddObserver(View());
    wt::PumpMessages();
  }
  // Posted to the program's thread and taken by the program's own message pump.
  static void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), message, wParam, lParam));
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxPumpMessage();
  }
  static WPARAM Words(int low, int high) { return static_cast<WPARAM>((high & 0xFFFF) << 16 | (low & 0xFFFF)); }
};

TEST_F(RepaintMessagesTest, FourMessagesRepaintTheBoardsRectangleFromTheirWords) {
  ASSERT_EQ(wt::ScreenPixel(150, 150), kWallpaper);
  // Each message repaints one 50-pixel column of the square from its top to y 200; the canvas
  // takes the last column and row of a rectangle in as well.
  const UINT messages[] = {WM_USER + 2, WM_USER + 3, WM_USER + 4, WM_USER + 5};
  for (int i = 0; i < 4; ++i) {
    const int left = 100 + 50 * i;
    Post(messages[i], Words(left, 100), static_cast<LPARAM>(Words(left + 50, 200)));
    EXPECT_EQ(wt::ScreenPixel(left, 100), kRed) << i;
    EXPECT_EQ(wt::ScreenPixel(left + 49, 199), kRed) << i;
    EXPECT_EQ(wt::ScreenPixel(left + 50, 200), kRed) << i;
    EXPECT_EQ(wt::ScreenPixel(left + 51, 150), kWallpaper) << i << " right of the rectangle";
    EXPECT_EQ(wt::ScreenPixel(left, 201), kWallpaper) << i << " below the rectangle";
  }
  EXPECT_EQ(wt::ScreenPixel(399, 399), kWallpaper);
}

TEST_F(RepaintMessagesTest, TheWordsAreUnsigned) {
  // A right edge of 0xFFFF is far right, not -1: the rectangle reaches the square's right edge.
  Post(WM_USER + 3, Words(300, 300), static_cast<LPARAM>(Words(0xFFFF, 310)));
  EXPECT_EQ(wt::ScreenPixel(399, 305), kRed);
  EXPECT_EQ(wt::ScreenPixel(299, 305), kWallpaper);
  EXPECT_EQ(wt::ScreenPixel(350, 312), kWallpaper);
}

TEST_F(RepaintMessagesTest, TheRefreshMessageTellsTheShownBoardItsContentsChanged) {
  BoardListener listener;
  View()->GetCurrentModel()->AddObserver(&listener);
  Post(WM_USER + 1, 12, 34);
  View()->GetCurrentModel()->RemoveObserver(&listener);
  EXPECT_EQ(listener.heard, (std::vector<std::pair<UINT, LPARAM>>{{FO_NOTIFY_CONTENTS_RESET, 0}}));
  wt::PumpMessages();
  for (const CPoint p : {CPoint(100, 100), CPoint(399, 399), CPoint(250, 250)}) {
    EXPECT_EQ(wt::ScreenPixel(p.x, p.y), kRed) << p.x << "," << p.y;
  }
  EXPECT_EQ(wt::ScreenPixel(420, 420), kWallpaper);
}

}  // namespace
}  // namespace drawtest
