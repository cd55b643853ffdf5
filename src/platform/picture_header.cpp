#include "platform/picture_header.h"

#include <array>
#include <cstring>

namespace {

uint32_t Big32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
uint16_t Big16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t Little32(const uint8_t* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}
uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[1] << 8 | p[0]); }

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// The largest side any picture format here may claim; larger is nonsense.
constexpr uint32_t MAX_SIDE = 1u << 16;

bool SetSize(uint64_t width, uint64_t height, PictureHeader* out, std::string* why) {
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
    return Fail(why, "the header claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  return true;
}

bool ReadPng(const uint8_t* d, size_t size, PictureHeader* out, std::string* why) {
  size_t at = 8;
  bool first = true, sawData = false;
  while (true) {
    if (size - at < 12) return Fail(why, "PNG cut short at byte " + std::to_string(at) + " (no end chunk)");
    const uint32_t length = Big32(d + at);
    const uint8_t* type = d + at + 4;
    if (length > size - at - 12) return Fail(why, "PNG chunk at byte " + std::to_string(at) + " runs past the end");
    if (Crc32(type, length + 4) != Big32(type + 4 + length))
      return Fail(why, "PNG chunk at byte " + std::to_string(at) + " is damaged (checksum)");
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return Fail(why, "PNG does not start with its header chunk");
      if (!SetSize(Big32(type + 4), Big32(type + 8), out, why)) return false;
      first = false;
    }
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!sawData) return Fail(why, "PNG holds no pixel data");
      return true;
    }
    at += 12 + length;
  }
}

bool ReadBmp(const uint8_t* d, size_t size, PictureHeader* out, std::string* why) {
  if (size < 26) return Fail(why, "BMP cut short in its header");
  const uint32_t pixelsAt = Little32(d + 10), infoSize = Little32(d + 14);
  uint64_t width, height;
  uint32_t bits = 24, compression = 0;
  if (infoSize == 12) {
    width = Little16(d + 18);
    height = Little16(d + 20);
    bits = Little16(d + 24);
  } else {
    if (infoSize < 40 || size < 54) return Fail(why, "BMP header of an unknown kind");
    const int32_t w = static_cast<int32_t>(Little32(d + 18)), h = static_cast<int32_t>(Little32(d + 22));
    if (w <= 0 || h == 0 || h == INT32_MIN) return Fail(why, "the header claims a width of " + std::to_string(w));
    width = static_cast<uint64_t>(w);
    height = static_cast<uint64_t>(h < 0 ? -static_cast<int64_t>(h) : h);
    bits = Little16(d + 28);
    compression = Little32(d + 30);
  }
  if (!SetSize(width, height, out, why)) return false;
  if (pixelsAt >= size) return Fail(why, "BMP pixel data lies past the end of the file");
  // Uncompressed rows are all there (compressed ones are checked when decoded).
  if (compression == 0 || compression == 3) {
    const uint64_t row = (bits * width + 31) / 32 * 4;
    if (bits == 0 || row * height > size - pixelsAt) return Fail(why, "BMP cut short in its pixel rows");
  }
  return true;
}

bool ReadJpeg(const uint8_t* d, size_t size, PictureHeader* out, std::string* why) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (d[at] != 0xFF) return Fail(why, "JPEG damaged at byte " + std::to_string(at));
    const uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const uint16_t length = Big16(d + at + 2);
    if (length < 2 || length > size - at - 2) return Fail(why, "JPEG segment at byte " + std::to_string(at) + " runs past the end");
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return Fail(why, "JPEG frame header cut short");
      return SetSize(Big16(d + at + 7), Big16(d + at + 5), out, why);
    }
    if (marker == 0xDA) break;  // scan data before any frame header
    at += 2 + length;
  }
  return Fail(why, "JPEG without a frame header");
}

// A GIF is decoded at the size of its first image, which need not be the
// size of the screen its header gives: a file may claim a 2 x 2 screen and
// hold one image of 65535 x 65535. The blocks are walked to that image
// (past the colour table and any extensions), and its size is the size.
bool ReadGif(const uint8_t* d, size_t size, PictureHeader* out, std::string* why) {
  if (size < 13) return Fail(why, "GIF cut short in its header");
  size_t at = 13;
  if (d[10] & 0x80) at += size_t{3} << ((d[10] & 7) + 1);  // the global colour table
  while (true) {
    if (at >= size) return Fail(why, "GIF cut short before its first image");
    const uint8_t block = d[at];
    if (block == 0x2C) {  // an image: left, top, width, height, flags
      if (size - at < 10) return Fail(why, "GIF image header cut short at byte " + std::to_string(at));
      const size_t image = at;
      at += 10;
      if (d[image + 9] & 0x80) at += size_t{3} << ((d[image + 9] & 7) + 1);  // its colour table
      // The image data: a code size the format allows (a wild one keeps the
      // decoder busy for seconds on a file of a few bytes), then sub-blocks
      // up to an empty one, all in the file.
      if (at >= size) return Fail(why, "GIF cut short before its image data");
      if (d[at] < 2 || d[at] > 8)
        return Fail(why, "GIF image data with a code size of " + std::to_string(d[at]) + " bits");
      ++at;
      while (true) {
        if (at >= size) return Fail(why, "GIF image data cut short");
        const uint8_t length = d[at++];
        if (length == 0) break;
        at += length;
      }
      return SetSize(Little16(d + image + 5), Little16(d + image + 7), out, why);
    }
    if (block != 0x21) return Fail(why, "GIF without an image (block " + std::to_string(block) + " at byte " +
                                            std::to_string(at) + ")");
    at += 2;  // the introducer and the label, then sub-blocks up to an empty one
    while (true) {
      if (at >= size) return Fail(why, "GIF extension cut short");
      const uint8_t length = d[at++];
      if (length == 0) break;
      at += length;
    }
  }
}

}  // namespace

uint32_t Crc32(const uint8_t* p, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool ReadPictureHeader(const uint8_t* d, size_t size, PictureHeader* out, std::string* why) {
  static const uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(d, PNG, 8) == 0) return ReadPng(d, size, out, why);
  if (size >= 2 && d[0] == 'B' && d[1] == 'M') return ReadBmp(d, size, out, why);
  if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ReadJpeg(d, size, out, why);
  if (size >= 10 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
    return ReadGif(d, size, out, why);
  if (size == 0) return Fail(why, "the file is empty");
  return Fail(why, "not a PNG, BMP, JPEG or GIF picture");
}

bool PictureFitsItsGrid(const PictureHeader& h, int gridWidth, int gridHeight, std::string* why) {
  if (static_cast<int64_t>(h.width) > 2 * static_cast<int64_t>(gridWidth) ||
      static_cast<int64_t>(h.height) > 2 * static_cast<int64_t>(gridHeight))
    return Fail(why, "picture is " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                         ", far larger than its tile grid of " + std::to_string(gridWidth) + " x " +
                         std::to_string(gridHeight) + "; not shown");
  return true;
}
