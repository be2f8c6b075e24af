// Integer division with a stated rounding, and narrowing that saturates. Written once here so an
// overflow fix lands everywhere; the templates also take __int128 for 128-bit intermediates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/base/WinTypes.h"

namespace zurerer {

// num / den rounded towards minus infinity; den != 0.
template <class T>
constexpr T FloorDiv(T num, T den) {
  T q = num / den;
  return (num % den != 0 && (num < 0) != (den < 0)) ? q - 1 : q;
}

// num / den rounded towards plus infinity; den != 0.
template <class T>
constexpr T CeilDiv(T num, T den) {
  T q = num / den;
  return (num % den != 0 && (num < 0) == (den < 0)) ? q + 1 : q;
}

// num / den rounded to nearest, halves away from zero; den != 0.
template <class T>
constexpr T RoundDiv(T num, T den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

// A value brought into the range of a narrower integer type, cut at its ends.
template <class To, class From>
constexpr To Saturate(From v) {
  const From lo = static_cast<From>(std::numeric_limits<To>::min());
  const From hi = static_cast<From>(std::numeric_limits<To>::max());
  return static_cast<To>(v < lo ? lo : v > hi ? hi : v);
}

// A 64-bit value in the range of a 32-bit LONG (a rectangle side, a coordinate).
constexpr LONG SaturateLong(long long v) { return Saturate<LONG>(v); }

}  // namespace zurerer
