/*
 * Implements the test back end's bookkeeping. Each draw call goes into `draws` with the blend
 * state current at that call, and each load and sound call goes into the logs. Sound handles carry
 * a start frame, so IsSoundPlaying can answer from the presented-frame count. Picture, sound and
 * font handles all count up from 1, so none of them is ever 0 or -1. A file listed in missingFiles
 * is still logged as asked for before it fails.
 */
#include "platform/recording_backend.h"

#include "platform/sjis.h"

// Keeps the frame's drawing order and matches pictures by exact path only.
std::vector<DrawCall> RecordingBackend::DrawsOf(const std::string& picture) const {
  std::vector<DrawCall> out;
  for (const DrawCall& d : draws)
    if (d.picture == picture) out.push_back(d);
  return out;
}

std::vector<std::string> RecordingBackend::Texts() const {
  std::vector<std::string> out;
  for (const DrawCall& d : draws)
    if (d.kind == DrawCall::TEXT) out.push_back(d.text);
  return out;
}

std::string RecordingBackend::SoundPath(int handle) const {
  auto it = sounds_.find(handle);
  return it == sounds_.end() ? std::string() : it->second.path;
}

// Copies the blend state at the moment of the call, so a test can check the mode each draw was
// made in.
DrawCall RecordingBackend::Base(DrawCall::Kind kind, int x, int y) const {
  DrawCall d;
  d.kind = kind;
  d.x = x;
  d.y = y;
  d.blendMode = blendMode_;
  d.blendParam = blendParam_;
  return d;
}

// Handles are 1-based positions in tiles_ and keep growing across loads: a first load of 3 tiles
// gives 1, 2 and 3, and a next load of 2 gives 4 and 5. A missing file returns before any handle
// is written.
void RecordingBackend::LoadDividedImage(const std::string& path, int tiles, int, int, int, int,
                                        int* handles) {
  loadLog.push_back("picture " + path);
  if (missingFiles.count(path)) return;
  for (int i = 0; i < tiles; ++i) {
    tiles_.emplace_back(path, i);
    handles[i] = static_cast<int>(tiles_.size());
  }
}

void RecordingBackend::DrawImage(int x, int y, int handle, bool transparent) {
  // Handle 0, negative handles and handles never given are dropped without a record.
  if (handle <= 0 || handle > static_cast<int>(tiles_.size())) return;
  DrawCall d = Base(DrawCall::IMAGE, x, y);
  d.picture = tiles_[handle - 1].first;
  d.tile = tiles_[handle - 1].second;
  d.transparent = transparent;
  draws.push_back(d);
}

void RecordingBackend::DrawImageRotated(int x, int y, double scale, double, int handle,
                                        bool transparent, bool mirror) {
  if (handle <= 0 || handle > static_cast<int>(tiles_.size())) return;
  DrawCall d = Base(DrawCall::IMAGE_ROTATED, x, y);
  d.picture = tiles_[handle - 1].first;
  d.tile = tiles_[handle - 1].second;
  d.scale = scale;
  d.transparent = transparent;
  d.mirror = mirror;
  draws.push_back(d);
}

void RecordingBackend::DrawBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  DrawCall d = Base(DrawCall::BOX, x1, y1);
  d.x2 = x2;
  d.y2 = y2;
  d.color = color;
  d.filled = filled;
  draws.push_back(d);
}

void RecordingBackend::DrawString(int x, int y, Color color, int font, const std::string& sjis) {
  DrawCall d = Base(DrawCall::TEXT, x, y);
  d.color = color;
  d.font = font;
  d.text = sjis;
  draws.push_back(d);
}

// The size is parsed from the "face size" entry, after its last space. With "face 24", two
// double-byte characters and one single byte give 24 + 24 + 12 = 60. A lead byte that ends the
// text counts as a single byte.
int RecordingBackend::TextWidth(int font, const std::string& sjis) {
  int size = 16;  // the default font
  if (font != -1) {
    auto it = fonts.find(font);
    if (it == fonts.end()) return 0;
    size = std::stoi(it->second.substr(it->second.rfind(' ') + 1));
  }
  int width = 0;
  for (size_t i = 0; i < sjis.size(); ++i) {
    if (IsShiftJisLead(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size()) {
      width += size;
      ++i;
    } else {
      width += size / 2;
    }
  }
  return width;
}

int RecordingBackend::CreateFont(const std::string& face, int size) {
  loadLog.push_back("font " + face + " " + std::to_string(size));
  int handle = nextFont_++;
  fonts[handle] = face + " " + std::to_string(size);
  return handle;
}

int RecordingBackend::DeleteFont(int handle) { return fonts.erase(handle) ? 0 : -1; }
void RecordingBackend::ResetFonts() { fonts.clear(); }
void RecordingBackend::RegisterFontFile(const std::string& path) {
  loadLog.push_back("register font " + path);
}

int RecordingBackend::LoadSound(const std::string& path, int buffers) {
  loadLog.push_back("sound " + path + " " + std::to_string(buffers));
  // Failure comes after the request is logged, so loadLog shows missing files too.
  if (missingFiles.count(path)) return -1;
  Sound s;
  s.path = path;
  auto it = soundFrames.find(path);
  // The length in frames is looked up in soundFrames by exact path, else defaultSoundFrames is
  // used.
  s.frames = it == soundFrames.end() ? defaultSoundFrames : it->second;
  sounds_[nextSound_] = s;
  return nextSound_++;
}

void RecordingBackend::DeleteSound(int handle) {
  // An unknown handle is logged with an empty path and erases nothing.
  soundLog.push_back("DeleteSound " + SoundPath(handle));
  sounds_.erase(handle);
}

int RecordingBackend::PlaySound(int handle, int playType, bool fromStart) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return -1;
  soundLog.push_back("PlaySound " + it->second.path + " " + std::to_string(playType) + " " +
                     std::to_string(fromStart ? 1 : 0));
  // Playing a sound again restarts its clock from the current frame.
  it->second.start = PresentedFrames();
  it->second.looping = playType == PLAY_LOOP;
  return 0;
}

int RecordingBackend::IsSoundPlaying(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return -1;
  const Sound& s = it->second;
  if (s.start < 0) return 0;
  // A start of -1 means the sound was never played or has been stopped. A sound played at frame
  // 100 with 30 frames plays while the count is 100..129 and stops counting at 130. A loop plays
  // until StopSound.
  return s.looping || PresentedFrames() < s.start + s.frames ? 1 : 0;
}

int RecordingBackend::SetSoundVolume(int volume, int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return -1;
  soundLog.push_back("SetSoundVolume " + it->second.path + " " + std::to_string(volume));
  return 0;
}

int RecordingBackend::StopSound(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return -1;
  soundLog.push_back("StopSound " + it->second.path);
  // Back to unplayed, so IsSoundPlaying returns 0 at once.
  it->second.start = -1;
  it->second.looping = false;
  return 0;
}

// Music keeps no state here; it is only logged and reported as success.
int RecordingBackend::PlayMusicFile(const std::string& path, int playType) {
  soundLog.push_back("PlayMusicFile " + path + " " + std::to_string(playType));
  return 0;
}

int RecordingBackend::StopMusic() {
  soundLog.push_back("StopMusic");
  return 0;
}

int RecordingBackend::SetMusicVolume(int volume) {
  soundLog.push_back("SetMusicVolume " + std::to_string(volume));
  return 0;
}
