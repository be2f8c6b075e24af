// Repainting through the off-screen buffer: what the window shows, the buffer's size, the areas
// repainted for notifications and changes.
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "framework/ui/CBitmap.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Fixture that fills a board with shapes and compares the view's window pixels with the board
// painted straight.
class CFODrawViewPaintTest : public ViewTest {
 protected:
  // One shape of every kind the boards hold, overlapping so that their order shows.
  void AddEveryKind() {
    // The window test counts the pixels of this red rectangle.
    AddRect(CRect(40, 40, 300, 200), RGB(255, 0, 0));
    FOPtr<CFOEllipseShape> ellipse(new CFOEllipseShape);
    ellipse->Create(CRect(200, 120, 420, 330), CString());
    model_->InsertShape(ellipse.Get());
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(CRect(450, 60, 700, 160), CString(u"Board text"));
    model_->InsertShape(text.Get());
    AddLine<CFOLineShape>({{50, 400}, {350, 550}});
    AddLine<CFOFreeLineShape>({{400, 400}, {420, 430}, {470, 420}, {520, 500}, {600, 480}});
    FOPtr<CFOGroupShape> group(new CFOGroupShape);
    FOPtr<CFORectShape> a(new CFORectShape), b(new CFORectShape);
    a->Create(CRect(620, 300, 700, 360), CString());
    b->Create(CRect(680, 340, 780, 420), CString());
    group->AddChild(a.Get());
    group->AddChild(b.Get());
    model_->InsertShape(group.Get());
    // A rectangle carrying two ports, a metafile picture and a composite of two children.
    FOPtr<CFORectShape> ported(new CFORectShape);
    ported->Create(CRect(60, 220, 160, 300), CString());
    ported->CreatePort(0.0, 0.5);
    ported->CreatePort(1.0, 0.5);
    model_->InsertShape(ported.Get());
    FOPtr<CFOEMFShape> picture(new CFOEMFShape);
    picture->Create(CRect(450, 200, 590, 270), CString());
    picture->SetMetaFile(BlueMetaFile());
    model_->InsertShape(picture.Get());
    // The composite comes from the model as a raw pointer, so it is released after insertion; the
    // other shapes are held by FOPtr.
    CFOCompositeShape* composite = model_->CreateEmptyComposite(CRect(650, 460, 780, 560));
    FOPtr<CFOEllipseShape> inner(new CFOEllipseShape);
    inner->Create(CRect(660, 470, 720, 520), CString());
    FOPtr<CFORectShape> innerRect(new CFORectShape);
    innerRect->Create(CRect(700, 500, 770, 550), CString());
    composite->AddChild(inner.Get());
    composite->AddChild(innerRect.Get());
    model_->InsertShape(composite);
    composite->Release();
  }

  static HENHMETAFILE BlueMetaFile() {
    // The frame is in hundredths of a millimetre and has the same 2:1 ratio as the 100 by 50 fill
    // below.
    const RECT frame{0, 0, 2646, 1323};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const RECT all{0, 0, 100, 50};
    // RGB(0, 0, 200) is the 0x0000C8 pixel that the window test counts.
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    return CloseEnhMetaFile(dc);
  }

  template <class Line>
  void AddLine(std::vector<POINT> points) {
    // Copies the given points into a point array, builds a line of the given class from them and
    // inserts it.
    FOPtr<Line> line(new Line);
    CFOPointArray array;
    for (const POINT& p : points) array.Add(p);
    line->SetPointArray(&array);
    model_->InsertShape(line.Get());
  }
};

TEST_F(CFODrawViewPaintTest, WindowShowsExactlyTheBoardPaintedStraight) {
  AddEveryKind();
  // The canvas is larger than the 800 by 600 window, so the scroll to (150, 90) can happen.
  model_->SetCanvasRect(CRect(0, 0, 1200, 900));
  struct Case {
    CPoint scroll;
    bool buffered;
  } cases[] = {{{0, 0}, true}, {{150, 90}, true}, {{0, 0}, false}, {{150, 90}, false}};
  for (const Case& c : cases) {
    // The third argument chooses whether the view paints through the off-screen buffer; both ways
    // must show the same pixels.
    CFODrawView* view = MakeView(800, 600, c.buffered);
    EXPECT_EQ(view->GetBufferDC() != nullptr, c.buffered);
    view->ScrollToPosition(c.scroll.x, c.scroll.y, TRUE);
    wt::PumpMessages();
    const std::vector<std::uint32_t> shown = ClientPixels();
    EXPECT_TRUE(SamePixels(shown, DirectPixels(), 800)) << "scroll " << c.scroll.x << "," << c.scroll.y
                                                        << (c.buffered ? " buffered" : " unbuffered");
    // Not a blank window: the red rectangle and the blue picture are there.
    int red = 0, blue = 0;
    for (std::uint32_t p : shown) {
      red += p == 0xFF0000u;
      blue += p == 0x0000C8u;
    }
    // More than 1000 of each shows the window is not simply matching a blank board.
    EXPECT_GT(red, 1000);
    EXPECT_GT(blue, 1000);
    view->DestroyWindow();
  }
}

// A view that stays hidden holds no screen-size bitmap; its first paint makes the buffer and shows
// the whole board, and later changes go through the buffer as usual.
TEST_F(CFODrawViewPaintTest, HiddenViewMakesItsBufferAtItsFirstPaint) {
  AddEveryKind();
  view_ = new CFODrawView;
  // The view is created without WS_VISIBLE, so it stays hidden through the invalidation and the
  // resize.
  ASSERT_TRUE(view_->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 800, 600), &parent_, 1));
  view_->SetCurrentModel(model_);
  view_->OnInitialUpdate();
  view_->InvalidateAll(FALSE, TRUE);
  view_->MoveWindow(0, 0, 900, 640);
  wt::PumpMessages();
  EXPECT_EQ(view_->GetBufferDC(), nullptr);
  EXPECT_EQ(view_->GetBufferBitmap(), nullptr);
  view_->ShowWindow(SW_SHOW);
  wt::PumpMessages();
  ASSERT_NE(view_->GetBufferBitmap(), nullptr);
  // The buffer is 80 larger than the resized client: 900 + 80 by 640 + 80.
  EXPECT_EQ(view_->GetBufferBitmap()->GetBitmapDimension(), CSize(980, 720));
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), 900));
  // A change made after the first paint must also show the board exactly.
  AddRect(CRect(500, 500, 560, 540), RGB(0, 255, 0));
  view_->InvalidateAll(FALSE, TRUE);
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), 900));
  view_->DestroyWindow();
}

TEST_F(CFODrawViewPaintTest, UnbufferedViewErasesTheWindowWithTheBoardColour) {
  model_->GetFormProperties()->SetBackColor(RGB(10, 20, 30));
  CFODrawView* view = MakeView(800, 600, false);
  ASSERT_EQ(view->GetBufferDC(), nullptr);
  view->InvalidateAll(FALSE, TRUE);
  wt::PumpMessages();
  const std::vector<std::uint32_t> shown = ClientPixels();
  // The top-left pixel is RGB(10, 20, 30) written as hex.
  EXPECT_EQ(shown[0], 0x0A141Eu);
  EXPECT_TRUE(SamePixels(shown, DirectPixels(), 800));
}

TEST_F(CFODrawViewPaintTest, BufferIsEightyPixelsLargerAndRebuiltOnlyWhenOutgrown) {
  CFODrawView* view = MakeView(800, 600);
  ASSERT_NE(view->GetBufferBitmap(), nullptr);
  // The buffer is 80 pixels larger each way than the 800 by 600 client.
  EXPECT_EQ(view->GetBufferBitmap()->GetBitmapDimension(), CSize(880, 680));
  BITMAP info{};
  view->GetBufferBitmap()->GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 880);
  EXPECT_EQ(info.bmHeight, 680);
  struct Case {
    int width, height;
    bool rebuilt;
    CSize dimension;
  } cases[] = {
      {870, 670, false, {880, 680}},
      {880, 680, false, {880, 680}},
      {900, 600, true, {980, 680}},
      {700, 500, false, {980, 680}},
  };
  // 870 by 670 and 880 by 680 still fit in 880 by 680. 900 wide outgrows it, so the buffer is
  // rebuilt at 900 + 80 = 980 by 600 + 80 = 680. Shrinking to 700 by 500 keeps the larger buffer.
  for (const Case& c : cases) {
    const HGDIOBJ before = view->GetBufferBitmap()->GetSafeHandle();
    view->MoveWindow(0, 0, c.width, c.height);
    wt::PumpMessages();
    EXPECT_EQ(view->GetClientSize(), CSize(c.width, c.height));
    EXPECT_EQ(view->GetBufferBitmap()->GetSafeHandle() != before, c.rebuilt) << c.width << "x" << c.height;
    EXPECT_EQ(view->GetBufferBitmap()->GetBitmapDimension(), c.dimension) << c.width << "x" << c.height;
  }
}

TEST_F(CFODrawViewPaintTest, ScrollSizesFollowTheCanvas) {
  CFODrawView* view = MakeView(600, 400);
  int mode = 0;
  SIZE total{}, page{}, line{};
  view->GetDeviceScrollSizes(mode, total, page, line);
  EXPECT_EQ(mode, MM_ANISOTROPIC);
  // The total is the canvas size, the page is the client size, and the line step is 10.
  EXPECT_EQ(CSize(total), CSize(800, 600));
  EXPECT_EQ(CSize(line), CSize(10, 10));
  EXPECT_EQ(CSize(page), CSize(600, 400));
  EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
  EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
}

TEST_F(CFODrawViewPaintTest, AdjustScrollPositionKeepsAFittingCanvasAtZero) {
  struct Case {
    int clientWidth;
    LONG expectX;
  } cases[] = {{798, 0}, {797, 35}};
  // The 800-unit canvas counts as fitting in a 798-pixel client, so the x offset of 35 goes back
  // to 0; at 797 the offset is kept.
  for (const Case& c : cases) {
    CFODrawView* view = MakeView(c.clientWidth, 700);
    CPoint offset(35, 44);
    view->AdjustScrollPosition(offset);
    EXPECT_EQ(offset.x, c.expectX) << "client width " << c.clientWidth;
    EXPECT_EQ(offset.y, 0) << "600 units fit in 700 pixels";
    view->DestroyWindow();
  }
}

TEST_F(CFODrawViewPaintTest, NotificationsRepaintOrLeaveTheBoard) {
  CFODrawView* view = MakeView();
  model_->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  // A contents reset invalidates the whole client.
  EXPECT_EQ(UpdateRect(), CRect(0, 0, 800, 600));
  wt::PumpMessages();

  const std::vector<std::uint32_t> before = ClientPixels();
  // Deleting the model detaches the view: GetCurrentModel gives nullptr, InvalidateAll marks
  // nothing, and a paint leaves the last picture in place.
  delete model_;
  model_ = nullptr;
  EXPECT_EQ(view->GetCurrentModel(), nullptr);
  view->InvalidateAll(FALSE, TRUE);
  EXPECT_TRUE(UpdateRect().IsRectEmpty());
  view->Invalidate(FALSE);
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));
  // These calls run with no model; the test only requires that they return.
  view->UpdateScrollSizes();
  view->OnActivateView(TRUE, view, nullptr);
}

TEST_F(CFODrawViewPaintTest, NonActionHintChangesNeitherSelectionNorScreen) {
  CFODrawView* view = MakeView();
  CFODrawShape* shape = AddRect(CRect(100, 100, 200, 200));
  Select({shape});
  view->InvalidateAll(FALSE, TRUE);
  wt::PumpMessages();
  const std::vector<std::uint32_t> before = ClientPixels();
  CFOCompList notAnAction;
  // Neither a hint that is not an action nor a null hint changes anything.
  view->OnUpdate(nullptr, 0, &notAnAction);
  view->OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{shape});
  EXPECT_TRUE(UpdateRect().IsRectEmpty());
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));
}

TEST_F(CFODrawViewPaintTest, MovingAShapeRepaintsItsOldAndNewPlaceWithTheirHandles) {
  CFODrawView* view = MakeView();
  CFODrawShape* shape = AddRect(CRect(100, 100, 200, 160));
  Select({shape});
  view->InvalidateAll(FALSE, TRUE);
  wt::PumpMessages();
  CFOCompList list;
  FillList(list, {shape});
  ASSERT_NE(view->MoveShapes(&list, 50, 30), nullptr);
  // The old bounds (100, 100, 200, 160) and the new (150, 130, 250, 190) unite to (100, 100, 250,
  // 190) before the widening.
  const int inflate = shape->GetInflateSize();
  // The union of old and new point bounds widened by the pen, then by the handle margin (3),
  // 2 pixels and one unit to the right and bottom.
  EXPECT_EQ(UpdateRect(), CRect(100 - inflate - 5, 100 - inflate - 5, 250 + inflate + 6, 190 + inflate + 6));
  wt::PumpMessages();
  // Handles are drawn at the new place only; the rest equals the board painted straight.
  const std::vector<std::uint32_t> shown = ClientPixels();
  // The index is y * 800 + x in the 800-wide client.
  EXPECT_EQ(shown[100 * 800 + 100], 0xFFFFFFu) << "old top-left handle gone";
  EXPECT_EQ(shown[130 * 800 + 150], 0x00FF00u) << "top-left handle of the moved shape, the primary one";
}

TEST_F(CFODrawViewPaintTest, HandlesAreSevenPixelBoxesPrimaryGreenOthersCyan) {
  CFODrawView* view = MakeView();
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 160));
  CFODrawShape* b = AddRect(CRect(400, 100, 500, 160));
  Select({a, b});
  view->InvalidateAll(FALSE, TRUE);
  wt::PumpMessages();
  const std::vector<std::uint32_t> shown = ClientPixels();
  auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * 800 + x]; };
  // Top-left handle of a (primary) at (100, 100): black frame from 97 to 103, green inside.
  EXPECT_EQ(at(97, 97), 0x000000u);
  EXPECT_EQ(at(103, 103), 0x000000u);
  // At (104, 104), one pixel past the frame, the handle has ended.
  EXPECT_EQ(at(104, 104), 0xFF0000u) << "the red fill beside the handle";
  EXPECT_EQ(at(96, 96), 0xFFFFFFu);
  EXPECT_EQ(at(100, 100), 0x00FF00u);
  // b's top-left handle at (400, 100) is cyan because b is not the primary selection.
  EXPECT_EQ(at(400, 100), 0x00FFFFu);
  // Outside the handles the window equals the board painted straight.
  const std::vector<std::uint32_t> direct = DirectPixels();
  EXPECT_EQ(shown[50 * 800 + 50], direct[50 * 800 + 50]);
  EXPECT_EQ(shown[130 * 800 + 150], direct[130 * 800 + 150]);
}

}  // namespace
}  // namespace view_test
