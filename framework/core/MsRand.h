// The pseudo-random numbers of the platform's C runtime: the same linear congruential generator
// and the same range (0..0x7FFF), so code written for that range neither overflows nor changes
// its distribution here.
#pragma once

constexpr int MS_RAND_MAX = 0x7FFF;

// state = state * 214013 + 2531011; the result is bits 16..30 of the new state.
int ms_rand();
void ms_srand(unsigned int seed);
