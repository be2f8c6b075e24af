/*
 * Measures a list view against its window. Style tests read GWL_STYLE, and text heights and widths
 * come from a DC with the list's font selected. ListMeasure turns these into the row, header and
 * icon-cell heights kept in ListViewState and moves the header child to match. ListFrameOf packs
 * the view, the client size and the small image size into the ListFrame that item layout works in.
 */
#include "platform/window/controls/ListViewLayout.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/imagelist/ImageList.h"

namespace zurerer::controls {

DWORD ListStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool ListReport(HWND hwnd) { return (ListStyle(hwnd) & LVS_TYPEMASK) == LVS_REPORT; }

namespace {

// A DC of the list with its font selected; restores and releases itself.
class ListDC {
 public:
  // The previously selected object is kept so that the destructor can put it back before releasing
  // the DC.
  ListDC(HWND hwnd, const ListViewState& s) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, CommonControlFont(s.font));
  }
  ~ListDC() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  ListDC(const ListDC&) = delete;
  ListDC& operator=(const ListDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

int ListTextHeight(HWND hwnd, const ListViewState& s) {
  ListDC dc(hwnd, s);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  // At least 1, so heights built from it stay positive even when the metrics are empty.
  return std::max<int>(1, tm.tmHeight);
}

int ListTextWidth(HWND hwnd, const ListViewState& s, const std::u16string& text) {
  ListDC dc(hwnd, s);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

SIZE ListImageSize(HIMAGELIST list) {
  int cx = 0;
  int cy = 0;
  // A missing image list gives a size of 0 by 0.
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

// Recomputes the row and header heights from the font and the image lists, and places the header.
void ListMeasure(HWND hwnd, ListViewState& s) {
  int text = ListTextHeight(hwnd, s);
  // A row fits the taller of the text and a small image, plus 2; e.g. 13-pixel text and 16-pixel
  // images give 18.
  s.rowHeight = std::max<int>(text, ListImageSize(s.small).cy) + 2;
  s.headerHeight = text + 6;
  s.iconCellHeight = kListIconSize + 6 + 2 * text + 4;
  if (!s.header) return;
  RECT client;
  GetClientRect(hwnd, &client);
  bool shown = ListReport(hwnd) && !(ListStyle(hwnd) & LVS_NOCOLUMNHEADER);
  // The header is shifted left by xScroll so it stays over the scrolled columns, and is wide
  // enough to cover both the client area and every column; it is hidden outside report view or
  // with LVS_NOCOLUMNHEADER.
  SetWindowPos(s.header, nullptr, -s.xScroll, 0, std::max<int>(client.right + s.xScroll, ListTotalWidth(s)),
               s.headerHeight, SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

ListFrame ListFrameOf(HWND hwnd, const ListViewState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  bool report = ListReport(hwnd);
  // The frame's height is client.bottom because the client rectangle's top is 0.
  return ListFrame{report, report && !(ListStyle(hwnd) & LVS_NOCOLUMNHEADER), client.right - client.left, client.bottom,
                   ListImageSize(s.small)};
}

}  // namespace zurerer::controls
