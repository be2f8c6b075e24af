#include <gtest/gtest.h>

#include <cstdio>

#include "pictures/CDib.h"
#include "pictures/GifFile.h"
#include "platform/base/WideString.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

const std::vector<BYTE> kGifFourColours = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

GifImage GifOf(int width, int height, std::vector<BYTE> indices) {
  GifImage image;
  image.width = width;
  image.height = height;
  image.indices = std::move(indices);
  return image;
}

// The RGB rows GIFRead gives, as a flat byte list.
Bytes GifDecode(const Bytes& file, UINT* width = nullptr, UINT* height = nullptr, std::u16string* error = nullptr) {
  GifFile gif;
  UINT w = 0, h = 0;
  PictureBuffer rgb = gif.GIFRead(WriteTestFile("decode.gif", file).c_str(), &w, &h);
  if (width) *width = w;
  if (height) *height = h;
  if (error) *error = gif.GetErrorText();
  return rgb ? Bytes(rgb.get(), rgb.get() + std::size_t{w} * h * 3) : Bytes{};
}

Bytes GifColoursOf(const std::vector<BYTE>& indices, const std::vector<BYTE>& table) {
  Bytes out;
  for (BYTE i : indices) out.insert(out.end(), table.begin() + i * 3, table.begin() + i * 3 + 3);
  return out;
}

}  // namespace

TEST(GifFile, DecodesPixelsTopRowFirst) {
  const std::vector<BYTE> indices = {0, 1, 2, 3, 3, 3, 3, 3, 1, 1, 1, 1, 2, 0, 2, 0, 2, 0};
  UINT w = 0, h = 0;
  EXPECT_EQ(GifDecode(GifFileBytes(kGifFourColours, {GifOf(6, 3, indices)}), &w, &h),
            GifColoursOf(indices, kGifFourColours));
  EXPECT_EQ(w, 6u);
  EXPECT_EQ(h, 3u);
}

TEST(GifFile, LoadMakesBottomUp24BitDib) {
  // 3 x 2: rows of 9 pixel bytes padded to 12, bottom row first, blue-green-red.
  GifFile gif;
  ASSERT_TRUE(gif.Load(WriteTestFile("load.gif", GifFileBytes(kGifFourColours, {GifOf(3, 2, {1, 2, 3, 0, 0, 1})})).c_str()));
  const Bytes dib = BlockBytes(gif.GetDib()->GetHandle());
  ASSERT_EQ(dib.size(), 40u + 24u);
  EXPECT_EQ(dib[0], 40);
  EXPECT_EQ(dib[4], 3);
  EXPECT_EQ(dib[8], 2);
  EXPECT_EQ(dib[12], 1);
  EXPECT_EQ(dib[14], 24);
  const Bytes rows(dib.begin() + 40, dib.end());
  EXPECT_EQ(rows, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0,  //
                         0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));
}

TEST(GifFile, InterlacedRowsFollowThePasses) {
  // Stored row k has colour index k; the picture's row y shows the stored row placed there.
  const int storedOrder[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  std::vector<BYTE> table;
  for (int i = 0; i < 16; ++i) table.insert(table.end(), {BYTE(i * 10), BYTE(i), BYTE(200 - i)});
  std::vector<BYTE> indices;
  for (int k = 0; k < 10; ++k) indices.insert(indices.end(), 2, BYTE(k));
  GifImage image = GifOf(2, 10, indices);
  image.interlaced = true;
  image.minCodeSize = 4;
  const Bytes rgb = GifDecode(GifFileBytes(table, {image}));
  ASSERT_EQ(rgb.size(), 60u);
  for (int k = 0; k < 10; ++k) {
    const int y = storedOrder[k];
    EXPECT_EQ(rgb[y * 6], k * 10) << "stored row " << k;
    EXPECT_EQ(rgb[y * 6 + 3], k * 10) << "stored row " << k;
  }
}

TEST(GifFile, InterlacedShortImagesSkipPassesBelowThem) {
  // Heights 1 to 4: passes whose first row lies below the image are skipped.
  const std::vector<std::vector<int>> rowsByHeight = {{0}, {0, 1}, {0, 2, 1}, {0, 2, 1, 3}};
  for (int height = 1; height <= 4; ++height) {
    const std::vector<int>& order = rowsByHeight[height - 1];
    std::vector<BYTE> indices;
    for (int k = 0; k < height; ++k) indices.push_back(BYTE(k));
    GifImage image = GifOf(1, height, indices);
    image.interlaced = true;
    const Bytes rgb = GifDecode(GifFileBytes(kGifFourColours, {image}));
    ASSERT_EQ(rgb.size(), std::size_t(height) * 3) << height;
    for (int k = 0; k < height; ++k)
      EXPECT_EQ(Bytes(rgb.begin() + order[k] * 3, rgb.begin() + order[k] * 3 + 3), GifColoursOf({BYTE(k)}, kGifFourColours))
          << "height " << height << " stored row " << k;
  }
}

TEST(GifFile, LocalTableWinsAndOnlyTheFirstImageIsRead) {
  GifImage first = GifOf(2, 1, {0, 1});
  first.localTable = {10, 20, 30, 40, 50, 60};
  GifImage second = GifOf(2, 1, {1, 1});
  // An application extension before the images is skipped.
  const Bytes extension = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
  EXPECT_EQ(GifDecode(GifFileBytes(kGifFourColours, {first, second}, extension)), (Bytes{10, 20, 30, 40, 50, 60}));
}

TEST(GifFile, TwelveBitCodesWithAFullTableKeepDecoding) {
  // A noisy picture fills the 4096-entry table; the writer then goes on with 12-bit codes.
  std::vector<BYTE> indices;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 64 * 128; ++i) {
    seed = seed * 1103515245 + 12345;
    indices.push_back(BYTE((seed >> 16) & 3));
  }
  for (bool clearWhenFull : {true, false}) {
    GifImage image = GifOf(64, 128, indices);
    image.clearWhenFull = clearWhenFull;
    EXPECT_EQ(GifDecode(GifFileBytes(kGifFourColours, {image})), GifColoursOf(indices, kGifFourColours))
        << "clear when full: " << clearWhenFull;
  }
}

TEST(GifFile, AspectRatioWarningStillLoads) {
  for (BYTE aspect : {BYTE(0), BYTE(49), BYTE(50)}) {
    std::u16string error;
    EXPECT_EQ(GifDecode(GifFileBytes(kGifFourColours, {GifOf(1, 1, {2})}, {}, aspect), nullptr, nullptr, &error),
              (Bytes{0, 255, 0}));
    EXPECT_EQ(error, aspect == 50 ? u"Non-square pixels in GIF image.\nIgnoring that fact..." : u"No Error") << int(aspect);
  }
}

TEST(GifFile, ErrorTexts) {
  const Bytes good = GifFileBytes(kGifFourColours, {GifOf(2, 2, {0, 1, 2, 3})});
  const std::size_t afterTable = 13 + 12;
  GifImage local = GifOf(2, 2, {0, 1, 2, 3});
  local.localTable = {1, 2, 3, 4, 5, 6};
  const Bytes withLocal = GifFileBytes({}, {local});
  auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); };
  Bytes codeSize12 = good;
  codeSize12[afterTable + 10] = 12;
  Bytes huge = good;  // 65535 x 65535 pixels would need 12 GB
  huge[afterTable + 5] = huge[afterTable + 6] = huge[afterTable + 7] = huge[afterTable + 8] = 0xFF;
  Bytes codeSize12Local = withLocal;
  codeSize12Local[13 + 10 + 6] = 12;
  const std::u16string path = WriteTestFile("errors.gif", {});
  const struct {
    Bytes file;
    std::u16string text;
  } cases[] = {
      {cut(good, 5), u"Error reading GIF Magic #\n" + path},
      {Bytes{'P', 'N', 'G', '8', '9', 'a'}, u"Error, " + path + u" is not a valid .GIF file"},
      {Bytes{'G', 'I', 'F', '9', '0', 'a', 1, 0, 1, 0, 0, 0, 0}, u"Error, Bad GIF Version number"},
      {cut(good, 12), u"Error, failed to GIF read screen descriptor.\nGiving up"},
      {cut(good, 20), u"Error reading GIF colormap"},
      {cut(good, afterTable), u"Unexpected EOF in GIF.\nGiving up"},
      {[&] { Bytes b = cut(good, afterTable); b.push_back('!'); return b; }(), u"Error on extension read.\nGiving up"},
      {cut(good, afterTable + 5), u"Error on dimension read\nGiving up"},
      {cut(good, afterTable + 10), u"Error reading GIF file\nGIFScreen Colormap\nGiving up"},
      {codeSize12, u"Error reading GIF file\nGIFScreen Colormap\nGiving up"},
      {huge, u"Out of Memory in GIFRead"},
      {cut(withLocal, 13 + 10 + 4), u"Error reading GIF colormap\nGiving up"},
      {codeSize12Local, u"Error reading GIF file\nLocalColorMap\nGiving up"},
  };
  for (const auto& c : cases) {
    GifFile gif;
    UINT w = 7, h = 7;
    WriteTestFile("errors.gif", c.file);
    EXPECT_EQ(gif.GIFRead(path.c_str(), &w, &h), nullptr);
    EXPECT_EQ(gif.GetErrorText(), c.text);
    EXPECT_FALSE(gif.Load(path.c_str()));
    EXPECT_EQ(gif.GetDib(), nullptr);
  }
  GifFile gif;
  UINT w, h;
  EXPECT_EQ(gif.GIFRead(u"", &w, &h), nullptr);
  EXPECT_EQ(gif.GetErrorText(), u"No Name Given");
  const std::u16string missing = path + u".missing";
  EXPECT_EQ(gif.GIFRead(missing.c_str(), &w, &h), nullptr);
  EXPECT_EQ(gif.GetErrorText(), u"Cant open GIF :\n" + missing);
}

TEST(GifFile, BrokenDataStopsEarlyWithTheRestZero) {
  // 4 x 1 with code size 2: clear (4), literal 1, then code 7 while the next free code is 6.
  Bytes file = GifFileBytes(kGifFourColours, {GifOf(4, 1, {0, 0, 0, 0})});
  const std::size_t data = 13 + 12 + 10;
  ASSERT_EQ(file[data], 2);
  // Codes of 3 bits, least significant bit first: 100 (4), 001 (1), 111 (7).
  const Bytes broken = {2, 2, BYTE(0b11001100), BYTE(0b00000001), 0, ';'};
  file.resize(data);
  file.insert(file.end(), broken.begin(), broken.end());
  EXPECT_EQ(GifDecode(file), (Bytes{255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(GifFile, LoadFailureKeepsThePreviousPicture) {
  GifFile gif;
  ASSERT_TRUE(gif.Load(WriteTestFile("keep.gif", GifFileBytes(kGifFourColours, {GifOf(1, 1, {1})})).c_str()));
  CDib* before = gif.GetDib();
  EXPECT_FALSE(gif.Load(WriteTestFile("bad.gif", {'G', 'I', 'F'}).c_str()));
  EXPECT_EQ(gif.GetDib(), before);
  EXPECT_EQ(gif.GetDib()->GetPixel(0, 0), RGB(255, 0, 0));
}

TEST(GifFile, DecodesAnotherEncodersOutput) {
  // A 10 x 10 picture of white (0), red (1) and blue (2) written by another LZW encoder than ours,
  // so the decoder is not only checked against a writer that shares its reading of the format.
  const Bytes file = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x0A, 0x00, 0x0A, 0x00, 0x91, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                      0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x00, 0x02, 0x16, 0x8C, 0x2D, 0x99,
                      0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75, 0xEC, 0x95, 0xFA, 0xA8, 0xDE, 0x60, 0x8C, 0x04,
                      0x91, 0x4C, 0x01, 0x00, 0x3B};
  const char* rows[10] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                          "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
  std::vector<BYTE> indices;
  for (const char* row : rows)
    for (int x = 0; x < 10; ++x) indices.push_back(BYTE(row[x] - '0'));
  EXPECT_EQ(GifDecode(file), GifColoursOf(indices, {255, 255, 255, 255, 0, 0, 0, 0, 255, 0, 0, 0}));
}

TEST(GifFile, WhereTheDataEndsDecidesTheRestOfThePicture) {
  // 8 x 1 with code size 2: 3-bit codes (clear 4, end 5) until the table reaches 8 entries, then
  // 4-bit ones. Index 0 is not black, so pixels left undecoded (black) show apart from index 0.
  const std::vector<BYTE> table = {10, 20, 30, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  const int kBlack = -1;
  const struct {
    const char* name;
    Bytes data;  // sub-blocks after the code size byte, up to the end of the file
    std::vector<int> indices;
  } cases[] = {
      // Codes 4, 1, 2, 3 and (4 bits) 1 fill both bytes; after the terminator every code is 0.
      {"ends on a code boundary", {2, 0x8C, 0x16, 0, ';'}, {1, 2, 3, 1, 0, 0, 0, 0}},
      // Codes 4, 1, then 2 bits where a 3-bit code should be.
      {"ends inside a code", {1, 0x0C, 0, ';'}, {1, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
      // Codes 4, 1, 5 (end), 2, (4 bits) 3: the end code stands for two zeros and the codes go on
      // after it; the next sub-block would start at the trailer (';' = 59 bytes) and is cut short.
      {"end code before the picture is complete", {2, 0x4C, 0x35, 0, ';'}, {1, 0, 0, 2, 3, kBlack, kBlack, kBlack}},
      // Codes 4, 1, 7 while the next free code is 6.
      {"code beyond the table", {2, 0xCC, 0x01, 0, ';'}, {1, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
  };
  for (const auto& c : cases) {
    Bytes file = GifFileBytes(table, {GifOf(8, 1, std::vector<BYTE>(8, 0))});
    const std::size_t data = 13 + 12 + 10;
    ASSERT_EQ(file[data], 2);
    file.resize(data + 1);
    file.insert(file.end(), c.data.begin(), c.data.end());
    Bytes expected;
    for (int index : c.indices) {
      if (index == kBlack) {
        expected.insert(expected.end(), 3, 0);
      } else {
        expected.insert(expected.end(), table.begin() + index * 3, table.begin() + index * 3 + 3);
      }
    }
    EXPECT_EQ(GifDecode(file), expected) << c.name;
  }
}

TEST(GifFile, CodeBitsRunAcrossSubBlocks) {
  // Sub-blocks of 1 and 2 bytes, least significant bit first: 0xAB, 0xCD, 0xEF.
  const Bytes data = {1, 0xAB, 2, 0xCD, 0xEF, 0};
  GifFile gif;
  std::FILE* file = std::fopen(zurerer::ToUtf8(WriteTestFile("bits.gif", data)).c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(gif.ReadCodeBits(file, 0, TRUE), 0);
  EXPECT_EQ(gif.ReadCodeBits(file, 4, FALSE), 0xB);
  EXPECT_EQ(gif.ReadCodeBits(file, 4, FALSE), 0xA);
  EXPECT_EQ(gif.ReadCodeBits(file, 12, FALSE), 0xFCD);
  EXPECT_EQ(gif.ReadCodeBits(file, 5, FALSE), -1) << "4 bits are left";
  std::rewind(file);
  EXPECT_EQ(gif.ReadCodeBits(file, 0, TRUE), 0);
  EXPECT_EQ(gif.ReadCodeBits(file, 16, FALSE), 0xCDAB);
  EXPECT_EQ(gif.ReadCodeBits(file, 8, FALSE), 0xEF);
  EXPECT_EQ(gif.ReadCodeBits(file, 3, FALSE), 0) << "the data ended on a code boundary";
  EXPECT_EQ(gif.ReadCodeBits(file, 3, FALSE), 0);
  std::fclose(file);
}
