// The address dialog of the tasks pane: a web address (it opens with "http://" in it) and an
// optional title that becomes the task's name.
#pragma once

#include "framework/core/CString.h"
#include "kit/CBCGPDialog.h"

class CDlgAddress : public CBCGPDialog {
 public:
  explicit CDlgAddress(CWnd* pParent = nullptr);

  CString m_strAddress;
  CString m_strTitle;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
