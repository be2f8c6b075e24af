// Writes the seed corpora of the picture readers' fuzz targets with our own writers. Runs only
// when ZURERER_WRITE_FUZZ_CORPUS names the corpus folder (tests/fuzz/corpus); otherwise skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "platform/gdi/GdiTypes.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// Makes one folder level under root, which must already exist. mkdir's result is ignored, so an
// existing folder is fine, and "wb" overwrites an earlier seed. A failed open ends only this
// helper through ASSERT_NE, so the test goes on with the next seed.
void CorpusWrite(const std::string& root, const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string folder = root + "/" + target;
  ::mkdir(folder.c_str(), 0755);
  std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
  ASSERT_NE(f, nullptr) << folder;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

TEST(PictureCorpus, WriteSeeds) {
  const char* root = std::getenv("ZURERER_WRITE_FUZZ_CORPUS");
  // Without the variable nothing is written, so ordinary test runs leave the corpus folder
  // untouched.
  if (!root) GTEST_SKIP() << "set ZURERER_WRITE_FUZZ_CORPUS to write the seeds";

  CorpusWrite(root, "fuzz_bmp_reader", "mono.bmp", MakeBmpBytes(MakeDibBytes(9, 2, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, Bytes(8, 0xA5))));
  CorpusWrite(root, "fuzz_bmp_reader", "nibbles.bmp", MakeBmpBytes(MakeDibBytes(3, 2, 4, 3, Bytes(12, 80), Bytes(8, 0x12))));
  CorpusWrite(root, "fuzz_bmp_reader", "indexed.bmp", MakeBmpBytes(MakeDibBytes(2, 2, 8, 0, Bytes(1024, 60), {0, 1, 0, 0, 2, 3, 0, 0})));
  CorpusWrite(root, "fuzz_bmp_reader", "high.bmp", MakeBmpBytes(MakeDibBytes(2, 1, 16, 0, {}, {0, 0x7C, 0xE0, 0x03})));
  CorpusWrite(root, "fuzz_bmp_reader", "deep.bmp", MakeBmpBytes(MakeDibBytes(3, 2, 24, 0, {}, Bytes(24, 0x40))));
  Bytes smallImageSize = MakeDibBytes(3, 2, 24, 0, {}, Bytes(24, 0x40));
  // The rows of this 3 x 2 24-bit picture are 9 bytes padded to 12, 24 in all. Byte 20, the low
  // byte of biSizeImage in the BITMAPINFOHEADER layout, becomes 1, so the stated image size falls
  // short of the rows.
  smallImageSize[20] = 1;
  CorpusWrite(root, "fuzz_bmp_reader", "small-image-size.bmp", MakeBmpBytes(smallImageSize));
  CorpusWrite(root, "fuzz_bmp_reader", "alpha.bmp", MakeBmpBytes(MakeDibBytes(2, 2, 32, 0, {}, Bytes(16, 0x80))));

  std::vector<unsigned char> grey, rgb, cmyk;
  // 16 x 16 samples: grey ramps from 0 to 255, rgb pairs i with 255 - i over a fixed 90, and cmyk
  // varies only its first ink. ycc.jpg reuses rgb, which the writer stores as YCbCr.
  for (int i = 0; i < 16 * 16; ++i) {
    grey.push_back(static_cast<unsigned char>(i));
    rgb.insert(rgb.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 90});
    cmyk.insert(cmyk.end(), {static_cast<unsigned char>(i), 200, 30, 255});
  }
  CorpusWrite(root, "fuzz_jpeg_reader", "grey.jpg", JpegTestEncode(16, 16, JpegTestColour::Grey, grey));
  CorpusWrite(root, "fuzz_jpeg_reader", "rgb.jpg", JpegTestEncode(16, 16, JpegTestColour::Rgb, rgb));
  CorpusWrite(root, "fuzz_jpeg_reader", "ycc.jpg", JpegTestEncode(16, 16, JpegTestColour::YCbCr, rgb));
  CorpusWrite(root, "fuzz_jpeg_reader", "cmyk.jpg", JpegTestEncode(16, 16, JpegTestColour::Cmyk, cmyk));

  const std::vector<BYTE> table = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  GifImage image;
  image.width = 7;
  image.height = 5;
  // Indices stay within the four table entries: i = 1 gives 7 / 3 = 2, and i = 2 gives 14 / 3 = 4,
  // masked to 0.
  for (int i = 0; i < 35; ++i) image.indices.push_back(BYTE((i * 7 / 3) & 3));
  CorpusWrite(root, "fuzz_gif_reader", "plain.gif", GifFileBytes(table, {image}));
  GifImage interlaced = image;
  interlaced.interlaced = true;
  interlaced.localTable = {9, 8, 7, 6, 5, 4};
  CorpusWrite(root, "fuzz_gif_reader", "interlaced.gif", GifFileBytes({}, {interlaced}, {}, 49, "87a"));
  GifImage noisy;
  noisy.width = 64;
  noisy.height = 80;
  std::uint32_t seed = 7;
  for (int i = 0; i < 64 * 80; ++i) {
    // A 32-bit linear congruential step that wraps, with bits 16 and 17 picking the index. With
    // clearWhenFull false, the writer keeps using 12-bit codes once its table is full instead of
    // sending a clear code.
    seed = seed * 1103515245 + 12345;
    noisy.indices.push_back(BYTE((seed >> 16) & 3));
  }
  noisy.clearWhenFull = false;
  // 0x21 0xF9 opens a GIF graphic control extension with a 4-byte block.
  const Bytes control = {0x21, 0xF9, 4, 0, 10, 0, 0, 0};
  CorpusWrite(root, "fuzz_gif_reader", "full-table.gif", GifFileBytes(table, {noisy, image}, control));

  Bytes pixels24, pixels32;
  for (int i = 0; i < 12; ++i) {
    pixels24.insert(pixels24.end(), {BYTE(i), BYTE(2 * i), BYTE(3 * i)});
    pixels32.insert(pixels32.end(), {BYTE(i), BYTE(2 * i), BYTE(3 * i), 255});
  }
  // All three are 4 x 3 pictures. In the TGA descriptor byte, bit 5 (0x20) marks rows stored top
  // first, and 0x28 adds that to 8 alpha bits.
  CorpusWrite(root, "fuzz_tga_reader", "bottom-up.tga", TgaFileBytes(4, 3, 24, 0x00, pixels24));
  CorpusWrite(root, "fuzz_tga_reader", "top-down.tga", TgaFileBytes(4, 3, 32, 0x28, pixels32));
  CorpusWrite(root, "fuzz_tga_reader", "footer.tga", TgaFileBytes(4, 3, 24, 0x10, pixels24, 2, Bytes(16, 1), true, 18 + 36));

  Bytes palette(768);
  for (int i = 0; i < 768; ++i) palette[i] = BYTE(i * 5);
  // In PCX run-length data, a byte from 0xC0 up is a repeat count in its low six bits for the byte
  // after it, so this stream mixes runs and literals.
  CorpusWrite(root, "fuzz_pcx_reader", "runs.pcx", PcxFileBytes(5, 3, 6, {0xC5, 0x11, 0x22, 0x01, 0x02, 0xC2, 0xC7, 0x03, 0x04, 0xC0, 0x99, 0xC6, 0x42}, palette));

  // The DIB functions' target: 8 control bytes (format, size, place, source part, key colour), then a BMP.
  const Bytes grey256 = [] {
    Bytes t;
    // 256 grey RGBQUAD entries of blue, green, red and a zero reserved byte, the whole palette of
    // the 8-bit seeds.
    for (int i = 0; i < 256; ++i) t.insert(t.end(), {BYTE(i), BYTE(i), BYTE(i), 0});
    return t;
  }();
  struct DibSeed {
    const char* name;
    Bytes control, bmp;
  };
  const DibSeed dibSeeds[] = {
      {"mono-to-24.bin", {4, 12, 9, 3, 2, 1, 1, 0x22}, MakeBmpBytes(MakeDibBytes(9, 2, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, Bytes(8, 0xA5)))},
      {"nibbles-to-8.bin", {2, 5, 5, 0, 0, 0, 0, 0x11}, MakeBmpBytes(MakeDibBytes(3, 2, 4, 3, Bytes(12, 80), Bytes(8, 0x12)))},
      {"grey-to-rle8.bin", {0x82, 30, 20, 250, 4, 2, 3, 0x34}, MakeBmpBytes(MakeDibBytes(4, 4, 8, 0, grey256, Bytes(16, 0x80)))},
      {"rle8-to-32.bin", {5, 7, 3, 1, 1, 0, 0, 0x21}, MakeBmpBytes(MakeDibBytes(4, 2, 8, 0, grey256, {2, 5, 2, 9, 0, 0, 4, 200, 0, 1}, BI_RLE8))},
      {"high-to-4.bin", {1, 2, 2, 5, 5, 0, 0, 0x11}, MakeBmpBytes(MakeDibBytes(2, 1, 16, 0, {}, {0, 0x7C, 0xE0, 0x03}))},
      {"deep-to-1.bin", {0, 16, 16, 8, 8, 0x40, 0x40, 0x40}, MakeBmpBytes(MakeDibBytes(3, 2, 24, 0, {}, Bytes(24, 0x40)))},
      {"alpha-shrunk.bin", {3, 1, 0xFF, 0xF0, 0x10, 0x80, 0x80, 0x80}, MakeBmpBytes(MakeDibBytes(2, 2, 32, 0, {}, Bytes(16, 0x80)))},
  };
  for (const auto& seed : dibSeeds) {
    // The BMP follows the control bytes with nothing between them, so the target finds the picture
    // at offset 8.
    Bytes input = seed.control;
    input.insert(input.end(), seed.bmp.begin(), seed.bmp.end());
    CorpusWrite(root, "fuzz_dib_functions", seed.name, input);
  }
}
