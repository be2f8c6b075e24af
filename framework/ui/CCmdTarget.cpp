/*
 * Looks up handlers in a chain of message maps. Each map is a static entry array ended by a
 * null-pfn entry and linked to its base map through pfnGetBaseMap. Both lookups walk derived maps
 * first, so a derived entry hides a base entry for the same id. OnCmdMsg filters entries by id
 * range and kind, then either names the target or calls the handler through an AFX_CALL.
 */
#include "framework/ui/CCmdTarget.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root map holds only the terminator, and its null base link ends every chain walk.
  static const AFX_MSGMAP_ENTRY entries[] = {{AfxMapKind::Message, 0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->kind == AfxMapKind::Message && e->nMessage == nMessage) return e;
      // A registered message's id is read through a pointer at lookup time; 0 never matches, so an
      // unset id picks nothing.
      if (e->kind == AfxMapKind::Registered && e->pnRegistered && *e->pnRegistered == nMessage && nMessage != 0)
        return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A WM_NOTIFY arrives packed as MAKELONG(code, WM_NOTIFY), so the high word tells it apart from
  // a command or control code.
  const bool notify = (static_cast<UINT>(nCode) >> 16) == WM_NOTIFY;
  const bool update = nCode == CN_UPDATE_COMMAND_UI;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      // An entry covers nID through nLastID inclusive.
      if (nID < e->nID || nID > e->nLastID) continue;
      switch (e->kind) {
        case AfxMapKind::UpdateUI:
          if (!update) continue;
          break;
        case AfxMapKind::Command:
        case AfxMapKind::CommandEx:
          if (notify || update || static_cast<UINT>(nCode) != e->nCode) continue;
          break;
        case AfxMapKind::Notify:
        case AfxMapKind::NotifyEx:
          // Only the low word, the notification code itself, is compared.
          if (!notify || (static_cast<UINT>(nCode) & 0xFFFF) != (e->nCode & 0xFFFF)) continue;
          break;
        default:
          continue;
      }
      // A handler-info query stops at the first match without calling anything.
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
      }
      AFX_CALL call{WM_COMMAND, 0, 0, nID, update ? static_cast<CCmdUI*>(pExtra) : nullptr,
                    notify ? static_cast<AFX_NOTIFY*>(pExtra) : nullptr};
      if (update) {
        CCmdUI* ui = call.pCmdUI;
        // A handler calls ContinueRouting to decline the item; the flag is reset before and after,
        // so it never carries into the next query.
        ui->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        BOOL handled = !ui->m_bContinueRouting;
        ui->m_bContinueRouting = FALSE;
        return handled;
      }
      LRESULT result = e->pfn(this, call);
      // An Ex handler returning zero passes the command on to later entries and base maps.
      if ((e->kind == AfxMapKind::CommandEx || e->kind == AfxMapKind::NotifyEx) && !result) continue;
      return TRUE;
    }
  }
  return FALSE;
}

void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(0);
}
