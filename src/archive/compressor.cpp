/*
 * Greedy back-reference compressor. Each position with four bytes left is hashed into newest-first
 * chains (head, previous). At each position up to CHAIN_LIMIT earlier candidates are compared, and
 * the longest match that is cheaper than its literals is emitted as an escape code. Otherwise a
 * literal is emitted, doubled when it equals the escape. The escape is the data's least used byte,
 * which keeps those doublings rare. The 9-byte head is filled in last, once the sizes are known.
 */
#include "archive/compressor.h"

#include <algorithm>
#include <array>

#include "archive/archive_format.h"
#include "archive/byte_order.h"

namespace {

constexpr uint32_t MIN_LENGTH = 4;
// The length value is 5 bits in the code byte plus 8 in the extra byte, 8191 at most, and is
// stored minus MIN_LENGTH.
constexpr uint32_t MAX_LENGTH = (255u << 5 | 31u) + MIN_LENGTH;  // 8195
constexpr uint32_t SHORT_LENGTHS = 32;                           // lengths without the extra byte
// Three distance bytes hold distance − 1 up to 0xFFFFFF.
constexpr uint32_t MAX_DISTANCE = 1u << 24;
constexpr int HASH_BITS = 16;
constexpr int CHAIN_LIMIT = 48;  // candidates tried at each position
constexpr int32_t NONE = -1;

// Multiplies the next four bytes and keeps the top HASH_BITS bits as a head-table index.
uint32_t Hash(const uint8_t* p) {
  uint32_t v = ReadU32(p);
  return (v * 2654435761u) >> (32 - HASH_BITS);
}

uint32_t DistanceWidth(uint32_t distance) {
  uint32_t v = distance - 1;
  // The width is taken from distance − 1: distance 256 needs 1 byte, distance 257 needs 2.
  return v < 0x100 ? 1 : v < 0x10000 ? 2 : 3;
}

// Bytes a back-reference takes in the stream.
uint32_t CodeSize(uint32_t length, uint32_t distance) {
  // Escape, code byte, optional length byte, then the distance bytes: length 40 at distance 300
  // costs 2 + 1 + 2 = 5.
  return 2 + (length - MIN_LENGTH >= SHORT_LENGTHS ? 1 : 0) + DistanceWidth(distance);
}

uint8_t LeastUsedByte(const std::vector<uint8_t>& data) {
  std::array<size_t, 256> counts{};
  for (uint8_t b : data) ++counts[b];
  // On ties the lowest value wins, and a value absent from the data has count 0.
  size_t best = 0;
  for (size_t v = 1; v < 256; ++v)
    if (counts[v] < counts[best]) best = v;
  return static_cast<uint8_t>(best);
}

void PutLiteral(std::vector<uint8_t>& out, uint8_t b, uint8_t escape) {
  out.push_back(b);
  if (b == escape) out.push_back(escape);
}

void PutReference(std::vector<uint8_t>& out, uint32_t length, uint32_t distance, uint8_t escape) {
  uint32_t lengthValue = length - MIN_LENGTH;
  uint32_t width = DistanceWidth(distance);
  // The low two bits are width − 1, bit 2 flags the extra length byte, and bits 3–7 are the low
  // five bits of the length value. For length 40 the value is 36: the flag is set, the bits hold
  // 4, and the extra byte is 1.
  uint32_t e = (width - 1) | ((lengthValue & 31) << 3);
  bool extra = lengthValue >= SHORT_LENGTHS;
  if (extra) e |= 4;
  // The code byte skips the escape's own value: e at or above it moves up
  // one (e never exceeds 254, as the distance width is at most 3).
  out.push_back(escape);
  out.push_back(static_cast<uint8_t>(e >= escape ? e + 1 : e));
  if (extra) out.push_back(static_cast<uint8_t>(lengthValue >> 5));
  // The distance is stored as distance − 1, lowest byte first.
  uint32_t v = distance - 1;
  for (uint32_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  const uint8_t escape = LeastUsedByte(data);
  std::vector<uint8_t> out(PACKED_HEAD_SIZE);
  out.reserve(data.size() / 2 + PACKED_HEAD_SIZE);

  const size_t n = data.size();
  std::vector<int32_t> head(size_t{1} << HASH_BITS, NONE);
  std::vector<int32_t> previous(n, NONE);
  auto remember = [&](size_t pos) {
    // Tails shorter than four bytes are not hashed, as Hash reads four bytes.
    if (pos + MIN_LENGTH > n) return;
    uint32_t h = Hash(&data[pos]);
    previous[pos] = head[h];
    head[h] = static_cast<int32_t>(pos);
  };

  size_t pos = 0;
  while (pos < n) {
    uint32_t bestLength = 0, bestDistance = 0;
    if (pos + MIN_LENGTH <= n) {
      // Capped at the remaining bytes, so the comparison stays in range; cand < pos keeps cand +
      // length in range too.
      size_t limit = std::min<size_t>(MAX_LENGTH, n - pos);
      int tries = CHAIN_LIMIT;
      for (int32_t cand = head[Hash(&data[pos])]; cand != NONE && tries-- > 0;
           cand = previous[cand]) {
        size_t distance = pos - static_cast<size_t>(cand);
        // Chains run newest to oldest, so once one candidate is too far, every later one is too.
        if (distance > MAX_DISTANCE) break;
        size_t length = 0;
        while (length < limit && data[cand + length] == data[pos + length]) ++length;
        if (length < MIN_LENGTH) continue;
        // Worth it only if shorter than the literals, counting escapes (a
        // code takes at most 6 bytes, so longer copies always are).
        uint32_t cost = CodeSize(static_cast<uint32_t>(length), static_cast<uint32_t>(distance));
        if (length <= 6) {
          size_t literal = 0;
          for (size_t i = 0; i < length; ++i) literal += data[pos + i] == escape ? 2 : 1;
          // Four bytes at distance 300 cost 4, the same as four non-escape literals, so that match
          // is skipped.
          if (cost >= literal) continue;
        }
        // Among equal lengths, the cheaper code (usually the nearer match) is kept.
        if (length > bestLength ||
            (length == bestLength && CodeSize(bestLength, bestDistance) > cost)) {
          bestLength = static_cast<uint32_t>(length);
          bestDistance = static_cast<uint32_t>(distance);
        }
        if (length == limit) break;
      }
    }
    if (bestLength == 0) {
      PutLiteral(out, data[pos], escape);
      remember(pos);
      ++pos;
      continue;
    }
    PutReference(out, bestLength, bestDistance, escape);
    // Every copied position is hashed too, so later matches can start inside this copy.
    for (uint32_t i = 0; i < bestLength; ++i) remember(pos + i);
    pos += bestLength;
  }

  // The stored compressed size counts the 9-byte head.
  WriteU32(&out[0], static_cast<uint32_t>(n));
  WriteU32(&out[4], static_cast<uint32_t>(out.size()));
  out[8] = escape;
  return out;
}
