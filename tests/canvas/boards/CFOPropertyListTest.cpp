/*
 * Tests the list that holds a board's or a shape's property objects. TaggedProperties gives
 * objects that carry an id and a tag, count their own deletions and take only the value id equal
 * to their tag. Contents prints a list in order, so each case can compare the whole list after one
 * change. The change cases each start from the same three objects that Fill adds, call one method,
 * then check its BOOL result and the list left behind. Other tests check ownership through the
 * deletion counter, lookup and value routing, reversed copies, the stored bytes, and which holder
 * marks its board modified.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/CFOPropertyList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Expect;
using canvas_test::StoreBytes;

namespace {

// A property object with an id and a tag that tells copies apart; it counts deletions and can
// refuse to clone.
class TaggedProperties : public CFOBaseProperties {
 public:
  // With clones set to false, Clone returns nullptr. The "add what does not clone" case needs this
  // to see Add fail and leave the list unchanged.
  TaggedProperties(int id, int tag, bool clones = true) : CFOBaseProperties(id), m_tag(tag), m_clones(clones) {}
  TaggedProperties(const TaggedProperties&) = default;
  // deleted is shared by every TaggedProperties in the program. Only the ownership test reads it,
  // and it resets it to zero first.
  ~TaggedProperties() override { ++deleted; }
  CFOBaseProperties* Clone() const override { return m_clones ? new TaggedProperties(*this) : nullptr; }
  // Only the property id equal to m_tag is accepted, and the value's integer is kept. A set sent
  // to the whole list therefore shows which object took it.
  BOOL SetPropValue(const int& propId, const CFOPropertyValue& value) override {
    if (propId != m_tag) return FALSE;
    m_taken = value.m_nValue;
    return TRUE;
  }
  // Reads back only for its own tag and returns the last integer set, which is 0 if none was set.
  BOOL GetPropValue(CFOPropertyValue& value, const int& propId) const override {
    if (propId != m_tag) return FALSE;
    value.m_nValue = m_taken;
    return TRUE;
  }
  static inline int deleted = 0;
  int m_tag;
  bool m_clones;
  int m_taken = 0;
};

// The list as "id:tag" pairs, head first.
std::string Contents(const CFOPropertyList& list) {
  std::string text;
  // GetNext returns the object at pos and moves pos forward. The walk ends once pos comes back
  // nullptr after the tail.
  for (POSITION pos = list.GetList().GetHeadPosition(); pos != nullptr;) {
    const auto* p = dynamic_cast<const TaggedProperties*>(list.GetList().GetNext(pos));
    if (!text.empty()) text += ' ';
    // An object of any other type prints as "?", so it makes the string comparison fail.
    text += p != nullptr ? std::to_string(p->GetObjectId()) + ":" + std::to_string(p->m_tag) : "?";
  }
  return text;
}

// 1:1 1:2 2:3, with the second object of id 1 only as a stored list can bring it.
void Fill(CFOPropertyList& list) {
  // AddTail appends as given. This is how the second object with id 1 gets in, which Add would
  // refuse.
  list.AddTail(new TaggedProperties(1, 1));
  list.AddTail(new TaggedProperties(1, 2));
  list.AddTail(new TaggedProperties(2, 3));
}

}  // namespace

TEST(CFOPropertyList, ChangesKeepOneObjectPerIdAndSayWhetherTheyChanged) {
  struct Case {
    const char* name;
    std::function<BOOL(CFOPropertyList&)> change;
    BOOL result;
    const char* after;
  };
  // seven has an id not in the list, one has an id already present, and refuses has a new id but
  // will not clone. All three stay with the caller, because Add and Replace work from clones.
  const TaggedProperties seven(7, 9), one(1, 8), refuses(7, 9, false);
  const std::vector<Case> cases = {
      {"add a new id", [&](CFOPropertyList& l) { return l.Add(&seven); }, TRUE, "1:1 1:2 2:3 7:9"},
      {"add a present id", [&](CFOPropertyList& l) { return l.Add(&one); }, FALSE, "1:1 1:2 2:3"},
      {"add nothing", [](CFOPropertyList& l) { return l.Add(nullptr); }, FALSE, "1:1 1:2 2:3"},
      {"add what does not clone", [&](CFOPropertyList& l) { return l.Add(&refuses); }, FALSE, "1:1 1:2 2:3"},
      {"attach a new id", [](CFOPropertyList& l) { return l.Attach(new TaggedProperties(7, 9)); }, TRUE,
       "1:1 1:2 2:3 7:9"},
      {"attach a present id", [](CFOPropertyList& l) { return l.Attach(new TaggedProperties(2, 9)); }, FALSE,
       "1:1 1:2 2:3"},
      {"remove takes the last of an id", [](CFOPropertyList& l) { return l.Remove(1); }, TRUE, "1:1 2:3"},
      {"remove an absent id", [](CFOPropertyList& l) { return l.Remove(7); }, FALSE, "1:1 1:2 2:3"},
      {"replace takes the first of an id", [&](CFOPropertyList& l) { return l.Replace(&one); }, TRUE,
       "1:8 1:2 2:3"},
      {"replace an absent id", [&](CFOPropertyList& l) { return l.Replace(&seven); }, FALSE, "1:1 1:2 2:3"},
      {"replace with nothing", [](CFOPropertyList& l) { return l.Replace(nullptr); }, FALSE, "1:1 1:2 2:3"},
  };
  // Each case builds a new, freshly filled list, so no change carries over to the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFOPropertyList list;
    Fill(list);
    EXPECT_EQ(c.change(list), c.result);
    EXPECT_EQ(Contents(list), c.after);
  }
}

TEST(CFOPropertyList, OwnsItsObjectsAndNeverTheCallers) {
  TaggedProperties kept(7, 9);
  // The counter is reset after kept is built. kept is destroyed only when the test returns, so it
  // never shows in the counts.
  TaggedProperties::deleted = 0;
  {
    CFOPropertyList list;
    Fill(list);
    EXPECT_TRUE(list.Add(&kept));
    EXPECT_EQ(TaggedProperties::deleted, 0);
    EXPECT_NE(list.Find(7), &kept);  // a clone
    EXPECT_FALSE(list.Attach(new TaggedProperties(2, 0)));
    EXPECT_EQ(TaggedProperties::deleted, 1);  // the attached object, refused
    // Replace deletes the clone of id 7 added above and puts a new clone in its place, which is
    // why the count goes up by one.
    EXPECT_TRUE(list.Replace(&kept));
    EXPECT_EQ(TaggedProperties::deleted, 2);  // the replaced clone
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(TaggedProperties::deleted, 3);
    EXPECT_EQ(list.GetCount(), 3);
  }
  // Trace: 3 filled plus 1 clone gives 4. The refused attach takes none of these. Replace swaps 1
  // for 1, and Remove drops 1, leaving 3. The list's destruction then deletes those 3, for 6 in
  // all.
  EXPECT_EQ(TaggedProperties::deleted, 6);  // the three left, with the list
}

TEST(CFOPropertyList, FindsAndRoutesValuesInListOrder) {
  CFOPropertyList list;
  Fill(list);
  // With two objects of id 1, Find returns the head one, whose tag is 1.
  EXPECT_EQ(dynamic_cast<TaggedProperties*>(list.Find(1))->m_tag, 1);
  EXPECT_EQ(list.Find(7), nullptr);

  // Each object takes the value whose id is its tag; tag 3 is the third object's alone.
  CFOPropertyValue value;
  value.m_nValue = 42;
  // Only the third object, 2:3, accepts id 3. Id 4 matches no tag, so both the set and the get for
  // it report FALSE.
  EXPECT_TRUE(list.SetPropValue(3, value));
  EXPECT_FALSE(list.SetPropValue(4, value));
  CFOPropertyValue read;
  EXPECT_TRUE(list.GetPropValue(read, 3));
  EXPECT_EQ(read.m_nValue, 42);
  EXPECT_FALSE(list.GetPropValue(read, 4));
}

TEST(CFOPropertyList, CopiesHoldTheObjectsReversedAsClones) {
  CFOPropertyList source;
  Fill(source);
  CFOPropertyList copy;
  copy.AddTail(new TaggedProperties(9, 9));
  // The copy's own 9:9 object is gone afterwards, so the copy replaces the old contents instead of
  // appending to them.
  copy.CopyReversedFrom(source);
  EXPECT_EQ(Contents(copy), "2:3 1:2 1:1");
  // The two lists hold different objects for id 2, so the copy is made of clones and not shared
  // pointers.
  EXPECT_NE(copy.Find(2), source.Find(2));
  // Copying from an empty temporary empties the list.
  copy.CopyReversedFrom(CFOPropertyList());
  EXPECT_EQ(copy.GetCount(), 0);
}

TEST(CFOPropertyList, StoresItsCountThenEachObject) {
  // An empty list stores only its count, as a DWORD of 0. With one object, the class record
  // follows the count, and then that object's id.
  EXPECT_EQ(StoreBytes([](CArchive& ar) { CFOPropertyList().Store(ar); }), Expect().Dword(0).bytes());
  CFOPropertyList list;
  list.AddTail(new CFOBaseProperties(5001));
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { list.Store(ar); }),
            Expect().Dword(1).NewClass("CFOBaseProperties").Dword(5001).bytes());
}

// The one difference between the two holders, on purpose: adding a property object to a board is
// an edit of the lecture and marks the board modified, while the hand-over (attach) and removal
// leave the flag; a shape's list marks nothing, not even the board it is on, and tells the
// order-number cache of every change instead.
TEST(CFOPropertyList, OnlyABoardsAddMarksItModified) {
  CFODataModel board;
  CFOPageProperties page, other;
  board.SetModifiedFlag(FALSE);
  // Attaching a fresh page property object leaves the flag cleared, and so does removing it by id
  // on the next line.
  EXPECT_TRUE(board.AttachProperties(new CFOPageProperties()));
  EXPECT_FALSE(board.IsModified());
  EXPECT_TRUE(board.RemoveProperties(FO_PAGE_PROPERTIES_ID));
  EXPECT_FALSE(board.IsModified());
  EXPECT_TRUE(board.AddProperties(&page));
  EXPECT_TRUE(board.IsModified());
  board.SetModifiedFlag(FALSE);
  // A second page object has an id that is already present, so the Add is refused and the flag
  // stays cleared.
  EXPECT_FALSE(board.AddProperties(&other));
  EXPECT_FALSE(board.IsModified());

  FOPtr<CFODrawShape> shape(new CFORectShape());
  shape->Create(CRect(0, 0, 10, 10), CString());
  // The shape sits on the board, so a change to the shape that marked the board would show in
  // IsModified.
  board.InsertShape(shape.Get());
  board.SetModifiedFlag(FALSE);
  TaggedProperties tagged(6000, 1);
  const struct {
    const char* name;
    std::function<BOOL()> change;
  } shapeChanges[] = {
      {"add", [&] { return shape->AddProperties(&tagged); }},
      {"replace", [&] { return shape->ReplaceProperties(&tagged); }},
      {"remove", [&] { return shape->RemoveProperties(6000); }},
      {"attach", [&] { return shape->AttachProperties(new TaggedProperties(6001, 1)); }},
  };
  for (const auto& c : shapeChanges) {
    SCOPED_TRACE(c.name);
    // Each change must move the order epoch. Comparing with its value just before the change shows
    // this, whatever the value was.
    const unsigned epoch = CFOCompProperties::GetOrderEpoch();
    EXPECT_TRUE(c.change());
    EXPECT_NE(CFOCompProperties::GetOrderEpoch(), epoch);
    EXPECT_FALSE(board.IsModified());
  }
  board.RemoveShape(shape.Get());
}
