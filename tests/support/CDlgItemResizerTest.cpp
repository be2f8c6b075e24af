/*
 * Tests how CDlgItemResizer moves, stretches, hides and shows the child controls it has recorded
 * when their parent window changes size. Each test makes a plain popup to act as the dialog and
 * adds child windows of the same class. It records a control with Add while the dialog is still at
 * its starting size, resizes the dialog with MoveWindow, calls Resize and then reads the control's
 * rectangle back in the dialog's client coordinates. The popup has no border, so the window size
 * passed to MoveWindow is also its client size.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/window/WinUser.h"
#include "support/CDlgItemResizer.h"

namespace {

// Formats a rectangle as "(l,t)-(r,b)", so a failed comparison prints both rectangles in a
// readable form.
std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

class DlgItemResizerTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"ResizerTestWindow";
    RegisterClassW(&wc);
    dialog = CreateWindowExW(0, u"ResizerTestWindow", u"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override { DestroyWindow(dialog); }

  HWND AddControl(const RECT& rc) {
    return CreateWindowExW(0, u"ResizerTestWindow", u"", WS_CHILD | WS_VISIBLE, rc.left, rc.top,
                           rc.right - rc.left, rc.bottom - rc.top, dialog, nullptr, nullptr, nullptr);
  }
  void SizeDialog(int width, int height) { MoveWindow(dialog, 100, 100, width, height, TRUE); }
  // GetWindowRect gives screen coordinates, so both corners are converted into the dialog's client
  // space before they are formatted.
  std::string ControlRect(HWND control) {
    RECT rc;
    GetWindowRect(control, &rc);
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return Text(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
  }

  HWND dialog = nullptr;
};

TEST_F(DlgItemResizerTest, AnchorRules) {
  struct Case {
    UINT flags;
    int width, height;
    RECT expected;
  };
  const RECT start = {10, 10, 60, 30};
  // Every case starts from a 200x100 dialog, and the flags are named by the comments beside them.
  // For 0x2 at width 160 the delta is -40, so the control moves from 10..60 to -30..20 and keeps
  // its width. For 0xF at 250x130 the right edge grows by 50 (60 to 110) and the bottom by 30 (30
  // to 60).
  const Case cases[] = {
      {0x3, 240, 100, {10, 10, 100, 30}},   // both horizontal edges: stretched
      {0x2, 160, 100, {-30, 10, 20, 30}},   // right edge only: moved, width kept
      {0x1, 240, 100, {10, 10, 60, 30}},    // left edge only: stays
      {0xC, 200, 150, {10, 10, 60, 80}},    // both vertical edges
      {0x8, 200, 150, {10, 60, 60, 80}},    // bottom edge only
      {0xF, 250, 130, {10, 10, 110, 60}},   // all four edges
      {0x0, 240, 150, {10, 10, 60, 30}},    // not recorded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The dialog is set back to 200x100 before Add, because Add records the starting geometry that
    // later deltas are measured against.
    SizeDialog(200, 100);
    HWND control = AddControl(start);
    CDlgItemResizer resizer;
    resizer.Add(control, c.flags);
    SizeDialog(c.width, c.height);
    resizer.Resize(dialog);
    EXPECT_EQ(ControlRect(control), Text(c.expected));
    DestroyWindow(control);
  }
}

TEST_F(DlgItemResizerTest, ControlShownOnlyWhileInside) {
  HWND control = AddControl({10, 10, 60, 90});
  CDlgItemResizer resizer;
  // 0x18 is the bottom-edge flag 0x8 plus 0x10. At height 50 the shift would be -50 and put the
  // top at -40: the test expects the control hidden and left where it was. At height 120 the shift
  // is +20, giving 30..110, and the control is shown.
  resizer.Add(control, 0x18);

  SizeDialog(200, 50);
  resizer.Resize(dialog);
  EXPECT_FALSE(IsWindowVisible(control));
  EXPECT_EQ(ControlRect(control), Text(RECT{10, 10, 60, 90}));

  SizeDialog(200, 120);
  resizer.Resize(dialog);
  EXPECT_TRUE(IsWindowVisible(control));
  EXPECT_EQ(ControlRect(control), Text(RECT{10, 30, 60, 110}));
}

TEST_F(DlgItemResizerTest, NothingBeforeTheFirstRecordOrWhileMinimised) {
  HWND control = AddControl({10, 10, 60, 30});
  CDlgItemResizer resizer;
  SizeDialog(300, 100);
  // With nothing recorded yet, Resize has no control to move.
  resizer.Resize(dialog);
  EXPECT_EQ(ControlRect(control), Text(RECT{10, 10, 60, 30}));

  resizer.Add(control, 0x3);
  // While the dialog is minimised, Resize is expected to leave the recorded control alone, even
  // though it has the stretch flags 0x3.
  ShowWindow(dialog, SW_MINIMIZE);
  resizer.Resize(dialog);
  EXPECT_EQ(ControlRect(control), Text(RECT{10, 10, 60, 30}));
}

}  // namespace
