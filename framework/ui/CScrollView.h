// A view larger than its window: the scroll state (total, page and line sizes in device units), the
// mapping set up in OnPrepareDC (the content moves by the scroll position, or is centred when smaller
// than the window), the scroll bars, and the wheel.
#pragma once

#include "framework/ui/CView.h"

class CBrush;

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  static const SIZE sizeDefault;

  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  CPoint GetScrollPosition() const;
  CPoint GetDeviceScrollPosition() const;
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
  void ScrollToPosition(POINT pt);
  void ScrollToDevicePosition(POINT ptDev);
  void CenterOnPoint(CPoint ptCenter);
  void FillOutsideRect(CDC* pDC, CBrush* pBrush);

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
  BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
  // Shows or hides the bars and sets their ranges for the current window size, keeping the
  // position within the new limits.
  void UpdateBars();

 protected:
  CScrollView() = default;

  void OnSize(UINT nType, int cx, int cy);
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  BOOL DoMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  int m_nMapMode = MM_TEXT;
  CSize m_totalLog{0, 0};
  CSize m_totalDev{0, 0};
  CSize m_pageDev{0, 0};
  CSize m_lineDev{0, 0};
  BOOL m_bCenter = FALSE;
  BOOL m_bInsideUpdate = FALSE;

  DECLARE_MESSAGE_MAP()
};
