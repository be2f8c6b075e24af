/*
 * Rounds the 64-bit product's quotient half away from zero. For example, 5*3/2 gives product 15,
 * quotient 7 and remainder 1; since 2*1 >= 2, the result is 8. For -5*3/2 the signs differ, so the
 * result is -8.
 */
#include "platform/base/Arithmetic.h"

#include <climits>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  long long product = static_cast<long long>(number) * numerator;
  long long quotient = product / denominator;
  long long remainder = product % denominator;
  long long absRemainder = remainder < 0 ? -remainder : remainder;
  long long absDenominator = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
  if (2 * absRemainder >= absDenominator) quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
  if (quotient > INT_MAX || quotient < INT_MIN) return -1;
  return static_cast<int>(quotient);
}
