// A back end for unit tests: no pixels and no devices. It logs what is drawn
// (pictures by file and tile, boxes, texts with their bytes) and every sound
// call, and lets the test choose the keys that are down, which files fail to
// load and how long each sound lasts in frames.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"

struct DrawCall {
  enum Kind { IMAGE, IMAGE_ROTATED, BOX, TEXT } kind = IMAGE;
  int x = 0, y = 0, x2 = 0, y2 = 0;
  std::string picture;  // file of the tile drawn
  int tile = -1;        // its index in that file
  double scale = 1.0;
  bool transparent = false, mirror = false, filled = false;
  Color color = 0;
  int font = -1;
  std::string text;  // Shift-JIS, as formatted
  int blendMode = 0, blendParam = 0;
};

class RecordingBackend : public Backend {
 public:
  // What the test controls.
  uint8_t keys[256] = {};
  int padBits = 0;
  bool closed = false;
  std::set<std::string> missingFiles;          // Shift-JIS paths that fail to load
  std::map<std::string, int> soundFrames;      // length of a sound file in frames
  int defaultSoundFrames = 30;

  // What the game did. `draws` holds the current frame (ClearScreen empties it).
  std::vector<DrawCall> draws;
  std::vector<std::string> soundLog;  // e.g. "PlaySound sound/yes.mp3 1 1"
  std::vector<std::string> loadLog;   // every picture, sound and font asked for
  std::string title;
  int flips = 0;
  bool initialised = false, ended = false;

  // Draw calls of one picture file.
  std::vector<DrawCall> DrawsOf(const std::string& picture) const;
  std::vector<std::string> Texts() const;
  std::string SoundPath(int handle) const;

  void Init() override { initialised = true; }
  void End() override { ended = true; }
  void SetWindowTitle(const std::string& sjis) override { title = sjis; }
  int ProcessMessages() override { return closed ? -1 : 0; }
  int FlipScreen() override {
    ++flips;
    return closed ? -1 : 0;
  }

  int ClearScreen() override {
    draws.clear();
    return 0;
  }
  void SetBlendMode(int mode, int param) override {
    blendMode_ = mode;
    blendParam_ = param;
  }
  void LoadDividedImage(const std::string& path, int tiles, int across, int down, int w, int h,
                        int* handles) override;
  void DrawImage(int x, int y, int handle, bool transparent) override;
  void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent,
                        bool mirror) override;
  void DrawBox(int x1, int y1, int x2, int y2, Color color, bool filled) override;
  void DrawString(int x, int y, Color color, int font, const std::string& sjis) override;
  // An estimate from the font's size: a double-byte character is as wide as
  // the size, a single byte half as wide.
  int TextWidth(int font, const std::string& sjis) override;
  int CreateFont(const std::string& face, int size) override;
  int DeleteFont(int handle) override;
  void ResetFonts() override;
  void RegisterFontFile(const std::string& path) override;

  int LoadSound(const std::string& path, int buffers) override;
  void DeleteSound(int handle) override;
  int PlaySound(int handle, int playType, bool fromStart) override;
  int IsSoundPlaying(int handle) override;
  int SetSoundVolume(int volume, int handle) override;
  int StopSound(int handle) override;
  int PlayMusicFile(const std::string& path, int playType) override;
  int StopMusic() override;
  int SetMusicVolume(int volume) override;

  void ReadKeyboard(uint8_t out[256]) override {
    for (int i = 0; i < 256; ++i) out[i] = keys[i];
  }
  int ReadPad(int) override { return padBits; }

  std::map<int, std::string> fonts;  // handle -> "face size"

 private:
  struct Sound {
    std::string path;
    int frames = 0;
    int64_t start = -1;
    bool looping = false;
  };
  DrawCall Base(DrawCall::Kind kind, int x, int y) const;

  std::vector<std::pair<std::string, int>> tiles_;  // handle h is tiles_[h - 1]
  std::map<int, Sound> sounds_;
  int nextSound_ = 1, nextFont_ = 1;
  int blendMode_ = 0, blendParam_ = 0;
};
