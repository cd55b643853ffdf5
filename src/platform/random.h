// Random numbers of the game: one 32-bit Mersenne Twister (MT19937) for the
// whole run.
#pragma once
#include <cstdint>

// A uniformly distributed integer from 0 to n inclusive: the 32-bit output x
// of the generator scaled as (x * (n + 1)) >> 32.
int RandomUpTo(int n);
// Reseeds the generator.
void SeedRandom(uint32_t seed);
