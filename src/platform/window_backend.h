// The game in a window: the back buffer is shown scaled to the window with
// its aspect kept (at whole-number scales, pixel for pixel, where the window
// allows), sound goes to the device, keys and the first game controller are
// read. Outside the rules: F11 or Alt+Enter toggles full screen, F12 keeps a
// screenshot in the player's pictures folder, M mutes; the music rests while
// the window is minimised.
//
// Frames reach the window through a GPU renderer when there is a GPU, and
// otherwise straight through the window's own framebuffer: a renderer on a
// software GL would cost several times the game's own work a frame.
#pragma once
#include <string>

#include "platform/frame_pacer.h"
#include "platform/key_bindings.h"
#include "platform/pixel_backend.h"
#include "platform/present_rect.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _SDL_GameController SDL_GameController;
struct SDL_KeyboardEvent;

class WindowBackend : public PixelBackend {
 public:
  void Init() override;
  void End() override;
  void SetWindowTitle(const std::string& sjis) override;
  int ProcessMessages() override;
  int FlipScreen() override;
  void ShowFatalError(const std::string& utf8) override;
  void ReadKeyboard(uint8_t keys[256]) override;
  int ReadPad(int inputType) override;
  int PlayMusicFile(const std::string& path, int playType) override;

  // The player's choices, given before Init. Scale 0 is the largest whole
  // scale that fits the display.
  void SetKeyBindings(const KeyBindings& bindings) { bindings_ = bindings; }
  void SetStartWindow(int scale, bool fullScreen) {
    startScale_ = scale;
    startFullScreen_ = fullScreen;
  }
  // The file where the window's size and place are kept between runs; none
  // by default.
  void RememberWindowIn(const std::string& path) { windowFile_ = path; }

  // Writes the back buffer as a PNG named after the date and time into the
  // player's pictures folder; the path, or "" on failure (reported).
  std::string KeepScreenshot();
  bool MusicResting() const { return musicResting_; }

  // On (the default): whole-number scales whenever the window holds at
  // least one whole picture. Off: the picture fills the window, aspect kept.
  void SetIntegerScaling(bool on) { integerScaling_ = on; }

 private:
  void OpenController();
  void ToggleFullscreen();
  void WaitForNextFrame();
  void HandleShortcut(const SDL_KeyboardEvent& key);
  void HandleWindowEvent(uint8_t event);
  void NoteWindowPlace();
  void PlaceWindow(int* x, int* y, int* w, int* h);
  void SaveWindowPlace();
  bool CreateGpuRenderer();
  void PresentWithRenderer();
  void PresentToSurface();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  bool closed_ = false;
  bool vsyncPaced_ = false;

  KeyBindings bindings_ = KeyBindings::Defaults();
  int startScale_ = 1;
  bool startFullScreen_ = false;
  std::string windowFile_;
  bool musicResting_ = false;  // paused by a minimise, not by the rules
  // The last size and place of the window while it was neither full screen,
  // minimised nor maximised: what the next run starts with.
  bool placeKnown_ = false;
  int placeX_ = 0, placeY_ = 0, placeW_ = 0, placeH_ = 0;
  bool integerScaling_ = true;
  FramePacer pacer_;
  // The framebuffer path: where the picture went last, to paint the bars
  // only when the window's surface or the picture's place changes.
  void* barsSurface_ = nullptr;
  PresentRect barsRect_ = {0, 0, 0, 0, 0};
  int barsWidth_ = 0, barsHeight_ = 0;
};
