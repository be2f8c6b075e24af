/*
 * Exercises the CListCtrl wrapper on a report-view list inside a popup parent. It covers columns
 * and widths, items with text, data and image indexes, a text longer than the wrapper's first read
 * buffer, the selected-item walk, image-list swapping and deleting items. Each expectation reads
 * back through a wrapper member what another member set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/CImageList.h"
#include "framework/ui/controls/CListCtrl.h"
#include "platform/window/WindowTesting.h"

namespace {

TEST(ListCtrl, MembersDriveTheListControl) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CListCtrl list;
  // LVS_SHAREIMAGELISTS keeps the control from destroying the image lists it is given, so images
  // alone owns its list.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, CRect(0, 0, 300, 200), &parent, 504));
  EXPECT_EQ(list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120), 0);
  EXPECT_EQ(list.InsertColumn(1, u"Path", LVCFMT_LEFT, 100), 1);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  EXPECT_TRUE(list.SetColumnWidth(1, 90));
  EXPECT_EQ(list.GetColumnWidth(1), 90);
  // A text longer than the first buffer the wrapper tries.
  CString longText;
  for (int i = 0; i < 300; ++i) longText += u"w";
  // This overload takes the mask, index, text, state, state mask, image and item data. The final
  // 11 becomes the item data read back below.
  EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, u"one", 0, 0, 0, 11), 0);
  EXPECT_EQ(list.InsertItem(1, u"two"), 1);
  // The third argument is image index 3, checked through GetItem below.
  EXPECT_EQ(list.InsertItem(2, longText, 3), 2);
  EXPECT_TRUE(list.SetItemText(1, 1, u"/tmp/two"));
  EXPECT_EQ(list.GetItemText(1, 1), CString(u"/tmp/two"));
  EXPECT_EQ(list.GetItemText(2, 0), longText);
  EXPECT_EQ(list.GetItemData(0), 11u);
  EXPECT_TRUE(list.SetItemData(1, 22));
  EXPECT_EQ(list.GetItemData(1), 22u);
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = 2;
  EXPECT_TRUE(list.GetItem(&item));
  EXPECT_EQ(item.iImage, 3);
  // Selection walk.
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  std::vector<int> walked;
  // GetNextSelectedItem returns the index at pos and advances it. Selected items come back in
  // ascending order, and pos becomes null after the last.
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) walked.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(walked, (std::vector<int>{0, 2}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
  // Image lists: the setter answers the one set before.
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
  EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
  EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), images.GetSafeHandle());
  EXPECT_EQ(list.GetImageList(LVSIL_SMALL), images.GetSafeHandle());
  // Deleting item 0 leaves two items, and DeleteAllItems then empties the list.
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  // The child list is destroyed before its parent.
  list.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
