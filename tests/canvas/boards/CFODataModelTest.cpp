/*
 * Exercises CFODataModel, a board that keeps a list of draw shapes and a list of property objects.
 * Small helpers put rectangles on it, read back their order numbers and build printer mode blocks.
 * Each test builds its own model on the stack, so no state passes from one test to another. The
 * observer and frame-title tests also depend on what the model does while it is being destroyed,
 * or once it has something to undo. Shapes go on through PutRect, which holds a reference only
 * during the insert, so a test that takes a shape off first holds it in an FOPtr.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CDocument.h"
#include "platform/base/GlobalMemory.h"
#include "tests/canvas/boards/BoardTestSupport.h"

namespace {

// A four-cornered shape on the model through the list primitive, named as given.
CFODrawShape* PutRect(CFODataModel& model, const CRect& rect, const char16_t* name = u"") {
  CFODrawShape* shape = new CFODrawShape();
  // A reference is taken only for the span of the insert, so the caller does not hold the returned
  // pointer; tests that take a shape off the model first wrap it in an FOPtr.
  shape->AddRef();
  POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  shape->SetPoints(corners, 4);
  FOShapeSetString(shape, P_ID_NAME, name);
  model.InsertShape(shape);
  shape->Release();
  return shape;
}

// Reads P_ID_TAB_ORDER of each shape from head to tail, so the result shows both the numbers and
// the drawing order; three rectangles put on in turn give {1, 2, 3}.
std::vector<int> Orders(const CFODataModel& model) {
  std::vector<int> orders;
  for (POSITION pos = model.GetShapes()->GetHeadPosition(); pos != nullptr;)
    orders.push_back(FOShapeInt(FOAsDrawShape(model.GetShapes()->GetNext(pos)), P_ID_TAB_ORDER));
  return orders;
}

// Builds a zero-filled movable block of 220 bytes and writes the five given values at fixed
// offsets, leaving every other byte zero; the caller frees it with GlobalFree.
HGLOBAL MakeMode(DWORD fields, short orientation, short paper, short length, short width) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 220);
  BYTE* p = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(p + 72, &fields, 4);
  std::memcpy(p + 76, &orientation, 2);
  std::memcpy(p + 78, &paper, 2);
  std::memcpy(p + 80, &length, 2);
  std::memcpy(p + 82, &width, 2);
  GlobalUnlock(block);
  return block;
}

// A document that notes its title each time its frames are counted.
class CountedDocument : public CDocument {
 public:
  // One entry per frame recount, holding the title at that moment, so a test can see whether a
  // recount happened and with which title.
  std::vector<CString> counted;
  void UpdateFrameCounts() override {
    counted.push_back(GetTitle());
    // The base recount still runs after the title is noted.
    CDocument::UpdateFrameCounts();
  }
};

}  // namespace

// A fresh model already holds one property object, the form, starts marked modified with nothing
// to undo, and has a canvas and page of 767 by 1059.
TEST(CFODataModel, NewModelDefaults) {
  CFODataModel model;
  EXPECT_EQ(model.GetPropertiesCount(), 1);
  CFOFormProperties* form = model.GetFormProperties();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(model.GetShapes()->GetCount(), 0);
  EXPECT_TRUE(model.GetTitle().IsEmpty());
  EXPECT_EQ(model.GetPageNumber(), 0u);
  EXPECT_EQ(model.GetPageCount(), 1u);
  EXPECT_TRUE(model.IsModified());
  EXPECT_FALSE(model.IsFormMode());
  EXPECT_EQ(model.GetCanvasRect(), CRect(0, 0, 767, 1059));
  EXPECT_EQ(model.GetPageRect(), CRect(0, 0, 767, 1059));
  EXPECT_EQ(form->GetMargins(), CRect(14, 14, 14, 14));
  EXPECT_EQ(form->GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(form->GetCaption(), CString(u"Caption"));
  EXPECT_EQ(model.GetPageSetup().Flags, 3u);
  EXPECT_EQ(model.GetPageSetup().hDevMode, nullptr);
  EXPECT_FALSE(model.CanUndo());
}

TEST(CFODataModel, FormModeLayout) {
  CFODataModel model;
  const BOOL on = TRUE;
  // The form-mode flag is set before InitModelData, which then lays the model out as a form: a 500
  // by 400 canvas, a grid of 10, a caption bar, a 3D frame and the button-face colour in place of
  // the white default.
  model.SetFormMode(&on);
  model.InitModelData();
  const CFOFormProperties* form = model.GetFormProperties();
  EXPECT_EQ(model.GetCanvasRect(), CRect(0, 0, 500, 400));
  EXPECT_TRUE(model.GetFormLayout());
  EXPECT_EQ(form->GetGridWidth(), 10);
  EXPECT_TRUE(form->IsCaptionBar());
  EXPECT_TRUE(form->Is3DFrame());
  EXPECT_EQ(form->GetBackColor(), GetSysColor(COLOR_BTNFACE));
}

TEST(CFODataModel, PropertyObjectsKeepOnePerIdAndCopiesReverseThem) {
  CFODataModel model;
  CFOFormProperties another;
  // The model already has a form object with this id, so a second one is refused.
  EXPECT_FALSE(model.AddProperties(&another));
  CFOPageProperties page;
  // Cleared first so the next line shows that an accepted AddProperties marks the model modified.
  model.SetModifiedFlag(FALSE);
  EXPECT_TRUE(model.AddProperties(&page));
  EXPECT_TRUE(model.IsModified());
  // A second page object is refused like the second form: one object per id.
  EXPECT_FALSE(model.AttachProperties(new CFOPageProperties()));
  EXPECT_EQ(model.GetPropertiesCount(), 2);

  // The clone's list runs the other way: the page (5030), added last, is at its head and the form
  // (5020) at its tail.
  std::unique_ptr<CFODataModel> copy(model.Clone());
  ASSERT_NE(copy, nullptr);
  const CObList& list = copy->GetPropertiesList();
  EXPECT_EQ(static_cast<CFOBaseProperties*>(list.GetHead())->GetObjectId(), 5030);
  EXPECT_EQ(static_cast<CFOBaseProperties*>(list.GetTail())->GetObjectId(), 5020);
  EXPECT_NE(copy->GetFormProperties(), nullptr);
  // Removal by id succeeds once; the second call finds nothing and answers false.
  EXPECT_TRUE(model.RemoveProperties(5030));
  EXPECT_FALSE(model.RemoveProperties(5030));
}

TEST(CFODataModel, OrderNumbersCloseTheirGaps) {
  CFODataModel model;
  // Each inserted shape takes the number one above the highest, giving 1, 2, 3.
  PutRect(model, CRect(0, 0, 10, 10));
  CFODrawShape* second = PutRect(model, CRect(20, 0, 30, 10));
  PutRect(model, CRect(40, 0, 50, 10));
  EXPECT_EQ(Orders(model), (std::vector<int>{1, 2, 3}));
  FOPtr<CFODrawShape> hold(second);
  // Removing the middle shape (2) closes the gap, so the last shape's 3 becomes 2; removing the
  // same shape again finds nothing and answers false.
  EXPECT_TRUE(model.RemoveShape(second));
  EXPECT_FALSE(model.RemoveShape(second));
  EXPECT_EQ(Orders(model), (std::vector<int>{1, 2}));
  // Put back, it takes 3, one above the highest, and sits at the tail, index 2.
  EXPECT_TRUE(model.InsertShape(second));
  EXPECT_EQ(Orders(model), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(model.GetShapeIndex(second), 2);

  // Front and back moves change the drawing order, not the numbers.
  model.BringShapeToFront(FOAsDrawShape(model.GetShapes()->GetHead()));
  // The head shape, numbered 1, goes to the tail: the list order changes but its number stays 1.
  EXPECT_EQ(Orders(model), (std::vector<int>{2, 3, 1}));
  // The head is already backmost and the tail already frontmost, so these two moves leave the list
  // as it was.
  model.SendShapeBackward(FOAsDrawShape(model.GetShapes()->GetHead()));
  model.BringShapeForward(FOAsDrawShape(model.GetShapes()->GetTail()));
  EXPECT_EQ(Orders(model), (std::vector<int>{2, 3, 1}));

  model.SetModifiedFlag(FALSE);
  // 9 lies above every number in use (1 to 3); the call answers null and leaves all numbers as
  // they were, yet the model is still marked modified.
  EXPECT_EQ(model.SetShapeOrder(9, second), nullptr);
  EXPECT_TRUE(model.IsModified());
  EXPECT_EQ(Orders(model), (std::vector<int>{2, 3, 1}));
}

TEST(CFODataModel, HighestOrderFollowsEveryChangeOfTheShapesOrTheirNumbers) {
  // The board keeps its highest order number between inserts; each step below changes the numbers
  // behind its back in another way (on the middle shape, numbered 2, or the last one, numbered 3),
  // and the next insert must still take the number above the highest.
  struct Step {
    const char* what;
    std::function<void(CFODataModel&, CFODrawShape* middle, CFODrawShape* last)> change;
    int expectedMax;
  };
  // Traces: lowering the last shape to 0 leaves 2 as the highest, so the added shape gets 3;
  // removing the middle one through the model renumbers the last from 3 to 2, giving 2 and then 3
  // again.
  const Step steps[] = {
      {"nothing", [](CFODataModel&, CFODrawShape*, CFODrawShape*) {}, 3},
      {"an order raised through the shape",
       [](CFODataModel&, CFODrawShape* middle, CFODrawShape*) { FOShapeSetInt(middle, P_ID_TAB_ORDER, 40); }, 40},
      {"an order lowered through the shape",
       [](CFODataModel&, CFODrawShape*, CFODrawShape* last) { FOShapeSetInt(last, P_ID_TAB_ORDER, 0); }, 2},
      {"the property object replaced",
       [](CFODataModel&, CFODrawShape* middle, CFODrawShape*) {
         CFOCompProperties properties;
         CFOPropertyValue order(CFOPropertyValue::kUnstamped);
         order.m_nValue = 25;
         properties.SetPropValue(P_ID_TAB_ORDER, order);
         // ReplaceProperties swaps the middle shape's whole property object for one holding order
         // 25, without going through the single-value setter.
         middle->ReplaceProperties(&properties);
       },
       25},
      {"the property object taken away",
       [](CFODataModel&, CFODrawShape*, CFODrawShape* last) { last->RemoveProperties(FO_COMP_PROPERTIES_ID); }, 2},
      {"the shape taken off the list directly",
       [](CFODataModel& m, CFODrawShape*, CFODrawShape* last) { m.GetShapes()->RemoveAt(m.GetShapes()->Find(last)); },
       2},
      {"the middle shape removed", [](CFODataModel& m, CFODrawShape* middle, CFODrawShape*) { m.RemoveShape(middle); },
       2},
  };
  for (const Step& step : steps) {
    CFODataModel model;
    PutRect(model, CRect(0, 0, 10, 10));
    CFODrawShape* middle = PutRect(model, CRect(20, 0, 30, 10));
    CFODrawShape* last = PutRect(model, CRect(40, 0, 50, 10));
    // Held so the shapes outlive their removal in the last two steps.
    FOPtr<CFODrawShape> holdMiddle(middle), holdLast(last);
    // Baseline for every step: three inserts give a highest number of 3.
    ASSERT_EQ(model.GetMaxShapeOrder(), 3);
    step.change(model, middle, last);
    EXPECT_EQ(model.GetMaxShapeOrder(), step.expectedMax) << step.what;
    CFODrawShape* added = PutRect(model, CRect(60, 0, 70, 10));
    // The insert after the change must number from the value just read, not from the 3 seen before
    // it.
    EXPECT_EQ(FOShapeInt(added, P_ID_TAB_ORDER), step.expectedMax + 1) << step.what;
    EXPECT_EQ(model.GetMaxShapeOrder(), step.expectedMax + 1) << step.what;
  }
}

TEST(CFODataModel, HitTestTakesTheTopmostSelectableVisibleShape) {
  CFODataModel model;
  CFODrawShape* below = PutRect(model, CRect(0, 0, 100, 100));
  CFODrawShape* above = PutRect(model, CRect(50, 50, 150, 150));
  // Both rectangles cover (75, 75), and the later insert lies on top and wins; (10, 10) lies only
  // in the first rectangle and (300, 300) in neither.
  EXPECT_EQ(model.HitTestShape(CPoint(75, 75)), above);
  EXPECT_EQ(model.HitTestShape(CPoint(10, 10)), below);
  EXPECT_EQ(model.HitTestShape(CPoint(300, 300)), nullptr);
  // A shape protected from selection is skipped by HitTestShape but still found by
  // HitTestShapeArea; once it is hidden, the area test skips it too and only one shape counts as
  // visible.
  FOShapeSetBool(above, P_ID_PROTECT_SELECT, TRUE);
  EXPECT_EQ(model.HitTestShape(CPoint(75, 75)), below);
  EXPECT_EQ(model.HitTestShapeArea(CPoint(75, 75)), above);
  FOShapeSetBool(above, P_ID_VISIBLE, FALSE);
  EXPECT_EQ(model.HitTestShapeArea(CPoint(75, 75)), below);
  EXPECT_EQ(model.GetVisibleShapeCount(), 1);
}

TEST(CFODataModel, UniqueNamesCountFromOneAndRadioCaptionsNeverNumber) {
  CFODataModel model;
  // Without numbered names, the base name comes back bare.
  EXPECT_EQ(model.GetUniqueShapeName(24), CString(u"Line"));
  model.SetNumberedNames(TRUE);
  PutRect(model, CRect(0, 0, 10, 10), u"Line1");
  PutRect(model, CRect(0, 0, 10, 10), u"Line3");
  // Numbers start at 1 and fill the first gap: with Line1 and Line3 taken the answer is Line2, and
  // once Line2 is used it is Line4. Names of one type do not affect another, so type 30 starts at
  // Rectangle1.
  EXPECT_EQ(model.GetUniqueShapeName(24), CString(u"Line2"));
  PutRect(model, CRect(0, 0, 10, 10), u"Line2");
  EXPECT_EQ(model.GetUniqueShapeName(24), CString(u"Line4"));
  EXPECT_EQ(model.GetUniqueShapeName(30), CString(u"Rectangle1"));

  model.SetNumberedCaptions(TRUE);
  // With numbered captions on, the radio caption is four lines, Radio0 to Radio3, joined by CR LF.
  EXPECT_EQ(model.GetUniqueShapeCaption(7), CString(u"Radio0\r\nRadio1\r\nRadio2\r\nRadio3"));
  struct Case {
    UINT type;
    const char16_t* base;
  };
  // A sample of type numbers and their base names; a failure message shows the type number.
  for (const Case& c : {Case{2, u"Static"}, Case{7, u"Radio"}, Case{35, u"Image"}, Case{37, u"Free Line"},
                        Case{26, u"Poly Line"}, Case{90, u"Port"}, Case{89, u"Group"}, Case{77, u"Custom"}})
    EXPECT_EQ(model.GetTypeBaseName(c.type), CString(c.base)) << c.type;
}

TEST(CFODataModel, HeaderAndFooterCodes) {
  CFODataModel model;
  const UINT three = 3, five = 5;
  // The page number and count are passed by pointer; the &n, &p and &P codes below expand from
  // these 3 and 5.
  model.SetPageNumber(&three);
  model.SetPageCount(&five);
  struct Case {
    const char16_t* text;
    const char16_t* expanded;
  };
  // A doubled ampersand gives one ampersand, an unknown code letter loses its ampersand and keeps
  // the letter, a trailing ampersand is dropped, and &p and &P give 3 and Total 5. A failure
  // message shows only the input length.
  for (const Case& c : {Case{u"&&p", u"&p"}, Case{u"&x", u"x"}, Case{u"end&", u"end"}, Case{u"&n", u"Page 3"},
                        Case{u"&p of &P", u"3 of Total 5"}, Case{u"&f|&e", u"File|File Extension"}})
    EXPECT_EQ(model.ExpandHeaderFooterText(c.text), CString(c.expanded)) << std::u16string(c.text).size();
}

TEST(CFODataModel, PaperFromPrinterModeBlocks) {
  struct Case {
    DWORD fields;
    short orientation, paper, length, width;
    DWORD unit;
    LONG cx, cy;
  };
  // Each row gives the mode fields, orientation, paper number, length and width, then the unit and
  // size expected back. In the last row the length of 2970 and width of 2100 are used in place of
  // the paper number and come back ten times larger, as 21000 by 29700.
  const Case cases[] = {
      {0x2, 2, 1, 0, 0, 4, 11000, 8500},           // letter, landscape
      {0x2, 1, 9, 0, 0, 8, 21000, 29700},          // A4
      {0x2, 1, 200, 0, 0, 4, 8500, 11000},         // unknown number: letter
      {0xF, 2, 9, 2970, 2100, 8, 21000, 29700},    // length and width win
  };
  for (const Case& c : cases) {
    HGLOBAL mode = MakeMode(c.fields, c.orientation, c.paper, c.length, c.width);
    DWORD unit = 0;
    SIZE size{0, 0};
    EXPECT_TRUE(FOGetPaperSizeFromDevMode(mode, unit, size)) << c.paper;
    EXPECT_EQ(unit, c.unit) << c.paper;
    EXPECT_EQ(size.cx, c.cx) << c.paper;
    EXPECT_EQ(size.cy, c.cy) << c.paper;
    GlobalFree(mode);
  }
  DWORD unit = 0;
  SIZE size{0, 0};
  // A null block gives false.
  EXPECT_FALSE(FOGetPaperSizeFromDevMode(nullptr, unit, size));
}

TEST(CFODataModel, PaperEditsNeedAModeBlock) {
  CFODataModel model;
  // Without a mode block both paper edits fail, and no block is made.
  EXPECT_FALSE(model.SetPaperSize(9));
  EXPECT_FALSE(model.SetPaperOrientation(2));
  EXPECT_EQ(model.GetPageSetup().hDevMode, nullptr);

  FOPageSetup record;
  record.hDevMode = MakeMode(0x3, 1, 1, 0, 0);
  record.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  record.Flags = 3;
  model.ApplyPageSetup(record);
  GlobalFree(record.hDevMode);
  GlobalFree(record.hDevNames);
  // Paper 9 puts unit flag 8 beside the 3 already set and sets the width to 21000; turning the
  // page then swaps width and height to 29700 by 21000.
  ASSERT_TRUE(model.SetPaperSize(9));
  EXPECT_EQ(model.GetPageSetup().Flags, 8u | 3u);
  EXPECT_EQ(model.GetPageSetup().ptPaperSize.x, 21000);
  ASSERT_TRUE(model.SetPaperOrientation(2));
  EXPECT_EQ(model.GetPageSetup().ptPaperSize.x, 29700);
  EXPECT_EQ(model.GetPageSetup().ptPaperSize.y, 21000);
  // A4 landscape at 96 dpi: 29700 and 21000 hundredths of a millimetre.
  EXPECT_EQ(model.GetPaperRect(), CRect(0, 0, 1122, 793));
}

TEST(CFODataModel, UnitChangeConvertsAllValuesAtOnce) {
  CFODataModel model;
  FOPageSetup record;
  // Flag 4 beside 3 gives the starting unit; the sizes and margins below are in that unit.
  record.Flags = 4 | 3;
  record.ptPaperSize = POINT{8500, 11000};
  record.rtMinMargin = RECT{250, 250, 250, 250};
  record.rtMargin = RECT{1000, 500, 1000, 500};
  model.ApplyPageSetup(record);
  // The call returns the unit it replaced and multiplies every value by 2.54: 8500 becomes 21590,
  // 11000 becomes 27940, 250 becomes 635 and 500 becomes 1270.
  EXPECT_EQ(model.SetPageSetupUnits(8), 4u);
  const FOPageSetup& now = model.GetPageSetup();
  EXPECT_EQ(now.Flags, 8u | 3u);
  EXPECT_EQ(now.ptPaperSize.x, 21590);
  EXPECT_EQ(now.ptPaperSize.y, 27940);
  EXPECT_EQ(now.rtMinMargin.left, 635);
  EXPECT_EQ(now.rtMargin.top, 1270);
  // Asking for the unit already in use returns 8 and converts nothing.
  EXPECT_EQ(model.SetPageSetupUnits(8), 8u);
  EXPECT_EQ(model.GetPageSetup().ptPaperSize.x, 21590);
}

TEST(CFODataModel, MovesAreClampedToTheCanvasWhileKeepInsideIsOn) {
  CFODataModel model;
  model.SetCanvasRect(CRect(0, 0, 500, 400));
  // The shape spans 380 to 480 across and 10 to 110 down, on a 500 by 400 canvas.
  CFODrawShape* shape = PutRect(model, CRect(380, 10, 480, 110));
  CFOCompList list;
  list.AddTail(shape);
  int dx = 50, dy = -30;
  // Keep-inside is off, so the move passes unchanged even though 480 + 50 goes past the right
  // edge.
  EXPECT_TRUE(model.ClampMoveToCanvas(&list, &dx, &dy));
  EXPECT_EQ(dx, 50);
  EXPECT_EQ(dy, -30);
  model.SetKeepInside(TRUE);
  // Clamped so the shape just meets the edges: 480 + 20 = 500 on the right and 10 − 10 = 0 at the
  // top.
  EXPECT_TRUE(model.ClampMoveToCanvas(&list, &dx, &dy));
  EXPECT_EQ(dx, 20);
  EXPECT_EQ(dy, -10);
  // A zero move, a unit scale and a zero rotation each report that nothing was done.
  EXPECT_EQ(model.MoveShapes(&list, 0, 0), 0);
  EXPECT_FALSE(model.ScaleShapes(&list, 1.0, 1.0, 0));
  EXPECT_FALSE(model.RotateShapes(&list, 0));
}

TEST(CFODataModel, ObserversAreToldInOrderAndMayLeaveWhileTold) {
  std::vector<std::string> log;
  board_test::SpyObserver first(&log, "a"), second(&log, "b");
  // This one leaves the model when it hears the model dying.
  struct Leaver : board_test::SpyObserver {
    using SpyObserver::SpyObserver;
    BOOL OnModelNotify(CObject* sender, UINT code, LPARAM value) override {
      SpyObserver::OnModelNotify(sender, code, value);
      // Leaves during the notice; the log shows a and b still told after it, so leaving while
      // being told skips no one.
      if (code == FO_NOTIFY_MODEL_DYING) static_cast<CFODataModel*>(sender)->RemoveObserver(this);
      return TRUE;
    }
  } leaver(&log, "l");
  {
    CFODataModel model;
    model.AddObserver(&leaver);
    // The duplicate add and the null are ignored: each notice reaches l, a and b once, in the
    // order they were added.
    model.AddObserver(&first);
    model.AddObserver(&first);
    model.AddObserver(nullptr);
    model.AddObserver(&second);
    EXPECT_TRUE(model.HasObserver(&first));
    PutRect(model, CRect(0, 0, 10, 10));
    model.ResetContent();
    EXPECT_EQ(model.GetShapes()->GetCount(), 0);
  }
  // One round of notices while the model lives, then one as it is destroyed; l hears that one
  // first and leaves, and a and b still hear it.
  EXPECT_EQ(log, (std::vector<std::string>{"l:1000", "a:1000", "b:1000", "l:3086", "a:3086", "b:3086"}));
}

TEST(CFODataModel, PortsAreFoundAtAndNearAPoint) {
  CFODataModel model;
  FOPtr<CFORectShape> rect(new CFORectShape());
  rect->Create(CRect(0, 0, 100, 100));
  model.InsertShape(rect.Get());
  // Made through Create, the rectangle carries a single port, at its centre (50, 50).
  ASSERT_EQ(rect->GetPorts().GetCount(), 1);
  CFOPortShape* centre = dynamic_cast<CFOPortShape*>(rect->GetPorts().GetHead());
  // A hit needs the point on the port itself; (80, 80) is off it.
  EXPECT_EQ(model.HitTestPort(CPoint(50, 50)), centre);
  EXPECT_EQ(model.HitTestPort(CPoint(80, 80)), nullptr);
  // (55, 52) lies about 5.4 from the centre, inside the radius of 10; (61, 50) lies 11 away and
  // finds nothing.
  EXPECT_EQ(model.FindNearestPort(CPoint(55, 52), 10), centre);
  EXPECT_EQ(model.FindNearestPort(CPoint(61, 50), 10), nullptr);
}

TEST(CFODataModel, FrameTitleMarksUndoableChangesAndRecountsTheFrames) {
  CFODataModel model;
  CountedDocument doc;
  // Kept from deleting itself, since it lives on the stack.
  doc.m_bAutoDelete = FALSE;
  // A null document leaves the model's title untouched.
  model.UpdateFrameTitle(nullptr);
  EXPECT_TRUE(model.GetTitle().IsEmpty());
  doc.SetTitle(u"Board");
  // Cleared so that only recounts caused by the calls below are seen.
  doc.counted.clear();
  // The model takes the document's title; the text is the same, so the document is left alone.
  model.UpdateFrameTitle(&doc);
  EXPECT_EQ(model.GetTitle(), CString(u"Board"));
  EXPECT_TRUE(doc.counted.empty());
  // Something to undo: the title gets its mark and the frames are counted with the new title.
  CFODrawShape* shape = PutRect(model, CRect(0, 0, 10, 10));
  // A done action gives the model something to undo, and that is what adds the " *" mark.
  ASSERT_TRUE(model.Do(new CFOMoveCompAction(&model, shape, 3, 4)));
  model.UpdateFrameTitle(&doc);
  EXPECT_EQ(doc.GetTitle(), CString(u"Board *"));
  ASSERT_FALSE(doc.counted.empty());
  EXPECT_EQ(doc.counted.back(), CString(u"Board *"));
}
