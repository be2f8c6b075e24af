/*
 * Tests the archived form of a draw shape byte by byte, that it loads back into an equal shape,
 * and that damaged or crafted records fail with a known archive exception cause. The helpers build
 * the expected stream with Expect in the order the tests rely on: the class record, the ten-dword
 * head ending in the property-object count, the property objects, then the attached-object word,
 * the point count, the editing flag, a constant 1, the six-double matrix and a final dword. SetUp
 * resets the global default block before each test so that a new shape carries the all-zero
 * property record. A last test checks the model settings record on its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOModelSettings.h"
#include "canvas/shapes/FOPtr.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

using ShapePtr = FOPtr<CFODrawShape>;

// The property record a shape made from the all-zero default block carries.
Expect& ZeroBlockProperties(Expect& e) {
  // The system button-shadow colour is the one value in the record that is not fixed, so it is
  // read at run time and written into the expected bytes further down.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // The record opens with 5001, the id that a new shape's composite property object reports.
  e.Dword(5001).Dword(1).Dword(1).Dword(1).String(u"").String(u"");
  e.Dword(0).Dword(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(1).Dword(0).Dword(1);
  e.Dword(0).Dword(1).Dword(0).String(u"Tahoma");
  e.Dword(9).Dword(0).Dword(12).Dword(400).Dword(0).Dword(0).Dword(0);
  e.Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(3);
  e.Dword(shadow).Dword(0).Dword(4).Dword(4).Dword(1).Dword(3).Dword(0);
  e.Dword(0).Dword(0).Dword(0).String(u"").Dword(0);
  e.Dword(0).Dword(0).Dword(6).Dword(5).Dword(6).Dword(5);
  // Eight zero dwords in a row, written in a loop to keep the expected stream readable.
  for (int i = 0; i < 8; ++i) e.Dword(0);
  return e.Dword(8).Dword(8).Dword(0);
}

// Six doubles, 48 bytes, which is the size the offset arithmetic in later tests subtracts for the
// matrix.
Expect& IdentityMatrix(Expect& e) { return e.Double(1).Double(0).Double(0).Double(1).Double(0).Double(0); }

// The draw-shape part up to (not including) the property objects.
Expect& ShapeHead(Expect& e, const RECT& r, DWORD propertyCount) {
  // Ten dwords in all, 40 bytes, with the rectangle's four sides cast to DWORD so negative
  // coordinates are written as their two's-complement bits.
  e.Dword(0).Dword(static_cast<DWORD>(r.left)).Dword(static_cast<DWORD>(r.top)).Dword(static_cast<DWORD>(r.right));
  return e.Dword(static_cast<DWORD>(r.bottom)).Dword(1).Dword(1).Dword(0).Dword(1).Dword(propertyCount);
}

// The pointer stays null if the load raises, and a shape that is returned belongs to the caller.
CFODrawShape* ReadShape(const Bytes& bytes) {
  CFODrawShape* shape = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { ar >> shape; });
  return shape;
}

// The cause of the archive exception a load raises, or -1 when it raises none.
int LoadFailure(const Bytes& bytes) {
  // The loaded shape is released when the holder leaves the try block, so a load that succeeds
  // leaks nothing before -1 is returned.
  try {
    ShapePtr shape(ReadShape(bytes));
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    // The exception object is heap-allocated and has to be freed through Delete once its cause has
    // been copied out.
    e->Delete();
    return cause;
  }
  return -1;
}

class CFODrawShapeArchive : public testing::Test {
 protected:
  // Without this reset, defaults left behind by another test would change the property record and
  // break the byte comparisons.
  void SetUp() override { FOSetDefaultProperties(0, 0, 0, 0, 0, 0, 0, 0, FALSE, 0, 0); }
};

}  // namespace

TEST_F(CFODrawShapeArchive, PlainShapeRecordBytesAndRoundTrip) {
  ShapePtr shape(new CFODrawShape);
  Expect e;
  e.NewClass("CFODrawShape");
  // An empty rectangle and one property object, because a new shape has no points and only the
  // default block.
  ShapeHead(e, {0, 0, 0, 0}, 1);
  e.NewClass("CFOCompProperties");
  ZeroBlockProperties(e);
  e.Word(0).Dword(0).Dword(0).Dword(1);  // no attached object, no points, not point-edited, the 1
  IdentityMatrix(e).Dword(0);
  // The stored bytes must match the hand-built stream exactly, so any change to field order or
  // width fails this check.
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.Get()); });
  EXPECT_EQ(bytes, e.bytes());

  ShapePtr loaded(ReadShape(bytes));
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded->GetMatrix(), nullptr);  // a loaded shape always has a matrix
  EXPECT_EQ(loaded->GetPointCount(), 0);
  // Storing the loaded shape again must give the same bytes, which shows that load and store read
  // and write the same fields.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded.Get()); }), bytes);
}

TEST_F(CFODrawShapeArchive, PointsAndMatrixSurviveAndTheSecondObjectCarriesOnlyItsClassIndex) {
  ShapePtr shape(new CFODrawShape);
  POINT pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  shape->SetPoints(pts, 4);
  shape->UpdateArea();
  shape->Scale(2, 3, 1, 1);
  shape->SetPointEditing(TRUE);
  ShapePtr second(new CFODrawShape);

  const Bytes bytes = StoreBytes([&](CArchive& ar) {
    ar.WriteObject(shape.Get());
    ar.WriteObject(second.Get());
  });
  Expect head;
  head.NewClass("CFODrawShape");
  // Scaling the 0..10 square by 2 and 3 about (1,1) gives x = 1+(0-1)*2 = -1 to 1+(10-1)*2 = 19
  // and y = 1+(0-1)*3 = -2 to 1+(10-1)*3 = 28.
  ShapeHead(head, {-1, -2, 19, 28}, 1);
  ASSERT_GE(bytes.size(), head.bytes().size());
  EXPECT_TRUE(std::equal(head.bytes().begin(), head.bytes().end(), bytes.begin()));
  // After the first shape: the class index tag of the draw shape (class 1), then the class
  // index tag of the property object (class 3).
  const Bytes firstOnly = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.Get()); });
  ASSERT_GT(bytes.size(), firstOnly.size() + 4);
  // The word 0x8001 is stored little-endian, so the low byte 0x01 comes first and the high byte
  // 0x80 second.
  EXPECT_EQ(bytes[firstOnly.size()], 0x01);
  EXPECT_EQ(bytes[firstOnly.size() + 1], 0x80);
  // The second shape starts where the first shape's bytes end; after its 2-byte class tag and
  // 40-byte head comes the tag of its property object.
  const std::size_t propertyTag = firstOnly.size() + 2 + 40;
  EXPECT_EQ(bytes[propertyTag], 0x03);
  EXPECT_EQ(bytes[propertyTag + 1], 0x80);

  CFODrawShape* a = nullptr;
  CFODrawShape* b = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { ar >> a >> b; });
  ShapePtr loaded(a), loadedSecond(b);
  ASSERT_TRUE(loaded && loadedSecond);
  EXPECT_TRUE(loaded->IsPointEditing());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CPoint(loaded->GetStoredPoints()[i]), CPoint(pts[i]));
    EXPECT_EQ(CPoint(loaded->GetPointsData()[i]), CPoint(shape->GetPointsData()[i]));
  }
  EXPECT_EQ(loaded->GetMatrix()->m11, 2);
  // The y translation is 1 - 1*3 = -2 from scaling about y = 1, so the matrix itself was stored
  // and loaded, not rebuilt from the points.
  EXPECT_EQ(loaded->GetMatrix()->m32, -2);
  EXPECT_EQ(loaded->GetBoundRect(), CRect(-1, -2, 19, 28));  // the stored rectangle until the area is rebuilt
}

TEST_F(CFODrawShapeArchive, TheWordAfterTheEditingFlagIsIgnoredWhenLoading) {
  ShapePtr shape(new CFODrawShape);
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.Get()); });
  // Counting back from the end, past the final dword (4), the matrix (48) and the constant dword
  // (4), gives the first, low byte of that constant 1.
  const std::size_t one = bytes.size() - 4 - 48 - 4;
  ASSERT_EQ(bytes[one], 1);
  bytes[one] = 0;
  ShapePtr loaded(ReadShape(bytes));
  ASSERT_TRUE(loaded);
  // Storing again writes 1 whatever byte was read, so the loaded value is not kept.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded.Get()); })[one], 1);
}

TEST_F(CFODrawShapeArchive, TwoPropertyObjectsOfOneIdLoadAndTheLaterIsRemoved) {
  // Only a document can bring two objects of one id; this writer stands in for it.
  class TwoPropertyShape : public CFODrawShape {
   public:
    // Appending to the list directly avoids the duplicate-id check that AddProperties makes, so
    // two objects with the same id can be written.
    void Push(CFOBaseProperties* properties) { m_properties.AddTail(properties); }
  };
  FOPtr<TwoPropertyShape> writer(new TwoPropertyShape);
  CFOPropertyValue caption;
  caption.m_strValue = u"first";
  writer->SetPropValue(P_ID_CAPTION, caption);
  // A second composite object with the same id 5001 and without the caption.
  writer->Push(new CFOCompProperties);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(writer.Get()); });

  ShapePtr shape(ReadShape(bytes));
  ASSERT_TRUE(shape);
  // Loading keeps both objects even though they share an id.
  EXPECT_EQ(shape->GetPropertiesCount(), 2);
  EXPECT_EQ(shape->GetCaption(), CString(u"first"));
  EXPECT_TRUE(shape->RemoveProperties(5001));
  // The caption still reads "first" after one removal, so the object removed was the later,
  // captionless one.
  EXPECT_EQ(shape->GetCaption(), CString(u"first"));
  EXPECT_TRUE(shape->RemoveProperties(5001));
  EXPECT_EQ(shape->GetPropertiesCount(), 0);
}

TEST_F(CFODrawShapeArchive, CraftedRecordsAreRefused) {
  ShapePtr shape(new CFODrawShape);
  const Bytes good = StoreBytes([&](CArchive& ar) { ar.WriteObject(shape.Get()); });
  // Going back from the end past the final dword, the matrix, the constant 1, the editing flag and
  // the count itself gives the first byte of the point count.
  const std::size_t pointCount = good.size() - 4 - 48 - 4 - 4 - 4;

  auto withPointCount = [&](DWORD count) {
    Bytes b = good;
    std::memcpy(&b[pointCount], &count, 4);
    return b;
  };
  // Huge point counts fail as generic errors, while a count of 1000 is accepted and then runs out
  // of bytes, which gives endOfFile.
  EXPECT_EQ(LoadFailure(withPointCount(0x7FFFFFFF)), CArchiveException::genericException);
  EXPECT_EQ(LoadFailure(withPointCount(0x10000001)), CArchiveException::genericException);
  EXPECT_EQ(LoadFailure(withPointCount(1000)), CArchiveException::endOfFile);

  // A property-object count the archive cannot hold.
  Bytes manyProperties = good;
  const DWORD huge = 0x40000000;
  // The head starts after the 18-byte class record, and its last dword, the property-object count,
  // begins 4 bytes before the head's 40 bytes end.
  std::memcpy(&manyProperties[18 + 40 - 4], &huge, 4);
  EXPECT_EQ(LoadFailure(manyProperties), CArchiveException::endOfFile);

  // A property object shared with an earlier shape: the second shape names it by reference.
  Bytes shared = good;
  Expect second;
  second.Word(0x8001);
  ShapeHead(second, {0, 0, 0, 0}, 1);
  // Word 4 is a plain object reference in place of a new property object, followed by the usual no
  // attached object, no points, not editing and the 1.
  second.Word(4).Word(0).Dword(0).Dword(0).Dword(1);
  IdentityMatrix(second).Dword(0);
  shared.insert(shared.end(), second.bytes().begin(), second.bytes().end());
  CFODrawShape* first = nullptr;
  try {
    CFODrawShape* later = nullptr;
    LoadBytes(shared, [&](CArchive& ar) { ar >> first >> later; });
    ADD_FAILURE() << "a shared property object loaded";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
    e->Delete();
  }
  // The first shape may already be loaded when the second one raises, so it is handed to a holder
  // and released either way.
  ShapePtr keepFirst(first);

  // A NULL property object.
  Expect nullProperty;
  nullProperty.NewClass("CFODrawShape");
  // A zero word where the one promised property object should be is a null object, and the load
  // refuses it.
  ShapeHead(nullProperty, {0, 0, 0, 0}, 1).Word(0);
  EXPECT_EQ(LoadFailure(nullProperty.bytes()), CArchiveException::genericException);

  // The attached object nested past the archive's depth limit.
  Expect deep;
  deep.NewClass("CFODrawShape");
  ShapeHead(deep, {0, 0, 0, 0}, 0);
  // Each head has no property objects, so the 0x8001 that follows fills the attached-object slot
  // with yet another draw shape, 300 levels deep.
  for (int i = 0; i < 300; ++i) ShapeHead(deep.Word(0x8001), {0, 0, 0, 0}, 0);
  EXPECT_NE(LoadFailure(deep.bytes()), -1);

  // Every truncation of a good record.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    // Every prefix shorter than the full record must raise, including the empty one; n is printed
    // so a failure names the length that loaded.
    EXPECT_NE(LoadFailure(cut), -1) << n;
  }
}

TEST(CFOModelSettings, RecordIsAnIntAndAFloat) {
  CFOModelSettings settings;
  // A default settings object writes eight bytes, which load back as 7 and 0.02f.
  const Bytes bytes = StoreBytes([&](CArchive& ar) { settings.Serialize(ar); });
  EXPECT_EQ(bytes, (Bytes{0x07, 0, 0, 0, 0x0A, 0xD7, 0xA3, 0x3C}));
  CFOModelSettings other;
  other.m_nValue = 1;
  other.m_fValue = 5;
  LoadBytes(bytes, [&](CArchive& ar) { other.Serialize(ar); });
  EXPECT_EQ(other.m_nValue, 7);
  // Exact float comparison holds because the value is read from the same four bytes that were
  // written.
  EXPECT_EQ(other.m_fValue, 0.02f);
  CFOModelSettings copy;
  other.m_nValue = 3;
  // Copy takes the integer from the source, here 3, not the 7 that was loaded.
  copy.Copy(other);
  EXPECT_EQ(copy.m_nValue, 3);
}
