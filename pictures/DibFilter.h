// 3 x 3 filters: kernels for sharpening, smoothing and edges, and the median. They work in place on
// the picture's 24-bit form (DibWorkOnTrueColourRows); the border pixels keep their values. FALSE
// for a missing or malformed DIB or an unknown kind.
#pragma once

#include "platform/base/WinTypes.h"

// A 3 x 3 kernel: coefficients row by row from the upper left, then the divisor.
struct DibKernel {
  int coefficients[9];
  int divisor;
};

// For every inner pixel and channel: each kernel's sum of products over the 3 x 3 neighbourhood,
// divided by its divisor when that is not 1 and made positive; the largest over the kernels is
// taken. A strength other than 10 weighs it against the pixel's own value v:
// v + (result - v) x strength / 10. Clamped to 0-255.
BOOL DibApplyKernels(HGLOBAL dib, const DibKernel* kernels, int strength, int kernelCount);
// With one sharpening kernel, kind 1 to 3.
BOOL DibSharpen(HGLOBAL dib, int strength, int kind);
// With one smoothing kernel, kind 1 to 3.
BOOL DibSmooth(HGLOBAL dib, int strength, int kind);
// With one edge kernel, kind 1 to 8.
BOOL DibEdge(HGLOBAL dib, int strength, int kind);
// Each inner pixel's channels become the medians of the nine values of its 3 x 3 neighbourhood.
BOOL DibMedian(HGLOBAL dib);
