// The expander of compressed archive members, on its own: the input is a
// compressed member, head included. Whatever it expands to has exactly the
// size its head announces.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/expander.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> packed(data, data + size);
  std::string why;
  std::optional<std::vector<uint8_t>> out = Expand(packed, &why);
  if (out && out->size() != ExpandedSizeOf(packed)) __builtin_trap();
  if (!out && why.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
