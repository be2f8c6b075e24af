/*
 * Builds brushes from a bitmap pattern or a system color and attaches the new handle.
 */
#include "framework/ui/CBrush.h"

#include "framework/ui/CBitmap.h"
#include "platform/gdi/SystemMetrics.h"

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  return pBitmap ? Attach(::CreatePatternBrush(*pBitmap)) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::CreateSolidBrush(::GetSysColor(nIndex))); }
