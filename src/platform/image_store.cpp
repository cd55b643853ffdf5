#include "platform/image_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/data_files.h"
#include "platform/picture_header.h"

bool DecodePicture(const std::vector<uint8_t>& bytes, Picture* out, std::string* error) {
  // The system's GIF decoder frees memory it never allocated on some damaged
  // files (a 64-byte one will do): a GIF is never handed to it. The game's
  // own pictures are PNG, JPEG and BMP.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0) {
    *error = "GIF pictures are not decoded (save it as PNG)";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    *error = std::string("not a readable picture: ") + IMG_GetError();
    return false;
  }
  // Only the size the header gives was checked against the picture's tile
  // grid; a file that decodes to another size (a GIF whose image data runs
  // on into more images) is not the picture it claims to be.
  PictureHeader header;
  std::string why;
  if (!ReadPictureHeader(bytes.data(), bytes.size(), &header, &why) || header.width != loaded->w ||
      header.height != loaded->h) {
    *error = "decodes to " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) +
             ", not the size its header gives";
    SDL_FreeSurface(loaded);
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

ImageStore::~ImageStore() { Stop(); }

void ImageStore::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  finished_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

void ImageStore::StartWorkers() {
  stopping_ = false;
  unsigned n = std::thread::hardware_concurrency();
  n = n < 1 ? 1 : n > 4 ? 4 : n;
  for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
}

void ImageStore::Work() {
  while (true) {
    Slot* slot;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) {
        // The decoder keeps its error text per thread; give it back, since
        // SDL only does so for threads it started itself.
        SDL_TLSCleanup();
        return;
      }
      slot = queue_.front();
      queue_.pop_front();
    }
    Decode(*slot);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot->done = true;
    }
    finished_.notify_all();
  }
}

void ImageStore::Decode(Slot& slot) {
  std::string error;
  slot.ok = DecodePicture(slot.bytes, &slot.picture, &error);
  slot.bytes = std::vector<uint8_t>();
  if (!slot.ok) ReportDataProblem(slot.path, error);
}

// Checks a picture file before it is queued for decoding, on the loading
// thread, so that every broken picture is reported however short the run,
// and nothing is allocated for a size the file only claims. False when the
// picture is not to be decoded at all.
bool ImageStore::CheckBeforeDecoding(const Slot& slot) {
  PictureHeader header;
  std::string why;
  if (!ReadPictureHeader(slot.bytes.data(), slot.bytes.size(), &header, &why) ||
      !PictureFitsItsGrid(header, slot.gridWidth, slot.gridHeight, &why)) {
    ReportDataProblem(slot.path, why);
    return false;
  }
  const std::string size = std::to_string(header.width) + " x " + std::to_string(header.height);
  const std::string grid = std::to_string(slot.gridWidth) + " x " + std::to_string(slot.gridHeight);
  if (header.width < slot.gridWidth || header.height < slot.gridHeight)
    ReportDataProblem(slot.path, "picture is " + size + ", smaller than its tile grid of " + grid);
  else if (header.width > slot.gridWidth || header.height > slot.gridHeight)
    ReportDataProblem(slot.path, "picture is " + size + ", larger than its tile grid of " + grid +
                                     "; only the grid is shown");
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
  auto slot = std::make_unique<Slot>();
  slot->path = sjisPath;
  slot->bytes = std::move(*bytes);
  slot->gridWidth = across * w;
  slot->gridHeight = down * h;
  int index = static_cast<int>(pictures_.size());
  if (CheckBeforeDecoding(*slot)) {
    if (workers_.empty()) StartWorkers();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(slot.get());
    }
    pictures_.push_back(std::move(slot));
    wake_.notify_one();
  } else {
    slot->bytes = std::vector<uint8_t>();
    slot->done = slot->checked = true;  // never decoded: draws nothing
    pictures_.push_back(std::move(slot));
  }
  for (int i = 0; i < tiles; ++i) {
    tiles_.push_back(Tile{index, (i % across) * w, (i / across) * h, w, h});
    handles[i] = static_cast<int>(tiles_.size());
  }
}

const Tile* ImageStore::Find(int handle) const {
  if (handle <= 0 || handle > static_cast<int>(tiles_.size())) return nullptr;
  return &tiles_[handle - 1];
}

const Picture* ImageStore::PictureOf(const Tile& tile) {
  Slot& slot = *pictures_[tile.picture];
  if (!slot.checked) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return slot.done || stopping_; });
    if (!slot.done) return nullptr;
    slot.checked = true;
  }
  return slot.ok ? &slot.picture : nullptr;
}

const Picture* ImageStore::Scaled(int handle, double scale, bool mirror) {
  const Tile* t = Find(handle);
  const Picture* source = t ? PictureOf(*t) : nullptr;
  if (!source) return nullptr;
  auto key = std::make_tuple(handle, scale, mirror);
  auto it = scaled_.find(key);
  if (it != scaled_.end()) return &it->second;
  return &(scaled_[key] = ScalePicture(*source, t->x, t->y, t->w, t->h, scale, mirror));
}
