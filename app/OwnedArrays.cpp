#include "app/OwnedArrays.h"

#include "framework/core/CArchive.h"
#include "framework/core/CArchiveException.h"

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
