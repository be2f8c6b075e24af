/*
 * Checks CFOCompList, a list of reference-counted FOIUnknown objects: each insertion takes a
 * reference and each removal gives one back, so an object dies with its last holder. CountedShape
 * tracks live instances, and the fixture resets that count in SetUp and requires zero in TearDown,
 * which catches leaks and extra releases. The tests also cover holding through FOPtr,
 * position-based insertion and search, node blocks, detaching, the iterator and archiving.
 */
#include <gtest/gtest.h>

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/FOPtr.h"
#include "tests/canvas/support/CanvasTestSupport.h"

namespace {

// A shape that counts the live instances of its kind.
class CountedShape : public CFODrawShape {
 public:
  CountedShape() { ++alive; }
  static int alive;

 protected:
  // The destructor is protected, so test code can only end a shape through Release.
  ~CountedShape() override { --alive; }
};
int CountedShape::alive = 0;

class CFOCompListFixture : public testing::Test {
 protected:
  void SetUp() override { CountedShape::alive = 0; }
  void TearDown() override { EXPECT_EQ(CountedShape::alive, 0); }
};

// The count a holder would see: add and give back one reference.
int CountOf(FOIUnknown* object) {
  // AddRef returns the new count, so subtracting one gives the count before the probe. With two
  // holders, AddRef returns 3 and the result is 2.
  const int count = object->AddRef() - 1;
  object->Release();
  return count;
}

}  // namespace

TEST(FOIUnknown, NewObjectStartsAtZeroAndTheLastReleaseDeletes) {
  // This is a plain TEST rather than the fixture, so the counter is reset by hand.
  CountedShape::alive = 0;
  FOIUnknown* shape = new CountedShape;
  EXPECT_EQ(shape->AddRef(), 1);
  EXPECT_EQ(shape->Release(), 0);
  EXPECT_EQ(CountedShape::alive, 0);

  FOIUnknown* idle = new CountedShape;
  EXPECT_EQ(idle->Release(), -1);  // from 0 nothing is deleted
  EXPECT_EQ(CountedShape::alive, 1);
  // The count goes from -1 back to 0 and then to 1, and the next Release to 0 deletes the shape.
  EXPECT_EQ(idle->AddRef(), 0);
  EXPECT_EQ(idle->AddRef(), 1);
  EXPECT_EQ(idle->Release(), 0);
  EXPECT_EQ(CountedShape::alive, 0);
}

TEST_F(CFOCompListFixture, ReferencesFollowInsertionsAndRemovals) {
  CFOCompList board, action;
  FOIUnknown* shape = new CountedShape;
  const POSITION first = board.AddTail(shape);
  board.AddTail(shape);
  EXPECT_EQ(CountOf(shape), 2);
  board.RemoveAt(first);
  EXPECT_EQ(board.GetCount(), 1);
  EXPECT_EQ(CountOf(shape), 1);

  action.AddTail(shape);
  board.RemoveAll();
  EXPECT_EQ(CountedShape::alive, 1);
  EXPECT_EQ(CountOf(shape), 1);
  action.RemoveAll();
  EXPECT_EQ(CountedShape::alive, 0);
}

// Once the FOPtr goes out of scope the list holds the only reference. Copying the list adds one
// reference per entry, while both lists share the same pointer.
TEST_F(CFOCompListFixture, CreatorHoldsAReferenceWhileHandingOn) {
  CFOCompList list;
  {
    FOPtr<CFODrawShape> shape(new CountedShape);
    list.AddTail(shape.Get());
    EXPECT_EQ(CountOf(shape.Get()), 2);
  }
  EXPECT_EQ(CountOf(list.GetHead()), 1);
  CFOCompList copy;
  copy.AddTailList(&list);
  EXPECT_EQ(CountOf(list.GetHead()), 2);
  EXPECT_EQ(copy.GetHead(), list.GetHead());
}

TEST_F(CFOCompListFixture, InsertFindAndOrder) {
  CFOCompList list;
  FOIUnknown* a = new CountedShape;
  FOIUnknown* b = new CountedShape;
  FOIUnknown* c = new CountedShape;
  const POSITION pb = list.AddTail(b);
  // A null position inserts at the head for InsertBefore and at the tail for InsertAfter.
  list.InsertBefore(nullptr, a);
  list.InsertAfter(nullptr, c);
  EXPECT_EQ(list.GetHead(), a);
  EXPECT_EQ(list.GetTail(), c);
  list.InsertAfter(pb, a);  // a b a c
  EXPECT_EQ(list.Find(a), list.GetHeadPosition());
  // The search starts after the given position, so starting at the head skips the first a and
  // finds the second.
  const POSITION second = list.Find(a, list.GetHeadPosition());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(list.Find(b, pb), nullptr);  // b lies only before the start
  EXPECT_EQ(list.Find(c, second), list.GetTailPosition());

  std::vector<FOIUnknown*> walked;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    FOIUnknown* object = list.GetNext(pos);
    walked.push_back(object);
    if (object == a) list.RemoveAt(at);  // removal during the walk keeps the next position
  }
  EXPECT_EQ(walked, (std::vector<FOIUnknown*>{a, b, a, c}));
  EXPECT_EQ(list.GetCount(), 2);
  std::vector<FOIUnknown*> backwards;
  for (POSITION pos = list.GetTailPosition(); pos != nullptr;) backwards.push_back(list.GetPrev(pos));
  EXPECT_EQ(backwards, (std::vector<FOIUnknown*>{c, b}));
}

TEST_F(CFOCompListFixture, NodeBlocksComeAndGoWithTheNodes) {
  // With block size 2 the second block appears at the third node, and blocks stay until the last
  // node goes. With block size 0, each of the two nodes got its own block.
  CFOCompList list(2);
  FOIUnknown* shape = new CountedShape;
  // hold keeps the shape alive while the list releases its references.
  FOPtr<FOIUnknown> hold(shape);
  EXPECT_EQ(list.GetBlockCount(), 0);
  list.AddTail(shape);
  list.AddTail(shape);
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.AddTail(shape);
  EXPECT_EQ(list.GetBlockCount(), 2);
  list.RemoveAt(list.GetHeadPosition());
  list.RemoveAt(list.GetHeadPosition());
  EXPECT_EQ(list.GetBlockCount(), 2);
  list.RemoveAt(list.GetHeadPosition());
  EXPECT_EQ(list.GetBlockCount(), 0);
  list.AddHead(shape);
  EXPECT_EQ(list.GetBlockCount(), 1);
  CFOCompList zero(0);
  zero.AddTail(shape);
  zero.AddTail(shape);
  EXPECT_EQ(zero.GetBlockCount(), 2);
}

TEST_F(CFOCompListFixture, DetachAllHandsTheReferencesToTheCaller) {
  CFOCompList list;
  FOIUnknown* shape = new CountedShape;
  list.AddTail(shape);
  // DetachAll empties the list without releasing, so the test gives back the remaining reference
  // itself.
  list.DetachAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(CountOf(shape), 1);
  shape->Release();
}

TEST_F(CFOCompListFixture, IteratorWalksAndRemoves) {
  CFOCompList list;
  CFOCompIterator empty(&list);
  EXPECT_FALSE(empty.MoveFirst());
  EXPECT_EQ(empty.GetCurrent(), nullptr);

  FOIUnknown* a = new CountedShape;
  FOIUnknown* b = new CountedShape;
  list.AddTail(a);
  list.AddTail(b);
  CFOCompIterator it;
  it.SetList(&list);
  EXPECT_EQ(it.GetCurrent(), a);
  it.MoveNext();
  EXPECT_EQ(it.GetCurrent(), b);
  it.SetList(&list);  // the same list: the position stays
  EXPECT_EQ(it.GetCurrent(), b);
  // Removing the current entry releases it and leaves no current object until the iterator moves
  // again.
  it.RemoveCurrent();
  EXPECT_EQ(it.GetCurrent(), nullptr);
  EXPECT_EQ(CountedShape::alive, 1);
  EXPECT_TRUE(it.MoveLast());
  EXPECT_EQ(it.GetCurrent(), a);
  it.RemoveCurrent();
  EXPECT_FALSE(it.MoveFirst());
  EXPECT_EQ(CountedShape::alive, 0);
}

TEST_F(CFOCompListFixture, ArchiveWritesACountAndLoadingAppends) {
  CFOCompList list;
  list.AddTail(new CFODrawShape);
  list.AddTail(new CFODrawShape);
  const canvas_test::Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
  ASSERT_GE(bytes.size(), 2u);
  // The first two bytes hold the count, 2.
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);

  CFOCompList loaded;
  FOIUnknown* existing = new CountedShape;
  loaded.AddTail(existing);
  // Loading appends after the existing entry, and each loaded shape is held only by the list.
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  ASSERT_EQ(loaded.GetCount(), 3);
  EXPECT_EQ(loaded.GetHead(), existing);
  EXPECT_EQ(CountOf(loaded.GetTail()), 1);
  EXPECT_TRUE(loaded.GetTail()->IsKindOf(RUNTIME_CLASS(CFODrawShape)));
}

TEST_F(CFOCompListFixture, ANonShapeInTheArchiveEndsTheLoadKeepingWhatCameBefore) {
  CFOCompList list;
  list.AddTail(new CFODrawShape);
  canvas_test::Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) {
    ar.WriteCount(2);
    ar.WriteObject(list.GetHead());
    CFOMatrix matrix;
    ar.WriteObject(&matrix);
  });
  CFOCompList loaded;
  // The archive exception is checked and deleted here and then rethrown as an int, so EXPECT_THROW
  // sees a throw without leaking the exception object.
  EXPECT_THROW(
      {
        try {
          canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        } catch (CArchiveException* e) {
          EXPECT_EQ(e->m_cause, CArchiveException::badClass);
          e->Delete();
          throw 1;
        }
      },
      int);
  EXPECT_EQ(loaded.GetCount(), 1);
}
