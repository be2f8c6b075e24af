// The "Button" class: push buttons (the default one framed), check boxes and radio buttons (the
// automatic kinds keep their own state), group boxes, owner-drawn buttons and buttons showing a
// bitmap or an icon.
#include <algorithm>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"

namespace zurerer::controls {
namespace {

// Side in pixels of the check or radio box, which is centred vertically. The other constants are
// the values written into the owner-draw record's CtlType, itemAction and itemState fields.
constexpr int kButtonCheckSize = 13;
constexpr UINT kButtonOdtButton = 4;
constexpr UINT kButtonOdaDrawEntire = 0x0001;
constexpr UINT kButtonOdsSelected = 0x0001;
constexpr UINT kButtonOdsDisabled = 0x0004;
constexpr UINT kButtonOdsFocus = 0x0010;

// The owner-draw record of WM_DRAWITEM, field for field.
struct ButtonDrawItem {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};

// Per-window state, created at WM_NCCREATE and freed at WM_NCDESTROY. check holds 0, 1 or 2,
// pushed means drawn held down, and tracking means a mouse press is in progress.
struct ButtonState {
  WPARAM check = 0;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;
  HFONT font = nullptr;
  HANDLE image = nullptr;
  bool imageIsIcon = false;
};

void ButtonInset(RECT& r, int dx, int dy) {
  r.left += dx;
  r.right -= dx;
  r.top += dy;
  r.bottom -= dy;
}

// The low four bits of the style select the button type, compared against the BS_ type values.
DWORD ButtonType(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & 0xF; }
bool ButtonIsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool ButtonIsCheck(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE; }

std::u16string ButtonText(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  // The buffer leaves room for the terminator and is cut to the count GetWindowTextW returns, so
  // empty text gives an empty string.
  std::u16string t(static_cast<std::size_t>(n) + 1, u'\0');
  t.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, t.data(), n + 1)));
  return t;
}

// Unchecks the other automatic radio buttons of the group (from the WS_GROUP window before this
// one up to the next WS_GROUP window).
void ButtonUncheckGroup(HWND hwnd) {
  HWND first = hwnd;
  // Walks back until it reaches a WS_GROUP window or the first sibling.
  while (!(GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP)) break;
    if (h == hwnd) continue;
    // Any sibling in the group whose class reports DLGC_RADIOBUTTON is unchecked through
    // BM_SETCHECK, manual radio buttons included.
    if (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageW(h, BM_SETCHECK, 0, 0);
  }
}

// Only the automatic check box and radio button change their own check here. An automatic check
// box goes from 0 to 1 and from any other value to 0. BN_CLICKED is sent for every type.
void ButtonClick(HWND hwnd, ButtonState& s) {
  DWORD type = ButtonType(hwnd);
  if (type == BS_AUTOCHECKBOX) {
    s.check = s.check ? 0 : 1;
    InvalidateRect(hwnd, nullptr, TRUE);
  } else if (type == BS_AUTORADIOBUTTON) {
    s.check = 1;
    ButtonUncheckGroup(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  NotifyParent(hwnd, BN_CLICKED);
}

void ButtonSetPushed(HWND hwnd, ButtonState& s, bool pushed) {
  // Repaints only when the pushed state actually changes.
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ButtonDrawLabel(HWND hwnd, HDC dc, const ButtonState& s, RECT r, UINT format) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  // An image wins over text when the style asks for an icon or a bitmap and one is set; it is
  // drawn centred in r.
  if ((style & (BS_ICON | BS_BITMAP)) && s.image) {
    SIZE size = ControlImageSize(s.image, s.imageIsIcon);
    int x = r.left + (r.right - r.left - size.cx) / 2;
    int y = r.top + (r.bottom - r.top - size.cy) / 2;
    if (s.imageIsIcon) DrawControlIcon(dc, static_cast<HICON>(s.image), x, y, nullptr);
    else DrawControlBitmap(dc, static_cast<HBITMAP>(s.image), x, y, nullptr);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  DrawControlText(dc, ButtonText(hwnd), r, format, IsWindowEnabled(hwnd), GetSysColor(COLOR_BTNTEXT));
}

// The focus frame of a check box or radio button: one pixel around the text it shows in `label`
// (single line, centred vertically), kept inside the label; the whole label for an image.
RECT ButtonTextFrame(HWND hwnd, HDC dc, const ButtonState& s, const RECT& label) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  if ((style & (BS_ICON | BS_BITMAP)) && s.image) return label;
  std::u16string text = ButtonText(hwnd);
  RECT r = label;
  // DT_CALCRECT only measures and sets r's right and bottom. With a label from 0 to 20 and text 14
  // high, the text spans 3 to 17 and the frame 2 to 18.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  LONG height = r.bottom - r.top;
  r.top = label.top + (label.bottom - label.top - height) / 2;
  r.bottom = r.top + height;
  RECT frame{r.left - 1, r.top - 1, std::min(r.right + 1, label.right), r.bottom + 1};
  frame.top = std::max(frame.top, label.top);
  frame.bottom = std::min(frame.bottom, label.bottom);
  return frame;
}

// Paints into `given` when the caller passes a DC with WM_PAINT, else into the update area.
void ButtonPaint(HWND hwnd, ButtonState& s, HDC given) {
  PAINTSTRUCT ps;
  // BeginPaint is used only when no DC was given, and EndPaint is paired with it on both return
  // paths.
  HDC dc = given ? given : BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  DWORD type = ButtonType(hwnd);
  // Owner-drawn: the button draws nothing itself and sends WM_DRAWITEM with the record to its
  // parent, if it has one; no font is selected.
  if (type == BS_OWNERDRAW) {
    ButtonDrawItem item{kButtonOdtButton,
                        static_cast<UINT>(GetDlgCtrlID(hwnd)),
                        0,
                        kButtonOdaDrawEntire,
                        (s.pushed ? kButtonOdsSelected : 0u) | (s.focused ? kButtonOdsFocus : 0u) |
                            (IsWindowEnabled(hwnd) ? 0u : kButtonOdsDisabled),
                        hwnd,
                        dc,
                        client,
                        0};
    if (HWND parent = GetParent(hwnd))
      SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
    if (!given) EndPaint(hwnd, &ps);
    return;
  }
  // The font is selected here and restored after painting; without a font of its own, the button
  // uses the system font.
  HGDIOBJ oldFont = SelectObject(dc, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
  // A push-like check box or radio button looks and presses like a push button, held down while checked.
  bool pushLike = (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_PUSHLIKE) != 0;
  bool radioOrCheck = (ButtonIsRadio(type) || ButtonIsCheck(type)) && !pushLike;
  // Check boxes, radio buttons and group boxes ask the parent for their colours as static
  // controls; push buttons ask as buttons.
  HBRUSH brush = ControlBrush(hwnd, dc, (radioOrCheck || type == BS_GROUPBOX) ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN,
                              COLOR_BTNFACE);
  // A group box is drawn around controls that dialogs create after it (so behind it): it paints
  // its frame and caption only and leaves the rest to its parent and those controls.
  if (type != BS_GROUPBOX) FillRect(dc, &client, brush);
  if (type == BS_GROUPBOX) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The frame starts half a text height down, so its top line runs through the caption. The
    // label area starts 8 pixels in and is 4 wider than the text; it is filled to hide the frame
    // line, and the text is drawn 2 pixels further in.
    RECT frame{client.left, client.top + tm.tmHeight / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::u16string text = ButtonText(hwnd);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    RECT label{client.left + 8, client.top, client.left + 8 + size.cx + 4, client.top + tm.tmHeight};
    if (!text.empty()) {
      FillRect(dc, &label, brush);
      label.left += 2;
      ButtonDrawLabel(hwnd, dc, s, label, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    }
  } else if (radioOrCheck) {
    // The box is centred vertically: a client 23 high gives top 5.
    int top = client.top + (client.bottom - client.top - kButtonCheckSize) / 2;
    RECT box{client.left, top, client.left + kButtonCheckSize, top + kButtonCheckSize};
    // A third-state box shows its mark greyed on the face colour.
    UINT state = (ButtonIsRadio(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (s.check ? DFCS_CHECKED : 0u) |
                 (s.pushed ? DFCS_PUSHED : 0u) |
                 (IsWindowEnabled(hwnd) && s.check != BST_INDETERMINATE ? 0u : DFCS_INACTIVE);
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT label{client.left + kButtonCheckSize + 4, client.top, client.right, client.bottom};
    ButtonDrawLabel(hwnd, dc, s, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
      RECT focus = ButtonTextFrame(hwnd, dc, s, label);
      DrawFocusRect(dc, &focus);
    }
  } else {
    RECT face = client;
    bool isDefault = type == BS_DEFPUSHBUTTON;
    if (isDefault) {
      FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
      ButtonInset(face, 1, 1);
    }
    // A push button is drawn down while pressed, and a push-like one also while checked.
    bool down = s.pushed || (pushLike && s.check);
    DrawEdge(dc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT label = face;
    // The label moves one pixel right and down while the face is sunken.
    if (down) {
      label.left += 1;
      label.top += 1;
      label.right += 1;
      label.bottom += 1;
    }
    ButtonDrawLabel(hwnd, dc, s, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
      RECT focus = face;
      // The focus frame sits 4 pixels inside the face.
      ButtonInset(focus, 4, 4);
      DrawFocusRect(dc, &focus);
    }
  }
  SelectObject(dc, oldFont);
  if (!given) EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // No state exists before WM_NCCREATE creates it, so earlier messages go to DefWindowProcW below.
  ButtonState* s = ControlState<ButtonState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<ButtonState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  // The type is read on each message because BM_SETSTYLE or SetWindowLongPtrW can change it.
  DWORD type = ButtonType(hwnd);
  switch (message) {
    case WM_NCDESTROY:
      // The state is freed here, and later messages find none.
      DestroyControlState<ButtonState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: ButtonPaint(hwnd, *s, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETFONT:
    case WM_SETTEXT:
      if (type == BS_GROUPBOX) {
        // A shorter caption or a smaller font leaves pixels the group box no longer paints: the
        // parent and the controls inside repaint what lies beneath.
        LRESULT r = ControlCommonMessage(hwnd, s->font, message, wParam, lParam);
        HWND parent = GetParent(hwnd);
        // For WM_SETFONT, the low word of lParam is the redraw flag; WM_SETTEXT always repaints.
        // The window rectangle is mapped into the parent's client coordinates as two points.
        if (parent && (message == WM_SETTEXT || LOWORD(static_cast<UINT_PTR>(lParam)))) {
          RECT area;
          GetWindowRect(hwnd, &area);
          MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
          RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        return r;
      }
      return ControlCommonMessage(hwnd, s->font, message, wParam, lParam);
    case WM_ERASEBKGND:
    case WM_GETFONT: return ControlCommonMessage(hwnd, s->font, message, wParam, lParam);
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (ButtonIsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    case WM_NCHITTEST:
      // A group box is transparent to hit testing, so clicks reach the controls within it.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      if (s->tracking) {
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      ButtonSetPushed(hwnd, *s, false);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDBLCLK:
      // Owner-drawn buttons, radio buttons and BS_NOTIFY buttons report a double click; any other
      // button falls through and treats it as a second press.
      if (type == BS_OWNERDRAW || ButtonIsRadio(type) ||
          (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_NOTIFY)) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus can run handlers that destroy the button, so the handle is checked before the
      // state is touched.
      if (!IsWindow(hwnd)) return 0;
      s->tracking = true;
      SetCapture(hwnd);
      ButtonSetPushed(hwnd, *s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        RECT client;
        GetClientRect(hwnd, &client);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The button stays pushed only while the pointer is inside the client area: left and top
        // inclusive, right and bottom exclusive.
        ButtonSetPushed(hwnd, *s, p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s->tracking) return 0;
      s->tracking = false;
      // A click counts only when the button is released while still pushed, that is, with the
      // pointer inside.
      bool click = s->pushed;
      ButtonSetPushed(hwnd, *s, false);
      if (GetCapture() == hwnd) ReleaseCapture();
      if (click) ButtonClick(hwnd, *s);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture to another window cancels the press without a click.
      if (s->tracking) {
        s->tracking = false;
        ButtonSetPushed(hwnd, *s, false);
      }
      return 0;
    case WM_KEYDOWN:
      // Space presses the button and releasing it clicks, but only while still pushed, so focus
      // lost in between, which unpushes it, gives no click.
      if (wParam == VK_SPACE && type != BS_GROUPBOX) ButtonSetPushed(hwnd, *s, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s->pushed) {
        ButtonSetPushed(hwnd, *s, false);
        ButtonClick(hwnd, *s);
      }
      return 0;
    // Characters are swallowed instead of going to DefWindowProcW.
    case WM_CHAR: return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
      if (ButtonIsRadio(type) || ButtonIsCheck(type)) {
        // Values above 2 clamp to 2, so wParam 5 gives BST_INDETERMINATE. Types other than check
        // boxes and radio buttons ignore the message.
        s->check = std::min<WPARAM>(wParam, 2);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0));
    case BM_SETSTATE: ButtonSetPushed(hwnd, *s, wParam != 0); return 0;
    case BM_SETSTYLE: {
      DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
      // The high 16 bits of the style are kept and the low 16 replaced with wParam. Going through
      // SetWindowLongPtrW sends WM_STYLECHANGING and WM_STYLECHANGED.
      SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~0xFFFFu) | (wParam & 0xFFFF)));
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // A disabled button or a group box ignores BM_CLICK, and no press is drawn.
      if (type != BS_GROUPBOX && IsWindowEnabled(hwnd)) ButtonClick(hwnd, *s);
      return 0;
    case BM_SETIMAGE: {
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(lParam);
      // Any wParam other than IMAGE_ICON is treated as a bitmap.
      s->imageIsIcon = wParam == IMAGE_ICON;
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      // The image is returned only when the kind asked for matches the stored kind; otherwise the
      // result is 0.
      return (wParam == IMAGE_ICON) == s->imageIsIcon ? reinterpret_cast<LRESULT>(s->image) : 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
