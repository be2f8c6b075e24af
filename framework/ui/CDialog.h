// A dialog made from a dialog template (a resource or bytes in memory): its controls laid out in
// dialog units, modal (DoModal/EndDialog) or modeless (Create), keyboard navigation, the default
// button, OK/Cancel and data exchange.
#pragma once

#include <vector>

#include "framework/ui/CWnd.h"

namespace zurerer {
struct DialogTemplate;
}

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  using CWnd::Create;
  // Modeless. Without a parent the main window owns the dialog.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(const void* lpDialogTemplate, size_t nSize, CWnd* pParentWnd = nullptr);
  // Modal from a template in memory (the bytes are copied).
  BOOL InitModalIndirect(const void* lpDialogTemplate, size_t nSize, CWnd* pParentWnd = nullptr);
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  // Dialog units of this dialog's font to pixels.
  void MapDialogRect(LPRECT lpRect) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  LPCWSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  // Makes the window and its controls from a template; WM_INITDIALOG follows.
  BOOL CreateDlgIndirect(const zurerer::DialogTemplate& dlg, HWND hWndParent);
  bool LoadTemplate(zurerer::DialogTemplate* out) const;

  void OnClose();
  void OnSetFocus(CWnd* pOldWnd);
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  // Gives the focus back to the control that had it, or to the first one.
  void RestoreControlFocus();
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDefID(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetDefID(WPARAM wParam, LPARAM lParam);
  LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);

  std::vector<BYTE> m_templateBytes;
  UINT m_nDefID = 0;
  HWND m_hWndFocusSaved = nullptr;
  SIZE m_baseUnits{0, 0};
  HFONT m_hDialogFont = nullptr;  // the template's font, given to every control; owned

  DECLARE_MESSAGE_MAP()
};

// Registers (once) the window class of framework dialogs.
void AfxRegisterDialogClass();
// The window class of framework dialogs.
extern const WCHAR AFX_DIALOG_CLASS[];
// The font a template names (DS_SETFONT), or NULL without one. The caller deletes it.
HFONT AfxCreateDialogFont(const zurerer::DialogTemplate& dlg);
// The pixel size of the dialog units of a font: (average width of "A".."Z" "a".."z", rounded, and
// the font's height); the system font's (8, 16) for NULL.
SIZE AfxDialogBaseUnits(HFONT hFont);
SIZE AfxDialogBaseUnits(const zurerer::DialogTemplate& dlg);
