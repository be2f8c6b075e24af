// Menus from menu templates: the program's RT_MENU resources and templates in memory.
#include "platform/resource/ResourceTemplates.h"
#include "platform/resource/Resources.h"
#include "platform/window/menu/MenuTable.h"

using namespace zurerer::window;

namespace {

// Option bits a classic template item may set; other bits, MF_POPUP among them, are dropped, and
// popups are told by t.popup instead.
constexpr WORD kMenuLoadOptionFlags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_MENUBARBREAK |
                                      MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_DEFAULT | MFT_RIGHTJUSTIFY;
// How far LoadMenuIndirectW may read: no menu template of ours comes near it.
constexpr std::size_t kMenuLoadIndirectLimit = std::size_t{1} << 20;

// Appends each template item to `into`, recursing for popups; each popup gets a fresh popup menu
// that is destroyed if its children fail.
bool MenuLoadItems(HMENU into, const std::vector<zurerer::MenuTemplateItem>& items, bool extended) {
  Menu* menu = GetMenuObject(into);
  for (const zurerer::MenuTemplateItem& t : items) {
    MenuItem item;
    item.text = t.text;
    // Extended templates carry type, state and identifier ready to use.
    if (extended) {
      item.type = t.type;
      item.state = t.state;
      item.id = t.id;
    } else {
      WORD options = t.options & kMenuLoadOptionFlags;
      item.type = options & (MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MFT_RIGHTJUSTIFY);
      item.state = options & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
      if (item.state & MF_GRAYED) item.state |= MF_DISABLED;  // a grey item cannot be chosen either
      item.id = t.id;
      // A classic template writes a separator as an empty item without an identifier.
      if (!t.popup && t.id == 0 && t.text.empty()) item.type |= MFT_SEPARATOR;
    }
    if (t.popup) {
      HMENU sub = CreatePopupMenu();
      if (!MenuLoadItems(sub, t.children, extended)) {
        DestroyMenu(sub);
        return false;
      }
      item.subMenu = sub;
      // A popup whose template identifier is 0 takes the identifier derived from its sub-menu
      // handle.
      if (item.id == 0) item.id = PopupItemId(sub);
    }
    menu->items.push_back(std::move(item));
  }
  return true;
}

HMENU MenuLoadBytes(std::span<const BYTE> bytes) {
  std::optional<zurerer::MenuTemplate> tmpl = zurerer::ReadMenuTemplate(bytes);
  if (!tmpl) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HMENU menu = CreateMenu();
  // On failure the partly built menu, with any sub-menus, is destroyed.
  if (!MenuLoadItems(menu, tmpl->items, tmpl->extended)) {
    DestroyMenu(menu);
    return nullptr;
  }
  return menu;
}

}  // namespace

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  HRSRC found = FindResourceW(instance, name, RT_MENU);
  if (!found) return nullptr;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  if (!bytes) return nullptr;
  // The resource's own size bounds the reading.
  return MenuLoadBytes(std::span<const BYTE>(bytes, SizeofResource(instance, found)));
}

HMENU LoadMenuIndirectW(const void* menuTemplate) {
  if (!menuTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The template is given a fixed upper bound, since a bare pointer carries no size.
  return MenuLoadBytes(std::span<const BYTE>(static_cast<const BYTE*>(menuTemplate), kMenuLoadIndirectLimit));
}
