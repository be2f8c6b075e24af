// The state of a "SysListView32" window, shared by the list and the column header it draws.
#pragma once

#include <string>
#include <vector>

#include "platform/window/WinUser.h"
#include "platform/window/controls/CommonControls.h"

namespace zurerer::controls {

struct ListViewSubItem {
  std::u16string text;
  int image = I_IMAGENONE;
};

struct ListViewItem {
  std::vector<ListViewSubItem> subs;  // [0] is the item's label and image
  UINT state = 0;
  LPARAM param = 0;
};

struct ListViewColumn {
  std::u16string text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
};

struct ListViewState {
  std::vector<ListViewItem> items;
  std::vector<ListViewColumn> columns;
  HIMAGELIST normal = nullptr;
  HIMAGELIST small = nullptr;
  HIMAGELIST state = nullptr;
  HFONT font = nullptr;
  HWND header = nullptr;
  int focus = -1;
  int anchor = -1;
  int topLine = 0;  // the first row (report view) or row of icons (icon view) shown
  int xScroll = 0;
  int rowHeight = 1;
  int headerHeight = 1;
  int iconCellHeight = 1;
  bool focused = false;
  HWND edit = nullptr;
  int editItem = -1;
  WNDPROC editProc = nullptr;
  bool ending = false;
  bool settingBars = false;  // the bars' own WM_SIZE must not start another update
};

// The width of all columns together.
int ListTotalWidth(const ListViewState& s);

}  // namespace zurerer::controls
