// The archive key: every byte of an archive file is stored exclusive-or'ed
// with byte (file offset mod 12) of a 12-byte key made from the key string
// that start-up hands to the platform.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t SCRAMBLE_KEY_SIZE = 12;

using ScrambleKey = std::array<uint8_t, SCRAMBLE_KEY_SIZE>;

// The key of a key string: the string repeated to 12 bytes (only its first 12
// count), each byte then changed by the operation of its position.
ScrambleKey MakeScrambleKey(const std::string& keyString);

// The key tried when an archive's signature does not read with the given
// one: 12 equal bytes, whatever the key string.
ScrambleKey FallbackScrambleKey();

// Scrambles or unscrambles (the same operation) `size` bytes that lie at
// `fileOffset` in the archive file: the key starts at fileOffset mod 12.
void Scramble(uint8_t* data, size_t size, const ScrambleKey& key, uint64_t fileOffset);
