#include "framework/ui/CMenu.h"

#include "platform/base/Diagnostics.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

// A menu handle can only come from the window system's menu calls, which do not exist yet, so a
// CMenu never holds one and has nothing to free.
CMenu::~CMenu() = default;

CMenu* CMenu::FromHandle(HMENU) { NOT_IMPLEMENTED(); }
BOOL CMenu::Attach(HMENU) { NOT_IMPLEMENTED(); }
HMENU CMenu::Detach() { NOT_IMPLEMENTED(); }
BOOL CMenu::CreateMenu() { NOT_IMPLEMENTED(); }
BOOL CMenu::CreatePopupMenu() { NOT_IMPLEMENTED(); }
BOOL CMenu::LoadMenu(UINT) { NOT_IMPLEMENTED(); }
BOOL CMenu::DestroyMenu() { NOT_IMPLEMENTED(); }
CMenu* CMenu::GetSubMenu(int) const { NOT_IMPLEMENTED(); }
UINT CMenu::GetMenuItemCount() const { NOT_IMPLEMENTED(); }
UINT CMenu::GetMenuItemID(int) const { NOT_IMPLEMENTED(); }
UINT CMenu::GetMenuState(UINT, UINT) const { NOT_IMPLEMENTED(); }
int CMenu::GetMenuString(UINT, LPWSTR, int, UINT) const { NOT_IMPLEMENTED(); }
BOOL CMenu::AppendMenu(UINT, UINT_PTR, LPCWSTR) { NOT_IMPLEMENTED(); }
BOOL CMenu::InsertMenu(UINT, UINT, UINT_PTR, LPCWSTR) { NOT_IMPLEMENTED(); }
BOOL CMenu::ModifyMenu(UINT, UINT, UINT_PTR, LPCWSTR) { NOT_IMPLEMENTED(); }
BOOL CMenu::DeleteMenu(UINT, UINT) { NOT_IMPLEMENTED(); }
BOOL CMenu::RemoveMenu(UINT, UINT) { NOT_IMPLEMENTED(); }
UINT CMenu::EnableMenuItem(UINT, UINT) { NOT_IMPLEMENTED(); }
UINT CMenu::CheckMenuItem(UINT, UINT) { NOT_IMPLEMENTED(); }
BOOL CMenu::CheckMenuRadioItem(UINT, UINT, UINT, UINT) { NOT_IMPLEMENTED(); }
BOOL CMenu::TrackPopupMenu(UINT, int, int, CWnd*, LPCRECT) { NOT_IMPLEMENTED(); }
