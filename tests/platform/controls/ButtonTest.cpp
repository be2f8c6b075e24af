/*
 * Tests the Button control class through real input and drawing. Each test makes buttons under the
 * fixture's parent window and drives them with synthesised mouse and key events. It pumps
 * messages, then checks the WM_COMMAND codes the parent logged, the BM_ state and check queries,
 * and screen pixels. ClickIn turns a client point into screen coordinates and pumps before
 * returning, so every notification the click causes is already logged when the checks run.
 */
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using ButtonTest = ControlTest;

// The default (5, 5) lands inside every button made here, since each is at least 20 pixels tall;
// pumping inside means callers can check the log at once.
void ClickIn(HWND control, int x = 5, int y = 5) {
  POINT p = At(control, x, y);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
}

TEST_F(ButtonTest, PushButtonClicksOnlyWhenReleasedInside) {
  HWND button = Make(u"Button", u"OK", 0, RECT{10, 10, 90, 35}, 1);
  ClickIn(button);
  EXPECT_EQ(Codes(button), (std::vector<UINT>{BN_CLICKED}));
  EXPECT_EQ(GetFocus(), button);
  // Pressed inside, released outside: no click, and the button comes back up.
  POINT in = At(button, 5, 5);
  // Moving and pressing separately, rather than calling Click, lets the test read the pushed state
  // between press and release.
  wt::MouseMove(in.x, in.y);
  wt::MouseDown(1);
  wt::PumpMessages();
  // BST_PUSHED is set while the button is held inside it; the mask keeps the check and focus bits
  // out of the comparison.
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  // 200 pixels right of client x 5 is past the 80-pixel-wide button, so the release happens
  // outside it.
  wt::MouseMove(in.x + 200, in.y);
  wt::MouseUp(1);
  wt::PumpMessages();
  // Still only the first click's BN_CLICKED, so the release outside sent nothing.
  EXPECT_EQ(Codes(button).size(), 1u);
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);
  // Space clicks the focused button.
  wt::KeyDown(VK_SPACE);
  wt::KeyUp(VK_SPACE);
  wt::PumpMessages();
  EXPECT_EQ(Codes(button).size(), 2u);
}

// Automatic check boxes toggle and notify on each click; clicking a radio button checks it and
// clears the others of its group, while "other" begins its own group with WS_GROUP.
TEST_F(ButtonTest, AutomaticCheckBoxesAndRadioGroupsKeepTheirState) {
  HWND check = Make(u"Button", u"Check", BS_AUTOCHECKBOX, RECT{10, 10, 150, 30}, 1);
  HWND r1 = Make(u"Button", u"One", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 40, 150, 60}, 2);
  HWND r2 = Make(u"Button", u"Two", BS_AUTORADIOBUTTON, RECT{10, 70, 150, 90}, 3);
  HWND other = Make(u"Button", u"Other", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 100, 150, 120}, 4);
  // Checking "other" first shows that clearing the group when r2 is clicked stops at the WS_GROUP
  // boundary.
  SendMessageW(other, BM_SETCHECK, 1, 0);
  ClickIn(check);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), 1);
  ClickIn(check);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(Codes(check).size(), 2u);
  ClickIn(r1);
  wt::MouseMove(0, 0);  // leave the double-click rectangle before the next click
  ClickIn(r2);
  struct Case {
    HWND h;
    LRESULT checked;
  } cases[] = {{r1, 0}, {r2, 1}, {other, 1}};
  // r1 is cleared by the group logic, r2 is set and "other" keeps the check it was given.
  for (const Case& c : cases) EXPECT_EQ(SendMessageW(c.h, BM_GETCHECK, 0, 0), c.checked);
  EXPECT_EQ(Codes(r2), (std::vector<UINT>{BN_CLICKED}));
}

// For each check state and enabled flag, samples the bottom of the mark's third column, the pixel
// just below it and one near the inside's top-left corner; the last two must show the well colour.
TEST_F(ButtonTest, CheckBoxesShowTheirMarkInTheBox) {
  // The 13-pixel box sits at the left, centred in the 20-pixel height: its inside starts at (2, 5)
  // and the mark's third column reaches down to the inside's row 7.
  HWND check = Make(u"Button", u"Check", BS_3STATE, RECT{10, 10, 150, 30}, 1);
  auto pixel = [&](int x, int y) {
    POINT p = At(check, x, y);
    return wt::ScreenPixel(p.x, p.y);
  };
  struct Case {
    WPARAM check;
    bool enabled;
    int mark;  // the colour at the bottom of the mark, or of the well where there is none
    int well;
  } cases[] = {
      {BST_UNCHECKED, true, COLOR_WINDOW, COLOR_WINDOW},
      {BST_CHECKED, true, COLOR_WINDOWTEXT, COLOR_WINDOW},
      {BST_INDETERMINATE, true, COLOR_GRAYTEXT, COLOR_BTNFACE},
      {BST_CHECKED, false, COLOR_GRAYTEXT, COLOR_BTNFACE},
  };
  for (const Case& c : cases) {
    SendMessageW(check, BM_SETCHECK, c.check, 0);
    // The state and enable flag are set before pumping so the repaint reflects both; the disabled
    // case keeps BST_CHECKED.
    EnableWindow(check, c.enabled);
    wt::PumpMessages();
    // (2 + 3, 5 + 7) is the inside's origin plus the mark's third column and row 7; unchecked, the
    // well shows there instead.
    EXPECT_EQ(pixel(2 + 3, 5 + 7), Pixel(GetSysColor(c.mark))) << c.check << c.enabled;
    // One row below, the mark has ended, so only the well colour shows.
    EXPECT_EQ(pixel(2 + 3, 5 + 8), Pixel(GetSysColor(c.well))) << c.check << c.enabled;
    EXPECT_EQ(pixel(2 + 1, 5 + 1), Pixel(GetSysColor(c.well))) << c.check << c.enabled;
  }
}

// Captures the 140x20 client area before and after focus and takes the bounding box of the pixels
// that changed; it must equal the label text's rectangle grown by one pixel.
TEST_F(ButtonTest, FocusFramesTheLabelTextOfCheckBoxesAndRadioButtons) {
  // The label starts 4 pixels right of the 13-pixel box; the dotted frame lies one pixel around the
  // text, centred in the 20-pixel height, and nowhere else.
  HDC screen = GetDC(parent_);
  // Measured with the fixture font, which Make also gives each control, so tmHeight matches the
  // drawn label.
  HGDIOBJ old = SelectObject(screen, font_);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(parent_, screen);
  for (DWORD style : {DWORD{BS_AUTOCHECKBOX}, DWORD{BS_AUTORADIOBUTTON}}) {
    HWND button = Make(u"Button", u"Check", style, RECT{10, 10, 150, 30}, 1);
    auto grab = [&] {
      std::vector<COLORREF> pixels;
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 140; ++x) {
          POINT p = At(button, x, y);
          pixels.push_back(wt::ScreenPixel(p.x, p.y));
        }
      return pixels;
    };
    std::vector<COLORREF> plain = grab();
    SetFocus(button);
    wt::PumpMessages();
    std::vector<COLORREF> focused = grab();
    // Starts inverted (left 140, top 20, right and bottom 0) so the first changed pixel sets all
    // four edges through min and max; if nothing changes it stays inverted and the comparison
    // fails.
    RECT changed{140, 20, 0, 0};
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 140; ++x)
        if (plain[static_cast<std::size_t>(y * 140 + x)] != focused[static_cast<std::size_t>(y * 140 + x)]) {
          changed.left = std::min<LONG>(changed.left, x);
          changed.top = std::min<LONG>(changed.top, y);
          changed.right = std::max<LONG>(changed.right, x + 1);
          changed.bottom = std::max<LONG>(changed.bottom, y + 1);
        }
    // For example, a tmHeight of 15 gives textTop (20 - 15) / 2 = 2, so the expected top is 1 and
    // the bottom 18.
    int textTop = (20 - tm.tmHeight) / 2;
    // Left is 13 + 4 - 1 = 16, one pixel before the text; right is one pixel past the text's
    // extent.
    RECT expected{13 + 4 - 1, textTop - 1, 13 + 4 + Extent(u"Check") + 1, textTop + tm.tmHeight + 1};
    EXPECT_EQ((std::vector<LONG>{changed.left, changed.top, changed.right, changed.bottom}),
              (std::vector<LONG>{expected.left, expected.top, expected.right, expected.bottom}))
        << style;
    // Destroyed so the next style's button, at the same rectangle with the same id, does not
    // overlap it.
    DestroyWindow(button);
  }
}

// Two clicks at one point with no move between them give BN_CLICKED and then BN_DOUBLECLICKED.
TEST_F(ButtonTest, DoubleClickOnRadioButtonNotifiesBoth) {
  HWND radio = Make(u"Button", u"One", BS_RADIOBUTTON, RECT{10, 10, 150, 30}, 2);
  POINT p = At(radio, 5, 5);
  wt::Click(p.x, p.y);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  EXPECT_EQ(Codes(radio), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
  // A plain radio button leaves its state to the program.
  EXPECT_EQ(SendMessageW(radio, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDraw) {
  // Id 9 lets the WM_DRAWITEM check below tie the draw to this button, since that message's wParam
  // carries the control id.
  HWND button = Make(u"Button", u"", BS_OWNERDRAW, RECT{10, 10, 50, 40}, 9);
  // Clearing drops the draws from creation, so only the one caused by BM_SETSTATE is counted.
  Log().clear();
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  wt::PumpMessages();
  auto draws = LogOf(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].wParam, 9u);
}

// WM_GETDLGCODE answers per style: push buttons tell whether they are the default, radio buttons
// add DLGC_RADIOBUTTON and a group box answers as a static.
TEST_F(ButtonTest, DialogCodesPerKind) {
  struct Case {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND b = Make(u"Button", u"x", c.style, RECT{10, 10, 50, 30}, 1);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    // Each case gets a fresh button at the same place.
    DestroyWindow(b);
  }
}

}  // namespace
}  // namespace ctltest
