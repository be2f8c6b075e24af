// The "Static" class: text, icons, bitmaps, filled rectangles, frames and etched lines. With
// SS_NOTIFY it reports clicks; without it, it lets the mouse through to what lies beneath.
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"

namespace zurerer::controls {
namespace {

// font is set through ControlCommonMessage. image is the handle last given by STM_SETICON or
// STM_SETIMAGE, and it is returned as is.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;
};

DWORD StaticStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

// Paints into `given` when the caller passes a DC with WM_PAINT, else into the update area.
void StaticPaint(HWND hwnd, StaticState& s, HDC given) {
  PAINTSTRUCT ps;
  HDC dc = given ? given : BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  DWORD style = StaticStyle(hwnd);
  DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKRECT: FillRect(dc, &client, GetSysColorBrush(COLOR_3DDKSHADOW)); break;
    case SS_GRAYRECT: FillRect(dc, &client, GetSysColorBrush(COLOR_3DSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &client, GetSysColorBrush(COLOR_3DHILIGHT)); break;
    case SS_BLACKFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_3DDKSHADOW)); break;
    case SS_GRAYFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_3DSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_3DHILIGHT)); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT); break;
    case SS_ICON:
    case SS_BITMAP: {
      // The background brush comes through WM_CTLCOLORSTATIC, with COLOR_3DFACE handed to
      // ControlBrush.
      FillRect(dc, &client, ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE));
      SIZE size = ControlImageSize(s.image, type == SS_ICON);
      int x = 0;
      int y = 0;
      // Without SS_CENTERIMAGE the image sits at the top-left. For example, a 32x32 icon in a
      // 100x50 client is centred at (34,9).
      if (style & SS_CENTERIMAGE) {
        x = (client.right - size.cx) / 2;
        y = (client.bottom - size.cy) / 2;
      }
      if (type == SS_ICON) DrawControlIcon(dc, static_cast<HICON>(s.image), x, y, nullptr);
      else DrawControlBitmap(dc, static_cast<HBITMAP>(s.image), x, y, nullptr);
      break;
    }
    default: {
      // These defaults are set before ControlBrush so that a parent's WM_CTLCOLORSTATIC can
      // override them.
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_3DFACE));
      HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE);
      FillRect(dc, &client, brush);
      // The system font is used until WM_SETFONT gives one.
      HGDIOBJ oldFont = SelectObject(dc, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
      UINT format = DT_EXPANDTABS;
      // Only SS_CENTER, SS_RIGHT and SS_LEFT wrap words; any other text type draws on one line.
      if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
      else if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
      else if (type == SS_LEFT) format |= DT_WORDBREAK;
      else format |= DT_SINGLELINE;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      // SS_CENTERIMAGE forces a single, vertically centred line, even for the wrapping types.
      if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
      int n = GetWindowTextLengthW(hwnd);
      // The buffer has room for the terminator and is then cut to the count actually copied.
      std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
      text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), n + 1)));
      // Drawing transparently lets the fill made above show behind the text.
      int oldMode = SetBkMode(dc, TRANSPARENT);
      // The colour the parent chose in WM_CTLCOLORSTATIC is the ink of an enabled label.
      DrawControlText(dc, text, client, format, IsWindowEnabled(hwnd), GetTextColor(dc));
      SetBkMode(dc, oldMode);
      SelectObject(dc, oldFont);
      break;
    }
  }
  // EndPaint is called only when this function called BeginPaint.
  if (!given) EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* s = ControlState<StaticState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<StaticState>(hwnd);
    // A sunken static wears the one-pixel static edge around its client area.
    if (StaticStyle(hwnd) & SS_SUNKEN)
      SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  // The type is read once per message for the image checks below.
  DWORD type = StaticStyle(hwnd) & SS_TYPEMASK;
  switch (message) {
    case WM_NCDESTROY:
      DestroyControlState<StaticState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: StaticPaint(hwnd, *s, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETTEXT: return ControlCommonMessage(hwnd, s->font, message, wParam, lParam);
    case WM_ENABLE:
    case WM_SIZE:
    // TRUE erases as well, since the type or size can change what the whole area shows.
    case WM_STYLECHANGED: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
      // HTTRANSPARENT passes the mouse to the window beneath, so the click cases below are reached
      // only with SS_NOTIFY.
      if (!(StaticStyle(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      if (StaticStyle(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StaticStyle(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
      // STM_SETICON carries its handle in wParam, and STM_SETIMAGE carries it in lParam with the
      // image type in wParam.
      bool icon = message == STM_SETICON || wParam == IMAGE_ICON;
      if ((type == SS_ICON) != icon && type != SS_BITMAP && type != SS_ICON) return 0;
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      // The previous handle goes back to the caller.
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
