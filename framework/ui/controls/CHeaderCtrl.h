// A window object over the column header of a report-view list.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/controls/CommonControls.h"

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  CHeaderCtrl() = default;

  int GetItemCount() const;
};
