// A kit image list: images of one size cut from PNG resources (with their alpha), bitmap
// resources or bitmaps (whose transparent colour, light grey unless set otherwise, is left out),
// drawn onto a DC blended by their alpha, normal, hot or disabled.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/CSize.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/AlphaImage.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

// What PrepareDrawImage sets up for a run of Draw calls.
struct CBCGPDrawState {
  CSize sizeImage;
  BOOL bPrepared = FALSE;
};

class CBCGPToolBarImages {
 public:
  CBCGPToolBarImages() = default;

  // The size of each image; a strip is cut into images of this width. 16 x 15 by default.
  void SetImageSize(SIZE sizeImage);
  CSize GetImageSize() const { return m_sizeImage; }
  // The colour left out of bitmaps added after this call.
  void SetTransparentColor(COLORREF clr) { m_clrTransparent = clr; }

  // Replaces the images by those of a PNG or bitmap resource; FALSE when there is none.
  BOOL Load(UINT uiResID);
  // Adds every image of the bitmap (a strip as wide as several images); returns the index of the
  // first one, or -1.
  int AddImage(HBITMAP hbmp);
  // Adds one image from pixels (rows top-down, 0xAARRGGBB) of the image size; its index or -1.
  int AddImagePixels(const std::vector<std::uint32_t>& pixels);
  int GetCount() const { return static_cast<int>(m_images.size()); }
  BOOL IsValid() const { return !m_images.empty(); }
  void Clear();
  // The pixels of image i (rows top-down, 0xAARRGGBB); empty for a bad index.
  const std::vector<std::uint32_t>& GetImagePixels(int i) const;

  BOOL PrepareDrawImage(CBCGPDrawState& ds);
  void EndDrawImage(CBCGPDrawState& ds);
  // Blends image i with its top-left corner at (x, y) by its alpha scaled by alphaSrc, through the
  // DC's alpha blend. Disabled images are drawn in grey (each channel 128 + luminance / 2,
  // luminance (30 r + 59 g + 11 b) / 100).
  BOOL Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bDisabled = FALSE, BYTE alphaSrc = 255) const;

 private:
  CSize m_sizeImage{16, 15};
  COLORREF m_clrTransparent = RGB(192, 192, 192);
  std::vector<std::vector<std::uint32_t>> m_images;
  // Each image prepared for blending on first use, normal and disabled; dropped when the images change.
  mutable std::vector<std::unique_ptr<zurerer::gdi::AlphaImage>> m_prepared;
  mutable std::vector<std::unique_ptr<zurerer::gdi::AlphaImage>> m_preparedDisabled;

  const zurerer::gdi::AlphaImage& Prepared(int i, BOOL bDisabled) const;
  void DropPrepared();
};
