// Push-like check boxes and radio buttons: drawn and pressed as push buttons, held down while
// checked.
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using PushLikeButtonTest = ControlTest;

// The control's pixels as the screen shows them, row by row.
std::vector<std::uint32_t> Shown(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  std::vector<std::uint32_t> pixels;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) pixels.push_back(wt::ScreenPixel(x, y));
  return pixels;
}

TEST_F(PushLikeButtonTest, LooksLikeAPushButtonUpAndPressedWhileChecked) {
  HWND push = Make(u"Button", u"Slow", BS_PUSHBUTTON, RECT{10, 10, 90, 35}, 1);
  const std::vector<std::uint32_t> up = Shown(push);
  SendMessageW(push, BM_SETSTATE, TRUE, 0);
  wt::PumpMessages();
  const std::vector<std::uint32_t> down = Shown(push);
  ASSERT_NE(up, down);
  DestroyWindow(push);
  for (DWORD kind : {BS_AUTORADIOBUTTON, BS_RADIOBUTTON, BS_AUTOCHECKBOX, BS_CHECKBOX}) {
    HWND like = Make(u"Button", u"Slow", kind | BS_PUSHLIKE, RECT{10, 10, 90, 35}, 2);
    EXPECT_EQ(Shown(like), up) << kind;
    SendMessageW(like, BM_SETCHECK, BST_CHECKED, 0);
    wt::PumpMessages();
    EXPECT_EQ(Shown(like), down) << kind;
    SendMessageW(like, BM_SETCHECK, BST_UNCHECKED, 0);
    wt::PumpMessages();
    EXPECT_EQ(Shown(like), up) << kind;
    DestroyWindow(like);
  }
}

TEST_F(PushLikeButtonTest, RadioGroupOfPushLikeButtonsKeepsOneDown) {
  HWND slow = Make(u"Button", u"Slow", BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_GROUP, RECT{10, 10, 90, 35}, 1);
  HWND fast = Make(u"Button", u"Fast", BS_AUTORADIOBUTTON | BS_PUSHLIKE, RECT{100, 10, 180, 35}, 2);
  SendMessageW(slow, BM_SETCHECK, BST_CHECKED, 0);
  wt::PumpMessages();
  const std::vector<std::uint32_t> slowDown = Shown(slow);
  POINT p = At(fast, 20, 10);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  EXPECT_EQ(Codes(fast), (std::vector<UINT>{BN_CLICKED}));
  EXPECT_EQ(SendMessageW(fast, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(slow, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The released one comes back up; the clicked one stays down after the mouse is up.
  EXPECT_NE(Shown(slow), slowDown);
  EXPECT_EQ(SendMessageW(fast, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);
  EXPECT_EQ(SendMessageW(fast, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
  // The pressed face: the top-left edge is the shadow colour.
  POINT corner = At(fast, 0, 0);
  EXPECT_EQ(wt::ScreenPixel(corner.x + 1, corner.y + 1), Pixel(GetSysColor(COLOR_3DDKSHADOW)));
}

}  // namespace
}  // namespace ctltest
