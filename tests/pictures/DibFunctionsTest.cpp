/*
 * Tests header queries, block duplication, palettes made from colour tables, the reduction of deep
 * pictures for palette displays, scaling, and CDib drawing. DibBlock copies prepared bytes into a
 * moveable global block. DibTestCanvas is a 32-bit top-down DIB section selected into a memory DC,
 * so drawn results can be read back with GetPixel at the coordinates they were drawn to. The
 * diffusion and 3-3-2 tests together fix the index layout: red takes the top three bits (255 gives
 * 224), green the middle three (level 1 gives 4), and blue the low two bits. The leak test counts
 * live handles of four kinds around a scope holding every object it makes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pictures/CDib.h"
#include "pictures/DibConvert.h"
#include "pictures/DibDisplay.h"
#include "pictures/DibHeader.h"
#include "pictures/DibPalette.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/HandleTable.h"
#include "platform/gdi/Gdi.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// The block is unlocked before it is returned, so callers lock it themselves.
HGLOBAL DibBlock(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// A 32-bit top-down memory DC of the given size, filled with one colour.
struct DibTestCanvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  // A negative height makes the section top-down, so row 0 of its memory is the top row.
  DibTestCanvas(int width, int height, COLORREF fill) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous object is kept so the destructor can select it back before the bitmap is
    // deleted.
    previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  // Deselect, then delete the bitmap, then the DC; a bitmap still selected into a DC should not be
  // deleted.
  ~DibTestCanvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

}  // namespace

// A biClrUsed of 0 means a full table for 8 bits and fewer. For 16 and 24 bits, a zero count or
// one too large for a table gives none, while a small count such as 3 is honoured.
TEST(DibHeader, ColourCountAndTableSize) {
  const struct {
    int bits;
    std::uint32_t clrUsed;
    WORD colours;
  } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 17, 17}, {16, 0, 0}, {24, 0, 0},
               {24, 16777216, 0}, {16, 65536, 0}, {24, 3, 3}};
  for (const auto& c : cases) {
    const Bytes dib = MakeDibBytes(1, 1, c.bits, c.clrUsed, {}, {});
    EXPECT_EQ(DibGetColorCount(dib.data()), c.colours) << c.bits << " " << c.clrUsed;
    // Info-header entries are 4 bytes each.
    EXPECT_EQ(DibGetPaletteBytes(dib.data()), c.colours * 4u);
  }
  // A core header: 3-byte entries, 16-bit sizes.
  alignas(4) const BYTE core[12] = {12, 0, 0, 0, 5, 0, 3, 0, 1, 0, 4, 0};
  // A 4-bit core picture has 16 entries of 3 bytes, so 48 bytes, and its bits start right after
  // the 12-byte header and that table.
  EXPECT_EQ(DibGetColorCount(core), 16);
  EXPECT_EQ(DibGetPaletteBytes(core), 48u);
  EXPECT_EQ(DibGetWidth(core), 5);
  EXPECT_EQ(DibGetHeight(core), 3);
  EXPECT_EQ(DibGetBits(core), core + 12 + 48);
}

TEST(DibHeader, PackedSizeFillsInTheImageSize) {
  Bytes dib = MakeDibBytes(5, 3, 24, 0, {}, Bytes(48, 0));
  // 5 pixels x 3 bytes = 15, rounded up to a 4-byte multiple: 16 per row, so 48 bytes for 3 rows.
  EXPECT_EQ(DibGetRowBytes(dib.data()), 16u);
  EXPECT_EQ(DibGetPackedSize(dib.data()), 40u + 48u);
  // Offset 20 is biSizeImage, which now holds the 48 bytes of pixel data.
  EXPECT_EQ(DibReadDwordOf(dib, 20), 48u);
}

TEST(DibHeader, DuplicateCopiesTheWholeBlock) {
  const Bytes bytes = {1, 2, 3, 4, 5, 6, 7};
  HGLOBAL block = DibBlock(bytes);
  // A new handle with the same bytes; a null handle gives null.
  HGLOBAL copy = DibDuplicate(block);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, block);
  EXPECT_EQ(BlockBytes(copy), bytes);
  EXPECT_EQ(DibDuplicate(nullptr), nullptr);
  GlobalFree(copy);
  GlobalFree(block);
}

TEST(DibPalette, PalettesFromColourTables) {
  const Bytes deep = MakeDibBytes(1, 1, 24, 0, {}, Bytes(4, 0));
  EXPECT_EQ(DibCreatePalette(deep.data()), nullptr);
  // Quads are blue, green, red, so entry 0 becomes palette red 3 and blue 1.
  const Bytes mono = MakeDibBytes(1, 1, 1, 0, {1, 2, 3, 0, 4, 5, 6, 0}, Bytes(4, 0));
  HPALETTE palette = DibCreatePalette(mono.data());
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entries[3] = {};
  // Asked for 3 entries, but only the 2 the palette holds are returned.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 3, entries), 2u);
  EXPECT_EQ(entries[0].peRed, 3);
  EXPECT_EQ(entries[0].peBlue, 1);
  EXPECT_EQ(entries[1].peRed, 6);
  // On a true-colour display there is no identity palette.
  EXPECT_EQ(PaletteMakeIdentity(palette), nullptr);
  // The copy is a separate palette whose entries compare byte for byte with the original's.
  HPALETTE copy = PaletteDuplicate(palette);
  PALETTEENTRY copied[2] = {};
  EXPECT_EQ(GetPaletteEntries(copy, 0, 2, copied), 2u);
  EXPECT_EQ(std::memcmp(copied, entries, sizeof copied), 0);
  DeleteObject(copy);
  DeleteObject(palette);
}

TEST(DibDisplay, DiffuseRowIndicesAndErrors) {
  const struct {
    BYTE b, g, r;
    BYTE index;
    BYTE belowB, belowG, belowR;  // the pixel below started at 100, 100, 100
  } cases[] = {
      {0, 0, 255, 224, 100, 100, 100},     // pure red: no error
      {255, 255, 255, 255, 100, 100, 100},  // white
      {43, 0, 0, 0, 110, 100, 100},         // blue 43: level 0, error 43 >> 2 = 10
      {44, 0, 0, 1, 89, 100, 100},          // blue 44: level 1 (85), error -41 >> 2 = -11
      {0, 40, 0, 4, 100, 101, 100},         // green 40: level 1 (36), error 4 >> 2 = 1
  };
  // Each pixel's first byte is overwritten with its palette index. Its error, shifted right by 2
  // per channel, is added to the pixel below in next.
  for (const auto& c : cases) {
    BYTE current[6] = {c.b, c.g, c.r, 50, 50, 50};
    BYTE next[6] = {100, 100, 100, 100, 100, 100};
    DibDiffuseRow(1, current, next);
    EXPECT_EQ(current[0], c.index);
    EXPECT_EQ(next[0], c.belowB);
    EXPECT_EQ(next[1], c.belowG);
    EXPECT_EQ(next[2], c.belowR);
    EXPECT_EQ(current[3], 50);  // no pixel to the right within the width
  }
  // Two pixels: the right neighbour gets half of the error (twice the quarter).
  BYTE current[6] = {43, 0, 0, 0, 0, 0};
  BYTE next[6] = {};
  DibDiffuseRow(2, current, next);
  EXPECT_EQ(current[0], 0);
  EXPECT_EQ(current[1], 0);  // the second pixel had blue 20 after diffusion: level 0
  // The first pixel's own quarter, 43 >> 2 = 10, went below it into next[0].
  EXPECT_EQ(next[3], 5);     // its own quarter (20 >> 2) went below it
}

TEST(DibDisplay, ReduceTo332HandlesASingleRow) {
  // 2 x 1: red and blue, padded to 8 bytes; the output row is 4 bytes.
  const Bytes rows = {0, 0, 255, 255, 0, 0, 0, 0};
  // Rows are blue, green, red and padded to 4 bytes. Red gives 224 and blue 255 gives 3, each
  // output row being one index per pixel padded to 4.
  HGLOBAL reduced = DibReduceTo332(rows.data(), 2, 1);
  ASSERT_NE(reduced, nullptr);
  EXPECT_EQ(BlockBytes(reduced), (Bytes{224, 3, 0, 0}));
  GlobalFree(reduced);
}

TEST(DibDisplay, DisplayCopyOfDeepPictures) {
  // 32 and 24 bits are reduced to the 3-3-2 table; 8 bits are duplicated.
  for (int bits : {24, 32}) {
    // Both branches hold the same bytes: one pixel plus a padding byte at 24 bits, and one whole
    // pixel at 32.
    const Bytes rows = bits == 24 ? Bytes{0, 0, 255, 0} : Bytes{0, 0, 255, 0};
    HGLOBAL deep = DibBlock(MakeDibBytes(1, 1, bits, 0, {}, rows));
    HGLOBAL copy = DibMakeDisplayCopy(deep);
    ASSERT_NE(copy, nullptr) << bits;
    const Bytes bytes = BlockBytes(copy);
    // 40-byte header, a 256-entry table of 4 bytes, and one output row of 4 bytes.
    ASSERT_EQ(bytes.size(), 40u + 1024u + 4u);
    // Byte 14 is biBitCount and offset 32 is biClrUsed.
    EXPECT_EQ(bytes[14], 8);
    EXPECT_EQ(DibReadDwordOf(bytes, 32), 256u);
    EXPECT_EQ(bytes[40 + 1024], 224) << bits;
    // Entry 224 is red 255; entry 7 is red 0, green 36, blue 255.
    EXPECT_EQ(Bytes(bytes.begin() + 40 + 224 * 4, bytes.begin() + 44 + 224 * 4), (Bytes{0, 0, 255, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 40 + 7 * 4, bytes.begin() + 44 + 7 * 4), (Bytes{255, 36, 0, 0}));
    GlobalFree(copy);
    GlobalFree(deep);
  }
}

TEST(DibDisplay, ScaleKeepsTheColourTableOfIndexedPictures) {
  const Bytes table = {0, 0, 0, 0, 10, 20, 30, 0, 200, 100, 50, 0};
  HGLOBAL dib = DibBlock(MakeDibBytes(2, 1, 8, 3, table, {2, 1, 0, 0}));
  // Doubling 2 x 1 to 4 x 2 repeats each index twice in a row and repeats the row; the 3-entry
  // table (12 bytes) is copied unchanged.
  HGLOBAL scaled = DibScale(dib, 4, 2);
  ASSERT_NE(scaled, nullptr);
  const Bytes bytes = BlockBytes(scaled);
  ASSERT_EQ(bytes.size(), 40u + 12u + 8u);
  EXPECT_EQ(DibReadDwordOf(bytes, 4), 4u);
  EXPECT_EQ(DibReadDwordOf(bytes, 8), 2u);
  EXPECT_EQ(Bytes(bytes.begin() + 40, bytes.begin() + 52), table);
  EXPECT_EQ(Bytes(bytes.begin() + 52, bytes.end()), (Bytes{2, 2, 1, 1, 2, 2, 1, 1}));
  // Zero width and a null handle are refused.
  EXPECT_EQ(DibScale(dib, 0, 2), nullptr);
  EXPECT_EQ(DibScale(nullptr, 4, 2), nullptr);
  GlobalFree(scaled);
  GlobalFree(dib);
}

TEST(CDibDrawing, DrawCopiesThePicture) {
  CDib dib;
  // Rows are stored bottom up and each 6-byte row is padded to 8, so the second stored row is
  // drawn on top and bytes 7, 8, 9 read as RGB(9, 8, 7).
  Bytes bytes = MakeDibBytes(2, 2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
  ASSERT_TRUE(dib.CopyFrom(bytes.data()));
  DibTestCanvas canvas(4, 4, RGB(200, 200, 200));
  // Drawn at 1, 1; the canvas outside the 2 x 2 picture keeps its fill.
  EXPECT_TRUE(dib.Draw(canvas.dc, 1, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 1), RGB(12, 11, 10));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 2), RGB(3, 2, 1));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 2), RGB(6, 5, 4));
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(200, 200, 200));
  EXPECT_EQ(GetPixel(canvas.dc, 3, 3), RGB(200, 200, 200));
}

TEST(CDibDrawing, DrawTransparentLeavesTheKeyColourOut) {
  // Top row: key, red; bottom row: green, key.
  const COLORREF key = RGB(255, 0, 255);
  CDib dib;
  // Bottom up again: the first stored row, green then key, is the bottom row.
  Bytes bytes = MakeDibBytes(2, 2, 24, 0, {}, {0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0});
  ASSERT_TRUE(dib.CopyFrom(bytes.data()));
  DibTestCanvas canvas(2, 2, RGB(1, 2, 3));
  EXPECT_TRUE(dib.DrawTransparent(canvas.dc, 0, 0, key));
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 0, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(1, 2, 3));
  // A key that does not occur draws an ordinary copy.
  DibTestCanvas plain(2, 2, RGB(1, 2, 3));
  // With a key that never occurs, the magenta top-left pixel is drawn like any other.
  dib.DrawTransparent(plain.dc, 0, 0, RGB(9, 9, 9));
  EXPECT_EQ(GetPixel(plain.dc, 0, 0), key);
}

// The block scope ends the canvas and both CDibs before handles are counted again, so anything
// they leave alive shows up as a difference.
TEST(CDibDrawing, NothingLeaksAcrossLoadsDrawsAndResizes) {
  using zurerer::HandleKind;
  const HandleKind kinds[] = {HandleKind::Global, HandleKind::Bitmap, HandleKind::Palette, HandleKind::DC};
  std::size_t before[4];
  for (int i = 0; i < 4; ++i) before[i] = zurerer::LiveHandleCount(kinds[i]);
  {
    DibTestCanvas canvas(8, 8, RGB(0, 0, 0));
    CDib indexed, deep;
    Bytes table(1024, 0);
    // Byte 4 is entry 1's blue, so the transparent draw's key RGB(0, 0, 200) matches a colour the
    // indexed picture really uses.
    table[4] = 200;
    ASSERT_TRUE(indexed.LoadBmpFile(WriteTestFile("leak8.bmp", MakeBmpBytes(MakeDibBytes(2, 2, 8, 0, table, {0, 1, 0, 0, 1, 0, 0, 0}))).c_str()));
    ASSERT_TRUE(deep.LoadBmpFile(WriteTestFile("leak24.bmp", MakeBmpBytes(MakeDibBytes(2, 1, 24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0}))).c_str()));
    for (CDib* dib : {&indexed, &deep}) {
      EXPECT_TRUE(dib->Draw(canvas.dc, 0, 0, SRCCOPY));
      dib->DrawTransparent(canvas.dc, 2, 2, RGB(0, 0, 200));
      dib->Resize(5, 3);
      const RECT all{0, 0, 4, 4}, part{0, 0, 1, 1};
      dib->PaintDib(canvas.dc, &all, &part, SRCCOPY);
      // Attach takes a duplicate of the held handle; for the counts to match, the handle it held
      // before has to be freed.
      ASSERT_TRUE(dib->Attach(DibDuplicate(dib->GetHandle())));
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zurerer::LiveHandleCount(kinds[i]), before[i]) << int(kinds[i]);
}

TEST(CDibDrawing, DeepPicturesOnAPaletteDisplayGoThroughThe332Table) {
  // 2 x 1: grey 100 and pure red. On 8 bits the grey becomes levels 109, 109, 85; red stays.
  CDib deep;
  Bytes bytes = MakeDibBytes(2, 1, 24, 0, {}, {100, 100, 100, 0, 0, 255, 0, 0});
  ASSERT_TRUE(deep.CopyFrom(bytes.data()));
  DibTestCanvas trueColour(2, 1, 0), palette(2, 1, 0);
  // The second canvas now reports 8 bits, so only it needs the DIB paint path with its 3-3-2
  // reduction.
  zurerer::gdi::SetDeviceTestTraits(palette.dc, 8, false);
  EXPECT_FALSE(deep.NeedsDibPaint(trueColour.dc));
  EXPECT_TRUE(deep.NeedsDibPaint(palette.dc));
  EXPECT_TRUE(deep.Draw(trueColour.dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(deep.Draw(palette.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(trueColour.dc, 0, 0), RGB(100, 100, 100));
  EXPECT_EQ(GetPixel(palette.dc, 0, 0), RGB(109, 109, 85));
  EXPECT_EQ(GetPixel(palette.dc, 1, 0), RGB(255, 0, 0));

  // An 8-bit picture is drawn stretched with its own colour table.
  HGLOBAL indexed = DibBlock(MakeDibBytes(1, 1, 8, 2, {0, 0, 0, 0, 7, 77, 177, 0}, {1, 0, 0, 0}));
  const RECT destination{0, 0, 2, 1}, source{0, 0, 1, 1};
  // The 1 x 1 source is stretched over 2 x 1. Entry 1 is blue 7, green 77, red 177, and the call
  // reports 1 here.
  EXPECT_EQ(DibDrawStretched(palette.dc, &destination, indexed, &source, SRCCOPY), 1);
  EXPECT_EQ(GetPixel(palette.dc, 0, 0), RGB(177, 77, 7));
  EXPECT_EQ(GetPixel(palette.dc, 1, 0), RGB(177, 77, 7));
  GlobalFree(indexed);
}

TEST(DibConvert, ScreenBitmapBecomesA24BitDib) {
  DibTestCanvas canvas(1, 1, 0);
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc, 3, 1);
  HDC dc = CreateCompatibleDC(canvas.dc);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetPixel(dc, 0, 0, RGB(10, 20, 30));
  SetPixel(dc, 1, 0, RGB(40, 50, 60));
  SetPixel(dc, 2, 0, RGB(70, 80, 90));
  SelectObject(dc, previous);
  DeleteDC(dc);
  // A depth of 0 lets the function choose; byte 14 shows it chose 24 bits.
  HGLOBAL dib = DibFromBitmap(bitmap, 0, BI_RGB, nullptr);
  ASSERT_NE(dib, nullptr);
  const Bytes bytes = BlockBytes(dib);
  EXPECT_EQ(bytes[14], 24);
  ASSERT_GE(bytes.size(), 40u + 12u);
  // 3 pixels of 3 bytes each make 9 bytes, padded to 12.
  EXPECT_EQ(Bytes(bytes.begin() + 40, bytes.begin() + 52), (Bytes{30, 20, 10, 60, 50, 40, 90, 80, 70, 0, 0, 0}));
  // Changing the format through a device bitmap keeps every byte of a 24-bit picture.
  HGLOBAL back = DibChangeFormat(dib, 24, BI_RGB);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BlockBytes(back), bytes);
  GlobalFree(back);
  GlobalFree(dib);
  DeleteObject(bitmap);
}
