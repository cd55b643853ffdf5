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
  if (drawPixels_) {
    // Whatever was asked for before is wiped out unseen.
    pending_.clear();
    Record(Command(DrawCommand::CLEAR, blendMode_, blendParam_));
  }
  return 0;
}

void PixelBackend::SetBlendMode(int mode, int param) {
  blendMode_ = mode;
  blendParam_ = param;
  if (drawPixels_) Record(Command(DrawCommand::BLEND, mode, param));
}

void PixelBackend::Record(DrawCommand c) {
  // A frame that does not start from a cleared screen starts from the
  // blend mode in force.
  if (pending_.empty() && c.kind != DrawCommand::CLEAR && c.kind != DrawCommand::BLEND)
    pending_.push_back(Command(DrawCommand::BLEND, blendMode_, blendParam_));
  pending_.push_back(std::move(c));
}

void PixelBackend::Flush() {
  if (pending_.empty()) return;
  const bool fromClear = pending_.front().kind == DrawCommand::CLEAR;
  if (fromClear && shownValid_ && pending_ == shown_) {
    pending_.clear();
    return;
  }
  for (const DrawCommand& c : pending_) Run(c);
  if (fromClear) {
    shown_.swap(pending_);
    shownValid_ = true;
  } else {
    shownValid_ = false;
  }
  pending_.clear();
}

void PixelBackend::FontsChange() {
  Flush();
  shownValid_ = false;  // a font handle may mean another font now
}

void PixelBackend::Run(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::CLEAR:
      canvas_.SetBlend(c.x, c.y);
      canvas_.Clear();
      break;
    case DrawCommand::BLEND:
      canvas_.SetBlend(c.x, c.y);
      break;
    case DrawCommand::IMAGE: {
      const Tile* t = images_.Find(c.handle);
      const Picture* p = t ? images_.PictureOf(*t) : nullptr;
      if (p) canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, c.x, c.y, c.flag);
      break;
    }
    case DrawCommand::ROTATED: {
      // The game never turns a picture, so the angle is not kept.
      const Tile* t = images_.Find(c.handle);
      if (!t || !(c.scale > 0)) break;
      if (c.scale == 1.0 && !c.mirror) {
        if (const Picture* p = images_.PictureOf(*t))
          canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, c.x - t->w / 2, c.y - t->h / 2, c.flag);
        break;
      }
      if (const Picture* p = images_.Scaled(c.handle, c.scale, c.mirror))
        canvas_.DrawPicture(*p, 0, 0, p->width, p->height, c.x - p->width / 2, c.y - p->height / 2,
                            c.flag);
      break;
    }
    case DrawCommand::BOX:
      canvas_.DrawBox(c.x, c.y, c.x2, c.y2, c.color, c.flag);
      break;
    case DrawCommand::TEXT: {
      const RenderedText* text = fonts_.Render(c.handle, c.text, PresentedFrames());
      if (text && !text->coverage.empty())
        canvas_.DrawMask(text->coverage.data(), text->width, text->height, text->width, c.x, c.y,
                         c.color);
      break;
    }
  }
}

void PixelBackend::LoadDividedImage(const std::string& path, int tiles, int across, int down,
                                    int w, int h, int* handles) {
  images_.LoadDivided(path, tiles, across, down, w, h, handles);
}

void PixelBackend::DrawImage(int x, int y, int handle, bool transparent) {
  if (!drawPixels_) return;
  DrawCommand c = Command(DrawCommand::IMAGE, x, y);
  c.handle = handle;
  c.flag = transparent;
  Record(std::move(c));
}

void PixelBackend::DrawImageRotated(int x, int y, double scale, double /*angle*/, int handle,
                                    bool transparent, bool mirror) {
  if (!drawPixels_) return;
  DrawCommand c = Command(DrawCommand::ROTATED, x, y);
  c.handle = handle;
  c.scale = scale;
  c.flag = transparent;
  c.mirror = mirror;
  Record(std::move(c));
}

void PixelBackend::DrawBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (!drawPixels_) return;
  DrawCommand c = Command(DrawCommand::BOX, x1, y1);
  c.x2 = x2;
  c.y2 = y2;
  c.color = color;
  c.flag = filled;
  Record(std::move(c));
}

void PixelBackend::DrawString(int x, int y, Color color, int font, const std::string& sjis) {
  if (!drawPixels_) return;
  DrawCommand c = Command(DrawCommand::TEXT, x, y);
  c.handle = font;
  c.color = color;
  c.text = sjis;
  Record(std::move(c));
}

int PixelBackend::CreateFont(const std::string& face, int size) {
  FontsChange();
  return fonts_.Create(face, size);
}
int PixelBackend::DeleteFont(int handle) {
  FontsChange();
  return fonts_.Delete(handle);
}
void PixelBackend::ResetFonts() {
  FontsChange();
  fonts_.Reset();
}
void PixelBackend::RegisterFontFile(const std::string& path) {
  FontsChange();
  fonts_.RegisterFile(path);
}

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
  Flush();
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
