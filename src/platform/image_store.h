// Pictures loaded from data files and the tile handles cut from them.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/picture.h"

struct Tile {
  int picture;  // index into the store's pictures
  int x, y, w, h;
};

class ImageStore {
 public:
  // Decodes a PNG, JPEG or BMP file and cuts it into tiles, writing one
  // handle per tile. A picture smaller than its grid gives tiles that are
  // partly or wholly empty. On failure nothing is written and the problem is
  // reported with the path.
  void LoadDivided(const std::string& sjisPath, int tiles, int across, int down, int w, int h,
                   int* handles);
  // The tile of a handle, or nullptr for an unset or unknown handle.
  const Tile* Find(int handle) const;
  const Picture& PictureOf(const Tile& tile) const { return pictures_[tile.picture]; }
  // A tile scaled (and mirrored), made once and kept.
  const Picture& Scaled(int handle, double scale, bool mirror);

 private:
  std::vector<Picture> pictures_;
  std::vector<Tile> tiles_;  // handle h is tiles_[h - 1]
  std::map<std::tuple<int, double, bool>, Picture> scaled_;
};

// Decodes picture bytes into straight-alpha pixels; false when they are not
// a picture SDL_image can read.
bool DecodePicture(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);
