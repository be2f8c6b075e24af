/*
 * Paints the whole client area on WM_PAINT. It fills the background in the window or button-face
 * colour, then draws each item from the rectangles the geometry helpers give for the current
 * ListFrame, clipped below the header. Report view draws the small image, a highlight behind the
 * first column's label and every column's text with its alignment. Icon view draws the normal
 * image and a word-wrapped label centred under it. The item being edited gets no focus rectangle,
 * since the editor covers it.
 */
#include "platform/window/controls/ListViewPaint.h"

#include <algorithm>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ListViewItems.h"
#include "platform/window/controls/ListViewLayout.h"
#include "platform/window/imagelist/ImageList.h"

namespace zurerer::controls {
namespace {

constexpr int kListLabelPad = 2;

// An item without an image has a negative index and draws nothing, as does a missing image list.
void ListDrawImage(HIMAGELIST images, int index, HDC dc, int x, int y) {
  if (images && index >= 0) ImageList_Draw(images, index, dc, x, y, ILD_TRANSPARENT);
}

}  // namespace

void ListPaint(HWND hwnd, ListViewState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  bool enabled = IsWindowEnabled(hwnd);
  FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, CommonControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  const ListFrame frame = ListFrameOf(hwnd, s);
  bool report = frame.report;
  bool showSel = s.focused || (ListStyle(hwnd) & LVS_SHOWSELALWAYS);
  int top = ListTop(frame, s);
  // Clipping from the top of the rows keeps partly scrolled items out of the header's area.
  HRGN clip = CreateRectRgn(0, top, client.right, client.bottom);
  SelectClipRgn(dc, clip);
  for (int i = 0; i < ListCount(s); ++i) {
    RECT bounds = ListItemBounds(frame, s, i);
    if (bounds.bottom <= top) continue;
    if (bounds.top >= client.bottom) {
      // Report rows lie in index order, so the first one below the client area ends the loop; icon
      // view only skips that item.
      if (report) break;
      continue;
    }
    const ListViewItem& it = s.items[static_cast<std::size_t>(i)];
    bool selected = showSel && (it.state & LVIS_SELECTED);
    COLORREF selBack = GetSysColor(s.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    COLORREF selText = GetSysColor(s.focused ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    COLORREF plain = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    RECT icon = ListIconRect(frame, s, i);
    RECT label = ListLabelRect(frame, s, i);
    if (report) {
      // Without columns a report view has no cells to draw into.
      if (s.columns.empty()) continue;
      ListDrawImage(s.small, ListImageOf(s, i, 0), dc, icon.left, icon.top);
      RECT cell0 = ListCellRect(frame, s, i, 0);
      // The highlight spans from the label to the first column's right edge and is never narrower
      // than zero.
      RECT hilite{label.left, bounds.top, std::max(label.left, cell0.right), bounds.bottom};
      if (selected) {
        HBRUSH b = CreateSolidBrush(selBack);
        FillRect(dc, &hilite, b);
        DeleteObject(b);
      }
      for (std::size_t c = 0; c < s.columns.size(); ++c) {
        RECT cell = ListCellRect(frame, s, i, static_cast<int>(c));
        RECT text = c == 0 ? label : cell;
        // The first column's text starts after the label pad, the others 6 pixels into their
        // cells.
        text.left += c == 0 ? kListLabelPad : 6;
        text.right -= kListLabelPad;
        UINT align = s.columns[c].fmt == LVCFMT_RIGHT    ? DT_RIGHT
                     : s.columns[c].fmt == LVCFMT_CENTER ? DT_CENTER
                                                          : DT_LEFT;
        // Only the first column's text takes the selection colour, since only it lies on the
        // highlight.
        SetTextColor(dc, c == 0 && selected ? selText : plain);
        const std::u16string& t = ListText(s, i, static_cast<int>(c));
        DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &text,
                  align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      }
      if (s.focused && (it.state & LVIS_FOCUSED) && s.editItem != i) DrawFocusRect(dc, &hilite);
    } else {
      ListDrawImage(s.normal, ListImageOf(s, i, 0), dc, icon.left, icon.top);
      const std::u16string& t = ListText(s, i, 0);
      RECT text = label;
      // With DT_CALCRECT nothing is drawn; text is set to the size of the wrapped label.
      DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &text,
                DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_CALCRECT);
      // The box is the text width plus 4, capped at the label width, and centred in the label;
      // e.g. 40-pixel text in an 80-pixel label gives a 44-pixel box starting 18 pixels in.
      int width = std::min<int>(text.right - text.left + 4, label.right - label.left);
      RECT box{label.left + (label.right - label.left - width) / 2, label.top, 0,
               std::min(label.bottom, text.bottom + 2)};
      box.right = box.left + width;
      if (selected) {
        HBRUSH b = CreateSolidBrush(selBack);
        FillRect(dc, &box, b);
        DeleteObject(b);
      }
      SetTextColor(dc, selected ? selText : plain);
      RECT inner{box.left + 2, box.top + 1, box.right - 2, box.bottom};
      DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &inner,
                DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
      if (s.focused && (it.state & LVIS_FOCUSED) && s.editItem != i) DrawFocusRect(dc, &box);
    }
  }
  // The clip region is removed before it is deleted, and the old font goes back before EndPaint.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

}  // namespace zurerer::controls
