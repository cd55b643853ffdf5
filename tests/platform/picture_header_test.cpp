#include "platform/picture_header.h"
#include "platform/image_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Put32Big(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A shipped picture with its header chunk claiming another size, its
// checksum mended so that only the size is wrong.
Bytes PngClaiming(Bytes png, uint32_t width, uint32_t height) {
  Put32Big(png, 16, width);
  Put32Big(png, 20, height);
  Put32Big(png, 29, Crc32(png.data() + 12, 17));
  return png;
}

Bytes Bmp(int32_t width, int32_t height, size_t pixelBytes) {
  Bytes b(54 + pixelBytes, 0);
  b[0] = 'B', b[1] = 'M';
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(10, 54), put(14, 40), put(18, static_cast<uint32_t>(width)), put(22, static_cast<uint32_t>(height));
  b[26] = 1, b[28] = 24;
  return b;
}

TEST(PictureHeaderTest, TheSizeComesFromTheHeaderAndBrokenFilesAreFoundWithoutDecoding) {
  const Bytes pop = Slurp(std::string(POLMERIA_TEST_DATA_DIR) + "/picture/pop.png");
  ASSERT_GT(pop.size(), 60u);
  Bytes flipped = pop;
  flipped[pop.size() / 2] ^= 0x40;
  const Bytes half(pop.begin(), pop.begin() + pop.size() / 2);
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 50, 0, 100, 1, 1, 0x11, 0};
  // A GIF: its screen, a two-colour table, an extension, then the image
  // (left, top, width, height) that is what gets decoded.
  auto Gif = [](int screenW, int screenH, int imageW, int imageH) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    for (int v : {screenW, screenH}) b.insert(b.end(), {uint8_t(v & 0xFF), uint8_t(v >> 8)});
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});
    b.insert(b.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});
    b.insert(b.end(), {0x2C, 0, 0, 8, 0});
    for (int v : {imageW, imageH}) b.insert(b.end(), {uint8_t(v & 0xFF), uint8_t(v >> 8)});
    b.insert(b.end(), {0, 2, 2, 0x44, 1, 0, ';'});
    return b;
  };
  const Bytes gif = Gif(320, 240, 320, 240);
  Bytes gifWithoutImage = Gif(320, 240, 320, 240);
  gifWithoutImage.resize(27);  // up to the end of the extension
  gifWithoutImage.push_back(';');
  Bytes gifWildCodeSize = gif;
  gifWildCodeSize[gif.size() - 6] = 97;
  const struct {
    const char* what;
    Bytes bytes;
    bool ok;
    int width, height;
    const char* why;
  } cases[] = {
      {"a shipped PNG", pop, true, 32, 32, ""},
      {"a PNG claiming 30000 square", PngClaiming(pop, 30000, 30000), true, 30000, 30000, ""},
      {"a PNG claiming 70000 wide", PngClaiming(pop, 70000, 16), false, 0, 0, "claims 70000 x 16"},
      {"a PNG claiming no width", PngClaiming(pop, 0, 16), false, 0, 0, "claims 0 x 16"},
      {"a PNG cut in half", half, false, 0, 0, "past the end"},
      {"a PNG with a damaged byte", flipped, false, 0, 0, "damaged"},
      {"a 2 x 2 BMP", Bmp(2, 2, 16), true, 2, 2, ""},
      {"a BMP stored top-down", Bmp(2, -2, 16), true, 2, 2, ""},
      {"a BMP claiming 40000 square in 58 bytes", Bmp(40000, 40000, 4), false, 0, 0, "cut short in its pixel rows"},
      {"a BMP with rows missing", Bmp(2, 2, 8), false, 0, 0, "cut short"},
      {"a JPEG frame header", jpeg, true, 100, 50, ""},
      {"a GIF", gif, true, 320, 240, ""},
      // A 2 x 2 screen with an image of 2 x 258 in it once passed as 2 x 2
      // and was decoded at its real size: the grid check never saw it.
      {"a GIF whose image is larger than its screen", Gif(2, 2, 2, 258), true, 2, 258, ""},
      {"a GIF claiming an image of 65535 square", Gif(2, 2, 65535, 65535), true, 65535, 65535, ""},
      {"a GIF without an image", gifWithoutImage, false, 0, 0, "GIF without an image"},
      {"a GIF cut before its image", Bytes(gif.begin(), gif.begin() + 20), false, 0, 0, "cut short"},
      {"a GIF cut inside its image data", Bytes(gif.begin(), gif.end() - 3), false, 0, 0, "image data cut short"},
      // A code size of 97 bits once kept the decoder busy for eight seconds.
      {"a GIF with a wild code size", gifWildCodeSize, false, 0, 0, "code size of 97 bits"},
      {"an empty file", {}, false, 0, 0, "empty"},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}, false, 0, 0, "not a PNG, BMP, JPEG or GIF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureHeader h;
    std::string why;
    EXPECT_EQ(ReadPictureHeader(c.bytes.data(), c.bytes.size(), &h, &why), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(h.width, c.width);
      EXPECT_EQ(h.height, c.height);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(PictureHeaderTest, APictureFarLargerThanItsGridIsNotDecoded) {
  const struct {
    int width, height, gridWidth, gridHeight;
    bool fits;
  } cases[] = {
      {32, 32, 32, 32, true},
      {64, 64, 32, 32, true},  // larger, still drawn (and reported by the store)
      {16, 16, 32, 32, true},  // smaller: drawn as far as it goes
      {65, 32, 32, 32, false},
      {32, 65, 32, 32, false},
      {30000, 30000, 1608, 1984, false},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(PictureFitsItsGrid(PictureHeader{c.width, c.height}, c.gridWidth, c.gridHeight, &why), c.fits)
        << c.width << " x " << c.height;
    if (!c.fits) {
      EXPECT_NE(why.find("far larger than its tile grid"), std::string::npos) << why;
    }
  }
}

// A GIF whose image data runs on into what looks like more pictures passed
// the header check as 2 x 29 and decoded to 65280 x 2; another made the
// system's GIF decoder free memory it never allocated. No GIF is decoded
// (and whatever decodes to another size than its header gives is refused);
// a sound PNG decodes.
TEST(PictureHeaderTest, APictureThatDecodesToAnotherSizeThanItsHeaderIsRefused) {
  const Bytes runOn = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x1D, 0x17, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x61, 0x02, 0x00, 0x02, 0x00, 0x1D, 0x00, 0x00, 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x00, 0x00, 0x1D, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x61, 0x02, 0x00, 0x00, 0xFF, 0x02, 0x00, 0x11, 0x00, 0x00, 0x00, 0xBF, 0xF3, 0x3B, 0x14};
  // (Its code size of 71 bits now fails the header check too; the decoder
  // refuses it on its own all the same.)
  std::string why;
  Picture picture;
  EXPECT_FALSE(DecodePicture(runOn, &picture, &why));
  EXPECT_NE(why.find("GIF pictures are not decoded"), std::string::npos) << why;
  const Bytes badFree = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x00, 0x00, 0x1D, 0x00, 0x00, 0xFF, 0xF7, 0x2C, 0x00, 0x61, 0x02, 0x00, 0x02, 0x00, 0x80, 0x00, 0x80, 0x5C, 0x00, 0x00, 0x00, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x5B, 0x03, 0x03, 0x03, 0x02, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x00, 0x00, 0x00, 0x00, 0x86, 0x44, 0x3B, 0x01};
  EXPECT_FALSE(DecodePicture(badFree, &picture, &why));
  EXPECT_NE(why.find("GIF pictures are not decoded"), std::string::npos) << why;

  const Bytes pop = Slurp(std::string(POLMERIA_TEST_DATA_DIR) + "/picture/pop.png");
  ASSERT_TRUE(DecodePicture(pop, &picture, &why)) << why;
  EXPECT_EQ(picture.width, 32);
}

}  // namespace
