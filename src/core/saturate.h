// The game's money, NP, sales and counters are 32-bit, as the save file keeps
// them. Sums and products of table values go through these helpers, so that
// an absurd table or a very long game stops at the edge instead of wrapping
// round to a negative fortune.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// A real value as an int32, its fraction dropped (as a plain conversion
// does), held within the int32 range; not-a-number counts as 0.
inline int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// a + b held within the int32 range.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}
