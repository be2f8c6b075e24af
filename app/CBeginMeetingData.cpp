/*
 * Keeps the meeting-clock settings and moves them through an archive as one fixed sequence. On
 * storing, every number and flag is cast to a 32-bit DWORD. Loading reads the same fields in the
 * same order, so adding or reordering a field changes the file layout in both directions. A
 * framework exception raised in either direction is reported and then rethrown to the caller.
 */
#include "app/CBeginMeetingData.h"

#include <ctime>

#include "app/ExceptionReport.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CBeginMeetingData, CObject, 1)

CBeginMeetingData::CBeginMeetingData() { vSetDefault(); }

void CBeginMeetingData::vSetDefault() {
  m_bShowBackground = TRUE;
  m_nBackgroundKind = 0;
  m_bCountDown = TRUE;
  m_nStartMode = 1;
  // The file keeps 32 bits of seconds.
  m_dwTargetTime = static_cast<DWORD>(std::time(nullptr));
  m_nMinutes = 10;
  m_bScaleToScreen = FALSE;
  m_bStopMusic = TRUE;
  m_bShowElapsed = TRUE;
  m_nReserved = 1;
  m_nTimerPosition = 4;
  m_nOpacity = 20;
}

void CBeginMeetingData::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      ar << static_cast<DWORD>(m_bShowBackground) << m_strImagePath << static_cast<DWORD>(m_nBackgroundKind)
         << static_cast<DWORD>(m_bCountDown) << static_cast<DWORD>(m_nStartMode) << m_dwTargetTime
         << static_cast<DWORD>(m_nMinutes) << static_cast<DWORD>(m_bScaleToScreen) << static_cast<DWORD>(m_bStopMusic)
         << static_cast<DWORD>(m_bShowElapsed) << static_cast<DWORD>(m_nReserved)
         << static_cast<DWORD>(m_nTimerPosition) << m_strReserved << static_cast<DWORD>(m_nOpacity);
      return;
    }
    // Each value is read into the member's own type. The order must match the storing list
    // exactly.
    ar >> m_bShowBackground >> m_strImagePath >> m_nBackgroundKind >> m_bCountDown >> m_nStartMode >>
        m_dwTargetTime >> m_nMinutes >> m_bScaleToScreen >> m_bStopMusic >> m_bShowElapsed >> m_nReserved >>
        m_nTimerPosition >> m_strReserved >> m_nOpacity;
  } catch (CException* e) {
    zurerer::ReportFrameworkException(e, u"CBeginMeetingData", u"Serialize");
    throw;
  }
}
