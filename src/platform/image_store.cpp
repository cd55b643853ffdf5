#include "platform/image_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/browser.h"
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
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  // What was queued and not begun goes back to waiting for its first draw.
  for (Slot* slot : queue_)
    if (slot->stage == Stage::QUEUED) slot->stage = Stage::WAITING;
  queue_.clear();
  stopping_ = false;
}

// One thread decodes in the background: the other core is the game's.
void ImageStore::StartWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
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
      // A picture drawn before its turn came was decoded by the drawing.
      if (slot->stage != Stage::QUEUED) continue;
      slot->stage = Stage::DECODING;
    }
    Decode(*slot);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot->stage = Stage::DONE;
    }
    finished_.notify_all();
  }
}

void ImageStore::Decode(Slot& slot) {
  std::string error;
  slot.ok = decode_(slot.bytes, &slot.picture, &error);
  slot.bytes = std::vector<uint8_t>();
  if (!slot.ok) ReportDataProblem(slot.path, error);
}

// Checks a picture file when it is loaded, so that every broken picture is
// reported however short the run, and nothing is allocated for a size the
// file only claims. False when the picture is not to be decoded at all.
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
  if (!CheckBeforeDecoding(*slot)) {
    slot->bytes = std::vector<uint8_t>();
    slot->stage = Stage::DONE;  // never decoded: draws nothing
    slot->checked = true;
  }
  int index = static_cast<int>(pictures_.size());
  pictures_.push_back(std::move(slot));
  for (int i = 0; i < tiles; ++i) {
    tiles_.push_back(Tile{index, (i % across) * w, (i / across) * h, w, h});
    drawsNothing_.push_back(-1);
    solidParts_.push_back(Tile{index, 0, 0, -1, 0});
    handles[i] = static_cast<int>(tiles_.size());
  }
}

bool ImageStore::HaveBytes(Slot& slot) {
  if (!slot.bytes.empty()) return true;
  std::optional<Bytes> bytes = ReadDataFile(slot.path);
  if (bytes && !bytes->empty()) {
    slot.bytes = std::move(*bytes);
    return true;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  slot.ok = false;
  slot.stage = Stage::DONE;
  slot.checked = true;
  return false;
}

void ImageStore::Tick(int64_t frame) {
  frame_ = frame;
  if (frame - lastSweep_ < 60) return;
  lastSweep_ = frame;
  for (const std::unique_ptr<Slot>& p : pictures_) {
    Slot& slot = *p;
    if (!slot.checked || !slot.ok || frame - slot.lastUse < kIdleFrames ||
        slot.picture.pixels.size() * 4 < kLargePicture)
      continue;
    std::lock_guard<std::mutex> lock(mutex_);
    slot.picture = Picture();
    slot.ok = false;
    slot.checked = false;
    slot.stage = Stage::WAITING;
  }
}

void ImageStore::Prefetch(int handle) {
  const Tile* t = Find(handle);
  if (!t) return;
  Slot& slot = *pictures_[t->picture];
  slot.lastUse = frame_;
  if (slot.checked) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (slot.stage != Stage::WAITING) return;
  }
  // A page has no second thread to decode on: the first draw decodes.
  if (InBrowser()) return;
  if (!HaveBytes(slot)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (slot.stage != Stage::WAITING) return;
    slot.stage = Stage::QUEUED;
    queue_.push_back(&slot);
    StartWorker();
  }
  wake_.notify_one();
}

void ImageStore::KeepInUse(int handle) {
  if (const Tile* t = Find(handle)) pictures_[t->picture]->lastUse = frame_;
}

const Tile* ImageStore::Find(int handle) const {
  if (handle <= 0 || handle > static_cast<int>(tiles_.size())) return nullptr;
  return &tiles_[handle - 1];
}

const Picture* ImageStore::PictureOf(const Tile& tile) {
  Slot& slot = *pictures_[tile.picture];
  slot.lastUse = frame_;
  if (!slot.checked) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (slot.stage == Stage::WAITING) {
      lock.unlock();
      if (!HaveBytes(slot)) return nullptr;
      lock.lock();
    }
    if (slot.stage == Stage::WAITING || slot.stage == Stage::QUEUED) {
      // Not begun: decoded here and now (the worker skips it if queued).
      slot.stage = Stage::DECODING;
      lock.unlock();
      Decode(slot);
      lock.lock();
      slot.stage = Stage::DONE;
    } else {
      finished_.wait(lock, [&] { return slot.stage == Stage::DONE; });
    }
    slot.checked = true;
  }
  return slot.ok ? &slot.picture : nullptr;
}

bool ImageStore::DrawsNothing(int handle) {
  const Tile* t = Find(handle);
  if (!t) return true;
  int8_t& known = drawsNothing_[static_cast<size_t>(handle - 1)];
  if (known >= 0) return known != 0;
  const Picture* p = PictureOf(*t);
  bool clear = true;
  for (int y = std::max(t->y, 0); p && clear && y < std::min(t->y + t->h, p->height); ++y)
    for (uint32_t i = p->rowRuns[y]; i < p->rowRuns[y + 1]; ++i) {
      const PixelRun& run = p->runs[i];
      if (run.start >= t->x + t->w) break;
      if (run.start + run.length > t->x && run.kind != RUN_CLEAR) {
        clear = false;
        break;
      }
    }
  // A picture that failed may only be missing for now (it is read again
  // when forgotten), so only a decoded picture's answer is kept.
  if (p) known = clear ? 1 : 0;
  return clear;
}

const Tile* ImageStore::SolidPart(int handle) {
  const Tile* t = Find(handle);
  if (!t) return nullptr;
  Tile& part = solidParts_[static_cast<size_t>(handle - 1)];
  if (part.w >= 0) return &part;
  const Picture* p = PictureOf(*t);
  if (!p) return nullptr;
  // Only the part of the tile inside the picture.
  part.x = std::max(t->x, 0);
  part.y = std::max(t->y, 0);
  part.w = std::max(0, std::min(t->x + t->w, p->width) - part.x);
  part.h = std::max(0, std::min(t->y + t->h, p->height) - part.y);
  p->LargestSolid(part.x, part.y, part.w, part.h);
  return &part;
}

bool ImageStore::Decoded(const Tile& tile) {
  std::lock_guard<std::mutex> lock(mutex_);
  return pictures_[tile.picture]->stage == Stage::DONE;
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
