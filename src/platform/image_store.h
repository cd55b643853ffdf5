// Pictures loaded from data files and the tile handles cut from them.
//
// A picture is decoded when it is first drawn, or earlier in the background
// when the game asks for it ahead of time (Prefetch), so that a run never
// pays for pictures it does not show and a scene's first frame does not wait.
// A tile drawn while its picture is still being decoded waits for it; one
// not yet begun is decoded on the spot. The pixels are the same either way.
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

// Decodes picture bytes into a picture; false (with the reason) when it cannot.
using PictureDecoder =
    std::function<bool(const std::vector<uint8_t>& bytes, Picture* out, std::string* error)>;

// Decodes picture bytes into straight-alpha pixels; false when they are not
// a picture SDL_image can read, are a GIF (never decoded), or decode to
// another size than their header gives.
bool DecodePicture(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);

class ImageStore {
 public:
  explicit ImageStore(PictureDecoder decode = DecodePicture) : decode_(std::move(decode)) {}
  ~ImageStore();
  // Stops the background decoding; pictures not decoded yet are decoded
  // when drawn.
  void Stop();
  // Reads a PNG, JPEG or BMP file and cuts it into tiles, writing one
  // handle per tile. A picture smaller than its grid gives tiles that are
  // partly or wholly empty. A file that cannot be read leaves the table as
  // it was; one that cannot be decoded gives handles that draw nothing.
  // Problems are reported with the path (a picture whose data turn out to be
  // broken only once decoded, when that happens).
  void LoadDivided(const std::string& sjisPath, int tiles, int across, int down, int w, int h,
                   int* handles);
  // Starts decoding the picture of a handle in the background, if it is not
  // decoded or on its way already.
  void Prefetch(int handle);
  // The picture of a handle counts as drawn this frame (it is on the screen
  // although not drawn again), without decoding it.
  void KeepInUse(int handle);
  // The tile of a handle, or nullptr for an unset or unknown handle.
  const Tile* Find(int handle) const;
  // Whether a handle draws nothing at all, see-through: no tile, a picture
  // that cannot be decoded, or a tile whose every pixel is clear (decoding
  // its picture to find out, once).
  bool DrawsNothing(int handle);
  // The largest fully opaque rectangle of a tile, in its picture's
  // coordinates (w and h 0 when there is none), worked out once; nullptr
  // when the tile's picture cannot be had.
  const Tile* SolidPart(int handle);
  // The decoded picture of a tile (decoding it, or waiting for it, first),
  // nullptr when it failed.
  const Picture* PictureOf(const Tile& tile);
  // A tile scaled (and mirrored), made once and kept; nullptr when failed.
  const Picture* Scaled(int handle, double scale, bool mirror);
  // Whether a tile's picture is decoded already (tests).
  bool Decoded(const Tile& tile);
  // Called once a frame with the frame's number. A large picture neither
  // drawn nor asked for in the last kIdleFrames frames gives its pixels back;
  // it is read and decoded again should it be drawn again.
  void Tick(int64_t frame);
  static constexpr int64_t kIdleFrames = 600;
  static constexpr size_t kLargePicture = 1 << 20;  // bytes of pixels

 private:
  enum class Stage { WAITING, QUEUED, DECODING, DONE };
  struct Slot {
    std::string path;
    std::vector<uint8_t> bytes;
    int gridWidth = 0, gridHeight = 0;
    Picture picture;
    bool ok = false;
    Stage stage = Stage::WAITING;  // under mutex_
    bool checked = false;          // main thread only: DONE was seen
    int64_t lastUse = 0;           // main thread only: frame last drawn or asked for
  };
  // Reads a forgotten picture's file again (main thread); false when it
  // cannot be read any more (reported), and the picture then draws nothing.
  bool HaveBytes(Slot& slot);
  void StartWorker();
  void Work();
  void Decode(Slot& slot);
  static bool CheckBeforeDecoding(const Slot& slot);

  PictureDecoder decode_;
  std::vector<std::unique_ptr<Slot>> pictures_;
  std::vector<Tile> tiles_;  // handle h is tiles_[h - 1]
  std::vector<int8_t> drawsNothing_;  // per tile: -1 not known yet, 0 or 1
  std::vector<Tile> solidParts_;      // per tile: w -1 not known yet
  std::map<std::tuple<int, double, bool>, Picture> scaled_;
  int64_t frame_ = 0, lastSweep_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Slot*> queue_;
  std::thread worker_;
  bool stopping_ = false;
};
