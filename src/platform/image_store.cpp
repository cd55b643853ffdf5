#include "platform/image_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/data_files.h"

bool DecodePicture(const std::vector<uint8_t>& bytes, Picture* out, std::string* error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    *error = std::string("not a readable picture: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    *error = std::string("cannot convert picture: ") + SDL_GetError();
    return false;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * argb->w,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  *out = MakePicture(argb->w, argb->h, std::move(pixels));
  SDL_FreeSurface(argb);
  return true;
}

void ImageStore::LoadDivided(const std::string& sjisPath, int tiles, int across, int down, int w,
                             int h, int* handles) {
  if (tiles <= 0 || across <= 0 || down <= 0 || w <= 0 || h <= 0 || tiles > across * down) {
    ReportDataProblem(sjisPath, "bad tile grid");
    return;
  }
  std::optional<Bytes> bytes = ReadDataFile(sjisPath);
  if (!bytes) return;
  Picture pic;
  std::string error;
  if (!DecodePicture(*bytes, &pic, &error)) {
    ReportDataProblem(sjisPath, error);
    return;
  }
  if (pic.width < across * w || pic.height < down * h)
    ReportDataProblem(sjisPath, "picture is " + std::to_string(pic.width) + " x " +
                                    std::to_string(pic.height) + ", smaller than its tile grid");
  int index = static_cast<int>(pictures_.size());
  pictures_.push_back(std::move(pic));
  for (int i = 0; i < tiles; ++i) {
    tiles_.push_back(Tile{index, (i % across) * w, (i / across) * h, w, h});
    handles[i] = static_cast<int>(tiles_.size());
  }
}

const Tile* ImageStore::Find(int handle) const {
  if (handle <= 0 || handle > static_cast<int>(tiles_.size())) return nullptr;
  return &tiles_[handle - 1];
}

const Picture& ImageStore::Scaled(int handle, double scale, bool mirror) {
  auto key = std::make_tuple(handle, scale, mirror);
  auto it = scaled_.find(key);
  if (it != scaled_.end()) return it->second;
  const Tile& t = *Find(handle);
  return scaled_[key] = ScalePicture(pictures_[t.picture], t.x, t.y, t.w, t.h, scale, mirror);
}
