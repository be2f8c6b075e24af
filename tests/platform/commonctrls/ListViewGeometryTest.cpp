// Where the list view's items lie and what is under a point, from a frame and the list's state
// alone: no window is made.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "platform/window/controls/ListViewGeometry.h"

namespace {

using zurerer::controls::ListFrame;
using zurerer::controls::ListHitTest;
using zurerer::controls::ListKeyGrid;
using zurerer::controls::ListKeyGridOf;
using zurerer::controls::ListLineCount;
using zurerer::controls::ListViewColumn;
using zurerer::controls::ListViewItem;
using zurerer::controls::ListViewState;

// Image lists are only looked at for being there.
HIMAGELIST SomeImages() { return reinterpret_cast<HIMAGELIST>(static_cast<std::uintptr_t>(0x10)); }

ListViewState Items(int count) {
  ListViewState s;
  s.items.resize(static_cast<std::size_t>(count));
  for (ListViewItem& it : s.items) it.subs.resize(1);
  s.headerHeight = 20;
  s.rowHeight = 18;
  s.iconCellHeight = 70;
  return s;
}

struct Hit {
  const char* name;
  POINT pt;
  int item;
  int subItem;
  UINT flags;
};

void ExpectHits(const ListFrame& f, const ListViewState& s, const Hit* hits, std::size_t n, const char* setup) {
  for (std::size_t k = 0; k < n; ++k) {
    const Hit& h = hits[k];
    LVHITTESTINFO info{};
    info.pt = h.pt;
    info.iItem = 99;
    info.iSubItem = 99;
    EXPECT_EQ(ListHitTest(f, s, info), h.item) << setup << ": " << h.name;
    EXPECT_EQ(info.iItem, h.item) << setup << ": " << h.name;
    EXPECT_EQ(info.iSubItem, h.subItem) << setup << ": " << h.name;
    EXPECT_EQ(info.flags, h.flags) << setup << ": " << h.name;
  }
}

// A report view of 300 x 200 with a 20-pixel header, rows of 18, columns of 100 and 80 and small
// images of 16 x 16: row i spans y 20 + 18i to 38 + 18i, its icon x 2-18, its label from x 20.
TEST(ListViewGeometryTest, ReportViewHitTestsNameTheRowCellAndPart) {
  const ListFrame frame{true, true, 300, 200, SIZE{16, 16}};
  ListViewState s = Items(4);
  s.columns = {ListViewColumn{u"Name", 100}, ListViewColumn{u"Size", 80}};
  s.small = SomeImages();
  const Hit hits[] = {
      {"icon", {5, 25}, 0, 0, LVHT_ONITEMICON},
      {"left of the icon", {1, 25}, 0, 0, LVHT_ONITEM},
      {"label", {50, 40}, 1, 0, LVHT_ONITEMLABEL},
      {"second column", {120, 60}, 2, 1, LVHT_ONITEMLABEL},
      {"right of the columns", {250, 60}, -1, 0, LVHT_NOWHERE},
      {"below the items", {50, 150}, -1, 0, LVHT_NOWHERE},
      {"over the header", {50, 10}, -1, 0, LVHT_ABOVE},
      {"below the client area", {50, 200}, -1, 0, LVHT_BELOW},
      {"left of the client area", {-1, 50}, -1, 0, LVHT_TOLEFT},
      {"right of the client area", {300, 50}, -1, 0, LVHT_TORIGHT},
      {"above and left at once", {-1, 5}, -1, 0, LVHT_ABOVE | LVHT_TOLEFT},
  };
  ExpectHits(frame, s, hits, std::size(hits), "report");

  // Scrolled down a row and 30 pixels right: row 0 shows item 1, column 1 starts at x 70.
  s.topLine = 1;
  s.xScroll = 30;
  const Hit scrolled[] = {
      {"label under the old icon", {5, 25}, 1, 0, LVHT_ONITEMLABEL},
      {"second column moved left", {80, 25}, 1, 1, LVHT_ONITEMLABEL},
      {"past the moved columns", {160, 25}, -1, 0, LVHT_NOWHERE},
  };
  ExpectHits(frame, s, scrolled, std::size(scrolled), "scrolled");

  // Without small images the label starts two pixels in.
  s = Items(4);
  s.columns = {ListViewColumn{u"Name", 100}};
  const Hit plain[] = {
      {"label from x 2", {5, 25}, 0, 0, LVHT_ONITEMLABEL},
      {"the first pixels", {1, 25}, 0, 0, LVHT_ONITEM},
  };
  ExpectHits(ListFrame{true, true, 300, 200, SIZE{0, 0}}, s, plain, std::size(plain), "no images");
}

// An icon view 230 wide holds three cells of 75 a line, 70 high: item 4 is at x 75-150, y 70-140,
// its icon x 96-128, y 72-104, its label x 76-149, y 108-138.
TEST(ListViewGeometryTest, IconViewHitTestsFindTheIconOrTheLabelInTheGrid) {
  const ListFrame frame{false, false, 230, 300, SIZE{0, 0}};
  ListViewState s = Items(5);
  s.normal = SomeImages();
  const Hit hits[] = {
      {"icon", {100, 80}, 4, 0, LVHT_ONITEMICON},
      {"label", {80, 120}, 4, 0, LVHT_ONITEMLABEL},
      {"the cell beside its icon", {80, 75}, -1, 0, LVHT_NOWHERE},
      {"label in the first line", {200, 50}, 2, 0, LVHT_ONITEMLABEL},
      {"a cell with no item", {10, 250}, -1, 0, LVHT_NOWHERE},
  };
  ExpectHits(frame, s, hits, std::size(hits), "icons");

  s.normal = nullptr;
  const Hit noImages[] = {{"where the icon would be", {100, 80}, -1, 0, LVHT_NOWHERE}};
  ExpectHits(frame, s, noImages, std::size(noImages), "icons without images");
}

TEST(ListViewGeometryTest, KeysAndScrollingCountLinesOfTheView) {
  ListViewState s = Items(5);
  ListKeyGrid report = ListKeyGridOf(ListFrame{true, true, 300, 200, SIZE{0, 0}}, s);
  EXPECT_TRUE(report.report);
  EXPECT_EQ(report.linesPerPage, 10);  // (200 - 20) / 18
  EXPECT_EQ(ListLineCount(ListFrame{true, true, 300, 200, SIZE{0, 0}}, s), 5);

  ListFrame icons{false, false, 230, 300, SIZE{0, 0}};
  ListKeyGrid grid = ListKeyGridOf(icons, s);
  EXPECT_FALSE(grid.report);
  EXPECT_EQ(grid.columns, 3);
  EXPECT_EQ(grid.linesPerPage, 4);  // 300 / 70
  EXPECT_EQ(ListLineCount(icons, s), 2);
  // Narrower than a cell still holds one icon a line, and a short view still pages by one line.
  ListFrame narrow{false, false, 40, 30, SIZE{0, 0}};
  EXPECT_EQ(ListKeyGridOf(narrow, s).columns, 1);
  EXPECT_EQ(ListKeyGridOf(narrow, s).linesPerPage, 1);
  EXPECT_EQ(ListLineCount(narrow, s), 5);
}

}  // namespace
