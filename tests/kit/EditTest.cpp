/*
 * Checks the kit's edit box with a browse button. PathEdit counts browse and after-update calls
 * and writes a fixed path, so the tests can tell a click on the button from one on the text. The
 * button takes the right 20 pixels, the client area shrinks to match, and only a press and release
 * both over the button browse.
 */
#include <gtest/gtest.h>

#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPEdit.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/base/Clock.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// A path box whose browse action is the program's own, as the picture-path box has.
class PathEdit : public CBCGPEdit {
 public:
  int browsed = 0;
  int updated = 0;

 protected:
  void OnBrowse() override {
    ++browsed;
    SetWindowText(u"/pictures/clock.bmp");
    // Called by hand after the text changes, so each browse counts as one update.
    OnAfterUpdate();
  }
  void OnAfterUpdate() override { ++updated; }
};

TEST(BCGPEdit, BrowseButtonAtTheRightEndRunsTheBrowseAction) {
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  kittest::CommandHost host(100, 100, 300, 100);
  PathEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 210, 34), &host, 1117));
  EXPECT_EQ(edit.GetMode(), CBCGPEdit::BrowseMode_None);
  EXPECT_TRUE(edit.GetBrowseButtonRect().IsRectEmpty());
  edit.EnableFileBrowseButton(u"bmp", u"Bitmaps (*.bmp)|*.bmp||");
  EXPECT_EQ(edit.GetMode(), CBCGPEdit::BrowseMode_File);
  // The box is 200 x 24, so the button covers its right 20 pixels, x 180 to 200.
  EXPECT_EQ(edit.GetBrowseButtonRect(), CRect(180, 0, 200, 24));
  host.UpdateWindow();
  kittest::Settle();
  // Screen x is host 100 plus box 10 plus button 180. The top-left pixel is the highlight, (182,
  // 3) the face and (199, 23) the bottom-right shadow.
  EXPECT_EQ(kittest::ScreenColor(100 + 10 + 180, 100 + 10), g.clrBtnHilite);
  EXPECT_EQ(kittest::ScreenColor(100 + 10 + 182, 100 + 10 + 3), g.clrBtnFace);
  EXPECT_EQ(kittest::ScreenColor(100 + 10 + 199, 100 + 10 + 23), g.clrBtnShadow);

  wt::Click(100 + 10 + 50, 100 + 20);  // the text part: no browsing
  kittest::Settle();
  EXPECT_EQ(edit.browsed, 0);
  zurerer::Clock::Advance(1000);
  wt::Click(100 + 10 + 190, 100 + 20);
  kittest::Settle();
  EXPECT_EQ(edit.browsed, 1);
  EXPECT_EQ(edit.updated, 1);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(u"/pictures/clock.bmp"));
  // Pressing the button and letting go elsewhere does nothing.
  zurerer::Clock::Advance(1000);
  wt::MouseMove(100 + 10 + 190, 100 + 20);
  wt::MouseDown(1);
  wt::MouseMove(100 + 10 + 50, 100 + 20);
  wt::MouseUp(1);
  kittest::Settle();
  EXPECT_EQ(edit.browsed, 1);

  edit.SetModify(FALSE);
  edit.SetFocus();
  wt::TypeText(u"x");
  kittest::Settle();
  // Typing still marks the box as modified while the browse button is present.
  EXPECT_TRUE(edit.GetModify());
}

TEST(BCGPEdit, TextNeverRunsUnderTheBrowseButton) {
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
  kittest::CommandHost host(100, 100, 300, 100);
  PathEdit edit;
  // The button asked for before the box exists takes its room as the box is made.
  edit.EnableFileBrowseButton();
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 210, 34), &host, 1117));
  CRect client;
  edit.GetClientRect(&client);
  // A client width of 180 is the box width of 200 minus the 20-pixel button.
  EXPECT_EQ(client, CRect(0, 0, 180, 24));
  EXPECT_EQ(edit.GetBrowseButtonRect(), CRect(180, 0, 200, 24));
  host.UpdateWindow();
  kittest::Settle();
  auto button = [] {
    std::vector<COLORREF> pixels;
    // On screen the button spans x 290 to 309 (100 + 10 + 180 to 200) and y 110 to 133, the box's
    // 24 rows.
    for (int y = 110; y < 134; ++y)
      for (int x = 290; x < 310; ++x) pixels.push_back(kittest::ScreenColor(x, y));
    return pixels;
  };
  const std::vector<COLORREF> before = button();
  EXPECT_EQ(kittest::ScreenColor(100 + 10 + 182, 100 + 10 + 3), GetGlobalData().clrBtnFace);
  // A path longer than the box, with the caret at its end.
  edit.SetWindowText(u"/home/lecturer/pictures/a-long-folder-name/another-folder/clock-face.bmp");
  edit.SetFocus();
  edit.SetSel(-1, -1);
  kittest::Settle();
  // The button's pixels are unchanged after the long text scrolls to its end.
  EXPECT_EQ(button(), before);
  // The text still reaches the box's last client column.
  int inked = 0;
  // Columns 170 to 179 of the box, just left of the button, must hold some non-background pixels.
  for (int y = 110; y < 134; ++y)
    for (int x = 100 + 10 + 170; x < 100 + 10 + 180; ++x) inked += kittest::ScreenColor(x, y) != GetSysColor(COLOR_WINDOW);
  EXPECT_GT(inked, 0);
}

}  // namespace
