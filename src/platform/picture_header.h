// A picture file's size and soundness, read from its header and structure
// without decoding it. A picture is only decoded once this check has passed,
// so a file of a few bytes that claims 30000 x 30000 pixels is refused
// before anything is allocated for it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct PictureHeader {
  int width = 0, height = 0;
};

// Reads the size of a PNG, BMP, JPEG or GIF file. A PNG is walked chunk by
// chunk (lengths and checksums, up to its end chunk) and a BMP's pixel rows
// must be in the file, so a cut or damaged file is found here too. False
// with the reason for anything else.
bool ReadPictureHeader(const uint8_t* data, size_t size, PictureHeader* out, std::string* why);

// Whether a picture of this size is worth decoding for a tile grid of
// gridWidth x gridHeight pixels: the game only ever shows the grid, so a
// picture more than twice its grid either way is refused.
bool PictureFitsItsGrid(const PictureHeader& header, int gridWidth, int gridHeight, std::string* why);

// The checksum of PNG chunks (CRC-32 as zlib computes it).
uint32_t Crc32(const uint8_t* data, size_t size);
