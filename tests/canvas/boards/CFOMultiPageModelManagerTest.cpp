/*
 * Tests the manager that keeps an ordered list of multi-page boards, gives each one a page id and
 * a caption, tracks the current board and tells observers about changes. Ids take the lowest free
 * number from 1000, and captions count Page0, Page1 and so on. Removing a board passes the current
 * mark to a neighbour and sends a single notice. The stored form is the board count followed by
 * each board; loading rebuilds the boards, bound to the loading manager, with none current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/core/CArchive.h"
#include "tests/canvas/boards/BoardTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;

namespace {

// Page ids of the boards, in list order.
std::vector<int> PageIds(const CFOMultiPageModelManager& manager) {
  std::vector<int> ids;
  for (POSITION pos = manager.GetPageList().GetHeadPosition(); pos != nullptr;)
    ids.push_back(static_cast<CFOMultiPageModel*>(manager.GetPageList().GetNext(pos))->GetPageProperties()->GetPageId());
  return ids;
}

}  // namespace

TEST(CFOMultiPageModelManager, NewManager) {
  CFOMultiPageModelManager manager;
  EXPECT_EQ(manager.GetNextFreePageId(), 1000);
  EXPECT_EQ(manager.GetUniquePageCaption(), CString(u"Page0"));
  EXPECT_FALSE(manager.MoveFirstPage());
  EXPECT_EQ(manager.GetMaxPageHeight(), 0);
  EXPECT_FALSE(manager.IsModified());
  // An empty manager stores only a zero count.
  EXPECT_EQ(canvas_test::StoreBytes([&](CArchive& ar) { manager.Serialize(ar); }), (Bytes{0, 0, 0, 0}));
}

TEST(CFOMultiPageModelManager, IdsFillTheFirstGapAndCaptionsCountCaseSensitively) {
  CFOMultiPageModelManager manager;
  CFOMultiPageModel* a = manager.InsertPage(CString());
  CFOMultiPageModel* b = manager.InsertPage(CString());
  // Captions are compared case-sensitively, so page2 does not take the place of Page2.
  manager.InsertPage(u"page2");
  EXPECT_EQ(PageIds(manager), (std::vector<int>{1000, 1001, 1002}));
  EXPECT_EQ(a->GetPageCaption(), CString(u"Page0"));
  EXPECT_EQ(b->GetPageCaption(), CString(u"Page1"));
  EXPECT_EQ(manager.GetUniquePageCaption(), CString(u"Page2"));
  // The last board inserted is current, while the first still reports itself selected.
  EXPECT_EQ(manager.GetCurrentPage(), manager.FindPageById(1002));
  EXPECT_EQ(a->GetManager(), &manager);
  EXPECT_TRUE(a->GetPageProperties()->IsSelected());
  EXPECT_EQ(b->GetIdText(), CString(u"1001"));
  EXPECT_EQ(b->GetCaption(), CString(u"Page1"));

  CFOMultiPageModel* removed = b;
  manager.SetCurrentPage(a);
  // Removing a board that is not current returns the current one, a; freeing the removed board is
  // left to the caller.
  EXPECT_EQ(manager.RemovePage(removed), a);
  delete removed;
  // 1001 is free again and is the lowest gap.
  EXPECT_EQ(manager.GetNextFreePageId(), 1001);
  EXPECT_EQ(manager.GetPageByCaption(u"page2"), manager.FindPageById(1002));
  EXPECT_EQ(manager.GetPageByCaption(u"Page2"), nullptr);
  // Each board is 1059 high by default, so that is the highest.
  EXPECT_EQ(manager.GetMaxPageHeight(), 1059);

  // Before a board of another manager: appended.
  CFOMultiPageModelManager other;
  CFOMultiPageModel* foreign = other.InsertPage(CString());
  manager.InsertPageBefore(foreign, u"x");
  manager.InsertPageBefore(a, u"y");
  // Trace: the foreign board is appended and takes 1001, the first gap; the next board goes in
  // before a and takes 1003, so the order reads 1003, 1000, 1002, 1001.
  EXPECT_EQ(PageIds(manager), (std::vector<int>{1003, 1000, 1002, 1001}));
}

TEST(CFOMultiPageModelManager, RemovingChoosesTheNeighbourAndKeepsTheLastBoard) {
  struct Case {
    int removed;  // index of the board removed from A, B, C (B current)
    int current;  // index of the board current afterwards
  };
  // Removing A or C leaves B current; removing B, the current board, makes A current.
  for (const Case& c : {Case{0, 1}, Case{2, 1}, Case{1, 0}}) {
    CFOMultiPageModelManager manager;
    CFOMultiPageModel* boards[3] = {manager.InsertPage(u"A"), manager.InsertPage(u"B"), manager.InsertPage(u"C")};
    manager.SetCurrentPage(boards[1]);
    manager.SetModified(FALSE);
    std::vector<std::string> log;
    board_test::SpyObserver spy(&log, "s");
    manager.AddObserver(&spy);
    // Removal returns the new current board, sends one notice whose value is that board, and marks
    // the manager modified.
    EXPECT_EQ(manager.RemovePage(boards[c.removed]), boards[c.current]);
    EXPECT_EQ(manager.GetCurrentPage(), boards[c.current]);
    EXPECT_EQ(spy.lastValue, reinterpret_cast<LPARAM>(static_cast<CObject*>(boards[c.current])));
    EXPECT_EQ(log, std::vector<std::string>{"s:0+"});
    EXPECT_TRUE(manager.IsModified());
    // The board is no longer in the list, so a second removal returns null.
    EXPECT_EQ(manager.RemovePage(boards[c.removed]), nullptr);
    delete boards[c.removed];
    manager.RemoveObserver(&spy);
  }
  CFOMultiPageModelManager manager;
  CFOMultiPageModel* only = manager.InsertPage(CString());
  // The only board is not removed, and a null board gives null; the count stays at 1.
  EXPECT_EQ(manager.RemovePage(only), nullptr);
  EXPECT_EQ(manager.RemovePage(nullptr), nullptr);
  EXPECT_EQ(manager.GetPageCount(), 1);
}

TEST(CFOMultiPageModelManager, ModifiedFlagAsksEveryBoard) {
  CFOMultiPageModelManager manager;
  manager.InsertPage(CString());
  CFOMultiPageModel* second = manager.InsertPage(CString());
  manager.SetModified(FALSE);
  EXPECT_FALSE(manager.IsModified());
  // One board's own flag is enough to mark the manager modified, and SetModified(FALSE) clears the
  // flag on every board.
  second->SetModifiedFlag(TRUE);
  EXPECT_TRUE(manager.IsModified());
  manager.SetModified(FALSE);
  EXPECT_FALSE(second->IsModified());
  EXPECT_FALSE(manager.IsModified());
}

TEST(CFOMultiPageModelManager, RemovingAllBoardsLeavesNothingCurrent) {
  CFOMultiPageModelManager manager;
  manager.InsertPage(CString());
  manager.RemoveAllPages();
  EXPECT_EQ(manager.GetCurrentPage(), nullptr);
  // With no boards nothing can be reselected; EnsureFirstPage then adds one with the lowest id,
  // 1000, and makes it current.
  EXPECT_FALSE(manager.ReselectCurrentPage());
  manager.EnsureFirstPage();
  ASSERT_NE(manager.GetCurrentPage(), nullptr);
  EXPECT_EQ(manager.GetCurrentPage()->GetPageProperties()->GetPageId(), 1000);
}

TEST(CFOMultiPageModelManager, DyingManagerTellsAllObserversBeforeItsBoardsDie) {
  std::vector<std::string> log;
  board_test::SpyObserver a(&log, "a"), b(&log, "b"), boardSpy(&log, "board");
  {
    CFOMultiPageModelManager manager;
    CFOMultiPageModel* board = manager.InsertPage(CString());
    board->AddObserver(&boardSpy);
    manager.AddObserver(&a);
    manager.AddObserver(&b);
    // Added again, a is still told only once per notice.
    manager.AddObserver(&a);
    b.answer = FALSE;
    // The result is false because b answers FALSE, though both observers are told.
    EXPECT_FALSE(manager.NotifyCurrentPage());
  }
  // Destruction tells the manager's observers first; only then does the board's observer hear its
  // own notice.
  EXPECT_EQ(log, (std::vector<std::string>{"a:0+", "b:0+", "a:3084", "b:3084", "board:3086"}));
}

TEST(CFOMultiPageModelManager, TwoBoardsRoundTripByteForByte) {
  CFOMultiPageModelManager manager;
  manager.InsertPage(u"first");
  CFOMultiPageModel* second = manager.InsertPage(u"second");
  second->SetHeaderTexts(u"h", u"", u"");
  const Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { manager.Serialize(ar); });

  // Count 2, then the first board with its class record; the second board's class is known (0x8001).
  Expect head;
  head.Dword(2).NewClass("CFOMultiPageModel");
  // Only the head is compared; the bytes after it depend on each board's own stored form.
  ASSERT_GT(bytes.size(), head.bytes().size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.bytes().size())), head.bytes());

  CFOMultiPageModelManager loaded;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.GetPageCount(), 2);
  // A loaded manager has no current board, and the selected mark is not restored.
  EXPECT_EQ(loaded.GetCurrentPage(), nullptr);
  EXPECT_EQ(PageIds(loaded), (std::vector<int>{1000, 1001}));
  EXPECT_EQ(loaded.FindPageById(1001)->GetHeaderLeft(), CString(u"h"));
  EXPECT_EQ(loaded.FindPageById(1001)->GetManager(), &loaded);
  EXPECT_FALSE(loaded.FindPageById(1001)->GetPageProperties()->IsSelected());
  // Storing the loaded manager again gives the same bytes.
  EXPECT_EQ(canvas_test::StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

TEST(CFOMultiPageModelManager, BoardOfTheWrongClassEndsTheLoad) {
  Expect e;
  // A count of 1 followed by a class record for CFODataModel, which is not a multi-page board.
  e.Dword(1).NewClass("CFODataModel");
  CFOMultiPageModelManager manager;
  bool refused = false;
  try {
    canvas_test::LoadBytes(e.bytes(), [&](CArchive& ar) { manager.Serialize(ar); });
  } catch (CArchiveException* ex) {
    refused = ex->m_cause == CArchiveException::badClass;
    ex->Delete();
  }
  EXPECT_TRUE(refused);
  // The load throws badClass, and no board is kept.
  EXPECT_EQ(manager.GetPageCount(), 0);
}
