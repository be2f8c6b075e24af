/*
 * Tests creating blank DIBs, writing and reading BMP files, and reading header fields through a
 * handle. Each picture lives in a movable global block holding a 40-byte header, then the colour
 * table, then the rows, and tests compare whole blocks byte by byte against layouts from
 * MakeDibBytes. File reading must reject malformed input by returning null, and file writing must
 * refuse bad blocks without altering the target file. Every block made is released with TestFree,
 * and where TestHandleCounts is used it checks that nothing stayed allocated.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pictures/DibBlank.h"
#include "pictures/DibFiles.h"
#include "pictures/DibHeaderOfHandle.h"
#include "platform/base/Files.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Handles.h"
#include "tests/pictures/DibTestPictures.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// Sizes the buffer with GetFileSize and reads the file in one ReadFile call.
Bytes ReadWholeFile(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  Bytes bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

// Copies the bytes into a new movable block. For empty bytes the block has zero size and is
// neither locked nor written.
HGLOBAL BlankFromBytes(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  if (!bytes.empty()) GlobalUnlock(block);
  return block;
}

}  // namespace

// Requested bit counts round up to 1, 4, 8 or 24, so 16 and 32 become 24. A row takes (3 * bits +
// 31) / 32 * 4 bytes; at 24 bits that is (72 + 31) / 32 * 4 = 12 bytes, or 24 for both rows. The
// table takes 4 << bits bytes, for example 1024 at 8 bits.
TEST(DibBlank, CreateRoundsTheBitCountAndZeroesEverything) {
  const struct {
    int asked, made;
  } cases[] = {{0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 24}, {16, 24}, {24, 24}, {32, 24}};
  for (const auto& c : cases) {
    HGLOBAL dib = DibCreate(3, 2, c.asked);
    const Bytes bytes = BlockBytes(dib);
    const std::size_t table = c.made <= 8 ? (std::size_t{4} << c.made) : 0;
    const std::size_t rows = (3 * static_cast<std::size_t>(c.made) + 31) / 32 * 4 * 2;
    ASSERT_EQ(bytes.size(), 40 + table + rows) << c.asked;
    // Only the header size, width, height, plane count and bit count are non-zero. Compression,
    // image size and colour count stay 0.
    Bytes header(40, 0);
    header[0] = 40;
    header[4] = 3;
    header[8] = 2;
    header[12] = 1;
    header[14] = static_cast<BYTE>(c.made);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 40), header) << c.asked;
    EXPECT_EQ(Bytes(bytes.begin() + 40, bytes.end()), Bytes(table + rows, 0)) << c.asked;
    TestFree(dib);
  }
  // Zero width and negative height are refused, and so is 2^40 pixels at 3 bytes each.
  EXPECT_EQ(DibCreate(0, 2, 8), nullptr);
  EXPECT_EQ(DibCreate(2, -1, 8), nullptr);
  EXPECT_EQ(DibCreate(1 << 20, 1 << 20, 24), nullptr);
}

TEST(DibBlank, ForTheScreenIsWhiteAtTheScreensDepth) {
  // The screen has 32 bits per pixel: a 24-bit picture, every byte 255.
  HGLOBAL dib = DibCreateForScreen(2, 2);
  EXPECT_EQ(TestPixels(dib), Pixels(4, 0xFFFFFF));
  TestFree(dib);
}

TEST(DibFiles, WritesTheBmpLayoutAndReadsItBack) {
  const TestHandleCounts counts;
  HGLOBAL dib = TestDib(1, 2, 8, {1, 0}, {{1, 2, 3, 0}, {4, 5, 6, 0}});
  const std::u16string path = WriteTestFile("toolbox.bmp", {});
  ASSERT_TRUE(DibWriteFile(dib, path.c_str()));
  // The file size is 70: a 14-byte file header, a 40-byte info header, a table of two 4-byte
  // entries, and two rows each padded from 1 byte to 4. The bits start at 14 + 40 + 8 = 62.
  Bytes expected = {'B', 'M', 14 + 40 + 8 + 8, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 8, 0, 0, 0};
  Bytes header = MakeDibBytes(1, 2, 8, 2, {1, 2, 3, 0, 4, 5, 6, 0}, {0, 0, 0, 0, 1, 0, 0, 0});
  header[20] = 8;  // the image size is written
  expected.insert(expected.end(), header.begin(), header.end());
  EXPECT_EQ(ReadWholeFile(path), expected);

  // Reading back gives the block without the 14-byte file header, but with the image size set.
  HGLOBAL read = DibReadFile(path.c_str());
  EXPECT_EQ(BlockBytes(read), header);
  TestFree(read);
  TestFree(dib);
  EXPECT_TRUE(counts.Same());
}

TEST(DibFiles, ReadingFillsInCountsAndFollowsTheBitsOffset) {
  // A 4-bit picture with biClrUsed 0 and image size 0, its rows 3 bytes after the table.
  Bytes table(64, 0);
  table[4] = 9;
  Bytes dib = MakeDibBytes(2, 1, 4, 0, table, {0x10, 0, 0, 0});
  Bytes file = MakeBmpBytes(dib);
  // Three junk bytes go between the table and the rows, and the offset at byte 10 is moved past
  // them. The reader therefore has to seek by that offset rather than assume the rows follow the
  // table.
  file.insert(file.begin() + 14 + 40 + 64, {0xAA, 0xBB, 0xCC});
  file[10] = 14 + 40 + 64 + 3;
  HGLOBAL read = DibReadFile(WriteTestFile("offset.bmp", file).c_str());
  Bytes expected = dib;
  // The count 16 is 1 << 4 for a 4-bit picture, and the image size 4 is one row of 2 nibbles
  // padded to 4 bytes.
  expected[32] = 16;  // the colour count
  expected[20] = 4;   // the image size
  EXPECT_EQ(BlockBytes(read), expected);
  EXPECT_EQ(DibGetColorCountOfHandle(read), 16);
  TestFree(read);
}

TEST(DibFiles, MalformedFilesAreRefused) {
  // Each 2-pixel 24-bit row of 6 bytes pads to 8, so the rows take 16 bytes and the whole file 70.
  const Bytes good = MakeBmpBytes(MakeDibBytes(2, 2, 24, 0, {}, Bytes(16, 7)));
  const struct {
    const char* name;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"not BM", [](Bytes& b) { b[0] = 'X'; }},
      {"core header", [](Bytes& b) { b[14] = 12; }},
      {"larger header", [](Bytes& b) { b[14] = 108; }},
      {"rows cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"header cut short", [](Bytes& b) { b.resize(30); }},
      {"negative width", [](Bytes& b) { b[14 + 7] = 0xFF; }},
      {"huge height", [](Bytes& b) { b[14 + 11] = 0x40; }},
      {"unknown depth", [](Bytes& b) { b[14 + 14] = 7; }},
      {"compressed", [](Bytes& b) { b[14 + 16] = 1; }},
      {"more colours than the depth holds",
       [](Bytes& b) {
         // A 1-bit index reaches only 2 colours, so a colour count of 3 is too many.
         b[14 + 14] = 1;
         b[14 + 32] = 3;
       }},
      {"bits offset past the end", [](Bytes& b) { b[10] = 200; }},
  };
  for (const auto& c : cases) {
    Bytes file = good;
    c.spoil(file);
    // Every case spoils a fresh copy of the good file.
    EXPECT_EQ(DibReadFile(WriteTestFile("bad.bmp", file).c_str()), nullptr) << c.name;
  }
  EXPECT_EQ(DibReadFile(u"/nonexistent/picture.bmp"), nullptr);
  EXPECT_EQ(DibReadFromHandle(nullptr), nullptr);
}

TEST(DibFiles, WritingRefusesMalformedDibsBeforeTouchingTheFile) {
  const std::u16string path = WriteTestFile("kept.bmp", {1, 2, 3});
  HGLOBAL shortBlock = BlankFromBytes(Bytes(20, 0));
  // The 20-byte block is shorter than the 40-byte header. The check that follows shows the file
  // keeps its three bytes after both refusals.
  EXPECT_FALSE(DibWriteFile(shortBlock, path.c_str()));
  EXPECT_FALSE(DibWriteFile(nullptr, path.c_str()));
  EXPECT_EQ(ReadWholeFile(path), (Bytes{1, 2, 3}));
  TestFree(shortBlock);
}

TEST(DibHeaderOfHandle, QueriesThroughTheHandle) {
  HGLOBAL dib = BlankFromBytes(MakeDibBytes(5, 3, 24, 0, {}, Bytes(48, 0)));
  EXPECT_EQ(DibGetWidthOfHandle(dib), 5);
  EXPECT_EQ(DibGetHeightOfHandle(dib), 3);
  EXPECT_EQ(DibGetColorCountOfHandle(dib), 0);
  EXPECT_EQ(DibGetRowBytesOfHandle(dib), 16u);
  // A 5-pixel 24-bit row of 15 bytes pads to 16, so the packed size is 40 + 3 * 16 = 88 and the
  // image size field holds 48.
  EXPECT_EQ(DibGetPackedSizeOfHandle(dib), 88u);
  EXPECT_EQ(DibReadDwordOf(BlockBytes(dib), 20), 48u);  // the image size is filled in
  TestFree(dib);
  // A block shorter than its header answers 0.
  HGLOBAL tiny = BlankFromBytes({40, 0, 0, 0, 5});
  EXPECT_EQ(DibGetWidthOfHandle(tiny), 0);
  EXPECT_EQ(DibGetPackedSizeOfHandle(tiny), 0u);
  EXPECT_EQ(DibGetHeightOfHandle(nullptr), 0);
  TestFree(tiny);
}
