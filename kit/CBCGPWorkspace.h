// The kit's part of the application object (a second base of the program's application class):
// the registry section of the kit's settings and the managers of context menus, the keyboard
// and tooltips, made on request and living as long as the workspace.
#pragma once

#include <array>
#include <memory>

#include "framework/core/CString.h"
#include "kit/CBCGPToolTipParams.h"

class CBCGPPopupMenu;
struct CRuntimeClass;
class CWnd;

// The tooltip kinds; BCGP_TOOLTIP_TYPE_ALL sets them all at once.
constexpr UINT BCGP_TOOLTIP_TYPE_DEFAULT = 0x0001;
constexpr UINT BCGP_TOOLTIP_TYPE_TOOLBAR = 0x0002;
constexpr UINT BCGP_TOOLTIP_TYPE_BUTTON = 0x0004;
constexpr UINT BCGP_TOOLTIP_TYPE_ALL = 0xFFFF;

// Opens the kit's popup menus for windows that show a context menu.
class CBCGPContextMenuManager {
 public:
  // A popup menu of hmenuPopup at (x, y) on the screen (its right edge at x with bRightAlign);
  // commands go to the owner (bOwnMessage) or the owner's top-level window. NULL when it could
  // not be shown.
  CBCGPPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                                BOOL bRightAlign = FALSE);
};

// The keyboard manager exists for the programs that ask for it; the kit offers no changing of
// shortcuts, so it keeps the accelerator tables as the resources give them.
class CBCGPKeyboardManager {};

// Which tooltip control class and parameters each tooltip kind uses.
class CBCGPTooltipManager {
 public:
  // For every kind in the mask: the control class (NULL: the kit's own) and the parameters
  // (NULL: the defaults).
  void SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC = nullptr, CBCGPToolTipParams* pParams = nullptr);
  // The parameters of one kind (one bit of BCGP_TOOLTIP_TYPE_*).
  const CBCGPToolTipParams& GetParams(UINT nType) const;
  CRuntimeClass* GetToolTipClass(UINT nType) const;

 private:
  static int KindIndex(UINT nType);
  std::array<CBCGPToolTipParams, 16> m_params{};
  std::array<CRuntimeClass*, 16> m_classes{};
};

class CBCGPWorkspace {
 public:
  CBCGPWorkspace();
  virtual ~CBCGPWorkspace();
  CBCGPWorkspace(const CBCGPWorkspace&) = delete;
  CBCGPWorkspace& operator=(const CBCGPWorkspace&) = delete;

  // The workspace of the program (the one made last and still alive), or NULL.
  static CBCGPWorkspace* GetInstance();

  // The profile section under which the kit keeps its settings ("Workspace" without one).
  BOOL SetRegistryBase(LPCWSTR lpszSectionName = nullptr);
  const CString& GetRegistryBase() const { return m_strRegSection; }

  BOOL InitContextMenuManager();
  BOOL InitKeyboardManager();
  BOOL InitTooltipManager();
  CBCGPContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager.get(); }
  CBCGPKeyboardManager* GetKeyboardManager() const { return m_pKeyboardManager.get(); }
  CBCGPTooltipManager* GetTooltipManager() const { return m_pTooltipManager.get(); }

 private:
  CString m_strRegSection{u"Workspace"};
  std::unique_ptr<CBCGPContextMenuManager> m_pContextMenuManager;
  std::unique_ptr<CBCGPKeyboardManager> m_pKeyboardManager;
  std::unique_ptr<CBCGPTooltipManager> m_pTooltipManager;
};

// The tooltip parameters of a kind through the program's workspace, or the defaults.
const CBCGPToolTipParams& KitToolTipParams(UINT nType);
