/*
 * Tests the line-type drop button and the picker it opens, on a host that records the messages it
 * receives. Drop sets the button's value, clicks the button to open the picker and clears the
 * record. Tests then choose with clicks, drags or keys, and check three things: which of the
 * select-ok, changed and cancel messages arrive, the button's value, and whether the picker and
 * the dropped state remain. Other tests derive the button's height from system metrics, read its
 * painting from the screen, and move its value through DDX_DropButton.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFODropLineTypeButton.h"
#include "canvas/view/CFODropLineTypeWnd.h"
#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/CDataExchange.h"
#include "platform/base/Clock.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/Controls.h"
#include "tests/canvas/popups/PopupTestSupport.h"

namespace wt = zurerer::window::testing;
using popuptest::Posted;

namespace {

// Control id of the button, expected in each message the host records.
constexpr UINT kPenStyleButton = 1211;

class LineTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wt::SetScreenSize(1024, 768);
    host = std::make_unique<popuptest::Host>(0, 0, 600, 500);
    button = std::make_unique<CFODropLineTypeButton>();
    // The height of 10 given here is replaced by the button itself, as the first test checks.
    ASSERT_TRUE(button->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 30, 120, 40), host.get(),
                               kPenStyleButton));
    popuptest::Settle();
  }
  void TearDown() override {
    button.reset();
    host.reset();
    wt::MouseMove(0, 0);
    popuptest::Settle();
  }
  void Drop(int value) {
    button->SetValue(value);
    CRect rect;
    button->GetWindowRect(&rect);
    // Far enough apart from the last click that no double click is made of them.
    zurerer::Clock::Advance(1000);
    // Clicks 5 pixels in from the button's left edge, halfway down.
    wt::Click(rect.left + 5, rect.CenterPoint().y);
    popuptest::Settle();
    ASSERT_NE(button->GetPopup(), nullptr);
    ASSERT_TRUE(button->GetPopup()->IsWindowVisible());
    host->received.clear();
  }
  CPoint CellCentre(int index) {
    CPoint p = button->GetPopup()->GetControl()->GetCell(index).m_rect.CenterPoint();
    button->GetPopup()->ClientToScreen(&p);
    return p;
  }
  void Key(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    popuptest::Settle();
  }

  std::unique_ptr<popuptest::Host> host;
  std::unique_ptr<CFODropLineTypeButton> button;
};

TEST_F(LineTypeTest, ButtonTakesTheDropButtonHeightAndKeepsItsPlace) {
  const int cxe = GetSystemMetrics(SM_CXEDGE), cye = GetSystemMetrics(SM_CYEDGE) + 1;
  // d is the largest of the scaled edges and thumb sizes. For example, edges 2 and 3 with thumbs
  // 17 give d 17 and a height of 17 + 2 * 3 = 23.
  const int d = std::max({5 * cxe, GetSystemMetrics(SM_CXHTHUMB), 5 * cye, GetSystemMetrics(SM_CYVTHUMB)});
  CRect rect;
  button->GetWindowRect(&rect);
  host->ScreenToClient(&rect);
  // Left, top and width stay as created; only the height changes.
  EXPECT_EQ(rect, CRect(20, 30, 120, 30 + d + 2 * cye));
}

TEST_F(LineTypeTest, PickerCellsAreStackedUnderTheGrip) {
  Drop(2);
  const CFOLineTypeControl* control = button->GetPopup()->GetControl();
  // Five cells, 20 high from y 14 and 139 wide, holding values 0 to 4 in index order.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(control->GetCell(k).m_rect, CRect(8, 14 + 20 * k, 147, 34 + 20 * k)) << k;
    EXPECT_EQ(control->GetCell(k).m_nValue, k);
  }
  CRect window, buttonRect;
  button->GetPopup()->GetWindowRect(&window);
  button->GetWindowRect(&buttonRect);
  EXPECT_EQ(window, CRect(buttonRect.left, buttonRect.bottom, buttonRect.left + 159, buttonRect.bottom + 129))
      << "155 x 125 under the button, grown by the shadow";
}

TEST_F(LineTypeTest, ChoosingTellsTheParentAndOnlyAChangeIsReported) {
  struct Case {
    int start;
    int cell;
    std::vector<Posted> sent;
  } cases[] = {
      {1, 3, {{WM_FO_SELECTLINETYPEOK, 3, kPenStyleButton}, {WM_FO_LINETYPECHANGED, 3, kPenStyleButton}}},
      {2, 2, {{WM_FO_SELECTLINETYPEOK, 2, kPenStyleButton}}},
  };
  // A click posts select-ok, plus changed only when the value differs: 1 to 3 gives both, 2 to 2
  // gives select-ok alone.
  for (const Case& c : cases) {
    Drop(c.start);
    const CPoint p = CellCentre(c.cell);
    wt::Click(p.x, p.y);
    popuptest::Settle();
    EXPECT_EQ(host->received, c.sent) << c.start << " -> " << c.cell;
    EXPECT_EQ(button->GetValue(), c.cell);
    EXPECT_EQ(button->GetPopup(), nullptr) << "the picker is deleted after its answer";
    EXPECT_FALSE(button->IsDropped());
  }
}

TEST_F(LineTypeTest, ArrowKeysWrapWithoutNotifyingAndEnterChooses) {
  struct Case {
    int start;
    int key;
    int expected;
  } cases[] = {
      {0, VK_LEFT, 0}, {0, VK_UP, 4}, {4, VK_DOWN, 0}, {4, VK_RIGHT, 0}, {2, VK_UP, 1}, {2, VK_RIGHT, 3},
  };
  // Arrows move the current value without posting. Left stops at 0, up wraps 0 to 4, and down and
  // right wrap 4 to 0. Enter then reports as a click does.
  for (const Case& c : cases) {
    Drop(c.start);
    Key(c.key);
    EXPECT_EQ(button->GetPopup()->GetControl()->GetCurrentValue(), c.expected) << c.start << " key " << c.key;
    EXPECT_TRUE(host->received.empty());
    Key(VK_RETURN);
    std::vector<Posted> expected{{WM_FO_SELECTLINETYPEOK, static_cast<WPARAM>(c.expected), kPenStyleButton}};
    // Changed is expected only when the key moved off the start value.
    if (c.expected != c.start) expected.push_back({WM_FO_LINETYPECHANGED, static_cast<WPARAM>(c.expected), kPenStyleButton});
    EXPECT_EQ(host->received, expected);
  }
}

TEST_F(LineTypeTest, DraggingMovesTheStyleAndAReleaseOutsideTheCellsChoosesNothing) {
  Drop(0);
  CPoint p = CellCentre(1);
  wt::MouseMove(p.x, p.y);
  wt::MouseDown(1);
  p = CellCentre(3);
  wt::MouseMove(p.x, p.y);
  popuptest::Settle();
  EXPECT_EQ(button->GetPopup()->GetControl()->GetCurrentValue(), 3);
  CRect window;
  button->GetPopup()->GetWindowRect(&window);
  // Released 20 pixels below the picker, on no cell: nothing is reported and the picker stays. The
  // button keeps 0 although 3 is current.
  wt::MouseMove(p.x, window.bottom + 20);
  wt::MouseUp(1);
  popuptest::Settle();
  EXPECT_TRUE(host->received.empty());
  EXPECT_TRUE(button->GetPopup()->IsWindowVisible());
  EXPECT_EQ(button->GetValue(), 0);
}

TEST_F(LineTypeTest, CancelKeepsTheStyleHeldBeforeTheDropDown) {
  Drop(1);
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_EQ(button->GetPopup()->GetControl()->GetCurrentValue(), 3);
  Key(VK_ESCAPE);
  // The cancel carries the value held before dropping, 1, not the current 3.
  EXPECT_EQ(host->received, (std::vector<Posted>{{WM_FO_SELECTLINETYPECANCEL, 1, kPenStyleButton}}));
  EXPECT_EQ(button->GetValue(), 1);
  EXPECT_FALSE(button->IsDropped());
}

TEST_F(LineTypeTest, ClickingOutsideHidesThePickerSilentlyAndTheButtonStaysDropped) {
  Drop(0);
  wt::ActivateOtherProgram();
  popuptest::Settle();
  EXPECT_FALSE(button->GetPopup()->IsWindowVisible());
  EXPECT_TRUE(host->received.empty());
  // Deactivation only hides the picker; the button stays dropped and open, and the picker object
  // is kept.
  EXPECT_TRUE(button->IsDropped());
  EXPECT_TRUE(button->IsOpen());
  // The dropped look: the value area filled in the active caption colour.
  button->Invalidate();
  button->UpdateWindow();
  CRect rect;
  button->GetWindowRect(&rect);
  EXPECT_EQ(popuptest::ScreenColor(rect.left + 3, rect.top + 3), FOGetGlobalData().clrActiveCaption);
}

TEST_F(LineTypeTest, ButtonLineIsThreePixelsWideInTheWindowColourWhenIdle) {
  button->SetValue(0);
  button->Invalidate();
  button->UpdateWindow();
  popuptest::Settle();
  CRect rect;
  button->GetWindowRect(&rect);
  CRect client;
  button->GetClientRect(&client);
  // Sunken edge 2, value area deflated by 2: the line runs across the middle of what is left.
  const int top = 2 + 2, bottom = client.bottom - 2 - 2;
  // For example, a client 23 high gives top 4 and bottom 19, so the middle is 4 + 15 / 2 = 11.
  // Rows 10 to 12 are black, and rows 9 and 13 keep the window colour.
  const int middle = top + (bottom - top) / 2;
  // x 8 lies inside the value area, away from the edges.
  auto at = [&](int y) { return popuptest::ScreenColor(rect.left + 8, rect.top + y); };
  EXPECT_EQ(at(middle - 1), RGB(0, 0, 0));
  EXPECT_EQ(at(middle), RGB(0, 0, 0));
  EXPECT_EQ(at(middle + 1), RGB(0, 0, 0));
  EXPECT_EQ(at(middle - 2), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(at(middle + 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(LineTypeTest, DataExchangeLoadsAndSavesTheStyle) {
  int style = 3;
  {
    CDataExchange load(host.get(), FALSE);
    // A FALSE exchange loads: style 3 goes into the control with this id on the host.
    DDX_DropButton(&load, kPenStyleButton, style);
  }
  EXPECT_EQ(button->GetValue(), 3);
  button->SetValue(4);
  CDataExchange save(host.get(), TRUE);
  // A TRUE exchange saves: the button's value goes back into style.
  DDX_DropButton(&save, kPenStyleButton, style);
  EXPECT_EQ(style, 4);
}

}  // namespace
