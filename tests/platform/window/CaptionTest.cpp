#include <climits>
#include <string>
#include <vector>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// A captioned popup at (100, 100) of 200 x 100: a 3-pixel dialog frame, so its caption bar covers
// the screen from (103, 103) to (297, 121).
constexpr RECT kCaptionBar{103, 103, 297, 121};

struct Ink {
  int count = 0;
  int left = INT_MAX;
  int right = INT_MIN;
};

// The pixels of one colour on the caption bar, from `left` up to `right`.
Ink InkOnCaption(COLORREF colour, int right = kCaptionBar.right, int left = kCaptionBar.left) {
  Ink ink;
  for (int y = kCaptionBar.top; y < kCaptionBar.bottom; ++y)
    for (int x = left; x < right; ++x)
      if (wt::ScreenPixel(x, y) == Pixel(colour)) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

// The left edge of the close button of a window with a system menu.
constexpr int kCloseLeft = kCaptionBar.right - 2 - 16;

HWND MakeCaptioned(DWORD style, const char16_t* title) {
  HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE | style, RECT{100, 100, 300, 200}, RGB(0, 255, 0));
  SetWindowTextW(w, title);
  wt::PumpMessages();
  return w;
}

}  // namespace

TEST_F(WindowTest, CaptionShowsTheTitleInTheColourOfItsActivation) {
  HWND w = MakeCaptioned(0, u"Lecture");
  HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600}, RGB(0, 0, 255));
  COLORREF active = GetSysColor(COLOR_CAPTIONTEXT);
  COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  struct Case {
    HWND activate;
    COLORREF text;
    COLORREF absent;
  } cases[] = {{w, active, inactive}, {other, inactive, active}, {w, active, inactive}};
  for (const Case& c : cases) {
    SetActiveWindow(c.activate);
    wt::PumpMessages();
    Ink ink = InkOnCaption(c.text);
    EXPECT_GT(ink.count, 20) << (c.activate == w);
    EXPECT_EQ(InkOnCaption(c.absent).count, 0) << (c.activate == w);
    // Left-aligned: the first letter starts right at the bar's start.
    EXPECT_GE(ink.left, kCaptionBar.left + 2);
    EXPECT_LT(ink.left, kCaptionBar.left + 6);
  }
  // A new title replaces the old one at once; an empty one leaves the bar plain.
  int before = InkOnCaption(active).count;
  SetWindowTextW(w, u"Lecture notes for the second week");
  wt::PumpMessages();
  EXPECT_GT(InkOnCaption(active).count, before);
  SetWindowTextW(w, u"");
  wt::PumpMessages();
  EXPECT_EQ(InkOnCaption(active).count, 0);
  EXPECT_EQ(wt::ScreenPixel(150, 110), Pixel(GetSysColor(COLOR_ACTIVECAPTION)));
}

// The predefined icons live for the whole program: they are made before the leak baseline.
class CaptionIconTest : public WindowTest {
 protected:
  void SetUp() override {
    LoadIconW(nullptr, IDI_APPLICATION);
    WindowTest::SetUp();
  }
};

TEST_F(CaptionIconTest, CaptionTitleLeavesRoomForTheIconAndEndsWithAnEllipsis) {
  HWND w = MakeCaptioned(WS_SYSMENU, u"Lecture");
  SetActiveWindow(w);
  wt::PumpMessages();
  COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
  // Without an icon the title starts at the bar's start, leaving no empty slot.
  Ink ink = InkOnCaption(text, kCloseLeft);
  EXPECT_GE(ink.left, kCaptionBar.left + 2);
  EXPECT_LT(ink.left, kCaptionBar.left + 6);
  // With one, a small icon's room (16 pixels and a gap) comes before the title.
  SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_APPLICATION)));
  wt::PumpMessages();
  ink = InkOnCaption(text, kCloseLeft, kCaptionBar.left + 2 + 16);
  EXPECT_GE(ink.left, kCaptionBar.left + 2 + 16 + 2);
  EXPECT_LT(ink.left, kCaptionBar.left + 2 + 16 + 6);
  // A title longer than the bar is cut two pixels before the close button (16 pixels wide, two
  // from the bar's end), the ellipsis reaching there.
  SetWindowTextW(w, u"A very long title of a lecture that cannot fit on the caption");
  wt::PumpMessages();
  ink = InkOnCaption(text, kCloseLeft, kCaptionBar.left + 2 + 16);
  EXPECT_LE(ink.right, kCloseLeft - 3);
  EXPECT_GE(ink.right, kCloseLeft - 12);
  // The ellipsis: the last three marks are single pixels on one row, evenly spaced.
  std::vector<POINT> marks;
  for (int x = ink.right; x > ink.right - 20 && marks.size() < 4; --x)
    for (int y = kCaptionBar.top; y < kCaptionBar.bottom; ++y)
      if (wt::ScreenPixel(x, y) == Pixel(text)) marks.push_back(POINT{x, y});
  ASSERT_GE(marks.size(), 4u);
  EXPECT_EQ(marks[1].y, marks[0].y);
  EXPECT_EQ(marks[2].y, marks[0].y);
  EXPECT_GT(marks[0].x - marks[1].x, 1);
  EXPECT_EQ(marks[0].x - marks[1].x, marks[1].x - marks[2].x);
}

TEST_F(WindowTest, CaptionButtonsSendTheirCommandsWhenReleasedOnThem) {
  HWND w = MakeCaptioned(WS_SYSMENU | WS_MAXIMIZEBOX, u"Lecture");
  // From the right: close (279 to 295), a gap, maximise (261 to 277), minimise (245 to 261), all
  // 14 pixels tall from y 105.
  struct Place {
    int x;
    LRESULT hit;
  } places[] = {{287, HTCLOSE}, {269, HTMAXBUTTON}, {253, HTMINBUTTON}, {278, HTCAPTION}, {240, HTCAPTION}};
  for (const Place& p : places) EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, 112)), p.hit) << p.x;
  // Raised buttons in the face colour with their glyphs; minimise is greyed without WS_MINIMIZEBOX.
  EXPECT_EQ(wt::ScreenPixel(281, 107), Pixel(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(wt::ScreenPixel(287, 112), Pixel(GetSysColor(COLOR_BTNTEXT)));
  EXPECT_EQ(wt::ScreenPixel(279, 105), Pixel(GetSysColor(COLOR_3DLIGHT)));
  EXPECT_GT(InkOnCaption(GetSysColor(COLOR_GRAYTEXT)).count, 0);
  auto commands = [] {
    std::vector<WPARAM> out;
    for (const Logged& l : LogOf(WM_SYSCOMMAND)) out.push_back(l.wParam);
    return out;
  };
  Log().clear();
  wt::Click(269, 112);
  wt::PumpMessages();
  EXPECT_EQ(commands(), (std::vector<WPARAM>{SC_MAXIMIZE}));
  EXPECT_TRUE(IsZoomed(w));
  ShowWindow(w, SW_RESTORE);
  wt::PumpMessages();
  // The greyed minimise button and a press let go off the close button do nothing.
  Log().clear();
  wt::Click(253, 112);
  wt::MouseMove(287, 112);
  wt::MouseDown(1);
  wt::MouseMove(200, 150);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(IsWindow(w));
  EXPECT_EQ(GetCapture(), nullptr);
  wt::Click(287, 112);
  wt::PumpMessages();
  EXPECT_EQ(commands(), (std::vector<WPARAM>{SC_CLOSE}));
  EXPECT_FALSE(IsWindow(w));
}
