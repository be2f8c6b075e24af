// The open and save file dialogs as an object. The filter is written with "|" between its parts.
// While the dialog runs the object is attached to the dialog's template window (its parent is the
// dialog), so a derived class's message map hears the template's controls, and the dialog's
// notifications arrive as the virtual calls below.
#pragma once

#include <vector>

#include "framework/core/CString.h"
#include "framework/core/Collections.h"
#include "framework/ui/CDialog.h"
#include "platform/window/dialogs/CommonDialogs.h"

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  // IDOK with the chosen names; IDCANCEL when the user cancelled or the names did not fit.
  INT_PTR DoModal() override;

  // The chosen path (while the dialog runs: the path the dialog would answer now).
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // The walk over every chosen path.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAMEW m_ofn{};
  BOOL m_bOpenFileDialog;

 protected:
  virtual void OnInitDone() {}
  virtual void OnFileNameChange() {}
  virtual void OnFolderChange() {}
  virtual void OnTypeChange() {}
  // TRUE refuses the chosen names and keeps the dialog open.
  virtual BOOL OnFileNameOK() { return FALSE; }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // A hook the caller set in m_ofn (with OFN_ENABLEHOOK) sees every message of the template window
  // first; a nonzero answer is final.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static UINT_PTR FrameworkHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  std::u16string m_filter;
  std::u16string m_defExt;
  std::vector<WCHAR> m_fileBuffer;
  LPOFNHOOKPROC m_pfnUserHook = nullptr;
};
