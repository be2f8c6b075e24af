/*
 * Computes Fourier, cosine and Walsh transforms of power-of-two sequences and shows them as
 * pictures. TransformFftInPlace is the shared radix-2 kernel. Fft, InverseFft, Dct and InverseDct
 * run it on a working vector, so the input and output arrays may be the same. The picture path
 * runs TransformImage through DibWorkOnTrueColourRows into TransformRows. TransformRows turns the
 * rows to grey, transforms the block's rows and then its columns with the given line function,
 * shades each coefficient and writes the grey values back.
 */
#include "pictures/DibTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <new>
#include <vector>

#include "pictures/DibTrueColourRows.h"
#include "pictures/PictureBuffer.h"
#include "platform/gdi/DibFormat.h"

namespace {

// An exponent of 24 allows sequences of up to 16,777,216 entries.
constexpr int kMaxExponent = 24;

bool TransformLengthOk(const void* in, const void* out, int exponent) {
  return in && out && exponent >= 0 && exponent <= kMaxExponent;
}

void TransformFftInPlace(std::vector<Complex>& data, int exponent) {
  const std::size_t n = std::size_t{1} << exponent;
  // Bit-reversal permutation: j is kept as the bit-reversed i by adding 1 from the top bit down,
  // and swapping only when i < j moves each pair once (n = 8: 1 with 4, 3 with 6).
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j |= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Butterflies for lengths 2, 4, ..., n; each twiddle e^(-2 pi i k / length) is computed once and
  // used for every block of that length.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::size_t half = length / 2;
    for (std::size_t k = 0; k < half; ++k) {
      const Complex w = std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(length));
      for (std::size_t i = 0; i < n; i += length) {
        const Complex u = data[i + k], v = ComplexMultiply(data[i + k + half], w);
        data[i + k] = ComplexAdd(u, v);
        data[i + k + half] = ComplexSubtract(u, v);
      }
    }
  }
}

// The grey picture of one transform: `transform` turns one row or column of the block (length 2^e)
// into coefficients, `shade` a coefficient into its grey value; `centre` exchanges the quadrants.
using TransformLine = std::function<void(std::vector<Complex>& line, int exponent)>;
using TransformShade = std::function<BYTE(Complex coefficient)>;

void TransformRows(const DibHandleLock& rows, const TransformLine& transform, const TransformShade& shade,
                   bool centre) {
  const int width = rows.width(), height = rows.height();
  std::vector<BYTE> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  RgbRowsToGrey(rows.bits(), grey.data(), width, height);
  int we = 0, he = 0;
  while ((2 << we) <= width) ++we;
  while ((2 << he) <= height) ++he;
  const int bw = 1 << we, bh = 1 << he;
  // Block row j is the picture's row j from the top, stored as row height - 1 - j.
  auto greyAt = [&](int x, int j) -> BYTE& {
    return grey[static_cast<std::size_t>(height - 1 - j) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  };
  std::vector<Complex> block(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
  for (int j = 0; j < bh; ++j)
    for (int x = 0; x < bw; ++x) block[static_cast<std::size_t>(j) * bw + x] = greyAt(x, j);
  // Sized for the larger side: the row pass assigns bw values and the column pass resizes it to
  // bh.
  std::vector<Complex> line(static_cast<std::size_t>(std::max(bw, bh)));
  for (int j = 0; j < bh; ++j) {
    line.assign(block.begin() + j * bw, block.begin() + (j + 1) * bw);
    transform(line, we);
    std::copy(line.begin(), line.end(), block.begin() + j * bw);
  }
  for (int x = 0; x < bw; ++x) {
    line.resize(static_cast<std::size_t>(bh));
    for (int j = 0; j < bh; ++j) line[static_cast<std::size_t>(j)] = block[static_cast<std::size_t>(j) * bw + x];
    transform(line, he);
    for (int j = 0; j < bh; ++j) block[static_cast<std::size_t>(j) * bw + x] = line[static_cast<std::size_t>(j)];
  }
  // Cleared so that pixels outside the block come out black.
  std::fill(grey.begin(), grey.end(), BYTE{0});
  for (int j = 0; j < bh; ++j)
    for (int x = 0; x < bw; ++x) {
      // Centring shifts by half the block and wraps, so with bw = 256 column 0 is written to
      // column 128.
      const int tx = centre ? (x + bw / 2) % bw : x, tj = centre ? (j + bh / 2) % bh : j;
      greyAt(tx, tj) = shade(block[static_cast<std::size_t>(j) * bw + x]);
    }
  GreyRowsToRgb(grey.data(), rows.bits(), width, height);
}

BOOL TransformImage(HGLOBAL dib, const TransformLine& transform, const TransformShade& shade, bool centre) {
  // The block of a large picture takes 16 bytes a pixel: when that memory is not there the picture
  // is left as it is and the transform fails.
  bool enoughMemory = true;
  // Catching bad_alloc inside the callback lets DibWorkOnTrueColourRows return normally and free
  // its 24-bit copy; TransformRows allocates everything before it writes to the rows.
  const bool worked = DibWorkOnTrueColourRows(dib, [&](const DibHandleLock& rows) {
    try {
      TransformRows(rows, transform, shade, centre);
    } catch (const std::bad_alloc&) {
      enoughMemory = false;
    }
  });
  return worked && enoughMemory;
}

// Callers pass magnitudes, which are never negative; fractions are truncated and values above 255
// become 255.
BYTE TransformLimit(double v) { return static_cast<BYTE>(std::min(v, 255.0)); }

}  // namespace

Complex ComplexAdd(Complex a, Complex b) { return {a.real() + b.real(), a.imag() + b.imag()}; }

Complex ComplexSubtract(Complex a, Complex b) { return {a.real() - b.real(), a.imag() - b.imag()}; }

Complex ComplexMultiply(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

bool Fft(const Complex* in, Complex* out, int exponent) {
  if (!TransformLengthOk(in, out, exponent)) return false;
  // The working copy lets `out` be the same array as `in`.
  std::vector<Complex> data(in, in + (std::size_t{1} << exponent));
  TransformFftInPlace(data, exponent);
  std::copy(data.begin(), data.end(), out);
  return true;
}

bool InverseFft(const Complex* in, Complex* out, int exponent) {
  if (!TransformLengthOk(in, out, exponent)) return false;
  const std::size_t n = std::size_t{1} << exponent;
  std::vector<Complex> data(n);
  // The inverse uses conj(FFT(conj(x))) / n, so the forward kernel serves both directions.
  for (std::size_t i = 0; i < n; ++i) data[i] = std::conj(in[i]);
  TransformFftInPlace(data, exponent);
  for (std::size_t i = 0; i < n; ++i) out[i] = std::conj(data[i]) / static_cast<double>(n);
  return true;
}

bool Dct(const double* in, double* out, int exponent) {
  if (!TransformLengthOk(in, out, exponent)) return false;
  const std::size_t n = std::size_t{1} << exponent;
  // Zero-padded to 2n, so data[k] = sum of x_i e^(-2 pi i k i / 2n).
  std::vector<Complex> data(2 * n);
  for (std::size_t i = 0; i < n; ++i) data[i] = in[i];
  TransformFftInPlace(data, exponent + 1);
  out[0] = data[0].real() / std::sqrt(static_cast<double>(n));
  const double scale = std::sqrt(2.0 / static_cast<double>(n));
  for (std::size_t k = 1; k < n; ++k) {
    const double angle = std::numbers::pi * static_cast<double>(k) / (2.0 * static_cast<double>(n));
    // The real part of data[k] e^(-i pi k / 2n) is the sum of x_i cos(pi k (2i + 1) / 2n); it is
    // scaled by sqrt(2/n), and by sqrt(1/n) for k = 0, which makes the transform orthonormal.
    out[k] = (data[k].real() * std::cos(angle) + data[k].imag() * std::sin(angle)) * scale;
  }
  return true;
}

bool InverseDct(const double* in, double* out, int exponent) {
  if (!TransformLengthOk(in, out, exponent)) return false;
  const std::size_t n = std::size_t{1} << exponent;
  // x[i] = the real part of the sum over k of w_k X_k e^(i pi k (2i + 1) / 2n): a Fourier transform
  // of twice the length of the conjugated, turned coefficients.
  std::vector<Complex> data(2 * n);
  for (std::size_t k = 0; k < n; ++k) {
    const double weight = k == 0 ? std::sqrt(1.0 / static_cast<double>(n)) : std::sqrt(2.0 / static_cast<double>(n));
    const double angle = std::numbers::pi * static_cast<double>(k) / (2.0 * static_cast<double>(n));
    data[k] = std::conj(Complex(in[k] * weight * std::cos(angle), in[k] * weight * std::sin(angle)));
  }
  TransformFftInPlace(data, exponent + 1);
  // Conjugation leaves the real part unchanged, so the real part is taken without conjugating
  // back.
  for (std::size_t i = 0; i < n; ++i) out[i] = data[i].real();
  return true;
}

bool Walsh(const double* in, double* out, int exponent) {
  if (!TransformLengthOk(in, out, exponent)) return false;
  const std::size_t n = std::size_t{1} << exponent;
  std::vector<double> data(in, in + n);
  // In-place butterflies on pairs half apart, in natural order: n = 2 turns [a, b] into [(a+b)/2,
  // (a-b)/2] after the division.
  for (std::size_t half = 1; half < n; half <<= 1)
    for (std::size_t i = 0; i < n; i += 2 * half)
      for (std::size_t k = i; k < i + half; ++k) {
        const double a = data[k], b = data[k + half];
        data[k] = a + b;
        data[k + half] = a - b;
      }
  for (std::size_t i = 0; i < n; ++i) out[i] = data[i] / static_cast<double>(n);
  return true;
}

bool InverseWalsh(const double* in, double* out, int exponent) {
  if (!Walsh(in, out, exponent)) return false;
  const std::size_t n = std::size_t{1} << exponent;
  // Walsh applied twice gives x / n, so multiplying one application by n undoes Walsh.
  for (std::size_t i = 0; i < n; ++i) out[i] *= static_cast<double>(n);
  return true;
}

void RgbRowsToGrey(const BYTE* rows, BYTE* grey, int width, int height) {
  // Source rows are padded to 4 bytes; the grey plane has exactly `width` bytes a row.
  const std::size_t rowBytes = static_cast<std::size_t>(zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), 24));
  for (int y = 0; y < height; ++y) {
    const BYTE* row = rows + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      const BYTE* p = row + x * 3;
      // Pixels are stored blue, green, red, so p[2] is red; white gives 255 x 1.0 + 0.1, which
      // truncates to 255.
      grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          static_cast<BYTE>(0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0] + 0.1);
    }
  }
}

void GreyRowsToRgb(const BYTE* grey, BYTE* rows, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), 24));
  for (int y = 0; y < height; ++y) {
    BYTE* row = rows + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      const BYTE v = grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = v;
    }
  }
}

BOOL DibFftImage(HGLOBAL dib) {
  // The magnitude is divided by 100 so that more than the zero frequency shows; a 256 x 256 white
  // block has a zero-frequency magnitude of about 167,000, which is limited to 255.
  return TransformImage(
      dib, [](std::vector<Complex>& line, int e) { Fft(line.data(), line.data(), e); },
      [](Complex c) { return TransformLimit(std::abs(c) / 100); }, true);
}

BOOL DibDctImage(HGLOBAL dib) {
  return TransformImage(
      dib,
      [](std::vector<Complex>& line, int e) {
        std::vector<double> values(line.size());
        // Grey inputs are real, so only the real parts are transformed.
        for (std::size_t i = 0; i < line.size(); ++i) values[i] = line[i].real();
        Dct(values.data(), values.data(), e);
        for (std::size_t i = 0; i < line.size(); ++i) line[i] = values[i];
      },
      [](Complex c) { return TransformLimit(std::fabs(c.real())); }, false);
}

BOOL DibWalshImage(HGLOBAL dib) {
  return TransformImage(
      dib,
      [](std::vector<Complex>& line, int e) {
        std::vector<double> values(line.size());
        for (std::size_t i = 0; i < line.size(); ++i) values[i] = line[i].real();
        Walsh(values.data(), values.data(), e);
        for (std::size_t i = 0; i < line.size(); ++i) line[i] = values[i];
      },
      [](Complex c) { return TransformLimit(std::fabs(c.real()) * 1000); }, false);
}
