/*
 * Checks the emulated GDI's device context state, mapping modes, device capabilities, stock
 * objects, system colours and metrics, and its edge and frame-control painters. Each test builds a
 * Canvas from the fixture, drives its DC with ordinary GDI calls, and reads the result back
 * through Color, Count, Snapshot or Picture. The frame-control tests turn each pixel into a letter
 * through a colour legend, so a whole rendering is compared as rows of text. SetScreenSize changes
 * what GetSystemMetrics reports for the screen, so the test that calls it sets 1024 x 768 again
 * before it ends.
 */
#include <vector>

#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

using DcState = GdiTest;

// Two nested saves bracket two groups of changes, so each RestoreDC can be checked to undo only
// the changes made after the level it returns to.
TEST_F(DcState, RestoreDCBringsBackEveryPieceOfStateInNestedOrder) {
  Canvas c(4, 4);
  HDC dc = c.dc();
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN), oldBrush = GetCurrentObject(dc, OBJ_BRUSH);
  // SaveDC returns a level number, and the nested save must come back exactly one higher.
  int first = SaveDC(dc);
  SelectObject(dc, pen);
  SetTextColor(dc, kRed);
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, R2_NOTXORPEN);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 2, 2, nullptr);
  SetViewportExtEx(dc, 4, 4, nullptr);
  SetViewportOrgEx(dc, 1, 1, nullptr);
  // The clip rectangle is given in logical units of the mapping just set, and GetClipBox answers
  // in logical units, so after the first restore it still reads 1 wide.
  IntersectClipRect(dc, 0, 0, 1, 1);
  int second = SaveDC(dc);
  EXPECT_EQ(second, first + 1);
  SelectObject(dc, brush);
  SetBkColor(dc, kRed);
  SetStretchBltMode(dc, HALFTONE);
  // Restoring -1 drops only the newest save. The brush, background colour and stretch mode go back
  // to their defaults, while the pen and the clip set before that save stay.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), oldBrush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetBkColor(dc), kWhite);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right - box.left, 1);
  // Going back to the first level discards both saves, so the pen, the colours, the modes and the
  // mapping are the defaults again and the clip box covers the whole 4 x 4 canvas.
  EXPECT_TRUE(RestoreDC(dc, first));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), oldPen);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  // Both levels are gone now, so -1 has nothing to pop, and level 5 was never saved.
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 5));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST_F(DcState, MappingModesTransformBothWays) {
  Canvas c(4, 4);
  HDC dc = c.dc();
  struct Case {
    int mode;
    POINT logical;
    POINT device;
  } cases[] = {
      {MM_TEXT, {10, 20}, {10, 20}},
      {MM_LOMETRIC, {254, 254}, {96, -96}},
      {MM_HIMETRIC, {2540, -5080}, {96, 192}},
      {MM_LOENGLISH, {100, 50}, {96, -48}},
      {MM_TWIPS, {1440, 720}, {96, -48}},
  };
  // Each metric mode turns one inch into 96 device pixels and makes y grow upward, so y flips
  // sign. For example, 254 MM_LOMETRIC units are 25.4 mm, giving 96 and -96, and 720 twips are
  // half an inch, giving -48. DPtoLP must then give back the exact logical point.
  for (const Case& k : cases) {
    SetMapMode(dc, k.mode);
    POINT p = k.logical;
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, k.device.x) << k.mode;
    EXPECT_EQ(p.y, k.device.y) << k.mode;
    DPtoLP(dc, &p, 1);
    EXPECT_EQ(p.x, k.logical.x) << k.mode;
    EXPECT_EQ(p.y, k.logical.y) << k.mode;
  }
  // Per axis, device = (logical - window origin) * viewport extent / window extent + viewport
  // origin. For y this is (1 - 0) * 6 / 3 + 7 = 9.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 10, 0, nullptr);
  SetWindowExtEx(dc, 4, 3, nullptr);
  SetViewportExtEx(dc, 2, 6, nullptr);
  SetViewportOrgEx(dc, -5, 7, nullptr);
  POINT p{13, 1};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, -3);  // round(3 * 2 / 4) = round(1.5) = 2 away from zero
  EXPECT_EQ(p.y, 9);
  // In isotropic mode, setting the viewport extent shrinks one axis so that both scale equally.
  // With a 100 x 100 window, the requested 50 x -200 keeps the smaller magnitude, 50, on both
  // axes, and y keeps its negative sign.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 50, -200, nullptr);
  SIZE ext;
  GetViewportExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 50);
  EXPECT_EQ(ext.cy, -50);
}

TEST_F(DcState, ScaledMappingDrawsInDeviceUnits) {
  Canvas c(8, 8);
  SetMapMode(c.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(c.dc(), 1, 1, nullptr);
  SetViewportExtEx(c.dc(), 2, 2, nullptr);
  SetViewportOrgEx(c.dc(), 1, 1, nullptr);
  HBRUSH red = CreateSolidBrush(kRed);
  // With window extent 1, viewport extent 2 and viewport origin 1, a logical coordinate v maps to
  // 2v + 1. The rectangle therefore covers device pixels 1 to 4 across and 1 to 6 down, 4 x 6 = 24
  // pixels, and (5, 7) stays white.
  RECT r{0, 0, 2, 3};
  FillRect(c.dc(), &r, red);
  EXPECT_EQ(c.Count(kRed), 24);
  EXPECT_EQ(c.Color(1, 1), kRed);
  EXPECT_EQ(c.Color(4, 6), kRed);
  EXPECT_EQ(c.Color(5, 7), kWhite);
  DeleteObject(red);
}

TEST_F(DcState, DeviceCapsDescribeATrueColourDisplayAt96Dpi) {
  HDC dc = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(zurerer::gdi::IsPrintingDC(dc));
  // The 8-bit setting makes the same DC a palette device with 2^8 = 256 entries, and the true flag
  // makes it count as printing.
  zurerer::gdi::SetDeviceTestTraits(dc, 8, true);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, RC_PALETTE);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
  EXPECT_TRUE(zurerer::gdi::IsPrintingDC(dc));
  DeleteDC(dc);
  EXPECT_EQ(CreateDCW(u"WINSPOOL", u"Printer", nullptr, nullptr), nullptr);
}

// Each stock index gives the same handle every time. DeleteObject on it reports success yet leaves
// the object valid, and an unknown index such as 99 gives null.
TEST_F(DcState, StockObjectsAreSharedAndSurviveDeleteObject) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), OBJ_PEN);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
  EXPECT_EQ(GetStockObject(99), nullptr);
  WORD count = 0;
  // With a buffer the size of one WORD, GetObject on a palette writes only its entry count, which
  // is 20 for the default palette.
  GetObject(GetStockObject(DEFAULT_PALETTE), sizeof count, &count);
  EXPECT_EQ(count, 20);
  Canvas c(1, 1);
  // Selecting the system font returns the font it replaced, and the current font can then be read
  // back as a whole LOGFONTW.
  EXPECT_NE(SelectObject(c.dc(), GetStockObject(SYSTEM_FONT)), nullptr);
  LOGFONTW lf;
  EXPECT_EQ(GetObject(GetCurrentObject(c.dc(), OBJ_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
}

// Deleting a selected brush invalidates its handle at once, so GetObjectType gives 0, yet the DC
// keeps filling with it. Once it is replaced, the stale handle cannot be selected again and
// SelectObject returns null.
TEST_F(DcState, ObjectsDeletedWhileSelectedKeepDrawingUntilReplaced) {
  Canvas c(3, 1);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(c.dc(), red);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetObjectType(red), 0u);
  // The null pen leaves Rectangle to the brush alone, so pixel (0, 0) shows the deleted brush's
  // red and not an outline.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 0, 0, 2, 1);
  EXPECT_EQ(c.Color(0, 0), kRed);
  SelectObject(c.dc(), old);
  EXPECT_EQ(SelectObject(c.dc(), red), nullptr);
}

TEST_F(DcState, SystemColoursComeFromTheClassicTable) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  // The brush for a system colour index carries the same colour that GetSysColor gives for that
  // index.
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  LOGBRUSH lb;
  GetObject(face, sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  zurerer::gdi::SetScreenSize(1280, 800);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  zurerer::gdi::SetScreenSize(1024, 768);
}

TEST_F(DcState, EdgesAndFramesUseTheSystemColours) {
  Canvas c(6, 6);
  RECT r{0, 0, 6, 6};
  // A sunken edge is two rings: shadow above and left with highlight below and right on the
  // outside, then dark shadow and light on the inside. BF_ADJUST shrinks the rectangle past both
  // rings, so 0..6 becomes 2..4. The top-right pixel (5, 0) takes the right side's highlight.
  EXPECT_TRUE(DrawEdge(c.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(c.Color(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(c.Color(5, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(c.Color(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(c.Color(4, 4), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(c.Color(5, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(c.Color(2, 2), kWhite);

  Canvas d(5, 5);
  RECT all{0, 0, 5, 5};
  // The top and left sides take the first colour and the bottom and right sides the second, with
  // both the bottom-left (0, 4) and top-right (4, 0) corners going to the second.
  zurerer::gdi::Draw3dRect(d.dc(), &all, kRed, RGB(0, 0, 255));
  EXPECT_EQ(d.Color(0, 0), kRed);
  EXPECT_EQ(d.Color(0, 3), kRed);
  EXPECT_EQ(d.Color(0, 4), RGB(0, 0, 255));
  EXPECT_EQ(d.Color(4, 0), RGB(0, 0, 255));
  EXPECT_EQ(d.Color(2, 2), kWhite);

  Canvas f(16, 16);
  RECT box{0, 0, 16, 16};
  EXPECT_TRUE(DrawFrameControl(f.dc(), &box, DFC_CAPTION, DFCS_CAPTIONCLOSE));
  EXPECT_EQ(f.Color(8, 8), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(f.Color(3, 8), GetSysColor(COLOR_BTNFACE));
}

// Drawing the focus rectangle a second time must give back the earlier snapshot exactly.
TEST_F(DcState, FocusRectDrawnTwiceDisappears) {
  Canvas c(7, 5);
  std::vector<std::uint32_t> before = c.Snapshot();
  RECT r{1, 1, 6, 4};
  DrawFocusRect(c.dc(), &r);
  // The dots fall on every other pixel from the top-left of the outline spanning x 1..5 and y
  // 1..3, so the sides show nothing at y = 2. Black pixels appear as '#'.
  EXPECT_EQ(c.Picture(RGB(0, 0, 0)), (std::vector<std::string>{".......", ".#.#.#.", ".......", ".#.#.#.", "......."}));
  DrawFocusRect(c.dc(), &r);
  EXPECT_EQ(c.Snapshot(), before);
}

TEST_F(DcState, CheckBoxFrameControlDrawsItsMarkInASunkenWell) {
  // The inside of a 13 x 13 box as '#' (the mark), '.' (the well) and '?' (anything else).
  const Rows mark = {".........", ".......#.", "......##.", ".#...###.", ".##.###..",
                     ".#####...", "..###....", "...#.....", "........."};
  const Rows empty(9, ".........");
  // Ink and well hold COLOR_ indices. Inactive draws grey ink on the button face, and pushed keeps
  // the ink but uses the face for the well.
  struct Case {
    UINT state;
    int ink;
    int well;
    const Rows& inside;
  } cases[] = {
      {DFCS_BUTTONCHECK | DFCS_CHECKED, COLOR_WINDOWTEXT, COLOR_WINDOW, mark},
      {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, COLOR_GRAYTEXT, COLOR_BTNFACE, mark},
      {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, COLOR_WINDOWTEXT, COLOR_BTNFACE, mark},
      {DFCS_BUTTONCHECK, COLOR_WINDOWTEXT, COLOR_WINDOW, empty},
  };
  // A red background that no system colour here matches makes any pixel the control leaves alone
  // read as '?'. DFCS_ADJUSTRECT must shrink the box by two pixels on each side, to the 9 x 9
  // well.
  for (const Case& c : cases) {
    Canvas canvas(13, 13, kRed);
    RECT box{0, 0, 13, 13};
    EXPECT_TRUE(DrawFrameControl(canvas.dc(), &box, DFC_BUTTON, c.state | DFCS_ADJUSTRECT));
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{2, 2, 11, 11}));
    Rows inside;
    for (int y = 2; y < 11; ++y) {
      std::string row;
      for (int x = 2; x < 11; ++x) {
        COLORREF p = canvas.Color(x, y);
        row += p == GetSysColor(c.ink) ? '#' : p == GetSysColor(c.well) ? '.' : '?';
      }
      inside.push_back(row);
    }
    EXPECT_EQ(inside, c.inside) << std::hex << c.state;
    // The well is sunken: shadow outside, dark shadow inside at the top left, light at the bottom right.
    EXPECT_EQ(canvas.Color(0, 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Color(1, 5), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.Color(11, 5), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.Color(12, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

TEST_F(DcState, RadioFrameControlDrawsARoundSunkenWell) {
  // A 13 x 13 box by colour: W window and highlight, K dark shadow and text, G shadow and grey text,
  // L light, F button face, '-' the untouched background. The disc is 12 pixels across: shadow and
  // dark shadow rings at the top left, highlight and light at the bottom right.
  const std::pair<COLORREF, char> legend[] = {
      {kRed, '-'},
      {GetSysColor(COLOR_WINDOW), 'W'},
      {GetSysColor(COLOR_3DDKSHADOW), 'K'},
      {GetSysColor(COLOR_BTNSHADOW), 'G'},
      {GetSysColor(COLOR_3DLIGHT), 'L'},
      {GetSysColor(COLOR_BTNFACE), 'F'},
  };
  // The legend gives one letter to each of these pairs of system colours, so the pictures only
  // read as intended while the pairs are equal.
  ASSERT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_WINDOW));
  ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_3DDKSHADOW));
  ASSERT_EQ(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNSHADOW));
  struct Case {
    UINT state;
    Rows picture;
  } cases[] = {
      {DFCS_BUTTONRADIO,
       {"----GGGG-----", "--GGKKKKGG---", "-GKKWWWWKLW--", "-GKWWWWWWLW--", "GKWWWWWWWWLW-",
        "GKWWWWWWWWLW-", "GKWWWWWWWWLW-", "GKWWWWWWWWLW-", "-GKWWWWWWLW--", "-GLLWWWWLLW--",
        "--WWLLLLWW---", "----WWWW-----", "-------------"}},
      {DFCS_BUTTONRADIO | DFCS_CHECKED,
       {"----GGGG-----", "--GGKKKKGG---", "-GKKWWWWKLW--", "-GKWWWWWWLW--", "GKWWWKKWWWLW-",
        "GKWWKKKKWWLW-", "GKWWKKKKWWLW-", "GKWWWKKWWWLW-", "-GKWWWWWWLW--", "-GLLWWWWLLW--",
        "--WWLLLLWW---", "----WWWW-----", "-------------"}},
      {DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE,
       {"----GGGG-----", "--GGKKKKGG---", "-GKKFFFFKLW--", "-GKFFFFFFLW--", "GKFFFGGFFFLW-",
        "GKFFGGGGFFLW-", "GKFFGGGGFFLW-", "GKFFFGGFFFLW-", "-GKFFFFFFLW--", "-GLLFFFFLLW--",
        "--WWLLLLWW---", "----WWWW-----", "-------------"}},
      {DFCS_BUTTONRADIO | DFCS_PUSHED,
       {"----GGGG-----", "--GGKKKKGG---", "-GKKFFFFKLW--", "-GKFFFFFFLW--", "GKFFFFFFFFLW-",
        "GKFFFFFFFFLW-", "GKFFFFFFFFLW-", "GKFFFFFFFFLW-", "-GKFFFFFFLW--", "-GLLFFFFLLW--",
        "--WWLLLLWW---", "----WWWW-----", "-------------"}},
  };
  for (const Case& c : cases) {
    Canvas canvas(13, 13, kRed);
    RECT box{0, 0, 13, 13};
    EXPECT_TRUE(DrawFrameControl(canvas.dc(), &box, DFC_BUTTON, c.state | DFCS_ADJUSTRECT));
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{2, 2, 11, 11}));
    Rows picture;
    for (int y = 0; y < 13; ++y) {
      std::string row;
      for (int x = 0; x < 13; ++x) {
        char letter = '?';
        // A later legend entry overrides an earlier one with the same colour, and a pixel matching
        // none stays '?'. Row 12 and column 12 are never painted and read '-'.
        for (const auto& [colour, l] : legend)
          if (canvas.Color(x, y) == colour) letter = l;
        row += letter;
      }
      picture.push_back(row);
    }
    EXPECT_EQ(picture, c.picture) << std::hex << c.state;
  }
}

TEST_F(DcState, ScrollArrowsAreReadableTrianglesAndEmbossedWhenInactive) {
  // The 12 x 12 inside of a 16 x 16 button by colour: K text, G grey, W highlight, '.' face. The
  // arrow is 7 pixels wide and 4 rows deep; pushed, it moves one pixel right and down.
  const std::pair<COLORREF, char> legend[] = {
      {GetSysColor(COLOR_BTNTEXT), 'K'},
      {GetSysColor(COLOR_GRAYTEXT), 'G'},
      {GetSysColor(COLOR_BTNHIGHLIGHT), 'W'},
      {GetSysColor(COLOR_BTNFACE), '.'},
  };
  struct Case {
    UINT state;
    Rows inside;
  } cases[] = {
      {DFCS_SCROLLDOWN,
       {"............", "............", "............", "............", "..KKKKKKK...", "...KKKKK....",
        "....KKK.....", ".....K......", "............", "............", "............", "............"}},
      {DFCS_SCROLLUP,
       {"............", "............", "............", "............", ".....K......", "....KKK.....",
        "...KKKKK....", "..KKKKKKK...", "............", "............", "............", "............"}},
      {DFCS_SCROLLLEFT,
       {"............", "............", ".......K....", "......KK....", ".....KKK....", "....KKKK....",
        ".....KKK....", "......KK....", ".......K....", "............", "............", "............"}},
      {DFCS_SCROLLRIGHT | DFCS_INACTIVE,
       {"............", "............", "....G.......", "....GG......", "....GGG.....", "....GGGG....",
        "....GGGWW...", "....GGWW....", "....GWW.....", ".....W......", "............", "............"}},
      {DFCS_SCROLLDOWN | DFCS_PUSHED,
       {"............", "............", "............", "............", "............", "...KKKKKKK..",
        "....KKKKK...", ".....KKK....", "......K.....", "............", "............", "............"}},
  };
  // Without DFCS_ADJUSTRECT the box keeps its size, and the loop reads the inside from two pixels
  // in. In the inactive case a highlight copy of the arrow, one pixel right and down, shows only
  // where the grey does not cover it.
  for (const Case& c : cases) {
    Canvas canvas(16, 16, kRed);
    RECT box{0, 0, 16, 16};
    EXPECT_TRUE(DrawFrameControl(canvas.dc(), &box, DFC_SCROLL, c.state));
    Rows inside;
    for (int y = 2; y < 14; ++y) {
      std::string row;
      for (int x = 2; x < 14; ++x) {
        char letter = '?';
        for (const auto& [colour, l] : legend)
          if (canvas.Color(x, y) == colour) letter = l;
        row += letter;
      }
      inside.push_back(row);
    }
    EXPECT_EQ(inside, c.inside) << std::hex << c.state;
  }
}
