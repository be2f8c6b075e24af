/*
 * Registers each input control window class a single time and gives their window procedures two
 * shared helpers. One sends a WM_NOTIFY to the parent after filling the NMHDR with the control's
 * handle, id and code. The other picks a drawing font, falling back to the stock default GUI font
 * when the control has none.
 */
#include "platform/window/controls/InputControlClasses.h"

#include "platform/gdi/Gdi.h"

namespace zurerer::controls {

void RegisterInputControls() {
  // A function-local flag makes every call after the first return at once, so RegisterClassExW
  // runs for each class only on the first call.
  static bool registered = false;
  if (registered) return;
  registered = true;
  struct Entry {
    LPCWSTR name;
    WNDPROC proc;
    UINT style;
  };
  const Entry entries[] = {
      {u"ComboBox", ComboBoxProc, CS_DBLCLKS | CS_GLOBALCLASS},
      {u"ComboLBox", ComboListProc, CS_SAVEBITS | CS_GLOBALCLASS},
      {u"ScrollBar", ScrollBarProc, CS_DBLCLKS | CS_GLOBALCLASS},
      {u"msctls_trackbar32", TrackbarProc, CS_GLOBALCLASS},
      {u"msctls_updown32", UpDownProc, CS_GLOBALCLASS},
      {u"SysTabControl32", TabControlProc, CS_DBLCLKS | CS_GLOBALCLASS},
      {u"tooltips_class32", ToolTipProc, CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS},
  };
  for (const Entry& e : entries) {
    // Zero-initialised, so only style, procedure, arrow cursor and name are given: no background
    // brush, icon or extra window bytes.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = e.style;
    wc.lpfnWndProc = e.proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = e.name;
    RegisterClassExW(&wc);
  }
}

LRESULT SendControlNotify(HWND hwnd, UINT code, NMHDR* header) {
  header->hwndFrom = hwnd;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  header->code = code;
  HWND parent = GetParent(hwnd);
  // A parentless control sends nothing and answers 0, after the header has still been filled in.
  if (!parent) return 0;
  return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

LRESULT SendControlNotify(HWND hwnd, UINT code) {
  NMHDR header{};
  return SendControlNotify(hwnd, code, &header);
}

HGDIOBJ InputControlFont(HFONT font) { return font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT); }

}  // namespace zurerer::controls
