/*
 * Tests the more-colours dialog and the honeycomb palette it hosts. Table tests check the HSL
 * conversion, and check the cell layout on a palette window placed in a host. The dialog tests run
 * DoModal inside a wt::StepRunner, act through synthetic mouse and keyboard input, and read the
 * RGB and hex texts between steps. The result and m_color are checked after Run returns. The
 * fixture puts an orange popup near the screen's bottom right for the screen picker to read. Two
 * tests go through the standard colour dialog, one of them with a display depth below eight bits
 * set in the global data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFODropPaletteWnd.h"
#include "canvas/view/CFOMoreColorsDlg.h"
#include "framework/ui/CBrush.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/base/Clock.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "tests/canvas/popups/PopupTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Found by title; null outside the dialog's modal session.
HWND MoreColorsWindow() { return ::FindWindowW(nullptr, u"More Colors"); }

// Reads at most 63 characters, enough for the RGB and hex texts.
std::u16string ItemText(int id) {
  WCHAR text[64] = {};
  ::GetWindowTextW(::GetDlgItem(MoreColorsWindow(), id), text, 64);
  return text;
}

TEST(CFODropPaletteControl, HslTable) {
  struct Case {
    double h, l, s;
    COLORREF expected;
  } cases[] = {
      {0, 0.5, 1, RGB(255, 0, 0)},    {120, 0.5, 1, RGB(0, 255, 0)},   {-120, 0.5, 1, RGB(0, 0, 255)},
      {60, 0.5, 1, RGB(255, 255, 0)}, {30, 0.25, 1, RGB(127, 63, 0)},  {0, 0.5, 0, RGB(127, 127, 127)},
      {0, 6 / 7.0 + 0.1, 1, RGB(255, 233, 233)},
  };
  // Hue is in degrees, and lightness and saturation run from 0 to 1. Channels truncate, so grey at
  // lightness 0.5 is 127, not 128.
  for (const Case& c : cases) EXPECT_EQ(FOHslToRgb(c.h, c.l, c.s), c.expected) << c.h << " " << c.l << " " << c.s;
}

TEST(CFODropPaletteControl, HoneycombHiddenCellAndGreyRow) {
  popuptest::Host host(0, 0, 400, 400);
  CFODropPaletteWnd palette;
  ASSERT_TRUE(palette.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 301, 295), &host, IDC_FO_MORE_PALETTE,
                             RGB(255, 255, 255), FALSE));
  CFODropPaletteControl* control = palette.GetControl();
  // Without the button, the honeycomb and grey row use the whole client; Relayout applies the
  // change.
  control->SetHasButton(FALSE);
  control->Relayout();
  const auto& cells = control->GetCells();
  // 144 cells: 127 hexagons, one hidden cell and 16 greys.
  ASSERT_EQ(cells.size(), 144u);
  // Area 291 x 255 made square (255) and centred: s = 255 / 13 + 1 = 20, centre (145, 127).
  EXPECT_EQ(cells[0].m_crColor, RGB(255, 255, 255));
  EXPECT_EQ(cells[0].GetBounds(), CRect(135, 117, 155, 138));
  EXPECT_EQ(cells[1].GetBounds(), CRect(155, 117, 175, 138)) << "ring 1 starts s to the right of the centre";
  // Cell 1's colour is hue 0 at lightness 6/7 + 0.1, the last case of the HSL table.
  EXPECT_EQ(cells[1].m_crColor, RGB(255, 233, 233));
  int hexagons = 0;
  // Rings of 6k cells for k = 1 to 6 sum to 126.
  for (int i = 0; i < 127; ++i) hexagons += cells[static_cast<size_t>(i)].m_bHexagon ? 1 : 0;
  EXPECT_EQ(hexagons, 127) << "the centre and 126 cells in six rings";
  // Ring 6 ends one step short of its start, at (cx + 110, cy - 17): hue trunc(atan2(-17, 110)) = -8.
  EXPECT_EQ(cells[126].GetBounds().CenterPoint().x, 145 + 110);
  // Ring 6 sits at lightness 1/7 + 0.1 and ring 1 at 6/7 + 0.1, consistent with lightness falling
  // by 1/7 per ring.
  EXPECT_EQ(cells[126].m_crColor, FOHslToRgb(-8, 1 / 7.0 + 0.1, 1)) << "the last cell of ring 6";
  // Cell 127 sits between the rings and the greys, coloured as the button face.
  EXPECT_EQ(cells[127].m_crColor, FOGetGlobalData().clrBtnFace);
  EXPECT_TRUE(cells[127].GetBounds().IsRectEmpty()) << "never drawn or hit";
  for (int i = 0; i < 15; ++i) {
    // Greys run 240, 225, down to 240 - 15 * 14 = 30, and cell 143 is black.
    const BYTE g = static_cast<BYTE>(240 - 15 * i);
    EXPECT_EQ(cells[static_cast<size_t>(128 + i)].m_crColor, RGB(g, g, g));
  }
  EXPECT_EQ(cells[143].m_crColor, RGB(0, 0, 0));
  // The greys lie in the last ninth of the client deflated by 5, sixteen across.
  EXPECT_EQ(cells[128].m_rect, CRect(5, 5 + 8 * 275 / 9, 5 + 281 / 16, 280));
  // Deflated by 5, the client is 281 x 275; greys start at y 5 + 2200 / 9 = 249. Each grey is 281
  // / 16 = 17 wide, and the last runs to 286, taking the remainder.
  EXPECT_EQ(cells[143].m_rect, CRect(5 + 15 * 281 / 16, 5 + 8 * 275 / 9, 286, 280));
}

class MoreColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wt::SetScreenSize(1024, 768);
    // An orange window near the bottom right corner of the screen, away from the dialog, for the
    // picker to read.
    orange = std::make_unique<CWnd>();
    // The class's orange background brush makes the window show RGB(255, 165, 0) without any
    // painting code.
    orange->CreateEx(0, AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(RGB(255, 165, 0))), u"orange",
                     WS_POPUP | WS_VISIBLE, 900, 650, 60, 60, nullptr, nullptr);
    popuptest::Settle();
  }
  void TearDown() override {
    if (orange->GetSafeHwnd()) orange->DestroyWindow();
    // Parks the mouse away from both the dialog and the orange window.
    wt::MouseMove(500, 700);
    popuptest::Settle();
  }
  CPoint PaletteCell(CFOMoreColorsDlg& dlg, int index) {
    // The hexagon's box is in palette client coordinates and is converted for synthetic mouse
    // input.
    CPoint p = dlg.GetPaletteWnd().GetControl()->GetCells()[static_cast<size_t>(index)].GetBounds().CenterPoint();
    dlg.GetPaletteWnd().ClientToScreen(&p);
    return p;
  }
  std::unique_ptr<CWnd> orange;
};

TEST_F(MoreColorsTest, OpensWithTheColourAsTextsAndFollowsADragLive) {
  CFOMoreColorsDlg dlg;
  dlg.m_color = RGB(255, 165, 0);
  std::u16string rgbAtStart, hexAtStart, rgbWhileDragging, rgbAfterRelease;
  INT_PTR result = 0;
  wt::StepRunner steps;
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("shown", [] { return MoreColorsWindow() != nullptr; }, 500)
      .Do("texts", [&] {
        rgbAtStart = ItemText(IDC_FO_MORE_RGB);
        hexAtStart = ItemText(IDC_FO_MORE_HEX);
      })
      .Do("press on the centre", [&] {
        const CPoint p = PaletteCell(dlg, 0);
        wt::MouseMove(p.x, p.y);
        wt::MouseDown(1);
      })
      .Do("drag to ring 1", [&] {
        const CPoint p = PaletteCell(dlg, 1);
        wt::MouseMove(p.x, p.y);
      })
      .Do("look", [&] { rgbWhileDragging = ItemText(IDC_FO_MORE_RGB); })
      .Do("release on no cell", [&] {
        // (3, 3) in the palette's client lies outside the 5-pixel inset the cells use, so it is on
        // no cell.
        CPoint p(3, 3);
        dlg.GetPaletteWnd().ClientToScreen(&p);
        wt::MouseMove(p.x, p.y);
        wt::MouseUp(1);
      })
      .Do("look again", [&] {
        rgbAfterRelease = ItemText(IDC_FO_MORE_RGB);
        ::SendMessageW(MoreColorsWindow(), WM_COMMAND, IDCANCEL, 0);
      })
      .WaitUntil("closed", [] { return MoreColorsWindow() == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(rgbAtStart, u"255,165,0");
  EXPECT_EQ(hexAtStart, u"FFA500");
  // Dragging from the centre to cell 1 shows cell 1's colour while the button is still down.
  EXPECT_EQ(rgbWhileDragging, u"255,233,233");
  EXPECT_EQ(rgbAfterRelease, u"255,233,233") << "a release on no cell keeps the last colour crossed";
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MoreColorsTest, DoubleClickOnACellEndsWithOk) {
  CFOMoreColorsDlg dlg;
  dlg.m_color = RGB(255, 255, 255);
  INT_PTR result = 0;
  wt::StepRunner steps;
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("shown", [] { return MoreColorsWindow() != nullptr; }, 500)
      .Do("double click the black cell", [&] {
        const CPoint p = PaletteCell(dlg, 143);
        // Advancing the clock keeps the two clicks from joining an earlier one, while leaving them
        // close enough to form a double click.
        zurerer::Clock::Advance(1000);
        wt::Click(p.x, p.y);
        wt::Click(p.x, p.y);
      })
      .WaitUntil("closed", [] { return MoreColorsWindow() == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(result, IDOK);
  // Cell 143 is the black grey-row end.
  EXPECT_EQ(dlg.m_color, RGB(0, 0, 0));
}

TEST_F(MoreColorsTest, ArrowKeysWalkTheCellsInIndexOrderAndWrap) {
  CFOMoreColorsDlg dlg;
  dlg.m_color = RGB(255, 255, 255);
  std::u16string afterLeft, afterRight, afterSecondRight;
  wt::StepRunner steps;
  steps.Do("open", [&] { dlg.DoModal(); })
      .WaitUntil("shown", [] { return MoreColorsWindow() != nullptr; }, 500)
      .Do("left from the centre", [&] {
        dlg.GetPaletteWnd().SetFocus();
        // The palette takes focus so arrows reach it; left from cell 0 wraps to cell 143.
        wt::KeyDown(VK_LEFT);
        wt::KeyUp(VK_LEFT);
      })
      .Do("look", [&] { afterLeft = ItemText(IDC_FO_MORE_HEX); })
      .Do("right", [] {
        wt::KeyDown(VK_RIGHT);
        wt::KeyUp(VK_RIGHT);
      })
      .Do("look", [&] { afterRight = ItemText(IDC_FO_MORE_HEX); })
      .Do("right", [] {
        wt::KeyDown(VK_RIGHT);
        wt::KeyUp(VK_RIGHT);
      })
      .Do("look and close", [&] {
        afterSecondRight = ItemText(IDC_FO_MORE_HEX);
        ::SendMessageW(MoreColorsWindow(), WM_COMMAND, IDCANCEL, 0);
      })
      .WaitUntil("closed", [] { return MoreColorsWindow() == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(afterLeft, u"000000") << "from cell 0 back to cell 143";
  EXPECT_EQ(afterRight, u"FFFFFF") << "from cell 143 on to cell 0";
  // Two rights from cell 143 land on cell 1, FFE9E9, which is RGB(255, 233, 233).
  EXPECT_EQ(afterSecondRight, u"FFE9E9");
}

TEST_F(MoreColorsTest, ScreenPickerReadsAnotherWindowAndEscOnlyEndsThePick) {
  CFOMoreColorsDlg dlg;
  dlg.m_color = RGB(0, 0, 0);
  std::u16string rgb, hex;
  BOOL pickingAfterEsc = TRUE;
  HWND openAfterEsc = nullptr;
  INT_PTR result = 0;
  wt::StepRunner steps;
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("shown", [] { return MoreColorsWindow() != nullptr; }, 500)
      .Do("press on the picker", [&] {
        CRect picker;
        ::GetWindowRect(::GetDlgItem(MoreColorsWindow(), IDC_FO_MORE_PICKER), &picker);
        wt::MouseMove(picker.CenterPoint().x, picker.CenterPoint().y);
        wt::MouseDown(1);
      })
      .Check("picking", [&] { return dlg.IsPicking() != FALSE; })
      .Do("drag over the orange window", [] { wt::MouseMove(930, 680); })
      .Do("look", [&] {
        rgb = ItemText(IDC_FO_MORE_RGB);
        hex = ItemText(IDC_FO_MORE_HEX);
      })
      .Do("escape", [] {
        // Escape is pressed while button 1 is still down.
        wt::KeyDown(VK_ESCAPE);
        wt::KeyUp(VK_ESCAPE);
      })
      .Do("after escape", [&] {
        pickingAfterEsc = dlg.IsPicking();
        openAfterEsc = MoreColorsWindow();
        // The button is released only after the pick has ended.
        wt::MouseUp(1);
      })
      .Do("close", [] { ::SendMessageW(MoreColorsWindow(), WM_COMMAND, IDOK, 0); })
      .WaitUntil("closed", [] { return MoreColorsWindow() == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(rgb, u"255,165,0");
  EXPECT_EQ(hex, u"FFA500");
  EXPECT_FALSE(pickingAfterEsc);
  EXPECT_NE(openAfterEsc, nullptr) << "Esc during a pick does not close the dialog";
  EXPECT_EQ(result, IDOK);
  // The colour read during the drag stays as the dialog's colour, and OK returns it.
  EXPECT_EQ(dlg.m_color, RGB(255, 165, 0));
}

HWND StandardColourDialog() {
  HWND dlg = ::FindWindowW(u"ZurererCommonDialog", nullptr);
  return dlg && ::IsWindowVisible(dlg) ? dlg : nullptr;
}

TEST_F(MoreColorsTest, CustomRunsTheStandardDialogFromTheColourAndTakesItsAnswer) {
  CFOMoreColorsDlg dlg;
  dlg.m_color = RGB(0, 0, 200);
  std::u16string rgb;
  wt::StepRunner steps;
  steps.Do("open", [&] { dlg.DoModal(); })
      .WaitUntil("shown", [] { return MoreColorsWindow() != nullptr; }, 500)
      .Do("custom", [] { ::PostMessageW(MoreColorsWindow(), WM_COMMAND, IDC_FO_MORE_CUSTOM, 0); })
      .WaitUntil("standard dialog", [] { return StandardColourDialog() != nullptr; }, 1000)
      .Do("red 10, OK", [] {
        ::SetWindowTextW(::GetDlgItem(StandardColourDialog(), COLOR_RED), u"10");
        ::SendMessageW(StandardColourDialog(), WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("back", [] { return StandardColourDialog() == nullptr; }, 1000)
      .Do("look and keep", [&] {
        // Red 10 entered in the standard dialog replaces only the red of RGB(0, 0, 200).
        rgb = ItemText(IDC_FO_MORE_RGB);
        ::SendMessageW(MoreColorsWindow(), WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("closed", [] { return MoreColorsWindow() == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(rgb, u"10,0,200");
  EXPECT_EQ(dlg.m_color, RGB(10, 0, 200));
}

TEST_F(MoreColorsTest, OnFewerThanEightBitsOnlyTheStandardDialogShowsAndCancelKeepsTheColour) {
  const int saved = FOGetGlobalData().nBitsPerPixel;
  // Below eight bits, DoModal goes straight to the standard colour dialog, without showing its own
  // window.
  FOGetGlobalData().nBitsPerPixel = 4;
  CFOMoreColorsDlg dlg;
  dlg.m_color = RGB(1, 2, 3);
  INT_PTR result = 0;
  bool ownShown = true;
  wt::StepRunner steps;
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("standard dialog", [] { return StandardColourDialog() != nullptr; }, 1000)
      .Do("cancel", [&] {
        ownShown = MoreColorsWindow() != nullptr && ::IsWindowVisible(MoreColorsWindow());
        ::SendMessageW(StandardColourDialog(), WM_COMMAND, IDCANCEL, 0);
      })
      .WaitUntil("closed", [] { return StandardColourDialog() == nullptr && MoreColorsWindow() == nullptr; }, 1000);
  const bool ran = steps.Run();
  // The depth is restored before the ASSERT, which could return early.
  FOGetGlobalData().nBitsPerPixel = saved;
  ASSERT_TRUE(ran) << steps.Failures()[0];
  EXPECT_FALSE(ownShown);
  EXPECT_EQ(result, IDCANCEL);
  // Cancel in the standard dialog leaves m_color as set.
  EXPECT_EQ(dlg.m_color, RGB(1, 2, 3));
}

}  // namespace
