// Icons from .ico files and sized images through LoadImageW: which image of the file is taken and
// the size it ends up at.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/ResourceImages.h"
#include "platform/window/Cursors.h"
#include "platform/window/WinUser.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/platform/resource/RcTestSupport.h"

using zurerer::test::ExpectedBytes;

namespace {

// A 32-bit icon image of one colour (0x00RRGGBB) with an all-opaque mask.
std::vector<std::uint8_t> SolidIconImage(int size, std::uint32_t color) {
  // Writes a BITMAPINFOHEADER with the height doubled to cover the colour rows plus the mask rows
  // stacked after them, then size * size pixels and a zero AND mask. A mask row is (size + 31) /
  // 32 * 4 bytes, so a 16-pixel image is 40 + 1024 + 64 = 1128 bytes.
  ExpectedBytes e;
  e.Dword(40).Dword(size).Dword(2 * size).Word(1).Word(32).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
  for (int i = 0; i < size * size; ++i) e.Dword(color);
  e.Raw(std::vector<std::uint8_t>(static_cast<std::size_t>((size + 31) / 32 * 4) * size, 0));
  return e.Bytes();
}

// Writes the bytes under the test root and returns the path as UTF-16 for the wide APIs.
std::u16string WriteTemp(const char* name, const std::vector<std::uint8_t>& bytes) {
  std::string path = zurerer::test::TestRoot() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return zurerer::FromUtf8(path);
}

// An icon file of a red 16 x 16 image and a green 32 x 32 one.
std::u16string RedGreenIconFile() {
  std::vector<std::uint8_t> red = SolidIconImage(16, 0xFF0000), green = SolidIconImage(32, 0x00FF00);
  ExpectedBytes e;
  // Directory header: reserved 0, type 1 for icons, two images. Each following 16-byte entry gives
  // width, height, colour count, reserved, planes, bit count, byte size and offset.
  e.Word(0).Word(1).Word(2);
  // The first image starts right after the 6-byte header and two 16-byte entries, at offset 38.
  e.Byte(16).Byte(16).Byte(0).Byte(0).Word(1).Word(32).Dword(static_cast<std::uint32_t>(red.size())).Dword(6 + 32);
  e.Byte(32).Byte(32).Byte(0).Byte(0).Word(1).Word(32).Dword(static_cast<std::uint32_t>(green.size()));
  // The green image follows the red one, at 38 plus the red image's size.
  e.Dword(static_cast<std::uint32_t>(6 + 32 + red.size()));
  e.Raw(red).Raw(green);
  return WriteTemp("redgreen.ico", e.Bytes());
}

}  // namespace

TEST(LoadImageW, IconFileTakesTheNearestImageAtTheAskedSize) {
  struct Case {
    int cx, cy;
    UINT flags;
    int width, height;
    std::uint32_t color;
  };
  // With no size asked, the 32-pixel image is taken whole. An asked size picks the nearest image
  // and scales it to exactly that size, even unevenly, as in 48 by 40.
  const Case cases[] = {
      {0, 0, 0, 32, 32, 0x00FF00},               // the system size chooses, the image keeps its size
      {0, 0, LR_DEFAULTSIZE, 32, 32, 0x00FF00},  // the system size
      {16, 16, 0, 16, 16, 0xFF0000},
      {20, 20, 0, 20, 20, 0xFF0000},  // nearest is 16, stretched
      {48, 40, 0, 48, 40, 0x00FF00},
  };
  std::u16string path = RedGreenIconFile();
  std::size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy << " flags " << c.flags);
    auto icon = static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, c.cx, c.cy, c.flags | LR_LOADFROMFILE));
    const zurerer::window::CursorImage* image = zurerer::window::CursorImageOf(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isIcon);
    EXPECT_EQ(image->picture.width, c.width);
    EXPECT_EQ(image->picture.height, c.height);
    EXPECT_EQ(image->picture.pixels, std::vector<std::uint32_t>(static_cast<std::size_t>(c.width) * c.height, c.color));
    EXPECT_TRUE(DestroyIcon(icon));
  }
  // DestroyIcon frees each loaded icon's bitmaps, so the live bitmap count returns to where it
  // began.
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap), before);
}

TEST(LoadImageW, SizedBitmapIsStretched) {
  ExpectedBytes bmp;
  // 2 x 1, 24 bits: red, blue.
  bmp.Byte('B').Byte('M').Dword(14 + 40 + 8).Dword(0).Dword(14 + 40);
  bmp.Dword(40).Dword(2).Dword(1).Word(1).Word(24).Dword(0).Dword(8).Dword(0).Dword(0).Dword(0).Dword(0);
  // One row in blue-green-red byte order: red, then blue, then two padding bytes that round the
  // 6-byte row up to 8.
  bmp.Byte(0).Byte(0).Byte(255).Byte(255).Byte(0).Byte(0).Byte(0).Byte(0);
  std::u16string path = WriteTemp("two.bmp", bmp.Bytes());
  // Asking for 4 by 2 stretches each source pixel to a 2 by 2 block, so columns 0 and 1 are red
  // and columns 2 and 3 blue.
  auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 4, 2, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  BITMAP bm{};
  GetObjectW(bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(dc, x, y), x < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(LoadImageW, BrokenIconFilesFail) {
  std::vector<std::uint8_t> good;
  {
    std::u16string path = RedGreenIconFile();
    std::ifstream in(zurerer::ToUtf8(path), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> pastEnd = good;
  // The second directory entry starts at 6 + 16 = 22, and its offset field sits 12 bytes later.
  // Writing 0x7F into that field's high byte pushes the offset past 0x7F000000.
  pastEnd[6 + 16 + 12 + 3] = 0x7F;  // the second image's offset points past the file
  std::vector<std::uint8_t> cursorType = good;
  // Type 2 marks the file as a cursor, which an IMAGE_ICON load rejects.
  cursorType[2] = 2;
  // Twenty bytes hold the header but only part of the first directory entry. Dropping the last 100
  // bytes leaves the green image short.
  const Case cases[] = {
      {"short", {0, 0, 1, 0}},
      {"directory cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"image past the end", pastEnd},
      {"a cursor file", cursorType},
      {"image cut", std::vector<std::uint8_t>(good.begin(), good.end() - 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string path = WriteTemp("broken.ico", c.bytes);
    EXPECT_EQ(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  }
  // A missing file also fails. An image type the call does not accept fails with
  // ERROR_INVALID_PARAMETER.
  EXPECT_EQ(LoadImageW(nullptr, u"/nonexistent/x.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageW(nullptr, u"x", 7, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
