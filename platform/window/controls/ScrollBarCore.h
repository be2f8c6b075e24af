// What the scroll-bar control and the non-client bars share: the model (range, page, position,
// the thumb while dragged), the layout of arrows, track and thumb, drawing, and the mouse loop of
// a press on a bar that sends WM_HSCROLL/WM_VSCROLL.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/window/DialogConstants.h"

namespace zurerer::controls {

enum class ScrollPart { None, ArrowLow, PageLow, Thumb, PageHigh, ArrowHigh };

struct ScrollModel {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool tracking = false;
  UINT disabledArrows = 0;  // ESB_DISABLE_LTUP, ESB_DISABLE_RTDN
  ScrollPart pressed = ScrollPart::None;
};

// Applies the fields named by info.fMask and keeps the position within the last page.
void ScrollApply(ScrollModel& m, const SCROLLINFO& info);
void ScrollRead(const ScrollModel& m, SCROLLINFO& info);
// The largest position: the last page starts there.
int ScrollLimit(const ScrollModel& m);
// There is more than one page to scroll through.
bool ScrollScrollable(const ScrollModel& m);

struct ScrollLayout {
  RECT arrowLow{};
  RECT arrowHigh{};
  RECT track{};
  RECT thumb{};
  bool hasThumb = false;
};
ScrollLayout ScrollLayoutOf(const RECT& bar, bool vertical, const ScrollModel& m, bool enabled);
ScrollPart ScrollHitPart(const ScrollLayout& layout, bool vertical, POINT p);
void ScrollPaintBar(HDC dc, const RECT& bar, bool vertical, const ScrollModel& m, bool enabled);

// The bar's model: a window's own bar (SB_HORZ/SB_VERT) or a control's (SB_CTL); nullptr when the
// window is gone. Its rectangle in screen coordinates, and whether it runs vertically.
ScrollModel* ScrollModelOf(HWND hwnd, int bar);
RECT ScrollBarScreenRect(HWND hwnd, int bar);
bool ScrollBarVertical(HWND hwnd, int bar);
bool ScrollBarEnabled(HWND hwnd, int bar);
// Draws the bar again now.
void ScrollRepaint(HWND hwnd, int bar);
// Sends WM_HSCROLL/WM_VSCROLL with this code: a window bar to the window, a control to its parent.
void ScrollNotify(HWND hwnd, int bar, UINT code, int pos);

// The press at `start` (screen) on the bar, until the button is released.
void ScrollTrackMouse(HWND hwnd, int bar, POINT start);

}  // namespace zurerer::controls
