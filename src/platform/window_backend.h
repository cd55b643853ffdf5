// The game in a window: the back buffer is shown scaled to the window with
// its aspect kept, sound goes to the device, keys and the first game
// controller are read. F11 or Alt+Enter toggles full screen.
#pragma once
#include "platform/pixel_backend.h"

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

 private:
  void OpenController();
  void ToggleFullscreen();
  void WaitForNextFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  bool closed_ = false;
  bool vsyncPaced_ = false;
  uint64_t nextFrame_ = 0;  // performance-counter time the next frame is due
};
