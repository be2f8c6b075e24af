/*
 * Applies 3 x 3 kernel filters and a median to a DIB's 24-bit rows. DibWorkOnTrueColourRows hands
 * a lock over those rows to a callback. FilterInnerPixels copies the image, computes each inner
 * channel from the old values into the copy, and copies the copy back, so results never feed later
 * neighbours. The named filters pick one kernel from the fixed tables by a 1-based kind.
 */
#include "pictures/DibFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pictures/DibTrueColourRows.h"

namespace {

// Each sharpening kernel sums to 1, so flat areas keep their value; for example, -8 + 9 = 1.
constexpr DibKernel kSharpen[3] = {{{-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1},
                                   {{0, -1, 0, -1, 5, -1, 0, -1, 0}, 1},
                                   {{1, -2, 1, -2, 5, -2, 1, -2, 1}, 1}};
// Each divisor equals its kernel's sum (9, 10, 16), so these are weighted averages.
constexpr DibKernel kSmooth[3] = {
    {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9}, {{1, 1, 1, 1, 2, 1, 1, 1, 1}, 10}, {{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16}};
// Each edge kernel sums to 0, so flat areas become 0 and only changes in value show.
constexpr DibKernel kEdge[8] = {{{0, 0, 0, -1, 1, 0, 0, 0, 0}, 1},    {{0, -1, 0, 0, 1, 0, 0, 0, 0}, 1},
                                {{-1, 0, 0, 0, 1, 0, 0, 0, 0}, 1},    {{1, 1, 1, 1, -2, 1, -1, -1, -1}, 1},
                                {{1, 1, 1, -1, -2, 1, -1, -1, 1}, 1}, {{-1, 1, 1, -1, -2, 1, -1, 1, 1}, 1},
                                {{-1, -1, -1, 1, -2, 1, 1, 1, 1}, 1}, {{-1, -1, 1, -1, -2, 1, 1, 1, 1}, 1}};

// Runs `pixel(neighbourhood, channel)` for every channel of every inner pixel of the 24-bit rows,
// reading the old values and writing the results once all are known. neighbourhood[i] is the
// channel's byte of the i-th pixel of the 3 x 3 block, row by row from the upper left.
template <typename Pixel>
void FilterInnerPixels(const DibHandleLock& rows, Pixel pixel) {
  const int width = rows.width(), height = rows.height();
  // A picture narrower or shorter than 3 pixels has no inner pixels and is left unchanged.
  if (width < 3 || height < 3) return;
  std::vector<BYTE> result(rows.bits(), rows.bits() + rows.imageBytes());
  for (int y = 1; y < height - 1; ++y) {
    const BYTE* lines[3] = {rows.row(y - 1), rows.row(y), rows.row(y + 1)};
    // The output row is found by its row pointer's distance from the bits, so it follows the same
    // row order that row() gives.
    BYTE* out = result.data() + (rows.row(y) - rows.bits());
    for (int x = 1; x < width - 1; ++x)
      for (int c = 0; c < 3; ++c) {
        int block[9];
        for (int i = 0; i < 9; ++i) block[i] = lines[i / 3][(x - 1 + i % 3) * 3 + c];
        out[x * 3 + c] = static_cast<BYTE>(std::clamp<long long>(pixel(block, block[4]), 0, 255));
      }
  }
  std::memcpy(rows.bits(), result.data(), result.size());
}

}  // namespace

BOOL DibApplyKernels(HGLOBAL dib, const DibKernel* kernels, int strength, int kernelCount) {
  if (!kernels || kernelCount <= 0) return FALSE;
  for (int k = 0; k < kernelCount; ++k)
    if (kernels[k].divisor == 0) return FALSE;
  return DibWorkOnTrueColourRows(dib, [&](const DibHandleLock& rows) {
    FilterInnerPixels(rows, [&](const int* block, int own) -> long long {
      long long best = 0;
      for (int k = 0; k < kernelCount; ++k) {
        long long sum = 0;
        for (int i = 0; i < 9; ++i) sum += static_cast<long long>(kernels[k].coefficients[i]) * block[i];
        if (kernels[k].divisor != 1) sum /= kernels[k].divisor;
        // Each kernel's sum is made positive, and the largest is kept, starting from 0.
        best = std::max(best, std::llabs(sum));
      }
      if (strength == 10) return best;
      // Weighed in double: kernels and strengths from a caller may be large enough to overflow.
      const double weighed = own + std::trunc(static_cast<double>(best - own) * strength / 10.0);
      // The clamp keeps the double within range for the cast; FilterInnerPixels then clamps it to
      // 0-255.
      return static_cast<long long>(std::clamp(weighed, -1.0, 256.0));
    });
  });
}

BOOL DibSharpen(HGLOBAL dib, int strength, int kind) {
  // A kind outside 1-3 returns FALSE without touching the DIB.
  return kind >= 1 && kind <= 3 && DibApplyKernels(dib, &kSharpen[kind - 1], strength, 1);
}

BOOL DibSmooth(HGLOBAL dib, int strength, int kind) {
  return kind >= 1 && kind <= 3 && DibApplyKernels(dib, &kSmooth[kind - 1], strength, 1);
}

BOOL DibEdge(HGLOBAL dib, int strength, int kind) {
  return kind >= 1 && kind <= 8 && DibApplyKernels(dib, &kEdge[kind - 1], strength, 1);
}

BOOL DibMedian(HGLOBAL dib) {
  return DibWorkOnTrueColourRows(dib, [](const DibHandleLock& rows) {
    FilterInnerPixels(rows, [](const int* block, int) -> long long {
      int sorted[9];
      std::copy(block, block + 9, sorted);
      // With nine values, nth_element puts the median at index 4.
      std::nth_element(sorted, sorted + 4, sorted + 9);
      return sorted[4];
    });
  });
}
