/*
 * Per-pixel raster-operation and alpha-blend kernels over single rows of 32-bit pixels. Rop2 and
 * Rop3 apply a raster operation bitwise to whole pixels: common codes come from a switch, and
 * every other code is decoded from its truth table. FillSpan and Rop3Span walk one row and take a
 * pen or pattern colour for each pixel. A pattern is tiled from the brush origin and may skip
 * masked cells. BlendSpan mixes a source row into a destination row in three stages, each starting
 * where the previous one stopped: eight-pixel AVX2 blocks when the processor has them, then
 * four-pixel SSE2 blocks, then one pixel at a time.
 */
#include "platform/gdi/SpanKernels.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/base/Diagnostics.h"
#include "platform/gdi/PixelOps.h"

namespace zurerer::gdi {

// Works on all 32 bits at once, so each channel and the top byte get the same bitwise operation.
// The switch only short-cuts codes whose result the truth-table decoding below would also give.
std::uint32_t Rop2(int rop2, std::uint32_t p, std::uint32_t d) {
  switch (rop2) {
    case 13: return p;            // R2_COPYPEN
    case 10: return ~(p ^ d);     // R2_NOTXORPEN
    case 7: return p ^ d;         // R2_XORPEN
    case 11: return d;            // R2_NOP
    case 6: return ~d;            // R2_NOT
    default: break;
  }
  // Bit i of (rop2 - 1) is the result for pen bit and destination bit (P ? 2 : 0) | (D ? 1 : 0).
  unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
  std::uint32_t r = 0;
  // Example: rop2 9 gives t = 8, so only the P-and-D term survives and the result is p & d. rop2
  // 13 gives t = 12, whose two terms combine to p. Because of the & 0xF mask, codes outside 1..16
  // wrap, so 17 gives t = 0 and a zero result.
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r;
}

// Uses the same scheme as Rop2 with three inputs. The switch returns frequent codes directly, and
// any other code is built from its eight truth-table bits.
std::uint32_t Rop3(std::uint8_t op, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (op) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x55: return ~d;
    case 0xA0: return p & d;
    case 0x5A: return p ^ d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    default: break;
  }
  // Bit index (P ? 4 : 0) | (S ? 2 : 0) | (D ? 1 : 0) of the op gives the result bit.
  std::uint32_t r = 0;
  // Each set bit i adds the pixel bits where P, S and D match that bit's pattern. Example: 0xCC
  // sets bits 2, 3, 6 and 7, all with the S bit (2) on. The four P/D combinations they cover add
  // up to s alone, which agrees with the switch above.
  for (int i = 0; i < 8; ++i) {
    if (!(op & (1u << i))) continue;
    std::uint32_t pm = (i & 4) ? p : ~p;
    std::uint32_t sm = (i & 2) ? s : ~s;
    std::uint32_t dm = (i & 1) ? d : ~d;
    r |= pm & sm & dm;
  }
  return r;
}

namespace {

// Taken in 64 bits: a brush origin from a document can be anywhere in the coordinate range.
int SpanPatternIndex(int v, int origin, int size) {
  // The C++ remainder takes the sign of the dividend, so a negative difference is folded up: v =
  // -3, origin 0, size 8 gives -3, then 5. size must be positive, which both span functions assert
  // before calling.
  long long m = (static_cast<long long>(v) - origin) % size;
  return static_cast<int>(m < 0 ? m + size : m);
}

}  // namespace

// Solid ink uses the pen colour for every pixel. Patterned ink reads cell (px, py) of a row-major
// pattern whose row pitch is patternWidth, and the skip mask has the same layout.
void FillSpan(const PixelTarget& target, int y, int x0, int x1, const SpanInk& ink) {
  if (x1 <= x0) return;
  ZASSERT(y >= 0 && y < target.height && x0 >= 0 && x1 <= target.width);
  ZASSERT(!ink.pattern || (ink.patternWidth > 0 && ink.patternHeight > 0));
  std::uint32_t* row = target.Row(y);
  if (!ink.pattern) {
    // Copy and not-xor pens avoid the per-pixel switch in Rop2; any other code goes through it.
    if (ink.rop2 == 13) {
      std::fill(row + x0, row + x1, ink.color);
    } else if (ink.rop2 == 10) {
      for (int x = x0; x < x1; ++x) row[x] = ~(ink.color ^ row[x]);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = Rop2(ink.rop2, ink.color, row[x]);
    }
    return;
  }
  int py = SpanPatternIndex(y, ink.originY, ink.patternHeight);
  const std::uint32_t* prow = ink.pattern + py * ink.patternWidth;
  const std::uint8_t* srow = ink.skip ? ink.skip + py * ink.patternWidth : nullptr;
  // px is computed once and then stepped with wrap-around, so the modulo is not taken per pixel.
  int px = SpanPatternIndex(x0, ink.originX, ink.patternWidth);
  for (int x = x0; x < x1; ++x) {
    // A cell marked in skip leaves the destination untouched, whatever the raster operation.
    if (!srow || !srow[px]) row[x] = Rop2(ink.rop2, prow[px], row[x]);
    if (++px == ink.patternWidth) px = 0;
  }
}

// src is indexed from the span start, so src[0] pairs with pixel x0. When src is nullptr the
// source operand is 0.
void Rop3Span(const PixelTarget& target, int y, int x0, int x1, const std::uint32_t* src,
              const SpanInk& pattern, std::uint8_t rop3) {
  if (x1 <= x0) return;
  ZASSERT(y >= 0 && y < target.height && x0 >= 0 && x1 <= target.width);
  ZASSERT(!pattern.pattern || (pattern.patternWidth > 0 && pattern.patternHeight > 0));
  std::uint32_t* row = target.Row(y);
  // An operation that is the source alone becomes a straight copy. Without a source it falls
  // through, and Rop3 returns 0 for it.
  if (rop3 == 0xCC && src) {
    std::copy(src, src + (x1 - x0), row + x0);
    return;
  }
  if (!pattern.pattern) {
    // Without a pattern, the single colour is P for every pixel; the ink's rop2 is not used here.
    for (int x = x0; x < x1; ++x) row[x] = Rop3(rop3, pattern.color, src ? src[x - x0] : 0, row[x]);
    return;
  }
  int py = SpanPatternIndex(y, pattern.originY, pattern.patternHeight);
  const std::uint32_t* prow = pattern.pattern + py * pattern.patternWidth;
  const std::uint8_t* srow = pattern.skip ? pattern.skip + py * pattern.patternWidth : nullptr;
  int px = SpanPatternIndex(x0, pattern.originX, pattern.patternWidth);
  for (int x = x0; x < x1; ++x) {
    // A transparent hatch's gaps keep the destination in pattern operations.
    if (!srow || !srow[px]) row[x] = Rop3(rop3, prow[px], src ? src[x - x0] : 0, row[x]);
    if (++px == pattern.patternWidth) px = 0;
  }
}

namespace {

#if defined(__SSE2__)
// Eight 16-bit lanes (two pixels) divided as DivUn8 does: the high half of (v + 128) * 257.
inline __m128i SpanDivUn8(__m128i v) {
  // Approximates v / 255, rounded to nearest, for v up to 255*255. Example: v = 65025 gives (65153
  // * 257) >> 16 = 255. v + 128 must fit an unsigned 16-bit lane, which 65153 does.
  return _mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Constant alpha, four pixels at a time in 16-bit lanes: s*a + d*(255-a) + 128 stays below 2^16.
// The top byte takes factor 0 for the source and 255 for the destination, which keeps it.
int SpanBlendConstant(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t a) {
  // In _mm_set_epi16 the last argument is lane 0, so lanes 3 and 7 hold the top bytes of the two
  // pixels in each half. There the source weight is 0 and the destination weight 255, which leaves
  // that byte as it was once divided.
  const auto fa = static_cast<short>(a), fna = static_cast<short>(255 - a);
  const __m128i fs = _mm_set_epi16(0, fa, fa, fa, 0, fa, fa, fa);
  const __m128i fd = _mm_set_epi16(255, fna, fna, fna, 255, fna, fna, fna);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  // Returns the number of pixels handled, a multiple of four; the caller blends the remaining zero
  // to three pixels.
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // Bytes are widened to 16-bit lanes against zero: the low half holds pixels 0 and 1, the high
    // half pixels 2 and 3. The saturating pack puts them back in the same order.
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), fs), _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), fd));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), fs), _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), fd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(SpanDivUn8(lo), SpanDivUn8(hi)));
  }
  return i;
}

// Two premultiplied pixels in 16-bit lanes: every channel (alpha too) becomes
// DivUn8(s*alpha) + DivUn8(d*(255 - sa)), sa the pixel's scaled alpha, cut at 255 by the pack.
inline __m128i SpanBlendPremultiplied(__m128i s, __m128i d, __m128i alpha) {
  // sc is every channel of the source scaled by the constant alpha, including the alpha lane.
  __m128i sc = SpanDivUn8(_mm_mullo_epi16(s, alpha));
  // Copies lane 3 of each four-lane pixel (its scaled alpha) across that pixel's four lanes, so
  // each destination channel is weighted by its own pixel's 255 - sa.
  __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sc, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m128i dc = SpanDivUn8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), sa)));
  return _mm_add_epi16(sc, dc);
}

int SpanBlendPerPixel(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = SpanBlendPremultiplied(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a);
    __m128i hi = SpanBlendPremultiplied(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  return i;
}
#else
// Without SSE2 these report zero pixels done, so BlendSpan handles the whole span in its scalar
// loops.
int SpanBlendConstant(std::uint32_t*, const std::uint32_t*, int, std::uint32_t) { return 0; }
int SpanBlendPerPixel(std::uint32_t*, const std::uint32_t*, int, std::uint32_t) { return 0; }
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same arithmetic eight pixels at a time where the processor has AVX2 (asked once, at run
// time). Unpacking and packing work within each 128-bit half, so the pixels come back in place.
#define ZURERER_SPAN_AVX2 __attribute__((target("avx2")))

ZURERER_SPAN_AVX2 inline __m256i SpanDivUn8Wide(__m256i v) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

ZURERER_SPAN_AVX2 int SpanBlendConstantWide(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t a) {
  const auto fa = static_cast<short>(a), fna = static_cast<short>(255 - a);
  // The sixteen lanes repeat the SSE2 weights for four pixels; the top byte is again weighted 0
  // for the source and 255 for the destination.
  const __m256i fs = _mm256_set_epi16(0, fa, fa, fa, 0, fa, fa, fa, 0, fa, fa, fa, 0, fa, fa, fa);
  const __m256i fd = _mm256_set_epi16(255, fna, fna, fna, 255, fna, fna, fna, 255, fna, fna, fna, 255, fna, fna, fna);
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  // Handles blocks of eight pixels and returns how many it covered, a multiple of eight.
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), fs),
                                  _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), fd));
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), fs),
                                  _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), fd));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(SpanDivUn8Wide(lo), SpanDivUn8Wide(hi)));
  }
  return i;
}

ZURERER_SPAN_AVX2 inline __m256i SpanBlendPremultipliedWide(__m256i s, __m256i d, __m256i alpha) {
  __m256i sc = SpanDivUn8Wide(_mm256_mullo_epi16(s, alpha));
  __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sc, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m256i dc = SpanDivUn8Wide(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), sa)));
  return _mm256_add_epi16(sc, dc);
}

ZURERER_SPAN_AVX2 int SpanBlendPerPixelWide(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = SpanBlendPremultipliedWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), a);
    __m256i hi = SpanBlendPremultipliedWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

bool SpanHasAvx2() {
  // The function-local static is initialised on the first call only, so the processor is queried
  // once per process.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
// Where the AVX2 versions are not built, these return zero and SpanHasAvx2 reports false, leaving
// the work to the SSE2 and scalar stages.
int SpanBlendConstantWide(std::uint32_t*, const std::uint32_t*, int, std::uint32_t) { return 0; }
int SpanBlendPerPixelWide(std::uint32_t*, const std::uint32_t*, int, std::uint32_t) { return 0; }
bool SpanHasAvx2() { return false; }
#endif

}  // namespace

// Each stage returns the pixels it finished, and the next stage starts at that offset. Example: n
// = 13 with AVX2 and SSE2 gives 8 from the wide kernel, 4 from the SSE2 kernel and 1 from the
// scalar loop.
void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha,
               bool perPixelAlpha) {
  ZASSERT(n >= 0 && (n == 0 || (dst && src)));
  const bool wide = SpanHasAvx2();
  if (!perPixelAlpha) {
    int done = wide ? SpanBlendConstantWide(dst, src, n, alpha) : 0;
    done += SpanBlendConstant(dst + done, src + done, n - done, alpha);
    // Pixels left after the vector stages go through BlendPixel one at a time.
    for (int i = done; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i], alpha);
    return;
  }
  int done = wide ? SpanBlendPerPixelWide(dst, src, n, alpha) : 0;
  done += SpanBlendPerPixel(dst + done, src + done, n - done, alpha);
  for (int i = done; i < n; ++i) {
    std::uint32_t s = src[i], d = dst[i];
    // Premultiplied source: d = s*alpha/255 + d*(255 - A*alpha/255)/255.
    std::uint32_t sa = DivUn8((s >> 24) * alpha);
    auto ch = [&](int shift) {
      std::uint32_t sc = DivUn8(((s >> shift) & 0xFF) * alpha);
      std::uint32_t dc = DivUn8(((d >> shift) & 0xFF) * (255 - sa));
      return std::min<std::uint32_t>(255, sc + dc);
    };
    // The result alpha is composited the same way as the colour channels, and std::min keeps each
    // value within a byte.
    std::uint32_t a = std::min<std::uint32_t>(255, sa + DivUn8((d >> 24) * (255 - sa)));
    dst[i] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
  }
}

}  // namespace zurerer::gdi
