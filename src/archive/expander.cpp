/*
 * Decodes the code stream described in expander.h. The head is read and its compressed size must
 * equal the buffer's size. The stream is then walked, appending literals, doubled escapes, or
 * copies from earlier output. Every write is checked against the announced expanded size, so bad
 * input fails with a reason instead of growing or reading out of range. The output must reach
 * exactly that size.
 */
#include "archive/expander.h"

#include <algorithm>

#include "archive/archive_format.h"
#include "archive/byte_order.h"

namespace {

// No more is set aside up front, however large a damaged head says the
// member is; the output grows as it is really written.
constexpr size_t RESERVE_LIMIT = 64u << 20;

}  // namespace

uint32_t ExpandedSizeOf(const std::vector<uint8_t>& packed) {
  // Reads the head only, without checking it against the data.
  return packed.size() < PACKED_HEAD_SIZE ? 0 : ReadU32(packed.data());
}

std::optional<std::vector<uint8_t>> Expand(const std::vector<uint8_t>& packed, std::string* why) {
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (packed.size() < PACKED_HEAD_SIZE) return fail("compressed data shorter than its head");
  const uint32_t expanded = ReadU32(packed.data());
  const uint32_t total = ReadU32(packed.data() + 4);
  const uint8_t escape = packed[8];
  if (total != packed.size())
    return fail("its head gives a compressed size of " + std::to_string(total) + " for " +
                std::to_string(packed.size()) + " bytes");

  std::vector<uint8_t> out;
  out.reserve(std::min<size_t>(expanded, RESERVE_LIMIT));
  size_t at = PACKED_HEAD_SIZE;
  // Fetches the next stream byte, returning false once the announced total is reached.
  auto next = [&](uint8_t* b) {
    if (at >= total) return false;
    *b = packed[at++];
    return true;
  };
  while (at < total) {
    uint8_t b = packed[at++];
    if (b != escape) {
      if (out.size() >= expanded) return fail("expands beyond its size " + std::to_string(expanded));
      out.push_back(b);
      continue;
    }
    uint8_t c;
    if (!next(&c)) return fail("code stream ends inside a code");
    if (c == escape) {
      if (out.size() >= expanded) return fail("expands beyond its size " + std::to_string(expanded));
      out.push_back(escape);
      continue;
    }
    // Undoes the writer's skip over the escape value.
    uint32_t e = c > escape ? c - 1u : c;
    uint32_t length = e >> 3;
    if (e & 4) {
      uint8_t x;
      if (!next(&x)) return fail("code stream ends inside a code");
      length |= uint32_t{x} << 5;
    }
    length += 4;
    uint32_t width = (e & 3) + 1;
    // e & 3 == 3 would ask for a 4-byte distance, which the format does not use.
    if (width > 3) return fail("back-reference with a 4-byte distance");
    uint32_t distance = 0;
    for (uint32_t i = 0; i < width; ++i) {
      uint8_t d;
      if (!next(&d)) return fail("code stream ends inside a code");
      distance |= uint32_t{d} << (8 * i);
    }
    distance += 1;
    if (distance > out.size())
      return fail("back-reference " + std::to_string(distance) + " bytes back from byte " +
                  std::to_string(out.size()));
    // Cannot underflow: out.size() is kept at or below expanded.
    if (length > expanded - out.size())
      return fail("expands beyond its size " + std::to_string(expanded));
    size_t from = out.size() - distance;
    // Copies byte by byte by index, so an overlapping copy repeats itself: distance 1, length 5
    // writes the last byte five more times.
    for (uint32_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
  // A stream that ends early fails here.
  if (out.size() != expanded)
    return fail("expands to " + std::to_string(out.size()) + " bytes instead of " +
                std::to_string(expanded));
  return out;
}
