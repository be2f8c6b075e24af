// A window object over a trackbar ("msctls_trackbar32"): range, position, line and page steps.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/controls/Trackbar.h"

// Every member works on the window in m_hWnd, so calls before Create or Attach go to a NULL handle
// and change nothing.
class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  CSliderCtrl() = default;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetPos() const;
  void SetPos(int nPos);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  // nFreq is the interval in range units between tick marks; it shows only with the TBS_AUTOTICKS
  // style.
  void SetTicFreq(int nFreq);
  int SetPageSize(int nSize);
  int GetPageSize() const;
  int SetLineSize(int nSize);
  int GetLineSize() const;
};
