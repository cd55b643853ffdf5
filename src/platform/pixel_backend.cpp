#include "platform/pixel_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

void PixelBackend::InitCommon(bool audible) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) std::fprintf(stderr, "polmeria: cannot start fonts: %s\n", TTF_GetError());
  sounds_.Open(audible);
}

void PixelBackend::EndCommon() {
  images_.Stop();
  sounds_.Close();
  fonts_.Reset();
  TTF_Quit();
  IMG_Quit();
}

int PixelBackend::ClearScreen() {
  images_.Tick(PresentedFrames());
  if (drawPixels_) canvas_.Clear();
  return 0;
}

void PixelBackend::LoadDividedImage(const std::string& path, int tiles, int across, int down,
                                    int w, int h, int* handles) {
  images_.LoadDivided(path, tiles, across, down, w, h, handles);
}

void PixelBackend::DrawImage(int x, int y, int handle, bool transparent) {
  if (!drawPixels_) return;
  const Tile* t = images_.Find(handle);
  const Picture* p = t ? images_.PictureOf(*t) : nullptr;
  if (p) canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, x, y, transparent);
}

void PixelBackend::DrawImageRotated(int x, int y, double scale, double /*angle*/, int handle,
                                    bool transparent, bool mirror) {
  if (!drawPixels_) return;
  // The game never turns a picture, so the angle is not applied.
  const Tile* t = images_.Find(handle);
  if (!t || !(scale > 0)) return;
  if (scale == 1.0 && !mirror) {
    if (const Picture* p = images_.PictureOf(*t))
      canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, x - t->w / 2, y - t->h / 2, transparent);
    return;
  }
  if (const Picture* p = images_.Scaled(handle, scale, mirror))
    canvas_.DrawPicture(*p, 0, 0, p->width, p->height, x - p->width / 2, y - p->height / 2, transparent);
}

void PixelBackend::DrawBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (!drawPixels_) return;
  canvas_.DrawBox(x1, y1, x2, y2, color, filled);
}

void PixelBackend::DrawString(int x, int y, Color color, int font, const std::string& sjis) {
  if (!drawPixels_) return;
  const RenderedText* text = fonts_.Render(font, sjis, PresentedFrames());
  if (!text || text->coverage.empty()) return;
  canvas_.DrawMask(text->coverage.data(), text->width, text->height, text->width, x, y, color);
}

int PixelBackend::CreateFont(const std::string& face, int size) { return fonts_.Create(face, size); }
int PixelBackend::DeleteFont(int handle) { return fonts_.Delete(handle); }
void PixelBackend::ResetFonts() { fonts_.Reset(); }
void PixelBackend::RegisterFontFile(const std::string& path) { fonts_.RegisterFile(path); }

int PixelBackend::LoadSound(const std::string& path, int buffers) {
  return sounds_.Load(path, buffers);
}
void PixelBackend::DeleteSound(int handle) { sounds_.Delete(handle); }
int PixelBackend::PlaySound(int handle, int playType, bool fromStart) {
  return sounds_.Play(handle, playType, fromStart, PresentedFrames());
}
int PixelBackend::IsSoundPlaying(int handle) { return sounds_.IsPlaying(handle, PresentedFrames()); }
int PixelBackend::SetSoundVolume(int volume, int handle) { return sounds_.SetVolume(volume, handle); }
int PixelBackend::StopSound(int handle) { return sounds_.Stop(handle); }
int PixelBackend::PlayMusicFile(const std::string& path, int playType) {
  return sounds_.PlayMusic(path, playType);
}
int PixelBackend::StopMusic() { return sounds_.StopMusic(); }
int PixelBackend::SetMusicVolume(int volume) { return sounds_.SetMusicVolume(volume); }

bool PixelBackend::SaveScreenshot(const std::string& utf8Path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 24,
                                                  SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  const std::vector<uint32_t>& px = canvas_.Pixels();
  SDL_LockSurface(s);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      uint32_t c = px[static_cast<size_t>(y) * SCREEN_WIDTH + x];
      row[3 * x] = c >> 16;
      row[3 * x + 1] = c >> 8;
      row[3 * x + 2] = c;
    }
  }
  SDL_UnlockSurface(s);
  bool ok = IMG_SavePNG(s, utf8Path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "polmeria: %s: cannot write screenshot: %s\n", utf8Path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}
