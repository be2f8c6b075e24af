/*
 * Keeps a list view's scroll position and its window scroll bars in step; topLine counts lines and
 * xScroll counts pixels. ListUpdateBars decides which bars are needed, clamps the position to the
 * content and writes the bars. The scrolling functions change the position, then call it and
 * repaint. ListScrollAmount turns a bar code into a signed delta from the current position.
 */
#include "platform/window/controls/ListViewScrolling.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/ListViewLayout.h"
#include "platform/window/controls/ScrollBar.h"

namespace zurerer::controls {

void ListUpdateBars(HWND hwnd, ListViewState& s) {
  // The flag guards against being called again while the bars are being set.
  if (s.settingBars) return;
  s.settingBars = true;
  DWORD style = ListStyle(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // The room without bars, since a shown bar takes its width from the client area; e.g. a
  // 300-pixel client with a 17-pixel vertical bar gives 317.
  int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
  int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
  bool report = ListReport(hwnd);
  int line = ListLineHeight(ListFrameOf(hwnd, s), s);
  int top = ListTop(ListFrameOf(hwnd, s), s);
  int width = report && !s.columns.empty() ? ListTotalWidth(s) : 0;
  auto linesFor = [&](int roomWidth) {
    if (report) return ListCount(s);
    // In icon view the lines are rows of icon cells; e.g. when three cells fit, 10 items take 4
    // lines.
    int per = std::max(1, roomWidth / kListIconCell);
    return (ListCount(s) + per - 1) / per;
  };
  auto overflows = [&](int roomWidth, int roomHeight) {
    // The product is taken in long long so that many lines times the line height cannot overflow
    // int.
    return static_cast<long long>(linesFor(roomWidth)) * line > roomHeight - top;
  };
  bool scrolls = !(style & LVS_NOSCROLL);
  bool needV = scrolls && overflows(fullWidth, fullHeight);
  // A vertical bar narrows the room, so the horizontal test uses the width left beside it.
  bool needH = scrolls && width > fullWidth - (needV ? barWidth : 0);
  // A horizontal bar shortens the room, and in icon view the narrower width can add lines, so the
  // vertical need is tested again in the smaller room.
  if (needH && !needV) needV = overflows(fullWidth - barWidth, fullHeight - barHeight);
  int roomWidth = fullWidth - (needV ? barWidth : 0);
  int roomHeight = fullHeight - (needH ? barHeight : 0);
  int lines = linesFor(roomWidth);
  int page = std::max(1, (roomHeight - top) / line);
  // The position is kept where the last page is full; e.g. 50 lines at 20 per page keep topLine
  // within 0 to 30.
  int topLine = std::clamp(s.topLine, 0, std::max(0, lines - page));
  int xScroll = std::clamp(s.xScroll, 0, std::max(0, width - roomWidth));
  bool moved = topLine != s.topLine || xScroll != s.xScroll;
  s.topLine = topLine;
  s.xScroll = xScroll;
  // A bar that is not needed gets an empty range, which hides it.
  SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (needV) {
    vertical.nMax = lines - 1;
    vertical.nPage = static_cast<UINT>(page);
    vertical.nPos = topLine;
  }
  SetScrollInfo(hwnd, SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (needH) {
    horizontal.nMax = width - 1;
    horizontal.nPage = static_cast<UINT>(std::max(0, roomWidth));
    horizontal.nPos = xScroll;
  }
  SetScrollInfo(hwnd, SB_HORZ, &horizontal, TRUE);
  s.settingBars = false;
  if (moved) {
    // A changed xScroll moves the header, so ListMeasure places it again.
    ListMeasure(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

// Scrolls so the item's line is in view.
void ListEnsureVisible(HWND hwnd, ListViewState& s, int item) {
  if (!ListValid(s, item)) return;
  int line = ListLineOf(ListFrameOf(hwnd, s), item);
  int page = ListLinesPerPage(ListFrameOf(hwnd, s), s);
  int top = s.topLine;
  if (line < top) top = line;
  else if (line >= top + page) top = line - page + 1;
  if (top != s.topLine) {
    s.topLine = top;
    ListUpdateBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

void ListScrollLines(HWND hwnd, ListViewState& s, int lines) {
  // The lowest top line still leaves a full last page.
  int most = std::max(0, ListLineCount(ListFrameOf(hwnd, s), s) - ListLinesPerPage(ListFrameOf(hwnd, s), s));
  int top = std::clamp(s.topLine + lines, 0, most);
  if (top == s.topLine) return;
  s.topLine = top;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls the columns of a report view sideways by dx pixels.
void ListScrollColumns(HWND hwnd, ListViewState& s, int dx) {
  RECT client;
  GetClientRect(hwnd, &client);
  int width = ListReport(hwnd) && !s.columns.empty() ? ListTotalWidth(s) : 0;
  // The columns can scroll only as far as they extend past the client width.
  int x = std::clamp(s.xScroll + dx, 0, std::max(0, width - client.right));
  if (x == s.xScroll) return;
  s.xScroll = x;
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The move a WM_VSCROLL/WM_HSCROLL code asks for, in the bar's units.
int ListScrollAmount(HWND hwnd, int bar, UINT code, int current, int line, int page, int end) {
  switch (code) {
    case SB_LINEUP: return -line;
    case SB_LINEDOWN: return line;
    case SB_PAGEUP: return -page;
    case SB_PAGEDOWN: return page;
    // SB_TOP and SB_BOTTOM become the moves to 0 and to end.
    case SB_TOP: return -current;
    case SB_BOTTOM: return end - current;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      // Thumb codes read the tracking position from the bar itself.
      GetScrollInfo(hwnd, bar, &info);
      return info.nTrackPos - current;
    }
    default: return 0;
  }
}

}  // namespace zurerer::controls
