// Making, changing and reading menu items.
#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/window/menu/MenuTable.h"

using namespace zurerer::window;

namespace {

// Type bits copied straight from the flags; separator, bitmap and owner-draw types are set below
// from their own flags.
constexpr UINT kMenuItemTypeFlags = MF_MENUBARBREAK | MF_MENUBREAK | MFT_RIGHTJUSTIFY;
// State bits copied straight from the flags.
constexpr UINT kMenuItemStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
// Returned for a missing item by calls with a UINT or DWORD result.
constexpr DWORD kMenuItemNotFound = 0xFFFFFFFF;
constexpr DWORD kMenuErrorInvalidHandle = 1401;  // ERROR_INVALID_MENU_HANDLE
constexpr DWORD kMenuErrorNotFound = 1456;       // ERROR_MENU_ITEM_NOT_FOUND

// Sets the last error and returns false, so BOOL callers can return its result directly as FALSE.
bool MenuItemsFail(DWORD error) {
  SetLastError(error);
  return false;
}

// The handle is removed before recursing, and an already-removed handle returns early, so a
// sub-menu reached twice is destroyed once. The removed Menu stays alive in the unique_ptr until
// the loop is done.
void MenuItemsDestroy(HMENU handle) {
  std::unique_ptr<Menu> menu = MenuHandles().Remove(handle);
  if (!menu) return;
  for (MenuItem& item : menu->items)
    if (item.subMenu) MenuItemsDestroy(item.subMenu);
}

// An item as the flag-and-pointer calls describe it; false when a popup names no menu.
bool MenuItemsFromFlags(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem, MenuItem& item) {
  item = MenuItem{};
  item.type = flags & kMenuItemTypeFlags;
  item.state = flags & kMenuItemStateFlags;
  if (item.state & MF_GRAYED) item.state |= MF_DISABLED;  // a grey item cannot be chosen either
  // Separator, bitmap, owner-draw and text exclude each other in this order: MF_SEPARATOR |
  // MF_BITMAP makes a separator with no bitmap.
  if (flags & MF_SEPARATOR) {
    item.type |= MFT_SEPARATOR;
  } else if (flags & MF_BITMAP) {
    item.type |= MFT_BITMAP;
    // For MF_BITMAP the string argument carries the bitmap handle.
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<WCHAR*>(newItem));
  } else if (flags & MF_OWNERDRAW) {
    item.type |= MFT_OWNERDRAW;
    // For owner-draw the string argument is caller data, stored in the item's data field.
    item.data = reinterpret_cast<ULONG_PTR>(newItem);
  } else if (newItem) {
    item.text = newItem;
  }
  // With MF_POPUP, idNewItem is a sub-menu handle; it must be live, it is marked as a popup and
  // the item's identifier is derived from the handle.
  if (flags & MF_POPUP) {
    auto sub = reinterpret_cast<HMENU>(idNewItem);
    Menu* subMenu = GetMenuObject(sub);
    if (!subMenu) return MenuItemsFail(kMenuErrorInvalidHandle);
    subMenu->popup = true;
    item.subMenu = sub;
    item.id = PopupItemId(sub);
  } else {
    item.id = static_cast<UINT>(idNewItem);
  }
  return true;
}

// Only the fields named by fMask are written, and the rest of the item is left as it was;
// SetMenuItemInfoW relies on this by passing a copy of the existing item.
bool MenuItemsFromInfo(LPCMENUITEMINFOW info, MenuItem& item) {
  // cbSize must equal the exact struct size.
  if (!info || info->cbSize != sizeof(MENUITEMINFOW)) return MenuItemsFail(ERROR_INVALID_PARAMETER);
  UINT mask = info->fMask;
  if (mask & MIIM_SUBMENU) {
    // A null hSubMenu is accepted and clears the item's sub-menu; a non-null one must be live.
    if (info->hSubMenu && !GetMenuObject(info->hSubMenu)) return MenuItemsFail(kMenuErrorInvalidHandle);
    if (Menu* sub = GetMenuObject(info->hSubMenu)) sub->popup = true;
    item.subMenu = info->hSubMenu;
  }
  // MIIM_TYPE and MIIM_FTYPE both replace the whole type.
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info->fType;
  // MIIM_TYPE also replaces the content: the text is cleared, then set from dwTypeData as a bitmap
  // handle for MFT_BITMAP or as text for anything but a separator.
  if (mask & MIIM_TYPE) {
    item.text.clear();
    if (info->fType & MFT_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
    else if (!(info->fType & MFT_SEPARATOR) && info->dwTypeData) item.text = info->dwTypeData;
  }
  // Applied after MIIM_TYPE, so it wins when both are set; a null string gives empty text.
  if (mask & MIIM_STRING) item.text = info->dwTypeData ? info->dwTypeData : u"";
  if (mask & MIIM_STATE) item.state = info->fState;
  if (mask & MIIM_ID) item.id = info->wID;
  if (mask & MIIM_CHECKMARKS) {
    item.checked = info->hbmpChecked;
    item.unchecked = info->hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item.data = info->dwItemData;
  // Applied last, so it overrides a bitmap set through MIIM_TYPE.
  if (mask & MIIM_BITMAP) item.bitmap = info->hbmpItem;
  return true;
}

// Where a new item goes: the menu and the index before which it is inserted.
bool MenuItemsInsertionPoint(HMENU menu, UINT position, bool byPosition, HMENU& into, std::size_t& at) {
  // By position, the index is clamped to the end, so 0xFFFFFFFF appends. By command, the new item
  // goes just before the found item, in whichever sub-menu holds it.
  Menu* m = GetMenuObject(menu);
  if (!m) return MenuItemsFail(kMenuErrorInvalidHandle);
  if (byPosition) {
    into = menu;
    at = std::min<std::size_t>(position, m->items.size());
    return true;
  }
  MenuItemRef ref = FindMenuItem(menu, position, false);
  if (!ref) return MenuItemsFail(kMenuErrorNotFound);
  into = ref.menu;
  at = ref.position;
  return true;
}

bool MenuItemsInsert(HMENU menu, UINT position, bool byPosition, MenuItem item) {
  HMENU into;
  std::size_t at;
  if (!MenuItemsInsertionPoint(menu, position, byPosition, into, at)) return false;
  Menu* m = GetMenuObject(into);
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return true;
}

// With no buffer or a zero size, cch returns the full length without the terminator. Otherwise at
// most cch - 1 characters are copied, plus a terminator, and cch becomes the count copied: "Open"
// with cch 3 gives "Op" and cch 2.
void MenuItemsCopyText(const std::u16string& text, LPWSTR buffer, UINT& cch) {
  if (!buffer || cch == 0) {
    cch = static_cast<UINT>(text.size());
    return;
  }
  std::size_t n = std::min<std::size_t>(text.size(), cch - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  cch = static_cast<UINT>(n);
}

bool MenuItemsRemove(HMENU menu, UINT position, UINT flags, bool destroy) {
  MenuItemRef ref = FindMenuItem(menu, position, (flags & MF_BYPOSITION) != 0);
  // The error tells a bad menu handle apart from a missing item.
  if (!ref) return MenuItemsFail(GetMenuObject(menu) ? kMenuErrorNotFound : kMenuErrorInvalidHandle);
  // Taken before the erase, which invalidates ref.item.
  HMENU sub = ref.item->subMenu;
  ref.owner->items.erase(ref.owner->items.begin() + static_cast<std::ptrdiff_t>(ref.position));
  if (destroy && sub) MenuItemsDestroy(sub);
  return true;
}

}  // namespace

// A plain menu starts with popup false; it becomes a popup once attached as a sub-menu.
HMENU CreateMenu() { return static_cast<HMENU>(MenuHandles().Add(std::make_unique<Menu>())); }

HMENU CreatePopupMenu() {
  auto menu = std::make_unique<Menu>();
  menu->popup = true;
  return static_cast<HMENU>(MenuHandles().Add(std::move(menu)));
}

BOOL DestroyMenu(HMENU menu) {
  if (!GetMenuObject(menu)) return MenuItemsFail(kMenuErrorInvalidHandle);
  MenuItemsDestroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return GetMenuObject(menu) != nullptr; }

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  // MF_BYPOSITION with 0xFFFFFFFF is clamped to the end of the menu, which appends.
  return InsertMenuW(menu, 0xFFFFFFFF, flags | MF_BYPOSITION, idNewItem, newItem);
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  MenuItem item;
  // Checked before the item is built, because building a popup item marks its sub-menu as a popup
  // even when the insert would fail.
  if (!GetMenuObject(menu)) return MenuItemsFail(kMenuErrorInvalidHandle);
  if (!MenuItemsFromFlags(flags, idNewItem, newItem, item)) return FALSE;
  return MenuItemsInsert(menu, position, (flags & MF_BYPOSITION) != 0, std::move(item));
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
  MenuItem made;
  if (!GetMenuObject(menu)) return MenuItemsFail(kMenuErrorInvalidHandle);
  if (!MenuItemsFromInfo(info, made)) return FALSE;
  return MenuItemsInsert(menu, item, byPosition != FALSE, std::move(made));
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  MenuItemRef ref = FindMenuItem(menu, position, (flags & MF_BYPOSITION) != 0);
  if (!ref) return MenuItemsFail(GetMenuObject(menu) ? kMenuErrorNotFound : kMenuErrorInvalidHandle);
  MenuItem item;
  if (!MenuItemsFromFlags(flags, idNewItem, newItem, item)) return FALSE;
  // The replaced item's sub-menu belonged to it and goes with it.
  HMENU old = ref.item->subMenu;
  *ref.item = std::move(item);
  // A sub-menu that the new item reuses is kept.
  if (old && old != ref.item->subMenu) MenuItemsDestroy(old);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return MenuItemsRemove(menu, position, flags, false); }
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return MenuItemsRemove(menu, position, flags, true); }

int GetMenuItemCount(HMENU menu) {
  Menu* m = GetMenuObject(menu);
  if (!m) {
    MenuItemsFail(kMenuErrorInvalidHandle);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  // Negative positions are rejected before the conversion to UINT.
  if (position < 0) return kMenuItemNotFound;
  MenuItemRef ref = FindMenuItem(menu, static_cast<UINT>(position), true);
  // A popup item reports not-found even though it holds an identifier.
  if (!ref || ref.item->subMenu) return kMenuItemNotFound;
  return ref.item->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  if (position < 0) return nullptr;
  MenuItemRef ref = FindMenuItem(menu, static_cast<UINT>(position), true);
  return ref ? ref.item->subMenu : nullptr;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags) {
  MenuItemRef ref = FindMenuItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!ref) return 0;
  // A non-positive maxCount counts as 0, so the call returns the text length without copying.
  UINT cch = maxCount > 0 ? static_cast<UINT>(maxCount) : 0;
  MenuItemsCopyText(ref.item->text, buffer, cch);
  // Characters copied without the terminator; a missing item also gives 0.
  return static_cast<int>(cch);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItemRef ref = FindMenuItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!ref) return kMenuItemNotFound;
  // Type and state bits together, cut to the low 16 bits.
  UINT bits = (ref.item->type | ref.item->state) & 0xFFFF;
  if (Menu* sub = GetMenuObject(ref.item->subMenu))
    return (static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) << 8) | ((bits | MF_POPUP) & 0xFF);
  return bits;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
  if (!info || info->cbSize != sizeof(MENUITEMINFOW)) return MenuItemsFail(ERROR_INVALID_PARAMETER);
  MenuItemRef ref = FindMenuItem(menu, item, byPosition != FALSE);
  if (!ref) return MenuItemsFail(GetMenuObject(menu) ? kMenuErrorNotFound : kMenuErrorInvalidHandle);
  const MenuItem& it = *ref.item;
  UINT mask = info->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.type;
  if (mask & MIIM_TYPE) {
    // Bitmap items return their handle in dwTypeData, and bitmaps and separators report a cch of
    // 0.
    if (it.type & MFT_BITMAP) {
      info->dwTypeData = reinterpret_cast<LPWSTR>(it.bitmap);
      info->cch = 0;
    } else if (it.type & MFT_SEPARATOR) {
      info->cch = 0;
    } else {
      MenuItemsCopyText(it.text, info->dwTypeData, info->cch);
    }
  } else if (mask & MIIM_STRING) {
    MenuItemsCopyText(it.text, info->dwTypeData, info->cch);
  }
  if (mask & MIIM_STATE) info->fState = it.state;
  if (mask & MIIM_ID) info->wID = it.id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = it.subMenu;
  if (mask & MIIM_CHECKMARKS) {
    info->hbmpChecked = it.checked;
    info->hbmpUnchecked = it.unchecked;
  }
  if (mask & MIIM_DATA) info->dwItemData = it.data;
  if (mask & MIIM_BITMAP) info->hbmpItem = it.bitmap;
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
  MenuItemRef ref = FindMenuItem(menu, item, byPosition != FALSE);
  if (!ref) return MenuItemsFail(GetMenuObject(menu) ? kMenuErrorNotFound : kMenuErrorInvalidHandle);
  // Works on a copy, so a failing MenuItemsFromInfo leaves the stored item unchanged.
  MenuItem changed = *ref.item;
  if (!MenuItemsFromInfo(info, changed)) return FALSE;
  *ref.item = std::move(changed);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  MenuItemRef ref = FindMenuItem(menu, item, (check & MF_BYPOSITION) != 0);
  if (!ref) return kMenuItemNotFound;
  DWORD previous = ref.item->state & MF_CHECKED;
  // Only the MF_CHECKED bit of check is used; MF_BYPOSITION and other bits are not stored.
  ref.item->state = (ref.item->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  MenuItemRef ref = FindMenuItem(menu, item, (enable & MF_BYPOSITION) != 0);
  // -1 signals a missing item; otherwise the previous grey and disable bits are returned.
  if (!ref) return -1;
  UINT previous = ref.item->state & (MF_GRAYED | MF_DISABLED);
  UINT now = enable & (MF_GRAYED | MF_DISABLED);
  // A grey item is disabled too, as when items are built from flags.
  if (now & MF_GRAYED) now |= MF_DISABLED;
  ref.item->state = (ref.item->state & ~(MF_GRAYED | MF_DISABLED)) | now;
  return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  // Marking adds MFT_RADIOCHECK; unmarking clears only the check and leaves the radio type.
  auto mark = [](MenuItem& item, bool on) {
    if (on) {
      item.type |= MFT_RADIOCHECK;
      item.state |= MFS_CHECKED;
    } else {
      item.state &= ~MFS_CHECKED;
    }
  };
  if (flags & MF_BYPOSITION) {
    Menu* m = GetMenuObject(menu);
    if (!m) return MenuItemsFail(kMenuErrorInvalidHandle);
    // The bounds may come in either order.
    UINT low = std::min(first, last), high = std::max(first, last);
    // The range must contain check and lie inside the menu: with 4 items, first 1 and last 4 fail
    // because 4 >= 4.
    if (check < low || check > high || high >= m->items.size()) return MenuItemsFail(kMenuErrorNotFound);
    for (UINT i = low; i <= high; ++i) mark(m->items[i], i == check);
    return TRUE;
  }
  // By command, check may be found in any sub-menu, and only the items of the menu that holds it
  // are touched; first and last are not reordered here.
  MenuItemRef ref = FindMenuItem(menu, check, false);
  if (!ref || check < first || check > last) return MenuItemsFail(kMenuErrorNotFound);
  for (MenuItem& item : ref.owner->items)
    if (!item.subMenu && !(item.type & MFT_SEPARATOR) && item.id >= first && item.id <= last)
      mark(item, &item == ref.item);
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  Menu* m = GetMenuObject(menu);
  if (!m) return MenuItemsFail(kMenuErrorInvalidHandle);
  MenuItem* chosen = nullptr;
  // 0xFFFFFFFF only clears the current default.
  if (item != 0xFFFFFFFF) {
    // By command only this menu's own items are searched, not its sub-menus, and separators are
    // skipped.
    for (std::size_t i = 0; i < m->items.size() && !chosen; ++i)
      if (byPosition ? i == item : (m->items[i].id == item && !(m->items[i].type & MFT_SEPARATOR)))
        chosen = &m->items[i];
    if (!chosen) return MenuItemsFail(kMenuErrorNotFound);
  }
  // Every item is cleared first, so at most one item holds the default.
  for (MenuItem& it : m->items) it.state &= ~MFS_DEFAULT;
  if (chosen) chosen->state |= MFS_DEFAULT;
  return TRUE;
}

// Only the first item marked default counts; a disabled or grey one gives not-found unless
// GMDI_USEDISABLED is set.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
  Menu* m = GetMenuObject(menu);
  if (!m) return kMenuItemNotFound;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if (!(it.state & MFS_DEFAULT)) continue;
    if ((it.state & MFS_DISABLED) && !(flags & GMDI_USEDISABLED)) return kMenuItemNotFound;
    // With GMDI_GOINTOPOPUPS the sub-menu's default wins, and this item is the fallback when the
    // sub-menu has none.
    if (it.subMenu && (flags & GMDI_GOINTOPOPUPS)) {
      UINT inner = GetMenuDefaultItem(it.subMenu, byPosition, flags);
      if (inner != kMenuItemNotFound) return inner;
    }
    return byPosition ? static_cast<UINT>(i) : it.id;
  }
  return kMenuItemNotFound;
}
