#include "platform/pixel_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__GLIBC__)
namespace {
// Decoded pictures are large and come and go as scenes change. With a fixed
// threshold each is mapped on its own and given back whole when freed; glibc
// would otherwise raise the threshold at the first such free and keep later
// pictures' memory in its heap (some 10 MB more at the peak of a tour of
// every scene). Set before anything is allocated.
[[maybe_unused]] const bool kPicturesMappedAlone = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
}  // namespace
#endif

void PixelBackend::InitCommon(bool audible, bool measureSounds) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) std::fprintf(stderr, "polmeria: cannot start fonts: %s\n", TTF_GetError());
  if (measureSounds) sounds_.OpenMeasuring();
  else sounds_.Open(audible);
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

void PixelBackend::HoldScreen() {
  Flush();
  held_ = canvas_.Pixels();
}

void PixelBackend::DrawHeldScreen() {
  Flush();
  if (!drawPixels_ || held_.size() != canvas_.Pixels().size()) return;
  canvas_.SetClip(WHOLE_SCREEN);
  canvas_.CopyPixels(held_.data(), SCREEN_WIDTH, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
  // The screen no longer holds the frame last drawn from a clear.
  shownValid_ = false;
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
    KeepPicturesInUse();
    pending_.clear();
    lastFrameParts_ = 0;
    return;
  }
  FindAreas();
  FindHidden();
  lastFrameParts_ = -1;
  if (fromClear && shownValid_ && FindChanges()) {
    lastFrameParts_ = static_cast<int>(changed_.size());
    // Only the changed parts of the screen are drawn again, each from the
    // clear on; a pixel outside them is what it was.
    KeepPicturesInUse();
    for (const ScreenRect& part : changed_) {
      canvas_.SetClip(part);
      for (size_t i = 0; i < pending_.size(); ++i) {
        const DrawCommand& c = pending_[i];
        if (c.kind == DrawCommand::CLEAR || c.kind == DrawCommand::BLEND || areas_[i].Meets(part))
          RunWithin(i, part);
      }
    }
    canvas_.SetClip(WHOLE_SCREEN);
  } else {
    for (size_t i = 0; i < pending_.size(); ++i) RunWithin(i, WHOLE_SCREEN);
  }
  if (fromClear) {
    shown_.swap(pending_);
    shownAreas_.swap(areas_);
    shownValid_ = true;
  } else {
    shownValid_ = false;
  }
  pending_.clear();
}

void PixelBackend::RunWithin(size_t i, const ScreenRect& part) {
  if (visible_[i] == WHOLE_SCREEN) {
    Run(pending_[i], hidden_[i] != 0);
    return;
  }
  // Only what a later cover leaves of it.
  const ScreenRect& v = visible_[i];
  const ScreenRect clip{std::max(part.x1, v.x1), std::max(part.y1, v.y1), std::min(part.x2, v.x2),
                        std::min(part.y2, v.y2)};
  if (clip.Empty()) {
    Run(pending_[i], true);
    return;
  }
  canvas_.SetClip(clip);
  Run(pending_[i], hidden_[i] != 0);
  canvas_.SetClip(part);
}

void PixelBackend::KeepPicturesInUse() {
  for (const DrawCommand& c : pending_) {
    if (c.kind == DrawCommand::IMAGE || c.kind == DrawCommand::ROTATED) images_.KeepInUse(c.handle);
    if (c.kind == DrawCommand::TILE_GRID)
      for (const std::vector<int32_t>* tiles : {&c.grid->under, &c.grid->over})
        for (int32_t handle : *tiles) images_.KeepInUse(handle);
  }
}

ScreenRect PixelBackend::AreaOf(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::CLEAR:
      return WHOLE_SCREEN;
    case DrawCommand::IMAGE: {
      const Tile* t = images_.Find(c.handle);
      return t ? OnScreen(c.x, c.y, t->w, t->h) : ScreenRect{};
    }
    case DrawCommand::ROTATED: {
      const Tile* t = images_.Find(c.handle);
      if (!t || !(c.scale > 0)) return {};
      if (c.scale == 1.0 && !c.mirror) return OnScreen(c.x - t->w / 2, c.y - t->h / 2, t->w, t->h);
      const Picture* p = images_.Scaled(c.handle, c.scale, c.mirror);
      return p ? OnScreen(c.x - p->width / 2, c.y - p->height / 2, p->width, p->height) : ScreenRect{};
    }
    case DrawCommand::BOX:
      return OnScreen(std::min(c.x, c.x2), std::min(c.y, c.y2), std::abs(c.x2 - c.x) + 1,
                      std::abs(c.y2 - c.y) + 1);
    case DrawCommand::TEXT: {
      const RenderedText* text = fonts_.Render(c.handle, c.text, PresentedFrames());
      return text ? OnScreen(c.x, c.y, text->width, text->height) : ScreenRect{};
    }
    case DrawCommand::TILE_GRID: {
      // Cells hold tiles of any size; each reaches as far as its own.
      const TileGrid& g = *c.grid;
      ScreenRect area{};
      g.ForEachShown([&](int column, int row, size_t i) {
        for (int32_t handle : {g.under[i], g.over[i]}) {
          const Tile* t = handle != 0 ? images_.Find(handle) : nullptr;
          if (!t) continue;
          const ScreenRect r = OnScreen(g.originX + g.cell * column, g.originY + g.cell * row, t->w, t->h);
          if (r.Empty()) continue;
          area = area.Empty() ? r : ScreenRect{std::min(area.x1, r.x1), std::min(area.y1, r.y1),
                                               std::max(area.x2, r.x2), std::max(area.y2, r.y2)};
        }
      });
      return area;
    }
    default:
      return {};
  }
}

bool PixelBackend::SameCells(const TileGrid& a, const TileGrid& b) {
  return a.columns == b.columns && a.rows == b.rows && a.cell == b.cell && a.firstColumn == b.firstColumn &&
         a.lastColumn == b.lastColumn && a.firstRow == b.firstRow && a.lastRow == b.lastRow &&
         a.originX == b.originX && a.originY == b.originY && a.under.size() == b.under.size() &&
         a.over.size() == b.over.size();
}

bool PixelBackend::SameTile(int32_t a, int32_t b) {
  return a == b || (images_.DrawsNothing(a) && images_.DrawsNothing(b));
}

void PixelBackend::FindAreas() {
  areas_.resize(pending_.size());
  for (size_t i = 0; i < pending_.size(); ++i) areas_[i] = AreaOf(pending_[i]);
}

namespace {

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Parts further apart than this are drawn as one when that costs less than
// going through the frame's calls once more.
constexpr long kPartOverhead = 64 * 64;
constexpr size_t kMostParts = 40;
// Beyond this share of the screen the whole frame is drawn.
constexpr long kMostChanged = SCREEN_WIDTH * SCREEN_HEIGHT / 2;

// Adds a part, joining it with any it touches or lies close to, so that the
// parts end up few and apart; returns the size of the part it became.
long AddPart(std::vector<ScreenRect>& parts, ScreenRect r) {
  if (r.Empty()) return 0;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t k = 0; k < parts.size(); ++k) {
      const ScreenRect u = Union(parts[k], r);
      if (u.Size() > parts[k].Size() + r.Size() + kPartOverhead) continue;
      r = u;
      parts.erase(parts.begin() + static_cast<long>(k));
      joined = true;
      break;
    }
  }
  parts.push_back(r);
  return r.Size();
}

}  // namespace

bool PixelBackend::FindChanges() {
  // A pixel outside every call that differs between the two frames, or is
  // made under another blend mode, meets the same calls in the same order
  // under the same blend modes, so it comes out the same.
  changed_.clear();
  auto add = [&](const ScreenRect& area) {
    return AddPart(changed_, area) <= kMostChanged && changed_.size() <= kMostParts;
  };
  const size_t common = std::min(pending_.size(), shown_.size());
  std::pair<int, int> modeNow, modeShown;  // the blend mode in force in each frame
  for (size_t i = 0; i < common; ++i) {
    const DrawCommand &now = pending_[i], &was = shown_[i];
    if (now.kind == DrawCommand::CLEAR || now.kind == DrawCommand::BLEND) modeNow = {now.x, now.y};
    if (was.kind == DrawCommand::CLEAR || was.kind == DrawCommand::BLEND) modeShown = {was.x, was.y};
    if (now == was && modeNow == modeShown) continue;
    if (modeNow == modeShown && now.kind == DrawCommand::TILE_GRID && was.kind == DrawCommand::TILE_GRID &&
        SameCells(*now.grid, *was.grid)) {
      // The same cells in the same places: only those whose tiles differ.
      const TileGrid &g = *now.grid, &old = *was.grid;
      bool fits = true;
      g.ForEachShown([&](int column, int row, size_t k) {
        if (!fits || (SameTile(g.under[k], old.under[k]) && SameTile(g.over[k], old.over[k]))) return;
        const int x = g.originX + g.cell * column, y = g.originY + g.cell * row;
        for (int32_t handle : {g.under[k], g.over[k], old.under[k], old.over[k]}) {
          const Tile* t = images_.Find(handle);
          if (t && !add(OnScreen(x, y, t->w, t->h))) fits = false;
        }
      });
      if (!fits) return false;
      continue;
    }
    if (!add(areas_[i]) || !add(shownAreas_[i])) return false;
  }
  // Calls beyond the end of the other frame.
  for (size_t i = common; i < pending_.size(); ++i)
    if (!add(areas_[i])) return false;
  for (size_t i = common; i < shown_.size(); ++i)
    if (!add(shownAreas_[i])) return false;
  long size = 0;
  for (const ScreenRect& r : changed_) size += r.Size();
  return size <= kMostChanged;
}

void PixelBackend::FontsChange() {
  Flush();
  shownValid_ = false;  // a font handle may mean another font now
}

namespace {

// Smaller covers are not worth looking for: they would hide little.
constexpr long kSmallestCover = 64 * 64;
constexpr size_t kCoversKept = 4;

// What is left of `r` outside `cover`, where that is one rectangle.
void Uncover(ScreenRect& r, const ScreenRect& cover) {
  if (!r.Meets(cover)) return;
  if (cover.x1 <= r.x1 && cover.x2 >= r.x2) {
    if (cover.y1 <= r.y1) r.y1 = std::min(cover.y2, r.y2);
    else if (cover.y2 >= r.y2) r.y2 = cover.y1;
  } else if (cover.y1 <= r.y1 && cover.y2 >= r.y2) {
    if (cover.x1 <= r.x1) r.x1 = std::min(cover.x2, r.x2);
    else if (cover.x2 >= r.x2) r.x2 = cover.x1;
  }
}

}  // namespace

void PixelBackend::FindHidden() {
  hidden_.assign(pending_.size(), 0);
  visible_.assign(pending_.size(), WHOLE_SCREEN);
  // Each drawing command's blend mode, as the commands before it leave it.
  std::vector<uint8_t>& copies = copiesScratch_;
  copies.assign(pending_.size(), 0);
  bool copying = false;
  for (size_t i = 0; i < pending_.size(); ++i) {
    const DrawCommand& c = pending_[i];
    if (c.kind == DrawCommand::CLEAR || c.kind == DrawCommand::BLEND)
      // Only here does an opaque pixel replace what is under it whole.
      copying = c.x == 0 || (c.x == 1 && c.y == 255);
    copies[i] = copying;
  }
  // From the last command back, the largest covers seen so far.
  ScreenRect covers[kCoversKept];
  size_t coverCount = 0;
  for (size_t i = pending_.size(); i-- > 0;) {
    const DrawCommand& c = pending_[i];
    ScreenRect area, cover;  // what it may touch; what it paints opaque
    switch (c.kind) {
      case DrawCommand::CLEAR:
        area = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
        break;
      case DrawCommand::IMAGE:
      case DrawCommand::ROTATED: {
        const Tile* t = images_.Find(c.handle);
        if (!t) break;
        const Picture* p = nullptr;
        int sx = t->x, sy = t->y, w = t->w, h = t->h, dx = c.x, dy = c.y;
        if (c.kind == DrawCommand::ROTATED) {
          if (!(c.scale > 0)) break;
          if (c.scale != 1.0 || c.mirror) {
            p = images_.Scaled(c.handle, c.scale, c.mirror);
            if (!p) break;
            sx = sy = 0;
            w = p->width;
            h = p->height;
          }
          dx -= w / 2;
          dy -= h / 2;
        }
        area = OnScreen(dx, dy, w, h);
        if (!copies[i] || area.Size() < kSmallestCover) break;
        const bool whole = p != nullptr;  // a scaled copy: only ever wholly opaque
        if (!p) p = images_.PictureOf(*t);
        if (!p || !Canvas::ClipPicture(*p, sx, sy, w, h, dx, dy)) break;
        if (!c.flag || p->Solid(sx, sy, w, h)) {
          cover = OnScreen(dx, dy, w, h);
        } else if (const Tile* solid = whole ? nullptr : images_.SolidPart(c.handle)) {
          // A frame with a see-through middle still paints its opaque part.
          const int x1 = std::max(solid->x, sx), y1 = std::max(solid->y, sy);
          const int x2 = std::min(solid->x + solid->w, sx + w), y2 = std::min(solid->y + solid->h, sy + h);
          if (x1 < x2 && y1 < y2) cover = OnScreen(dx + x1 - sx, dy + y1 - sy, x2 - x1, y2 - y1);
        }
        break;
      }
      case DrawCommand::BOX:
        area = OnScreen(std::min(c.x, c.x2), std::min(c.y, c.y2), std::abs(c.x2 - c.x) + 1,
                        std::abs(c.y2 - c.y) + 1);
        if (c.flag && copies[i]) cover = area;
        break;
      case DrawCommand::TILE_GRID:
        area = areas_[i];
        break;
      default:
        continue;  // blend modes; texts are never looked for under covers
    }
    for (size_t k = 0; k < coverCount && !hidden_[i]; ++k) hidden_[i] = area.Within(covers[k]);
    if (!hidden_[i]) {
      // A cover across the whole width (or height) of what it may touch
      // leaves one rectangle of it to be drawn.
      ScreenRect left = area;
      for (size_t k = 0; k < coverCount; ++k) Uncover(left, covers[k]);
      hidden_[i] = left.Empty();
      if (!(left == area)) visible_[i] = left;
    }
    if (hidden_[i] || cover.Size() < kSmallestCover) continue;
    if (coverCount < kCoversKept) {
      covers[coverCount++] = cover;
    } else {
      ScreenRect* smallest = std::min_element(covers, covers + kCoversKept, [](const ScreenRect& a, const ScreenRect& b) {
        return a.Size() < b.Size();
      });
      if (smallest->Size() < cover.Size()) *smallest = cover;
    }
  }
}

void PixelBackend::Run(const DrawCommand& c, bool hidden) {
  switch (c.kind) {
    case DrawCommand::CLEAR:
      canvas_.SetBlend(c.x, c.y);
      if (!hidden) canvas_.Clear();
      onlyCleared_ = true;
      return;
    case DrawCommand::BLEND:
      canvas_.SetBlend(c.x, c.y);
      return;
    case DrawCommand::TILE_GRID: {
      if (hidden) break;
      // The kept layer holds the tiles as drawn onto black by copying, so
      // only there may it stand in for them.
      const bool copying = canvas_.Mode() == 0 || (canvas_.Mode() == 1 && canvas_.Param() == 255);
      if (onlyCleared_ && copying && tileLayer_.Draw(*c.grid, canvas_, images_)) break;
      const TileGrid& g = *c.grid;
      g.ForEachShown([&](int column, int row, size_t i) {
        for (int32_t handle : {g.under[i], g.over[i]}) {
          const Tile* t = handle != 0 ? images_.Find(handle) : nullptr;
          const Picture* p = t ? images_.PictureOf(*t) : nullptr;
          if (p)
            canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, g.originX + g.cell * column,
                                g.originY + g.cell * row, true);
        }
      });
      break;
    }
    case DrawCommand::IMAGE: {
      const Tile* t = images_.Find(c.handle);
      const Picture* p = t ? images_.PictureOf(*t) : nullptr;
      if (p && !hidden) canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, c.x, c.y, c.flag);
      break;
    }
    case DrawCommand::ROTATED: {
      // The game never turns a picture, so the angle is not kept.
      const Tile* t = images_.Find(c.handle);
      if (!t || !(c.scale > 0)) break;
      if (c.scale == 1.0 && !c.mirror) {
        const Picture* p = images_.PictureOf(*t);
        if (p && !hidden)
          canvas_.DrawPicture(*p, t->x, t->y, t->w, t->h, c.x - t->w / 2, c.y - t->h / 2, c.flag);
        break;
      }
      const Picture* p = images_.Scaled(c.handle, c.scale, c.mirror);
      if (p && !hidden)
        canvas_.DrawPicture(*p, 0, 0, p->width, p->height, c.x - p->width / 2, c.y - p->height / 2,
                            c.flag);
      break;
    }
    case DrawCommand::BOX:
      if (!hidden) canvas_.DrawBox(c.x, c.y, c.x2, c.y2, c.color, c.flag);
      break;
    case DrawCommand::TEXT: {
      const RenderedText* text = fonts_.Render(c.handle, c.text, PresentedFrames());
      if (text && !text->coverage.empty())
        canvas_.DrawMask(text->coverage.data(), text->width, text->height, text->width, c.x, c.y,
                         c.color);
      break;
    }
  }
  onlyCleared_ = false;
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

void PixelBackend::DrawTileGrid(const TileGrid& grid) {
  if (!drawPixels_) return;
  const size_t shown = static_cast<size_t>(std::max(0, grid.ShownColumns())) * std::max(0, grid.ShownRows());
  if (shown == 0) return;
  if (grid.under.size() != shown || grid.over.size() != shown) {
    Backend::DrawTileGrid(grid);  // not a grid as described: its tiles as they come
    return;
  }
  DrawCommand c = Command(DrawCommand::TILE_GRID, grid.originX, grid.originY);
  c.grid = std::make_shared<const TileGrid>(grid);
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
