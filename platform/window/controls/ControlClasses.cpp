/*
 * Registers the Edit, Button and Static window classes once per process, then the input and common
 * control classes. It also holds helpers that the control window procedures call. One helper
 * answers the erase, font and text messages those controls handle alike. Others send WM_COMMAND to
 * the parent, ask the parent for a background brush with a system-colour fallback, and draw text,
 * embossed when the control is disabled. RegisterStandardControls has to run before any window of
 * these classes is created.
 */
#include "platform/window/controls/ControlClasses.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/CommonControlClasses.h"

namespace zurerer::controls {

bool RegisterStandardControls() {
  // The flag is set before anything is registered, so every later call, including one made from
  // inside the registrations below, returns false at once.
  static bool registered = false;
  if (registered) return false;
  registered = true;
  struct Entry {
    LPCWSTR name;
    WNDPROC proc;
    LPCWSTR cursor;
    UINT style;
  };
  // Edit gets no class cursor and picks its own in WM_SETCURSOR. All three classes take CS_DBLCLKS
  // so that they receive WM_LBUTTONDBLCLK.
  const Entry entries[] = {
      {u"Edit", EditProc, nullptr, CS_DBLCLKS | CS_GLOBALCLASS},
      {u"Button", ButtonProc, IDC_ARROW, CS_DBLCLKS | CS_GLOBALCLASS},
      {u"Static", StaticProc, IDC_ARROW, CS_DBLCLKS | CS_GLOBALCLASS},
  };
  for (const Entry& e : entries) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = e.style;
    wc.lpfnWndProc = e.proc;
    // The edit sets its I-beam itself, loading it only once the pointer is over one.
    wc.hCursor = e.cursor ? LoadCursorW(nullptr, e.cursor) : nullptr;
    wc.lpszClassName = e.name;
    RegisterClassExW(&wc);
  }
  RegisterInputControls();
  RegisterCommonControls();
  return true;
}

LRESULT ControlCommonMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning 1 reports the background as erased, so each control's paint handler has to fill
    // its whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      // The handle is only stored in the caller's state; it is neither selected nor deleted here.
      // The low word of lParam asks for an immediate repaint.
      font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_SETTEXT: {
      // DefWindowProcW stores the new text first, so the repaint queued next draws it.
      LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // The control id goes in the low word of wParam and the code in the high word; a control without
  // a parent sends nothing.
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code),
               reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT message, int fallbackColor) {
  HWND parent = GetParent(hwnd);
  HBRUSH brush = nullptr;
  if (parent)
    brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(hwnd)));
  // A zero answer from the parent, or having no parent, gives the system colour brush, which the
  // caller must not delete.
  return brush ? brush : GetSysColorBrush(fallbackColor);
}

void DrawControlText(HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled, COLORREF ink) {
  int n = static_cast<int>(text.size());
  if (!enabled) {
    RECT shadow{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    DrawTextW(dc, text.c_str(), n, &shadow, format);
    // A disabled control always draws in grey, whatever ink the caller passed.
    ink = GetSysColor(COLOR_GRAYTEXT);
  }
  SetTextColor(dc, ink);
  DrawTextW(dc, text.c_str(), n, &r, format);
}

}  // namespace zurerer::controls
