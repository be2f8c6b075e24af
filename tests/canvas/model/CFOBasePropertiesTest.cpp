/*
 * Checks the base properties object, which holds only an object id (5001 by default). It has no
 * property ids, clones and compares by id, copies the id, and serializes it as four little-endian
 * bytes. Saving to and loading from whole files is covered too, including an empty file, missing
 * paths and a save that throws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "tests/canvas/support/CanvasTestSupport.h"

namespace {
// Temporary files go under TMPDIR, or under /tmp when it is unset.
CString PropertiesTempPath(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return CString((std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name).c_str());
}
}  // namespace

TEST(CFOBaseProperties, TheBaseKnowsOnlyItsId) {
  CFOBaseProperties base;
  EXPECT_EQ(base.GetObjectId(), 5001);
  CFOPropertyValue v;
  v.m_nType = 3;
  v.m_fValue = 1.5f;
  for (int id : {1001, 2001, 3001}) {
    EXPECT_FALSE(base.GetPropValue(v, id));
    EXPECT_FALSE(base.SetPropValue(id, v));
  }
  EXPECT_EQ(v.m_nType, 3);
  EXPECT_EQ(v.m_fValue, 1.5f);

  CFOBaseProperties form(5020);
  std::unique_ptr<CFOBaseProperties> clone(form.Clone());
  EXPECT_EQ(clone->GetObjectId(), 5020);
  EXPECT_TRUE(form.IsEqual(clone.get()));
  EXPECT_FALSE(form.IsEqual(&base));
  EXPECT_FALSE(form.IsEqual(nullptr));
  CFOCompProperties shape;
  shape.SetLineWidth(9);
  EXPECT_TRUE(base.IsEqual(&shape));  // the base compares ids only
  EXPECT_EQ(base.CopyFrom(&form), &base);
  EXPECT_EQ(base.GetObjectId(), 5020);

  // 0x139C is 5020, the form's id.
  EXPECT_EQ(canvas_test::StoreBytes([&](CArchive& ar) { form.Serialize(ar); }),
            (canvas_test::Bytes{0x9C, 0x13, 0x00, 0x00}));
}

TEST(CFOBaseProperties, WholeObjectFiles) {
  CFOCompProperties p;
  p.SetLineWidth(4);
  ASSERT_TRUE(p.SaveToFile(PropertiesTempPath("props.obj")));
  CFOCompProperties q;
  ASSERT_TRUE(q.LoadFromFile(PropertiesTempPath("props.obj")));
  EXPECT_TRUE(p.IsEqual(&q));

  // An empty file loads without error and leaves the id at 5030.
  std::ofstream(PropertiesTempPath("empty-props.obj").ToUtf8()).close();
  CFOBaseProperties form(5030);
  EXPECT_TRUE(form.LoadFromFile(PropertiesTempPath("empty-props.obj")));
  EXPECT_EQ(form.GetObjectId(), 5030);
  EXPECT_FALSE(form.SaveToFile(PropertiesTempPath("missing-folder/props.obj")));
  EXPECT_FALSE(form.LoadFromFile(PropertiesTempPath("missing.obj")));

  // A failed save leaves the file that was there byte for byte.
  const CString kept = PropertiesTempPath("kept.obj");
  ASSERT_TRUE(form.SaveToFile(kept));
  // This subclass writes one value and then throws, so SaveToFile must fail after output has
  // already begun.
  class FailingProperties : public CFOBaseProperties {
   public:
    void Serialize(CArchive& ar) override {
      ar << 1;
      AfxThrowArchiveException(CArchiveException::genericException);
    }
  } failing;
  EXPECT_FALSE(failing.SaveToFile(kept));
  std::ifstream in(kept.ToUtf8(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 0x13A6 is 5030, the bytes that form saved before the failing save.
  EXPECT_EQ(bytes, std::string("\xA6\x13\x00\x00", 4));
}
