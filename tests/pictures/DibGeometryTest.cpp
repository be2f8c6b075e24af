/*
 * Tests the geometric operations on DIBs and bitmaps: quarter turns and free angles, mirror and
 * flip, crop, erase, paste, and canvas resizing. Each operation returns a new picture, which is
 * read, compared and freed, while the source stays for the next case. kDepths gives the same
 * six-pixel pattern at 1, 4, 8 and 24 bits, and GeometryTable supplies the colour table the
 * indexed depths need. Handle counts taken at the start of a test have to be the same at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "pictures/DibGeometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

// The six pixels A B C / D E F of a 3 x 2 picture at each depth the operations take.
struct GeometryDepth {
  int bits;
  DWORD a, b, c, d, e, f;
};
// At 1 bit only 0 and 1 exist, so the pattern repeats values, but every expected layout is still
// written in the same letters.
constexpr GeometryDepth kDepths[] = {{1, 1, 0, 0, 1, 1, 0},
                                     {4, 1, 2, 3, 4, 5, 6},
                                     {8, 10, 20, 30, 40, 50, 60},
                                     {24, 0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}};

std::vector<RGBQUAD> GeometryTable(int bits) {
  std::vector<RGBQUAD> table;
  // The guard gives an empty table for 24 bits. Entry i has blue i, green 3i and red 255 - i, so
  // the entries differ from one another.
  for (int i = 0; bits <= 8 && i < (1 << bits); ++i) table.push_back(RGBQUAD{BYTE(i), BYTE(i * 3), BYTE(255 - i), 0});
  return table;
}

}  // namespace

TEST(DibGeometry, QuarterTurnsMirrorsAndFlipsAtEveryDepth) {
  const TestHandleCounts counts;
  for (const GeometryDepth& g : kDepths) {
    HGLOBAL dib = TestDib(3, 2, g.bits, {g.a, g.b, g.c, g.d, g.e, g.f}, GeometryTable(g.bits));
    const struct {
      const char* name;
      std::function<HGLOBAL()> run;
      Pixels expected;
    } cases[] = {
        // A quarter turn anticlockwise: the top right corner comes to the top left.
        {"rotate90", [&] { return DibRotate90(dib); }, {g.c, g.f, g.b, g.e, g.a, g.d}},
        {"rotate 90", [&] { return DibRotate(dib, 90, 0); }, {g.c, g.f, g.b, g.e, g.a, g.d}},
        {"rotate -270", [&] { return DibRotate(dib, -270, 0); }, {g.c, g.f, g.b, g.e, g.a, g.d}},
        {"rotate 270", [&] { return DibRotate(dib, 270, 0); }, {g.d, g.a, g.e, g.b, g.f, g.c}},
        {"rotate 180", [&] { return DibRotate(dib, 180, 0); }, {g.f, g.e, g.d, g.c, g.b, g.a}},
        {"rotate 0", [&] { return DibRotate(dib, 0, 0); }, {g.a, g.b, g.c, g.d, g.e, g.f}},
        {"mirror", [&] { return DibMirror(dib); }, {g.c, g.b, g.a, g.f, g.e, g.d}},
        {"flip", [&] { return DibFlipVertical(dib); }, {g.d, g.e, g.f, g.a, g.b, g.c}},
    };
    for (const auto& c : cases) {
      HGLOBAL result = c.run();
      EXPECT_EQ(TestPixels(result), c.expected) << c.name << " at " << g.bits << " bits";
      // Every operation keeps the source's table size, 0 at 24 bits.
      EXPECT_EQ(TestTable(result).size(), TestTable(dib).size()) << c.name;
      TestFree(result);
    }
    TestFree(dib);
  }
  EXPECT_TRUE(counts.Same());
}

TEST(DibGeometry, TurnByAnAngleFillsOutsideTheSource) {
  HGLOBAL dib = TestDib(3, 3, 8, Pixels(9, 7), GeometryTable(8));
  // Fill 200 is an index of the 8-bit table, used where the turned square does not cover the
  // result.
  HGLOBAL turned = DibRotate(dib, 45, 200);
  // The bounding size of a 3 x 3 square turned by 45 degrees: 3 sqrt 2 = 4.24, so 4 x 4.
  const Pixels pixels = TestPixels(turned);
  ASSERT_EQ(pixels.size(), 16u);
  EXPECT_EQ(pixels, (Pixels{200, 7, 7, 200, 7, 7, 7, 7, 7, 7, 7, 7, 200, 7, 7, 200}));
  TestFree(turned);
  TestFree(dib);
}

TEST(DibGeometry, CropEraseAndPasteCountFromTheTopLeft) {
  const TestHandleCounts counts;
  const DWORD W = 0xFFFFFF;
  HGLOBAL deep = TestDib(3, 2, 24, {1, 2, 3, 4, 5, 6});
  HGLOBAL grey = TestGreyDib(3, 2, {10, 20, 30, 40, 50, 60});
  HGLOBAL red = TestDib(1, 1, 24, {0xFF0000});
  HGLOBAL redGreen = TestDib(2, 1, 24, {0xFF0000, 0x00FF00});
  HGLOBAL black = TestDib(3, 2, 24, Pixels(6, 0));
  // RECTs are left, top, right, bottom with right and bottom exclusive. offRight reaches past the
  // 3-pixel width, and the part outside comes back as 0.
  const RECT right{1, 0, 3, 2}, topLeft{0, 0, 2, 1}, offRight{2, 1, 4, 2};
  const struct {
    const char* name;
    std::function<HGLOBAL()> run;
    int bits;
    Pixels expected;
  } cases[] = {
      {"crop 24", [&] { return DibCrop(deep, &right); }, 24, {2, 3, 5, 6}},
      {"crop 8", [&] { return DibCrop(grey, &right); }, 8, {20, 30, 50, 60}},
      {"crop past the edge", [&] { return DibCrop(deep, &offRight); }, 24, {6, 0}},
      {"erase 24", [&] { return DibEraseRect(deep, &topLeft); }, 24, {W, W, 3, 4, 5, 6}},
      {"erase 8 takes the nearest white", [&] { return DibEraseRect(grey, &topLeft); }, 8, {255, 255, 30, 40, 50, 60}},
      {"paste", [&] { return DibPaste(black, red, 1, 1); }, 24, {0, 0, 0, 0, 0xFF0000, 0}},
      {"paste grey into 24 bits",
       [&] { return DibPaste(black, grey, 1, 0); },
       24,
       {0, 0x0A0A0A, 0x141414, 0, 0x282828, 0x323232}},
      {"paste transparent",
       [&] { return DibPasteTransparent(black, redGreen, 1, 1, RGB(0, 255, 0)); },
       24,
       {0, 0, 0, 0, 0xFF0000, 0}},
  };
  for (const auto& c : cases) {
    HGLOBAL result = c.run();
    EXPECT_EQ(TestPixels(result), c.expected) << c.name;
    // The result takes the depth of the picture operated on: cropping grey keeps its 256 entries,
    // while pasting grey into black gives 24 bits with no table.
    EXPECT_EQ(TestTable(result).size(), c.bits == 8 ? 256u : 0u) << c.name;
    TestFree(result);
  }
  // An empty rectangle, and one whose width overflows int, are both refused.
  const RECT empty{2, 2, 2, 3}, huge{std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max(), 1};
  EXPECT_EQ(DibCrop(deep, &empty), nullptr);
  EXPECT_EQ(DibCrop(deep, &huge), nullptr);
  for (HGLOBAL dib : {deep, grey, red, redGreen, black}) TestFree(dib);
  EXPECT_TRUE(counts.Same());
}

TEST(DibGeometry, ResizeCanvasPlacesThePictureAtNinePositions) {
  const DWORD W = 0xFFFFFF;
  // Positions 1 to 9 read like a 3 x 3 grid, left to right and top to bottom. Extra space is split
  // by halving, so the 1 spare pixel puts 0 before the picture and 1 after it; the canvas fill is
  // white.
  HGLOBAL dib = TestDib(2, 2, 24, {1, 2, 3, 4});
  const struct {
    int width, height, position;
    Pixels expected;
  } cases[] = {
      {4, 4, 5, {W, W, W, W, W, 1, 2, W, W, 3, 4, W, W, W, W, W}},
      {3, 3, 1, {1, 2, W, 3, 4, W, W, W, W}},
      {3, 3, 3, {W, 1, 2, W, 3, 4, W, W, W}},
      {3, 3, 8, {W, W, W, 1, 2, W, 3, 4, W}},  // half of 1 is 0
      {3, 3, 9, {W, W, W, W, 1, 2, W, 3, 4}},
      {4, 3, 6, {W, W, 1, 2, W, W, 3, 4, W, W, W, W}},
      {1, 1, 1, {1}},  // smaller: the top left part
      {1, 1, 9, {4}},
  };
  for (const auto& c : cases) {
    HGLOBAL result = DibResizeCanvas(dib, c.width, c.height, c.position);
    EXPECT_EQ(TestPixels(result), c.expected) << c.width << "x" << c.height << " at " << c.position;
    TestFree(result);
  }
  // Positions 0 and 10, and a zero width, are refused.
  EXPECT_EQ(DibResizeCanvas(dib, 3, 3, 0), nullptr);
  EXPECT_EQ(DibResizeCanvas(dib, 3, 3, 10), nullptr);
  EXPECT_EQ(DibResizeCanvas(dib, 0, 3, 1), nullptr);
  TestFree(dib);
}

TEST(DibGeometry, BitmapsTurnAndCropTheSameWayAsDibs) {
  const TestHandleCounts counts;
  const COLORREF a = RGB(1, 0, 0), b = RGB(2, 0, 0), c = RGB(3, 0, 0), d = RGB(4, 0, 0), e = RGB(5, 0, 0),
                 f = RGB(6, 0, 0);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const COLORREF colours[6] = {a, b, c, d, e, f};
  // Row-major: i % 3 is the column and i / 3 the row.
  for (int i = 0; i < 6; ++i) SetPixel(dc, i % 3, i / 3, colours[i]);
  SelectObject(dc, previous);

  // Reads every pixel through the shared DC and then deletes the bitmap, so each result is read
  // exactly once.
  auto read = [&](HBITMAP bm) {
    BITMAP info{};
    GetObjectW(bm, sizeof info, &info);
    std::vector<COLORREF> pixels;
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bm);
    return pixels;
  };
  const std::vector<COLORREF> quarter{c, f, b, e, a, d};
  EXPECT_EQ(read(BitmapRotate(bitmap, 90, RGB(9, 9, 9))), quarter);
  EXPECT_EQ(read(BitmapRotateByPixels(bitmap, 90, RGB(9, 9, 9))), quarter);
  // At 30 degrees both rotations must give the same pixels, in the same size and order.
  EXPECT_EQ(read(BitmapRotate(bitmap, 30, RGB(9, 9, 9))), read(BitmapRotateByPixels(bitmap, 30, RGB(9, 9, 9))));
  const RECT part{1, 1, 3, 2};
  // The part covering columns 1 to 2 of row 1 gives e and f.
  EXPECT_EQ(read(BitmapCrop(bitmap, &part)), (std::vector<COLORREF>{e, f}));
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_TRUE(counts.Same());
}
