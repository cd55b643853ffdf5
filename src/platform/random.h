// Random numbers of the game: one 32-bit Mersenne Twister (MT19937) for the
// whole run, and a second one that only gives the values it is reseeded with.
#pragma once
#include <cstdint>

// A uniformly distributed integer from 0 to n inclusive: the 32-bit output x
// of the generator scaled as (x * (n + 1)) >> 32.
int RandomUpTo(int n);
// Seeds the run: the generator with `seed`, and the stream of reseed values
// from it too.
void SeedRandom(uint32_t seed);
// Reseeds the generator with a value 0..114514 of the stream of reseed
// values. The feeders and the customers' orders reseed it this way between
// their draws. Taking that value from the generator itself would make each
// seed a function of the last, and on the floor, where nothing else draws
// between two frames, that map falls within a minute into a short cycle that
// pours the same materials for ever.
void ReseedRandom();
