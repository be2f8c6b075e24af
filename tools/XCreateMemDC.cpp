/*
 * Copies a window's pixels into a new memory DC that keeps its bitmap selected; XDeleteMemDC finds
 * that bitmap again through the DC, so each such DC is freed there.
 */
#include "tools/XCreateMemDC.h"

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CWindowDC.h"
#include "framework/ui/CWnd.h"
#include "platform/gdi/Gdi.h"

CDC* XCreateMemDC(CWnd* pWnd, bool* copied) {
  if (copied != nullptr) *copied = false;
  if (pWnd == nullptr) return nullptr;
  auto* memory = new CDC;
  CRect rect;
  pWnd->GetWindowRect(&rect);
  CWindowDC source(pWnd);
  if (!memory->CreateCompatibleDC(&source)) return memory;
  // Made compatible with the window DC rather than the memory DC, whose default bitmap is
  // monochrome.
  HBITMAP bitmap = ::CreateCompatibleBitmap(source.m_hDC, rect.Width(), rect.Height());
  if (bitmap == nullptr) return memory;
  ::SelectObject(memory->m_hDC, bitmap);
  const BOOL done = memory->BitBlt(0, 0, rect.Width(), rect.Height(), &source, 0, 0, SRCCOPY);
  if (copied != nullptr) *copied = done != FALSE;
  return memory;
}

void XDeleteMemDC(CDC* pDC) {
  if (pDC == nullptr) return;
  // Read before DeleteDC, as the DC is the only holder of the bitmap; deleted only after, once
  // nothing selects it.
  HGDIOBJ bitmap = pDC->m_hDC != nullptr ? ::GetCurrentObject(pDC->m_hDC, OBJ_BITMAP) : nullptr;
  pDC->DeleteDC();
  if (bitmap != nullptr) ::DeleteObject(bitmap);
  delete pDC;
}
