// hGetDib: the reader by extension, what it refuses, and that every call gives a block of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/GetDib.h"
#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "tests/app/AppTestSupport.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// What Load reads back from one block; ok stays false and both numbers stay 0 when hGetDib gave no
// block, which is what the refused cases expect.
struct Loaded {
  bool ok = false;
  int width = 0;
  int bitCount = 0;
};

// Reads the header fields straight from the block's bytes: the 32-bit width at offset 4 and the
// 16-bit bit count at offsets 14 and 15, as a BITMAPINFOHEADER lays them out.
Loaded Load(const std::u16string& path) {
  HGLOBAL dib = hGetDib(path.c_str());
  Loaded result;
  if (dib == nullptr) return result;
  const Bytes bytes = BlockBytes(dib);
  result.ok = true;
  result.width = static_cast<int>(DibReadDwordOf(bytes, 4));
  // Little-endian: a 24-bit picture holds 0x18 at byte 14 and 0 at byte 15, giving 24.
  result.bitCount = bytes[14] | bytes[15] << 8;
  GlobalFree(dib);
  return result;
}

}  // namespace

TEST(PictureByType, ExtensionsChooseTheReaderWithoutRegardToCase) {
  const Bytes bmp = apptest::Bmp24(3, 1, {0x0000FF, 0x00FF00, 0xFF0000});
  const std::vector<unsigned char> jpeg = JpegTestEncode(5, 2, JpegTestColour::Rgb, std::vector<unsigned char>(30, 200));
  const Bytes jpegBytes(jpeg.begin(), jpeg.end());
  struct Case {
    const char* name;
    const Bytes* bytes;
    bool ok;
    int width;
  };
  // The extension alone picks the reader, in any case: JPEG bytes named .bmp and BMP bytes named
  // .png, .gif, .tga or .pcx are all refused, and a name with no extension too. Widths 3 and 5 are
  // those the two pictures were made with.
  const Case cases[] = {
      {"pic.bmp", &bmp, true, 3},         {"pic2.BMP", &bmp, true, 3},       {"photo.jpg", &jpegBytes, true, 5},
      {"photo2.JPEG", &jpegBytes, true, 5}, {"photo3.jpe", &jpegBytes, true, 5}, {"photo4.Jpg", &jpegBytes, true, 5},
      {"photo5.png", &bmp, false, 0},     {"noextension", &bmp, false, 0},   {"jpeg-inside.bmp", &jpegBytes, false, 0},
      {"bmp-inside.gif", &bmp, false, 0}, {"bmp-inside.tga", &bmp, false, 0}, {"bmp-inside.pcx", &bmp, false, 0},
  };
  for (const Case& c : cases) {
    const Loaded loaded = Load(WriteTestFile(c.name, *c.bytes));
    EXPECT_EQ(loaded.ok, c.ok) << c.name;
    EXPECT_EQ(loaded.width, c.width) << c.name;
  }
  // A path that cannot be opened and a null path both give no block.
  EXPECT_FALSE(Load(u"/nonexistent/folder/pic.bmp").ok);
  EXPECT_EQ(hGetDib(nullptr), nullptr);
}

TEST(PictureByType, TwoCallsGiveTwoIndependentBlocks) {
  const std::u16string path = WriteTestFile("twice.bmp", apptest::Bmp24(2, 2, {1, 2, 3, 4}));
  HGLOBAL first = hGetDib(path.c_str());
  HGLOBAL second = hGetDib(path.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(BlockBytes(first), BlockBytes(second));
  GlobalFree(first);
  // The second block is still whole after the first is freed: a 40-byte header and two rows of 2 x
  // 3 = 6 pixel bytes, each padded to 8, so 40 + 16.
  EXPECT_EQ(BlockBytes(second).size(), 40u + 16u);
  GlobalFree(second);
}

// A lecture may name any path: a FIFO would block the painting thread for good, a folder is no
// picture. Both are refused at once.
TEST(PictureByType, OnlyRegularFilesAreOpened) {
  const std::string dir = apptest::FreshFolder("picture-kinds");
  const std::string fifo = dir + "/pipe.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(hGetDib(zurerer::FromUtf8(fifo).c_str()), nullptr);
  const std::string folder = dir + "/folder.bmp";
  // The name ends in .bmp, so only the kind of file can make hGetDib refuse it.
  std::filesystem::create_directory(folder);
  EXPECT_EQ(hGetDib(zurerer::FromUtf8(folder).c_str()), nullptr);
}
