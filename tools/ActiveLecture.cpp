/*
 * Casts the framework's active document to a lecture and hands out its meeting settings, or NULL.
 */
#include "tools/ActiveLecture.h"

#include "app/CZurererDoc.h"
#include "canvas/shapes/CFOGlobalData.h"

CZurererDoc* ActiveLecture() { return dynamic_cast<CZurererDoc*>(FOGetActiveDocument()); }

CBeginMeetingData* ActiveMeetingSettings() {
  CZurererDoc* pLecture = ActiveLecture();
  return pLecture ? &pLecture->m_meeting : nullptr;
}
