// The window side of the view: palettes, scrolling repaints, notifications of the board, and what a
// printer DC gets.
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "framework/ui/CWinApp.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

using CFODrawViewWindowTest = ViewTest;

// Red takes the low three bits of the index, green the next three and blue the top two. Levels
// step by 255/7 for red and green and 255/3 for blue. For example, index 173 is 10 101 101 in
// binary, which gives red 5 (182), green 5 (182) and blue 2 (170).
TEST_F(CFODrawViewWindowTest, PaletteDisplaysGetAThreeThreeTwoCube) {
  CPalette cube;
  ASSERT_TRUE(CFODrawView::MakeColourCube(cube));
  EXPECT_EQ(cube.GetEntryCount(), 256);
  struct Case {
    UINT index;
    BYTE red, green, blue;
  } cases[] = {{0, 0, 0, 0},       {1, 36, 0, 0},      {7, 255, 0, 0},   {8, 0, 36, 0},
               {63, 255, 255, 0},  {64, 0, 0, 85},     {173, 182, 182, 170}, {255, 255, 255, 255}};
  for (const Case& c : cases) {
    PALETTEENTRY entry{};
    ASSERT_EQ(cube.GetPaletteEntries(c.index, 1, &entry), 1u);
    EXPECT_EQ(entry.peRed, c.red) << c.index;
    EXPECT_EQ(entry.peGreen, c.green) << c.index;
    EXPECT_EQ(entry.peBlue, c.blue) << c.index;
    EXPECT_EQ(entry.peFlags, 0) << c.index;
  }
  // The virtual desktop is a true-colour display: the view makes no palette.
  CFODrawView* view = MakeView();
  // On a true-colour display the view's palette has no handle.
  EXPECT_EQ(view->GetPalette()->GetSafeHandle(), nullptr);
}

// A 2000-high canvas in a 600-high view needs a vertical scroll bar. While the thumb tracks, the
// whole client area is invalidated, and the painted result must match a direct draw.
TEST_F(CFODrawViewWindowTest, ThumbScrollingRepaintsTheWholeClientWhileTheThumbMoves) {
  model_->SetCanvasRect(CRect(0, 0, 800, 2000));
  CFODrawView* view = MakeView(800, 600);
  ASSERT_TRUE(view->GetStyle() & WS_VSCROLL);
  CRect client;
  view->GetClientRect(&client);
  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
  EXPECT_EQ(view->GetScrollPos(SB_VERT), 300);
  EXPECT_EQ(UpdateRect(), client);
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), client.Width()));
  // SB_ENDSCROLL leaves nothing to repaint.
  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  EXPECT_TRUE(UpdateRect().IsRectEmpty());
  // One line down moves the position by 10, from 300 to 310.
  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(view->GetScrollPos(SB_VERT), 310);
  EXPECT_EQ(UpdateRect(), client);
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), client.Width()));
}

// The expected area is a's bounds widened by its inflate size, plus 5 units on the left and top
// and 6 on the right and bottom. The hidden shape adds nothing to it.
TEST_F(CFODrawViewWindowTest, ShapeAndSelectionNotificationsRepaintTheirShapes) {
  CFODrawView* view = MakeView();
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* hidden = AddRect(CRect(500, 400, 600, 450));
  FOShapeSetBool(hidden, P_ID_VISIBLE, FALSE);
  const int inflate = a->GetInflateSize();
  const CRect aArea(100 - inflate - 5, 100 - inflate - 5, 200 + inflate + 6, 150 + inflate + 6);
  model_->NotifyObservers(1001, 0);
  EXPECT_EQ(UpdateRect(), aArea) << "only visible shapes";
  wt::PumpMessages();
  model_->NotifyObservers(1002, 0);
  // With nothing selected, the selection notification invalidates nothing.
  EXPECT_TRUE(UpdateRect().IsRectEmpty()) << "nothing selected";
  Select({a});
  model_->NotifyObservers(1002, 0);
  EXPECT_EQ(UpdateRect(), aArea);
  wt::PumpMessages();
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{a});
  (void)view;
}

// The test traits mark this DC as a 32-bit printer. DrawView and DrawTrackHandles leave its
// 0x010203 fill untouched, and EraseBackground paints white only inside the rect it is given.
TEST_F(CFODrawViewWindowTest, PrinterDCsGetWhiteAndNoViewPass) {
  model_->GetFormProperties()->SetBackColor(RGB(200, 100, 50));
  CFODrawView* view = MakeView();
  CFODrawShape* a = AddRect(CRect(10, 10, 60, 60));
  Select({a});
  Pixels printer(100, 100);
  zurerer::gdi::SetDeviceTestTraits(printer.dc()->m_hDC, 32, true);
  printer.dc()->FillSolidRect(0, 0, 100, 100, RGB(1, 2, 3));
  view->DrawView(printer.dc());
  view->DrawTrackHandles(printer.dc(), CRect(0, 0, 100, 100));
  EXPECT_EQ(printer.Snapshot(), std::vector<std::uint32_t>(100 * 100, 0x010203u));
  view->EraseBackground(printer.dc(), CRect(0, 0, 50, 100));
  const std::vector<std::uint32_t> pixels = printer.Snapshot();
  EXPECT_EQ(pixels[0], 0xFFFFFFu);
  EXPECT_EQ(pixels[49], 0xFFFFFFu);
  // Column 50 is the first column outside the erased rect (0,0,50,100).
  EXPECT_EQ(pixels[50], 0x010203u);
  // A screen DC gets the board colour.
  Pixels screen(10, 10);
  view->EraseBackground(screen.dc(), CRect(0, 0, 10, 10));
  // 0xC86432 is the board colour RGB(200,100,50) in the snapshot's RRGGBB order.
  EXPECT_EQ(screen.Snapshot()[0], 0xC86432u);
}

// SetSystemCursor sets both the view's cursor and the current cursor. After another cursor is set,
// WM_SETCURSOR over the client area puts the view's cursor back and returns TRUE.
TEST_F(CFODrawViewWindowTest, CursorsAreKeptAndAppliedOverTheClientArea) {
  CFODrawView* view = MakeView();
  view->SetSystemCursor(IDC_CROSS);
  const HCURSOR cross = ::LoadCursorW(nullptr, IDC_CROSS);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(view->GetViewCursor(), cross);
  EXPECT_EQ(::GetCursor(), cross);
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(::GetCursor(), cross);
  const UINT tool = 28251;
  // A tool cursor id is loaded from the application's resource handle.
  view->SetToolCursor(tool);
  EXPECT_EQ(view->GetToolCursorId(), 28251u);
  EXPECT_EQ(view->GetViewCursor(), ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(28251)));
}

TEST_F(CFODrawViewWindowTest, ABufferedPaletteIsACopyOwnedByTheView) {
  CFODrawView* view = MakeView();
  CPalette cube;
  ASSERT_TRUE(CFODrawView::MakeColourCube(cube));
  view->SetViewPalette(&cube);
  // The repaint goes through the buffer with the palette selected, and its pixels must match a
  // direct draw.
  view->InvalidateAll(FALSE, TRUE);
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), 800));
  view->SetViewPalette(nullptr);
  view->SetViewPalette(&cube);  // the destructor deletes this copy (the leak check sees it)
}

// Only WM_CTLCOLOREDIT from the text shape's edit box gets a brush and the shape's fill colour as
// background. The same message naming another window returns 0.
TEST_F(CFODrawViewWindowTest, EditorColoursComeFromTheTextShapeOnly) {
  CFODrawView* view = MakeView();
  FOPtr<CFOStaticShape> text(new CFOStaticShape);
  text->Create(CRect(100, 100, 300, 160), CString(u"Note"));
  CFOPropertyValue fill;
  fill.m_nType = CFOPropertyValue::TypeColor;
  fill.m_crValue = RGB(250, 240, 100);
  text->SetPropValue(P_ID_FILL_COLOR, fill);
  model_->InsertShape(text.Get());
  view->SetEditShape(text.Get());
  ASSERT_TRUE(text->StartEditing(view));
  HDC dc = ::GetDC(text->GetEditBox()->m_hWnd);
  const LRESULT brush = view->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(text->GetEditBox()->m_hWnd));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(::GetBkColor(dc), RGB(250, 240, 100));
  EXPECT_EQ(view->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(parent_.m_hWnd)), 0);
  ::ReleaseDC(text->GetEditBox()->m_hWnd, dc);
  // The wheel ends the edit.
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  // After the wheel, the view has no edit shape and the text shape no longer has an edit box.
  EXPECT_EQ(view->GetEditShape(), nullptr);
  EXPECT_EQ(text->GetEditBox(), nullptr);
}

}  // namespace
}  // namespace view_test
