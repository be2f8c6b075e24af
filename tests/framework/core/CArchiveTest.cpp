/*
 * Checks the CArchive format by storing objects and values with StoreBytes, comparing the bytes
 * with expected records, and loading them back with LoadBytes, which turns a thrown
 * CArchiveException into its cause and returns -1 when none is thrown. The fixture registers the
 * shared test classes before each test, so class records can be found by name. The cases cover
 * object, class, back-reference and null tags, the wide tag form, count and string length forms,
 * byte order, flushing, schemas, damaged input, owned slots, the nesting limit and truncation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/framework/core/ArchiveTestSupport.h"

namespace {

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterArchiveTestClasses(); }
};

// The record that comes before the data of the first stored CTestShape; tests concatenate it with
// that object's fields.
Bytes ShapeRecord() {
  return Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Latin1("CTestShape")});
}

}  // namespace

TEST_F(ArchiveTest, ObjectTagsNewClassKnownClassBackReferenceAndNull) {
  CTestShape a, b;
  a.m_n = 7;
  b.m_n = 8;
  // a is stored twice, so loading must give one pointer back for both, which the pa == pa2 check
  // confirms.
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });
  EXPECT_EQ(bytes, Concat({ShapeRecord(), {7, 0, 0, 0}, {0x01, 0x80, 8, 0, 0, 0}, {0x02, 0x00}, {0x00, 0x00}}));

  // pNull starts non-null so the test proves that the null tag overwrites it.
  CObject *pa = nullptr, *pb = nullptr, *pa2 = nullptr, *pNull = &a;
  EXPECT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> pa >> pb >> pa2 >> pNull; }));
  // Only pa and pb are owned: pa2 is the same object, and owning it as well would delete it twice.
  std::unique_ptr<CObject> ownA(pa), ownB(pb);
  ASSERT_TRUE(pa && pa->IsKindOf(RUNTIME_CLASS(CTestShape)));
  EXPECT_EQ(7, static_cast<CTestShape*>(pa)->m_n);
  EXPECT_EQ(8, static_cast<CTestShape*>(pb)->m_n);
  EXPECT_EQ(pa, pa2);
  EXPECT_EQ(nullptr, pNull);
}

TEST_F(ArchiveTest, BigTagsFromIndex0x7FFF) {
  // Class A takes index 1 and its objects 2..0x7FFE; class B then takes 0x7FFF, its object 0x8000.
  const int kCount = 0x7FFD;
  std::vector<CTestPlain> plains(kCount);
  CTestShape b1, b2;
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    for (CTestPlain& p : plains) ar << &p;
    ar << &b1 << &b2 << &b1 << &plains.back();
  });
  // The record of B, then B's second object with a big class tag, a big back-reference to the
  // object 0x8000 and a small back-reference to the object 0x7FFE.
  Bytes expectedEnd = Concat({{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}, {0, 0, 0, 0},
                              {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}, {0xFE, 0x7F}});
  // Only the tail is compared; the tens of thousands of plain records before it are covered by the
  // load below.
  EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(expectedEnd.size()), bytes.end()), expectedEnd);

  std::vector<std::unique_ptr<CObject>> owned;
  CObject* loaded[4] = {};
  // Loading must follow the storing order: all plain objects first, then b1, b2, b1 again and the
  // last plain.
  EXPECT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) {
    for (int i = 0; i < kCount; ++i) {
      CObject* p;
      ar >> p;
      owned.emplace_back(p);
    }
    for (CObject*& p : loaded) ar >> p;
  }));
  // loaded[2] and loaded[3] are back-references to objects that are already owned, so only the
  // first two are added.
  owned.emplace_back(loaded[0]);
  owned.emplace_back(loaded[1]);
  EXPECT_EQ(loaded[0], loaded[2]);
  EXPECT_EQ(owned[kCount - 1].get(), loaded[3]);
  EXPECT_TRUE(loaded[1]->IsKindOf(RUNTIME_CLASS(CTestShape)));
}

TEST_F(ArchiveTest, WriteCountForms) {
  struct Case {
    DWORD_PTR count;
    Bytes bytes;
  } cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const Case& c : cases) {
    // Every count makes a round trip, so writing and reading are both checked on each side of
    // 0xFFFF.
    EXPECT_EQ(c.bytes, StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); })) << c.count;
    DWORD_PTR read = 0;
    EXPECT_EQ(-1, LoadBytes(c.bytes, [&](CArchive& ar) { read = ar.ReadCount(); }));
    EXPECT_EQ(c.count, read);
  }
}

TEST_F(ArchiveTest, UnicodeStringLengthForms) {
  struct Case {
    int length;
    Bytes head;
  } cases[] = {
      {0, {0xFF, 0xFE, 0xFF, 0x00}},
      {254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    CString s(u'\x4E2D', c.length);
    // Making the first unit 'A' gives two different units, so the check on the first four body
    // bytes also shows their order.
    if (c.length > 0) s.SetAt(0, u'A');
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << s; });
    ASSERT_EQ(c.head.size() + 2 * c.length, bytes.size()) << c.length;
    EXPECT_EQ(c.head, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.head.size()))) << c.length;
    if (c.length > 1) {
      // UTF-16LE units follow.
      EXPECT_EQ(Bytes({0x41, 0x00, 0x2D, 0x4E}), Bytes(bytes.begin() + static_cast<long>(c.head.size()),
                                                      bytes.begin() + static_cast<long>(c.head.size()) + 4));
    }
    // back starts non-empty, which proves that loading replaces it, including with the empty
    // string.
    CString back(u"stale");
    EXPECT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> back; }));
    EXPECT_TRUE(back == s) << c.length;
  }
}

TEST_F(ArchiveTest, ReadsTheEightBitStringForm) {
  Bytes longText(0x100, 'x');
  struct Case {
    Bytes bytes;
    std::u16string text;
  } cases[] = {
      {{0x00}, u""},
      {Concat({{0x03}, Latin1("abc")}), u"abc"},
      {{0x02, 0xC3, 0xA9}, u"\u00E9"},   // valid UTF-8
      {{0x02, 0xE9, 0x41}, u"\u00E9A"},  // not UTF-8: one byte per character
      {Concat({{0xFF, 0x00, 0x01}, longText}), std::u16string(0x100, u'x')},
  };
  // Read-only cases: the empty string, plain ASCII, valid UTF-8 decoded as one character, invalid
  // UTF-8 taken one byte per character, and a 256-byte text whose length needs the longer prefix.
  for (const Case& c : cases) {
    CString s;
    EXPECT_EQ(-1, LoadBytes(c.bytes, [&](CArchive& ar) { ar >> s; }));
    EXPECT_EQ(c.text, s.str());
  }
}

TEST_F(ArchiveTest, NumbersAndRawBlocksAreLittleEndian) {
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<int>(-2) << static_cast<DWORD>(0x89ABCDEF)
       << 1.5f << 2.0 << static_cast<LONGLONG>(-3);
    RECT rc{1, 2, 3, 4};
    ar.Write(&rc, sizeof rc);
  });
  // Each value is in little-endian order, the float and the double as their IEEE bytes, and the
  // RECT follows as four raw 32-bit fields.
  Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x00, 0x00, 0xC0, 0x3F,
                    0, 0, 0, 0, 0, 0, 0x00, 0x40, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                    1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
  EXPECT_EQ(expected, bytes);
}

TEST_F(ArchiveTest, FlushOnLoadingPutsTheFileAtTheLogicalPosition) {
  Bytes bytes = {1, 0, 0, 0, 0xAA, 0xBB};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  int n = 0;
  ar >> n;
  // The archive may have buffered past the int; Flush on a loading archive must move the file back
  // to the four bytes actually used, or the direct Read would miss 0xAA.
  ar.Flush();
  EXPECT_EQ(4u, file.GetPosition());
  BYTE next = 0;
  file.Read(&next, 1);
  EXPECT_EQ(0xAA, next);
  ar.Close();
}

TEST_F(ArchiveTest, VersionableClassReportsTheStoredSchema) {
  // CTestShape stored with schema 5.
  Bytes bytes = Concat({{0xFF, 0xFF, 0x05, 0x00, 0x0A, 0x00}, Latin1("CTestShape"), {9, 0, 0, 0}});
  CObject* p = nullptr;
  EXPECT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> p; }));
  std::unique_ptr<CObject> own(p);
  EXPECT_EQ(9, static_cast<CTestShape*>(p)->m_n);
  // The schema comes from the record (5), not from the class's own schema 1.
  EXPECT_EQ(5u, static_cast<CTestShape*>(p)->m_nLoadedSchema);
}

TEST_F(ArchiveTest, DamagedArchivesRaiseTheirCause) {
  Bytes plainRecord = Concat({{0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Latin1("CTestPlain")});
  struct Case {
    const char* what;
    Bytes bytes;
    const CRuntimeClass* required;
    int cause;
  } cases[] = {
      {"string longer than the data", {0xFF, 0xFE, 0xFF, 0x05, 0x41, 0x00}, nullptr, CArchiveException::endOfFile},
      {"string of 2^31 units", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, nullptr,
       CArchiveException::endOfFile},
      {"class index 0", {0x00, 0x80}, nullptr, CArchiveException::badIndex},
      {"class index beyond the map", {0x05, 0x80}, nullptr, CArchiveException::badIndex},
      {"object index beyond the map", {0x05, 0x00}, nullptr, CArchiveException::badIndex},
      {"big object index beyond the map", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, nullptr, CArchiveException::badIndex},
      {"object tag naming a class", Concat({plainRecord, {0x01, 0x00}}), nullptr, CArchiveException::badIndex},
      {"class tag naming an object", Concat({plainRecord, {0x02, 0x80}}), nullptr, CArchiveException::badIndex},
      {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00}, Latin1("Foo")}), nullptr,
       CArchiveException::badClass},
      {"unregistered class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x11, 0x00}, Latin1("CTestUnregistered")}), nullptr,
       CArchiveException::badClass},
      {"empty class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, nullptr, CArchiveException::badClass},
      {"class name of 200 bytes", Concat({{0xFF, 0xFF, 0x01, 0x00, 200, 0x00}, Bytes(200, 'C')}), nullptr,
       CArchiveException::badClass},
      {"class name beyond the data", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Latin1("CTest")}), nullptr,
       CArchiveException::endOfFile},
      {"wrong class", plainRecord, RUNTIME_CLASS(CTestShape), CArchiveException::badClass},
      {"schema of a fixed class", Concat({{0xFF, 0xFF, 0x03, 0x00, 0x0A, 0x00}, Latin1("CTestPlain")}), nullptr,
       CArchiveException::badSchema},
      {"not serialisable", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Latin1("CObject")}), nullptr,
       CArchiveException::badClass},
      {"out of memory while loading", Concat({{0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00}, Latin1("CTestGreedy")}), nullptr,
       CArchiveException::genericException},
  };
  // With CObject registered its name resolves, so the "not serialisable" case reaches a known
  // class that still cannot be loaded.
  AfxRegisterClass(RUNTIME_CLASS(CObject));
  for (const Case& c : cases) {
    EXPECT_EQ(c.cause, LoadBytes(c.bytes, [&](CArchive& ar) {
                CString s;
                // The cases that begin with FF FE are the string cases and are read as one
                // CString.
                if (c.bytes[0] == 0xFF && c.bytes[1] == 0xFE) {
                  ar >> s;
                  return;
                }
                // Each object is deleted at once; whichever of the two reads meets the bad data
                // throws, and LoadBytes returns that cause.
                CObject* p = ar.ReadObject(c.required);
                delete p;
                p = ar.ReadObject(c.required);  // the second record, when there is one
                delete p;
              }))
        << c.what;
  }
}

TEST_F(ArchiveTest, OwnedSlotsTakeOnlyNewObjectsOfTheirClass) {
  Bytes nodeRecord = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Latin1("CTestNode"), {0xFF, 0xFE, 0xFF, 0x00}});
  // A node whose child is a back-reference to itself; a node whose child is a CTestShape.
  Bytes selfChild = Concat({nodeRecord, {0x02, 0x00}});
  Bytes shapeChild = Concat({nodeRecord, ShapeRecord(), {1, 0, 0, 0}});
  for (const Bytes* bytes : {&selfChild, &shapeChild}) {
    // Reading the node reads its child through ReadOwned, and that is where each case fails.
    int cause = LoadBytes(*bytes, [&](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CTestNode)); });
    // The address of the bytes picks the expected cause: badIndex for the self child, badClass for
    // the shape child.
    EXPECT_EQ(bytes == &selfChild ? CArchiveException::badIndex : CArchiveException::badClass, cause);
  }
  // A shared reference through a plain ReadObject is fine.
  CTestShape shape;
  CTestRef ref;
  ref.m_pPeer = &shape;
  // shape is stored first, so ref's peer goes out as a back-reference, and a plain >> must resolve
  // it to the loaded shape.
  Bytes shared = StoreBytes([&](CArchive& ar) { ar << &shape << &ref; });
  CObject *pShape = nullptr, *pRef = nullptr;
  EXPECT_EQ(-1, LoadBytes(shared, [&](CArchive& ar) { ar >> pShape >> pRef; }));
  std::unique_ptr<CObject> own1(pShape), own2(pRef);
  EXPECT_EQ(pShape, static_cast<CTestRef*>(pRef)->m_pPeer);
}

TEST_F(ArchiveTest, NestingIsLimited) {
  // Builds a linked chain of depth nodes; the returned owner frees it all, because each CTestNode
  // deletes its child.
  auto chain = [](int depth) {
    auto* root = new CTestNode;
    CTestNode* p = root;
    for (int i = 1; i < depth; ++i) p = p->m_pChild = new CTestNode;
    return std::unique_ptr<CTestNode>(root);
  };
  // kMaxObjectDepth nodes load without error; one more must fail with genericException.
  for (int depth : {CArchive::kMaxObjectDepth, CArchive::kMaxObjectDepth + 1}) {
    std::unique_ptr<CTestNode> root = chain(depth);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << root.get(); });
    CObject* loaded = nullptr;
    int cause = LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    // loaded may be null when loading fails; the unique_ptr handles both outcomes.
    std::unique_ptr<CObject> own(loaded);
    EXPECT_EQ(depth > CArchive::kMaxObjectDepth ? CArchiveException::genericException : -1, cause) << depth;
  }
}

TEST_F(ArchiveTest, TruncationAtEveryByteRaisesEndOfFileAndLeaksNothing) {
  CTestNode root;
  root.m_name = u"root";
  root.m_pChild = new CTestNode;
  // 300 units are more than 254, so the cuts also fall inside the longer length prefix.
  root.m_pChild->m_name = CString(u'y', 300);
  root.m_pChild->m_pChild = new CTestNode;
  CTestShape shape;
  shape.m_n = 3;
  CStringArray strings;
  strings.Add(u"one");
  strings.Add(u"two");
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    ar << &root << &shape << &shape;
    strings.Serialize(ar);
  });
  // Every strict prefix is loaded, from empty up to one byte short, and each must fail with
  // endOfFile.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    std::vector<std::unique_ptr<CObject>> owned;
    CStringArray back;
    // The reads follow the storing order; objects read before the cut go into owned and are freed
    // when the iteration ends.
    int cause = LoadBytes(cut, [&](CArchive& ar) {
      for (int i = 0; i < 2; ++i) {
        CObject* p;
        ar >> p;
        owned.emplace_back(p);
      }
      // The third read is a back-reference to the shape, which is already owned, so it is not
      // kept.
      CObject* again;
      ar >> again;
      back.Serialize(ar);
    });
    EXPECT_EQ(CArchiveException::endOfFile, cause) << n;
  }
}

// FromName and CreateObject accept char and char16_t names; an unregistered name gives null.
TEST_F(ArchiveTest, UnregisteredNamesFailCleanly) {
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CTestUnregistered"));
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject(u"CTestUnregistered"));
  EXPECT_EQ(RUNTIME_CLASS(CTestShape), CRuntimeClass::FromName(u"CTestShape"));
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTestNode"));
  EXPECT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CTestNode)) && made->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CTestShape)));
}
