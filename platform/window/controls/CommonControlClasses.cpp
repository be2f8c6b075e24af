/*
 * Registers the list view, header and date-time picker window classes once per process, and gives
 * their window procedures a shared way to send WM_NOTIFY to the parent and a fallback font.
 */
#include "platform/window/controls/CommonControlClasses.h"

#include "platform/gdi/Gdi.h"

namespace zurerer::controls {

bool RegisterCommonControls() {
  // The flag is set before registering, so every later call returns false at once.
  static bool registered = false;
  if (registered) return false;
  registered = true;
  struct Entry {
    LPCWSTR name;
    WNDPROC proc;
  };
  const Entry entries[] = {
      {u"SysListView32", ListViewProc},
      {u"SysHeader32", ListHeaderProc},
      {u"SysDateTimePick32", DateTimeProc},
  };
  for (const Entry& e : entries) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_GLOBALCLASS makes the classes usable from any module, and CS_DBLCLKS lets double-click
    // messages be delivered.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = e.proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = e.name;
    RegisterClassExW(&wc);
  }
  return true;
}

LRESULT SendNotify(HWND hwnd, UINT code, NMHDR* header) {
  header->hwndFrom = hwnd;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  header->code = code;
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  // The control id is sent in wParam as well as in the header.
  return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

HGDIOBJ CommonControlFont(HFONT font) {
  return font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT);
}

}  // namespace zurerer::controls
