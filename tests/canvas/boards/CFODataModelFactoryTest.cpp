/*
 * Checks CFODataModel's shape factory. DoCreateShapeByType replaces clicks and tiny drags with
 * default rectangles, moves them onto the canvas when keep-inside is on, and gives null for
 * unknown types and missing files. Ports get a caption. CreateAndAddShape adds one shape as one
 * undo step and notifies observers, and ClearAllShapes skips protected shapes. A board with every
 * kind of shape must survive a store and load unchanged, and composites are built empty or from a
 * stored shape set file. Made and WriteShapeSet are the helpers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/boards/CFOBaseAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/canvas/boards/BoardTestSupport.h"

using canvas_test::Bytes;

namespace {

// Gives the made shape's bounds, or (-1, -1, -1, -1) when the factory refuses, so that a failure
// shows up as a wrong rectangle.
CRect Made(CFODataModel& model, UINT type, const CRect& rect) {
  CFODrawShape* made = model.DoCreateShapeByType(type, rect);
  if (made == nullptr) return CRect(-1, -1, -1, -1);
  FOPtr<CFODrawShape> hold(made);
  made->Release();  // the factory's reference; hold keeps one
  // The rectangle is read while hold still keeps the shape alive.
  return made->GetBoundRect();
}

}  // namespace

TEST(CFODataModelFactory, DefaultRectanglesForClicksAndTinyDrags) {
  struct Case {
    UINT type;
    CRect asked;
    CRect made;
  };
  // A click at (100, 100) gives type 30 a 140 by 140 box centred there (30 to 170) and type 2 a 50
  // by 21 box (75 to 125 across, 90 to 111 down). The drags of 8 by 30 and 12 by 5 are kept, while
  // the 5 by 10 drag is replaced.
  const Case cases[] = {
      {30, CRect(100, 100, 100, 100), CRect(30, 30, 170, 170)},
      {2, CRect(100, 100, 100, 100), CRect(75, 90, 125, 111)},
      {30, CRect(100, 100, 108, 130), CRect(100, 100, 108, 130)},  // 8 x 30 is not tiny
      {30, CRect(100, 100, 112, 105), CRect(100, 100, 112, 105)},  // 12 x 5 is not tiny
      {30, CRect(100, 100, 105, 110), CRect(30, 30, 170, 170)},    // 5 x 10 is
  };
  for (const Case& c : cases) {
    CFODataModel model;
    const CRect made = Made(model, c.type, c.asked);
    EXPECT_EQ(made, c.made) << c.type << " " << c.asked.right << ": " << made.left << "," << made.top << ","
                            << made.right << "," << made.bottom;
  }
}

TEST(CFODataModelFactory, KeepInsidePushesDefaultShapesOntoTheCanvas) {
  CFODataModel model;
  model.SetCanvasRect(CRect(0, 0, 500, 400));
  model.SetKeepInside(TRUE);
  // Centred at (480, 390), the 140 by 140 default would span 410 to 550 and 320 to 460, so it is
  // pushed back to end at the canvas edge, 500 and 400. Around (10, 10) it would start at -60 and
  // is pushed to 0.
  EXPECT_EQ(Made(model, 30, CRect(480, 390, 480, 390)), CRect(360, 260, 500, 400));
  EXPECT_EQ(Made(model, 30, CRect(10, 10, 10, 10)), CRect(0, 0, 140, 140));
  // A drag that is large enough is kept as drawn even though it runs past the canvas.
  EXPECT_EQ(Made(model, 30, CRect(450, 350, 550, 450)), CRect(450, 350, 550, 450));
}

TEST(CFODataModelFactory, UnknownTypesAndMissingFilesGiveNoShape) {
  CFODataModel model;
  for (UINT type : {0u, 22u, 25u, 33u, 35u, 38u, 89u, 91u, 200u})
    EXPECT_EQ(model.DoCreateShapeByType(type, CRect(0, 0, 50, 50)), nullptr) << type;
  EXPECT_EQ(model.DoCreateShapeByType(35, CRect(0, 0, 50, 50), u"/no/such/picture.emf"), nullptr);
  model.SetModifiedFlag(FALSE);
  // Type 25 gives no shape, yet the model is still marked modified.
  model.CreateAndAddShape(25, CRect(0, 0, 50, 50));
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(model.GetShapes()->GetCount(), 0);
}

TEST(CFODataModelFactory, PortsGetOnlyACaption) {
  CFODataModel model;
  CFODrawShape* port = model.DoCreateShapeByType(90, CRect(5, 5, 5, 5));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->GetCaption(), CString(u"Port"));
  // The object name is left as it was; only the caption becomes "Port".
  EXPECT_NE(port->GetObjectName(), CString(u"Port"));
  port->Release();
  model.SetNumberedCaptions(TRUE);
  port = model.DoCreateShapeByType(90, CRect(5, 5, 5, 5));
  // With numbered captions on, the caption gets a running number.
  EXPECT_EQ(port->GetCaption(), CString(u"Port1"));
  port->Release();
}

TEST(CFODataModelFactory, AddingIsOneUndoStepToldWithTheActionAndItsInverse) {
  CFODataModel model;
  std::vector<std::string> log;
  board_test::SpyObserver spy(&log, "s");
  model.AddObserver(&spy);
  model.CreateAndAddShape(30, CRect(10, 10, 60, 60));
  ASSERT_EQ(model.GetShapes()->GetCount(), 1);
  EXPECT_EQ(model.GetUndoCount(), 1);
  CFOBaseAction* done = model.PeekUndo();
  // The add notification carries the undo action itself as its value.
  EXPECT_EQ(spy.lastValue, reinterpret_cast<LPARAM>(static_cast<CObject*>(done)));
  CFODrawShape* shape = FOAsDrawShape(model.GetShapes()->GetHead());
  EXPECT_EQ(shape->GetObjectName(), CString(u"Rectangle"));
  EXPECT_EQ(shape->GetModel(), &model);
  EXPECT_EQ(FOShapeInt(shape, P_ID_TAB_ORDER), 1);

  ASSERT_NE(model.Undo(), nullptr);
  EXPECT_EQ(model.GetShapes()->GetCount(), 0);
  EXPECT_NE(spy.lastValue, 0);
  // The undo notification carries a different, nonzero object, which is the inverse action.
  EXPECT_NE(spy.lastValue, reinterpret_cast<LPARAM>(static_cast<CObject*>(done)));
  // Both notifications use code 0 and carry a value, shown by the "+".
  EXPECT_EQ(log, (std::vector<std::string>{"s:0+", "s:0+"}));
  model.RemoveObserver(&spy);
}

TEST(CFODataModelFactory, ClearingSkipsProtectedShapesInOneStep) {
  CFODataModel model;
  model.CreateAndAddShape(30, CRect(10, 10, 60, 60));
  model.CreateAndAddShape(23, CRect(70, 10, 120, 60));
  // ClearAll leaves the two shapes in place but empties the undo list, as the undo count of 1
  // below shows.
  model.ClearAll();
  FOShapeSetBool(FOAsDrawShape(model.GetShapes()->GetHead()), P_ID_PROTECT_DELETE, TRUE);
  // Only the unprotected shape is removed, in a single undo step.
  model.ClearAllShapes();
  EXPECT_EQ(model.GetShapes()->GetCount(), 1);
  EXPECT_EQ(model.GetUndoCount(), 1);
  model.ClearAllShapes();
  EXPECT_EQ(model.GetUndoCount(), 1);  // only protected shapes: nothing to do
  model.Undo();
  // That one undo brings the removed shape back.
  EXPECT_EQ(model.GetShapes()->GetCount(), 2);
}

TEST(CFODataModelFactory, BoardWithEveryShapeKindRoundTripsByteForByte) {
  CFODataModel model;
  model.SetNumberedNames(TRUE);
  model.CreateAndAddShape(30, CRect(10, 10, 60, 60));
  model.CreateAndAddShape(30, CRect(70, 10, 120, 60));
  model.CreateAndAddShape(23, CRect(10, 70, 60, 120));
  model.CreateAndAddShape(2, CRect(70, 70, 170, 100));
  // The last argument, TRUE, is passed here and FALSE to the later line calls.
  const POINT line[2] = {{5, 200}, {100, 250}};
  model.CreateLineShape(24, line, 2, TRUE);
  CFOPointArray points;
  for (POINT p : {POINT{200, 10}, POINT{250, 40}, POINT{220, 90}}) points.Add(p);
  model.CreatePolyLineShape(26, &points, FALSE);
  model.CreateFreeLineShape(37, &points, FALSE);
  model.CreatePortShape(90, 300, 300);

  // Records a 40 by 30 black box into an in-memory metafile, which the picture shape then draws.
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const RECT box{0, 0, 40, 30};
  FillRect(recorder, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FOPtr<CFOEMFShape> picture(new CFOEMFShape());
  picture->Create(CRect(300, 10, 340, 40));
  ASSERT_TRUE(picture->SetMetaFile(CloseEnhMetaFile(recorder)));
  model.InsertShape(picture.Get());

  FOPtr<CFOCompositeShape> composite(new CFOCompositeShape());
  composite->Create(CRect(400, 10, 480, 60));
  model.InsertShape(composite.Get());

  // The two rectangles become one group at the top.
  CFOCompList pair;
  // The first two shapes in the list are the two rectangles, which were added first.
  pair.AddTail(model.GetShapes()->GetHead());
  POSITION second = model.GetShapes()->GetHeadPosition();
  model.GetShapes()->GetNext(second);
  pair.AddTail(model.GetShapes()->GetAt(second));
  FOPtr<CFOGroupShape> group(new CFOGroupShape());
  ASSERT_TRUE(model.GroupShapes(&pair, group.Get()));
  // Ten shapes were added, and grouping turns two of them into one, leaving 9.
  ASSERT_EQ(model.GetShapes()->GetCount(), 9);

  const Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
  CFODataModel loaded;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  ASSERT_EQ(loaded.GetShapes()->GetCount(), 9);
  std::vector<int> orders;
  for (POSITION pos = loaded.GetShapes()->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(loaded.GetShapes()->GetNext(pos));
    orders.push_back(FOShapeInt(shape, P_ID_TAB_ORDER));
    EXPECT_EQ(shape->GetModel(), &loaded);
  }
  // After loading, the tab orders run from 1 to 9 in list order.
  EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(canvas_test::StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

namespace {

// A stored shape set of one 40 x 20 rectangle, written by a composite itself.
CString WriteShapeSet() {
  // Uses TMPDIR when it is set, and /tmp otherwise.
  const char* dir = std::getenv("TMPDIR");
  CString path = zurerer::FromUtf8(std::string(dir ? dir : "/tmp") + "/one-rectangle.set");
  FOPtr<CFOCompositeShape> writer(new CFOCompositeShape);
  FOPtr<CFORectShape> rect(new CFORectShape);
  rect->Create(CRect(0, 0, 40, 20), CString());
  writer->AddChild(rect.Get());
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  // SerializeChildren writes just the child list, so the file holds a shape set and no composite
  // record.
  writer->SerializeChildren(ar);
  // The archive is closed before the file so that its buffered bytes reach the file first.
  ar.Close();
  file.Close();
  return path;
}

}  // namespace

TEST(CFODataModelFactory, CompositesAreMadeEmptyOrLoadedAndAddedWithTheirPortsInOneStep) {
  CFODataModel model;
  CFOCompositeShape* empty = model.CreateEmptyComposite(CRect(10, 20, 110, 70));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetChildCount(), 0);
  // The factory's composite is not on the board, which stays empty as checked below, so it is
  // released here.
  empty->Release();
  // A file or resource that cannot be loaded gives no composite.
  EXPECT_EQ(model.CreateCompositeShape(34, CRect(0, 0, 50, 50), {}, u"/nonexistent/shapes.set", 0), nullptr);
  // An empty path with resource id 9999 must fail the same way a missing file does.
  EXPECT_EQ(model.CreateCompositeShape(34, CRect(0, 0, 50, 50), {}, u"", 9999), nullptr);
  const CString set = WriteShapeSet();
  CFOCompositeShape* typed = model.CreateCompositeShape(34, CRect(0, 0, 50, 50), {}, set, 0);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(FOShapeInt(typed, P_ID_TYPE), 34);
  EXPECT_EQ(typed->GetChildCount(), 1);
  typed->Release();
  EXPECT_EQ(model.GetShapes()->GetCount(), 0);

  // Made with two ports in a requested rectangle, named and added as one undoable step.
  model.CreateShapeOfType(34, CRect(100, 100, 300, 200), {0.0, 0.5, 1.0, 0.5}, set, 0);
  ASSERT_EQ(model.GetShapes()->GetCount(), 1);
  EXPECT_EQ(model.GetUndoCount(), 1);
  auto* made = static_cast<CFOCompositeShape*>(FOAsDrawShape(model.GetShapes()->GetHead()));
  ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFOCompositeShape)));
  EXPECT_EQ(made->GetBoundRect(), CRect(100, 100, 300, 200));
  EXPECT_EQ(made->GetPorts().GetCount(), 2);
  EXPECT_FALSE(made->GetObjectName().IsEmpty());
  ASSERT_NE(model.Undo(), nullptr);
  EXPECT_EQ(model.GetShapes()->GetCount(), 0);
  // A tiny request keeps the shape's own 40 x 20 centred on the first corner.
  model.CreateShapeOfType(34, CRect(40, 40, 40, 40), {}, set, 0);
  ASSERT_EQ(model.GetShapes()->GetCount(), 1);
  // The shape's own 40 by 20, centred on (40, 40), spans 20 to 60 across and 30 to 50 down.
  EXPECT_EQ(FOAsDrawShape(model.GetShapes()->GetHead())->GetBoundRect(), CRect(20, 30, 60, 50));
}
