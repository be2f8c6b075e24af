#include <gtest/gtest.h>

#include <cstdio>

#include "pictures/CDib.h"
#include "pictures/PcxFile.h"
#include "pictures/TgaFile.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// Pixels of a 2 x 2 TGA as stored, file row 0 first: A B / C D, each 3 bytes (blue, green, red).
const Bytes kTgaA = {1, 2, 3}, kTgaB = {4, 5, 6}, kTgaC = {7, 8, 9}, kTgaD = {10, 11, 12};

Bytes TgaConcat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The rows of a loaded 2 x 2 24-bit DIB, bottom row first, each 6 bytes plus 2 pad bytes.
Bytes TgaRows(const Bytes& bottomLeft, const Bytes& bottomRight, const Bytes& topLeft, const Bytes& topRight) {
  return TgaConcat({bottomLeft, bottomRight, {0, 0}, topLeft, topRight, {0, 0}});
}

Bytes TgaLoadRows(const Bytes& file) {
  TgaFile tga;
  if (!tga.Load(WriteTestFile("t.tga", file).c_str())) return {};
  const Bytes dib = BlockBytes(tga.GetDib()->GetHandle());
  return Bytes(dib.begin() + 40, dib.end());
}

Bytes PcxPalette() {
  Bytes palette(768);
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = BYTE(i);
    palette[i * 3 + 1] = BYTE(255 - i);
    palette[i * 3 + 2] = BYTE(i / 2);
  }
  return palette;
}

}  // namespace

TEST(TgaFile, OrientationBitsGiveUprightPicture) {
  // The picture on screen must be A B over C D (A top-left) whichever order the file stores.
  const Bytes upright = TgaRows(kTgaC, kTgaD, kTgaA, kTgaB);
  const struct {
    BYTE descriptor;
    Bytes stored;
  } cases[] = {
      {0x00, TgaConcat({kTgaC, kTgaD, kTgaA, kTgaB})},  // bottom-left origin
      {0x20, TgaConcat({kTgaA, kTgaB, kTgaC, kTgaD})},  // top-left origin
      {0x10, TgaConcat({kTgaD, kTgaC, kTgaB, kTgaA})},  // bottom-right origin
      {0x30, TgaConcat({kTgaB, kTgaA, kTgaD, kTgaC})},  // top-right origin
  };
  for (const auto& c : cases)
    EXPECT_EQ(TgaLoadRows(TgaFileBytes(2, 2, 24, c.descriptor, c.stored)), upright) << int(c.descriptor);
}

TEST(TgaFile, ThirtyTwoBitsLoseTheFourthByte) {
  const Bytes stored = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
  TgaFile tga;
  ASSERT_TRUE(tga.Load(WriteTestFile("t32.tga", TgaFileBytes(2, 2, 32, 0, stored)).c_str()));
  const Bytes dib = BlockBytes(tga.GetDib()->GetHandle());
  EXPECT_EQ(dib[14], 24);
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()), TgaRows(kTgaA, kTgaB, kTgaC, kTgaD));
}

TEST(TgaFile, FooterEndsThePixelsAtTheExtensionArea) {
  const Bytes stored = TgaConcat({kTgaA, kTgaB, kTgaC, kTgaD});
  const Bytes extension(495, 0x55);
  const std::uint32_t extensionOffset = 18 + 12;
  const Bytes expected = TgaRows(kTgaA, kTgaB, kTgaC, kTgaD);
  EXPECT_EQ(TgaLoadRows(TgaFileBytes(2, 2, 24, 0, stored, 2, extension, true, extensionOffset)), expected);
  // Without a footer, trailing bytes are ignored; a footer without an extension area ends at itself.
  EXPECT_EQ(TgaLoadRows(TgaFileBytes(2, 2, 24, 0, stored, 2, {9, 9, 9})), expected);
  EXPECT_EQ(TgaLoadRows(TgaFileBytes(2, 2, 24, 0, stored, 2, {}, true, 0)), expected);
}

TEST(TgaFile, RefusedContentFailsAndKeepsThePreviousPicture) {
  const Bytes stored = TgaConcat({kTgaA, kTgaB, kTgaC, kTgaD});
  TgaFile tga;
  ASSERT_TRUE(tga.Load(WriteTestFile("good.tga", TgaFileBytes(2, 2, 24, 0, stored)).c_str()));
  CDib* before = tga.GetDib();
  const Bytes refused[] = {
      TgaFileBytes(2, 2, 24, 0, stored, 10),                        // run-length
      TgaFileBytes(2, 2, 24, 0, stored, 1),                         // colour-mapped
      TgaFileBytes(2, 2, 16, 0, stored),                            // 16 bits
      TgaFileBytes(2, 2, 24, 0, Bytes(stored.begin(), stored.end() - 1)),  // a byte short
      TgaFileBytes(2, 2, 24, 0, stored, 2, {}, true, 10),           // extension area before the pixels
      TgaFileBytes(2, 2, 24, 0, stored, 2, {}, true, 100000),       // extension area past the end
      TgaFileBytes(0, 2, 24, 0, stored),                            // no width
      Bytes{},                                                      // empty file
  };
  for (const Bytes& file : refused) {
    EXPECT_FALSE(tga.Load(WriteTestFile("bad.tga", file).c_str()));
    EXPECT_EQ(tga.GetDib(), before);
  }
  EXPECT_FALSE(tga.Load(u"/nonexistent/x.tga"));
}

TEST(PcxFile, RunLengthRows) {
  const struct {
    Bytes data;
    int bytesPerLine;
    bool ok;
    Bytes row;
  } cases[] = {
      {{0xC3, 0x07, 0x01}, 4, true, {7, 7, 7, 1}},
      {{0xC0, 0x55, 0x01, 0x02, 0x03, 0x04}, 4, true, {1, 2, 3, 4}},  // a run of 0 gives nothing
      {{0x3F, 0xC5, 0x09}, 4, true, {0x3F, 9, 9, 9}},                  // cut at the row's end
      {{0x01, 0xC2}, 4, false, {}},                                     // the file ends inside a run
      {{0x01, 0x02}, 4, false, {}},                                     // the file ends inside the row
  };
  for (const auto& c : cases) {
    WriteTestFile("row.bin", c.data);
    std::FILE* f = std::fopen((std::string(std::getenv("TMPDIR")) + "/row.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes row(static_cast<std::size_t>(c.bytesPerLine), 0xEE);
    PcxFile pcx;
    EXPECT_EQ(pcx.ReadRleRow(c.bytesPerLine, row.data(), f), c.ok ? TRUE : FALSE);
    if (c.ok) EXPECT_EQ(row, c.row);
    std::fclose(f);
  }
}

TEST(PcxFile, LoadMakes8BitDibWithPaletteAndFlippedRows) {
  // 3 x 2 stored with 4 bytes per line: rows 1 2 3 (pad 0) and a run of three 9s (pad 0).
  const Bytes rle = {0x01, 0x02, 0x03, 0x00, 0xC3, 0x09, 0x00};
  const Bytes palette = PcxPalette();
  PcxFile pcx;
  ASSERT_TRUE(pcx.Load(WriteTestFile("p.pcx", PcxFileBytes(3, 2, 4, rle, palette)).c_str()));
  const Bytes dib = BlockBytes(pcx.GetDib()->GetHandle());
  ASSERT_EQ(dib.size(), 40u + 1024u + 8u);
  EXPECT_EQ(dib[4], 3);
  EXPECT_EQ(dib[8], 2);
  EXPECT_EQ(dib[14], 8);
  for (int i : {0, 1, 200, 255})
    EXPECT_EQ(Bytes(dib.begin() + 40 + i * 4, dib.begin() + 44 + i * 4),
              (Bytes{palette[i * 3 + 2], palette[i * 3 + 1], palette[i * 3], 0})) << i;
  EXPECT_EQ(Bytes(dib.begin() + 1064, dib.end()), (Bytes{9, 9, 9, 0, 1, 2, 3, 0}));
  EXPECT_EQ(pcx.GetDib()->GetPixel(1, 0), RGB(2, 253, 1));
}

TEST(PcxFile, RefusedFilesKeepThePreviousPicture) {
  const Bytes palette = PcxPalette();
  PcxFile pcx;
  ASSERT_TRUE(pcx.Load(WriteTestFile("ok.pcx", PcxFileBytes(1, 1, 2, {5, 5}, palette)).c_str()));
  CDib* before = pcx.GetDib();
  Bytes wrongVersion = PcxFileBytes(1, 1, 2, {5, 5}, palette);
  wrongVersion[1] = 3;
  const Bytes whole = PcxFileBytes(1, 1, 2, {5, 5}, palette);
  const Bytes refused[] = {
      PcxFileBytes(1, 1, 2, Bytes(900, 1), palette, false),  // 16 colours: no marker 12 before a palette
      PcxFileBytes(4, 1, 2, {5, 5, 5, 5}, palette),          // wider than its bytes per line
      Bytes(whole.begin(), whole.begin() + 500),             // too short for a palette
      PcxFileBytes(65535, 65535, 65535, {5, 5}, palette),    // 4 GB of rows
      wrongVersion,
  };
  for (const Bytes& file : refused) {
    EXPECT_FALSE(pcx.Load(WriteTestFile("bad.pcx", file).c_str()));
    EXPECT_EQ(pcx.GetDib(), before);
  }
}
