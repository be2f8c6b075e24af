// A window object over a "SysDateTimePick32" control: creation, the value as a SYSTEMTIME or a
// COleDateTime, and the display format.
#pragma once

#include "framework/core/COleDateTime.h"
#include "framework/ui/CWnd.h"
#include "platform/window/controls/CommonControls.h"

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)

 public:
  CDateTimeCtrl() = default;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // FALSE for a value the control cannot show (an invalid COleDateTime, a day out of its month).
  BOOL SetTime(const COleDateTime& timeNew);
  BOOL SetTime(const SYSTEMTIME* pTimeNew);
  BOOL GetTime(COleDateTime& timeDest) const;
  DWORD GetTime(SYSTEMTIME* pTimeDest) const;
  BOOL SetFormat(LPCWSTR pstrFormat);
};
