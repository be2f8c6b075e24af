// The meeting clock: large digits over the whole screen, counting minutes down or up or showing the
// time of day until a set start time; red once the target is reached. Its face is see-through (only
// the digits show), a dimmed desktop or a picture, as the lecture's meeting settings say.
#pragma once

#include "framework/core/CString.h"
#include "framework/ui/CFont.h"
#include "tools/CEffectWnd.h"

class CDib;
class CBeginMeetingData;

class CClockWnd : public CEffectWnd {
 public:
  static constexpr UINT_PTR kTimerId = 200;

  CClockWnd();
  ~CClockWnd() override;

  BOOL Create() override;
  // Starts the count afresh from the settings and shows the window.
  void vRestart();
  // Applies the face's look: colour key or alpha, and drops a picture the settings no longer name.
  void vUpdateData();
  // Ends the clock: the window is destroyed and the control centre's tool ends.
  void vStop();

  // The digits the face shows now.
  CString GetDigits() const;
  BOOL IsExpired() const { return m_bExpired; }

 protected:
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  void vHideByUser();
  void vDropPicture();
  void vPaintPicture(CDC& dc, const CBeginMeetingData& settings, int nWidth, int nHeight);

  CDib* m_pPicture;
  HGLOBAL m_hPictureMemory;
  CFont m_font;
  CString m_strPicturePath;
  int m_nSeconds;
  BOOL m_bExpired;
};
