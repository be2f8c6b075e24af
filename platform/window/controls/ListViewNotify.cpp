/*
 * Builds the list view's notifications and sends them to the parent through SendNotify. It also
 * implements ListWindowHost, through which the selection code reaches the window. Refuses sends
 * LVN_ITEMCHANGING and treats a nonzero reply as a veto, Changed repaints and then sends
 * LVN_ITEMCHANGED, and Alive lets callers detect that a handler destroyed the list.
 */
#include "platform/window/controls/ListViewNotify.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/ListViewLayout.h"

namespace zurerer::controls {

LRESULT ListNotifyItem(HWND hwnd, UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                       LPARAM param) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.lParam = param;
  return SendNotify(hwnd, code, &nm.hdr);
}

void ListNotifyActivate(HWND hwnd, UINT code, int item, int subItem, POINT pt) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.ptAction = pt;
  SendNotify(hwnd, code, &nm.hdr);
}

bool ListWindowHost::SingleSelection() const { return (ListStyle(hwnd_) & LVS_SINGLESEL) != 0; }

bool ListWindowHost::Refuses(int item, UINT newState, UINT oldState, LPARAM param) {
  // State notifications always carry sub-item 0 and LVIF_STATE as the changed mask.
  return ListNotifyItem(hwnd_, LVN_ITEMCHANGING, item, 0, newState, oldState, LVIF_STATE, param) != 0;
}

bool ListWindowHost::Alive() const { return IsWindow(hwnd_); }

void ListWindowHost::Changed(int item, UINT newState, UINT oldState, LPARAM param) {
  InvalidateRect(hwnd_, nullptr, TRUE);
  ListNotifyItem(hwnd_, LVN_ITEMCHANGED, item, 0, newState, oldState, LVIF_STATE, param);
}

}  // namespace zurerer::controls
