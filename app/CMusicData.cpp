#include "app/CMusicData.h"

#include "app/CTRItemData.h"
#include "app/ExceptionReport.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CMusicData, CObject, 1)

CMusicData::~CMusicData() { RemoveAll(); }

void CMusicData::RemoveAll() {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
  m_items.RemoveAll();
}

void ReadOwnedArray(CArchive& ar, CObArray& array, const CRuntimeClass* required) {
  const DWORD_PTR count = ar.ReadCount();
  // Every element takes at least its two-byte tag.
  ar.EnsureRemaining(static_cast<ULONGLONG>(count) * 2);
  for (DWORD_PTR i = 0; i < count; ++i) {
    CObject* item = ar.ReadOwnedObject(required);
    if (item == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
    // A task in the music list (or the other way round) would be written back as something else.
    if (item->GetRuntimeClass() != required) {
      delete item;
      AfxThrowArchiveException(CArchiveException::badClass);
    }
    array.Add(item);
  }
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
    throw;
  }
}
