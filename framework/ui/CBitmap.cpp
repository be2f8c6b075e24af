/*
 * Creates a bitmap in a device context's format, taking the handle from the CDC.
 */
#include "framework/ui/CBitmap.h"

#include "framework/ui/CDC.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
