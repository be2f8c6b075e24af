// Copies of what a device context or a window shows, in new memory device contexts: the screen
// freeze of the drawing view and the full-screen zoom take the desktop window's. A copy of the
// desktop never holds our own layered or effect windows.
#pragma once

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"

class CWnd;

// A memory device context that keeps its copied bitmap selected for its whole life.
class CScreenCopyDC : public CDC {
 public:
  CScreenCopyDC() = default;
  ~CScreenCopyDC() override;
  CScreenCopyDC(const CScreenCopyDC&) = delete;
  CScreenCopyDC& operator=(const CScreenCopyDC&) = delete;

  // Width and height of the copy (0 while it holds none).
  CSize GetCopySize() const { return m_size; }

 private:
  friend BOOL XDC2MemDC(CDC* pSource, CScreenCopyDC* pTarget);
  friend BOOL XRefreshMemDC(CWnd* pWnd, CScreenCopyDC* pTarget);
  // Lets go of the device context and its bitmap: the copy holds none.
  void Clear();
  CBitmap m_bitmap;
  HGDIOBJ m_hOldBitmap = nullptr;
  CSize m_size;
};

// FALSE when either is missing or the target already holds a device context. The size is that of
// the window owning the source, else the screen's.
BOOL XDC2MemDC(CDC* pSource, CScreenCopyDC* pTarget);
// FALSE without a window; else the copy of the window's own device context.
BOOL XWnd2MemDC(CWnd* pWnd, CScreenCopyDC* pTarget);
// A new copy owned by the caller, NULL without a window; it holds no device context when the copy
// failed.
CScreenCopyDC* XCreateMemDC(CWnd* pWnd);
// Copies the window's device context again into a copy made before, into the same bitmap when the
// size is unchanged (a screen-size bitmap is megabytes of fresh memory); else as XWnd2MemDC. When
// the copy fails the target holds no device context and FALSE is returned.
BOOL XRefreshMemDC(CWnd* pWnd, CScreenCopyDC* pTarget);
