#include "tools/ActiveLecture.h"

#include "app/CZurererDoc.h"
#include "canvas/shapes/CFOGlobalData.h"

CBeginMeetingData* ActiveMeetingSettings() {
  auto* pLecture = dynamic_cast<CZurererDoc*>(FOGetActiveDocument());
  return pLecture ? &pLecture->m_meeting : nullptr;
}
