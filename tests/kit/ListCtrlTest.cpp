#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "kit/CBCGPListCtrl.h"
#include "platform/base/Clock.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Rows carry an index into a table of (name, kind); the comparison reads the column's text
// there, as the program's lists do with their records.
struct Row {
  std::u16string name, kind;
};
const Row kRows[] = {{u"pear", u"fruit"}, {u"apple", u"tree"}, {u"fig", u"bush"}};

class RowList : public CBCGPListCtrl {
 public:
  int OnCompareItems(LPARAM l1, LPARAM l2, int iColumn) override {
    const Row& a = kRows[l1];
    const Row& b = kRows[l2];
    const std::u16string& x = iColumn == 0 ? a.name : a.kind;
    const std::u16string& y = iColumn == 0 ? b.name : b.kind;
    return x.compare(y) < 0 ? INT_MIN : x == y ? 0 : 1;  // extreme results must be safe to reverse
  }
  std::vector<CString> Column(int sub) const {
    std::vector<CString> texts;
    for (int i = 0; i < GetItemCount(); ++i) texts.push_back(GetItemText(i, sub));
    return texts;
  }
};

TEST(BCGPListCtrl, HeaderClicksSortByTheColumnThroughOnCompareItemsAndReverse) {
  kittest::CommandHost host(100, 100, 300, 200);
  RowList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 500));
  list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
  list.InsertColumn(1, u"Kind", LVCFMT_LEFT, 100);
  for (int i = 0; i < 3; ++i) {
    list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, kRows[i].name.c_str(), 0, 0, 0, i);
    list.SetItemText(i, 1, kRows[i].kind.c_str());
  }
  host.UpdateWindow();
  kittest::Settle();
  using Texts = std::vector<CString>;
  struct Case {
    int x;  // where the header is clicked
    int column;
    BOOL ascending;
    Texts names;
  } cases[] = {
      {50, 0, TRUE, {u"apple", u"fig", u"pear"}},
      {50, 0, FALSE, {u"pear", u"fig", u"apple"}},
      {150, 1, TRUE, {u"fig", u"pear", u"apple"}},  // bush, fruit, tree
      {150, 1, FALSE, {u"apple", u"pear", u"fig"}},
  };
  for (const Case& c : cases) {
    wt::Click(100 + c.x, 100 + 5);
    kittest::Settle();
    zurerer::Clock::Advance(1000);  // the next click is no double click
    EXPECT_EQ(list.GetSortColumn(), c.column) << c.x;
    EXPECT_EQ(list.IsAscending(), c.ascending) << c.x;
    EXPECT_EQ(list.Column(0), c.names) << c.x;
  }
  // The rows keep their other columns and data.
  EXPECT_EQ(list.Column(1), (Texts{u"tree", u"fruit", u"bush"}));
  EXPECT_EQ(list.GetItemData(0), 1u);
}

}  // namespace
