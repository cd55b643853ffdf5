#include "platform/random.h"

#include <random>

namespace {
constexpr uint64_t RESEED_RANGE = 114514;  // reseed values run 0..this
std::mt19937 generator;
// Seeded from the run's seed mixed with a constant, so that its values do
// not repeat the generator's own first draws.
std::mt19937 reseeds;
// A reseed is kept until the next draw: seeding fills the generator's 624
// words, and the floor reseeds on every frame whether anything draws or
// not. A seed set over by another before any draw never mattered.
bool reseedWaiting = false;
uint32_t waitingSeed = 0;
}  // namespace

int RandomUpTo(int n) {
  if (reseedWaiting) {
    generator.seed(waitingSeed);
    reseedWaiting = false;
  }
  uint64_t x = generator();
  return static_cast<int>((x * (static_cast<uint64_t>(n) + 1)) >> 32);
}

void SeedRandom(uint32_t seed) {
  generator.seed(seed);
  reseedWaiting = false;
  std::seed_seq mixed{seed, 0x7265u};
  reseeds.seed(mixed);
}

void ReseedRandom() {
  uint64_t x = reseeds();
  waitingSeed = static_cast<uint32_t>((x * (RESEED_RANGE + 1)) >> 32);
  reseedWaiting = true;
}
