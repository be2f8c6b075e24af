/*
 * Holds the one table of menu objects and resolves an item by position or by command identifier.
 * Command lookup walks sub-menus depth-first, returning the first command item at once and keeping
 * the first matching popup item only as a fallback. The depth is capped at 64 levels.
 */
#include "platform/window/menu/MenuTable.h"

namespace zurerer::window {
namespace {

// The depth cap ends the search in a menu that reaches itself through its sub-menus.
MenuItemRef MenuTableFindCommand(HMENU handle, UINT id, int depth) {
  Menu* menu = GetMenuObject(handle);
  if (!menu || depth > 64) return {};
  MenuItemRef popupMatch;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    MenuItem& item = menu->items[i];
    if (item.subMenu) {
      if (item.id == id && !popupMatch) popupMatch = MenuItemRef{handle, menu, i, &item};
      if (MenuItemRef inner = MenuTableFindCommand(item.subMenu, id, depth + 1)) {
        // A popup match found deeper does not end the search; a command item later on can still
        // win.
        if (!inner.item->subMenu) return inner;
        if (!popupMatch) popupMatch = inner;
      }
    } else if (item.id == id && !(item.type & MFT_SEPARATOR)) {
      return MenuItemRef{handle, menu, i, &item};
    }
  }
  return popupMatch;
}

}  // namespace

HandleTable<Menu>& MenuHandles() {
  // Constructed on first use.
  static HandleTable<Menu> table{HandleKind::Menu};
  return table;
}

Menu* GetMenuObject(HMENU menu) { return menu ? MenuHandles().Get(menu) : nullptr; }

UINT PopupItemId(HMENU subMenu) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(subMenu)); }

MenuItemRef FindMenuItem(HMENU handle, UINT item, bool byPosition) {
  Menu* menu = GetMenuObject(handle);
  if (!menu) return {};
  if (byPosition) {
    // Positions past the end return an empty reference.
    if (item >= menu->items.size()) return {};
    return MenuItemRef{handle, menu, item, &menu->items[item]};
  }
  return MenuTableFindCommand(handle, item, 0);
}

}  // namespace zurerer::window
