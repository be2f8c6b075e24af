// The default answers to the messages our layers rely on.
#include <algorithm>

#include "platform/base/RectFunctions.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/CaptionBar.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

// Internal WINDOWPOS flags set when the client area kept its place or size.
constexpr UINT kDefNoClientSize = 0x0800;
// With kDefNoClientSize, these let WM_WINDOWPOSCHANGED skip WM_MOVE or WM_SIZE when the client
// area did not move or change size.
constexpr UINT kDefNoClientMove = 0x1000;

// Tests in order: outside the window, the client area, the sizing edges, the scroll bars, the
// caption buttons and the caption; anything else inside the window is border.
LRESULT DefHitTest(HWND hwnd, POINT pt) {
  Window* w = GetWnd(hwnd);
  RECT wr = WindowRectScreen(hwnd);
  if (!PtInRect(&wr, pt)) return HTNOWHERE;
  RECT cr = ClientRectScreen(hwnd);
  if (PtInRect(&cr, pt)) return HTCLIENT;
  // Corners are tested before sides, so a point in both the top and left bands is HTTOPLEFT: with
  // a frame of 4 and the window at (100, 50), the point (102, 51) is both.
  if (w->style & WS_THICKFRAME) {
    int frame = GetSystemMetrics(SM_CXFRAME);
    bool left = pt.x < wr.left + frame;
    bool right = pt.x >= wr.right - frame;
    bool top = pt.y < wr.top + frame;
    bool bottom = pt.y >= wr.bottom - frame;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // The vertical bar sits just right of the client area, SM_CXVSCROLL wide and as tall as the
  // client area; the horizontal bar sits just below it.
  if ((w->style & WS_VSCROLL) && pt.x >= cr.right && pt.y >= cr.top && pt.y < cr.bottom &&
      pt.x < cr.right + GetSystemMetrics(SM_CXVSCROLL))
    return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && pt.y >= cr.bottom && pt.x >= cr.left && pt.x < cr.right &&
      pt.y < cr.bottom + GetSystemMetrics(SM_CYHSCROLL))
    return HTHSCROLL;
  // Only points above the client area can hit the caption. The edges are computed without the
  // caption, so the frame band above the title stays HTBORDER.
  if ((w->style & WS_CAPTION) == WS_CAPTION && pt.y < cr.top) {
    if (LRESULT button = CaptionButtonAt(hwnd, pt); button != HTNOWHERE) return button;
    RECT e = NonClientEdges(w->style & ~WS_CAPTION, w->exStyle);
    if (pt.y >= wr.top + e.top && pt.x >= wr.left + e.left && pt.x < wr.right - e.right) return HTCAPTION;
  }
  return HTBORDER;
}

void DefInset(RECT& r, int by) {
  r.left += by;
  r.top += by;
  r.right -= by;
  r.bottom -= by;
}

// Fills the ring between `r` and `r` deflated by `width` and deflates `r` by it.
void DefFillRing(HDC dc, RECT& r, int width, int color) {
  // A width of zero or less draws nothing and leaves r as it was.
  if (width <= 0) return;
  // Top and bottom strips span the full width and left and right the full height, so the corners
  // are filled twice.
  RECT sides[4] = {{r.left, r.top, r.right, r.top + width},
                   {r.left, r.bottom - width, r.right, r.bottom},
                   {r.left, r.top, r.left + width, r.bottom},
                   {r.right - width, r.top, r.right, r.bottom}};
  for (const RECT& side : sides) FillRect(dc, &side, GetSysColorBrush(color));
  DefInset(r, width);
}

// The frame, from the outside in: a sizing border or a dialog frame is a raised 3-D edge with a
// band of the border or face colour inside it, a plain border one line in the frame colour; then
// the caption bar; then a sunken client edge and a static edge around the client area and its
// scroll bars.
void DefPaintFrame(HWND hwnd) {
  // A window with no non-client edges still gets its scroll bars painted.
  Window* w = GetWnd(hwnd);
  RECT e = NonClientEdges(w->style, w->exStyle);
  if (!e.left && !e.top && !e.right && !e.bottom) {
    PaintNonClientScrollBars(hwnd);
    return;
  }
  // The window DC has its origin at the window's top-left, which is why every rectangle below is
  // shifted by the window's screen position.
  HDC dc = GetWindowDC(hwnd);
  RECT wr = WindowRectScreen(hwnd);
  RECT all{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  // Everything outside the client area starts in the face colour (the caption's last row and room
  // a window procedure took for itself in WM_NCCALCSIZE stay so).
  RECT client = ClientRectScreen(hwnd);
  RECT inner{client.left - wr.left, client.top - wr.top, client.right - wr.left, client.bottom - wr.top};
  // The whole non-client area is filled with the face colour first, so the edges and caption drawn
  // after it leave no old pixels between them.
  HRGN frameArea = CreateRectRgnIndirect(&all);
  HRGN hole = CreateRectRgnIndirect(&inner);
  CombineRgn(frameArea, frameArea, hole, RGN_DIFF);
  FillRgn(dc, frameArea, GetSysColorBrush(COLOR_BTNFACE));
  DeleteObject(hole);
  DeleteObject(frameArea);
  // Whether the window is active picks the band colour of a sizing border and the caption's look.
  bool active = Sys().activation.Active() == hwnd;
  RECT r = all;
  int frame = OuterFrameWidth(w->style, w->exStyle);
  // A frame wider than one border line is a raised edge; BF_ADJUST shrinks r by that edge, and the
  // band fills the rest of the frame width, so a frame of 4 with an edge of 2 leaves a band of 2.
  if (frame > GetSystemMetrics(SM_CXBORDER)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    int band = (w->style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_BTNFACE;
    DefFillRing(dc, r, frame - GetSystemMetrics(SM_CXEDGE), band);
  } else if (frame > 0) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    DefInset(r, frame);
  }
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    // Tool windows get the small caption height; r moves below the caption so the client edges
    // draw under it.
    int caption = GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    PaintCaptionBar(hwnd, dc, active);
    r.top += caption;
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (w->exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  ReleaseDC(hwnd, dc);
  // The scroll bars are painted last, over the face colour filled above.
  PaintNonClientScrollBars(hwnd);
}

// Returns 1 when it filled the client area and 0 when the class has no usable brush, so callers
// know whether the background was erased.
LRESULT DefEraseBackground(HWND hwnd, HDC dc) {
  Window* w = GetWnd(hwnd);
  HBRUSH brush = w->cls->background;
  if (!brush) return 0;
  // A system colour index plus one stands for that colour's brush.
  if (reinterpret_cast<UINT_PTR>(brush) <= 31) brush = GetSysColorBrush(static_cast<int>(reinterpret_cast<UINT_PTR>(brush)) - 1);
  if (!brush) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  return 1;
}

}  // namespace

// An unknown window gets 0, as does any message not handled below.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = GetWnd(hwnd);
  if (!w) return 0;
  switch (message) {
    // Takes the title from the creation data unless it is a resource id; top-level windows also
    // pass it to the display surface. TRUE lets creation go on.
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      if (!w->parent) Sys().backend->SetSurfaceTitle(hwnd, w->text);
      return TRUE;
    }
    case WM_SETTEXT: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      // A null text pointer clears the title.
      w->text = text ? text : u"";
      if (!w->parent) Sys().backend->SetSurfaceTitle(hwnd, w->text);
      if ((w->style & WS_CAPTION) == WS_CAPTION) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // Copies at most wParam - 1 characters and a zero: "Hello" into a buffer of 4 gives "Hel"
      // and returns 3.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::copy(w->text.begin(), w->text.begin() + static_cast<long>(n), buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: {
      LRESULT previous = WindowIconMessage(*w, message, wParam, lParam);
      // The caption shows the small icon and lays out its title after it.
      if ((w->style & WS_CAPTION) == WS_CAPTION) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return previous;
    }
    case WM_GETICON: return WindowIconMessage(*w, message, wParam, lParam);
    // Closing by default destroys the window.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    // BeginPaint and EndPaint validate the update region, so WM_PAINT does not keep coming.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: DefPaintFrame(hwnd); return 0;
    case WM_ERASEBKGND: return DefEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_NCHITTEST: return DefHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCCALCSIZE: {
      // The window rectangle in, the client rectangle within the frame and the bars out.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      RECT e = DefaultNonClientArea(*w);
      r->left += e.left;
      r->top += e.top;
      // Right and bottom are clamped so a window too small for its frame gets an empty client
      // rectangle rather than an inverted one: a width of 10 with edges of 8 on each side gives
      // left 8 and right 8.
      r->right = std::max(r->left, r->right - e.right);
      r->bottom = std::max(r->top, r->bottom - e.bottom);
      return 0;
    }
    // TRUE lets the activation change go ahead; a captioned frame is repainted for its new state.
    case WM_NCACTIVATE:
      if ((w->style & WS_CAPTION) == WS_CAPTION) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return TRUE;
    // A child first asks its parent, and a TRUE answer ends the message there.
    case WM_SETCURSOR: {
      if (w->parent && (w->style & WS_CHILD) && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      // The hit code is the low word taken as signed, since some hit codes are negative.
      LRESULT hit = static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam)));
      LPCWSTR shape = IDC_ARROW;
      switch (hit) {
        case HTCLIENT:
          // In the client area the class cursor is set; without one nothing is set and FALSE is
          // returned.
          if (w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
          }
          return FALSE;
        case HTLEFT:
        case HTRIGHT: shape = IDC_SIZEWE; break;
        case HTTOP:
        case HTBOTTOM: shape = IDC_SIZENS; break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
        default: break;
      }
      // Sizing edges and corners get the matching double arrow, every other hit code the arrow.
      SetCursor(LoadCursorW(nullptr, shape));
      return FALSE;
    }
    // A child's parent answers first, and any non-zero answer from it is used as is.
    case WM_MOUSEACTIVATE:
      if (w->parent && (w->style & WS_CHILD)) {
        LRESULT r = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // Becoming active, unless minimized, gives the keyboard focus to the window itself.
      if (LOWORD(wParam) != WA_INACTIVE && !w->minimized) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!wp) return 0;
      // WM_MOVE carries the client origin in the parent's client coordinates, or in screen
      // coordinates for a top-level window.
      if (!(wp->flags & kDefNoClientMove)) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        if (w->parent) ScreenToClient(w->parent, &origin);
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      }
      // The window is looked up again because a WM_MOVE handler may have destroyed it.
      if (!(wp->flags & kDefNoClientSize) && GetWnd(hwnd)) {
        RECT client;
        GetClientRect(hwnd, &client);
        Window* now = GetWnd(hwnd);
        WPARAM kind = now->minimized ? SIZE_MINIMIZED : now->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_NCLBUTTONDOWN:
      // Scroll bars and caption buttons are tracked here; the caption and the sizing edges, HTLEFT
      // to HTBOTTOMRIGHT, start the move or size loop.
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL)) {
        zurerer::controls::ScrollTrackMouse(hwnd, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                                            POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      if (wParam == static_cast<WPARAM>(HTCLOSE) || wParam == static_cast<WPARAM>(HTMAXBUTTON) ||
          wParam == static_cast<WPARAM>(HTMINBUTTON)) {
        TrackCaptionButton(hwnd, static_cast<LRESULT>(wParam));
        return 0;
      }
      if (wParam == static_cast<WPARAM>(HTCAPTION) ||
          (wParam >= static_cast<WPARAM>(HTLEFT) && wParam <= static_cast<WPARAM>(HTBOTTOMRIGHT)))
        RunMoveSizeLoop(hwnd, static_cast<LRESULT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A quick second press on a scroll bar or a caption button is one more press.
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL) ||
          wParam == static_cast<WPARAM>(HTCLOSE) || wParam == static_cast<WPARAM>(HTMAXBUTTON) ||
          wParam == static_cast<WPARAM>(HTMINBUTTON))
        return DefWindowProcW(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
      return 0;
    // A right-button release asks for a context menu at the pointer, converted to screen
    // coordinates, with the window itself as wParam.
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &pt);
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go to the parent.
      if (w->parent && (w->style & WS_CHILD)) return SendMessageW(w->parent, WM_MOUSEWHEEL, wParam, lParam);
      return 0;
    case WM_KEYUP:
      // The Application key asks for a context menu from the keyboard, with the point (-1, -1).
      if (wParam == static_cast<WPARAM>(VK_APPS))
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
      return 0;
    case WM_CONTEXTMENU:
      // A child hands context menus nobody answered to its parent.
      if (w->parent && (w->style & WS_CHILD)) SendMessageW(w->parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      // Capture is released only if this window holds it.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_KEYF1: {
      // F1 sends WM_HELP to the window itself, with its control id and the pointer's screen
      // position.
      HELPINFO help{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(hwnd), hwnd, 0, POINT{0, 0}};
      GetCursorPos(&help.MousePos);
      SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
      return 0;
    }
    case WM_HELP:
      // Help nobody answered goes to the parent of a child, or the owner of a top-level window.
      if (HWND up = (w->style & WS_CHILD) ? w->parent : GetWindow(hwnd, GW_OWNER))
        return SendMessageW(up, WM_HELP, wParam, lParam);
      return 0;
    // wParam FALSE switches redrawing off, TRUE back on.
    case WM_SETREDRAW: w->redrawOff = !wParam; return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off before matching.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is held, so this is Alt+F4; SC_CLOSE is posted to the
      // top-level window so it closes after this message returns.
      if (wParam == VK_F4 && (lParam & (1 << 29))) PostMessageW(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      // Shift+F10 asks for the context menu from the keyboard: the point is (-1, -1).
      if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000))
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
      return 0;
    default: return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure gives 0 without a call.
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
