#include "platform/window/controls/ScrollBar.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

// A 200x150 popup at (600, 100) with both bars: 16-pixel bars, so the client is 184x134 and the
// vertical bar's track runs from y 16 to 118 (102 pixels).
constexpr RECT kBarsRect{600, 100, 800, 250};
constexpr int kVBarX = 600 + 192;  // the middle of the vertical bar

class ScrollBarTest : public ControlTest {
 protected:
  HWND MakeBars() {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, kBarsRect, RGB(255, 255, 255));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(w, SB_VERT, &info, TRUE);
    SetScrollInfo(w, SB_HORZ, &info, TRUE);
    wt::PumpMessages();
    Log().clear();
    return w;
  }
  // The scroll codes a window received for one message, in order.
  static std::vector<UINT> ScrollCodes(UINT message, HWND from = nullptr) {
    std::vector<UINT> out;
    for (const Logged& l : LogOf(message))
      if (reinterpret_cast<HWND>(l.lParam) == from) out.push_back(LOWORD(static_cast<DWORD>(l.wParam)));
    return out;
  }
  static std::vector<int> ScrollPositions(UINT message, UINT code) {
    std::vector<int> out;
    for (const Logged& l : LogOf(message))
      if (LOWORD(static_cast<DWORD>(l.wParam)) == code) out.push_back(HIWORD(static_cast<DWORD>(l.wParam)));
    return out;
  }
};

TEST_F(ScrollBarTest, WindowBarsTakeTheirRoomFromTheClientAreaAndDrawTheThumb) {
  HWND w = MakeBars();
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 184);
  EXPECT_EQ(client.bottom, 134);
  EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(kVBarX, 150)), HTVSCROLL);
  EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(650, 100 + 142)), HTHSCROLL);
  // Page 20 of 100 on a 102-pixel track: a 20-pixel thumb, its black lower edge on row 35 at
  // position 0 and on row 117 at the last position (80).
  struct Case {
    int pos;
    int thumbBottom;
  } cases[] = {{0, 36}, {40, 77}, {80, 118}};
  // The checkered track's colour at a row of the bar's middle column (see the checker test).
  auto track = [](int y) { return Pixel(GetSysColor(((kVBarX - 600 + y) & 1) ? COLOR_3DHILIGHT : COLOR_SCROLLBAR)); };
  for (const Case& c : cases) {
    SetScrollPos(w, SB_VERT, c.pos, TRUE);
    wt::PumpMessages();
    EXPECT_EQ(wt::ScreenPixel(kVBarX, 100 + c.thumbBottom - 1), Pixel(GetSysColor(COLOR_3DDKSHADOW))) << c.pos;
    if (c.thumbBottom < 118) EXPECT_EQ(wt::ScreenPixel(kVBarX, 100 + c.thumbBottom), track(c.thumbBottom)) << c.pos;
    EXPECT_EQ(wt::ScreenPixel(kVBarX, 100 + c.thumbBottom - 21),
              c.pos ? track(c.thumbBottom - 21) : Pixel(GetSysColor(COLOR_3DDKSHADOW)))
        << c.pos;
  }
  // The client area is the window's own colour up to the bars; the corner is button face.
  EXPECT_EQ(wt::ScreenPixel(600 + 183, 100 + 133), 0xFFFFFFu);
  EXPECT_EQ(wt::ScreenPixel(600 + 190, 100 + 140), Pixel(GetSysColor(COLOR_BTNFACE)));
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, TracksAreCheckeredSoTheThumbStandsOut) {
  // Page 20 of 100 at position 0: the thumb covers rows 16 to 35 of the vertical bar, the arrows
  // rows 0 to 15 and 118 to 133. Below the thumb the track alternates the scroll-bar colour and
  // the highlight, the highlight where x + y (in window coordinates) is odd.
  HWND w = MakeBars();
  int wrong = 0;
  for (int y = 36; y < 118; ++y)
    for (int x = 184; x < 200; ++x) {
      int colour = ((x + y) & 1) ? COLOR_3DHILIGHT : COLOR_SCROLLBAR;
      wrong += wt::ScreenPixel(600 + x, 100 + y) != Pixel(GetSysColor(colour));
    }
  EXPECT_EQ(wrong, 0);
  // The thumb itself is the plain face colour.
  EXPECT_EQ(wt::ScreenPixel(kVBarX, 100 + 25), Pixel(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(wt::ScreenPixel(kVBarX + 1, 100 + 25), Pixel(GetSysColor(COLOR_BTNFACE)));
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, RangeDecidesWhetherAWindowBarShows) {
  HWND w = MakeBars();
  // Everything fits in one page: the bar goes and the client area grows.
  SCROLLINFO fits{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 100, 0, 0};
  SetScrollInfo(w, SB_VERT, &fits, TRUE);
  wt::PumpMessages();
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
  auto sizes = LogOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(LOWORD(static_cast<DWORD>(sizes.back().lParam)), 200);
  // With SIF_DISABLENOSCROLL the bar stays, without a thumb.
  ShowScrollBar(w, SB_VERT, TRUE);
  fits.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(w, SB_VERT, &fits, TRUE);
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 184);
  // ShowScrollBar with SB_BOTH hides both.
  ShowScrollBar(w, SB_BOTH, FALSE);
  GetClientRect(w, &client);
  EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{200, 150}));
  DestroyWindow(w);
}

std::vector<int>& TrackPositionsSeen() {
  static std::vector<int> seen;
  return seen;
}

LRESULT TrackPosProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL && LOWORD(static_cast<DWORD>(wParam)) == SB_THUMBTRACK) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &info);
    TrackPositionsSeen().push_back(info.nTrackPos);
    TrackPositionsSeen().push_back(info.nPos);
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

TEST_F(ScrollBarTest, ArrowsPagesAndThumbDragSendScrollCodes) {
  HWND w = MakeBars();
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TrackPosProc));
  wt::Click(kVBarX, 100 + 125);  // the down arrow
  wt::PumpMessages();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
  Log().clear();
  wt::Click(kVBarX, 100 + 90);  // below the thumb
  wt::PumpMessages();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
  Log().clear();
  wt::Click(650, 100 + 142);  // the horizontal bar, right of its thumb
  wt::PumpMessages();
  EXPECT_EQ(ScrollCodes(WM_HSCROLL), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
  // The program never moved the position, so the thumb is still at the top: drag it down by 41
  // pixels (half the free track) and on past the end.
  Log().clear();
  TrackPositionsSeen().clear();
  wt::MouseMove(kVBarX, 100 + 20);
  wt::MouseDown(1);
  wt::MouseMove(kVBarX, 100 + 61);
  wt::MouseMove(kVBarX, 100 + 200);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(ScrollPositions(WM_VSCROLL, SB_THUMBTRACK), (std::vector<int>{40, 80}));
  EXPECT_EQ(ScrollPositions(WM_VSCROLL, SB_THUMBPOSITION), (std::vector<int>{80}));
  // While dragging, SIF_TRACKPOS follows the thumb and the position waits for the program.
  EXPECT_EQ(TrackPositionsSeen(), (std::vector<int>{40, 0, 80, 0}));
  SCROLLINFO after{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(w, SB_VERT, &after);
  EXPECT_EQ(after.nTrackPos, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, DisabledArrowSendsNothing) {
  HWND w = MakeBars();
  EnableScrollBar(w, SB_VERT, ESB_DISABLE_RTDN);
  wt::Click(kVBarX, 100 + 125);
  wt::Click(kVBarX, 100 + 5);
  wt::PumpMessages();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, ScrollBarControlTellsItsParent) {
  HWND bar = Make(u"ScrollBar", nullptr, SBS_VERT | WS_TABSTOP, RECT{10, 10, 26, 110}, 7);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 9, 2, 3, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 3);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 50, TRUE), 3);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 8);  // the last page starts at 8
  int lo = -1;
  int hi = -1;
  GetScrollRange(bar, SB_CTL, &lo, &hi);
  EXPECT_EQ((std::vector<int>{lo, hi}), (std::vector<int>{0, 9}));
  Log().clear();
  POINT up = At(bar, 8, 4);
  wt::Click(up.x, up.y);
  wt::PumpMessages();
  EXPECT_EQ(GetFocus(), bar);
  for (int vk : {VK_NEXT, VK_HOME}) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
  }
  wt::PumpMessages();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL, bar),
            (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL}));
  EXPECT_EQ(SendMessageW(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

}  // namespace
}  // namespace ctltest
