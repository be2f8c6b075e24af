/*
 * Holds a list of equal-size ARGB images cut from strips and draws them through AlphaImage objects
 * cached on first draw, one cache for normal and one for greyed images. Changing the list or the
 * image size drops both caches.
 */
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
  // The key is the transparent colour made opaque, since strip pixels without alpha of their own
  // are fully opaque.
  std::uint32_t key = 0xFF000000u | zurerer::gdi::PixelOf(transparent);  // opaque
  // Whole images only: a 100-wide strip of 16-wide images gives 6, and the last 4 columns are
  // dropped.
  int count = strip.width / size.cx;
  for (int n = 0; n < count; ++n) {
    std::vector<std::uint32_t> image(static_cast<size_t>(size.cx) * size.cy, 0);
    // Rows past the strip's height stay transparent (zero).
    for (int y = 0; y < size.cy && y < strip.height; ++y) {
      for (int x = 0; x < size.cx; ++x) {
        std::uint32_t p = strip.pixels[static_cast<size_t>(y) * strip.width + n * size.cx + x];
        image[static_cast<size_t>(y) * size.cx + x] = keyed && p == key ? 0 : p;
      }
    }
    images.push_back(std::move(image));
  }
}

// The grey of a disabled image: each channel 128 + luminance / 2, alpha kept.
std::vector<std::uint32_t> ImagesGrey(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint32_t> grey(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::uint32_t p = pixels[i];
    std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Pure red gives (30*255)/100 = 76, halved to 38, so 166 in each channel; black gives 128 and
    // white 255.
    std::uint32_t v = 128 + (30 * r + 59 * g + 11 * b) / 100 / 2;
    grey[i] = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
  }
  return grey;
}

bool ImagesHaveAlpha(const zurerer::kit::ArgbImage& strip) {
  for (auto p : strip.pixels)
    if ((p >> 24) != 0xFF) return true;
  return false;
}

}  // namespace

void CBCGPToolBarImages::SetImageSize(SIZE sizeImage) {
  m_sizeImage = sizeImage;
  DropPrepared();
}

BOOL CBCGPToolBarImages::Load(UINT uiResID) {
  zurerer::kit::ArgbImage strip;
  if (!zurerer::kit::ResourceArgb(uiResID, &strip)) return FALSE;
  // The list is cleared only after the resource is read, so a failed read keeps the old images.
  Clear();
  ImagesCutStrip(strip, m_sizeImage, m_clrTransparent, !ImagesHaveAlpha(strip), m_images);
  return IsValid();
}

int CBCGPToolBarImages::AddImage(HBITMAP hbmp) {
  zurerer::kit::ArgbImage strip;
  if (!zurerer::kit::BitmapArgb(hbmp, &strip)) return -1;
  int first = GetCount();
  DropPrepared();
  ImagesCutStrip(strip, m_sizeImage, m_clrTransparent, !ImagesHaveAlpha(strip), m_images);
  // Index of the first new image, or -1 when the bitmap held no whole image.
  return GetCount() > first ? first : -1;
}

int CBCGPToolBarImages::AddImagePixels(const std::vector<std::uint32_t>& pixels) {
  // Only a whole image of the current size is accepted.
  if (pixels.size() != static_cast<size_t>(m_sizeImage.cx) * m_sizeImage.cy) return -1;
  DropPrepared();
  m_images.push_back(pixels);
  return GetCount() - 1;
}

void CBCGPToolBarImages::Clear() {
  m_images.clear();
  DropPrepared();
}

void CBCGPToolBarImages::DropPrepared() {
  m_prepared.clear();
  m_preparedDisabled.clear();
}

const zurerer::gdi::AlphaImage& CBCGPToolBarImages::Prepared(int i, BOOL bDisabled) const {
  auto& prepared = bDisabled ? m_preparedDisabled : m_prepared;
  // The cache grows to the list's size, and each slot is built the first time its index is drawn.
  if (prepared.size() != m_images.size()) prepared.resize(m_images.size());
  auto& slot = prepared[static_cast<size_t>(i)];
  if (!slot) {
    const auto& pixels = m_images[static_cast<size_t>(i)];
    slot = std::make_unique<zurerer::gdi::AlphaImage>(bDisabled ? ImagesGrey(pixels) : pixels, m_sizeImage.cx,
                                                      m_sizeImage.cy);
  }
  return *slot;
}

const std::vector<std::uint32_t>& CBCGPToolBarImages::GetImagePixels(int i) const {
  static const std::vector<std::uint32_t> none;
  // An out-of-range index gives a shared empty vector, which callers test with empty().
  return i >= 0 && i < GetCount() ? m_images[static_cast<size_t>(i)] : none;
}

BOOL CBCGPToolBarImages::PrepareDrawImage(CBCGPDrawState& ds) {
  ds.sizeImage = m_sizeImage;
  // Only records the size and the validity of the list; nothing is built here.
  ds.bPrepared = IsValid();
  return ds.bPrepared;
}

void CBCGPToolBarImages::EndDrawImage(CBCGPDrawState& ds) { ds.bPrepared = FALSE; }

BOOL CBCGPToolBarImages::Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bDisabled, BYTE alphaSrc) const {
  if (iImageIndex < 0 || iImageIndex >= GetCount()) return FALSE;
  // Images cut before the size changed are not drawn at a size they do not have.
  if (m_images[static_cast<size_t>(iImageIndex)].size() != static_cast<size_t>(m_sizeImage.cx) * m_sizeImage.cy)
    return FALSE;
  // Draws the cached image for this index and state, building it on the first call.
  Prepared(iImageIndex, bDisabled).Draw(pDC->m_hDC, x, y, alphaSrc);
  return TRUE;
}
