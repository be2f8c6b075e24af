/*
 * Wraps an HMENU and keeps two process-wide maps from handle to CMenu. Attach records a CMenu in
 * the permanent map, and Detach removes it. The destructor and DestroyMenu detach before
 * destroying the menu. FromHandle looks in the permanent map, then the temporary one, and
 * otherwise makes a temporary CMenu owned by that map. DeleteTempMap clears those temporaries'
 * handles before freeing them, so their destructors destroy nothing.
 */
#include "framework/ui/CMenu.h"

#include <memory>
#include <unordered_map>

#include "framework/ui/CWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// permanent points at CMenu objects owned elsewhere; temporary owns the wrappers that FromHandle
// makes.
struct MenuHandleMaps {
  std::unordered_map<HMENU, CMenu*> permanent;
  std::unordered_map<HMENU, std::unique_ptr<CMenu>> temporary;
};

MenuHandleMaps& MenuMaps() {
  // A function-local static, so the maps are built on first use.
  static MenuHandleMaps maps;
  return maps;
}

}  // namespace

CMenu::~CMenu() {
  // Detaching first keeps the permanent map from holding a pointer to this dying object.
  if (m_hMenu) ::DestroyMenu(Detach());
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  MenuHandleMaps& maps = MenuMaps();
  if (auto it = maps.permanent.find(hMenu); it != maps.permanent.end()) return it->second;
  if (auto it = maps.temporary.find(hMenu); it != maps.temporary.end()) return it->second.get();
  auto menu = std::make_unique<CMenu>();
  menu->m_hMenu = hMenu;
  CMenu* result = menu.get();
  maps.temporary.emplace(hMenu, std::move(menu));
  return result;
}

// Clearing m_hMenu before clear() matters, because the CMenu destructor destroys any menu it still
// holds.
void CMenu::DeleteTempMap() {
  auto& temps = MenuMaps().temporary;
  for (auto& [h, menu] : temps) menu->m_hMenu = nullptr;  // borrowed menus are not destroyed
  temps.clear();
}

BOOL CMenu::Attach(HMENU hMenu) {
  // Refuses a null handle, a CMenu that already holds one, and a handle that is not a menu. A
  // second CMenu attaching the same handle overwrites the map entry.
  if (!hMenu || m_hMenu || !::IsMenu(hMenu)) return FALSE;
  m_hMenu = hMenu;
  MenuMaps().permanent[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu) {
    auto& permanent = MenuMaps().permanent;
    // The entry is erased only when it points at this object, so detaching an earlier holder
    // leaves a later holder's entry in place.
    if (auto it = permanent.find(hMenu); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  m_hMenu = nullptr;
  return hMenu;
}

namespace {

// A new menu is destroyed again when the CMenu already holds one.
BOOL MenuAttachNew(CMenu* menu, HMENU made) {
  if (menu->Attach(made)) return TRUE;
  if (made) ::DestroyMenu(made);
  return FALSE;
}

}  // namespace

BOOL CMenu::CreateMenu() { return MenuAttachNew(this, ::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return MenuAttachNew(this, ::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return MenuAttachNew(this, ::LoadMenuW(nullptr, MAKEINTRESOURCEW(nIDResource))); }
BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) {
  return lpMenuTemplate ? MenuAttachNew(this, ::LoadMenuIndirectW(lpMenuTemplate)) : FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  return ::DestroyMenu(Detach());
}

// The submenu comes back through FromHandle, so unless some CMenu attached it, it is a temporary
// wrapper that lives until DeleteTempMap.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // A null pWnd passes a null owner window.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
