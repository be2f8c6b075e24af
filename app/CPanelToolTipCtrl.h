// The control panel's tips: the tabs and three buttons of the panel get a label from the language
// file and a 24 x 24 icon.
#pragma once

#include "kit/CBCGPToolTipCtrl.h"

class CPanelToolTipCtrl : public CBCGPToolTipCtrl {
 public:
  CPanelToolTipCtrl() = default;

  CSize GetIconSize() override { return CSize(24, 24); }
  BOOL OnDrawIcon(CDC* pDC, CRect rectImage) override;
  // The tool whose tip shows: a tab's id or a button's window handle, kept whole.
  UINT_PTR GetLastToolId() const { return m_nLastToolId; }
  // The label and icon of a tool: a tab's id, or a window with one of the panel's control ids.
  struct ToolLook {
    CString label;
    UINT icon = 0;
  };
  static ToolLook LookOf(UINT_PTR toolId);

 protected:
  void OnShowTip(NMHDR* pNMHDR, LRESULT* pResult);

  UINT_PTR m_nLastToolId = 0;

  DECLARE_MESSAGE_MAP()
};
