#include "platform/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/canvas.h"
#include "platform/file_store.h"
#include "platform/game_texts.h"
#include "platform/master_volume.h"
#include "platform/regular_file.h"
#include "platform/setting_lines.h"
#include "platform/sjis.h"
#include "platform/stop_signal.h"
#include "platform/user_folders.h"

namespace {

// SDL refuses windows wider or taller than this.
constexpr int LARGEST_WINDOW_SIDE = 16384;

// Key codes by SDL scancode, for every key the keyboard state knows.
int KeyCodeOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    static const int letters[26] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                    KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                    KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    return letters[sc - SDL_SCANCODE_A];
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return KEY_1 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return KEY_F1 + (sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
    case SDL_SCANCODE_MINUS: return KEY_MINUS;
    case SDL_SCANCODE_EQUALS: return KEY_EQUALS;
    case SDL_SCANCODE_BACKSPACE: return KEY_BACKSPACE;
    case SDL_SCANCODE_TAB: return KEY_TAB;
    case SDL_SCANCODE_LEFTBRACKET: return KEY_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return KEY_RIGHTBRACKET;
    case SDL_SCANCODE_RETURN: return KEY_RETURN;
    case SDL_SCANCODE_LCTRL: return KEY_LCTRL;
    case SDL_SCANCODE_SEMICOLON: return KEY_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return KEY_APOSTROPHE;
    case SDL_SCANCODE_GRAVE: return KEY_GRAVE;
    case SDL_SCANCODE_LSHIFT: return KEY_LSHIFT;
    case SDL_SCANCODE_BACKSLASH: return KEY_BACKSLASH;
    case SDL_SCANCODE_COMMA: return KEY_COMMA;
    case SDL_SCANCODE_PERIOD: return KEY_PERIOD;
    case SDL_SCANCODE_SLASH: return KEY_SLASH;
    case SDL_SCANCODE_RSHIFT: return KEY_RSHIFT;
    case SDL_SCANCODE_KP_MULTIPLY: return KEY_KP_MULTIPLY;
    case SDL_SCANCODE_LALT: return KEY_LALT;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    case SDL_SCANCODE_CAPSLOCK: return KEY_CAPSLOCK;
    case SDL_SCANCODE_NUMLOCKCLEAR: return KEY_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return KEY_SCROLLLOCK;
    case SDL_SCANCODE_KP_7: return KEY_KP_7;
    case SDL_SCANCODE_KP_8: return KEY_KP_8;
    case SDL_SCANCODE_KP_9: return KEY_KP_9;
    case SDL_SCANCODE_KP_MINUS: return KEY_KP_MINUS;
    case SDL_SCANCODE_KP_4: return KEY_KP_4;
    case SDL_SCANCODE_KP_5: return KEY_KP_5;
    case SDL_SCANCODE_KP_6: return KEY_KP_6;
    case SDL_SCANCODE_KP_PLUS: return KEY_KP_PLUS;
    case SDL_SCANCODE_KP_1: return KEY_KP_1;
    case SDL_SCANCODE_KP_2: return KEY_KP_2;
    case SDL_SCANCODE_KP_3: return KEY_KP_3;
    case SDL_SCANCODE_KP_0: return KEY_KP_0;
    case SDL_SCANCODE_KP_PERIOD: return KEY_KP_PERIOD;
    case SDL_SCANCODE_F11: return KEY_F11;
    case SDL_SCANCODE_F12: return KEY_F12;
    case SDL_SCANCODE_KP_ENTER: return KEY_KP_ENTER;
    case SDL_SCANCODE_RCTRL: return KEY_RCTRL;
    case SDL_SCANCODE_KP_DIVIDE: return KEY_KP_DIVIDE;
    case SDL_SCANCODE_RALT: return KEY_RALT;
    case SDL_SCANCODE_HOME: return KEY_HOME;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_PAGEUP: return KEY_PAGEUP;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_END: return KEY_END;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_PAGEDOWN: return KEY_PAGEDOWN;
    case SDL_SCANCODE_INSERT: return KEY_INSERT;
    case SDL_SCANCODE_DELETE: return KEY_DELETE;
    default: return -1;
  }
}

constexpr int16_t kStickDeadZone = 16000;

// The window scale as the settings write it: a number, or "fit".
std::string ScaleText(int scale) { return scale <= 0 ? "fit" : std::to_string(scale); }

// Whether a point lies on one of the displays, so that a remembered place
// is used only while a display still shows it.
bool OnSomeDisplay(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
      return true;
  }
  return false;
}

// The display that shows a point, else the first.
int DisplayAt(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
      return i;
  }
  return 0;
}

// The window shows the icon the desktop shows for the game (Tiramisu's face),
// so that it is there too when the game is started from a terminal rather
// than the desktop's menu. It is looked for from the program's own folder,
// as the data set is: icons/ beside it in a build folder, ../share/icons in
// an install.
void ShowShippedIcon(SDL_Window* window) {
  std::string base;
  if (char* found = SDL_GetBasePath()) {
    base = found;
    SDL_free(found);
  }
  const std::string icon = "hicolor/128x128/apps/polmeria.png";
  const std::string places[] = {base + "icons/" + icon,
                                std::filesystem::path(base + "../share/icons/" + icon).lexically_normal()};
  for (const std::string& path : places) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
      std::fprintf(stderr, "polmeria: %s: the window's icon cannot be read: %s\n", path.c_str(), IMG_GetError());
      return;
    }
    SDL_SetWindowIcon(window, picture);
    SDL_FreeSurface(picture);
    return;
  }
  std::fprintf(stderr, "polmeria: no icon for the window: neither %s nor %s is there\n", places[0].c_str(),
               places[1].c_str());
}

}  // namespace

void WindowBackend::Init() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "polmeria: cannot open a window: no display to show it on (%s)\n", SDL_GetError());
    closed_ = true;
    started_ = false;
    InitCommon(false);
    return;
  }
  InitCommon(true);
  prefetch_ = true;
  int x, y, w, h;
  PlaceWindow(&x, &y, &w, &h);
  window_ = SDL_CreateWindow("", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    // The size or place kept from the last run (or the settings' scale) may
    // be one this display cannot have: the picture's own size, centred,
    // still opens the game.
    std::fprintf(stderr, "polmeria: cannot open a window of %d x %d (%s); trying %d x %d\n", w, h,
                 SDL_GetError(), SCREEN_WIDTH, SCREEN_HEIGHT);
    x = y = SDL_WINDOWPOS_CENTERED;
    window_ = SDL_CreateWindow("", x, y, SCREEN_WIDTH, SCREEN_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  }
  placeAsked_ = x != static_cast<int>(SDL_WINDOWPOS_CENTERED);
  askedX_ = x;
  askedY_ = y;
  if (!window_) {
    std::fprintf(stderr, "polmeria: cannot open the window: %s\n", SDL_GetError());
    closed_ = true;
    started_ = false;
    return;
  }
  NoteWindowPlace();
  // A page has no window of its own to carry an icon: the tab shows the
  // page's.
  if (!InBrowser()) ShowShippedIcon(window_);
  if (startFullScreen_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Vsync paces the game only on a 60 Hz display; elsewhere a timer does,
  // so the game runs at 60 frames a second on a 144 Hz display too.
  SDL_DisplayMode mode;
  int refresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0
                    ? mode.refresh_rate : 0;
  vsyncPaced_ = refresh == 59 || refresh == 60;
  if (!CreateGpuRenderer()) {
    vsyncPaced_ = false;
    // The system's own framebuffer, not one SDL would make from a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) {
      std::fprintf(stderr, "polmeria: cannot draw in the window: %s\n", SDL_GetError());
      closed_ = true;
      return;
    }
  }
  OpenController();
  pacer_.Start(FramePacer::Now());
}

// A renderer that runs on a GPU, with the streaming texture the frames go
// through; false (and nothing kept) when there is none, or only a GL drawn
// in software.
bool WindowBackend::CreateGpuRenderer() {
  // Without a GPU device there is no GL worth starting: even trying one
  // loads a software GL of a hundred megabytes. A renderer asked for by
  // name (SDL_RENDER_DRIVER) is tried all the same.
  std::error_code error;
  bool gpuDevice = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) gpuDevice = true;
  if (!gpuDevice && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED |
                                                  (vsyncPaced_ ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer_) return false;
  SDL_RendererInfo info;
  bool gpu = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
             std::strcmp(info.name, "software") != 0;
  if (gpu && std::strncmp(info.name, "opengl", 6) == 0) {
    // Mesa's llvmpipe and softpipe call themselves accelerated.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    const std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    gpu = !renderer.empty() && renderer.find("llvmpipe") == std::string::npos &&
          renderer.find("softpipe") == std::string::npos &&
          renderer.find("Software") == std::string::npos && renderer.find("swrast") == std::string::npos;
  }
  if (gpu)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!texture_) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  return true;
}

void WindowBackend::End() {
  SaveWindowPlace();
  if (pad_) SDL_GameControllerClose(pad_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  pad_ = nullptr;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  EndCommon();
  SDL_Quit();
}

void WindowBackend::SetWindowTitle(const std::string& sjis) {
  if (window_) SDL_SetWindowTitle(window_, ShiftJisToUtf8(sjis).c_str());
}

void WindowBackend::ShowFatalError(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
}

void WindowBackend::OpenController() {
  if (pad_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) return;
}

void WindowBackend::ToggleFullscreen() {
  // A page may go full screen only inside the key press itself, which the
  // page's own handler does; a frame later the browser would refuse.
  if (InBrowser()) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int WindowBackend::ProcessMessages() {
  // Stopped from outside: no question, the run ends as if closed.
  if (StopSignalled()) {
    closed_ = true;
    return 1;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // A second close while the game is still asking means it.
        if (askBeforeClosing_ && !closeRequested_) closeRequested_ = true;
        else closed_ = true;
        break;
      case SDL_KEYDOWN:
        HandleShortcut(e.key);
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window.event);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        OpenController();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
          SDL_GameControllerClose(pad_);
          pad_ = nullptr;
          OpenController();
        }
        break;
      default:
        break;
    }
  }
  return closed_ ? -1 : 0;
}

void WindowBackend::WaitForNextFrame() {
  // A page never sleeps: the browser calls for each frame when it is due.
  if (InBrowser()) return;
  const int64_t due = pacer_.Next(FramePacer::Now());
  FramePacer::SleepUntil(due);
}

bool WindowBackend::WholeSteps() const {
  const bool full = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
  return WholeStepsOnly(integerScaling_, full || startScale_ <= 0);
}

void WindowBackend::PresentWithRenderer() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const PresentRect r = FitPicture(w, h, WholeSteps());
  // Whole-number scales are pixel for pixel; a fractional one is smoothed.
  SDL_SetTextureScaleMode(texture_, r.scale > 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_UpdateTexture(texture_, nullptr, canvas_.Pixels().data(), SCREEN_WIDTH * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst = {r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void WindowBackend::PresentToSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // renewed after a resize
  if (!surface) return;
  const PresentRect r = FitPicture(surface->w, surface->h, WholeSteps());
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(canvas_.Pixels().data()), SCREEN_WIDTH, SCREEN_HEIGHT, 32,
      SCREEN_WIDTH * 4, SDL_PIXELFORMAT_RGB888);
  if (!frame) return;
  const bool newPlace = surface != barsSurface_ || surface->w != barsWidth_ ||
                        surface->h != barsHeight_ || r.x != barsRect_.x || r.y != barsRect_.y ||
                        r.w != barsRect_.w || r.h != barsRect_.h;
  if (newPlace) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Rect dst = {r.x, r.y, r.w, r.h};
  if (r.scale == 1) {
    SDL_BlitSurface(frame, nullptr, surface, &dst);
  } else if (r.scale > 1 && surface->format->BytesPerPixel == 4 &&
             surface->format->format == SDL_PIXELFORMAT_RGB888) {
    // Each pixel becomes a square of scale x scale pixels.
    SDL_LockSurface(surface);
    const uint32_t* src = canvas_.Pixels().data();
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                  static_cast<size_t>(r.y + y * r.scale) * surface->pitch) + r.x;
      for (int x = 0; x < SCREEN_WIDTH; ++x) std::fill_n(row + x * r.scale, r.scale, src[x]);
      for (int k = 1; k < r.scale; ++k)
        std::memcpy(reinterpret_cast<uint8_t*>(row) + static_cast<size_t>(k) * surface->pitch, row,
                    static_cast<size_t>(r.w) * 4);
      src += SCREEN_WIDTH;
    }
    SDL_UnlockSurface(surface);
  } else if (r.scale == 0 && frame->format->format == surface->format->format) {
    SDL_SoftStretchLinear(frame, nullptr, surface, &dst);
  } else {
    SDL_BlitScaled(frame, nullptr, surface, &dst);
  }
  SDL_FreeSurface(frame);
  // The whole surface, bars too: a window uncovered again needs them.
  SDL_UpdateWindowSurface(window_);
  barsSurface_ = surface;
  barsWidth_ = surface->w;
  barsHeight_ = surface->h;
  barsRect_ = r;
}

void WindowBackend::Present() {
  if (renderer_) PresentWithRenderer();
  else PresentToSurface();
}

void WindowBackend::ShowNotice(const std::string& sjis) {
  notice_ = sjis;
  noticeFrames_ = NOTICE_FRAMES;
}

void WindowBackend::PresentWithNotice() {
  const RenderedText* text = drawPixels_ ? fonts_.Render(-1, notice_, PresentedFrames()) : nullptr;
  if (!text) {
    Present();
    return;
  }
  // A dark band behind light text reads on any scene; what it covers is
  // put back after the frame is shown, so screenshots and the next frame's
  // drawing see only the game's own picture.
  const ScreenRect band = OnScreen(8, 8, text->width + 20, text->height + 12);
  if (band.Empty()) {
    Present();
    return;
  }
  const int bandW = band.x2 - band.x1, bandH = band.y2 - band.y1;
  std::vector<uint32_t> under(static_cast<size_t>(bandW) * bandH);
  const std::vector<uint32_t>& px = canvas_.Pixels();
  for (int y = 0; y < bandH; ++y)
    std::memcpy(&under[static_cast<size_t>(y) * bandW], &px[static_cast<size_t>(band.y1 + y) * SCREEN_WIDTH + band.x1],
                static_cast<size_t>(bandW) * 4);
  const int mode = canvas_.Mode(), param = canvas_.Param();
  const ScreenRect clip = canvas_.Clip();
  canvas_.SetClip(WHOLE_SCREEN);
  canvas_.SetBlend(1, 190);
  canvas_.DrawBox(band.x1, band.y1, band.x2 - 1, band.y2 - 1, 0x000000, true);
  canvas_.SetBlend(0, 0);
  canvas_.DrawMask(text->coverage.data(), text->width, text->height, text->width, band.x1 + 10,
                   band.y1 + 6, 0xFFFFFF);
  Present();
  canvas_.CopyPixels(under.data(), bandW, 0, 0, bandW, bandH, band.x1, band.y1);
  canvas_.SetBlend(mode, param);
  canvas_.SetClip(clip);
}

int WindowBackend::FlipScreen() {
  if (closed_ || !window_) return -1;
  Flush();
  if (noticeFrames_ > 0) {
    --noticeFrames_;
    PresentWithNotice();
  } else {
    Present();
  }
  if (!renderer_ || !vsyncPaced_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
    WaitForNextFrame();
  else pacer_.Start(FramePacer::Now());
  return 0;
}

void WindowBackend::ReadKeyboard(uint8_t keys[256]) {
  uint8_t physical[256] = {};
  int count = 0;
  const uint8_t* state = SDL_GetKeyboardState(&count);
  for (int sc = 0; sc < count; ++sc) {
    if (!state[sc]) continue;
    int code = KeyCodeOf(static_cast<SDL_Scancode>(sc));
    if (code >= 0) physical[code] = 0x80;
  }
  ApplyKeyBindings(physical, bindings_, keys);
}

int WindowBackend::ReadPad(int) {
  if (!pad_) return 0;
  auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) != 0; };
  int16_t lx = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
  int16_t ly = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ly > kStickDeadZone) bits |= 1 << PAD_DOWN;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || lx < -kStickDeadZone) bits |= 1 << PAD_LEFT;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || lx > kStickDeadZone) bits |= 1 << PAD_RIGHT;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || ly < -kStickDeadZone) bits |= 1 << PAD_UP;
  // Buttons 1..4 are the face buttons; the rest follow in SDL's order.
  static const SDL_GameControllerButton kButtons[] = {
      SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_GUIDE,
  };
  for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i)
    if (button(kButtons[i])) bits |= 1 << (PAD_BUTTON1 + i);
  return bits;
}

void WindowBackend::HandleShortcut(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  SDL_Scancode sc = key.keysym.scancode;
  if (sc == SDL_SCANCODE_F11 || (sc == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT))) {
    ToggleFullscreen();
  } else if (sc == SDL_SCANCODE_F12) {
    ShowNotice(KeepScreenshot().empty() ? GameText(GT_SCREENSHOT_FAILED)
                                        : GameText(GT_SCREENSHOT_SAVED));
  } else if (sc == SDL_SCANCODE_M && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
    const bool muted = ToggleMasterMute();
    std::fputs(muted ? "polmeria: sound off (M turns it on)\n" : "polmeria: sound on\n", stderr);
    ShowNotice(muted ? GameText(GT_SOUND_OFF) : GameText(GT_SOUND_ON));
    if (muteListener_) muteListener_(muted);
  }
}

std::string WindowBackend::KeepScreenshot() {
  std::string folder = InBrowser() ? "/tmp" : UserPicturesFolder(), why;
  if (!MakeFolders(folder, &why)) {
    std::fprintf(stderr, "polmeria: cannot keep a screenshot: %s\n", why.c_str());
    return std::string();
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  // Two in the same second get a number rather than replace each other.
  std::string path = folder + "/polmeria_" + stamp + ".png";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path = folder + "/polmeria_" + stamp + "-" + std::to_string(n) + ".png";
  if (!SaveScreenshot(path)) return std::string();  // it said why
  if (InBrowser()) {
    // The page's storage is no folder the player can open: the picture is
    // handed over as a download and not kept.
    OfferDownload(path, path.substr(path.rfind('/') + 1));
    std::remove(path.c_str());
    return path;
  }
  std::fprintf(stderr, "polmeria: screenshot saved to %s\n", path.c_str());
  return path;
}

int WindowBackend::PlayMusicFile(const std::string& path, int playType) {
  int result = PixelBackend::PlayMusicFile(path, playType);
  // A track the rules start while the window is minimised waits for it too.
  if (musicResting_ && sounds_.Audible()) Mix_PauseMusic();
  return result;
}

void WindowBackend::HandleWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NoteWindowPlace();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // Only the music rests: the rules go on, as they would behind
      // another window.
      if (!musicResting_ && sounds_.Audible()) Mix_PauseMusic();
      musicResting_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (musicResting_ && sounds_.Audible()) Mix_ResumeMusic();
      musicResting_ = false;
      break;
    default:
      break;
  }
}

void WindowBackend::NoteWindowPlace() {
  if (!window_) return;
  uint32_t flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  // The frame is known once the window manager has put it on; until then
  // the one of the last run stands.
  int insideX = 0, insideY = 0;
  SDL_GetWindowPosition(window_, &insideX, &insideY);
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
      frame.Width() + frame.Height() > 0) {
    frame_ = frame;
  } else if (placeAsked_) {
    // A window manager that does not tell its frame still shows it: the
    // inside lands a frame away from the corner asked for. Its right and
    // bottom sides are taken to be as wide as its left.
    const int dx = insideX - askedX_, dy = insideY - askedY_;
    if (dx >= 0 && dy >= 0 && dx < 64 && dy < 128 && dx + dy > 0) {
      frame_ = {dy, dx, dx, dx};
      placeAsked_ = false;
    }
  }
  OutsideCorner(insideX, insideY, frame_, &placeX_, &placeY_);
  SDL_GetWindowSize(window_, &placeW_, &placeH_);
  placeKnown_ = placeW_ > 0 && placeH_ > 0;
}

// The window's first size and place: the chosen scale, centred; the size
// and place of the last run when it ran at the same scale setting (a new
// scale in the settings wins over the remembered size) and its place is
// still on a display. Whatever comes out is brought onto the screen.
void WindowBackend::PlaceWindow(int* x, int* y, int* w, int* h) {
  int values[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // x, y, width, height, the frame's four sides
  bool have[8] = {false, false, false, false, false, false, false, false};
  std::string scaleText;
  ReadWindowFile(values, have, &scaleText);
  if (have[4] && have[5] && have[6] && have[7]) frame_ = {values[4], values[5], values[6], values[7]};

  const bool remembered = have[0] && have[1] && OnSomeDisplay(values[0] + 40, values[1] + 40);
  const int display = remembered ? DisplayAt(values[0] + 40, values[1] + 40) : 0;
  SDL_Rect r;
  const bool usableKnown = SDL_GetDisplayUsableBounds(display, &r) == 0 && r.w > 0 && r.h > 0;
  const ScreenArea usable = usableKnown ? ScreenArea{r.x, r.y, r.w, r.h} : ScreenArea{0, 0, 0, 0};
  ScaledWindowSize(startScale_, usable, usableKnown ? frame_ : WindowFrame{}, w, h);
  // A remembered size larger than the display it opens on is no size the
  // window had: the chosen scale's stands.
  SDL_Rect bounds;
  const bool boundsKnown = SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
  const int widest = std::min(boundsKnown ? bounds.w : LARGEST_WINDOW_SIDE, LARGEST_WINDOW_SIDE);
  const int tallest = std::min(boundsKnown ? bounds.h : LARGEST_WINDOW_SIDE, LARGEST_WINDOW_SIDE);
  if (scaleText == ScaleText(startScale_) && have[2] && have[3] && values[2] >= SCREEN_WIDTH / 4 &&
      values[3] >= SCREEN_HEIGHT / 4 && values[2] <= widest && values[3] <= tallest) {
    *w = values[2];
    *h = values[3];
  }
  if (!usableKnown) {
    *x = remembered ? values[0] : SDL_WINDOWPOS_CENTERED;
    *y = remembered ? values[1] : SDL_WINDOWPOS_CENTERED;
    return;
  }
  WindowPlace place{values[0], values[1], *w, *h};
  if (!remembered) {
    place.x = usable.x + (usable.w - *w - frame_.Width()) / 2;
    place.y = usable.y + (usable.h - *h - frame_.Height()) / 2;
  }
  place = BringOntoScreen(place, usable, frame_);
  *x = place.x;
  *y = place.y;
  *w = place.w;
  *h = place.h;
}

void WindowBackend::ReadWindowFile(int values[8], bool have[8], std::string* scaleText) {
  if (windowFile_.empty()) return;
  std::vector<uint8_t> bytes;
  std::string why;
  FileRead read = ReadRegularFile(windowFile_, SETTINGS_FILE_LIMIT, LongFile::Refuse, bytes, why);
  if (read == FileRead::Missing) return;  // the first run
  if (read != FileRead::Read) {
    std::fprintf(stderr, "polmeria: %s: %s; the window starts at its usual place\n", windowFile_.c_str(), why.c_str());
    return;
  }
  std::string text(bytes.begin(), bytes.end());
  static const char* const kNames[8] = {"x", "y", "width", "height",
                                        "frame_top", "frame_left", "frame_bottom", "frame_right"};
  for (const SettingLine& line : SettingLines(text)) {
    const std::string& name = line.name;
    const std::string& value = line.value;
    bool known = false;
    if (name == "scale") {
      *scaleText = value;
      known = true;
    }
    for (int i = 0; i < 8 && !known; ++i) {
      if (name != kNames[i]) continue;
      char* rest = nullptr;
      long v = std::strtol(value.c_str(), &rest, 10);
      // A frame is a few pixels wide, never a negative width or a window's worth.
      const bool fits = i < 4 ? v > -100000 && v < 100000 : v >= 0 && v < 500;
      if (!value.empty() && *rest == '\0' && fits) {
        values[i] = static_cast<int>(v);
        have[i] = true;
        known = true;
      }
    }
    if (!known)
      std::fprintf(stderr, "polmeria: %s: line %d is not a window size or place; ignored\n",
                   windowFile_.c_str(), line.number);
  }
}

void WindowBackend::SaveWindowPlace() {
  if (windowFile_.empty()) return;
  NoteWindowPlace();  // the frame may have come after the last move
  if (!placeKnown_) return;
  std::string folder = std::filesystem::path(windowFile_).parent_path().string(), why;
  if (!MakeFolders(folder, &why)) {
    std::fprintf(stderr, "polmeria: cannot remember the window's place: %s\n", why.c_str());
    return;
  }
  const std::string text =
      "# The game window's size and place when it last closed; the game writes this file.\n"
      "# x and y are the corner of the outside, frame included, where the window is\n"
      "# placed; width and height are its inside, where the picture is.\n"
      "scale=" + ScaleText(startScale_) + "\nx=" + std::to_string(placeX_) + "\ny=" + std::to_string(placeY_) +
      "\nwidth=" + std::to_string(placeW_) + "\nheight=" + std::to_string(placeH_) +
      "\nframe_top=" + std::to_string(frame_.top) + "\nframe_left=" + std::to_string(frame_.left) +
      "\nframe_bottom=" + std::to_string(frame_.bottom) + "\nframe_right=" + std::to_string(frame_.right) + "\n";
  // Replaced in one step, as the save is: never half written, and never
  // through a link someone put at its name.
  if (!ReplaceLocalFileAtomically(windowFile_, reinterpret_cast<const uint8_t*>(text.data()), text.size(), why))
    std::fprintf(stderr, "polmeria: cannot remember the window's place: %s\n", why.c_str());
}

void ShowErrorBox(const std::string& title, const std::string& message) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool screenless = driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen");
  if (!screenless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}
