// The drawing layer's show states on the virtual desktop: the frozen screen under the drawing and the
// blend, the layered see-through frame, one capture per freeze, Save to board, the fit of a board to
// the window, a switch asked for during a capture, the full-screen frame and its close-tool window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CAppContext.h"
#include "app/OBackShape.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/ui/CDC.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DrawingLayerFixture.h"
#include "tools/CControlCenter.h"

namespace drawtest {
namespace {

// Allows each channel of a 0x00RRGGBB pixel to be off by 1, for blended pixels whose rounding may
// differ.
bool Near(std::uint32_t rgb, int r, int g, int b) {
  return std::abs(static_cast<int>((rgb >> 16) & 0xFF) - r) <= 1 && std::abs(static_cast<int>((rgb >> 8) & 0xFF) - g) <= 1 &&
         std::abs(static_cast<int>(rgb & 0xFF) - b) <= 1;
}

CRect ScreenRectOf(CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(&rect);
  return rect;
}

using DrawingLayerShowTest = DrawingLayerTest;

TEST_F(DrawingLayerShowTest, AlphaOfTheLayeredFrameAndOfTheCaptureOverTheDrawing) {
  // At opacity 40 the frame's alpha is 153, 60 percent of 255, and the capture's is 102, 40
  // percent; at 100 the capture stops at 254 instead of 255.
  const struct {
    int opacity;
    int layered, capture;
  } cases[] = {{40, 153, 102}, {0, 255, 0}, {100, 0, 254}, {1, 252, 2}, {50, 127, 127}};
  for (const auto& c : cases) {
    EXPECT_EQ(CZurererView::LayeredAlpha(c.opacity), c.layered) << c.opacity;
    EXPECT_EQ(CZurererView::CaptureAlpha(c.opacity), c.capture) << c.opacity;
  }
}

TEST_F(DrawingLayerShowTest, FrozenScreenShowsTheDrawingBlendedOverTheCapture) {
  SetUniformWallpaper(0xC86432);  // RGB(200, 100, 50)
  AddSolidRect(CRect(100, 100, 300, 104), RGB(255, 0, 0));
  View()->bSwitchState(CZurererView::kFrozen);
  wt::PumpMessages();
  EXPECT_TRUE(View()->IsFrozen());
  EXPECT_TRUE(Frame()->IsWindowVisible());
  EXPECT_EQ(Frame()->GetExStyle() & WS_EX_LAYERED, 0u);
  // The capture lies at alpha 102 over the red line: 255*0.6 + 200*0.4 = 233 red, 100*0.4 = 40
  // green and 50*0.4 = 20 blue.
  EXPECT_PRED4(Near, wt::ScreenPixel(200, 102), 233, 40, 20);
  // Away from the drawing the capture shows the wallpaper exactly, down to the bottom-left corner.
  EXPECT_EQ(wt::ScreenPixel(500, 500), 0xC86432u);
  EXPECT_EQ(wt::ScreenPixel(0, 767), 0xC86432u);
  // Opacity 0: the drawing fully opaque.
  GetAppContext()->m_option.m_nOpacity = 0;
  // vUpdateAlpha applies the new opacity at once; at capture alpha 0 the line shows pure red.
  View()->vUpdateAlpha();
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(200, 102), 0xFF0000u);
}

TEST_F(DrawingLayerShowTest, FreezeShowsTheScreenAsItWasExactly) {
  SetPatternWallpaper();
  View()->bSwitchState(CZurererView::kFrozen);
  wt::PumpMessages();
  // The screen changes under the frozen frame: the frame keeps showing the capture.
  SetUniformWallpaper(0x000000);
  wt::PumpMessages();
  // The probes include both corners, and the pattern makes any shifted pixel show up.
  for (const CPoint p : {CPoint(0, 0), CPoint(1023, 767), CPoint(517, 301), CPoint(900, 20)}) {
    EXPECT_EQ(wt::ScreenPixel(p.x, p.y), PatternPixel(p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(DrawingLayerShowTest, SeeThroughLayersTheFrameWithWhiteAsItsKey) {
  AddSolidRect(CRect(100, 100, 300, 104), RGB(0, 0, 0));
  View()->bSwitchState(CZurererView::kSeeThrough);
  wt::PumpMessages();
  EXPECT_EQ(View()->GetShowState(), CZurererView::kSeeThrough);
  // The layered marker reads 1 here, 0 after a freeze and 2 after hiding.
  EXPECT_EQ(CZurererView::GetLayeredMarker(), 1);
  EXPECT_NE(Frame()->GetExStyle() & WS_EX_LAYERED, 0u);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(Frame()->m_hWnd, &key, &alpha, &flags));
  EXPECT_EQ(key, 0xFFFFFFu);
  EXPECT_EQ(alpha, 153);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
  EXPECT_FALSE(Frame()->GetCloseTool().IsWindowVisible());
  // The desktop shows through the white; the black line at 60 percent over grey 0x80.
  EXPECT_EQ(wt::ScreenPixel(500, 500), 0x808080u);
  // Per channel, 0x80 - 0x80*153/255 is 128 - 76 = 52.
  EXPECT_PRED4(Near, wt::ScreenPixel(200, 102), 0x80 - 0x80 * 153 / 255, 0x80 - 0x80 * 153 / 255,
               0x80 - 0x80 * 153 / 255);
  // A new opacity is applied at once.
  GetAppContext()->m_option.m_nOpacity = 100;
  View()->vUpdateAlpha();
  ASSERT_TRUE(::GetLayeredWindowAttributes(Frame()->m_hWnd, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 0);
}

TEST_F(DrawingLayerShowTest, OneCapturePerFreeze) {
  // The count rises when a freeze starts from another state; freezing again while frozen, even
  // after a board change, reuses the capture.
  const int start = View()->GetCaptureCount();
  View()->bSwitchState(CZurererView::kFrozen);
  EXPECT_EQ(View()->GetCaptureCount(), start + 1);
  EXPECT_EQ(CZurererView::GetLayeredMarker(), 0);
  // Another board and back while frozen: the same capture.
  ShowBoard(1001);
  View()->bSwitchState(CZurererView::kFrozen);
  ShowBoard(1000);
  View()->bSwitchState(CZurererView::kFrozen);
  EXPECT_EQ(View()->GetCaptureCount(), start + 1);
  // Through the see-through state a freeze takes a new one, and so after hiding.
  View()->bSwitchState(CZurererView::kSeeThrough);
  View()->bSwitchState(CZurererView::kFrozen);
  EXPECT_EQ(View()->GetCaptureCount(), start + 2);
  // Hiding hides the frame, so the next freeze takes a fresh capture.
  View()->bSwitchState(CZurererView::kHidden);
  EXPECT_FALSE(Frame()->IsWindowVisible());
  EXPECT_EQ(CZurererView::GetLayeredMarker(), 2);
  View()->bSwitchState(7);  // any other state is the frozen one
  EXPECT_EQ(View()->GetCaptureCount(), start + 3);
}

TEST_F(DrawingLayerShowTest, HiddenThenSeeThroughLayersTheFrameAgainWithTheCurrentOpacity) {
  View()->bSwitchState(CZurererView::kSeeThrough);
  View()->bSwitchState(CZurererView::kHidden);
  GetAppContext()->m_option.m_nOpacity = 20;
  View()->bSwitchState(CZurererView::kSeeThrough);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(Frame()->m_hWnd, &key, &alpha, &flags));
  // Opacity 20 gives alpha 204, 80 percent of 255, set anew when the frame is layered again after
  // hiding.
  EXPECT_EQ(alpha, 204);
  EXPECT_TRUE(Frame()->IsWindowVisible());
}

// A switch asked for while the capture waits for the screen to settle is applied after it.
TEST_F(DrawingLayerShowTest, ASwitchAskedForDuringACaptureWinsAfterIt) {
  // PostMessage only queues the command and the test pumps nothing, so the command can only be
  // handled inside the freeze itself.
  View()->PostMessage(WM_COMMAND, ID_DRAW_RETURN_TO_WIN);
  View()->bSwitchState(CZurererView::kFrozen);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kSeeThrough);
  EXPECT_EQ(CZurererView::GetLayeredMarker(), 1);
  EXPECT_FALSE(View()->IsFrozen());
  EXPECT_NE(Frame()->GetExStyle() & WS_EX_LAYERED, 0u);
  EXPECT_FALSE(Frame()->GetCloseTool().IsWindowVisible());
}

TEST_F(DrawingLayerShowTest, SaveToBoardKeepsTheFrozenScreenInANewBoard) {
  SetPatternWallpaper();
  // The blue rectangle on the desktop layer must reach the saved board as its only shape.
  AddSolidRect(CRect(10, 10, 20, 20), RGB(0, 0, 255));
  View()->bSwitchState(CZurererView::kFrozen);
  const int count = Boards()->GetPageCount();
  View()->SendMessage(WM_COMMAND, ID_DRAW_SAVE_TO_BOARD);
  // The new board takes id 1003 after the lecture's 1000 to 1002 and is sized to the screen.
  ASSERT_EQ(Boards()->GetPageCount(), count + 1);
  auto* saved = static_cast<CExtDataModel*>(Boards()->GetPageList().GetTail());
  EXPECT_EQ(saved->GetPageProperties()->GetPageId(), 1003);
  EXPECT_EQ(saved->GetCanvasRect(), CRect(0, 0, kScreenW, kScreenH));
  EXPECT_EQ(saved->GetShapes()->GetCount(), 1);
  EXPECT_EQ(Board(1000)->GetShapes()->GetCount(), 1) << "the desktop layer keeps its drawing";
  EXPECT_EQ(View()->GetCurrentModel(), Board(1000));
  auto* back = dynamic_cast<OBackShape*>(saved->GetBackShape());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetType(), OBackShape::kEmbedded);
  ASSERT_NE(back->GetEmbeddedPicture(), nullptr);
  apptest::PixelCanvas canvas(kScreenW, kScreenH, RGB(0, 0, 0));
  // Drawing the saved background and sampling every third pixel, 342 by 256 points, checks that
  // the embedded picture is the pattern wallpaper as frozen.
  saved->DrawBack(canvas.dc(), CRect(0, 0, kScreenW, kScreenH));
  int differ = 0;
  for (int y = 0; y < kScreenH; y += 3) {
    for (int x = 0; x < kScreenW; x += 3) {
      const std::uint32_t p = PatternPixel(x, y);
      // PatternPixel is 0x00RRGGBB while RGB packs red lowest, so the channels are split and
      // repacked before comparing.
      if (canvas.Pixel(x, y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) ++differ;
    }
  }
  EXPECT_EQ(differ, 0);

  // On a board it is a plain copy of that board.
  ShowBoard(1001);
  View()->SendMessage(WM_COMMAND, ID_DRAW_SAVE_TO_BOARD);
  auto* copy = static_cast<CExtDataModel*>(Boards()->GetPageList().GetTail());
  EXPECT_EQ(copy->GetPageProperties()->GetPageId(), 1004);
  // A board's copy keeps its own background instead of an embedded screen.
  EXPECT_NE(dynamic_cast<OBackShape*>(copy->GetBackShape())->GetType(), OBackShape::kEmbedded);
}

TEST_F(DrawingLayerShowTest, ASizeChangeRefitsTheShownBoardButKeepsItsFrozenScreenAndModifiedState) {
  View()->bSwitchState(CZurererView::kFrozen);
  View()->SendMessage(WM_COMMAND, ID_DRAW_SAVE_TO_BOARD);
  auto* saved = static_cast<CExtDataModel*>(Boards()->GetPageList().GetTail());
  ShowBoard(saved->GetPageProperties()->GetPageId());
  // The shape goes on the saved board now shown, and the board is marked modified before the
  // refit.
  CFODrawShape* shape = AddSolidRect(CRect(100, 200, 300, 400), RGB(0, 0, 255));
  saved->SetModifiedFlag(TRUE);

  // Halving the view to 512 by 384 halves the canvas and each shape: 100,200,300,400 becomes
  // 50,100,150,200.
  View()->MoveWindow(0, 0, 512, 384, FALSE);
  EXPECT_EQ(saved->GetCanvasRect(), CRect(0, 0, 512, 384));
  EXPECT_EQ(shape->GetBoundRect(), CRect(50, 100, 150, 200));
  EXPECT_TRUE(saved->IsModified()) << "a refit keeps an edit's mark";
  auto* back = dynamic_cast<OBackShape*>(saved->GetBackShape());
  EXPECT_EQ(back->GetType(), OBackShape::kEmbedded);
  EXPECT_NE(back->GetEmbeddedPicture(), nullptr);

  // A size of 0 x 0 changes nothing, and the next real size refits from the last one.
  View()->MoveWindow(0, 0, 0, 0, FALSE);
  EXPECT_EQ(saved->GetCanvasRect(), CRect(0, 0, 512, 384));
  EXPECT_EQ(shape->GetBoundRect(), CRect(50, 100, 150, 200));
  // From 512 by 384 to the full screen is a factor of 2, so the 100 by 100 shape grows to 200 by
  // 200 with its top at 200.
  View()->MoveWindow(0, 0, kScreenW, kScreenH, FALSE);
  EXPECT_EQ(saved->GetCanvasRect(), CRect(0, 0, kScreenW, kScreenH));
  // Scaled by 2 from the last real size (the canvas's scaling may put the left edge one unit off).
  const CRect grown = shape->GetBoundRect();
  EXPECT_EQ(grown.Size(), CSize(200, 200));
  EXPECT_EQ(grown.top, 200);
  saved->SetModifiedFlag(FALSE);
  View()->MoveWindow(0, 0, 512, 384, FALSE);
  EXPECT_FALSE(saved->IsModified()) << "a refit is not an edit";
  // Restores the full-screen size that the other checks of this view expect.
  View()->MoveWindow(0, 0, kScreenW, kScreenH, FALSE);
}

TEST_F(DrawingLayerShowTest, ShowingALectureLeavesItUnchanged) {
  Doc()->SetModifiedFlag(FALSE);
  // Running the initial update again on a new lecture marks nothing modified and leaves the
  // desktop layer without a background.
  View()->OnInitialUpdate();
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Board(1000)->GetBack()->GetType(), OBackShape::kNothing);
  EXPECT_EQ(View()->GetCurrentModel(), Board(1000));
}

TEST_F(DrawingLayerShowTest, TheFramesClientIsExactlyTheScreen) {
  CRect client;
  Frame()->GetClientRect(&client);
  CPoint origin(0, 0);
  Frame()->ClientToScreen(&origin);
  // The frame's client area starts at the screen origin and covers the full 1024 by 768, with no
  // caption, sizing frame or border.
  EXPECT_EQ(client, CRect(0, 0, kScreenW, kScreenH));
  EXPECT_EQ(origin, CPoint(0, 0));
  View()->GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, kScreenW, kScreenH));
  EXPECT_EQ(Frame()->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0u);
  EXPECT_FALSE(Frame()->IsWindowVisible()) << "hidden until a show state shows it";
}

TEST_F(DrawingLayerShowTest, TheCloseToolWindowSitsTopRightAboveTheFrame) {
  // The tool ends 10 units from the right edge and 5 from the top and is 48 tall. Over the desktop
  // layer it is 96 wide, over board 1001 it is 48 wide, and it widens again on return.
  const struct {
    int board;
    CRect rect;
  } cases[] = {{1000, CRect(918, 5, 1014, 53)}, {1001, CRect(966, 5, 1014, 53)}, {1000, CRect(918, 5, 1014, 53)}};
  for (const auto& c : cases) {
    ShowBoard(c.board);
    View()->bSwitchState(CZurererView::kFrozen);
    wt::PumpMessages();
    CCloseToolWnd& tool = Frame()->GetCloseTool();
    ASSERT_TRUE(tool.IsWindowVisible());
    EXPECT_EQ(ScreenRectOf(tool), c.rect) << c.board;
    // The hit test 20 units inside the tool may land on the tool itself or on a child button.
    CWnd* top = CWnd::WindowFromPoint(CPoint(c.rect.left + 20, 20));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == &tool || top->GetParent() == &tool) << "the close-tool window is above the frame";
  }
  EXPECT_EQ(Frame()->GetCloseTool().m_strReturnTip, CString(u"Return to 操作窗口"));
  View()->bSwitchState(CZurererView::kSeeThrough);
  EXPECT_FALSE(Frame()->GetCloseTool().IsWindowVisible());
}

TEST_F(DrawingLayerShowTest, TheCloseToolButtonsShowTheirImageOnlyWhetherRestingHoveredOrPressed) {
  View()->bSwitchState(CZurererView::kFrozen);
  wt::PumpMessages();
  CCloseToolWnd& tool = Frame()->GetCloseTool();
  const struct {
    CNoBorderButton* button;
    bool hovered;
    UINT state;
    COLORREF disc;
  } cases[] = {{&tool.m_btnClose, false, 0, RGB(0xD0, 0x30, 0x30)},
               {&tool.m_btnClose, true, 0, RGB(0xD0, 0x30, 0x30)},
               {&tool.m_btnClose, true, ODS_SELECTED, RGB(0xD0, 0x30, 0x30)},
               {&tool.m_btnReturn, true, 0, RGB(0x30, 0x70, 0xC0)}};
  for (const auto& c : cases) {
    // Mouse move sets the highlight and mouse leave clears it, as the ASSERT checks before
    // drawing.
    c.button->SendMessage(c.hovered ? WM_MOUSEMOVE : WM_MOUSELEAVE, 0, MAKELPARAM(24, 24));
    ASSERT_EQ(c.button->IsHighlighted(), c.hovered ? TRUE : FALSE);
    // An odd ground colour makes any pixel the button paints stand out.
    const COLORREF ground = RGB(1, 2, 3);
    apptest::PixelCanvas canvas(48, 48, ground);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(c.button->GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = c.state;
    item.hwndItem = c.button->m_hWnd;
    item.hDC = canvas.hdc();
    item.rcItem = CRect(0, 0, 48, 48);
    // DrawItem is called directly with a hand-built DRAWITEMSTRUCT, so itemState alone chooses
    // pressed or not.
    c.button->DrawItem(&item);
    // Outside the round image nothing is painted: no frame on any edge.
    for (int i = 0; i < 48; ++i) {
      for (const CPoint& p : {CPoint(i, 0), CPoint(i, 47), CPoint(0, i), CPoint(47, i)}) {
        ASSERT_EQ(canvas.Pixel(p.x, p.y), ground) << p.x << "," << p.y << " hovered " << c.hovered << " state " << c.state;
      }
    }
    // Points 6 units in from the left and top edges, at the middle, lie on the round image.
    EXPECT_EQ(canvas.Pixel(6, 24), c.disc);
    EXPECT_EQ(canvas.Pixel(24, 6), c.disc);
  }
}

TEST_F(DrawingLayerShowTest, CloseTheToolEmptiesTheDesktopLayerButKeepsABoard) {
  AddSolidRect(CRect(0, 0, 10, 10), RGB(0, 0, 255));
  View()->bSwitchState(CZurererView::kFrozen);
  // Closing over the desktop layer empties its shapes and hides both the frame and the tool.
  Frame()->GetCloseTool().SendMessage(WM_COMMAND, IDC_CLOSE_TOOL);
  EXPECT_EQ(Board(1000)->GetShapes()->GetCount(), 0);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kHidden);
  EXPECT_FALSE(Frame()->IsWindowVisible());
  EXPECT_FALSE(Frame()->GetCloseTool().IsWindowVisible());

  ShowBoard(1001);
  AddSolidRect(CRect(0, 0, 10, 10), RGB(0, 0, 255));
  View()->bSwitchState(CZurererView::kFrozen);
  // Exit from a board keeps that board's shapes but makes the desktop layer current again in the
  // manager, the view and the control centre.
  View()->SendMessage(WM_COMMAND, ID_DRAW_EXIT);
  EXPECT_EQ(Board(1001)->GetShapes()->GetCount(), 1);
  EXPECT_EQ(Boards()->GetCurrentPage(), Board(1000));
  EXPECT_EQ(View()->GetCurrentModel(), Board(1000));
  EXPECT_EQ(ControlCenter().m_nPane, 1000);
  EXPECT_FALSE(Frame()->IsWindowVisible());
}

TEST_F(DrawingLayerShowTest, ReturnGoesBackToTheSeeThroughDesktopLayer) {
  // The return button over the desktop layer, while a tool draws over the desktop.
  ControlCenter().m_nMode = 2;
  View()->bSwitchState(CZurererView::kFrozen);
  Frame()->GetCloseTool().SendMessage(WM_COMMAND, IDC_RETURN_TO);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kSeeThrough);
  // Return to Win from a board shows the desktop layer see-through.
  ShowBoard(1002);
  View()->bSwitchState(CZurererView::kFrozen);
  // Return to Win from board 1002 brings the view back to the desktop layer, shown see-through and
  // visible.
  View()->SendMessage(WM_COMMAND, ID_DRAW_RETURN_TO_WIN);
  EXPECT_EQ(View()->GetCurrentModel(), Board(1000));
  EXPECT_EQ(View()->GetShowState(), CZurererView::kSeeThrough);
  EXPECT_TRUE(Frame()->IsWindowVisible());
}

TEST_F(DrawingLayerShowTest, BoardsOtherThanTheDesktopLayerShowTheirOwnBackground) {
  SetUniformWallpaper(0xC86432);
  ShowBoard(1002);
  View()->bSwitchState(CZurererView::kFrozen);
  wt::PumpMessages();
  // On board 1002 the screen shows the board's background, not the wallpaper, with the same colour
  // at two far-apart points.
  const std::uint32_t board = wt::ScreenPixel(500, 500);
  EXPECT_NE(board, 0xC86432u);
  EXPECT_EQ(wt::ScreenPixel(20, 700), board);
}

TEST_F(DrawingLayerShowTest, TheStatusPromptIsTheStringUpToItsFirstLineFeed) {
  CString text;
  Frame()->GetMessageString(IDR_ZURERER_DOCUMENT, text);
  EXPECT_EQ(text, CString(u"Zurerer"));
}

}  // namespace
}  // namespace drawtest
