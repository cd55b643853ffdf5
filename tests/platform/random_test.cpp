#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "platform/random.h"

TEST(RandomTest, ScalesTheMersenneTwisterOutput) {
  SeedRandom(20261213);
  std::mt19937 reference(20261213);
  const int bounds[] = {0, 1, 2, 3, 7, 99, 4799, 65535, 2147483646};
  for (int round = 0; round < 200; ++round) {
    int n = bounds[round % 9];
    uint64_t x = reference();
    EXPECT_EQ(RandomUpTo(n), static_cast<int>((x * (static_cast<uint64_t>(n) + 1)) >> 32)) << n;
  }
}

TEST(RandomTest, StaysWithinZeroToNAndReachesBothEnds) {
  SeedRandom(7);
  bool low = false, high = false;
  for (int i = 0; i < 1000; ++i) {
    int r = RandomUpTo(5);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 5);
    low |= r == 0;
    high |= r == 5;
    ASSERT_EQ(RandomUpTo(0), 0);
  }
  EXPECT_TRUE(low && high);
}

// The generator reseeded again and again with nothing drawn in between, as
// on an idle floor: the values it then gives do not fall into a cycle, and
// a run seeded alike reseeds alike.
TEST(RandomTest, ReseedingKeepsGivingNewValuesAndFollowsTheSeed) {
  auto run = [](uint32_t seed) {
    SeedRandom(seed);
    std::vector<int> firsts;
    for (int i = 0; i < 20000; ++i) {
      ReseedRandom();
      firsts.push_back(RandomUpTo(114514));
    }
    return firsts;
  };
  const std::vector<int> one = run(1);
  EXPECT_GT(std::set<int>(one.begin(), one.end()).size(), 15000u);
  EXPECT_EQ(run(1), one);
  EXPECT_NE(run(2), one);
}
