/*
 * Writes or reads only the path. A framework exception is passed to ReportFrameworkException with
 * the class and method names and then rethrown.
 */
#include "app/CTRItemData.h"

#include "app/ExceptionReport.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CTRItemData, CObject, 1)

void CTRItemData::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring())
      ar << m_strPath;
    else
      ar >> m_strPath;
  } catch (CException* e) {
    zurerer::ReportFrameworkException(e, u"CTRItemData", u"Serialize");
    throw;
  }
}
