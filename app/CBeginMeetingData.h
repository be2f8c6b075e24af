// The meeting clock's settings of a lecture, stored without a class record.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CBeginMeetingData : public CObject {
  DECLARE_SERIAL(CBeginMeetingData)

 public:
  CBeginMeetingData();
  // The number fields and the target time (now) to their defaults; the texts stay.
  void vSetDefault();
  // In file order: show background, image path, background kind, count down, start mode, target
  // time (32-bit seconds), minutes, scale, stop music, show elapsed, reserved, position, reserved
  // text, opacity.
  void Serialize(CArchive& ar) override;

  BOOL m_bShowBackground;
  int m_nBackgroundKind;
  CString m_strImagePath;
  BOOL m_bCountDown;
  int m_nStartMode;
  DWORD m_dwTargetTime;
  int m_nMinutes;
  BOOL m_bScaleToScreen;
  BOOL m_bStopMusic;
  BOOL m_bShowElapsed;
  int m_nReserved;
  int m_nTimerPosition;
  CString m_strReserved;
  int m_nOpacity;
};
