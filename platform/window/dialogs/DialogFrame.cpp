/*
 * Provides the shared top-level frame of the common dialogs. CreateDialogFrame registers a window
 * class on first use and creates a hidden, centred popup whose procedure hands each message to a
 * DialogHandler kept in GWLP_USERDATA before any default handling. Controls are added with
 * AddControl. RunDialogFrame then disables the owner, shows the frame and runs its own message
 * loop, passing keyboard messages through FrameKey so that Tab, Enter, Escape and underlined
 * letters work. The loop ends when the bool set by EndDialogFrame turns true or the window is
 * gone, after which the frame is destroyed and the owner is re-enabled.
 */
#include "platform/window/dialogs/DialogFrame.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/controls/Controls.h"

namespace zurerer::dialogs {
namespace {

// Both styles go to AdjustWindowRectEx as well as to CreateWindowExW, so the width and height the
// caller asks for become the client size.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The handler pointer arrives as lpCreateParams of WM_NCCREATE; messages that come before it find
// no handler and fall through to DefWindowProcW. A message the handler answers returns *result;
// otherwise WM_CLOSE becomes IDCANCEL, so the caption's close box and Escape reach the handler the
// same way.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* handler = reinterpret_cast<DialogHandler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (handler && handler->Handle(hwnd, message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_CLOSE: SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0); return 0;
    // Clearing the pointer at WM_NCDESTROY keeps any later message on this handle from reaching
    // the handler.
    case WM_NCDESTROY: SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registration happens on the first call only; every later call returns at once.
void FrameRegister() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FrameProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = u"ZurererCommonDialog";
  RegisterClassExW(&wc);
}

// The controls Tab visits, in order: visible, enabled WS_TABSTOP windows, depth first through
// windows that hold controls of their own.
void FrameTabStops(HWND parent, std::vector<HWND>* out) {
  // Order follows the sibling chain that GW_CHILD and GW_HWNDNEXT walk. A child with
  // WS_EX_CONTROLPARENT contributes its own tab stops in place of itself, even when it has
  // WS_TABSTOP.
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
    LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    if (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) FrameTabStops(h, out);
    else if (style & WS_TABSTOP) out->push_back(h);
  }
}

// The current position is the last stop that is, or contains, the focus. With none found, the
// first stop takes the focus whichever way Tab went. Example with 4 stops: going back from index 0
// gives (0 + 3) % 4 = 3, and going forward from 3 gives (3 + 1) % 4 = 0.
void FrameTab(HWND dlg, bool back) {
  std::vector<HWND> stops;
  FrameTabStops(dlg, &stops);
  if (stops.empty()) return;
  HWND focus = GetFocus();
  int at = -1;
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == focus || IsChild(stops[i], focus)) at = static_cast<int>(i);
  int n = static_cast<int>(stops.size());
  int next = at < 0 ? 0 : (at + (back ? n - 1 : 1)) % n;
  SetFocus(stops[static_cast<std::size_t>(next)]);
  // Controls that report DLGC_HASSETSEL, such as edit fields, get all their text selected on
  // arrival.
  if (SendMessageW(stops[static_cast<std::size_t>(next)], WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(stops[static_cast<std::size_t>(next)], EM_SETSEL, 0, -1);
}

// Only ASCII letters are folded; every other character compares as it is.
char16_t FrameUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The letter a control's text underlines ("&Yes" underlines Y; "&&" is a plain ampersand), or 0.
char16_t FrameMnemonic(HWND control) {
  std::u16string text = WindowText(control);
  // Stopping at i + 1 < size keeps a trailing lone '&' from reading past the text. Example "A&&B
  // &Go": the '&' at 1 is followed by '&', so i skips to 3; the '&' at 5 then yields 'G'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return FrameUpper(text[i + 1]);
    ++i;
  }
  return 0;
}

// Alt and a letter (or the letter alone while a button has the focus) acts on the control that
// underlines it: a button is pressed, a label hands the focus to the control after it.
bool FrameMnemonicKey(HWND dlg, const MSG& msg) {
  // WM_SYSCHAR is Alt with a letter. A plain WM_CHAR counts only when the window receiving it
  // reports DLGC_BUTTON, so letters typed into an edit field stay text.
  if (msg.message != WM_SYSCHAR && msg.message != WM_CHAR) return false;
  if (msg.hwnd != dlg && !IsChild(dlg, msg.hwnd)) return false;
  if (msg.message == WM_CHAR && !(SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) return false;
  char16_t key = FrameUpper(static_cast<char16_t>(msg.wParam));
  std::vector<HWND> controls;
  // Only direct children of the dialog are searched. They are copied first so that the label case
  // can look ahead at the siblings after a match.
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) controls.push_back(h);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    HWND h = controls[i];
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
    LRESULT code = SendMessageW(h, WM_GETDLGCODE, 0, 0);
    // A label shown without prefixes (a message text) has no underlined letter.
    if ((code & DLGC_STATIC) && (GetWindowLongPtrW(h, GWL_STYLE) & SS_NOPREFIX)) continue;
    if (FrameMnemonic(h) != key) continue;
    // A matching label gives the focus to the next visible, enabled tab stop after it. If none
    // follows, the focus stays put but the key is still consumed.
    if (code & DLGC_STATIC) {
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (IsWindowVisible(controls[j]) && IsWindowEnabled(controls[j]) &&
            (GetWindowLongPtrW(controls[j], GWL_STYLE) & WS_TABSTOP)) {
          SetFocus(controls[j]);
          break;
        }
    } else if (code & DLGC_BUTTON) {
      SetFocus(h);
      // BM_CLICK makes the button send its WM_COMMAND to its parent, just as a mouse click would.
      SendMessageW(h, BM_CLICK, 0, 0);
    } else {
      // Any other kind of control with that letter is skipped, and the search goes on.
      continue;
    }
    return true;
  }
  return false;
}

// Tab, Enter and Escape for the dialog's controls, unless the control wants them itself.
bool FrameKey(HWND dlg, MSG& msg) {
  // Mnemonics get the first look because they arrive as character messages, which the rest of this
  // function never handles.
  if (FrameMnemonicKey(dlg, msg)) return true;
  if (msg.message != WM_KEYDOWN || (msg.hwnd != dlg && !IsChild(dlg, msg.hwnd))) return false;
  int vk = static_cast<int>(msg.wParam);
  if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE) return false;
  // The control is asked with this very key message, so it can claim just this key through
  // DLGC_WANTMESSAGE.
  LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  if (vk == VK_TAB) {
    if (code & DLGC_WANTTAB) return false;
    // GetKeyState reads Shift as of this message; a negative value means it is down, so Shift+Tab
    // moves backward.
    FrameTab(dlg, GetKeyState(VK_SHIFT) < 0);
  } else if (vk == VK_RETURN && (code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))) {
    // Enter presses the push button that has the focus.
    SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
  } else {
    // Escape, or Enter on anything that is not a push button, is sent to the frame as IDOK or
    // IDCANCEL, so the handler sees it like a button press.
    SendMessageW(dlg, WM_COMMAND, vk == VK_RETURN ? IDOK : IDCANCEL, 0);
  }
  return true;
}

constexpr LRESULT kFramePushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

// The push button Enter would press wears the default frame: the focused one, else the dialog's
// own default button.
void FrameShowDefault(HWND dlg, HWND focus, HWND dialogDefault) {
  // The focus counts only when it is a push button inside this dialog; focus on an edit field, or
  // outside the dialog, leaves the dialog's own default showing.
  bool focusIsPush = focus && IsChild(dlg, focus) && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & kFramePushButton);
  HWND shown = focusIsPush ? focus : dialogDefault;
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    LRESULT code = SendMessageW(h, WM_GETDLGCODE, 0, 0);
    // Buttons whose current default state already matches whether they are the shown one are
    // skipped. Example: when the focus moves from the name field to Cancel, Cancel gains
    // BS_DEFPUSHBUTTON and the default button drops to BS_PUSHBUTTON.
    if (!(code & kFramePushButton) || (h == shown) == ((code & DLGC_DEFPUSHBUTTON) != 0)) continue;
    // Button style bits live in the low word; masking out BS_TYPEMASK changes only the push-button
    // kind and keeps the other low bits.
    DWORD low = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)) & 0xFFFF;
    SendMessageW(h, BM_SETSTYLE, (low & ~BS_TYPEMASK) | (h == shown ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
  }
}

}  // namespace

// width and height are the client size, which AdjustWindowRectEx grows to the outer size. The
// owner is raised to its root window, so passing a child control still yields a dialog owned by
// the top-level window.
HWND CreateDialogFrame(HWND owner, const std::u16string& title, int width, int height, DialogHandler* handler) {
  FrameRegister();
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, kFrameStyle, FALSE, kFrameExStyle);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  // The dialog is centred over the owner, or over the screen when there is no owner. Example: on a
  // 1920x1080 screen with an outer size of 516x343, x = (1920-516)/2 = 702 and y = (1080-343)/2 =
  // 368. A position that would be negative is clamped to 0.
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (top) GetWindowRect(top, &over);
  int x = std::max<int>(0, over.left + (over.right - over.left - w) / 2);
  int y = std::max<int>(0, over.top + (over.bottom - over.top - h) / 2);
  // WS_VISIBLE is absent, so the frame stays hidden until RunDialogFrame. The handler travels as
  // lpCreateParams for FrameProc to store.
  return CreateWindowExW(kFrameExStyle, u"ZurererCommonDialog", title.c_str(), kFrameStyle, x, y, w, h, top, nullptr,
                         nullptr, handler);
}

HWND AddControl(HWND parent, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int w, int h, int id) {
  // The control ID travels in the HMENU slot, which is where child windows take their ID from.
  // WS_CHILD and WS_VISIBLE are always added to the given style.
  HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return c;
}

void RunDialogFrame(HWND dlg, HWND owner, const bool* done) {
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  // The owner is disabled, and later re-enabled, only if it was enabled to begin with, so an owner
  // that was already disabled stays that way.
  bool ownerWasEnabled = top && IsWindowEnabled(top);
  if (ownerWasEnabled) EnableWindow(top, FALSE);
  ShowWindow(dlg, SW_SHOW);
  SetActiveWindow(dlg);
  // The handler hears this only once the frame is visible, so it can set the focus. The IsWindow
  // check after it covers a handler that destroys the dialog here.
  SendMessageW(dlg, kDialogShownMessage, 0, 0);
  // Activation leaves the focus on the frame itself: unless the handler put it on a control, the
  // first tab stop takes it.
  if (IsWindow(dlg) && !IsChild(dlg, GetFocus())) FrameTab(dlg, false);
  HWND dialogDefault = nullptr;
  // The dialog's own default is the first child that reports DLGC_DEFPUSHBUTTON now, before any
  // focus move has shifted the default frame.
  for (HWND h = GetWindow(dlg, GW_CHILD); h && !dialogDefault; h = GetWindow(h, GW_HWNDNEXT))
    if (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) dialogDefault = h;
  HWND shownFor = nullptr;
  MSG msg;
  while (!*done && IsWindow(dlg)) {
    // The default frame is redrawn only when the focus has changed since the last pass, and only
    // if the dialog has a default button at all.
    if (HWND focus = GetFocus(); focus != shownFor && dialogDefault) {
      FrameShowDefault(dlg, focus, dialogDefault);
      shownFor = focus;
    }
    // GetMessageW returns 0 on WM_QUIT. Posting it again with the same exit code lets an outer
    // loop still see it.
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Keys that FrameKey acted on are neither translated nor dispatched.
    if (FrameKey(dlg, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is re-enabled before the dialog is destroyed, so that it can take activation when
  // the dialog goes.
  if (ownerWasEnabled) EnableWindow(top, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (top && IsWindow(top)) SetActiveWindow(top);
}

void EndDialogFrame(HWND dlg, bool* done) {
  *done = true;
  // The posted WM_NULL wakes a GetMessageW that is waiting, so the loop re-checks *done, which is
  // set just before.
  PostMessageW(dlg, WM_NULL, 0, 0);
}

std::u16string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  // The buffer has one extra slot for the terminator. Resizing to the count GetWindowTextW returns
  // drops the terminator, and any shortfall if the text shrank in between.
  std::u16string t(static_cast<std::size_t>(n) + 1, u'\0');
  t.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, t.data(), n + 1)));
  return t;
}

int WindowNumber(HWND hwnd, int fallback) {
  std::u16string t = WindowText(hwnd);
  // At most 9 digits are accepted, so v stays within int (999999999 at most). Example: "042" gives
  // 42, while "4 2", "-3" and "" give fallback.
  if (t.empty() || t.size() > 9) return fallback;
  int v = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return fallback;
    v = v * 10 + (c - u'0');
  }
  return v;
}

}  // namespace zurerer::dialogs
