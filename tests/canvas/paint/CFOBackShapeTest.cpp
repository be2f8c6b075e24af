/*
 * Paints a CFOBackShape bound to a CFODataModel into an off-screen PaintCanvas and reads the
 * pixels back to check the board background. It covers grid dots and lines, page-break lines, the
 * drop shadow, the form-mode caption bar and frame, and the caption icon. Each test starts from
 * the Board fixture and turns on only the feature it checks, so every pixel outside that feature
 * must stay the white fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/shapes/CFOBackShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "tests/canvas/paint/PaintCanvas.h"

namespace {

// Some tests paint the canvas grey first, so pixels the board never touched can be told apart from
// its white fill and its black shadow.
constexpr COLORREF kBackWhite = RGB(255, 255, 255), kBackBlack = RGB(0, 0, 0), kBackGrey = RGB(128, 128, 128);

// A paper-mode board of the given canvas with a white fill, no drop shadow and nothing else on.
struct Board {
  explicit Board(const CRect& canvas) {
    model.SetCanvasRect(canvas);
    model.SetSettingC(0);
    form = model.GetFormProperties();
    form->SetBackColor(kBackWhite);
    form->SetFillType(1);
    form->ResetBackBrush();
    form->SetShowGrid(FALSE);
    form->SetBorder(FALSE);
    form->SetDesignMode(TRUE);
    back.SetModel(&model);
  }
  // Members are destroyed in reverse order, so back, which was given a pointer to model, is
  // destroyed before model.
  CFODataModel model;
  CFOFormProperties* form = nullptr;
  CFOBackShape back;
};

TEST(CFOBackShape, GridDotsAtEveryMultipleOfTheSpacingUnlessTooFineOnTheDevice) {
  Board board(CRect(0, 0, 100, 60));
  board.form->SetShowGrid(TRUE);
  board.form->SetGridSize(10, 10);
  board.form->SetGridStyle(1);
  PaintCanvas canvas(100, 60);
  board.back.DrawBack(canvas.dc(), CRect(0, 0, 100, 60));
  // A spacing of 10 on 100 x 60 puts one-pixel dots at x = 0 to 90 and y = 0 to 50, so 10 * 6 = 60
  // pixels are not white.
  EXPECT_EQ(canvas.CountOther(RECT{0, 0, 100, 60}, kBackWhite), 60);
  EXPECT_EQ(canvas.At(30, 20), board.form->GetGridColor());
  EXPECT_EQ(canvas.At(31, 20), kBackWhite);

  // Ten units are five pixels at this zoom: no grid.
  PaintCanvas zoomed(100, 60);
  // A window extent of 2 over a viewport extent of 1 halves the scale, so the board covers only
  // the 50 x 30 device area; clearing to grey first proves that this area was filled white and not
  // just left untouched.
  zoomed.Clear(kBackGrey);
  zoomed.dc()->SetMapMode(MM_ANISOTROPIC);
  zoomed.dc()->SetWindowExt(2, 2);
  zoomed.dc()->SetViewportExt(1, 1);
  board.back.DrawBack(zoomed.dc(), CRect(0, 0, 100, 60));
  EXPECT_EQ(zoomed.CountOther(RECT{0, 0, 50, 30}, kBackWhite), 0);
}

TEST(CFOBackShape, GridLinesStayInsideTheClip) {
  Board board(CRect(0, 0, 100, 60));
  board.form->SetShowGrid(TRUE);
  board.form->SetGridSize(10, 10);
  board.form->SetGridStyle(2);
  PaintCanvas canvas(100, 60);
  // The clip is (20, 20, 50, 40): (30, 25) lies on a vertical line and (25, 30) on a horizontal
  // line inside it, while (30, 45) and (60, 30) lie on the same lines outside it.
  board.back.DrawBack(canvas.dc(), CRect(20, 20, 50, 40));
  EXPECT_EQ(canvas.At(30, 25), board.form->GetGridColor());
  EXPECT_EQ(canvas.At(25, 30), board.form->GetGridColor());
  EXPECT_EQ(canvas.At(30, 45), kBackWhite);
  EXPECT_EQ(canvas.At(60, 30), kBackWhite);
}

TEST(CFOBackShape, PageBreakLinesAtEveryPageWidthAndHalfAGridInsideTheEdges) {
  Board board(CRect(0, 0, 1534, 40));
  board.form->SetBorder(TRUE);
  board.form->SetGridSize(10, 10);
  // Two page widths of 767 fill the 1534-pixel canvas, which gives a line at the page edge x = 767
  // and lines half the grid spacing, 5 pixels, inside each canvas edge: x = 5, x = 1529, y = 5 and
  // y = 35.
  board.model.SetPageRect(CRect(0, 0, 767, 1000));
  PaintCanvas canvas(1540, 40);
  board.back.DrawBack(canvas.dc(), CRect(0, 0, 1534, 40));
  const COLORREF blue = RGB(0, 0, 255);
  for (int x : {5, 767, 1529}) EXPECT_EQ(canvas.At(x, 1), blue) << x;
  EXPECT_EQ(canvas.At(702, 5), blue);   // half a grid below the top (dots of three from x = 0)
  EXPECT_EQ(canvas.At(702, 35), blue);  // half a grid above the bottom
  // With runs of three on and three off starting at x = 0, 702 = 6 * 117 begins an on run and 699
  // = 6 * 116 + 3 begins an off run.
  EXPECT_EQ(canvas.At(699, 5), kBackWhite);
  EXPECT_EQ(canvas.At(766, 1), kBackWhite);
  EXPECT_EQ(canvas.At(700, 1), kBackWhite);
}

TEST(CFOBackShape, DropShadowOnScreenOnlyAndNothingButTheFillWhenPrinting) {
  for (bool printing : {false, true}) {
    SCOPED_TRACE(printing);
    Board board(CRect(0, 0, 50, 30));
    // SetSettingC(1) is what turns on the drop shadow checked below.
    board.model.SetSettingC(1);
    board.form->SetShowGrid(TRUE);
    board.form->SetGridSize(10, 10);
    board.form->SetGridStyle(1);
    PaintCanvas canvas(70, 50);
    canvas.Clear(kBackGrey);
    // Marks the canvas DC as a 32-bit device and, on the second pass, as a printer.
    zurerer::gdi::SetDeviceTestTraits(canvas.dc()->m_hDC, 32, printing);
    board.back.DrawBack(canvas.dc(), CRect(0, 0, 50, 30));
    // The shadow falls to the right of and below the 50 x 30 board, but its offset leaves (53, 3),
    // near the top-right corner, grey. When printing, neither the shadow nor the grid is drawn, so
    // (10, 10) shows the plain fill.
    EXPECT_EQ(canvas.At(53, 20), printing ? kBackGrey : kBackBlack);
    EXPECT_EQ(canvas.At(20, 33), printing ? kBackGrey : kBackBlack);
    EXPECT_EQ(canvas.At(53, 3), kBackGrey);
    EXPECT_EQ(canvas.At(10, 10), printing ? kBackWhite : board.form->GetGridColor());
    EXPECT_EQ(canvas.At(11, 10), kBackWhite);
  }
}

TEST(CFOBackShape, FormModeWithACaptionBarAndNoGridHeightStillPaints) {
  Board board(CRect(0, 0, 100, 60));
  const BOOL formMode = TRUE;
  board.model.SetFormMode(&formMode);
  board.form->SetDecorations(TRUE);
  board.form->SetShowGrid(TRUE);
  // A grid height of zero must still let the whole background paint: the client fill, the caption
  // bar near the top and the 3-D frame at the edge.
  board.form->SetGridSize(10, 0);
  PaintCanvas canvas(100, 60);
  board.back.DrawBack(canvas.dc(), CRect(0, 0, 100, 60));
  EXPECT_EQ(canvas.At(50, 40), kBackWhite);
  EXPECT_EQ(canvas.At(50, 10), FOGetGlobalData().clrInactiveCaption);
  EXPECT_EQ(canvas.At(0, 30), FOGetGlobalData().clrBtnFace);  // the outer ring of the 3-D frame
}

// The caption icon sits 16 x 16 at (caption left + 2, caption centre - 8), its see-through pixels
// showing the caption colour; without the icon flag the caption bar stays plain there.
TEST(CFOBackShape, CaptionIconIsDrawnWithItsMaskBesideTheCaptionText) {
  const char* const icon[16] = {
      "................", "..#########.....", "..#       f#....", "..#       ff#...",
      "..#       fff#..", "..# bbbbbb   #..", "..#          #..", "..# bbbbbbbb #..",
      "..#          #..", "..# bbbbbbbb #..", "..#          #..", "..# bbbbb    #..",
      "..#          #..", "..#          #..", "..############..", "................"};
  const COLORREF caption = FOGetGlobalData().clrInactiveCaption;
  // Maps each pixel read back to a character of the picture above; any colour not listed becomes
  // '?' and fails the row comparison.
  auto name = [&](COLORREF c) {
    if (c == caption) return '.';
    if (c == RGB(64, 64, 64)) return '#';
    if (c == kBackWhite) return ' ';
    if (c == RGB(0, 0, 160)) return 'b';
    if (c == RGB(192, 192, 192)) return 'f';
    return '?';
  };
  for (const BOOL withIcon : {TRUE, FALSE}) {
    Board board(CRect(0, 0, 100, 60));
    const BOOL formMode = TRUE;
    board.model.SetFormMode(&formMode);
    board.form->SetDecorations(TRUE);
    CFOPropertyValue captionIcon;
    captionIcon.m_nType = CFOPropertyValue::TypeBool;
    captionIcon.m_bValue = withIcon;
    // Property 2006 is set through the generic property path as a bool, and SetPropValue must
    // accept it for the icon check to mean anything.
    ASSERT_TRUE(board.form->SetPropValue(2006, captionIcon));
    board.form->SetCaption(CString());  // no text where the icon would be
    PaintCanvas canvas(100, 60);
    board.back.DrawBack(canvas.dc(), CRect(0, 0, 100, 60));
    for (int y = 0; y < 16; ++y) {
      std::string row;
      // The icon is read from (3, 2); without the flag, every pixel there must be the caption
      // colour.
      for (int x = 0; x < 16; ++x) row += name(canvas.At(3 + x, 2 + y));
      EXPECT_EQ(row, withIcon ? icon[y] : std::string(16, '.')) << "row " << y;
    }
  }
}

}  // namespace
