/*
 * RemoveAll, which the destructor also runs, deletes each entry and then empties the array.
 * Serialize handles the reserved number before the entries in both directions. A framework
 * exception is passed to ReportFrameworkException and then rethrown.
 */
#include "app/CMusicData.h"

#include "app/CTRItemData.h"
#include "app/ExceptionReport.h"
#include "app/OwnedArrays.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CMusicData, CObject, 1)

CMusicData::~CMusicData() { RemoveAll(); }

void CMusicData::RemoveAll() {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
  m_items.RemoveAll();
}

void CMusicData::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      ar << m_dwReserved;
      m_items.Serialize(ar);
      return;
    }
    ar >> m_dwReserved;
    ReadOwnedArray(ar, m_items, RUNTIME_CLASS(CTRItemData));
  } catch (CException* e) {
    zurerer::ReportFrameworkException(e, u"CMusicData", u"Serialize");
    // Rethrowing the same exception means the caller still sees the failure after the report.
    throw;
  }
}
