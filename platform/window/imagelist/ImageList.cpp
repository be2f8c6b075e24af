/*
 * Keeps image lists as handle-table objects holding images of one size as 32-bit 0xAARRGGBB
 * pixels, rows top-down. Adding reads a bitmap, and an optional mask bitmap, through GetDIBits
 * into a pixel strip, then cuts the strip into cx-wide images, applying kept alpha, mask bits or a
 * mask colour to each pixel. Drawing builds an AlphaImage for an image the first time that image
 * is drawn and caches it in a vector indexed like the images. The zurerer::window helpers add and
 * read raw pixels without going through bitmaps.
 */
#include "platform/window/imagelist/ImageList.h"

#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/gdi/AlphaImage.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelOps.h"

namespace {

// One image list: the size shared by all its images, the creation flags and the pixel data with
// its draw cache.
struct ImageListObject {
  // ImageList_Create keeps both sizes above zero, so the strip division by cx below never divides
  // by zero.
  int cx = 0;
  int cy = 0;
  // Only ILC_COLOR32 is tested, to decide whether a 32-bit bitmap keeps its own alpha.
  UINT flags = 0;
  // One vector of exactly cx * cy pixels per image, in index order.
  std::vector<std::vector<std::uint32_t>> images;
  // Each image prepared for blending on its first draw (images are only ever appended).
  std::vector<std::unique_ptr<zurerer::gdi::AlphaImage>> prepared;
};

// Never destroyed: lists still open at exit (the system's own) hold prepared bitmaps whose release
// would reach the GDI's tables, which may already be gone by then.
zurerer::HandleTable<ImageListObject>& ImageListHandles() {
  static auto* table = new zurerer::HandleTable<ImageListObject>{zurerer::HandleKind::ImageList};
  return *table;
}

// Callers treat a null result as failure.
ImageListObject* ImageListGet(HIMAGELIST list) { return ImageListHandles().Get(list); }

// The bitmap's pixels as 0xAARRGGBB rows top-down, with its bit depth; false for a bad bitmap.
bool ImageListReadBitmap(HBITMAP bitmap, int* width, int* height, int* depth, std::vector<std::uint32_t>* pixels) {
  BITMAP info{};
  // GetObjectW must fill the whole BITMAP; a shorter answer means the handle is not a usable
  // bitmap.
  if (!bitmap || ::GetObjectW(bitmap, sizeof(info), &info) != static_cast<int>(sizeof(info))) return false;
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  request.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks for top-down rows, so row 0 of the vector is the top row, as the strip
  // indexing expects.
  request.bmiHeader.biHeight = -info.bmHeight;
  request.bmiHeader.biPlanes = 1;
  // 32-bit BI_RGB output gives one uint32 per pixel whatever the bitmap's own depth, so width *
  // height entries are exactly enough.
  request.bmiHeader.biBitCount = 32;
  request.bmiHeader.biCompression = BI_RGB;
  pixels->assign(static_cast<std::size_t>(info.bmWidth) * info.bmHeight, 0);
  HDC dc = ::CreateCompatibleDC(nullptr);
  int lines = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels->data(), &request, DIB_RGB_COLORS);
  ::DeleteDC(dc);
  // A partial read is rejected rather than leaving zeroed rows in the strip.
  if (lines != info.bmHeight) return false;
  *width = info.bmWidth;
  *height = info.bmHeight;
  *depth = info.bmBitsPixel;
  return true;
}

// Selects the colour bits and ignores alpha in mask tests.
constexpr std::uint32_t kImageListRgbMask = 0x00FFFFFF;

// Cuts the strip into images; keepAlpha keeps the bitmap's alpha, else every pixel is opaque
// until a mask says otherwise.
int ImageListAddStrip(ImageListObject* list, int width, int height, std::vector<std::uint32_t>& strip, bool keepAlpha,
                      const std::vector<std::uint32_t>* maskBits, const std::uint32_t* maskColour) {
  // A strip narrower or shorter than one image adds nothing.
  if (height < list->cy || width < list->cx) return -1;
  int first = static_cast<int>(list->images.size());
  // Integer division drops leftover columns, and rows below cy are ignored: a 40-pixel strip with
  // cx 16 adds 2 images and skips the last 8 columns.
  for (int image = 0; image < width / list->cx; ++image) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(list->cx) * list->cy);
    for (int y = 0; y < list->cy; ++y)
      for (int x = 0; x < list->cx; ++x) {
        // Strip row y, then the image's column offset: width 48, cx 16, image 2, y 1, x 3 gives 48
        // + 32 + 3 = 83.
        std::size_t from = static_cast<std::size_t>(y) * width + image * list->cx + x;
        std::uint32_t px = strip[from];
        if (!keepAlpha) px |= 0xFF000000u;
        // Any non-zero colour bit in the mask pixel (white) makes the pixel fully transparent.
        if (maskBits && ((*maskBits)[from] & kImageListRgbMask) != 0) px = 0;
        if (maskColour && (px & kImageListRgbMask) == (*maskColour & kImageListRgbMask)) px = 0;
        pixels[static_cast<std::size_t>(y) * list->cx + x] = px;
      }
    list->images.push_back(std::move(pixels));
  }
  // Index of the first added image; the width check above guarantees at least one was added.
  return first;
}

int ImageListAddBitmap(HIMAGELIST handle, HBITMAP image, HBITMAP mask, const std::uint32_t* maskColour) {
  ImageListObject* list = ImageListGet(handle);
  int width = 0, height = 0, depth = 0;
  std::vector<std::uint32_t> strip;
  if (!list || !ImageListReadBitmap(image, &width, &height, &depth, &strip)) return -1;
  std::vector<std::uint32_t> maskBits;
  if (mask) {
    int mw = 0, mh = 0, md = 0;
    // The mask must cover the image; a larger mask is accepted.
    if (!ImageListReadBitmap(mask, &mw, &mh, &md, &maskBits) || mw < width || mh < height) return -1;
    // Rows are recopied at the image's stride so AddStrip indexes both buffers alike; a mask that
    // is only taller needs no copy, because its extra rows come after the image's rows.
    if (mw != width) {  // use the mask's pixels at the image's positions
      std::vector<std::uint32_t> cut(static_cast<std::size_t>(width) * height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) cut[static_cast<std::size_t>(y) * width + x] = maskBits[static_cast<std::size_t>(y) * mw + x];
      maskBits = std::move(cut);
    }
  }
  // Alpha is kept only for a 32-bit source in an ILC_COLOR32 list with no mask of either kind; any
  // mask forces opaque pixels first.
  bool keepAlpha = depth == 32 && (list->flags & ILC_COLOR32) == ILC_COLOR32 && !mask && !maskColour;
  return ImageListAddStrip(list, width, height, strip, keepAlpha, mask ? &maskBits : nullptr, maskColour);
}

}  // namespace

// The initial and grow counts are ignored; images are appended without preallocation.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto list = std::make_unique<ImageListObject>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  return static_cast<HIMAGELIST>(ImageListHandles().Add(std::move(list)));
}

// Removing the object also releases its cached AlphaImages through their unique_ptrs.
BOOL ImageList_Destroy(HIMAGELIST list) { return ImageListHandles().Remove(list) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageListObject* list = ImageListGet(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageListObject* list = ImageListGet(handle);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) { return ImageListAddBitmap(list, image, mask, nullptr); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
  // The alpha bits make no difference to matching, since AddStrip compares only the colour bits.
  std::uint32_t colour = 0xFF000000u | zurerer::gdi::PixelOf(mask);  // opaque
  return ImageListAddBitmap(list, image, nullptr, &colour);
}

// The style is ignored.
BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT) {
  ImageListObject* list = ImageListGet(handle);
  if (!list || !dc || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  auto at = static_cast<std::size_t>(index);
  // Added images do not extend the cache, so it is grown here with empty entries.
  if (list->prepared.size() < list->images.size()) list->prepared.resize(list->images.size());
  // Built once per index and reused; images never change after being added, so a cached entry
  // cannot go stale.
  if (!list->prepared[at])
    list->prepared[at] = std::make_unique<zurerer::gdi::AlphaImage>(list->images[at], list->cx, list->cy);
  return list->prepared[at]->Draw(dc, x, y);
}

namespace zurerer::window {

int ImageListAddPixels(HIMAGELIST handle, const std::vector<std::uint32_t>& pixels) {
  ImageListObject* list = ImageListGet(handle);
  // The pixel count must be exactly cx * cy.
  if (!list || pixels.size() != static_cast<std::size_t>(list->cx) * list->cy) return -1;
  list->images.push_back(pixels);
  return static_cast<int>(list->images.size()) - 1;
}

bool ImageListPixels(HIMAGELIST handle, int index, std::vector<std::uint32_t>* pixels) {
  ImageListObject* list = ImageListGet(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return false;
  *pixels = list->images[static_cast<std::size_t>(index)];
  return true;
}

}  // namespace zurerer::window
