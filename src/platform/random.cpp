#include "platform/random.h"

#include <random>

namespace {
std::mt19937 generator;
}

int RandomUpTo(int n) {
  uint64_t x = generator();
  return static_cast<int>((x * (static_cast<uint64_t>(n) + 1)) >> 32);
}

void SeedRandom(uint32_t seed) { generator.seed(seed); }
