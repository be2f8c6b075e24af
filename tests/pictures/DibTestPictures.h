// Small pictures for the tests of the DIB toolbox, built and read top row first: pixels of 16, 24
// and 32 bits as their stored values (0xRRGGBB at 24 bits), of 8 bits or fewer as table indices.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

using Pixels = std::vector<DWORD>;

// A DIB handle with a 40-byte header and a table of `table` entries (biClrUsed 0 when it is full).
HGLOBAL TestDib(int width, int height, int bits, const Pixels& topDown, const std::vector<RGBQUAD>& table = {});
// An 8-bit DIB on a grey table (entry i is grey i), pixels given as grey values.
HGLOBAL TestGreyDib(int width, int height, const Pixels& topDown);
// The pixels of a DIB handle, top row first.
Pixels TestPixels(HGLOBAL dib);
// The colour table of a DIB handle.
std::vector<RGBQUAD> TestTable(HGLOBAL dib);
// The entries of a palette as 0xRRGGBB.
Pixels TestPaletteColours(HPALETTE palette);
// Frees a DIB handle (null allowed).
void TestFree(HGLOBAL dib);

// Counts the live DIB, bitmap, palette and DC handles at its start, for a test to compare at its end.
class TestHandleCounts {
 public:
  TestHandleCounts();
  // Whether every kind has as many live handles as at the start.
  bool Same() const;

 private:
  std::size_t counts_[4];
};

// A 32-bit top-down memory DC of the given size filled with one colour.
struct TestCanvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  TestCanvas(int width, int height, COLORREF fill);
  ~TestCanvas();
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;
};
