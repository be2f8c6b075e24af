#include "kit/CBCGPToolBarImages.h"

#include "framework/ui/CDC.h"
#include "kit/KitBitmapPixels.h"
#include "platform/gdi/PixelOps.h"

namespace {

// Cuts a strip into images of the list's size; pixels of the transparent colour (when the strip
// has no alpha of its own) become transparent.
void ImagesCutStrip(const zurerer::kit::ArgbImage& strip, CSize size, COLORREF transparent, bool keyed,
                    std::vector<std::vector<std::uint32_t>>& images) {
  if (size.cx <= 0 || size.cy <= 0) return;
  std::uint32_t key = 0xFF000000u | zurerer::gdi::PixelOf(transparent);  // opaque
  int count = strip.width / size.cx;
  for (int n = 0; n < count; ++n) {
    std::vector<std::uint32_t> image(static_cast<size_t>(size.cx) * size.cy, 0);
    for (int y = 0; y < size.cy && y < strip.height; ++y) {
      for (int x = 0; x < size.cx; ++x) {
        std::uint32_t p = strip.pixels[static_cast<size_t>(y) * strip.width + n * size.cx + x];
        image[static_cast<size_t>(y) * size.cx + x] = keyed && p == key ? 0 : p;
      }
    }
    images.push_back(std::move(image));
  }
}

bool ImagesHaveAlpha(const zurerer::kit::ArgbImage& strip) {
  for (auto p : strip.pixels)
    if ((p >> 24) != 0xFF) return true;
  return false;
}

}  // namespace

void CBCGPToolBarImages::SetImageSize(SIZE sizeImage) { m_sizeImage = sizeImage; }

BOOL CBCGPToolBarImages::Load(UINT uiResID) {
  zurerer::kit::ArgbImage strip;
  if (!zurerer::kit::ResourceArgb(uiResID, &strip)) return FALSE;
  m_images.clear();
  ImagesCutStrip(strip, m_sizeImage, m_clrTransparent, !ImagesHaveAlpha(strip), m_images);
  return IsValid();
}

int CBCGPToolBarImages::AddImage(HBITMAP hbmp) {
  zurerer::kit::ArgbImage strip;
  if (!zurerer::kit::BitmapArgb(hbmp, &strip)) return -1;
  int first = GetCount();
  ImagesCutStrip(strip, m_sizeImage, m_clrTransparent, !ImagesHaveAlpha(strip), m_images);
  return GetCount() > first ? first : -1;
}

int CBCGPToolBarImages::AddImagePixels(const std::vector<std::uint32_t>& pixels) {
  if (pixels.size() != static_cast<size_t>(m_sizeImage.cx) * m_sizeImage.cy) return -1;
  m_images.push_back(pixels);
  return GetCount() - 1;
}

const std::vector<std::uint32_t>& CBCGPToolBarImages::GetImagePixels(int i) const {
  static const std::vector<std::uint32_t> none;
  return i >= 0 && i < GetCount() ? m_images[static_cast<size_t>(i)] : none;
}

BOOL CBCGPToolBarImages::PrepareDrawImage(CBCGPDrawState& ds) {
  ds.sizeImage = m_sizeImage;
  ds.bPrepared = IsValid();
  return ds.bPrepared;
}

void CBCGPToolBarImages::EndDrawImage(CBCGPDrawState& ds) { ds.bPrepared = FALSE; }

BOOL CBCGPToolBarImages::Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bDisabled, BYTE alphaSrc) const {
  if (iImageIndex < 0 || iImageIndex >= GetCount()) return FALSE;
  const auto& image = m_images[static_cast<size_t>(iImageIndex)];
  for (int row = 0; row < m_sizeImage.cy; ++row) {
    for (int col = 0; col < m_sizeImage.cx; ++col) {
      std::uint32_t p = image[static_cast<size_t>(row) * m_sizeImage.cx + col];
      int a = static_cast<int>(p >> 24) * alphaSrc / 255;
      if (a == 0) continue;
      int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
      if (bDisabled) {
        int v = 128 + (30 * r + 59 * g + 11 * b) / 100 / 2;
        r = g = b = v;
      }
      if (a < 255) {
        COLORREF d = pDC->GetPixel(x + col, y + row);
        r = (r * a + GetRValue(d) * (255 - a)) / 255;
        g = (g * a + GetGValue(d) * (255 - a)) / 255;
        b = (b * a + GetBValue(d) * (255 - a)) / 255;
      }
      pDC->SetPixelV(x + col, y + row, RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)));
    }
  }
  return TRUE;
}
