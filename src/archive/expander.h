// Compressed members. After a 9-byte head (uint32 expanded size, uint32
// compressed size with the head, the escape byte) comes a code stream:
//
//   any byte but the escape        itself
//   escape, escape                 one escape byte
//   escape, c                      a back-reference: e = c - 1 when c is
//                                  above the escape, else c; the length is
//                                  (e >> 3) + 4, or with bit 2 of e set
//                                  ((e >> 3) | (next byte << 5)) + 4; the
//                                  low two bits of e give the width of the
//                                  distance that follows (1..3 bytes), and
//                                  the distance is that value + 1: copy the
//                                  length from that far back in the output,
//                                  byte by byte, so a copy may overlap itself
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Expands a compressed member (head included). Every code is checked: a
// back-reference before the start of the output, output beyond the expanded
// size, a stream that stops inside a code or short of the expanded size give
// nothing, with the reason in *why.
std::optional<std::vector<uint8_t>> Expand(const std::vector<uint8_t>& packed, std::string* why);

// The expanded size a compressed member's head announces (0 when the data
// is shorter than the head).
uint32_t ExpandedSizeOf(const std::vector<uint8_t>& packed);
