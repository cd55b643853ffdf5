// What each back end provides behind the platform operations. The free
// functions of platform.h do the shared work (formatting text, the input
// script, the pass count, file-played sounds) and hand the rest to the
// current back end.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void Init() = 0;
  virtual void End() = 0;
  virtual void SetWindowTitle(const std::string& sjis) = 0;
  virtual int ProcessMessages() = 0;
  virtual int FlipScreen() = 0;
  // False once Init has found it cannot show the game at all (no display, no
  // window); it has said why on standard error.
  virtual bool Started() const { return true; }
  // Tells the player about a fatal problem (a message box titled `title`
  // where a window is up); the caller has already written it to standard
  // error. Both are UTF-8.
  virtual void ShowFatalError(const std::string& /*title*/, const std::string& /*message*/) {}
  // While `ask` is set, closing the window does not close it but leaves a
  // request that TakeCloseRequest hands over once, for the game to ask the
  // player first. Only a window can be closed; elsewhere nothing is asked.
  virtual void AskBeforeClosing(bool /*ask*/) {}
  // Keeps the screen as it stands, and puts it back on the screen, for a
  // question drawn over a picture the game does not draw again meanwhile.
  virtual void HoldScreen() {}
  virtual void DrawHeldScreen() {}
  // Drops the drawing asked for since the last flip, never to be shown.
  virtual void DiscardUnshownFrame() {}
  virtual bool TakeCloseRequest() { return false; }

  virtual int ClearScreen() = 0;
  virtual void SetBlendMode(int mode, int param) = 0;
  virtual void LoadDividedImage(const std::string& path, int tiles, int across, int down, int w,
                                int h, int* handles) = 0;
  virtual void DrawImage(int x, int y, int handle, bool transparent) = 0;
  // The picture of a handle will be drawn soon: a back end may get it ready.
  virtual void PrefetchImage(int /*handle*/) {}
  virtual void DrawImageRotated(int x, int y, double scale, double angle, int handle,
                                bool transparent, bool mirror) = 0;
  // Unless a back end does better, the grid's tiles one by one.
  virtual void DrawTileGrid(const TileGrid& grid);
  virtual void DrawBox(int x1, int y1, int x2, int y2, Color color, bool filled) = 0;
  // font -1 is the default font.
  virtual void DrawString(int x, int y, Color color, int font, const std::string& sjis) = 0;
  virtual int TextWidth(int font, const std::string& sjis) = 0;
  // The characters of a text the font cannot draw (code points, each once);
  // a back end without faces knows of none.
  virtual std::vector<uint32_t> MissingGlyphs(int /*font*/, const std::string& /*sjis*/) { return {}; }
  virtual int CreateFont(const std::string& face, int size) = 0;
  virtual int DeleteFont(int handle) = 0;
  virtual void ResetFonts() = 0;
  virtual void RegisterFontFile(const std::string& path) = 0;

  virtual int LoadSound(const std::string& path, int buffers) = 0;
  virtual void DeleteSound(int handle) = 0;
  virtual int PlaySound(int handle, int playType, bool fromStart) = 0;
  virtual int IsSoundPlaying(int handle) = 0;
  virtual int SetSoundVolume(int volume, int handle) = 0;
  virtual int StopSound(int handle) = 0;
  virtual int PlayMusicFile(const std::string& path, int playType) = 0;
  virtual int StopMusic() = 0;
  virtual int SetMusicVolume(int volume) = 0;

  virtual void ReadKeyboard(uint8_t keys[256]) = 0;
  virtual int ReadPad(int inputType) = 0;

  // The back buffer as an 800 x 600 PNG; false where there are no pixels.
  virtual bool SaveScreenshot(const std::string& /*utf8Path*/) { return false; }
};

// The back end the platform operations use. The platform owns it.
void SetBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();

// Makes PlatformInit seed the random generator with this seed instead of
// the millisecond clock.
void FixRandomSeed(uint32_t seed);
// The seed PlatformInit gave the random numbers (fixed or from the clock):
// with the recorded input, what replays a session.
uint32_t RandomSeedInUse();

// Frames presented so far: FlipScreen counts them. Input scripts and the
// headless sound clock run on this count.
int64_t PresentedFrames();
