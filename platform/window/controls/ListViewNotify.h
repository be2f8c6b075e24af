// The list view's notifications to its parent, and the selection host that asks the parent
// before a state change, repaints and tells it after.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewSelection.h"

namespace zurerer::controls {

LRESULT ListNotifyItem(HWND hwnd, UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                       LPARAM param);
void ListNotifyActivate(HWND hwnd, UINT code, int item, int subItem, POINT pt);

class ListWindowHost final : public ListSelectionHost {
 public:
  explicit ListWindowHost(HWND hwnd) : hwnd_(hwnd) {}
  bool SingleSelection() const override;
  bool Refuses(int item, UINT newState, UINT oldState, LPARAM param) override;
  bool Alive() const override;
  void Changed(int item, UINT newState, UINT oldState, LPARAM param) override;

 private:
  HWND hwnd_;
};

}  // namespace zurerer::controls
