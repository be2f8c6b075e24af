/*
 * Checks the composite shape. The tests cover storing and loading its children alone or as a whole
 * record, keeping ports apart from its other children, finding and placing text children, and
 * moving, copying and passing properties down to nested children. They also check that damaged
 * input raises archive exceptions or fails to load. Shapes come from small factories and are
 * handed to AddChild, bytes go through the in-memory archive helpers, and file loads use a
 * temporary file that each test removes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "tests/canvas/support/CanvasTestSupport.h"
#include "tests/canvas/text/TextTestSupport.h"

using namespace text_test;
using canvas_test::Bytes;
using canvas_test::Expect;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

using CompositePtr = FOPtr<CFOCompositeShape>;

CFODrawShape* NewRect(const RECT& r) {
  auto* shape = new CFORectShape;
  shape->Create(CRect(r));
  return shape;
}

CFODrawShape* NewText(const RECT& r, const CString& caption) {
  auto* shape = new CFOStaticShape;
  shape->Create(CRect(r), caption);
  return shape;
}

// A 1 × 1 rectangle at (x, y) stands for a port.
CFODrawShape* NewPort(int x, int y) {
  auto* port = new CFOPortShape;
  port->Create(CRect(x, y, x + 1, y + 1));
  return port;
}

// Stores only the child list, the form that SerializeChildren and LoadChildrenFromFile read, not a
// whole composite record.
Bytes StoreSet(CFOCompositeShape* composite) {
  return StoreBytes([&](CArchive& ar) { composite->SerializeChildren(ar); });
}

std::filesystem::path WriteFile(const char* name, const Bytes& bytes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  // The stream is closed when out leaves scope, before the path is returned for loading.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The cause of the archive exception a load raises, or -1 when it raises none.
int LoadFailure(const Bytes& bytes) {
  try {
    CObject* object = nullptr;
    // ar >> object reads a whole tagged object, so the record names its own class.
    LoadBytes(bytes, [&](CArchive& ar) { ar >> object; });
    if (auto* shape = dynamic_cast<FOIUnknown*>(object)) {
      shape->AddRef();
      shape->Release();
    }
  } catch (CArchiveException* e) {
    // The cause is copied before Delete frees the exception object.
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

TEST(CFOCompositeShape, AStoredSetOfRectTextAndTwoPortsLoadsAsTwoChildrenAndTwoPorts) {
  CompositePtr source(new CFOCompositeShape);
  source->AddChild(NewRect(RECT{0, 0, 40, 30}));
  source->AddChild(NewText(RECT{0, 30, 40, 50}, u"label"));
  source->AddChild(NewPort(0, 15));
  source->AddChild(NewPort(40, 15));
  const Bytes set = StoreSet(source.Get());
  Expect head;
  // The set starts with the child count 4, then the class record of its first child.
  head.Dword(4).NewClass("CFORectShape");
  ASSERT_GE(set.size(), head.bytes().size());
  EXPECT_EQ(Bytes(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(head.bytes().size())), head.bytes());

  const std::filesystem::path path = WriteFile("composite-set.obj", set);
  CompositePtr composite(new CFOCompositeShape);
  ASSERT_TRUE(composite->LoadChildrenFromFile(CString(path.u16string().c_str()), FALSE));
  // Of the four stored children, the two ports are counted as ports, leaving the rectangle and the
  // text as children.
  EXPECT_EQ(composite->GetChildCount(), 2);
  EXPECT_EQ(composite->GetPortCount(), 2);
  EXPECT_TRUE(composite->GetChildren().GetHead()->IsKindOf(RUNTIME_CLASS(CFORectShape)));
  EXPECT_TRUE(composite->GetChildren().GetTail()->IsKindOf(RUNTIME_CLASS(CFOStaticShape)));
  // The union of (0, 0, 40, 30) and (0, 30, 40, 50).
  EXPECT_EQ(composite->GetBoundRect(), CRect(0, 0, 40, 50));
  std::filesystem::remove(path);
}

TEST(CFOCompositeShape, LoadingARecordReplacesChildrenAndAStoredSetAddsToThem) {
  CompositePtr source(new CFOCompositeShape);
  source->AddChild(NewRect(RECT{0, 0, 10, 10}));
  const Bytes record = StoreBytes([&](CArchive& ar) { source->Serialize(ar); });
  const Bytes set = StoreSet(source.Get());

  CompositePtr composite(new CFOCompositeShape);
  composite->AddChild(NewRect(RECT{50, 50, 60, 60}));
  composite->AddChild(NewRect(RECT{70, 70, 80, 80}));
  // Loading a set adds its one rectangle to the two already present: three children whose bounds
  // join to (0, 0, 80, 80).
  LoadBytes(set, [&](CArchive& ar) { composite->SerializeChildren(ar); });
  EXPECT_EQ(composite->GetChildCount(), 3);
  EXPECT_EQ(composite->GetBoundRect(), CRect(0, 0, 80, 80));
  // Loading a whole record replaces them with the record's single child.
  LoadBytes(record, [&](CArchive& ar) { composite->Serialize(ar); });
  EXPECT_EQ(composite->GetChildCount(), 1);
}

TEST(CFOCompositeShape, ALoadFromAMissingResourceFailsAndKeepsOnlyWhatItWasToldTo) {
  const BOOL keeps[] = {FALSE, TRUE};
  for (BOOL keep : keeps) {
    SCOPED_TRACE(keep);
    CompositePtr composite(new CFOCompositeShape);
    composite->AddChild(NewRect(RECT{0, 0, 10, 10}));
    // The resource cannot be found, so the call fails; the existing child stays only when keep is
    // TRUE.
    EXPECT_FALSE(composite->LoadFromResource(u"NoSuchComposite", u"CompsRes", keep));
    EXPECT_EQ(composite->GetChildCount(), keep ? 1 : 0);
  }
}

TEST(CFOCompositeShape, TextChildrenAreFoundOneByOne) {
  struct TextCase {
    const char* name;
    int texts;
    int rects;
    BOOL hasOne, hasText, allText;
  };
  // A composite with no children counts as all text, since none of its children is anything else.
  // onlyText keeps the last text added, which GetTextChild must return when there is exactly one.
  const TextCase cases[] = {
      {"two texts", 2, 0, FALSE, TRUE, TRUE},
      {"a text and a rectangle", 1, 1, TRUE, TRUE, FALSE},
      {"a rectangle", 0, 1, FALSE, FALSE, FALSE},
      {"nothing", 0, 0, FALSE, FALSE, TRUE},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    CompositePtr composite(new CFOCompositeShape);
    CFODrawShape* onlyText = nullptr;
    for (int i = 0; i < c.texts; ++i) composite->AddChild(onlyText = NewText(RECT{0, 20 * i, 40, 20 * i + 15}, u"t"));
    for (int i = 0; i < c.rects; ++i) composite->AddChild(NewRect(RECT{50, 0, 90, 30}));
    EXPECT_EQ(composite->HasOneTextChild(), c.hasOne);
    EXPECT_EQ(composite->HasTextChild(), c.hasText);
    EXPECT_EQ(composite->IsAllText(), c.allText);
    EXPECT_EQ(composite->GetTextChild(), c.hasOne ? onlyText : nullptr);
  }
}

TEST(CFOCompositeShape, TextHitsFindTheTextUnderRectanglesOnlyWhileSwitchedOn) {
  CompositePtr composite(new CFOCompositeShape);
  CFODrawShape* text = NewText(RECT{0, 0, 100, 40}, u"under");
  composite->AddChild(text);
  composite->AddChild(NewRect(RECT{50, 0, 150, 40}));
  // (60, 20) lies in both shapes, and the rectangle added later lies above the text, yet the text
  // is returned.
  EXPECT_EQ(composite->HitTestChild(60, 20), text);  // a rectangle lies above it
  EXPECT_EQ(static_cast<CFOStaticShape*>(text)->GetAttachedShape(), composite.Get());
  // (140, 20) lies only in the rectangle, and rectangles are not returned.
  EXPECT_EQ(composite->HitTestChild(140, 20), nullptr);  // only the rectangle
  composite->SetTextHit(FALSE);
  // With text hits switched off, even a point that only the text covers finds nothing.
  EXPECT_EQ(composite->HitTestChild(20, 20), nullptr);
}

TEST(CFOCompositeShape, ATextChildIsPlacedRelativeToTheCompositeAndLetGoWhenRemoved) {
  CompositePtr composite(new CFOCompositeShape);
  composite->AddChild(NewRect(RECT{100, 50, 300, 150}));
  FOPtr<CFOStaticShape> text(composite->AddTextChild(u"Title", u"Hello", CRect(60, 40, 10, 10)));
  // CRect(60, 40, 10, 10) is used normalised as (10, 10, 60, 40) and offset by the composite's
  // top-left corner (100, 50), which gives (110, 60, 160, 90).
  EXPECT_EQ(text->GetBoundRect(), CRect(110, 60, 160, 90));
  EXPECT_EQ(text->GetCaption(), CString(u"Hello"));
  EXPECT_EQ(text->GetObjectName(), CString(u"Title"));
  EXPECT_EQ(text->GetFitToText(), 0u);
  EXPECT_EQ(text->GetCompProperties()->GetFontPointSize(), 16);
  CFOPropertyValue lock;
  ASSERT_TRUE(text->GetPropValue(lock, P_ID_LOCK));
  EXPECT_TRUE(lock.m_bValue);
  EXPECT_EQ(text->GetAttachedShape(), composite.Get());
  EXPECT_EQ(composite->GetChildCount(), 2);
  composite->RemoveChild(text.Get());
  EXPECT_EQ(text->GetAttachedShape(), nullptr);
  // After removal, the bounds shrink back to those of the rectangle alone.
  EXPECT_EQ(composite->GetBoundRect(), CRect(100, 50, 300, 150));
}

TEST(CFOCompositeShape, RecordRoundTripAndCopyAreByteIdentical) {
  CompositePtr composite(new CFOCompositeShape);
  composite->AddChild(NewRect(RECT{10, 10, 110, 60}));
  composite->AddTextChild(u"Name", u"Caption", CRect(5, 5, 95, 25));
  composite->AddChild(NewRect(RECT{0, 40, 30, 90}));
  // Offset before storing, so the stored positions differ from the ones used at construction.
  composite->OffsetShape(5, -3);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << composite.Get(); });
  // The record ends with its children: the last one is a second rectangle of a known class.
  Expect tail;
  tail.Dword(0).Dword(3);  // no ports of its own (a rectangle child keeps its own), three children
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(std::string(tail.bytes().begin(), tail.bytes().end())), std::string::npos);

  CFODrawShape* loaded = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
  FOPtr<CFODrawShape> copy(loaded);
  auto* loadedComposite = dynamic_cast<CFOCompositeShape*>(loaded);
  ASSERT_NE(loadedComposite, nullptr);
  EXPECT_EQ(loadedComposite->GetChildCount(), 3);
  EXPECT_TRUE(loadedComposite->IsTextHit());
  EXPECT_EQ(loadedComposite->GetBoundRect(), composite->GetBoundRect());
  // Storing the loaded shape again gives the same bytes.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << loaded; }), bytes);
}

TEST(CFOCompositeShape, ACopyStoresAsTheSourceAndItsTextChildPointsAtTheCopy) {
  CompositePtr composite(new CFOCompositeShape);
  composite->AddChild(NewText(RECT{0, 0, 80, 20}, u"first"));
  composite->AddTextChild(u"Name", u"Caption", CRect(5, 25, 95, 45));
  // Rotated before copying, so the copy must carry the rotated state.
  composite->Rotate(900, 40, 20);
  FOPtr<CFODrawShape> duplicate(composite->Copy());
  auto* duplicateComposite = dynamic_cast<CFOCompositeShape*>(duplicate.Get());
  ASSERT_NE(duplicateComposite, nullptr);
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << duplicate.Get(); }),
            StoreBytes([&](CArchive& ar) { ar << composite.Get(); }));
  EXPECT_TRUE(duplicateComposite->IsTextHit());
  CFOStaticShape* copiedText = duplicateComposite->HitTestChild(30, 60);
  ASSERT_NE(copiedText, nullptr);
  // The copy's text child is attached to the copy, not to the source.
  EXPECT_EQ(copiedText->GetAttachedShape(), duplicate.Get());
}

TEST(CFOCompositeShape, MovingTheCompositeMovesItsChildren) {
  CompositePtr composite(new CFOCompositeShape);
  composite->AddChild(NewRect(RECT{10, 10, 50, 40}));
  composite->AddChild(NewText(RECT{30, 20, 90, 70}, u"t"));
  composite->OffsetShape(5, -3);
  // Worked example: the bounds (10, 10, 90, 70) shift by (5, −3) to (15, 7, 95, 67), and the first
  // child moves with them.
  EXPECT_EQ(composite->GetBoundRect(), CRect(15, 7, 95, 67));
  EXPECT_EQ(static_cast<CFODrawShape*>(composite->GetChildren().GetHead())->GetBoundRect(), CRect(15, 7, 55, 37));
  composite->MoveToRect(CRect(0, 0, 160, 120));
  EXPECT_EQ(composite->GetBoundRect(), CRect(0, 0, 160, 120));
  // MoveToRect scales 80 × 60 to 160 × 120, a factor of 2 each way, so the first child at offset
  // (0, 0) and size 40 × 30 becomes (0, 0, 80, 60).
  EXPECT_EQ(static_cast<CFODrawShape*>(composite->GetChildren().GetHead())->GetBoundRect(), CRect(0, 0, 80, 60));
}

TEST(CFOCompositeShape, APropertyReachesChildrenOfNestedGroupsAndComposites) {
  CompositePtr composite(new CFOCompositeShape);
  CFODrawShape* direct = NewRect(RECT{0, 0, 10, 10});
  CFODrawShape* inGroup = NewRect(RECT{20, 0, 30, 10});
  CFODrawShape* inComposite = NewText(RECT{40, 0, 50, 10}, u"t");
  auto* group = new CFOGroupShape;
  group->AddChild(inGroup);
  auto* inner = new CFOCompositeShape;
  inner->AddChild(inComposite);
  composite->AddChild(direct);
  composite->AddChild(group);
  composite->AddChild(inner);
  CFOPropertyValue red;
  red.m_nType = CFOPropertyValue::TypeColor;
  red.m_crValue = RGB(255, 0, 0);
  EXPECT_TRUE(composite->SetPropValueToChildren(P_ID_LINE_COLOR, red));
  // The colour reaches a direct child, a child inside a group, a child of a nested composite and
  // the composite itself.
  for (CFODrawShape* shape : {direct, inGroup, inComposite, static_cast<CFODrawShape*>(composite.Get())})
    EXPECT_EQ(shape->GetCompProperties()->GetLineColor(), RGB(255, 0, 0));
}

// A stored composite with no children, and where in it the child count sits.
Bytes EmptyRecord() {
  CompositePtr composite(new CFOCompositeShape);
  return StoreBytes([&](CArchive& ar) { ar << composite.Get(); });
}

TEST(CFOCompositeShape, MalformedChildListsRaiseArchiveExceptions) {
  struct BadCase {
    const char* name;
    DWORD count;
    Bytes children;
  };
  const BadCase cases[] = {
      {"a count the record cannot hold", 5, {0x00, 0x00}},
      {"a count beyond any composite", 0x7FFFFFFF, {}},
      {"a missing child", 1, {0x00, 0x00}},
      {"the composite as its own child", 1, {0x02, 0x00}},
      {"a property object as a child", 1, {0x03, 0x80}},
      {"an unknown object index", 1, {0x40, 0x00}},
      {"a cut child tag", 1, {0x02}},
  };
  const Bytes empty = EmptyRecord();
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = empty;
    // The child count is the last 4 bytes of an empty record; each case overwrites it and appends
    // that case's child bytes.
    std::memcpy(bytes.data() + bytes.size() - 4, &c.count, 4);
    bytes.insert(bytes.end(), c.children.begin(), c.children.end());
    // Each case must raise an archive exception instead of loading.
    EXPECT_NE(LoadFailure(bytes), -1);
  }
  // The untouched record loads without an exception, so the failures above come from the changes.
  EXPECT_EQ(LoadFailure(empty), -1);
}

TEST(CFOCompositeShape, ADamagedSetFileLoadsNothingAndFails) {
  CompositePtr source(new CFOCompositeShape);
  source->AddChild(NewRect(RECT{0, 0, 40, 30}));
  Bytes set = StoreSet(source.Get());
  // Cutting the stored set in half gives a file whose load fails and leaves the composite with no
  // children.
  set.resize(set.size() / 2);
  const std::filesystem::path path = WriteFile("composite-cut.obj", set);
  CompositePtr composite(new CFOCompositeShape);
  EXPECT_FALSE(composite->LoadChildrenFromFile(CString(path.u16string().c_str()), FALSE));
  EXPECT_EQ(composite->GetChildCount(), 0);
  std::filesystem::remove(path);
}

}  // namespace
