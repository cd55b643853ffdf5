// The game in a window: the back buffer is shown scaled to the window with
// its aspect kept (at whole-number scales, pixel for pixel, where the window
// allows), sound goes to the device, keys and the first game controller are
// read. F11 or Alt+Enter toggles full screen.
//
// Frames reach the window through a GPU renderer when there is a GPU, and
// otherwise straight through the window's own framebuffer: a renderer on a
// software GL would cost several times the game's own work a frame.
#pragma once
#include "platform/frame_pacer.h"
#include "platform/pixel_backend.h"
#include "platform/present_rect.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _SDL_GameController SDL_GameController;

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
  // On (the default): whole-number scales whenever the window holds at
  // least one whole picture. Off: the picture fills the window, aspect kept.
  void SetIntegerScaling(bool on) { integerScaling_ = on; }

 private:
  void OpenController();
  void ToggleFullscreen();
  void WaitForNextFrame();
  bool CreateGpuRenderer();
  void PresentWithRenderer();
  void PresentToSurface();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  bool closed_ = false;
  bool vsyncPaced_ = false;
  bool integerScaling_ = true;
  FramePacer pacer_;
  // The framebuffer path: where the picture went last, to paint the bars
  // only when the window's surface or the picture's place changes.
  void* barsSurface_ = nullptr;
  PresentRect barsRect_ = {0, 0, 0, 0, 0};
  int barsWidth_ = 0, barsHeight_ = 0;
};
