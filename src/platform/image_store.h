// Pictures loaded from data files and the tile handles cut from them.
//
// Pictures are decoded in the background, a few at a time, so that start-up
// does not wait for the large portrait sheets; drawing a tile waits for its
// picture only if it is not ready yet. The pixels are the same either way.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/picture.h"

struct Tile {
  int picture;  // index into the store's pictures
  int x, y, w, h;
};

class ImageStore {
 public:
  ~ImageStore();
  // Stops the background decoding (pictures not decoded yet stay undrawn).
  void Stop();
  // Reads a PNG, JPEG or BMP file and cuts it into tiles, writing one
  // handle per tile. A picture smaller than its grid gives tiles that are
  // partly or wholly empty. A file that cannot be read leaves the table as
  // it was; one that cannot be decoded gives handles that draw nothing.
  // Problems are reported with the path.
  void LoadDivided(const std::string& sjisPath, int tiles, int across, int down, int w, int h,
                   int* handles);
  // The tile of a handle, or nullptr for an unset or unknown handle.
  const Tile* Find(int handle) const;
  // The decoded picture of a tile (waiting for it), nullptr when it failed.
  const Picture* PictureOf(const Tile& tile);
  // A tile scaled (and mirrored), made once and kept; nullptr when failed.
  const Picture* Scaled(int handle, double scale, bool mirror);

 private:
  struct Slot {
    std::string path;
    std::vector<uint8_t> bytes;
    int gridWidth = 0, gridHeight = 0;
    Picture picture;
    bool ok = false;
    bool done = false;     // written by a worker under mutex_
    bool checked = false;  // main thread only: done was seen
  };
  void StartWorkers();
  void Work();
  static void Decode(Slot& slot);
  static bool CheckBeforeDecoding(const Slot& slot);

  std::vector<std::unique_ptr<Slot>> pictures_;
  std::vector<Tile> tiles_;  // handle h is tiles_[h - 1]
  std::map<std::tuple<int, double, bool>, Picture> scaled_;

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Slot*> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

// Decodes picture bytes into straight-alpha pixels; false when they are not
// a picture SDL_image can read, are a GIF (never decoded), or decode to
// another size than their header gives.
bool DecodePicture(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);
