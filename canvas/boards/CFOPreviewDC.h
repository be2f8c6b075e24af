// Off-screen drawing for boards: a memory DC that renders a board into a caller's bitmap, a buffered
// DC that collects a window area's drawing and copies it to the target in one step, and the bitmap
// class of such previews.
#pragma once

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"

class CFOPreviewBitmap : public CBitmap {
  DECLARE_DYNCREATE(CFOPreviewBitmap)

 public:
  CFOPreviewBitmap() = default;
};

class CFOPreviewDC : public CDC {
  DECLARE_DYNAMIC(CFOPreviewDC)

 public:
  // A memory DC compatible with the screen; CResourceException when none can be made.
  CFOPreviewDC();
  // Selects the remembered bitmap back, so the caller's bitmap is free, then deletes the DC.
  ~CFOPreviewDC() override;
  CFOPreviewDC(const CFOPreviewDC&) = delete;
  CFOPreviewDC& operator=(const CFOPreviewDC&) = delete;

  // Gives the bitmap object (which must hold no bitmap) a screen-compatible bitmap of the size, selects
  // it and fills it white. The bitmap stays the caller's.
  BOOL PrepareBitmap(int width, int height, CBitmap* bitmap);

 private:
  HGDIOBJ m_hOldBitmap = nullptr;
};

class CFOMemDC : public CDC {
 public:
  // Buffers the rectangle (the target's logical coordinates); CResourceException for a NULL target or
  // when the DC or bitmap cannot be made.
  CFOMemDC(CDC* target, const CRect& rect);
  // Copies the buffered rectangle to the target at the same logical place, then frees the buffer.
  ~CFOMemDC() override;
  CFOMemDC(const CFOMemDC&) = delete;
  CFOMemDC& operator=(const CFOMemDC&) = delete;

 private:
  void ApplyMapping();

  CDC* m_pTarget;
  CRect m_rect;
  HGDIOBJ m_hOldBitmap = nullptr;
  CBitmap m_bitmap;
  CPoint m_ptViewportOrg;
  CPoint m_ptWindowOrg;
  CSize m_szViewportExt;
  CSize m_szWindowExt;
};
