/*
 * Checks that a static text shape survives the archive. Stored bytes must reload into an equal
 * shape that stores the same bytes again, copies must keep the fit flag and caption, and truncated
 * records must fail. Store and Load wrap the canvas test byte helpers around CObject pointer
 * insertion and extraction. TailDword reads the 32-bit fields that end the record.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/canvas/support/CanvasTestSupport.h"
#include "tests/canvas/text/TextTestSupport.h"

using namespace text_test;
using canvas_test::Bytes;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

Bytes Store(CObject* object) {
  return StoreBytes([&](CArchive& ar) { ar << object; });
}

CObject* Load(const Bytes& bytes) {
  CObject* object = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { ar >> object; });
  return object;
}

// Copies the four bytes that start fromEnd bytes before the end: fromEnd 8 gives the
// second-to-last DWORD and 4 the last. Callers first check that the buffer holds at least that
// many bytes.
DWORD TailDword(const Bytes& bytes, std::size_t fromEnd) {
  DWORD v;
  std::memcpy(&v, bytes.data() + bytes.size() - fromEnd, 4);
  return v;
}

TEST(CFOStaticShapeArchive, RoundTripIsByteIdenticalAndEndsWithNoPortsAndTheFitFlag) {
  // Both values of the fit flag are stored, so the last DWORD is checked against each value and
  // not only against a default.
  const DWORD fits[] = {1, 0};
  for (DWORD fit : fits) {
    SCOPED_TRACE(fit);
    TextShapePtr shape = MakeText(RECT{10, 20, 210, 80}, u"Caption\r\nline two");
    shape->Rotate(450, 110, 50);
    shape->SetFitToText(fit);
    const Bytes bytes = Store(shape.Get());
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(TailDword(bytes, 8), 0u);  // a text shape has no ports
    EXPECT_EQ(TailDword(bytes, 4), fit);

    FOPtr<CFOStaticShape> loaded(dynamic_cast<CFOStaticShape*>(Load(bytes)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetFitToText(), fit);
    EXPECT_EQ(loaded->GetCaption(), CString(u"Caption\r\nline two"));
    EXPECT_EQ(loaded->GetRotateAngle(), shape->GetRotateAngle());
    // Storing the loaded shape must reproduce the exact bytes, including the rotation and the
    // two-line caption.
    EXPECT_EQ(Store(loaded.Get()), bytes);
  }
}

TEST(CFOStaticShapeArchive, CopyKeepsTheFitFlagAndCaptionButNoEditor) {
  TextShapePtr shape = MakeText(RECT{0, 0, 100, 40}, u"copy me");
  shape->SetFitToText(0);
  FOPtr<CFODrawShape> copy(shape->Copy());
  CFOStaticShape* text = dynamic_cast<CFOStaticShape*>(copy.Get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetFitToText(), 0u);
  EXPECT_EQ(text->GetCaption(), CString(u"copy me"));
  // The copy has no in-place editor, and its stored bytes must match the original's.
  EXPECT_EQ(text->GetEditBox(), nullptr);
  EXPECT_TRUE(text->CanTransform());
  EXPECT_EQ(Store(copy.Get()), Store(shape.Get()));
}

TEST(CFOStaticShapeArchive, ACutRecordRaisesAnArchiveException) {
  TextShapePtr shape = MakeText(RECT{0, 0, 100, 40}, u"cut");
  const Bytes bytes = Store(shape.Get());
  const std::size_t cuts[] = {1, 3, 4, 8, bytes.size() / 2};
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    // Each cut drops that many bytes from the end, from a single byte up to half the record.
    const Bytes shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(
        {
          try {
            Load(shorter);
          } catch (CArchiveException* e) {
            e->Delete();
            throw 1;
          }
        },
        int);
  }
}

}  // namespace
