#include "canvas/view/FOShapeClipBlock.h"

#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "framework/core/CArchive.h"

namespace {
// The smallest record of one shape: a two-byte tag (a null object).
constexpr ULONGLONG kSmallestRecord = 2;
}  // namespace

void FOWriteShapeBlock(CArchive& ar, const CFOCompList* shapes) {
  ar << static_cast<DWORD>(shapes->GetCount());
  for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) ar.WriteObject(FOAsDrawShape(shapes->GetNext(pos)));
}

BOOL FOReadShapeBlock(CFile* file, CFOCompList& shapes, CDocument* document) {
  CFOCompList read;
  try {
    CArchive ar(file, CArchive::load);
    ar.m_pDocument = document;
    DWORD count = 0;
    ar >> count;
    if (count > ar.GetBytesRemaining() / kSmallestRecord) AfxThrowArchiveException(CArchiveException::endOfFile);
    for (DWORD i = 0; i < count; ++i) {
      CFODrawShape* shape = ReadOwned<CFODrawShape>(ar);
      if (shape == nullptr) continue;
      read.AddTail(shape);
      shape->UpdateArea();
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;  // the shapes read so far go with the local list
  }
  shapes.AddTailList(&read);
  return TRUE;
}
