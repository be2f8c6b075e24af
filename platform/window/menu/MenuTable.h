// The menu objects behind HMENU values and the item lookups every menu call shares. Internal to
// platform/window/menu.
#pragma once

#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/window/menu/Menus.h"

namespace zurerer::window {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_* flags
  UINT state = 0;          // MFS_* flags
  UINT id = 0;
  HMENU subMenu = nullptr;  // owned: destroyed with the item's menu
  std::u16string text;
  HBITMAP bitmap = nullptr;  // the item's picture (MIIM_BITMAP, or MFT_BITMAP items)
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
  ULONG_PTR data = 0;
};

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

HandleTable<Menu>& MenuHandles();
Menu* GetMenuObject(HMENU menu);

// The identifier a popup item reports: its sub-menu handle cut to 32 bits (never 0).
UINT PopupItemId(HMENU subMenu);

// An item found by command (depth-first through sub-menus; a command item wins over a popup
// item of the same identifier) or by position.
struct MenuItemRef {
  HMENU menu = nullptr;
  Menu* owner = nullptr;
  std::size_t position = 0;
  MenuItem* item = nullptr;
  explicit operator bool() const { return item != nullptr; }
};
MenuItemRef FindMenuItem(HMENU menu, UINT item, bool byPosition);

}  // namespace zurerer::window
