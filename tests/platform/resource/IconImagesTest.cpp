// Choosing icon and cursor images from group directories, and decoding one image into its colour
// and mask bitmaps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/IconImages.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/platform/resource/RcTestSupport.h"

using zurerer::rc::RcName;
using zurerer::test::ExpectedBytes;

namespace {

// An icon image of `width` x `height` at `bits` per pixel with an all-zero XOR part and mask.
std::vector<std::uint8_t> BlankIconImage(int width, int height, int bits) {
  // Colour rows are (width * bits + 31) / 32 * 4 bytes and mask rows (width + 31) / 32 * 4 bytes.
  // A 16 by 16 1-bit image therefore has a two-entry palette followed by 64 + 64 zero bytes.
  ExpectedBytes e;
  e.Dword(40).Dword(width).Dword(2 * height).Word(1).Word(bits).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
  if (bits <= 8)
    for (int i = 0; i < (1 << bits); ++i) e.Dword(0);
  std::size_t colour = static_cast<std::size_t>((width * bits + 31) / 32 * 4) * height;
  std::size_t mask = static_cast<std::size_t>((width + 31) / 32 * 4) * height;
  e.Raw(std::vector<std::uint8_t>(colour + mask, 0));
  return e.Bytes();
}

std::string IconFile(int type, const std::vector<std::vector<std::uint8_t>>& images, const std::vector<int>& sizes,
                     const std::vector<int>& bits) {
  ExpectedBytes e;
  e.Word(0).Word(type).Word(static_cast<std::uint16_t>(images.size()));
  // Images start after the 6-byte header and one 16-byte entry per image.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // Icon entries carry planes 1 and the bit count. Cursor entries put zeros in those two fields,
    // which is where a cursor file keeps its hot spot.
    e.Byte(sizes[i]).Byte(sizes[i]).Byte(0).Byte(0).Word(type == 1 ? 1 : 0).Word(type == 1 ? bits[i] : 0);
    e.Dword(static_cast<std::uint32_t>(images[i].size())).Dword(offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) e.Raw(image);
  return std::string(e.Bytes().begin(), e.Bytes().end());
}

// The 8x2 1-bit image: top row black then white halves, bottom row white then black; the top row is
// transparent in the mask.
std::vector<std::uint8_t> PatternIconImage() {
  // Height 4 covers two colour rows and two mask rows, and the palette maps 0 to black and 1 to
  // white.
  ExpectedBytes e;
  e.Dword(40).Dword(8).Dword(4).Word(1).Word(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
  e.Dword(0x000000).Dword(0xFFFFFF);
  // Each row is one little-endian dword whose first byte holds pixels 0 to 7 from the high bit. So
  // 0xF0 makes the bottom row white then black, and 0x0F makes the top row black then white.
  e.Dword(0xF0).Dword(0x0F);  // XOR rows, bottom-up
  // An AND bit of 1 is transparent. 0xFF makes the top row transparent and 0x00 leaves the bottom
  // row opaque, which read back as a white and a black mask row.
  e.Dword(0x00).Dword(0xFF);  // AND rows, bottom-up
  return e.Bytes();
}

// Selects the bitmap into a temporary memory DC to read one pixel, then restores the old selection
// and deletes the DC.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

}  // namespace

// Resource type 14 holds icon group directories and 12 cursor group directories. A request of 20
// is nearer 16 than 32. A request of 24 ties at distance 8 and goes to the 32-bit image. A size of
// 0 and anything larger take image 2.
TEST(LookupIconIdFromDirectoryEx, NearestSizeThenDeepestColour) {
  auto result = zurerer::test::CompileFiles(
      {{"Test.rc", "1 ICON \"two.ico\"\n2 CURSOR \"one.cur\"\n"},
       {"two.ico", IconFile(1, {BlankIconImage(16, 16, 1), BlankIconImage(32, 32, 32)}, {16, 32}, {1, 32})},
       {"one.cur", IconFile(2, {BlankIconImage(32, 32, 1)}, {32}, {0})}});
  ASSERT_TRUE(result.ok) << result.error;
  auto icons = zurerer::test::ResourceBytes(result, RcName::Id(14), RcName::Id(1));
  auto cursors = zurerer::test::ResourceBytes(result, RcName::Id(12), RcName::Id(2));
  struct Case {
    int cx, cy, id;
  } cases[] = {{16, 16, 1}, {0, 0, 2}, {32, 32, 2}, {20, 20, 1}, {24, 24, 2}, {48, 48, 2}};
  for (const Case& c : cases) EXPECT_EQ(LookupIconIdFromDirectoryEx(icons.data(), TRUE, c.cx, c.cy, 0), c.id) << c.cx;
  // A cursor lookup in the cursor directory returns its one image, id 1, but an icon lookup in it
  // returns 0.
  EXPECT_EQ(LookupIconIdFromDirectoryEx(cursors.data(), FALSE, 0, 0, 0), 1);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(cursors.data(), TRUE, 0, 0, 0), 0);
}

TEST(DecodeIconImage, ColourAndMaskRowsAndHotSpot) {
  std::vector<std::uint8_t> image = PatternIconImage();
  // A cursor image is preceded by its hot spot as two little-endian words, here x 3 and y 1.
  std::vector<std::uint8_t> cursorImage{3, 0, 1, 0};
  cursorImage.insert(cursorImage.end(), image.begin(), image.end());
  zurerer::IconImageBitmaps out;
  ASSERT_TRUE(zurerer::DecodeIconImage(cursorImage, true, out));
  EXPECT_EQ(out.width, 8);
  EXPECT_EQ(out.height, 2);
  EXPECT_EQ(out.hotspot.x, 3);
  EXPECT_EQ(out.hotspot.y, 1);
  const COLORREF white = RGB(255, 255, 255), black = 0;
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(PixelOf(out.color, x, 0), x < 4 ? black : white) << x;
    EXPECT_EQ(PixelOf(out.color, x, 1), x < 4 ? white : black) << x;
    EXPECT_EQ(PixelOf(out.mask, x, 0), white) << x;
    EXPECT_EQ(PixelOf(out.mask, x, 1), black) << x;
  }
  DeleteObject(out.color);
  DeleteObject(out.mask);
}

// For a PNG image the mask comes from alpha: black where a pixel is opaque, white where it is
// transparent. The expected mask treats the first two pixels of the top row as opaque and the
// third as transparent.
TEST(DecodeIconImage, PngImageMaskFollowsAlpha) {
  std::ifstream in(std::string(zurerer::test::SourceDir()) + "/tests/platform/resource/data/dot.png", std::ios::binary);
  std::vector<BYTE> png((std::istreambuf_iterator<char>(in)), {});
  zurerer::IconImageBitmaps out;
  ASSERT_TRUE(zurerer::DecodeIconImage(png, false, out));
  EXPECT_EQ(out.width, 3);
  EXPECT_EQ(PixelOf(out.mask, 0, 0), 0u);
  EXPECT_EQ(PixelOf(out.mask, 1, 0), 0u);
  EXPECT_EQ(PixelOf(out.mask, 2, 0), RGB(255, 255, 255));
  DeleteObject(out.color);
  DeleteObject(out.mask);
}

// Every prefix shorter than the whole image fails, the empty one included. Each failure leaves no
// colour bitmap in out and adds no live bitmap handles.
TEST(DecodeIconImage, TruncatedImagesFailWithoutLeaks) {
  std::vector<std::uint8_t> image = PatternIconImage();
  std::size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap);
  zurerer::IconImageBitmaps out;
  for (std::size_t n = 0; n < image.size(); ++n) {
    EXPECT_FALSE(zurerer::DecodeIconImage(std::span<const BYTE>(image.data(), n), false, out)) << n;
    EXPECT_EQ(out.color, nullptr);
  }
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap), before);
}
