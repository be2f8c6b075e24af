// The "Rename" dialog of a board: asks for a new board name; OK is enabled only while the name is not
// empty.
#pragma once

#include "framework/core/CString.h"
#include "framework/ui/CDialog.h"
#include "res/resource.h"


class CFORenamePageDlg : public CDialog {
 public:
  explicit CFORenamePageDlg(CWnd* parent = nullptr);

  CString m_strName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnNameChange();

  DECLARE_MESSAGE_MAP()
};
