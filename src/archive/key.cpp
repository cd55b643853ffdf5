#include "archive/key.h"

namespace {

// Without a key string every byte starts as this one.
constexpr uint8_t FILLER = 0xAA;
// Every byte of the fallback key.
constexpr uint8_t FALLBACK = 0x00;

uint8_t Complement(uint8_t b) { return static_cast<uint8_t>(~b); }
uint8_t SwapHalves(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }
uint8_t Rotate(uint8_t b, int bits) { return static_cast<uint8_t>((b << bits) | (b >> (8 - bits))); }

// Each position of the key has its own fixed change, so that a key string
// of one repeated letter still gives 12 different bytes.
uint8_t ChangeAt(size_t position, uint8_t b) {
  switch (position) {
    case 0: return Complement(b);
    case 1: return SwapHalves(b);
    case 2: return Rotate(b, 3);
    case 3: return b ^ 0x5A;
    case 4: return Rotate(b, 5);
    case 5: return SwapHalves(Complement(b));
    case 6: return b ^ 0xC3;
    case 7: return Complement(Rotate(b, 3));
    case 8: return SwapHalves(b);
    case 9: return Rotate(b ^ 0x96, 5);
    case 10: return Complement(b);
    default: return Rotate(b, 5) ^ 0x3C;
  }
}

}  // namespace

ScrambleKey MakeScrambleKey(const std::string& keyString) {
  ScrambleKey key;
  for (size_t i = 0; i < key.size(); ++i) {
    uint8_t b = keyString.empty() ? FILLER : static_cast<uint8_t>(keyString[i % keyString.size()]);
    key[i] = ChangeAt(i, b);
  }
  return key;
}

ScrambleKey FallbackScrambleKey() {
  ScrambleKey key;
  key.fill(FALLBACK);
  return key;
}

void Scramble(uint8_t* data, size_t size, const ScrambleKey& key, uint64_t fileOffset) {
  size_t k = static_cast<size_t>(fileOffset % key.size());
  for (size_t i = 0; i < size; ++i) {
    data[i] ^= key[k];
    if (++k == key.size()) k = 0;
  }
}
