/*
 * Tests CImageList by pixel output. Images are built from 32-bit DIB strips written in
 * letter-named colours, drawn onto grey surfaces, and read back with GetPixel for comparison with
 * expected grids. One test adds the same strip once with a mask colour and once with a mask
 * bitmap, checks which pixels let the background through, and checks that a deleted list can no
 * longer be used. Another draws an icon from the system image list through ImageList_Draw and
 * compares it with that icon's own pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CImageList.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/SystemImageList.h"

namespace {

// A 32-bit top-down DIB section with the given pixels (0x00RRGGBB).
HBITMAP ImageListTestBitmap(int w, int h, const std::vector<std::uint32_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // The negative height gives top-down rows, matching the row order of the pixel vectors.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
  return bitmap;
}

// A memory DC on a grey 32-bit surface; Pixels() gives 0x00RRGGBB rows top-down.
struct ImageListTestSurface {
  // dc is declared first, so this memory DC exists before the constructor body selects the bitmap
  // into it.
  HDC dc = ::CreateCompatibleDC(nullptr);
  std::vector<std::uint32_t> start;
  HBITMAP bitmap;
  HGDIOBJ old;
  int width, height;
  ImageListTestSurface(int w, int h) : start(static_cast<std::size_t>(w) * h, 0x808080), width(w), height(h) {
    bitmap = ImageListTestBitmap(w, h, start);
    old = ::SelectObject(dc, bitmap);
  }
  ~ImageListTestSurface() {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        COLORREF c = ::GetPixel(dc, x, y);
        // A COLORREF stores red in its low byte, so the channels are repacked as 0x00RRGGBB to
        // match the constants.
        out.push_back((static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c));
      }
    return out;
  }
};

constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, S = 0x808080;

TEST(CImageList, MaskColourAndMaskBitmapLeaveTheBackgroundExactly) {
  // Two 3 x 2 images side by side; blue is the mask colour.
  HBITMAP strip = ImageListTestBitmap(6, 2, {R, B, G, /**/ K, W, B,  //
                                             B, R, B, /**/ G, G, G});
  CBitmap image;
  ASSERT_TRUE(image.Attach(strip));
  CImageList masked;
  // Images are 3 × 2 pixels, with room for 2 and growth by 1.
  ASSERT_TRUE(masked.Create(3, 2, ILC_COLOR32 | ILC_MASK, 2, 1));
  // The 6 × 2 strip splits into two 3 × 2 images. Add answers the index of the first one, and blue
  // pixels become transparent.
  EXPECT_EQ(masked.Add(&image, RGB(0, 0, 255)), 0);
  EXPECT_EQ(masked.GetImageCount(), 2);
  int cx = 0, cy = 0;
  ASSERT_TRUE(::ImageList_GetIconSize(masked, &cx, &cy));
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(cy, 2);

  ImageListTestSurface surface(5, 3);
  CDC dc;
  ASSERT_TRUE(dc.Attach(surface.dc));
  // Image 1 (K W B / G G G) goes at (2, 1), and its blue pixel leaves grey at (4, 1). Image 0 is
  // drawn afterwards, and its blue at (2, 1) leaves image 1's black in place.
  EXPECT_TRUE(masked.Draw(&dc, 1, POINT{2, 1}, ILD_TRANSPARENT));
  EXPECT_TRUE(masked.Draw(&dc, 0, POINT{0, 0}, ILD_NORMAL));
  EXPECT_EQ(surface.Pixels(), (std::vector<std::uint32_t>{R, S, G, S, S,  //
                                                          S, R, K, W, S,  //
                                                          S, S, G, G, G}));
  // Only indexes 0 and 1 exist, so index 2 fails.
  EXPECT_FALSE(masked.Draw(&dc, 2, POINT{0, 0}, ILD_NORMAL));

  // The same strip with a mask bitmap: white mask pixels are transparent, blue is then an image colour.
  CBitmap mask;
  ASSERT_TRUE(mask.Attach(ImageListTestBitmap(6, 2, {K, K, W, /**/ W, K, K,  //
                                                     K, K, K, /**/ K, K, K})));
  CImageList withMask;
  ASSERT_TRUE(withMask.Create(3, 2, ILC_COLOR24 | ILC_MASK, 2, 0));
  EXPECT_EQ(withMask.Add(&image, &mask), 0);
  ImageListTestSurface second(3, 2);
  // Image 1 with mask W K K / K K K: the white mask pixel shows grey, and blue now draws as blue.
  EXPECT_TRUE(::ImageList_Draw(withMask, 1, second.dc, 0, 0, ILD_NORMAL));
  EXPECT_EQ(second.Pixels(), (std::vector<std::uint32_t>{S, W, B, G, G, G}));
  dc.Detach();

  HIMAGELIST handle = withMask.GetSafeHandle();
  EXPECT_TRUE(withMask.DeleteImageList());
  EXPECT_EQ(::ImageList_GetImageCount(handle), 0) << "a destroyed list is gone";
  // The old handle is expected to report no images and to refuse drawing.
  EXPECT_FALSE(::ImageList_Draw(handle, 0, second.dc, 0, 0, ILD_NORMAL));
}

TEST(CImageList, SystemImageListsDrawThroughTheSameCalls) {
  HIMAGELIST small = zurerer::services::SystemImageList(true);
  EXPECT_EQ(::ImageList_GetImageCount(small), zurerer::services::kSystemIconCount);
  int size = 0;
  std::vector<std::uint32_t> icon;
  ASSERT_TRUE(zurerer::services::SystemImageListImage(small, zurerer::services::kSystemIconFolder, &size, &icon));
  ASSERT_EQ(size, 16);
  ImageListTestSurface surface(16, 16);
  ASSERT_TRUE(::ImageList_Draw(small, zurerer::services::kSystemIconFolder, surface.dc, 0, 0, ILD_TRANSPARENT));
  std::vector<std::uint32_t> expected;
  // Icon pixels carry alpha in their top byte. Where it is zero, the grey surface is expected to
  // show through.
  for (std::uint32_t p : icon) expected.push_back((p >> 24) ? (p & 0xFFFFFF) : S);
  EXPECT_EQ(surface.Pixels(), expected);

  HIMAGELIST mine = ::ImageList_Create(16, 16, ILC_COLOR32, 0, 1);
  // A list made by ImageList_Create is refused by SystemImageListImage.
  EXPECT_FALSE(zurerer::services::SystemImageListImage(mine, 0, &size, &icon)) << "not a system list";
  ::ImageList_Destroy(mine);
}

}  // namespace
