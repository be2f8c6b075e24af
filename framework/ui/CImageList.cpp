/*
 * Wraps one HIMAGELIST handle. Either Create builds the list, Add appends images from bitmaps, and
 * Draw paints one image into a DC. DeleteImageList, also run by the destructor, destroys the list
 * and clears the handle so the object can be created again.
 */
#include "framework/ui/CImageList.h"

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "platform/resource/ResourceImages.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  if (m_hImageList) return FALSE;
  m_hImageList = ::ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
  return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  if (m_hImageList) return FALSE;
  CBitmap bitmap;
  if (!bitmap.Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nBitmapID)))) return FALSE;
  BITMAP info{};
  if (!bitmap.GetBitmap(&info) || cx <= 0) return FALSE;
  bool masked = crMask != CLR_NONE;
  // Each cx-pixel slice of the resource is one image, so the initial count is the bitmap width
  // divided by cx. For example, a 160-pixel strip with cx 16 reserves 10. ILC_MASK is requested
  // only when a mask colour is given.
  if (!Create(cx, info.bmHeight, ILC_COLOR32 | (masked ? ILC_MASK : 0), info.bmWidth / cx, nGrow)) return FALSE;
  if ((masked ? Add(&bitmap, crMask) : Add(&bitmap, static_cast<CBitmap*>(nullptr))) < 0) {
    // A list that did not take the bitmap's images is destroyed, so a failed Create leaves the
    // object empty and reusable.
    DeleteImageList();
    return FALSE;
  }
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  BOOL done = ::ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return done;
}

int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  if (!pbmImage) return -1;
  return ::ImageList_Add(m_hImageList, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  if (!pbmImage) return -1;
  return ::ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (!pDC) return FALSE;
  return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
