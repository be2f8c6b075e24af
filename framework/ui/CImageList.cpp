#include "framework/ui/CImageList.h"

#include "platform/base/Diagnostics.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

BOOL CImageList::Create(int, int, UINT, int, int) { NOT_IMPLEMENTED(); }
BOOL CImageList::Create(UINT, int, int, COLORREF) { NOT_IMPLEMENTED(); }
BOOL CImageList::DeleteImageList() { NOT_IMPLEMENTED(); }
int CImageList::GetImageCount() const { NOT_IMPLEMENTED(); }
int CImageList::Add(CBitmap*, CBitmap*) { NOT_IMPLEMENTED(); }
int CImageList::Add(CBitmap*, COLORREF) { NOT_IMPLEMENTED(); }
BOOL CImageList::Draw(CDC*, int, POINT, UINT) { NOT_IMPLEMENTED(); }
