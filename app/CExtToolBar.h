// The panes' toolbar: the kit toolbar whose tips come through the language file, whose buttons the
// pane (its parent) enables and checks at idle time, and whose background the kit paints.
#pragma once

#include "kit/CBCGPToolBar.h"

class CExtToolBar : public CBCGPToolBar {
  DECLARE_DYNCREATE(CExtToolBar)

 public:
  CExtToolBar() = default;

  // The second part of the command's string (between the first and the second line feed); FALSE
  // when there is none.
  BOOL OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const override;
  // The tips follow the buttons to their new places.
  void AdjustLocations() override;

 protected:
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
