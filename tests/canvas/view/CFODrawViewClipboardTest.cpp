// The view's clipboard: what a copy puts there and in which order, the paste cascade and its undo
// steps, text and metafile pastes, a clipboard held by another window, and shape blocks crafted by
// another process, which are refused whole.
#include "canvas/boards/CFOUndoManager.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOIUnknown.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CCmdUI.h"

#include <functional>
#include "tests/canvas/view/ClipboardTestSupport.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Reads one property of a shape as text through the generic property interface; the paste test
// below uses it to compare the name of a copy with the name of its original.
CString FOShapeString(const CFODrawShape* shape, int propId) {
  CFOPropertyValue value;
  shape->GetPropValue(value, propId);
  return value.m_strValue;
}

class CFODrawViewClipboardTest : public ViewTest {
 protected:
  // The base SetUp has to build the model before MakeView attaches a view to it. The clipboard is
  // overwritten last, so every test starts with exactly one known text format.
  void SetUp() override {
    ViewTest::SetUp();
    MakeView();
    PutTextOnClipboard(u"");  // nothing of another test
  }
  // Counts undo entries, so an assertion on it checks how many undoable actions a command
  // recorded, not how many shapes the command touched.
  int Steps() { return model_->GetUndoManager()->GetUndoCount(); }
  int ShapeCount() { return model_->GetShapes()->GetCount(); }
  void Command(UINT id) { view_->SendMessage(WM_COMMAND, id); }
  // Shapes are appended to the model's list, so the tail is the shape the latest paste or insert
  // added.
  CFODrawShape* LastShape() { return FOAsDrawShape(model_->GetShapes()->GetTail()); }
};

// b is selected before a although a was added first, so the block's order shows that it follows
// the selection and not the model.
TEST_F(CFODrawViewClipboardTest, CopyPutsTheShapeFormatFirstAndTheMetafileSecond) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 120, 340, 180), RGB(0, 0, 255));
  Select({b, a});
  Command(ID_EDIT_COPY);
  EXPECT_EQ(ClipboardFormats(), (std::vector<UINT>{CFODrawView::GetShapeClipFormat(), CF_ENHMETAFILE}));
  EXPECT_EQ(CFODrawView::GetShapeClipFormat(), FOGetShapeClipboardFormat());

  // The block holds the count, then the shapes in selection order.
  const std::vector<BYTE> block = ClipboardBytes(CFODrawView::GetShapeClipFormat());
  // The block opens with a 32-bit little-endian count: two shapes give the bytes 2, 0, 0, 0.
  ASSERT_GE(block.size(), 4u);
  EXPECT_EQ(std::vector<BYTE>(block.begin(), block.begin() + 4), (std::vector<BYTE>{2, 0, 0, 0}));
  CFOCompList read;
  ASSERT_TRUE(ReadBlock(block, read));
  ASSERT_EQ(read.GetCount(), 2);
  // b was selected first, so it is read back first.
  EXPECT_EQ(FOAsDrawShape(read.GetHead())->GetBoundRect(), b->GetBoundRect());
  EXPECT_EQ(FOAsDrawShape(read.GetTail())->GetBoundRect(), a->GetBoundRect());

  // The metafile shows the selection in board units, three more to the right and below.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  // The handle belongs to the open clipboard, so the clipboard stays open until the metafile has
  // been played, and it is closed right after.
  auto metafile = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE));
  ENHMETAHEADER header{};
  ASSERT_NE(metafile, nullptr);
  ASSERT_NE(::GetEnhMetaFileHeader(metafile, sizeof(header), &header), 0u);
  // Both canvases share size and a white background, so the comparison sees only what was drawn.
  Pixels picture(420, 220);
  CBrush white(RGB(255, 255, 255));
  picture.dc()->FillRect(CRect(0, 0, 420, 220), &white);
  // The bounds are inclusive: played one to one into the rectangle one past them.
  const RECT place{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1, header.rclBounds.bottom + 1};
  ::PlayEnhMetaFile(picture.dc()->m_hDC, metafile, &place);
  ::CloseClipboard();
  Pixels direct(420, 220);
  direct.dc()->FillRect(CRect(0, 0, 420, 220), &white);
  direct.dc()->SelectStockObject(NULL_PEN);
  // The metafile's background covers the union of the two bounds, 100,100 to 340,180, grown by
  // three to 343,183. It is filled with the DC's current brush and no outline, and then the shapes
  // are drawn over it.
  direct.dc()->Rectangle(100, 100, 343, 183);
  a->OnDraw(direct.dc());
  b->OnDraw(direct.dc());
  EXPECT_TRUE(SamePixels(picture.Snapshot(), direct.Snapshot(), 420));
}

// With an empty selection, neither copy nor cut may touch the clipboard or the board: the text
// stays the only format and no shape is deleted.
TEST_F(CFODrawViewClipboardTest, CopyWithNothingSelectedLeavesTheClipboardAlone) {
  AddRect(CRect(100, 100, 200, 150));
  PutTextOnClipboard(u"kept");
  Command(ID_EDIT_COPY);
  Command(ID_EDIT_CUT);
  EXPECT_EQ(ClipboardFormats(), std::vector<UINT>{CF_UNICODETEXT});
  EXPECT_EQ(ShapeCount(), 1);
}

TEST_F(CFODrawViewClipboardTest, ACopyOrCutIntoAClipboardHeldByAnotherWindowChangesNothing) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  Select({a});
  PutTextOnClipboard(u"kept");
  // The parent window holds the clipboard open, so the view's own attempt to open it fails.
  ASSERT_TRUE(::OpenClipboard(parent_.m_hWnd));
  CFOCompList list;
  FillList(list, {a});
  // Calling CopyToClipboard directly exposes the failure as a return value, which the command path
  // below cannot report.
  EXPECT_FALSE(view_->CopyToClipboard(&list));
  // A cut that cannot reach the clipboard keeps its shapes.
  Command(ID_EDIT_CUT);
  // The cut recorded no delete step either, so nothing needs undoing.
  EXPECT_EQ(ShapeCount(), 1);
  EXPECT_EQ(Steps(), 0);
  ::CloseClipboard();
  // After the clipboard is released, the earlier text is still its only format: the failed copy
  // emptied nothing.
  EXPECT_EQ(ClipboardFormats(), std::vector<UINT>{CF_UNICODETEXT});
  // The block and the metafile made for it were freed (the sanitizer's leak check holds us to it).
}

TEST_F(CFODrawViewClipboardTest, RepeatedPastesCascadeByTwelveAndEachIsOneStep) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  Select({a});
  Command(ID_EDIT_COPY);
  // The nth paste lands 12·n beyond the copied shape. The third one, for example, lands at 136,136
  // to 236,186, and each paste is its own undo step.
  for (int n = 1; n <= 3; ++n) {
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(ShapeCount(), 1 + n);
    EXPECT_EQ(Steps(), n);
    EXPECT_EQ(LastShape()->GetBoundRect(), CRect(100 + 12 * n, 100 + 12 * n, 200 + 12 * n, 150 + 12 * n)) << n;
    EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{LastShape()}) << "the pasted shape is selected";
    // Each copy gets a name that differs from the original's.
    EXPECT_NE(FOShapeString(LastShape(), P_ID_NAME), FOShapeString(a, P_ID_NAME));
  }
  // A copy starts the cascade again; a shape near the canvas edge is held inside it.
  Command(ID_EDIT_COPY);
  // A new copy resets the offset to the first paste's 12,12.
  EXPECT_EQ(view_->GetPasteOffset(), CSize(12, 12));
  model_->SetKeepInside(TRUE);
  CFODrawShape* edge = AddRect(CRect(700, 500, 795, 595));
  Select({edge});
  Command(ID_EDIT_COPY);
  Command(ID_EDIT_PASTE);
  // A 12-unit shift would end at 807,607. Keeping the shape inside the canvas stops it at 800,600,
  // a shift of 5. The offset reported afterwards is 17, that is 12 plus the 5 units the copy
  // actually moved.
  EXPECT_EQ(LastShape()->GetBoundRect(), CRect(705, 505, 800, 600));
  EXPECT_EQ(view_->GetPasteOffset(), CSize(17, 17));
  model_->GetUndoManager()->Undo();
  // One original, three copies, the edge shape and its copy make 6 shapes; undoing the last paste
  // leaves 5.
  EXPECT_EQ(ShapeCount(), 5);
}

// A tab in one-line text turns into a single blank. Text with CRLF keeps its line break and makes
// the shape multi-line.
TEST_F(CFODrawViewClipboardTest, PastedTextBecomesAOneLineTextShapeAtTheLastPress) {
  struct Case {
    std::u16string text;
    CPoint press;
    const char16_t* caption;
    BOOL multiLine;
  } cases[] = {
      {u"one\ttwo", CPoint(12, 12), u"one two", FALSE},
      {u"a\r\nb", CPoint(300, 200), u"a\r\nb", TRUE},
  };
  for (const Case& c : cases) {
    view_->SetLastPress(c.press);
    PutTextOnClipboard(c.text);
    const int before = Steps();
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Steps(), before + 1);
    auto* shape = dynamic_cast<CFOStaticShape*>(LastShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(FOShapeInt(shape, P_ID_TYPE), 2);
    EXPECT_EQ(shape->GetCaption(), CString(c.caption));
    EXPECT_EQ(FOShapeBool(shape, P_ID_MULTI_LINE), c.multiLine);
    // The text lands at the press point, shifted by however far the paste offset has advanced past
    // its starting 12,12.
    const CPoint corner = c.press + (view_->GetPasteOffset() - CSize(12, 12));
    EXPECT_EQ(shape->GetBoundRect().TopLeft(), corner);
  }
}

TEST_F(CFODrawViewClipboardTest, APastedMetafileBecomesAMetafileShape) {
  PutOnClipboard(CF_ENHMETAFILE, RectangleMetafile(CRect(0, 0, 60, 40)));
  Command(ID_EDIT_PASTE);
  ASSERT_EQ(ShapeCount(), 1);
  auto* shape = dynamic_cast<CFOEMFShape*>(LastShape());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(FOShapeInt(shape, P_ID_TYPE), 35);
  EXPECT_EQ(shape->GetBoundRect().TopLeft(), CPoint(24, 24));
  // The metafile shape is given a non-empty caption of its own.
  EXPECT_FALSE(FOShapeString(shape, P_ID_CAPTION).IsEmpty());
  EXPECT_EQ(Steps(), 1);
}

// Plain text and a metafile enable paste, while a registered format the view does not read leaves
// it disabled.
TEST_F(CFODrawViewClipboardTest, ThePasteCommandIsEnabledOnlyForDataItTakes) {
  struct Case {
    std::function<void()> put;
    BOOL enabled;
  } cases[] = {
      {[] { PutTextOnClipboard(u"x"); }, TRUE},
      {[] { PutOnClipboard(CF_ENHMETAFILE, RectangleMetafile(CRect(0, 0, 5, 5))); }, TRUE},
      {[] { PutOnClipboard(::RegisterClipboardFormatW(u"Other"), BlockOf("x", 1)); }, FALSE},
  };
  for (const Case& c : cases) {
    c.put();
    // Drives the view's update handler for the paste id directly, with no menu involved, and
    // records the state the handler reports.
    RecordedState state;
    state.m_nID = ID_EDIT_PASTE;
    state.DoUpdate(view_, FALSE);
    EXPECT_EQ(state.enabled, c.enabled);
  }
}

// ---------------------------------------------------------------------------------------------
// Blocks from another process

std::vector<BYTE> NestedGroups(int depth) {
  // Every level the same group: the classes are all met at the top, so each level's bytes repeat.
  FOPtr<CFODrawShape> outer(new CFOGroupShape);
  // Each pass wraps the current outer group in a new group. The FOPtr keeps the new group alive
  // while outer is reassigned; a depth of 1 gives a single empty group.
  for (int i = 1; i < depth; ++i) {
    auto* group = new CFOGroupShape;
    FOPtr<CFODrawShape> held(group);
    group->AddChild(outer.Get());
    outer = held;
  }
  CFOCompList list;
  list.AddTail(outer.Get());
  return ShapeBlock(list);
}

// The same nesting written as one level more bytes repeated: level n+1 is level n with one group's
// record inserted.
std::vector<BYTE> DeepGroups(int depth) {
  const std::vector<BYTE> three = NestedGroups(3), four = NestedGroups(4);
  // The size difference between the 4-deep and the 3-deep block is the bytes of one group record.
  const std::size_t unit = four.size() - three.size();
  // at becomes the first byte where the two blocks differ, which is where the extra record starts.
  std::size_t at = 0;
  while (three[at] == four[at]) ++at;
  std::vector<BYTE> bytes(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(at));
  // depth − 3 records are spliced between the common prefix and suffix. Depth 3 inserts none, and
  // depth 6 inserts three.
  for (int i = 3; i < depth; ++i) bytes.insert(bytes.end(), four.begin() + at, four.begin() + at + unit);
  bytes.insert(bytes.end(), three.begin() + static_cast<std::ptrdiff_t>(at), three.end());
  return bytes;
}

TEST_F(CFODrawViewClipboardTest, CraftedBlocksAreRefusedWhole) {
  // Matching the real writer at depth 6 shows the spliced 10,000-deep block is what the writer
  // itself would produce, only deeper.
  ASSERT_EQ(DeepGroups(6), NestedGroups(6)) << "the deep block is built the way a real one is";
  FOPtr<CFORectShape> a(new CFORectShape), b(new CFORectShape), c(new CFORectShape);
  a->Create(CRect(10, 10, 50, 50), CString(u"a"));
  b->Create(CRect(60, 10, 90, 50), CString(u"b"));
  c->Create(CRect(100, 10, 140, 50), CString(u"c"));
  CFOCompList two;
  FillList(two, {a.Get(), b.Get()});
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  group->AddChildren(two);
  CFOCompList good;
  FillList(good, {group.Get(), c.Get()});
  // The valid block holds a group of two rectangles, followed by a third rectangle.
  const std::vector<BYTE> valid = ShapeBlock(good);
  {
    CFOCompList read;
    ASSERT_TRUE(ReadBlock(valid, read));
    EXPECT_EQ(read.GetCount(), 2);
  }
  // Every strict prefix of the block, including the empty one, must fail and leave the list empty,
  // so a truncated block never yields a partial result.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    CFOCompList read;
    EXPECT_FALSE(ReadBlock(std::vector<BYTE>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)), read))
        << length;
    EXPECT_TRUE(read.IsEmpty()) << length;
  }

  std::vector<BYTE> hugeCount = valid;
  // 0x80 in the top byte of the little-endian count makes it 0x80000000, that is 2^31.
  hugeCount[0] = 0, hugeCount[1] = 0, hugeCount[2] = 0, hugeCount[3] = 0x80;
  CFOCompProperties properties;
  std::vector<BYTE> notAShape;
  {
    // A count of 1 followed by a serialized properties object gives a readable class that is not a
    // shape.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << DWORD{1};
    ar.WriteObject(&properties);
    ar.Close();
    notAShape.resize(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(notAShape.data(), static_cast<UINT>(notAShape.size()));
  }
  std::vector<BYTE> unknownClass = valid;
  // Changing one letter of each stored group class name leaves a name that no registered class
  // answers to.
  for (std::size_t i = 0; i + 13 <= unknownClass.size(); ++i)
    if (std::memcmp(&unknownClass[i], "CFOGroupShape", 13) == 0) unknownClass[i + 3] = 'X';
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"groups nested 10,000 deep", DeepGroups(10000)},
      {"a count of 2^31", hugeCount},
      {"a class that is not a shape", notAShape},
      {"a class nobody registered", unknownClass},
  };
  for (const Case& c : cases) {
    CFOCompList read;
    EXPECT_FALSE(ReadBlock(c.bytes, read)) << c.name;
    EXPECT_TRUE(read.IsEmpty()) << c.name;
    // Pasted or dropped, the block adds nothing.
    PutOnClipboard(CFODrawView::GetShapeClipFormat(), BlockOf(c.bytes.data(), c.bytes.size()));
    const int shapes = ShapeCount();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(ShapeCount(), shapes) << c.name;
    EXPECT_EQ(Steps(), 0) << c.name;
  }
}

}  // namespace
}  // namespace view_test
