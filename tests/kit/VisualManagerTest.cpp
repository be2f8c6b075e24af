/*
 * Draws with the classic look and the flat look into an off-screen 40 x 30 bitmap and reads pixels
 * back, comparing them with the kit's global colours or with the flat look's own mixed colours.
 * The canvas is pre-filled with a marker colour, so a pixel the drawing never touched can be
 * recognised and edges can be shown to stop exactly at the rectangle. Further tests check the
 * colour mixing arithmetic, how the default manager singleton is made from a runtime class, and
 * the draw manager's stepped gradient. The singleton test leaves the classic manager as the
 * default for whatever runs after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPDrawManager.h"
#include "kit/CBCGPVisualManager.h"
#include "kit/CBCGPWinXPVisualManager.h"
#include "platform/window/WinUser.h"

namespace {

// A 40 x 30 memory DC filled with a colour none of the looks uses.
class Canvas {
 public:
  // The bitmap is made compatible with the screen DC, not the memory DC. A fresh memory DC holds
  // only a 1 x 1 monochrome bitmap, and a bitmap compatible with it would lose the colours. The
  // screen DC is released once both objects exist.
  Canvas() {
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, 40, 30);
    ::ReleaseDC(nullptr, screen.Detach());
    // The previous bitmap is kept so the destructor can select it back. The destructor body runs
    // before the members are destroyed, so the bitmap is out of the DC before the CBitmap goes.
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 30, kBlank);
  }
  ~Canvas() { dc.SelectObject(old); }
  static constexpr COLORREF kBlank = RGB(1, 2, 3);
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// Face at the centre and the border's top-left and bottom-right pixels of a button drawn at
// (5, 5)-(35, 25) in each state, for both looks, with the colours taken from the looks' own
// tables (the kit's system colours and the flat look's mixed colours).
TEST(VisualManager, ButtonFacesAndBordersComeFromTheColourTables) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPVisualManager classic;
  CBCGPWinXPVisualManager xp;
  struct Case {
    CBCGPVisualManager* vm;
    BCGBUTTON_STATE state;
    COLORREF face, topLeft, bottomRight;
  } cases[] = {
      {&classic, ButtonsIsRegular, g.clrBtnFace, g.clrBtnFace, g.clrBtnFace},
      {&classic, ButtonsIsHighlighted, g.clrBtnFace, g.clrBtnHilite, g.clrBtnShadow},
      {&classic, ButtonsIsPressed, g.clrBtnFace, g.clrBtnShadow, g.clrBtnHilite},
      {&xp, ButtonsIsRegular, xp.m_clrBarBkgnd, xp.m_clrBarBkgnd, xp.m_clrBarBkgnd},
      {&xp, ButtonsIsHighlighted, xp.m_clrHighlight, g.clrHilite, g.clrHilite},
      {&xp, ButtonsIsPressed, xp.m_clrHighlightDn, g.clrHilite, g.clrHilite},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    CRect rect(5, 5, 35, 25);
    // The face is filled before the border is drawn, so border pixels overwrite the face's edges.
    // CRect excludes its right and bottom edges, so (34, 24) is the last pixel inside and (4, 4)
    // and (35, 25) lie just outside and must stay blank.
    c.vm->OnFillButtonFace(&canvas.dc, rect, c.state);
    c.vm->OnDrawButtonBorder(&canvas.dc, rect, c.state);
    EXPECT_EQ(canvas.dc.GetPixel(20, 15), c.face) << c.state;
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), c.topLeft) << c.state;
    EXPECT_EQ(canvas.dc.GetPixel(34, 24), c.bottomRight) << c.state;
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), Canvas::kBlank) << c.state;
    EXPECT_EQ(canvas.dc.GetPixel(35, 25), Canvas::kBlank) << c.state;
  }
}

TEST(VisualManager, HighlightedMenuItemGivesItsTextColour) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPVisualManager classic;
  CBCGPWinXPVisualManager xp;
  Canvas a, b;
  // The return value is the text colour to use on the highlight. For the flat look the corner
  // pixel is clrHilite while the inside at (5, 5) is its mixed highlight colour.
  EXPECT_EQ(classic.OnFillHighlightedItem(&a.dc, CRect(0, 0, 20, 10)), g.clrTextHilite);
  EXPECT_EQ(a.dc.GetPixel(0, 0), g.clrHilite);
  EXPECT_EQ(xp.OnFillHighlightedItem(&b.dc, CRect(0, 0, 20, 10)), g.clrBarText);
  EXPECT_EQ(b.dc.GetPixel(0, 0), g.clrHilite);
  EXPECT_EQ(b.dc.GetPixel(5, 5), xp.m_clrHighlight);
}

TEST(VisualManager, PopupMenusHaveTheirLooksBorder) {
  // From the outside in, along the middle row: the classic look's raised edge and one pixel of
  // face, the flat look's one shadow line and then its menu colour.
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPVisualManager classic;
  CBCGPWinXPVisualManager xp;
  struct Case {
    CBCGPVisualManager* vm;
    int border;
    std::vector<COLORREF> left, right;
  } cases[] = {
      {&classic, 3, {g.clrBarLight, g.clrBarHilite, g.clrBarFace, g.clrBarFace},
       {g.clrBarDkShadow, g.clrBarShadow, g.clrBarFace, g.clrBarFace}},
      {&xp, 1, {g.clrBarShadow, xp.m_clrMenuLight}, {g.clrBarShadow, xp.m_clrMenuLight}},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    c.vm->OnFillPopupMenuBackground(&canvas.dc, CRect(0, 0, 40, 30));
    // Each expected list holds the border pixels plus the first inner pixel: classic reads 4
    // pixels for a border of 3, and flat reads 2 for a border of 1. The top row is checked against
    // the left list, and the bottom row is not checked.
    EXPECT_EQ(c.vm->GetPopupMenuBorderSize(), c.border);
    std::vector<COLORREF> left, right, top;
    for (std::size_t i = 0; i < c.left.size(); ++i) {
      left.push_back(canvas.dc.GetPixel(static_cast<int>(i), 15));
      top.push_back(canvas.dc.GetPixel(20, static_cast<int>(i)));
      // The right edge is x 39 because the rectangle's right of 40 is exclusive.
      right.push_back(canvas.dc.GetPixel(39 - static_cast<int>(i), 15));
    }
    EXPECT_EQ(left, c.left) << c.border;
    EXPECT_EQ(top, c.left) << c.border;
    EXPECT_EQ(right, c.right) << c.border;
  }
}

TEST(VisualManager, FlatLookMixesItsColoursFromTheKitColours) {
  struct Case {
    COLORREF a, b;
    int percent;
    COLORREF mixed;
  } cases[] = {
      {RGB(0, 0, 0), RGB(255, 255, 255), 30, RGB(178, 178, 178)},
      {RGB(10, 20, 30), RGB(110, 120, 130), 50, RGB(60, 70, 80)},
      {RGB(10, 20, 30), RGB(110, 120, 130), 100, RGB(10, 20, 30)},
      {RGB(10, 20, 30), RGB(110, 120, 130), 0, RGB(110, 120, 130)},
  };
  // The percent weights the first colour and the result truncates. For example, 0 and 255 at 30
  // gives 255 * 70 / 100 = 178.5, which becomes 178. At 50 the result is the midpoint (10 + 110) /
  // 2 = 60, at 100 it is the first colour, and at 0 it is the second.
  for (const Case& c : cases) EXPECT_EQ(CBCGPWinXPVisualManager::MixColors(c.a, c.b, c.percent), c.mixed);
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPWinXPVisualManager xp;
  EXPECT_EQ(xp.m_clrBarBkgnd, CBCGPWinXPVisualManager::MixColors(g.clrBarFace, g.clrWindow, 60));
  EXPECT_EQ(xp.m_clrHighlight, CBCGPWinXPVisualManager::MixColors(g.clrHilite, g.clrWindow, 30));
  EXPECT_EQ(xp.m_clrHighlightDn, CBCGPWinXPVisualManager::MixColors(g.clrHilite, g.clrWindow, 50));
}

TEST(VisualManager, DefaultManagerIsMadeFromTheClassGiven) {
  // A class not derived from CBCGPVisualManager is refused and the current instance stays. After
  // DestroyInstance, GetInstance makes a new instance from the class last accepted.
  EXPECT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPWinXPVisualManager)));
  EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CBCGPWinXPVisualManager)));
  EXPECT_FALSE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CBCGPWinXPVisualManager)));
  CBCGPVisualManager::DestroyInstance();
  EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CBCGPWinXPVisualManager)));
  EXPECT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager)));
  EXPECT_FALSE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CBCGPWinXPVisualManager)));
}

// With horz TRUE the colour changes from row to row, so pixels are read down the last column. Case
// one has 4 lines stepping 30 / 3 = 10 per line, and case three has a single line that gets only
// the start colour.
TEST(DrawManager, GradientLinesStepFromStartToFinish) {
  struct Case {
    CRect rect;
    COLORREF start, finish;
    BOOL horz;
    std::vector<COLORREF> lines;
  } cases[] = {
      {CRect(0, 0, 1, 4), RGB(0, 0, 0), RGB(30, 60, 90), TRUE,
       {RGB(0, 0, 0), RGB(10, 20, 30), RGB(20, 40, 60), RGB(30, 60, 90)}},
      // Channels going down truncate toward zero: 255 - 255 / 2 = 128.
      {CRect(0, 0, 3, 1), RGB(100, 0, 255), RGB(0, 100, 0), FALSE,
       {RGB(100, 0, 255), RGB(50, 50, 128), RGB(0, 100, 0)}},
      {CRect(0, 0, 2, 1), RGB(7, 8, 9), RGB(200, 200, 200), TRUE, {RGB(7, 8, 9)}},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    CBCGPDrawManager dm(canvas.dc);
    dm.FillGradient(c.rect, c.start, c.finish, c.horz);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      int x = c.horz ? c.rect.right - 1 : static_cast<int>(i);
      int y = c.horz ? static_cast<int>(i) : c.rect.bottom - 1;
      EXPECT_EQ(canvas.dc.GetPixel(x, y), c.lines[i]) << i;
    }
    // The pixel just past the rectangle's exclusive right and bottom must stay blank.
    EXPECT_EQ(canvas.dc.GetPixel(c.rect.right, c.rect.bottom), Canvas::kBlank);
  }
}

}  // namespace
