#include <gtest/gtest.h>

#include <cstdio>

#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "pictures/CDib.h"
#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

Bytes ReadTestFile(const std::u16string& path) {
  Bytes bytes;
  std::FILE* f = std::fopen(zurerer::ToUtf8(path).c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::getc(f)) != EOF) bytes.push_back(BYTE(c));
  std::fclose(f);
  return bytes;
}

bool CDibFromBytes(CDib& dib, Bytes bytes) { return dib.CopyFrom(bytes.data()); }

Bytes CDibWritten(CDib& dib) {
  const std::u16string path = WriteTestFile("written.bmp", {});
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return {};
  const BOOL ok = dib.WriteBmp(&file);
  file.Close();
  return ok ? ReadTestFile(path) : Bytes{};
}

// A 3 x 2 24-bit DIB: top row red, green, blue; bottom row white, black, grey.
const Bytes kCDibRows24 = {255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0,  //
                           0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};

}  // namespace

TEST(CDib, WriteBmpGivesExactHeaderFields) {
  CDib dib;
  ASSERT_TRUE(CDibFromBytes(dib, MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24)));
  const Bytes file = CDibWritten(dib);
  ASSERT_EQ(file.size(), 14u + 40u + 24u);
  // 'BM', size 78, reserved 0 0, bits offset 54; then the header with the image size 24.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 14), (Bytes{'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}));
  EXPECT_EQ(Bytes(file.begin() + 14 + 20, file.begin() + 14 + 24), (Bytes{24, 0, 0, 0}));
  EXPECT_EQ(Bytes(file.begin() + 54, file.end()), kCDibRows24);

  // An 8-bit picture carries its 1024-byte colour table: offset 1078.
  CDib indexed;
  ASSERT_TRUE(indexed.LoadBmpFile(WriteTestFile("i.bmp", MakeBmpBytes(MakeDibBytes(2, 1, 8, 0, Bytes(1024, 7), {1, 2, 0, 0}))).c_str()));
  const Bytes written = CDibWritten(indexed);
  ASSERT_EQ(written.size(), 14u + 40u + 1024u + 4u);
  EXPECT_EQ(Bytes(written.begin() + 2, written.begin() + 14), (Bytes{0x3A, 4, 0, 0, 0, 0, 0, 0, 0x36, 4, 0, 0}));
}

TEST(CDib, ReadBmpFillsColourCountAndKeepsDeepPicturesTableless) {
  const struct {
    int bits;
    int width;
    std::uint32_t expectedColours;
  } cases[] = {{1, 8, 2}, {4, 2, 16}, {8, 4, 256}, {24, 1, 0}};
  for (const auto& c : cases) {
    const std::uint32_t entries = c.bits <= 8 ? 1u << c.bits : 0;
    CDib dib;
    ASSERT_TRUE(dib.LoadBmpFile(WriteTestFile("c.bmp", MakeBmpBytes(MakeDibBytes(c.width, 1, c.bits, 0, Bytes(entries * 4, 9), Bytes(4, 0)))).c_str()))
        << c.bits;
    const Bytes held = BlockBytes(dib.GetHandle());
    EXPECT_EQ(DibReadDwordOf(held, 32), c.expectedColours) << c.bits;
    EXPECT_EQ(DibReadDwordOf(held, 20), 4u) << c.bits;  // image size filled in
  }
  // Written back, a 24-bit picture has its bits at offset 54.
  CDib deep;
  ASSERT_TRUE(deep.LoadBmpFile(WriteTestFile("d.bmp", MakeBmpBytes(MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24))).c_str()));
  EXPECT_EQ(CDibWritten(deep)[10], 54);
}

TEST(CDib, ReadBmpRefusesMalformedFiles) {
  const Bytes rows = Bytes(8, 0);
  Bytes core = {12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Bytes refused[] = {
      MakeBmpBytes(core),                                               // core header
      MakeBmpBytes(MakeDibBytes(2, 1, 7, 0, {}, rows)),                 // 7 bits per pixel
      MakeBmpBytes(MakeDibBytes(0, 1, 24, 0, {}, rows)),                // no width
      MakeBmpBytes(MakeDibBytes(2, -1, 24, 0, {}, rows)),               // top-down
      MakeBmpBytes(MakeDibBytes(2, 1, 8, 300, Bytes(1200, 0), rows)),   // more colours than 8 bits index
      MakeBmpBytes(MakeDibBytes(2, 2, 24, 0, {}, rows)),                // a row missing
      MakeBmpBytes(MakeDibBytes(2, 1, 8, 256, Bytes(1000, 0), {})),     // colour table cut short
      MakeBmpBytes(MakeDibBytes(2, 1, 8, 0, Bytes(1024, 0), rows, 1)),  // run-length data
      MakeBmpBytes(MakeDibBytes(40000, 40000, 24, 0, {}, rows)),        // claims 4.8 GB
      Bytes{'B', 'M', 0, 0},                                            // short file header
      Bytes{'M', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // not BM
  };
  for (const Bytes& file : refused) {
    CDib dib;
    EXPECT_FALSE(dib.LoadBmpFile(WriteTestFile("bad.bmp", file).c_str()));
    EXPECT_TRUE(dib.IsEmpty());
  }
  CDib dib;
  EXPECT_FALSE(dib.LoadBmpFile(u"/nonexistent.bmp"));
  EXPECT_FALSE(dib.LoadBmpFile(u"/dev/null"));  // not a regular file
}

TEST(CDib, GetPixelByBitCount) {
  CDib deep;
  ASSERT_TRUE(CDibFromBytes(deep, MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24)));
  EXPECT_EQ(deep.GetPixel(0, 0), RGB(255, 0, 0));  // top-left: the last row in memory
  EXPECT_EQ(deep.GetPixel(2, 1), RGB(128, 128, 128));
  EXPECT_EQ(deep.GetPixel(3, 0), 0u);              // outside
  EXPECT_EQ(deep.GetPixelOffset(1, 0), 12u + 3u);

  // 1 bit: pixel (9, 0) is bit 6 of the second byte of the top row.
  CDib mono;
  ASSERT_TRUE(CDibFromBytes(mono, MakeDibBytes(16, 2, 1, 2, {0, 0, 0, 0, 255, 255, 255, 0},
                                               {0xFF, 0xFF, 0, 0, 0x00, 0x40, 0, 0})));
  EXPECT_EQ(mono.GetPixel(9, 0), RGB(255, 255, 255));
  EXPECT_EQ(mono.GetPixel(8, 0), 0u);
  EXPECT_EQ(mono.GetPixel(9, 1), RGB(255, 255, 255));

  // 4 bits: high nibble for even x. 8 bits: an index beyond the table's 2 entries is black.
  const Bytes table = {10, 20, 30, 0, 40, 50, 60, 0};
  CDib nibbles;
  ASSERT_TRUE(CDibFromBytes(nibbles, MakeDibBytes(2, 1, 4, 2, table, {0x10, 0, 0, 0})));
  EXPECT_EQ(nibbles.GetPixel(0, 0), RGB(60, 50, 40));
  EXPECT_EQ(nibbles.GetPixel(1, 0), RGB(30, 20, 10));
  CDib bytes;
  ASSERT_TRUE(CDibFromBytes(bytes, MakeDibBytes(2, 1, 8, 2, table, {1, 5, 0, 0})));
  EXPECT_EQ(bytes.GetPixel(0, 0), RGB(60, 50, 40));
  EXPECT_EQ(bytes.GetPixel(1, 0), 0u);

  // 16 bits are 5-5-5: 0x7C00 is full red, 0x03E0 full green, 0x0010 half blue.
  CDib high;
  ASSERT_TRUE(CDibFromBytes(high, MakeDibBytes(3, 1, 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03, 0x10, 0x00, 0, 0})));
  EXPECT_EQ(high.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(high.GetPixel(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(high.GetPixel(2, 0), RGB(0, 0, 132));
}

TEST(CDib, SerializeReadsOnlyItsOwnBytes) {
  CDib dib;
  ASSERT_TRUE(CDibFromBytes(dib, MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24)));
  const std::u16string path = WriteTestFile("archive.bin", {});
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar << int(7);
    dib.Serialize(ar);
    ar << int(9);
    ar.Close();
  }
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  int before = 0, after = 0;
  CDib loaded;
  ar >> before;
  loaded.Serialize(ar);
  ar >> after;
  EXPECT_EQ(before, 7);
  EXPECT_EQ(after, 9);
  EXPECT_EQ(BlockBytes(loaded.GetHandle()), BlockBytes(dib.GetHandle()));
}

TEST(CDib, AttachFreeAndResize) {
  CDib dib;
  EXPECT_FALSE(dib.Attach(nullptr));
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_EQ(dib.GetWidth(), 0);
  ASSERT_TRUE(CDibFromBytes(dib, MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24)));
  // Resizing to the same size still makes a new copy.
  const HGLOBAL before = dib.GetHandle();
  const Bytes bytes = BlockBytes(before);
  dib.Resize(3, 2);
  EXPECT_NE(dib.GetHandle(), before);
  EXPECT_EQ(BlockBytes(dib.GetHandle()), bytes);
  dib.Resize(6, 4);
  EXPECT_EQ(dib.GetWidth(), 6);
  EXPECT_EQ(dib.GetHeight(), 4);
  EXPECT_EQ(dib.GetPixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dib.GetPixel(5, 3), RGB(128, 128, 128));
  dib.Resize(0, 4);  // refused: the picture stays
  EXPECT_EQ(dib.GetWidth(), 6);
  dib.Free();
  EXPECT_TRUE(dib.IsEmpty());
}

namespace {

// Draws the picture at (0, 0) of a white 32-bit bitmap of `width` x `height` and reads its pixels.
std::vector<COLORREF> DrawnPixels(CDib& dib, int width, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(width, height, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(dc, target);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  dib.Draw(dc, 0, 0, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, previous);
  DeleteObject(target);
  DeleteDC(dc);
  return pixels;
}

}  // namespace

TEST(CDib, BitmapIsMadeWhenFirstNeededAndFollowsEachNewPicture) {
  CDib dib;
  EXPECT_EQ(dib.GetBitmap(), nullptr);
  ASSERT_TRUE(CDibFromBytes(dib, MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24)));
  const HBITMAP first = dib.GetBitmap();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(dib.GetBitmap(), first);  // made once
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(first, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  ASSERT_NE(bm.bmBits, nullptr);
  EXPECT_EQ(Bytes(static_cast<const BYTE*>(bm.bmBits), static_cast<const BYTE*>(bm.bmBits) + 24), kCDibRows24);
  EXPECT_EQ(DrawnPixels(dib, 4, 2), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                           RGB(255, 255, 255), RGB(255, 255, 255), 0,
                                                           RGB(128, 128, 128), RGB(255, 255, 255)}));

  // A new picture never draws the old one's pixels: a 1 x 1 yellow picture, drawn without asking
  // for its bitmap first.
  ASSERT_TRUE(CDibFromBytes(dib, MakeDibBytes(1, 1, 24, 0, {}, {0, 255, 255, 0})));
  EXPECT_EQ(DrawnPixels(dib, 2, 1), (std::vector<COLORREF>{RGB(255, 255, 0), RGB(255, 255, 255)}));
  ASSERT_EQ(GetObjectW(dib.GetBitmap(), sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
}

TEST(CDib, ImageSizeFieldNeverCutsOrOverrunsTheRows) {
  // Found by fuzzing: an image size of 1 made the held copy shorter than its rows.
  for (std::uint32_t imageSize : {1u, 24u, 25u, 100000u}) {
    Bytes dib = MakeDibBytes(3, 2, 24, 0, {}, kCDibRows24);
    dib[20] = BYTE(imageSize);
    dib[21] = BYTE(imageSize >> 8);
    dib[22] = BYTE(imageSize >> 16);
    Bytes withSlack = MakeBmpBytes(dib);
    withSlack.push_back(0xAB);  // one byte more than the rows
    CDib held;
    ASSERT_TRUE(held.LoadBmpFile(WriteTestFile("size.bmp", withSlack).c_str())) << imageSize;
    const Bytes bytes = BlockBytes(held.GetHandle());
    EXPECT_EQ(DibReadDwordOf(bytes, 20), imageSize == 25u ? 25u : 24u) << imageSize;
    EXPECT_EQ(held.GetPixel(2, 1), RGB(128, 128, 128));
  }
}
