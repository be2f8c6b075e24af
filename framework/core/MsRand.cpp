/*
 * One shared state, which starts at 1 until ms_srand sets it; each ms_rand call advances it and
 * returns 15 bits.
 */
#include "framework/core/MsRand.h"

namespace {

unsigned int& MsRandState() {
  static unsigned int state = 1;
  return state;
}

}  // namespace

int ms_rand() {
  unsigned int& state = MsRandState();
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void ms_srand(unsigned int seed) { MsRandState() = seed; }
