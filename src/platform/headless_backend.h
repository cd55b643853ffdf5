// Same drawing as the window, with no window, no sound device and no X
// server: frames follow each other at once and sounds last their length in
// frames. SIGINT and SIGTERM end the run at the next frame. Input comes only from the probe's script (or a live source). With
// drawing off, frames run without any pixel work: every rule of the game runs
// as before, only nothing is painted.
#pragma once
#include "platform/pixel_backend.h"
#include "platform/stop_signal.h"

class HeadlessBackend : public PixelBackend {
 public:
  // No audio output is started: an effect lasts the length its file tells.
  // `decodeSounds` decodes each effect instead (on SDL's silent output), to
  // find the ones that do not decode (the data checker).
  explicit HeadlessBackend(bool drawPixels = true, bool decodeSounds = false) : decodeSounds_(decodeSounds) {
    SetDrawPixels(drawPixels);
  }
  void Init() override { InitCommon(false, !decodeSounds_); }
  void End() override { EndCommon(); }
  void SetWindowTitle(const std::string& sjis) override { title_ = sjis; }
  // A stop signal ends the run as a closed window would.
  int ProcessMessages() override { return StopSignalled() ? 1 : 0; }
  int FlipScreen() override {
    Flush();
    return 0;
  }
  void ReadKeyboard(uint8_t keys[256]) override {
    for (int i = 0; i < 256; ++i) keys[i] = 0;
  }
  int ReadPad(int) override { return 0; }

  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  bool decodeSounds_;
};
