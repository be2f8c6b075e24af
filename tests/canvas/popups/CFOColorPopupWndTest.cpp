/*
 * Tests the colour palette popup against a popuptest::Host that records the messages posted to it.
 * The fixture fixes a 1024 x 768 screen and opens the popup under a button rectangle with a
 * requester id. It then waits for things to settle and clears the host's record, so each
 * expectation lists only what the test's own input caused. Tests cover the cell layout and colour
 * table, placement against the work area, choosing by mouse and keyboard, deactivation, and
 * painting read back from the screen. Each notification carries a colour and the requester id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFOColorPopupWnd.h"
#include "canvas/view/FOPickerSupport.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowTesting.h"
#include "tests/canvas/popups/PopupTestSupport.h"

namespace wt = zurerer::window::testing;
using popuptest::Posted;

namespace {

// Given to SetRequesterId and expected back in each message the host records.
constexpr int kPenColourRequester = 1046;

class ColorPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The placement cases depend on this size; for example, a popup that would pass y 768 is
    // flipped above its button.
    wt::SetScreenSize(1024, 768);
    host = std::make_unique<popuptest::Host>(0, 0, 1024, 768);
    popuptest::Settle();
  }
  void TearDown() override {
    // The popup is destroyed before the host it was created under.
    popup.reset();
    host.reset();
    // Moves the mouse away so hover state does not carry into the next test.
    wt::MouseMove(0, 0);
    popuptest::Settle();
  }
  // Opens the palette as the pen panel does: under a button, 200 x 150, with the requester id.
  void Open(const CRect& button, COLORREF color, DWORD flags = 1) {
    // Replacing the pointer destroys any popup left from an earlier Open in the same test.
    popup = std::make_unique<CFOColorPopupWnd>();
    popup->SetRequesterId(kPenColourRequester);
    ASSERT_TRUE(popup->Create(flags, button, host.get(), color, 200, 150, 0));
    popuptest::Settle();
    // Drops whatever was posted during creation.
    host->received.clear();
  }
  CRect Window() const {
    CRect rect;
    popup->GetWindowRect(&rect);
    return rect;
  }
  CPoint CellCentre(int index) const {
    // Cell rectangles are in the popup's client coordinates; the point is converted to the screen
    // for synthetic mouse input.
    CPoint p = popup->GetControl()->GetCells()[static_cast<size_t>(index)].m_rect.CenterPoint();
    popup->ClientToScreen(&p);
    return p;
  }
  void Key(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    popuptest::Settle();
  }

  std::unique_ptr<popuptest::Host> host;
  std::unique_ptr<CFOColorPopupWnd> popup;
};

TEST_F(ColorPopupTest, GridOfTheOwnersSizeAndTheColourTable) {
  Open(CRect(100, 100, 140, 120), RGB(255, 0, 0));
  const CFODropColorPaletteControl* control = popup->GetControl();
  // 48 cells, eight across and six down.
  ASSERT_EQ(control->GetCells().size(), 48u);
  struct Case {
    int index;
    CRect rect;
    COLORREF color;
  } cases[] = {
      {0, CRect(8, 14, 31, 31), RGB(255, 255, 255)},
      {1, CRect(31, 14, 54, 31), RGB(255, 192, 192)},
      {9, CRect(31, 31, 54, 48), RGB(255, 128, 128)},
      {20, CRect(100, 48, 123, 66), RGB(0, 255, 0)},
      {42, CRect(54, 100, 77, 118), RGB(128, 64, 64)},
      {47, CRect(169, 100, 192, 118), RGB(64, 0, 64)},
  };
  // Cells are 23 wide from x 8, so cell 20 is row 2, column 4, at x 8 + 4 * 23 = 100. Rows are 17
  // or 18 high because the grid height does not divide evenly.
  for (const Case& c : cases) {
    EXPECT_EQ(control->GetCells()[static_cast<size_t>(c.index)].m_rect, c.rect) << c.index;
    EXPECT_EQ(control->GetCells()[static_cast<size_t>(c.index)].m_crColor, c.color) << c.index;
  }
  // Under the grid come a 4-pixel separator and an 18-high more-colours button, both spanning the
  // grid's width from 8 to 192.
  EXPECT_EQ(control->GetSeparatorRect(), CRect(8, 120, 192, 124));
  EXPECT_EQ(control->GetButtonRect(), CRect(8, 124, 192, 142));
}

TEST_F(ColorPopupTest, PlacedBelowAboveOrAlignedInsideTheWorkArea) {
  struct Case {
    const char* what;
    DWORD flags;
    CRect button;
    CPoint topLeft;
  } cases[] = {
      {"below the button", 1, CRect(100, 100, 140, 120), CPoint(100, 120)},
      {"near the bottom: above", 1, CRect(100, 640, 140, 660), CPoint(100, 490)},
      {"near the right: aligned to the button's right edge", 1, CRect(900, 100, 940, 120), CPoint(740, 120)},
      {"beside the button", 0, CRect(100, 100, 140, 120), CPoint(140, 120)},
      {"beside, near the right: to the left", 0, CRect(900, 100, 940, 120), CPoint(700, 120)},
  };
  // With flags 1 the popup sits at the button's bottom left. Near the bottom, 660 + 150 passes
  // 768, so the top becomes 640 - 150 = 490. Near the right, 940 + 200 passes 1024, so x becomes
  // 940 - 200 = 740. With flags 0 it starts at the button's right edge, or ends at the left edge
  // (900 - 200 = 700) when there is no room.
  for (const Case& c : cases) {
    Open(c.button, RGB(0, 0, 0), c.flags);
    EXPECT_EQ(Window().TopLeft(), c.topLeft) << c.what;
    EXPECT_EQ(Window().Size(), CSize(204, 154)) << c.what << ": the first paint grows it by 4";
    EXPECT_EQ(popup->GetControl()->GetClientRect(), CRect(0, 0, 200, 150)) << "the layout keeps its size";
  }
}

TEST_F(ColorPopupTest, ClickChoosesAndHides) {
  Open(CRect(100, 100, 140, 120), RGB(0, 0, 0));
  const CPoint p = CellCentre(9);
  wt::Click(p.x, p.y);
  popuptest::Settle();
  // Cell 9 holds RGB(255, 128, 128); a single click both posts it and hides the popup.
  EXPECT_EQ(host->received, (std::vector<Posted>{{WM_FO_SELECTCOLOROK, RGB(255, 128, 128), kPenColourRequester}}));
  EXPECT_FALSE(popup->IsWindowVisible());
}

TEST_F(ColorPopupTest, DraggingMovesTheSelectionAndOnlyTheReleaseNotifies) {
  Open(CRect(100, 100, 140, 120), RGB(0, 0, 0));
  CPoint p = CellCentre(0);
  wt::MouseMove(p.x, p.y);
  // Button 1 stays down from cell 0 across to cell 2; moving alone changes the current colour
  // without posting.
  wt::MouseDown(1);
  p = CellCentre(2);
  wt::MouseMove(p.x, p.y);
  popuptest::Settle();
  EXPECT_TRUE(host->received.empty());
  EXPECT_EQ(popup->GetControl()->GetCurrentColor(), RGB(255, 224, 192));
  wt::MouseMove(p.x, Window().top + 200);  // below the popup: no cell, no button
  wt::MouseUp(1);
  popuptest::Settle();
  EXPECT_TRUE(host->received.empty()) << "a release outside every cell chooses nothing";
  EXPECT_TRUE(popup->IsWindowVisible());
  EXPECT_EQ(popup->GetControl()->GetCurrentColor(), RGB(255, 224, 192)) << "the last cell crossed stays current";
}

TEST_F(ColorPopupTest, KeysNotifyWithTheRequesterId) {
  struct Case {
    const char* what;
    COLORREF start;
    std::vector<int> keys;
    std::vector<Posted> posted;
    bool visible;
  } cases[] = {
      {"an arrow step notifies and stays open", RGB(255, 255, 255), {VK_RIGHT},
       {{WM_FO_SELECTCOLOROK, RGB(255, 192, 192), kPenColourRequester}}, true},
      {"left on the first cell stays and still notifies", RGB(255, 255, 255), {VK_LEFT},
       {{WM_FO_SELECTCOLOROK, RGB(255, 255, 255), kPenColourRequester}}, true},
      {"right on the last cell goes to the first", RGB(64, 0, 64), {VK_RIGHT},
       {{WM_FO_SELECTCOLOROK, RGB(255, 255, 255), kPenColourRequester}}, true},
      {"up from row 0 wraps in the column", RGB(255, 192, 192), {VK_UP},
       {{WM_FO_SELECTCOLOROK, RGB(64, 0, 0), kPenColourRequester}}, true},
      {"down from the last row wraps in the column", RGB(64, 0, 0), {VK_DOWN},
       {{WM_FO_SELECTCOLOROK, RGB(255, 192, 192), kPenColourRequester}}, true},
      {"a colour no cell holds starts from cell 0", RGB(1, 2, 3), {VK_DOWN},
       {{WM_FO_SELECTCOLOROK, RGB(224, 224, 224), kPenColourRequester}}, true},
      {"enter chooses the current colour", RGB(1, 2, 3), {VK_RETURN},
       {{WM_FO_SELECTCOLOROK, RGB(1, 2, 3), kPenColourRequester}}, false},
      {"escape cancels", RGB(0, 0, 255), {VK_ESCAPE},
       {{WM_FO_SELECTCOLORCANCEL, RGB(0, 0, 255), kPenColourRequester}}, false},
      {"tab asks for more colours", RGB(0, 0, 255), {VK_TAB},
       {{WM_FO_SELECTMORECOLOR, RGB(0, 0, 255), kPenColourRequester}}, false},
  };
  // Keys start from the cell holding the start colour. Left and right move in index order,
  // stopping at cell 0 on the left but wrapping from 47 to 0 on the right. Up and down wrap within
  // the column, so up from cell 1 gives cell 41 and down from cell 0 gives cell 8. Arrows post and
  // keep the popup open; Enter, Escape and Tab post once and hide it.
  for (const Case& c : cases) {
    Open(CRect(100, 100, 140, 120), c.start);
    // Open clears the record, so each case sees only its own keys.
    for (int vk : c.keys) Key(vk);
    EXPECT_EQ(host->received, c.posted) << c.what;
    EXPECT_EQ(popup->IsWindowVisible() != FALSE, c.visible) << c.what;
  }
}

TEST_F(ColorPopupTest, MoreColorsButtonAsksForMoreAndHides) {
  Open(CRect(100, 100, 140, 120), RGB(0, 128, 0));
  CPoint p = popup->GetControl()->GetButtonRect().CenterPoint();
  popup->ClientToScreen(&p);
  wt::Click(p.x, p.y);
  popuptest::Settle();
  // The more-colours request carries the current colour, as no cell was chosen.
  EXPECT_EQ(host->received, (std::vector<Posted>{{WM_FO_SELECTMORECOLOR, RGB(0, 128, 0), kPenColourRequester}}));
  EXPECT_FALSE(popup->IsWindowVisible());
}

TEST_F(ColorPopupTest, DeactivationHidesWithoutAMessage) {
  Open(CRect(100, 100, 140, 120), RGB(0, 0, 0));
  ASSERT_TRUE(popup->IsWindowVisible());
  // Losing activation to another program hides the popup without posting a cancel.
  wt::ActivateOtherProgram();
  popuptest::Settle();
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_TRUE(host->received.empty());
}

TEST_F(ColorPopupTest, PaintsTheSelectedCellTheCustomSwatchAndTheShadow) {
  Open(CRect(100, 100, 140, 120), RGB(255, 128, 128));
  const CRect window = Window();
  const CRect cell = popup->GetControl()->GetCells()[9].m_rect;
  // Offsets are added to the window's top-left, the same origin used for the cell rectangles.
  auto at = [&](int x, int y) { return popuptest::ScreenColor(window.left + x, window.top + y); };
  EXPECT_EQ(at(cell.left, cell.top), RGB(0, 0, 0)) << "selected: black frame on the cell's edge";
  EXPECT_EQ(at(cell.left + 1, cell.top + 1), RGB(255, 255, 255)) << "then a white frame";
  EXPECT_EQ(at(cell.CenterPoint().x, cell.CenterPoint().y), RGB(255, 128, 128));
  const CRect other = popup->GetControl()->GetCells()[0].m_rect;
  EXPECT_EQ(at(other.left, other.top), FOGetMenuBackColor()) << "an unselected cell's edge";
  EXPECT_EQ(at(0, 0), RGB(0, 0, 0)) << "the black frame around the palette";
  // The shadow darkens the host beneath: depth 1 of the right strip keeps 77 percent.
  const COLORREF under = GetSysColor(COLOR_WINDOW);
  // Each channel is scaled by 77 / 100 with integer truncation.
  const COLORREF kept = RGB(GetRValue(under) * 77 / 100, GetGValue(under) * 77 / 100, GetBValue(under) * 77 / 100);
  // x 201 is one pixel past the 200-wide palette, depth 1 of the right strip. (100, 150) is depth
  // 1 of the bottom strip, whose depth 0 lies on the palette's own last row, 149.
  EXPECT_EQ(at(201, 40), kept);
  EXPECT_EQ(at(100, 150), kept) << "bottom strip, depth 1, one row higher";

  Open(CRect(100, 100, 140, 120), RGB(1, 2, 3));
  const CRect button = popup->GetControl()->GetButtonRect();
  // 23 is one cell width; the custom swatch takes that space at the button's right end.
  EXPECT_EQ(button.right, 192 - 23) << "a colour no cell holds narrows the button for its swatch";
  const CRect w2 = Window();
  // x 182 lies in that swatch, and y 133 lies in the button row from 124 to 142.
  EXPECT_EQ(popuptest::ScreenColor(w2.left + 192 - 10, w2.top + 133), RGB(1, 2, 3));
}

}  // namespace
