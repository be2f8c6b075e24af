/*
 * Tests the framework's collections: a pointer list that survives removing the element just passed
 * during a walk, and typed wrappers over the pointer list and array. It also covers value arrays
 * that grow, insert and remove, and maps keyed by word and by text. The archive format of each
 * collection is checked byte for byte through a memory file. Damaged or huge element counts must
 * fail with an end-of-file archive exception.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/framework/core/CoreHeaders.h"

TEST(CPtrList, RemovingThePassedElementKeepsTheWalkGoing) {
  CPtrList list;
  int v[5] = {0, 1, 2, 3, 4};
  for (int& x : v) list.AddTail(&x);
  std::vector<int> seen;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // GetNext moves pos to the next node before the current node is removed. RemoveAt(here)
    // therefore leaves pos valid, and the walk visits all five.
    POSITION here = pos;
    int* p = static_cast<int*>(list.GetNext(pos));
    seen.push_back(*p);
    if (*p % 2 == 0) list.RemoveAt(here);
  }
  EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4}), seen);
  ASSERT_EQ(2, list.GetCount());
  EXPECT_EQ(&v[1], list.GetHead());
  EXPECT_EQ(&v[3], list.GetTail());
  EXPECT_EQ(list.GetTailPosition(), list.Find(&v[3]));
  // Find searches only after the given position, so starting at the tail finds nothing.
  EXPECT_EQ(nullptr, list.Find(&v[3], list.GetTailPosition()));
  list.InsertBefore(list.GetHeadPosition(), &v[0]);
  list.InsertAfter(list.GetTailPosition(), &v[4]);
  // After the two inserts the list is 0, 1, 3, 4, so index 3 is the last element.
  EXPECT_EQ(&v[4], list.GetAt(list.FindIndex(3)));
  EXPECT_EQ(&v[0], list.RemoveHead());
  EXPECT_EQ(&v[4], list.RemoveTail());
}

TEST(CTypedPtrList, GivesBackTheTypedPointers) {
  CTypedPtrList<CPtrList, int*> list;
  int a = 1, b = 2;
  list.AddHead(&b);
  list.AddHead(&a);
  POSITION pos = list.GetHeadPosition();
  int* first = list.GetNext(pos);
  EXPECT_EQ(&a, first);
  EXPECT_EQ(&b, list.GetAt(pos));
}

TEST(CArray, GrowsInsertsAndRemovesByValue) {
  CArray<POINT, POINT> points;
  points.SetSize(2);
  EXPECT_EQ(0, points[1].x);  // new elements are zero
  points[1] = POINT{5, 6};
  points.Add(POINT{7, 8});
  // Inserts two copies of {1,1} at the front, giving {1,1}, {1,1}, {0,0}, {5,6}, {7,8}.
  points.InsertAt(0, POINT{1, 1}, 2);
  ASSERT_EQ(5, points.GetSize());
  EXPECT_EQ(1, points[1].x);
  EXPECT_EQ(5, points[3].x);
  // Dropping the first three elements leaves {5,6} and {7,8}.
  points.RemoveAt(0, 3);
  EXPECT_EQ(2, points.GetSize());
  EXPECT_EQ(7, points.GetAt(1).x);
  // SetAtGrow past the end grows the array to reach index 4, so the size becomes 5 and the upper
  // bound 4.
  points.SetAtGrow(4, POINT{9, 9});
  EXPECT_EQ(5, points.GetSize());
  EXPECT_EQ(4, points.GetUpperBound());

  CStringArray strings;
  strings.Add(u"a");
  strings.Add(strings[0]);  // an element of the array itself
  EXPECT_TRUE(strings[1] == u"a");
  CTypedPtrArray<CPtrArray, int*> typed;
  int x = 3;
  typed.Add(&x);
  EXPECT_EQ(3, *typed[0]);
}

TEST(CMapWordToOb, WalksBucketsInOrderNewestFirstAndSerialisesInThatOrder) {
  CMapWordToOb map;
  // Each key maps to a null object pointer; only the key order is examined.
  for (WORD key : {1, 2, 3, 40, 17}) map.SetAt(key, nullptr);
  std::vector<WORD> keys;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    WORD key;
    CObject* value;
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  // Keys below 16 share bucket 0 (newest first); 17 goes to bucket 1, 40 to bucket 2.
  EXPECT_EQ(std::vector<WORD>({3, 2, 1, 17, 40}), keys);
  // The stored bytes below follow the same order as the walk above.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    map.Serialize(ar);
    ar.Close();
  }
  BYTE expected[] = {5, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 17, 0, 0, 0, 40, 0, 0, 0};
  ASSERT_EQ(sizeof expected, file.GetLength());
  BYTE got[sizeof expected];
  file.SeekToBegin();
  file.Read(got, sizeof got);
  EXPECT_EQ(0, memcmp(expected, got, sizeof got));
  // RemoveKey reports whether the key was present, so a second removal of the same key fails.
  EXPECT_TRUE(map.RemoveKey(2));
  EXPECT_FALSE(map.RemoveKey(2));
  EXPECT_EQ(4, map.GetCount());
}

TEST(CMapStringToPtr, LooksUpByTextValue) {
  CMapStringToPtr map;
  int a = 0;
  map.SetAt(u"key", &a);
  CString probe(u"k");
  probe += u"ey";
  void* found = nullptr;
  EXPECT_TRUE(map.Lookup(probe, found));
  EXPECT_EQ(&a, found);
  // Lookup matches on the text rather than on pointer identity, and it is case-sensitive.
  EXPECT_FALSE(map.Lookup(u"KEY", found));
}

namespace {

// Runs fn against a storing archive over a memory file and returns every byte written. The archive
// is closed inside its own scope, so all buffered data reaches the file before the length is read.
template <class Fn>
std::vector<BYTE> CollectionBytes(Fn fn) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    fn(ar);
    ar.Close();
  }
  std::vector<BYTE> out(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

}  // namespace

TEST(CollectionSerialize, CountThenElementsAndCountsCheckedOnLoad) {
  CStringArray strings;
  strings.Add(u"a");
  CDWordArray dwords;
  dwords.Add(0x01020304);
  CByteArray bytes;
  bytes.Add(7);
  bytes.Add(8);
  std::vector<BYTE> stored = CollectionBytes([&](CArchive& ar) {
    strings.Serialize(ar);
    dwords.Serialize(ar);
    bytes.Serialize(ar);
  });
  EXPECT_EQ(std::vector<BYTE>({1, 0, 0xFF, 0xFE, 0xFF, 1, 'a', 0, 1, 0, 4, 3, 2, 1, 2, 0, 7, 8}), stored);

  // The memory file reads straight from the stored bytes. The three collections load in the same
  // order they were stored.
  CMemFile file(stored.data(), static_cast<UINT>(stored.size()));
  CArchive ar(&file, CArchive::load);
  CStringArray s2;
  CDWordArray d2;
  CByteArray b2;
  s2.Serialize(ar);
  d2.Serialize(ar);
  b2.Serialize(ar);
  ar.Close();
  EXPECT_TRUE(s2.GetSize() == 1 && s2[0] == u"a");
  EXPECT_EQ(0x01020304u, d2[0]);
  EXPECT_EQ(8, b2[1]);

  // Counts far beyond the data fail before anything is allocated for them.
  for (std::vector<BYTE> damaged : {std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x41},
                                    std::vector<BYTE>{0x10, 0x00, 0x01}}) {
    CMemFile in(damaged.data(), static_cast<UINT>(damaged.size()));
    CArchive loading(&in, CArchive::load);
    // The same damaged bytes are read by three collection kinds in turn, and the file is rewound
    // before each one.
    for (int kind = 0; kind < 3; ++kind) {
      in.SeekToBegin();
      int cause = -1;
      try {
        CStringArray s;
        CDWordArray d;
        CObArray o;
        if (kind == 0) s.Serialize(loading);
        if (kind == 1) d.Serialize(loading);
        if (kind == 2) o.Serialize(loading);
      } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
      }
      EXPECT_EQ(CArchiveException::endOfFile, cause) << kind;
      loading.Flush();
    }
    // Abort rather than Close ends the archive after the failures without further I/O.
    loading.Abort();
  }
}

// 64-bit counts whose byte size wraps past zero (or turns negative) once multiplied by the
// element size: each collection refuses them as an archive exception, read on its own and as the
// object of a file, and allocates nothing for them.
TEST(CollectionSerialize, CountsWhoseByteSizeWrapsAreRefused) {
  // ReadObject finds classes by the name stored in the file, so the framework classes must be
  // registered first.
  RegisterFrameworkClasses();
  // Each count overflows once it is multiplied by the element size. With 4-byte elements,
  // 0x4000000000000001 times 4 wraps to 4 and 0x4000000000000000 times 4 wraps to 0. With 2-byte
  // elements, 0x8000000000000000 times 2 also wraps to 0.
  const ULONGLONG counts[] = {0x4000000000000001ULL, 0x4000000000000000ULL, 0x8000000000000000ULL,
                              0x8000000000000001ULL, 0xFFFFFFFFFFFFFFFFULL};
  const char* const classes[] = {"CObArray", "CStringArray", "CByteArray", "CDWordArray", "CObList",
                                 "CMapWordToOb"};
  for (ULONGLONG count : counts) {
    // The WORD escape, the DWORD escape, then the 64-bit count, then 15 bytes of elements.
    std::vector<BYTE> countBytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The count is appended lowest byte first.
    for (int i = 0; i < 8; ++i) countBytes.push_back(static_cast<BYTE>(count >> (8 * i)));
    for (int i = 0; i < 15; ++i) countBytes.push_back(static_cast<BYTE>(i + 1));
    for (const char* name : classes) {
      // The header ends with the length of the class name, and the name follows it.
      std::vector<BYTE> file = {0xFF, 0xFF, 0x00, 0x00, static_cast<BYTE>(std::strlen(name)), 0x00};
      file.insert(file.end(), name, name + std::strlen(name));
      file.insert(file.end(), countBytes.begin(), countBytes.end());
      CMemFile in(file.data(), static_cast<UINT>(file.size()));
      CArchive ar(&in, CArchive::load);
      int cause = -1;
      try {
        // ReadObject(nullptr) accepts any class. An object that loads anyway is deleted so that
        // nothing leaks.
        delete ar.ReadObject(nullptr);
      } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
      }
      EXPECT_EQ(CArchiveException::endOfFile, cause) << name << " " << std::hex << count;
      ar.Abort();
    }
  }
}
