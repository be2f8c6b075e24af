/*
 * Keeps one process-wide workspace pointer, set by each workspace's constructor and cleared by its
 * destructor only while it still points at that workspace, so GetInstance yields the last one made
 * and still alive. Each Init method makes its manager once and answers FALSE on a repeat call. The
 * tooltip manager keeps a control class and a parameter set in 16 slots, one per kind, chosen by
 * the kind's lowest set bit. KitToolTipParams reaches those slots through the workspace, or falls
 * back to one static default set.
 */
#include "kit/CBCGPWorkspace.h"

#include <bit>

#include "framework/core/CRuntimeClass.h"
#include "kit/CBCGPPopupMenu.h"

namespace {

// A function-local static is initialised on first use, so a workspace built during another file's
// static initialisation still finds the slot ready.
CBCGPWorkspace*& WorkspaceSlot() {
  static CBCGPWorkspace* workspace = nullptr;
  return workspace;
}

}  // namespace

CBCGPPopupMenu* CBCGPContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                        BOOL bOwnMessage, BOOL bRightAlign) {
  auto* popup = new CBCGPPopupMenu;
  if (!popup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage)) return nullptr;
  // The menu is first made with its left edge at x, then moved left by its width so its right edge
  // lands on x. For example, x 500 and width 120 give a left edge of 380; the top, size and
  // z-order stay as made.
  if (bRightAlign) {
    CRect rect;
    popup->GetWindowRect(&rect);
    popup->SetWindowPos(nullptr, x - rect.Width(), rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return popup;
}

int CBCGPTooltipManager::KindIndex(UINT nType) {
  // The slot is the index of the lowest set bit, kept within 0..15. BCGP_TOOLTIP_TYPE_BUTTON
  // (0x0004) gives 2, a mask of several kinds gives its lowest, and 0 or 0x10000 both land on slot
  // 0.
  return nType == 0 ? 0 : std::countr_zero(nType) & 15;
}

void CBCGPTooltipManager::SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC, CBCGPToolTipParams* pParams) {
  // Only bits 0..15 are looked at, so BCGP_TOOLTIP_TYPE_ALL fills every slot and higher bits are
  // ignored.
  for (int i = 0; i < 16; ++i) {
    if (!(nTypes & (1u << i))) continue;
    m_classes[static_cast<size_t>(i)] = pRTC;
    // A null pParams resets the slot to a default-constructed set rather than leaving it as it
    // was.
    m_params[static_cast<size_t>(i)] = pParams ? *pParams : CBCGPToolTipParams{};
  }
}

const CBCGPToolTipParams& CBCGPTooltipManager::GetParams(UINT nType) const {
  return m_params[static_cast<size_t>(KindIndex(nType))];
}

CRuntimeClass* CBCGPTooltipManager::GetToolTipClass(UINT nType) const {
  return m_classes[static_cast<size_t>(KindIndex(nType))];
}

CBCGPWorkspace::CBCGPWorkspace() { WorkspaceSlot() = this; }

CBCGPWorkspace::~CBCGPWorkspace() {
  // Destroying an older workspace after a newer one was made leaves the newer one registered.
  if (WorkspaceSlot() == this) WorkspaceSlot() = nullptr;
}

CBCGPWorkspace* CBCGPWorkspace::GetInstance() { return WorkspaceSlot(); }

BOOL CBCGPWorkspace::SetRegistryBase(LPCWSTR lpszSectionName) {
  // Both null and an empty string fall back to "Workspace"; the result is always TRUE.
  m_strRegSection = lpszSectionName && *lpszSectionName ? CString(lpszSectionName) : CString(u"Workspace");
  return TRUE;
}

BOOL CBCGPWorkspace::InitContextMenuManager() {
  // A repeat call keeps the existing manager, so pointers already handed out stay valid.
  if (m_pContextMenuManager) return FALSE;
  m_pContextMenuManager = std::make_unique<CBCGPContextMenuManager>();
  return TRUE;
}

BOOL CBCGPWorkspace::InitKeyboardManager() {
  if (m_pKeyboardManager) return FALSE;
  m_pKeyboardManager = std::make_unique<CBCGPKeyboardManager>();
  return TRUE;
}

BOOL CBCGPWorkspace::InitTooltipManager() {
  if (m_pTooltipManager) return FALSE;
  m_pTooltipManager = std::make_unique<CBCGPTooltipManager>();
  return TRUE;
}

const CBCGPToolTipParams& KitToolTipParams(UINT nType) {
  static const CBCGPToolTipParams defaults;
  CBCGPWorkspace* workspace = CBCGPWorkspace::GetInstance();
  CBCGPTooltipManager* manager = workspace ? workspace->GetTooltipManager() : nullptr;
  // With no workspace, or no tooltip manager made, every kind gets the same static defaults.
  return manager ? manager->GetParams(nType) : defaults;
}
