// Compresses a member into the code stream that Expand (expander.h) reads.
#pragma once
#include <cstdint>
#include <vector>

// The compressed member, 9-byte head included. The escape is the byte value
// the data uses least; back-references reach up to 16 MiB back and copy up
// to 8195 bytes, and are used only where they are shorter than the bytes
// they stand for.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& data);
