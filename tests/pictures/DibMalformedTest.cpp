/*
 * Checks that each DIB operation refuses a set of malformed DIB blocks and a null handle, without
 * writing into the block or leaking handles. Each broken block starts as a valid 8-bit 2 x 2
 * picture from MakeDibBytes, has header bytes overwritten, and is copied into a movable global
 * block. Each operation is wrapped in a lambda that turns its null, FALSE or 0 result into true.
 * Handle counts are taken after the good picture and canvas exist and are compared once every
 * broken block is freed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "pictures/DibColour.h"
#include "pictures/DibConversion.h"
#include "pictures/DibFiles.h"
#include "pictures/DibFilter.h"
#include "pictures/DibGeometry.h"
#include "pictures/DibMorphology.h"
#include "pictures/DibPaint.h"
#include "pictures/DibTransform.h"
#include "pictures/OctreePalette.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "tests/pictures/DibTestPictures.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// An empty vector gives a zero-byte block that is never locked, so the "empty block" case still
// has a handle to pass and to compare afterwards.
HGLOBAL MalformedBlock(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

// An 8-bit 2 x 2 picture (good as it is) spoiled one way or another.
Bytes MalformedPicture(const std::function<void(Bytes&)>& spoil) {
  // The zero table is 1024 bytes (256 four-byte entries) and the rows are 8 bytes: two rows of
  // width 2 at 8 bits, each padded to 4 bytes.
  Bytes bytes = MakeDibBytes(2, 2, 8, 0, Bytes(1024, 0), Bytes(8, 0));
  spoil(bytes);
  return bytes;
}

}  // namespace

TEST(DibMalformed, EveryOperationRefusesABrokenDib) {
  // Offsets follow the BITMAPINFOHEADER layout: 0 size, 4 width, 8 height, 12 planes, 14 bit
  // count, 16 compression, 32 colours used. Bytes 8 to 11 set to FE FF FF FF give height -2
  // (top-down), byte 33 = 2 gives 512 colours, and byte 6 = 1 makes the width 2 + 65536 = 65538.
  const struct {
    const char* name;
    Bytes bytes;
  } broken[] = {
      {"empty block", {}},
      {"shorter than a header", Bytes(20, 0)},
      {"core header", MalformedPicture([](Bytes& b) { b[0] = 12; })},
      {"header of 108 bytes", MalformedPicture([](Bytes& b) { b[0] = 108; })},
      {"rows missing", MalformedPicture([](Bytes& b) { b.resize(b.size() - 1); })},
      {"top-down", MalformedPicture([](Bytes& b) { b[8] = 0xFE, b[9] = b[10] = b[11] = 0xFF; })},
      {"zero width", MalformedPicture([](Bytes& b) { b[4] = 0; })},
      {"compressed", MalformedPicture([](Bytes& b) { b[16] = 1; })},
      {"unknown depth", MalformedPicture([](Bytes& b) { b[14] = 3; })},
      {"two planes", MalformedPicture([](Bytes& b) { b[12] = 2; })},
      {"too many colours", MalformedPicture([](Bytes& b) { b[33] = 2; })},
      {"width past the rows", MalformedPicture([](Bytes& b) { b[6] = 1; })},
  };
  // A valid 24-bit picture for the other side of the paste operations, so a paste can only fail
  // because of the broken side.
  HGLOBAL good = TestDib(2, 2, 24, Pixels(4, 0));
  const RECT rect{0, 0, 1, 1};
  // Nine weights with a single 1 in the middle.
  const DibKernel kernel = {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1};
  // Gives the paint operation a device context to draw into.
  TestCanvas canvas(2, 2, RGB(0, 0, 0));
  // Taken after good and canvas exist, so only the broken blocks and whatever the operations
  // create count.
  const TestHandleCounts counts;
  // Each operation with the broken DIB: true when it refused (null, FALSE or 0).
  const struct {
    const char* name;
    std::function<bool(HGLOBAL)> refuses;
  } operations[] = {
      {"write", [](HGLOBAL d) { return !DibWriteToHandle(d, nullptr); }},
      {"convert", [](HGLOBAL d) { return !DibConvertDepthOfHandle(d, 24, nullptr); }},
      {"octree", [](HGLOBAL d) { return !OctreePaletteOfHandle(d, 8, 8); }},
      {"paint", [&](HGLOBAL d) { return DibPaint(canvas.dc, &rect, d, &rect, nullptr, SRCCOPY) == 0; }},
      {"rotate90", [](HGLOBAL d) { return !DibRotate90(d); }},
      {"mirror", [](HGLOBAL d) { return !DibMirror(d); }},
      {"flip", [](HGLOBAL d) { return !DibFlipVertical(d); }},
      {"rotate", [](HGLOBAL d) { return !DibRotate(d, 30, 0); }},
      {"crop", [&](HGLOBAL d) { return !DibCrop(d, &rect); }},
      {"erase", [&](HGLOBAL d) { return !DibEraseRect(d, &rect); }},
      {"paste into", [&](HGLOBAL d) { return !DibPaste(d, good, 0, 0); }},
      {"paste from", [&](HGLOBAL d) { return !DibPaste(good, d, 0, 0); }},
      {"paste transparent", [&](HGLOBAL d) { return !DibPasteTransparent(good, d, 0, 0, 0); }},
      {"resize canvas", [](HGLOBAL d) { return !DibResizeCanvas(d, 3, 3, 5); }},
      {"grey", [](HGLOBAL d) { return !DibToGrey(d, 0, 0, 0, 0); }},
      {"reduce", [](HGLOBAL d) { return !DibReduceColors(d, 8, 16); }},
      {"adjust", [](HGLOBAL d) { return !DibAdjustColour(d, 0, 1, 1, 1); }},
      {"keep channel", [](HGLOBAL d) { return !DibKeepChannel(d, 1); }},
      {"remove channel", [](HGLOBAL d) { return !DibRemoveChannel(d, 1); }},
      {"brightness", [](HGLOBAL d) { return !DibBrightness(d, 1); }},
      {"contrast", [](HGLOBAL d) { return !DibContrast(d, 1); }},
      {"kernels", [&](HGLOBAL d) { return !DibApplyKernels(d, &kernel, 10, 1); }},
      {"median", [](HGLOBAL d) { return !DibMedian(d); }},
      {"erode", [](HGLOBAL d) { return !DibErode(d, TRUE); }},
      {"outline", [](HGLOBAL d) { return !DibOutline(d, FALSE); }},
      {"invert", [](HGLOBAL d) { return !DibInvert8(d); }},
      {"thin", [](HGLOBAL d) { return !DibThin(d); }},
      {"fourier", [](HGLOBAL d) { return !DibFftImage(d); }},
      {"cosine", [](HGLOBAL d) { return !DibDctImage(d); }},
      {"walsh", [](HGLOBAL d) { return !DibWalshImage(d); }},
  };
  for (const auto& b : broken) {
    HGLOBAL dib = MalformedBlock(b.bytes);
    for (const auto& op : operations) {
      // A refusal must hold for every operation against every broken block, not just the first
      // that trips.
      EXPECT_TRUE(op.refuses(dib)) << op.name << " of " << b.name;
      EXPECT_TRUE(op.refuses(nullptr)) << op.name << " of null";
    }
    // Unchanged bytes show each refusal happened before anything was written into the block.
    EXPECT_EQ(BlockBytes(dib), b.bytes) << b.name;  // nothing was written into it
    TestFree(dib);
  }
  // Checked before good is freed, because good was already live when counts was taken.
  EXPECT_TRUE(counts.Same());
  TestFree(good);
}
