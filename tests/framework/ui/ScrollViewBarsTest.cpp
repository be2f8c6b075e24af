/*
 * Checks that CScrollView::SetScrollSizes shows a bar only when the content exceeds the room the
 * other bar leaves. It also checks that each page size is set to the resulting client extent. Each
 * case builds a fresh parent and a 250x250 view, then reads the style bits, the SCROLLINFO page
 * and the client rectangle.
 */
#include <gtest/gtest.h>

#include "framework/ui/CScrollView.h"
#include "platform/window/WindowTesting.h"

namespace wt = zurerer::window::testing;

namespace {

class BarsView : public CScrollView {
 public:
  BarsView() = default;
  void OnDraw(CDC*) override {}
};

TEST(ScrollViewBars, EachBarLeavesTheOtherDirectionLessRoom) {
  // A 250x250 view; bars are 16 pixels.
  struct Case {
    SIZE total;
    bool horz, vert;
    int pageX, pageY;
  } cases[] = {
      {{240, 240}, false, false, 0, 0},
      {{300, 234}, true, false, 250, 0},
      {{300, 240}, true, true, 234, 234},  // 240 rows fit until the horizontal bar takes 16 of them
      {{234, 300}, false, true, 0, 250},
      {{245, 300}, true, true, 234, 234},
      {{300, 300}, true, true, 234, 234},
  };
  for (const Case& c : cases) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    auto* view = new BarsView;
    ASSERT_TRUE(view->Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 250, 250), &parent, 1));
    view->SetScrollSizes(MM_TEXT, c.total);
    wt::PumpMessages();
    DWORD style = view->GetStyle();
    EXPECT_EQ((style & WS_HSCROLL) != 0, c.horz) << c.total.cx << "x" << c.total.cy;
    EXPECT_EQ((style & WS_VSCROLL) != 0, c.vert) << c.total.cx << "x" << c.total.cy;
    SCROLLINFO h{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    SCROLLINFO v{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    view->GetScrollInfo(SB_HORZ, &h);
    view->GetScrollInfo(SB_VERT, &v);
    // A hidden bar reports a page of 0.
    EXPECT_EQ(static_cast<int>(h.nPage), c.pageX) << c.total.cx << "x" << c.total.cy;
    EXPECT_EQ(static_cast<int>(v.nPage), c.pageY) << c.total.cx << "x" << c.total.cy;
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client.Width(), c.vert ? 234 : 250);
    EXPECT_EQ(client.Height(), c.horz ? 234 : 250);
    parent.DestroyWindow();
  }
}

}  // namespace
