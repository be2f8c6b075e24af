/*
 * Implements the keyboard interface of dialogs over the window API. DialogMessage accepts only
 * messages aimed at the dialog or one of its descendants, asks the target control through
 * WM_GETDLGCODE which keys it handles itself, and otherwise turns Tab into NextDlgTabItem, arrows
 * into NextDlgGroupItem, Enter into a WM_COMMAND for the focused push button or the default id,
 * and Esc into a WM_COMMAND for IDCANCEL. Both navigation functions rebuild a flat control list
 * with DialogCollectControls on every call, so they always see the current child order and state
 * with nothing cached. ParseDialogInteger stands apart and checks the text of number fields.
 */
#include "framework/ui/DialogNavigation.h"

#include <climits>
#include <vector>

#include "framework/ui/AfxWinConstants.h"

namespace {

// FocusDlgItem sends it with start 0 and end -1, which selects the whole text.
constexpr UINT kDialogEditSetSel = 0x00B1;  // EM_SETSEL

DWORD DialogStyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE)); }

// The controls of a dialog in navigation order; a child that is a dialog of its own
// (WS_EX_CONTROLPARENT) is replaced by its controls.
void DialogCollectControls(HWND parent, std::vector<HWND>& out) {
  // Children are walked in z-order (GW_CHILD, then GW_HWNDNEXT), and that order is the navigation
  // order.
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE)) & WS_EX_CONTROLPARENT) {
      // A hidden or disabled control parent contributes none of its controls, and the container
      // itself is never added.
      if (::IsWindowVisible(child) && ::IsWindowEnabled(child)) DialogCollectControls(child, out);
    } else {
      // Ordinary children are added whatever their state; the visible, enabled and tab-stop checks
      // are left to the callers.
      out.push_back(child);
    }
  }
}

bool DialogUsable(HWND h) { return ::IsWindowVisible(h) && ::IsWindowEnabled(h); }

// Linear search; -1 when h is absent, which includes a null h.
int DialogIndexOf(const std::vector<HWND>& list, HWND h) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == h) return static_cast<int>(i);
  return -1;
}

}  // namespace

namespace zurerer::ui {

HWND NextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  std::vector<HWND> controls;
  DialogCollectControls(hDlg, controls);
  const int n = static_cast<int>(controls.size());
  if (n == 0) return nullptr;
  int start = DialogIndexOf(controls, hCtl);
  // When hCtl is not in the list, the start is put at an end so the first step lands on the first
  // control going forward or the last going back: forward, start n-1 plus step 1 gives index 0.
  if (start < 0) start = bPrevious ? 0 : n - 1;
  // At most n steps, so each control, hCtl included, is tried once; hCtl itself comes back when it
  // is the only usable tab stop.
  for (int step = 1; step <= n; ++step) {
    // Adding 2n keeps the left operand non-negative before the modulo; e.g. n=4, start=1, step=3
    // backwards gives (1-3+8)%4 = 2.
    int i = bPrevious ? (start - step + n * 2) % n : (start + step) % n;
    HWND h = controls[static_cast<size_t>(i)];
    if (DialogUsable(h) && (DialogStyleOf(h) & WS_TABSTOP)) return h;
  }
  // No visible, enabled control with WS_TABSTOP exists at all.
  return nullptr;
}

HWND NextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  std::vector<HWND> controls;
  DialogCollectControls(hDlg, controls);
  int at = DialogIndexOf(controls, hCtl);
  // A focus outside the dialog's controls has no group, and the caller then moves nothing.
  if (at < 0) return nullptr;
  // Scans back to the nearest control carrying WS_GROUP, or to index 0; that control starts the
  // group.
  int first = at;
  while (first > 0 && !(DialogStyleOf(controls[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  // Scans forward until just before the next WS_GROUP control or the end of the list.
  int last = at;
  while (last + 1 < static_cast<int>(controls.size()) && !(DialogStyleOf(controls[static_cast<size_t>(last + 1)]) & WS_GROUP))
    ++last;
  // Group size; e.g. controls 3 to 6 give n = 4.
  const int n = last - first + 1;
  // step runs from 1 to n-1, so hCtl itself is never tried; WS_TABSTOP is not checked within a
  // group.
  for (int step = 1; step < n; ++step) {
    // Positions are taken relative to first and wrap inside the group: first=3, at=5, n=4 going
    // forward gives 3+(2+1)%4 = 6, then 3+4%4 = 3.
    int i = first + (bPrevious ? (at - first - step + n * 2) % n : (at - first + step) % n);
    HWND h = controls[static_cast<size_t>(i)];
    if (DialogUsable(h)) return h;
  }
  // With no other usable member, hCtl is returned and the caller refocuses the same control.
  return hCtl;
}

void FocusDlgItem(HWND hCtl) {
  // A null control, as when no tab stop was found, leaves the focus where it is.
  if (!hCtl) return;
  // Only controls reporting DLGC_HASSETSEL get their text selected before the focus moves.
  if (::SendMessageW(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(hCtl, kDialogEditSetSel, 0, -1);
  ::SetFocus(hCtl);
}

BOOL DialogMessage(HWND hDlg, MSG* pMsg) {
  // Messages with no target window, or for windows outside the dialog, are left to the caller with
  // FALSE.
  if (!hDlg || !pMsg->hwnd || (pMsg->hwnd != hDlg && !::IsChild(hDlg, pMsg->hwnd))) return FALSE;
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) {
    // The message itself is passed so the control can decide key by key what it wants.
    LRESULT code = ::SendMessageW(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg));
    const auto key = static_cast<UINT>(pMsg->wParam);
    // DLGC_WANTMESSAGE hands every key to the control; each case below breaks out to normal
    // dispatch when the control wants that key.
    if (pMsg->message == WM_KEYDOWN && !(code & DLGC_WANTMESSAGE)) {
      switch (key) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          // A negative key state means Shift is held, which moves backwards; navigation starts
          // from the focus, not from pMsg->hwnd.
          FocusDlgItem(NextDlgTabItem(hDlg, ::GetFocus(), ::GetKeyState(VK_SHIFT) < 0));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          // Left and Up move backwards in the group; arrows only set the focus, without selecting
          // edit text as Tab does.
          if (HWND next = NextDlgGroupItem(hDlg, ::GetFocus(), key == VK_LEFT || key == VK_UP)) ::SetFocus(next);
          return TRUE;
        case VK_RETURN: {
          HWND focus = ::GetFocus();
          int id = IDOK;
          HWND button = nullptr;
          // A focused push button that is also the message target is the one Enter presses;
          // otherwise the dialog's default id is used, or IDOK when DM_GETDEFID reports none.
          if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && focus == pMsg->hwnd) {
            id = ::GetDlgCtrlID(focus);
            button = focus;
          } else {
            LRESULT def = ::SendMessageW(hDlg, DM_GETDEFID, 0, 0);
            // DC_HASDEFID in the high word marks the low word as a valid id.
            if (HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID) id = LOWORD(static_cast<DWORD>(def));
            button = ::GetDlgItem(hDlg, id);
          }
          // A disabled button beeps and swallows the key; a missing button still gets the
          // WM_COMMAND, with a null control handle.
          if (button && !::IsWindowEnabled(button)) {
            ::MessageBeep(0);
            return TRUE;
          }
          ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
          return TRUE;
        }
        case VK_ESCAPE: {
          // Escape always sends IDCANCEL, whether or not a control with that id exists.
          HWND button = ::GetDlgItem(hDlg, IDCANCEL);
          if (button && !::IsWindowEnabled(button)) {
            ::MessageBeep(0);
            return TRUE;
          }
          ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
          return TRUE;
        }
        default:
          break;
      }
    }
    // The characters of the navigation keys are not typed into controls that did not ask for them.
    if (pMsg->message == WM_CHAR && (key == u'\t' || key == u'\r' || key == 0x1B) &&
        !(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE | DLGC_WANTTAB)))
      return TRUE;
  }
  ::TranslateMessage(pMsg);
  ::DispatchMessageW(pMsg);
  // Every message for the dialog is consumed, acted on or dispatched, so TRUE only means it
  // belonged here.
  return TRUE;
}

// Blanks are spaces and tabs only; an unsigned field accepts a '+' sign but no '-'.
bool ParseDialogInteger(const CString& text, BOOL bSigned, long long* value) {
  const std::u16string& s = text.str();
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    // '-' is refused outright for unsigned fields, so even "-0" fails.
    if (s[i] == u'-' && !bSigned) return false;
    negative = s[i] == u'-';
    ++i;
  }
  size_t digits = 0;
  long long v = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
    v = v * 10 + (s[i] - u'0');
    // Checked after each digit so v cannot overflow long long; leading zeros do not count, so
    // "0004294967295" passes while "4294967296" fails here.
    if (v > 0xFFFFFFFFLL) return false;
    ++i;
    ++digits;
  }
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  // Rejects empty text, a lone sign, and anything but blanks after the digits.
  if (digits == 0 || i != s.size()) return false;
  if (negative) v = -v;
  // Signed fields take -2147483648 to 2147483647; unsigned ones take 0 to 4294967295.
  if (bSigned ? (v < INT_MIN || v > INT_MAX) : (v > 0xFFFFFFFFLL)) return false;
  *value = v;
  return true;
}

}  // namespace zurerer::ui
