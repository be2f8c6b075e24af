// The lecture's boards: new boards, "Save to board" copies, the shape factory with its default sizes
// and unique names, list edits without undo, and the board list's item.
#include <gtest/gtest.h>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/OBackShape.h"
#include "app/OImageShape.h"
#include "app/OTextShape.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CBitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/app/AppTestSupport.h"

using apptest::PixelCanvas;

namespace {

// The static_cast assumes the page with that id is a CExtDataModel.
CExtDataModel* Board(CExtDataManager& manager, int id) { return static_cast<CExtDataModel*>(manager.FindPageById(id)); }

// Makes a shape owned by the returned FOPtr alone; a type the factory rejects gives an FOPtr
// holding null.
FOPtr<CFODrawShape> Make(CExtDataModel& board, UINT type, const CRect& rect) {
  CFODrawShape* shape = board.DoCreateShapeByType(type, rect);
  // Taking the FOPtr's reference before the factory's is released keeps the count above zero
  // throughout.
  FOPtr<CFODrawShape> held(shape);
  if (shape) shape->Release();  // the factory's reference
  return held;
}

}  // namespace

TEST(BoardManager, NewBoardsAreScreenSizedAndWhite) {
  CExtDataManager manager;
  std::unique_ptr<CExtDataModel> board(static_cast<CExtDataModel*>(manager.CreateModel()));
  EXPECT_EQ(board->GetCanvasRect(), CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(board->GetFormProperties()->GetBackColor(), RGB(255, 255, 255));
  EXPECT_FALSE(board->GetFormProperties()->IsBorder());
  EXPECT_FALSE(board->GetShowPorts());
  ASSERT_NE(dynamic_cast<OBackShape*>(board->GetBackShape()), nullptr);
  EXPECT_EQ(board->GetBack()->GetType(), OBackShape::kBoardColour);
}

TEST(BoardManager, CopiesTakeTheFirstFreeIdAndAreWhiteWithTheSourcePicture) {
  CExtDataManager manager;
  // Empty captions let the manager name each board; the three get ids 1000 to 1002.
  for (int i = 0; i < 3; ++i) manager.InsertPage(CString());
  // The gap at 1002 shows that a copy fills the first free id, not one past the highest.
  manager.FindPageById(1002)->GetPageProperties()->SetPageId(1003);  // boards 1000, 1001, 1003
  CExtDataModel* grey = Board(manager, 1003);
  // The source differs from a new board in colour, picture and caption, so the checks show that
  // the copy resets the colour to white, keeps the picture and drops the caption.
  grey->GetFormProperties()->SetBackColor(RGB(0xC0, 0xC0, 0xC0));
  grey->GetBack()->SetBackPicture(OBackShape::kPictureFile, u"/pictures/grey.bmp");
  grey->GetPageProperties()->SetCaption(u"Grey");
  // A zero-size rectangle makes the factory give the text shape its default size; the copy must
  // carry this one shape.
  auto shape = Make(*grey, OTextShape::kType, CRect(50, 50, 50, 50));
  grey->InsertShape(shape.Get());
  // With 1001 current and the flag cleared, the checks show that copying keeps 1001 current yet
  // marks the manager modified.
  manager.SetCurrentPageById(1001);
  manager.SetModified(FALSE);

  CExtDataModel* copy = manager.AddPageCopy(grey, CString());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPageProperties()->GetPageId(), 1002);
  EXPECT_EQ(copy->GetPageProperties()->GetCaption(), CString(u"Page2"));  // the first caption no board has
  EXPECT_FALSE(copy->GetPageProperties()->IsSelected());
  EXPECT_EQ(copy->GetFormProperties()->GetBackColor(), RGB(255, 255, 255));
  EXPECT_EQ(copy->GetBack()->GetType(), OBackShape::kPictureFile);
  EXPECT_EQ(copy->GetBack()->GetPicturePath(), CString(u"/pictures/grey.bmp"));
  EXPECT_EQ(copy->GetShapes()->GetCount(), 1);
  EXPECT_NE(dynamic_cast<OTextShape*>(FOAsDrawShape(copy->GetShapes()->GetHead())), nullptr);
  EXPECT_EQ(manager.GetPageList().GetTail(), copy);
  EXPECT_EQ(manager.GetCurrentPage(), manager.FindPageById(1001));
  EXPECT_TRUE(manager.IsModified());
  // With 1000 to 1003 taken, the next free id is 1004, and a caption given to AddPageCopy is used
  // as it stands.
  EXPECT_EQ(manager.AddPageCopy(copy, u"Named")->GetPageProperties()->GetPageId(), 1004);
  EXPECT_EQ(Board(manager, 1004)->GetPageProperties()->GetCaption(), CString(u"Named"));
}

TEST(BoardManager, CopyKeepsTheEmbeddedPicture) {
  CExtDataManager manager;
  CExtDataModel* source = static_cast<CExtDataModel*>(manager.InsertPage(CString()));
  PixelCanvas frozen(3, 2, RGB(10, 20, 30));
  CBitmap bitmap;
  // The CBitmap borrows the canvas's selected bitmap only for SetBackImage and is detached
  // afterwards, so it does not take that bitmap over.
  bitmap.Attach(GetCurrentObject(frozen.hdc(), OBJ_BITMAP));
  ASSERT_TRUE(source->GetBack()->SetBackImage(frozen.dc(), &bitmap));
  bitmap.Detach();
  CExtDataModel* copy = manager.AddPageCopy(source, CString());
  EXPECT_EQ(copy->GetBack()->GetType(), OBackShape::kEmbedded);
  EXPECT_EQ(copy->GetBack()->GetEmbeddedPicture()->GetFileImage(), source->GetBack()->GetEmbeddedPicture()->GetFileImage());
}

TEST(BoardModel, FactorySizesClicksAndKeepsDrags) {
  CExtDataManager manager;
  CExtDataModel* board = static_cast<CExtDataModel*>(manager.InsertPage(CString()));
  struct Case {
    UINT type;
    CRect given;
    CRect expected;
  };
  // A click becomes the type's default size centred on the point: an image is 48 by 48, so 100,100
  // gives 76..124, and text is 160 by 50, so it gives 20..180 by 75..125. A 10 by 19 drag still
  // counts as a click, 11 by 19 is kept, and a reversed rectangle comes back normalised.
  const Case cases[] = {
      {OImageShape::kType, CRect(100, 100, 100, 100), CRect(76, 76, 124, 124)},
      {OTextShape::kType, CRect(100, 100, 100, 100), CRect(20, 75, 180, 125)},
      {OImageShape::kType, CRect(100, 100, 110, 119), CRect(76, 76, 124, 124)},
      {OImageShape::kType, CRect(100, 100, 111, 119), CRect(100, 100, 111, 119)},
      {OImageShape::kType, CRect(300, 250, 100, 100), CRect(100, 100, 300, 250)},
      {OTextShape::kType, CRect(100, 100, 300, 250), CRect(100, 100, 300, 250)},
  };
  for (const Case& c : cases) {
    auto shape = Make(*board, c.type, c.given);
    ASSERT_NE(shape.Get(), nullptr);
    EXPECT_EQ(shape->GetBoundRect(), c.expected) << c.type;
    EXPECT_EQ(FOShapeInt(shape.Get(), P_ID_TYPE), static_cast<int>(c.type));
  }
  // These types yield no shape, though GetTypeBaseName names three of them.
  for (UINT type : {0u, 6304u, 6306u, 6307u}) EXPECT_EQ(board->DoCreateShapeByType(type, CRect(1, 1, 50, 50)), nullptr);
  auto image = Make(*board, OImageShape::kType, CRect(0, 0, 0, 0));
  EXPECT_EQ(image->GetCaption(), CString());
  auto text = Make(*board, OTextShape::kType, CRect(0, 0, 0, 0));
  EXPECT_EQ(text->GetCaption(), CString(u"Text"));
  EXPECT_EQ(text->GetObjectName(), CString(u"statictext"));
}

TEST(BoardModel, NamesAreUniqueWithoutRegardToCaseAlsoInsideGroups) {
  CExtDataManager manager;
  CExtDataModel* board = static_cast<CExtDataModel*>(manager.InsertPage(CString()));
  // The first is inserted before the second is made, so the second finds bitmap taken and gets the
  // suffix 1.
  auto first = Make(*board, OImageShape::kType, CRect(10, 10, 10, 10));
  EXPECT_EQ(first->GetObjectName(), CString(u"bitmap"));
  board->InsertShape(first.Get());
  auto second = Make(*board, OImageShape::kType, CRect(10, 10, 10, 10));
  EXPECT_EQ(second->GetObjectName(), CString(u"bitmap1"));
  EXPECT_EQ(static_cast<OImageShape*>(second.Get())->GetImageFile(), CString());

  // A second manager keeps the first board's shapes out of this check.
  CExtDataManager other;
  CExtDataModel* grouped = static_cast<CExtDataModel*>(other.InsertPage(CString()));
  // Group children named BITMAP and Bitmap1 clash with bitmap and bitmap1 once case is ignored, so
  // bitmap2 is the first free name.
  FOPtr<CFORectShape> inner(new CFORectShape);
  inner->Create(CRect(0, 0, 10, 10));
  FOShapeSetString(inner.Get(), P_ID_NAME, u"BITMAP");
  FOPtr<CFORectShape> inner1(new CFORectShape);
  inner1->Create(CRect(0, 0, 10, 10));
  FOShapeSetString(inner1.Get(), P_ID_NAME, u"Bitmap1");
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  group->AddChild(inner.Get());
  group->AddChild(inner1.Get());
  grouped->InsertShape(group.Get());
  EXPECT_EQ(grouped->MakeUniqueName(u"bitmap"), CString(u"bitmap2"));
  EXPECT_EQ(grouped->GetUniqueShapeCaption(OImageShape::kType), CString(u"Image"));
  EXPECT_EQ(grouped->GetTypeBaseName(6304), CString(u"dynamictext"));
  EXPECT_EQ(grouped->GetTypeCaption(6304), CString(u"Dynamic Text"));
  EXPECT_EQ(grouped->GetTypeBaseName(6306), CString(u"time"));
  EXPECT_EQ(grouped->GetTypeBaseName(6307), CString(u"counter"));
}

TEST(BoardModel, ListEditsWithoutUndo) {
  CExtDataManager manager;
  CExtDataModel* board = static_cast<CExtDataModel*>(manager.InsertPage(CString()));
  auto a = Make(*board, OTextShape::kType, CRect(0, 0, 0, 0));
  auto b = Make(*board, OTextShape::kType, CRect(0, 0, 0, 0));
  ASSERT_TRUE(board->InsertShape(a.Get()));
  // Inserting into the empty board gives tab order 1.
  EXPECT_EQ(FOShapeInt(a.Get(), P_ID_TAB_ORDER), 1);
  CFOCompList list;
  list.AddTail(a.Get());
  list.AddTail(b.Get());
  // Renaming a after insertion shows that InsertShapes leaves the name of a shape already present
  // alone.
  FOShapeSetString(a.Get(), P_ID_NAME, u"kept");
  EXPECT_EQ(board->InsertShapes(&list), 1);  // a is already there: not counted, not renamed
  EXPECT_EQ(a->GetObjectName(), CString(u"kept"));
  EXPECT_EQ(board->GetShapes()->GetCount(), 2);
  // No undo step is recorded, yet the board is marked modified.
  EXPECT_EQ(board->GetUndoManager()->GetUndoCount(), 0);
  EXPECT_TRUE(board->IsModified());

  FOShapeSetBool(b.Get(), P_ID_LOCK, TRUE);
  EXPECT_EQ(board->RemoveShapes(&list), 1);  // the locked one stays
  EXPECT_EQ(board->GetShapes()->GetCount(), 1);
  // RemoveShape ignores the lock; the second call fails because b is gone.
  EXPECT_TRUE(board->RemoveShape(b.Get()));
  EXPECT_FALSE(board->RemoveShape(b.Get()));
  EXPECT_EQ(board->GetShapes()->GetCount(), 0);
}

TEST(BoardModel, ListItemFramesThumbnailAndCaption) {
  CExtDataManager manager;
  CExtDataModel* board = static_cast<CExtDataModel*>(manager.InsertPage(u"Board"));
  board->SetCanvasRect(CRect(0, 0, 200, 100));
  // With the brush reset, the green back colour fills the thumbnail.
  board->GetFormProperties()->ResetBackBrush();
  board->GetFormProperties()->SetBackColor(RGB(0, 255, 0));
  const CRect item(10, 10, 130, 150);
  board->GetPageProperties()->SetListRect(item);
  // The thumbnail sits 6 units inside the item on three sides; the item's area below 106 holds the
  // caption.
  const CRect thumb(16, 16, 124, 106);
  for (BOOL selected : {TRUE, FALSE}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    board->GetPageProperties()->SetSelected(selected);
    PixelCanvas canvas(140, 160, RGB(255, 255, 255));
    board->DrawItem(canvas.dc(), 1);
    // The thumbnail fills its rectangle with the board.
    EXPECT_EQ(canvas.Pixel(thumb.left + 1, thumb.top + 1), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(thumb.right - 1, thumb.bottom - 1), RGB(0, 255, 0));
    // The first probe lies in the frame band left of the thumbnail, the second at y 111 in the
    // caption band.
    const COLORREF outer = canvas.Pixel(thumb.left - 2, thumb.top + 40);
    const COLORREF caption = canvas.Pixel(item.left + 3, item.top + 101);
    if (selected) {
      // A selected item gets a dark blue frame on both sides and a caption band in the active
      // caption colour.
      EXPECT_EQ(outer, RGB(0, 0, 0x80));
      EXPECT_EQ(canvas.Pixel(thumb.right + 1, thumb.bottom + 1), RGB(0, 0, 0x80));
      EXPECT_EQ(caption, FOGetGlobalData().clrActiveCaption);
    } else {
      // Unselected, the caption band keeps the canvas's white.
      EXPECT_NE(outer, RGB(0, 0, 0x80));
      EXPECT_EQ(caption, RGB(255, 255, 255));
    }
  }
}
