/*
 * Tests the trackbar through a fixture that makes a 200x30 horizontal control over 0..100 and then
 * clears both logs. Drags, channel clicks and keys are each checked for the WM_HSCROLL codes sent
 * to the parent, ending with TB_ENDTRACK, and for the resulting position. NM_RELEASEDCAPTURE,
 * focus, clamping, thumb drawing and a narrowed range are checked as well.
 */
#include "platform/window/controls/Trackbar.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

class TrackbarTest : public ControlTest {
 protected:
  // A 200x30 horizontal trackbar over 0..100: the thumb's centre runs from x 8 to 192.
  HWND MakeTrackbar() {
    HWND t = Make(u"msctls_trackbar32", nullptr, TBS_AUTOTICKS | WS_TABSTOP, RECT{10, 10, 210, 40}, 4);
    SendMessageW(t, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
    Log().clear();
    NotifyLog().clear();
    return t;
  }
  static std::vector<std::pair<UINT, int>> Codes(HWND t) {
    std::vector<std::pair<UINT, int>> out;
    for (const Logged& l : LogOf(WM_HSCROLL))
      if (reinterpret_cast<HWND>(l.lParam) == t)
        out.emplace_back(LOWORD(static_cast<DWORD>(l.wParam)), static_cast<int>(SendMessageW(t, TBM_GETPOS, 0, 0)));
    return out;
  }
  static std::vector<UINT> CodesOnly(HWND t) {
    std::vector<UINT> out;
    for (const Logged& l : LogOf(WM_HSCROLL))
      if (reinterpret_cast<HWND>(l.lParam) == t) out.push_back(LOWORD(static_cast<DWORD>(l.wParam)));
    return out;
  }
};

TEST_F(TrackbarTest, DraggingTheThumbTracksThenSetsThePosition) {
  HWND t = MakeTrackbar();
  // At position 0 the thumb's centre is at x 8, so pressing there grabs the thumb, not the
  // channel.
  POINT grab = At(t, 8, 14);
  wt::MouseMove(grab.x, grab.y);
  wt::MouseDown(1);
  // The track is 192 - 8 = 184 pixels for 100 steps. 46 pixels therefore moves to 46 * 100 / 184 =
  // 25, and 92 moves to 50.
  wt::MouseMove(grab.x + 46, grab.y);
  wt::MouseMove(grab.x + 92, grab.y);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(CodesOnly(t), (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  std::vector<int> positions;
  // HIWORD of wParam carries the position for TB_THUMBTRACK and TB_THUMBPOSITION, and 0 for
  // TB_ENDTRACK.
  for (const Logged& l : LogOf(WM_HSCROLL)) positions.push_back(HIWORD(static_cast<DWORD>(l.wParam)));
  EXPECT_EQ(positions, (std::vector<int>{25, 50, 50, 0}));
  EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), 50);
  EXPECT_EQ(NotifyCodes(t), (std::vector<UINT>{NM_RELEASEDCAPTURE}));
  EXPECT_EQ(GetFocus(), t);
  // The thumb (x 95..105) is drawn with a raised edge: its right outer column is the dark shadow.
  POINT edge = At(t, 104, 14);
  EXPECT_EQ(wt::ScreenPixel(edge.x, edge.y), Pixel(GetSysColor(COLOR_3DDKSHADOW)));
}

TEST_F(TrackbarTest, ChannelClicksAndKeysStepThePosition) {
  HWND t = MakeTrackbar();
  SendMessageW(t, TBM_SETPAGESIZE, 0, 30);
  SendMessageW(t, TBM_SETPOS, TRUE, 50);
  // x 180 is to the right of the thumb at 100, so the click pages down by the page size of 30,
  // from 50 to 80.
  POINT right = At(t, 180, 14);
  wt::Click(right.x, right.y);
  wt::PumpMessages();
  EXPECT_EQ(Codes(t), (std::vector<std::pair<UINT, int>>{{TB_PAGEDOWN, 80}, {TB_ENDTRACK, 80}}));
  EXPECT_EQ(NotifyCodes(t), (std::vector<UINT>{NM_RELEASEDCAPTURE}));
  struct Step {
    int vk;
    UINT code;
    LRESULT pos;
  } steps[] = {{VK_RIGHT, TB_LINEDOWN, 81}, {VK_PRIOR, TB_PAGEUP, 51}, {VK_END, TB_BOTTOM, 100},
               {VK_DOWN, TB_LINEDOWN, 100}, {VK_HOME, TB_TOP, 0}};
  for (const Step& st : steps) {
    Log().clear();
    wt::KeyDown(st.vk);
    wt::KeyUp(st.vk);
    wt::PumpMessages();
    EXPECT_EQ(CodesOnly(t), (std::vector<UINT>{st.code, TB_ENDTRACK})) << st.vk;
    EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), st.pos) << st.vk;
  }
  // Positions outside the range are clamped; a narrower range pulls the position in.
  SendMessageW(t, TBM_SETPOS, TRUE, 500);
  EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), 100);
  // Lowering the maximum to 40 pulls the current position of 100 down to 40.
  SendMessageW(t, TBM_SETRANGEMAX, TRUE, 40);
  EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), 40);
}

}  // namespace
}  // namespace ctltest
