// Little-endian integers of the archive format.
#pragma once
#include <cstdint>
#include <vector>

// Lowest byte first: {0x34, 0x12} reads as 0x1234.
inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
// p[0..3] give the low half and p[4..7] the high half.
inline uint64_t ReadU64(const uint8_t* p) { return ReadU32(p) | (uint64_t{ReadU32(p + 4)} << 32); }

inline void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void WriteU64(uint8_t* p, uint64_t v) {
  WriteU32(p, static_cast<uint32_t>(v));
  WriteU32(p + 4, static_cast<uint32_t>(v >> 32));
}
// Grows the vector by four bytes; the Write functions need the room to exist already.
inline void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t b[4];
  WriteU32(b, v);
  out.insert(out.end(), b, b + 4);
}
