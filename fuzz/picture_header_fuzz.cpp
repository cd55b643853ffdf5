// Picture files: the input is the file. Its header is read and checked
// against a small tile grid, as the game does before it decodes anything;
// an input that passes is decoded. The check is what keeps a picture's
// memory in proportion to its grid, so a decoded picture larger than the
// check allowed is a fault.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/image_store.h"
#include "platform/picture.h"
#include "platform/picture_header.h"

namespace {

constexpr int kGridWidth = 64, kGridHeight = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PictureHeader header;
  std::string why;
  if (!ReadPictureHeader(data, size, &header, &why)) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (!PictureFitsItsGrid(header, kGridWidth, kGridHeight, &why)) return 0;
  Picture picture;
  if (!DecodePicture(std::vector<uint8_t>(data, data + size), &picture, &why)) return 0;
  if (picture.width > 2 * kGridWidth || picture.height > 2 * kGridHeight) {
    std::fprintf(stderr, "header says %d x %d, decoded %d x %d\n", header.width, header.height,
                 picture.width, picture.height);
    __builtin_trap();
  }
  return 0;
}
