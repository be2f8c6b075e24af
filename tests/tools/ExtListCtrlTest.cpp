// The panes' reorderable list: moving the selected rows with every column, image and record, the
// column sort by the records' texts and files dropped on the list reaching its parent.
#include <memory>
#include <string>
#include <vector>

#include "app/CTRItemData.h"
#include "framework/ui/AfxMsgMap.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CExtListCtrl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// The list's parent: keeps the paths of the files dropped on it.
class DropParent : public CWnd {
 public:
  // Filled by OnDropFiles in the order DragQueryFileW reports the files; the drop test compares it
  // with the list of paths handed to DropFiles, so order and length both matter.
  std::vector<std::u16string> dropped;

 protected:
  void OnDropFiles(HDROP hDropInfo) {
    // The index 0xFFFFFFFF with a null buffer makes DragQueryFileW return the number of files
    // rather than a name, so the loop below runs once per dropped file and not at all when none
    // were dropped.
    const UINT count = DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // A first call with a null buffer yields the path's length without its terminator, so the
      // string is sized exactly to the path; the second call's size adds one for the terminator.
      // For the 309-character path of the drop test that is 310, so nothing is cut at the classic
      // 260-character limit.
      std::u16string path(DragQueryFileW(hDropInfo, i, nullptr, 0), u'\0');
      DragQueryFileW(hDropInfo, i, path.data(), static_cast<UINT>(path.size() + 1));
      dropped.push_back(path);
    }
    // Releases the drop handle only after every name has been copied, since the handle is needed
    // for each query above.
    DragFinish(hDropInfo);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DropParent, CWnd)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

class ExtList : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"List", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                 nullptr, nullptr));
    // The list fills the parent's 400 x 300 client area, so a drop at screen (150, 150) lands on
    // the list, 50 pixels in from the parent's corner at (100, 100).
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 400, 300), &parent_,
                             500));
    list_.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
    list_.InsertColumn(1, u"Type", LVCFMT_LEFT, 50);
  }
  void TearDown() override {
    list_.DestroyWindow();
    parent_.DestroyWindow();
    ToolsTest::TearDown();
  }
  // Rows "r0".. with the type "t0".., image 10 + i and a record named as the row.
  void AddRows(int n) {
    // Row i is inserted at index i with image 10 + i, so row 2 reads "r2/t2/12/r2"; the record
    // goes into records_ because the list keeps only its raw address.
    for (int i = 0; i < n; ++i) {
      auto record = std::make_unique<CTRItemData>();
      record->m_strListName = Wide("r" + std::to_string(i));
      const int at = list_.InsertItem(i, record->m_strListName, 10 + i);
      list_.SetItemText(at, 1, Wide("t" + std::to_string(i)));
      list_.SetItemData(at, reinterpret_cast<DWORD_PTR>(record.get()));
      records_.push_back(std::move(record));
    }
  }
  void Select(const std::vector<int>& rows) {
    // Clears every row before selecting, so the result does not depend on the order of `rows` or
    // on an earlier selection.
    for (int i = 0; i < list_.GetItemCount(); ++i) list_.SetItemState(i, 0, LVIS_SELECTED);
    for (int i : rows) list_.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    // GetNextItem starting from -1 walks the selected rows upward by index; with nothing selected
    // the vector stays empty.
    for (int i = list_.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list_.GetNextItem(i, LVNI_SELECTED)) rows.push_back(i);
    return rows;
  }
  // Each row as "name/type/image/record name": what must travel together.
  std::string Rows() const {
    std::string text;
    for (int i = 0; i < list_.GetItemCount(); ++i) {
      const auto* record = reinterpret_cast<const CTRItemData*>(list_.GetItemData(i));
      // "-" marks a row with no record, so a row that lost its record during a move shows up in
      // the comparison.
      text += (i ? " " : "") + Utf8(list_.GetItemText(i, 0)) + "/" + Utf8(list_.GetItemText(i, 1)) + "/" +
              std::to_string(list_.GetItemImage(i, 0)) + "/" + (record ? Utf8(record->m_strListName) : "-");
    }
    return text;
  }

  DropParent parent_;
  CExtListCtrl list_;
  std::vector<std::unique_ptr<CTRItemData>> records_;
};

TEST_F(ExtList, MovesTheSelectedRowsWithTheirColumnsImagesAndRecords) {
  enum Direction { kUp, kDown };
  const struct {
    Direction direction;
    std::vector<int> selected;
    std::string order;  // the rows' original numbers after the move
    std::vector<int> selectedAfter;
  } rows[] = {
      {kUp, {0, 1}, "01234", {0, 1}},   // packed at the top: nothing moves
      {kUp, {0, 3}, "01324", {0, 2}},   // only the free row moves
      {kUp, {2, 3}, "02314", {1, 2}},   // a block keeps its order
      {kUp, {1, 4}, "10243", {0, 3}},
      {kUp, {}, "01234", {}},
      {kDown, {4}, "01234", {4}},       // packed at the bottom
      {kDown, {1, 2}, "03124", {2, 3}},
      {kDown, {0, 4}, "10234", {1, 4}},
      {kDown, {3, 4}, "01234", {3, 4}},
  };
  for (const auto& r : rows) {
    // The rows go before their records are freed, so no row ever points at a deleted record.
    list_.DeleteAllItems();
    records_.clear();
    AddRows(5);
    Select(r.selected);
    if (r.direction == kUp)
      list_.MoveSelectedUp();
    else
      list_.MoveSelectedDown();
    std::string expected;
    for (char c : r.order) {
      const std::string n(1, c);
      // Builds the expected row from the original number, e.g. '3' gives "r3/t3/13/r3".
      expected += (expected.empty() ? "" : " ") + ("r" + n) + "/t" + n + "/" + std::to_string(10 + (c - '0')) + "/r" + n;
    }
    EXPECT_EQ(Rows(), expected) << (r.direction == kUp ? "up " : "down ") << r.order;
    EXPECT_EQ(Selected(), r.selectedAfter) << r.order;
  }
}

TEST_F(ExtList, CollectsTheSelectedRowsInIndexOrder) {
  AddRows(4);
  // Selected out of order on purpose: the collected rows must still come back as index 1, then
  // index 3.
  Select({3, 1});
  std::vector<CExtListRow> rows;
  list_.GetSelectedRows(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].nIndex, 1);
  EXPECT_EQ(rows[0].lParam, reinterpret_cast<LPARAM>(records_[1].get()));
  EXPECT_EQ(rows[0].nImage, 11);
  ASSERT_EQ(rows[0].columns.size(), 2u);
  EXPECT_EQ(Utf8(rows[0].columns[1].strText), "t1");
  EXPECT_EQ(rows[1].nIndex, 3);
}

TEST_F(ExtList, SortsByTheRecordsTextsCodeUnitByCodeUnit) {
  // The rows' own texts are the opposite of the records', so the sort can only follow the records.
  const struct {
    const char16_t* name;
    const char16_t* type;
  } records[] = {{u"b", u"2"}, {u"\u00e9", u"10"}, {u"B", u"1"}, {u"a", u"Z"}};
  for (const auto& r : records) {
    auto record = std::make_unique<CTRItemData>();
    record->m_strListName = r.name;
    record->m_strListType = r.type;
    // The rows get only a name and no second column, so sorting by column 1 can only use the
    // records' type texts.
    const int at = list_.InsertItem(list_.GetItemCount(), r.name);
    list_.SetItemData(at, reinterpret_cast<DWORD_PTR>(record.get()));
    records_.push_back(std::move(record));
  }
  auto names = [&] {
    std::u16string text;
    for (int i = 0; i < list_.GetItemCount(); ++i)
      text += std::u16string(reinterpret_cast<const CTRItemData*>(list_.GetItemData(i))->m_strListName) + u" ";
    return text;
  };
  list_.Sort(0);
  // Code units compare as numbers: 'B' (0x42) < 'a' (0x61) < 'b' (0x62) < 'é' (0xE9).
  EXPECT_EQ(names(), u"B a b \u00e9 ");
  list_.Sort(0, FALSE);
  EXPECT_EQ(names(), u"\u00e9 b a B ");
  // The texts compare as strings, not numbers, so "10" comes before "2".
  list_.Sort(1);  // "1" < "10" < "2" < "Z"
  EXPECT_EQ(names(), u"B \u00e9 b a ");
}

TEST_F(ExtList, FilesDroppedOnTheListReachItsParentInDropOrder) {
  // Only the list is registered for drops, so paths reaching the parent's handler show that the
  // list hands them on.
  DragAcceptFiles(list_.m_hWnd, TRUE);
  const std::u16string longPath = u"/tmp/" + std::u16string(300, u'x') + u".wav";
  wt::DropFiles({u"/tmp/b.mp3", longPath, u"/tmp/a.wav"}, 150, 150);
  wt::PumpMessages();
  EXPECT_EQ(parent_.dropped, (std::vector<std::u16string>{u"/tmp/b.mp3", longPath, u"/tmp/a.wav"}));
}

}  // namespace
