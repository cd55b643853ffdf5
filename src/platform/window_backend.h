// The game in a window: the back buffer is shown scaled to the window with
// its aspect kept (at whole-number scales, pixel for pixel, where the window
// allows), sound goes to the device, keys and the first game controller are
// read. Outside the rules: F11 or Alt+Enter toggles full screen, F12 keeps a
// screenshot in the player's pictures folder, M mutes (each says so in a
// short notice over the picture); the music rests while the window is
// minimised.
//
// Frames reach the window through a GPU renderer when there is a GPU, and
// otherwise straight through the window's own framebuffer: a renderer on a
// software GL would cost several times the game's own work a frame.
#pragma once
#include <functional>
#include <string>

#include "platform/frame_pacer.h"
#include "platform/key_bindings.h"
#include "platform/pixel_backend.h"
#include "platform/present_rect.h"
#include "platform/window_place.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _SDL_GameController SDL_GameController;
struct SDL_KeyboardEvent;

// An error box for a player who started the game from a menu and sees no
// terminal (title and message in UTF-8). Under a video driver without a
// screen (the tests') there is no one to show it to, and nothing is shown.
void ShowErrorBox(const std::string& title, const std::string& message);

class WindowBackend : public PixelBackend {
 public:
  void Init() override;
  void End() override;
  void SetWindowTitle(const std::string& sjis) override;
  int ProcessMessages() override;
  int FlipScreen() override;
  void ShowFatalError(const std::string& title, const std::string& message) override;
  void ReadKeyboard(uint8_t keys[256]) override;
  int ReadPad(int inputType) override;
  int PlayMusicFile(const std::string& path, int playType) override;
  bool Started() const override { return started_; }
  void AskBeforeClosing(bool ask) override { askBeforeClosing_ = ask; }
  bool TakeCloseRequest() override {
    const bool asked = closeRequested_;
    closeRequested_ = false;
    return asked;
  }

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

  // On (the default): whole-number scales whenever a window of a chosen
  // scale holds at least one whole picture; full screen and a fitted window
  // are filled. Always: whole steps everywhere. Off: the picture fills the
  // window, aspect kept.
  void SetIntegerScaling(IntegerScaling setting) { integerScaling_ = setting; }

  // Told whenever M mutes or unmutes, with whether the game is muted now
  // (the settings remember it for the next run).
  void OnMuteChange(std::function<void(bool)> listener) { muteListener_ = std::move(listener); }

  // A short line (Shift-JIS) shown over the top-left corner of the picture
  // for the next frames, never in screenshots: what F12 and M did.
  void ShowNotice(const std::string& sjis);
  // The notice on show, "" when none.
  const std::string& Notice() const { return noticeFrames_ > 0 ? notice_ : kNoNotice; }
  static constexpr int NOTICE_FRAMES = 100;

 private:
  void OpenController();
  void ToggleFullscreen();
  void WaitForNextFrame();
  void HandleShortcut(const SDL_KeyboardEvent& key);
  void HandleWindowEvent(uint8_t event);
  void NoteWindowPlace();
  void PlaceWindow(int* x, int* y, int* w, int* h);
  void SaveWindowPlace();
  // What window.ini says, for each of x, y, width, height and the frame's
  // top, left, bottom and right: the value and whether it was there.
  void ReadWindowFile(int values[8], bool have[8], std::string* scaleText);
  bool CreateGpuRenderer();
  void PresentWithRenderer();
  void PresentToSurface();
  // Presents the frame, with the notice over it while one is on show; the
  // back buffer keeps the game's own picture.
  void Present();
  // Whether the picture goes by whole steps in the window as it is now.
  bool WholeSteps() const;
  void PresentWithNotice();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  bool closed_ = false;
  bool started_ = true;
  bool vsyncPaced_ = false;

  KeyBindings bindings_ = KeyBindings::Defaults();
  int startScale_ = 1;
  bool startFullScreen_ = false;
  std::string windowFile_;
  bool musicResting_ = false;  // paused by a minimise, not by the rules
  // The last size and place of the window while it was neither full screen,
  // minimised nor maximised: what the next run starts with.
  // The place is the outside's corner, as the window is placed by it; the
  // frame is what the window manager put around the inside last time.
  bool placeKnown_ = false;
  int placeX_ = 0, placeY_ = 0, placeW_ = 0, placeH_ = 0;
  WindowFrame frame_;
  // The outside corner the window was opened at, until the frame is known.
  bool placeAsked_ = false;
  int askedX_ = 0, askedY_ = 0;
  IntegerScaling integerScaling_ = IntegerScaling::On;
  std::function<void(bool)> muteListener_;
  std::string windowTitle_;  // UTF-8, for the error box
  std::string notice_;
  int noticeFrames_ = 0;
  static inline const std::string kNoNotice;
  // Closing the window asks the game first while it says so.
  bool askBeforeClosing_ = false;
  bool closeRequested_ = false;
  FramePacer pacer_;
  // The framebuffer path: where the picture went last, to paint the bars
  // only when the window's surface or the picture's place changes.
  void* barsSurface_ = nullptr;
  PresentRect barsRect_ = {0, 0, 0, 0, 0};
  int barsWidth_ = 0, barsHeight_ = 0;
};
