// Numeric transforms of sequences whose length is a power of two (given by its exponent, 0 to 24):
// the discrete Fourier transform (radix-2, decimation in time), the orthonormal discrete cosine
// transform (through a Fourier transform of twice the length) and the Walsh-Hadamard transform
// (butterflies in natural order, divided by the length); and the transforms of a picture's grey
// values shown as a grey picture. Input and output may be the same array. The sequence functions
// return false for a null array or an exponent out of range.
#pragma once

#include <complex>

#include "platform/base/WinTypes.h"

using Complex = std::complex<double>;

Complex ComplexAdd(Complex a, Complex b);
Complex ComplexSubtract(Complex a, Complex b);
Complex ComplexMultiply(Complex a, Complex b);

bool Fft(const Complex* in, Complex* out, int exponent);
// Through Fft of the conjugate: conjugated back and divided by the length.
bool InverseFft(const Complex* in, Complex* out, int exponent);
bool Dct(const double* in, double* out, int exponent);
bool InverseDct(const double* in, double* out, int exponent);
bool Walsh(const double* in, double* out, int exponent);
// Walsh, multiplied by the length.
bool InverseWalsh(const double* in, double* out, int exponent);

// The grey values of 24-bit rows (each padded to 4 bytes) written `width` bytes a row, rows in the
// same order: 0.299 red + 0.587 green + 0.114 blue + 0.1, truncated.
void RgbRowsToGrey(const BYTE* rows, BYTE* grey, int width, int height);
// The grey plane written into 24-bit rows, each value three times.
void GreyRowsToRgb(const BYTE* grey, BYTE* rows, int width, int height);

// In place: the grey values of the picture's 24-bit form, transformed over the largest block at its
// top left whose width and height are powers of two (rows first, then columns), written back as a
// grey picture in the picture's own depth; the rest of the picture turns black. Each value is limited
// to 255: the Fourier magnitude divided by 100 with the quadrants exchanged, so that the zero
// frequency lies at (block width / 2, block height / 2); the absolute cosine coefficient; the
// absolute Walsh coefficient times 1000. FALSE for a missing or malformed DIB.
BOOL DibFftImage(HGLOBAL dib);
BOOL DibDctImage(HGLOBAL dib);
BOOL DibWalshImage(HGLOBAL dib);
