// Small files whose headers claim huge pictures: every reader either refuses them before it holds
// much memory, or makes the picture without ever holding more than the picture it hands over.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "pictures/CDib.h"
#include "pictures/GifFile.h"
#include "pictures/JpegFile.h"
#include "pictures/PcxFile.h"
#include "pictures/PictureBuffer.h"
#include "pictures/TgaFile.h"
#include "platform/window/WindowTesting.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/pictures/HeapPeak.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/pictures/PictureTestFiles.h"
#include "platform/gdi/DibFormat.h"

namespace {

Bytes CorpusFile(const std::string& name) {
  std::ifstream in(std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_jpeg_reader/" + name,
                   std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// An 8 x 8 baseline JPEG whose frame header claims `side` pixels a side.
Bytes BaselineJpegClaiming(unsigned side) {
  Bytes file = JpegTestEncode(8, 8, JpegTestColour::YCbCr, std::vector<unsigned char>(8 * 8 * 3, 200));
  for (std::size_t i = 0; i + 8 < file.size(); ++i) {
    if (file[i] != 0xFF || file[i + 1] != 0xC0) continue;
    file[i + 5] = file[i + 7] = static_cast<BYTE>(side >> 8);
    file[i + 6] = file[i + 8] = static_cast<BYTE>(side);
    break;
  }
  return file;
}

// A BMP whose header claims a picture with no rows behind it.
Bytes BmpClaiming(int width, int height, int bitCount) {
  Bytes dib = MakeDibBytes(1, 1, bitCount, 0, {}, Bytes(4, 0));
  for (int i = 0; i < 4; ++i) {
    dib[4 + i] = static_cast<BYTE>(static_cast<std::uint32_t>(width) >> (8 * i));
    dib[8 + i] = static_cast<BYTE>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  return MakeBmpBytes(dib);
}

Bytes GifClaimingWithTwoPixels(int width, int height) {
  GifImage image;
  image.width = width;
  image.height = height;
  image.indices = {1, 1};
  return GifFileBytes({0, 0, 0, 255, 0, 0}, {image});
}

}  // namespace

TEST(PictureSizeLimits, HostileHeadersAreRefusedOrCostAtMostThePicture) {
  if (!HeapPeakAvailable()) GTEST_SKIP() << "no allocator hooks in this build";
  constexpr std::int64_t kSlack = std::int64_t{32} << 20;  // the libraries' own tables and one row
  struct Case {
    const char* what;
    Bytes file;
    std::function<bool(const std::u16string&)> load;
    bool loads;          // the picture is within the limit and its data decodes
    std::uint64_t dib;   // the packed picture's bytes when it loads
  };
  auto jpeg = [](const std::u16string& path) { return JpegFile().Load(path.c_str()) != FALSE; };
  auto gif = [](const std::u16string& path) { return GifFile().Load(path.c_str()) != FALSE; };
  auto pcx = [](const std::u16string& path) { return PcxFile().Load(path.c_str()) != FALSE; };
  auto tga = [](const std::u16string& path) { return TgaFile().Load(path.c_str()) != FALSE; };
  auto bmp = [](const std::u16string& path) { return CDib().LoadBmpFile(path.c_str()) != FALSE; };
  const Case cases[] = {
      // 13000 x 13000 progressive: its coefficients alone would take 1 GB (3 components) or 3 GB (10).
      {"progressive JPEG, 3 components", CorpusFile("jpeg-progressive-13000-3-components.jpg"), jpeg, false, 0},
      {"progressive JPEG, 10 components", CorpusFile("jpeg-progressive-13000-10-components.jpg"), jpeg, false, 0},
      // Within the limit: the missing data decodes as grey, written straight into the picture.
      {"baseline JPEG 13000 a side", BaselineJpegClaiming(13000), jpeg, true, 40 + 39000ull * 13000},
      {"PCX 65535 x 8192, rows missing", PcxFileBytes(65535, 8192, 65535, {0xC2, 0x07}, Bytes(768, 0)), pcx, false, 0},
      {"GIF 65535 x 2730 with two pixels of data", GifClaimingWithTwoPixels(65535, 2730), gif, true,
       40 + zurerer::gdi::DibRowBytes(65535, 24) * 2730},
      {"BMP 65535 a side, 1 bit", BmpClaiming(65535, 65535, 1), bmp, false, 0},
      {"BMP 65535 a side, 24 bits", BmpClaiming(65535, 65535, 24), bmp, false, 0},
      {"TGA 65535 a side", TgaFileBytes(65535, 65535, 24, 0, Bytes(3, 0)), tga, false, 0},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.file.empty()) << c.what;
    const std::u16string path = WriteTestFile("huge.bin", c.file);
    bool loaded = false;
    const HeapUse use = MeasureHeap([&] { loaded = c.load(path); });
    zurerer::window::testing::ClearMessageBoxes();
    EXPECT_EQ(loaded, c.loads) << c.what;
    // Nothing is kept once the reader is gone; what it needed on the way is the picture (and the
    // bitmap the picture makes of itself, the same size again) and little more.
    EXPECT_LE(use.retained, kSlack) << c.what;
    const std::int64_t allowed = 2 * static_cast<std::int64_t>(c.dib) + kSlack;
    EXPECT_LE(use.peak, c.loads ? allowed : static_cast<std::int64_t>(kMaxPictureBytes) + kSlack) << c.what;
  }
}

// A picture of a common size, loaded by each reader: on the way it never holds more than the
// loaded picture keeps (its packed DIB and the bitmap made of it), give or take one row and the
// libraries' tables.
TEST(PictureSizeLimits, LoadingCostsNoMoreThanThePictureKeeps) {
  if (!HeapPeakAvailable()) GTEST_SKIP() << "no allocator hooks in this build";
  constexpr int kWidth = 1200, kHeight = 800;
  constexpr std::int64_t kSlack = std::int64_t{1} << 20;
  std::vector<unsigned char> samples(std::size_t{kWidth} * kHeight * 3);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<unsigned char>(i * 7 / 5);
  const Bytes rows24(zurerer::gdi::DibRowBytes(kWidth, 24) * kHeight, 0x5A);
  GifImage image;
  image.width = kWidth;
  image.height = kHeight;
  image.indices.assign(std::size_t{kWidth} * kHeight, 1);
  Bytes rle;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; x += 60) rle.insert(rle.end(), {0xFC, static_cast<BYTE>(y)});
  // Each load goes into a reader that lives on while the heap is counted, so what the picture
  // keeps is what is still held at the end.
  struct Case {
    const char* what;
    Bytes file;
    int pixelBytes;  // of the picture made
    std::function<HeapUse(const std::u16string&)> load;
  };
  const Case cases[] = {
      {"JPEG", JpegTestEncode(kWidth, kHeight, JpegTestColour::YCbCr, samples), 3, [](const std::u16string& path) {
         JpegFile reader;
         return MeasureHeap([&] { EXPECT_TRUE(reader.Load(path.c_str())); });
       }},
      {"GIF", GifFileBytes({0, 0, 0, 40, 80, 120}, {image}), 3, [](const std::u16string& path) {
         GifFile reader;
         return MeasureHeap([&] { EXPECT_TRUE(reader.Load(path.c_str())); });
       }},
      {"PCX", PcxFileBytes(kWidth, kHeight, kWidth, rle, Bytes(768, 9)), 1, [](const std::u16string& path) {
         PcxFile reader;
         return MeasureHeap([&] { EXPECT_TRUE(reader.Load(path.c_str())); });
       }},
      {"TGA", TgaFileBytes(kWidth, kHeight, 24, 0, Bytes(samples.begin(), samples.end())), 3,
       [](const std::u16string& path) {
         TgaFile reader;
         return MeasureHeap([&] { EXPECT_TRUE(reader.Load(path.c_str())); });
       }},
      {"BMP", MakeBmpBytes(MakeDibBytes(kWidth, kHeight, 24, 0, {}, rows24)), 3, [](const std::u16string& path) {
         CDib picture;
         return MeasureHeap([&] { EXPECT_TRUE(picture.LoadBmpFile(path.c_str())); });
       }},
  };
  for (const Case& c : cases) {
    const std::u16string path = WriteTestFile("common.bin", c.file);
    const HeapUse use = c.load(path);
    // The count saw the picture, and the load keeps its pixels once: the bitmap made of them waits
    // until the picture is drawn.
    const std::int64_t pixels = std::int64_t{kWidth} * kHeight * c.pixelBytes;
    EXPECT_GE(use.retained, pixels) << c.what;
    EXPECT_LE(use.retained, pixels + kSlack) << c.what;
    EXPECT_LE(use.peak - use.retained, kSlack) << c.what;
  }
}
