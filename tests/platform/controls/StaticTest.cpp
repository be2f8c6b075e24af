/*
 * Tests the Static control class through the shared ControlTest fixture. The checks cover who
 * receives a click depending on SS_NOTIFY, which system colours the rectangle and frame styles
 * paint, and how SS_SUNKEN adds an edge and shrinks the client area. Each test creates controls
 * under parent_ with Make, pumps messages, and then reads logged messages, notification codes and
 * screen pixels.
 */
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using StaticTest = ControlTest;

TEST_F(StaticTest, NotifyStyleDecidesWhoGetsTheClick) {
  HWND quiet = Make(u"Static", u"Label", SS_LEFT, RECT{10, 10, 100, 30}, 1);
  HWND notify = Make(u"Static", u"Link", SS_LEFT | SS_NOTIFY, RECT{10, 40, 100, 60}, 2);
  // At turns a client offset inside the control into the screen point that wt::Click needs.
  POINT p = At(quiet, 5, 5);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  // Without SS_NOTIFY the click goes through to the parent.
  auto downs = LogOf(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, parent_);
  EXPECT_TRUE(Codes(quiet).empty());
  p = At(notify, 5, 5);
  wt::MouseMove(0, 0);
  // Two clicks at one point are expected to give one STN_CLICKED and then STN_DBLCLK, not two
  // STN_CLICKED codes.
  wt::Click(p.x, p.y);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  EXPECT_EQ(Codes(notify), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK}));
  EXPECT_EQ(SendMessageW(notify, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, RectanglesAndFramesUseTheSystemColours) {
  struct Case {
    DWORD style;
    int color;
    bool inside;  // the middle is filled too
  } cases[] = {{SS_BLACKRECT, COLOR_3DDKSHADOW, true},
               {SS_GRAYRECT, COLOR_3DSHADOW, true},
               {SS_BLACKFRAME, COLOR_3DDKSHADOW, false},
               {SS_GRAYFRAME, COLOR_3DSHADOW, false}};
  for (const Case& c : cases) {
    HWND h = Make(u"Static", u"", c.style, RECT{10, 10, 30, 30}, 1);
    wt::PumpMessages();
    POINT corner = At(h, 0, 0);
    // The corner pixel always carries the style's colour. The middle pixel matches it only for the
    // filled RECT styles, because the FRAME styles leave the inside unpainted.
    EXPECT_EQ(wt::ScreenPixel(corner.x, corner.y), Pixel(GetSysColor(c.color))) << c.style;
    std::uint32_t middle = wt::ScreenPixel(corner.x + 10, corner.y + 10);
    EXPECT_EQ(middle == Pixel(GetSysColor(c.color)), c.inside) << c.style;
    DestroyWindow(h);
    // Pumping after the destroy lets the parent repaint the freed area, so the next case does not
    // read the old control's pixels.
    wt::PumpMessages();
  }
}

TEST_F(StaticTest, SunkenStaticWearsTheStaticEdge) {
  // Shadow at the top and left, highlight at the bottom and right; the text area is inside it.
  HWND h = Make(u"Static", u"", SS_LEFT | SS_SUNKEN, RECT{10, 10, 110, 30}, 1);
  wt::PumpMessages();
  EXPECT_TRUE(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_STATICEDGE);
  RECT client;
  GetClientRect(h, &client);
  // The window is 100x20 and the client area is 98x18, so the static edge takes one pixel on each
  // side.
  EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{98, 18}));
  POINT origin{0, 0};
  ClientToScreen(parent_, &origin);
  struct Case {
    int x, y, color;
  } cases[] = {{10, 20, COLOR_BTNSHADOW},     {60, 10, COLOR_BTNSHADOW}, {109, 20, COLOR_BTNHIGHLIGHT},
               {60, 29, COLOR_BTNHIGHLIGHT}, {109, 10, COLOR_BTNHIGHLIGHT}, {11, 20, COLOR_3DFACE}};
  // Column 10 is the outer left edge and 109 the outer right edge. (109, 10) shows that the
  // highlight wins at the top-right corner, and x 11 is already the face colour inside the
  // one-pixel edge.
  for (const Case& c : cases)
    EXPECT_EQ(wt::ScreenPixel(origin.x + c.x, origin.y + c.y), Pixel(GetSysColor(c.color))) << c.x << "," << c.y;
}

}  // namespace
}  // namespace ctltest
