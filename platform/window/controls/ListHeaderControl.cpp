// The "SysHeader32" class as a report view uses it: one button per column of its parent list,
// drawn from the list's own column table. A click on a button notifies the list with
// HDN_ITEMCLICKW; dragging a divider resizes the column to its left.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {
namespace {

// Half-width of the zone around each column's right edge that counts as its divider: with a right
// edge at 100, x from 97 up to 102 hits the divider.
constexpr int kHeaderDividerSlop = 3;

// Drag state of one header between button-down and button-up or loss of capture; -1 in pressed or
// sizing means no press or resize is under way.
struct HeaderState {
  int pressed = -1;    // the column whose button is held down
  bool inside = false;  // the pointer is still over it
  int sizing = -1;     // the column being resized
  int sizeStart = 0;   // pointer x where sizing began
  // Column width when sizing began; the new width is this plus the pointer's travel since
  // sizeStart.
  int widthStart = 0;
};

// The header keeps no columns of its own: it reads its parent's list state, which is null when the
// parent holds none, and every use checks for that.
ListViewState* HeaderList(HWND hwnd) { return ControlState<ListViewState>(GetParent(hwnd)); }

// The column under x: a button, or (sizing true) the divider at its right edge.
int HeaderHit(const ListViewState& s, int x, bool* divider) {
  int left = 0;
  *divider = false;
  for (std::size_t c = 0; c < s.columns.size(); ++c) {
    int right = left + s.columns[c].width;
    // The divider test comes before the button test, so the edge pixels of both neighbours report
    // the left column's divider. Widths 100 and 80: x=98 and x=102 give column 0 as a divider, and
    // x=110 gives column 1 as a button.
    if (x >= right - kHeaderDividerSlop && x < right + kHeaderDividerSlop) {
      *divider = true;
      return static_cast<int>(c);
    }
    if (x >= left && x < right) return static_cast<int>(c);
    left = right;
  }
  // Right of the last column's divider zone nothing is hit.
  return -1;
}

void HeaderNotify(HWND hwnd, UINT code, int column) {
  NMHEADERW nm{};
  nm.iItem = column;
  SendNotify(hwnd, code, &nm.hdr);
}

void HeaderPaint(HWND hwnd, const HeaderState& h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const ListViewState* s = HeaderList(hwnd);
  if (s) {
    HGDIOBJ oldFont = SelectObject(dc, CommonControlFont(s->font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int left = 0;
    for (std::size_t c = 0; c < s->columns.size(); ++c) {
      const ListViewColumn& col = s->columns[c];
      RECT r{left, 0, left + col.width, client.bottom};
      left = r.right;
      // A button draws sunken, with its text nudged one pixel down and right, only while it is
      // pressed and the pointer is still over it, so dragging off it pops it back up.
      bool down = h.pressed == static_cast<int>(c) && h.inside;
      RECT edge = r;
      DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | (down ? BF_FLAT : 0));
      RECT text{r.left + 6 + (down ? 1 : 0), r.top + (down ? 1 : 0), r.right - 6, r.bottom};
      UINT align = col.fmt == LVCFMT_RIGHT ? DT_RIGHT : col.fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      DrawTextW(dc, col.text.c_str(), static_cast<int>(col.text.size()), &text,
                align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Space right of the last column is drawn as one empty raised button.
    if (left < client.right) {
      RECT rest{left, 0, client.right, client.bottom};
      DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
    }
    SelectObject(dc, oldFont);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT ListHeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HeaderState* h = ControlState<HeaderState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<HeaderState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // State exists from WM_NCCREATE to WM_NCDESTROY; any message outside that span gets only default
  // handling.
  if (!h) return DefWindowProcW(hwnd, message, wParam, lParam);
  ListViewState* s = HeaderList(hwnd);
  switch (message) {
    case WM_NCDESTROY:
      DestroyControlState<HeaderState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: HeaderPaint(hwnd, *h); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: {
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hwnd, &p);
      bool divider = false;
      // Only the divider zone shows the sizing cursor; over buttons the default handling picks it.
      if (s && HeaderHit(*s, p.x, &divider) >= 0 && divider) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_LBUTTONDOWN: {
      if (!s) return 0;
      bool divider = false;
      int c = HeaderHit(*s, GET_X_LPARAM(lParam), &divider);
      if (c < 0) return 0;
      // A divider press starts resizing the column to its left; a button press only marks it
      // pressed. Capture keeps mouse moves coming after the pointer leaves the header.
      if (divider) {
        h->sizing = c;
        h->sizeStart = GET_X_LPARAM(lParam);
        h->widthStart = s->columns[static_cast<std::size_t>(c)].width;
      } else {
        h->pressed = c;
        h->inside = true;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && h->sizing >= 0 && h->sizing < static_cast<int>(s->columns.size())) {
        // Width follows the pointer and never drops below 0: start width 100 at x=100, pointer at
        // 60 gives 60, pointer at -20 gives 0. The list applies it through LVM_SETCOLUMNWIDTH, so
        // the list and the header change together.
        int width = std::max(0, h->widthStart + GET_X_LPARAM(lParam) - h->sizeStart);
        SendMessageW(GetParent(hwnd), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(h->sizing), MAKELPARAM(width, 0));
      } else if (s && h->pressed >= 0) {
        bool divider = false;
        // Inside means HeaderHit returns the pressed column, its divider zone included, and the
        // pointer is not above the header.
        bool inside = HeaderHit(*s, GET_X_LPARAM(lParam), &divider) == h->pressed && GET_Y_LPARAM(lParam) >= 0;
        if (inside != h->inside) {
          h->inside = inside;
          InvalidateRect(hwnd, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      // The values are saved and the state is cleared before capture is released, so the
      // WM_CAPTURECHANGED this causes finds nothing to undo. A resize ends with HDN_ENDTRACKW; a
      // press counts as a click only when released over its own button.
      int pressed = h->pressed;
      bool click = h->inside;
      int sized = h->sizing;
      h->pressed = h->sizing = -1;
      h->inside = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      if (sized >= 0) HeaderNotify(hwnd, HDN_ENDTRACKW, sized);
      else if (pressed >= 0 && click) HeaderNotify(hwnd, HDN_ITEMCLICKW, pressed);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture mid-drag abandons the press or resize and sends no notification.
      if (h->pressed >= 0 || h->sizing >= 0) {
        h->pressed = h->sizing = -1;
        h->inside = false;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case HDM_GETITEMCOUNT: return s ? static_cast<LRESULT>(s->columns.size()) : 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
