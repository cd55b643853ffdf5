// The platform operations: shared work here, the rest in the back end.
#include <cstdarg>
#include <map>
#include <optional>
#include <string>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/backend.h"
#include "platform/input_script.h"
#include "platform/data_files.h"
#include "platform/master_volume.h"
#include "platform/sjis.h"

namespace {

// Set only by SetBackend. Most operations dereference it without a check, so a back end must be
// set first; SetMasterVolumes is one that tolerates none.
std::unique_ptr<Backend> backend;
// Counts FlipScreen calls only, not FlipScreenOutsideGame. It is the frame number used by input
// scripts and recordings, and by the test back end's sound timing.
int64_t presentedFrames = 0;
int fileSoundHandle = -1;  // the one sound of PlaySoundFile
std::string archiveKey;
std::optional<uint32_t> fixedSeed;  // the probe's seed, else the clock
// Stays 0 until PlatformInit; RandomSeedInUse reports it.
uint32_t seedInUse = 0;

// The volumes the rules last set, kept to scale them again when the player
// changes the master volumes. A sound starts at full volume.
MasterVolumes master;
// Holds the unscaled rule volume of each handle, so that master changes rescale from that value
// rather than from an already scaled one. An entry is added at 255 on load, updated only when the
// back end accepts a volume, and erased only for the file-played sound.
std::map<int, int> effectVolumes;  // handle -> rule volume
int musicVolume = 255;

// When this is true, the scaling changes nothing (ScaledVolume(255, 100, false) is 255), so the
// extra volume call is skipped.
bool MasterIsFull() { return master.effects == 100 && master.music == 100 && !master.muted; }

// Loads a sound and, when the master volumes are not full, gives it its
// scaled full volume at once so that it never sounds louder than the player
// wants before the rules set its volume.
int LoadScaledSound(const std::string& path, int buffers) {
  // A failed load (-1) is not remembered.
  int handle = backend->LoadSound(path, buffers);
  if (handle == -1) return -1;
  effectVolumes[handle] = 255;
  // For example, effects at 50% send 128 straight after loading.
  if (!MasterIsFull()) backend->SetSoundVolume(ScaledVolume(255, master.effects, master.muted), handle);
  return handle;
}

std::string Format(const char* format, va_list args) {
  char buf[2049];
  // vsnprintf truncates to 2048 bytes plus the terminator. A negative result (a formatting error)
  // yields an empty text.
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  if (n < 0) return std::string();
  // Texts are cut at 2048 bytes, never inside a double-byte character.
  size_t len = std::strlen(buf);
  // The loop walks whole characters. If the byte at index 2047 of a cut 2048-byte text is a lead
  // byte, its width of 2 would pass the end, so keep stops at 2047.
  size_t keep = 0;
  while (keep < len) {
    size_t width = IsShiftJisLead(static_cast<unsigned char>(buf[keep])) ? 2 : 1;
    if (keep + width > len) break;
    keep += width;
  }
  return std::string(buf, keep);
}

}  // namespace

// Resets the state tied to a back end: frame count, file sound, master volumes to their defaults,
// and remembered volumes. The fixed seed, the seed in use, the archive key and the music name are
// left as they were.
void SetBackend(std::unique_ptr<Backend> b) {
  backend = std::move(b);
  presentedFrames = 0;
  fileSoundHandle = -1;
  master = MasterVolumes{};
  effectVolumes.clear();
  musicVolume = 255;
}

Backend& CurrentBackend() { return *backend; }

// The default drawing is two DrawImage calls per cell. The size checks skip cells that the vectors
// are too short for. With columns 2..3, rows 0..1, a cell of 32 and origin 0, i runs (2,0), (2,1),
// (3,0), (3,1), and cell (3,1) is drawn at (96, 32).
void Backend::DrawTileGrid(const TileGrid& g) {
  g.ForEachShown([&](int column, int row, size_t i) {
    const int x = g.originX + g.cell * column, y = g.originY + g.cell * row;
    if (i < g.under.size() && g.under[i] != 0) DrawImage(x, y, g.under[i], true);
    if (i < g.over.size() && g.over[i] != 0) DrawImage(x, y, g.over[i], true);
  });
}
int64_t PresentedFrames() { return presentedFrames; }

void SetGraphicsMode(int, int, int, int) {}  // the back buffer is always 800 x 600 x 32
void ChangeWindowMode(int) {}                // always a window (F11 toggles full screen)
// The back end starts before seeding. The clock in milliseconds is truncated to 32 bits, and a
// seed fixed beforehand takes its place.
int PlatformInit() {
  backend->Init();
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  seedInUse = fixedSeed ? *fixedSeed : static_cast<uint32_t>(ms);
  SeedRandom(seedInUse);
  return 0;
}
// Takes effect only if called before PlatformInit.
void FixRandomSeed(uint32_t seed) { fixedSeed = seed; }
uint32_t RandomSeedInUse() { return seedInUse; }
void PlatformEnd() { backend->End(); }
void SetDrawTarget(int) {}  // drawing always goes to the back buffer
// A null key is stored as empty.
void SetArchiveKey(const char* key) { archiveKey = key ? key : ""; }
void SetWindowTitle(const char* title) { backend->SetWindowTitle(title); }
void RegisterFontFile(const char* path) { backend->RegisterFontFile(path); }

int ProcessMessages() { return backend->ProcessMessages(); }
int FlipScreen() {
  int r = backend->FlipScreen();
  // Counted even when the back end reports failure.
  ++presentedFrames;
  return r;
}
int ClearScreen() { return backend->ClearScreen(); }
void AskBeforeClosing(int ask) { backend->AskBeforeClosing(ask != 0); }
int CloseRequested() { return backend->TakeCloseRequest() ? 1 : 0; }
int FlipScreenOutsideGame() { return backend->FlipScreen(); }
void HoldScreen() { backend->HoldScreen(); }
void DrawHeldScreen() { backend->DrawHeldScreen(); }
void DiscardUnshownFrame() { backend->DiscardUnshownFrame(); }

void LoadDividedImage(const char* path, int tiles, int across, int down, int w, int h,
                      int* handles, int) {
  backend->LoadDividedImage(path, tiles, across, down, w, h, handles);
}
void PrefetchImage(int handle) { backend->PrefetchImage(handle); }
void DrawImage(int x, int y, int handle, int transparent) {
  backend->DrawImage(x, y, handle, transparent != 0);
}
void DrawTileGrid(const TileGrid& grid) { backend->DrawTileGrid(grid); }
void DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                      int mirror) {
  backend->DrawImageRotated(x, y, scale, angle, handle, transparent != 0, mirror != 0);
}
void DrawBox(int x1, int y1, int x2, int y2, Color color, int filled) {
  backend->DrawBox(x1, y1, x2, y2, color, filled != 0);
}
void SetBlendMode(int mode, int param) {
  // The parameter is clamped, so 300 becomes 255 and -1 becomes 0.
  backend->SetBlendMode(mode, param < 0 ? 0 : param > 255 ? 255 : param);
}
Color MakeColor(int red, int green, int blue) {
  // Each channel is clamped before packing: (300, -5, 128) gives 0xFF0080.
  auto clamp = [](int v) { return static_cast<Color>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
}

// Only the face and the size reach the back end; the other arguments are ignored.
int CreateFontToHandle(const char* face, int size, int, int, int, int, int, int, int) {
  return backend->CreateFont(face, size);
}
int DeleteFontHandle(int handle) { return backend->DeleteFont(handle); }
void ResetFonts() { backend->ResetFonts(); }
int DrawText(int x, int y, Color color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  // Font -1 is the default font.
  backend->DrawString(x, y, color, -1, text);
  return 0;
}
int DrawTextWithFont(int x, int y, Color color, int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  backend->DrawString(x, y, color, font, text);
  return 0;
}

int GetTextWidth(int font, const char* sjis) {
  // A null text answers 0 without asking the back end.
  return sjis ? backend->TextWidth(font, sjis) : 0;
}

std::vector<uint32_t> GetMissingGlyphs(int font, const char* sjis) {
  return sjis ? backend->MissingGlyphs(font, sjis) : std::vector<uint32_t>();
}

int LoadSound(const char* path, int buffers, int) { return LoadScaledSound(path, buffers); }
int PlaySound(int handle, int playType, int fromStart) {
  return backend->PlaySound(handle, playType, fromStart != 0);
}
int IsSoundPlaying(int handle) { return backend->IsSoundPlaying(handle); }
int SetSoundVolume(int volume, int handle) {
  volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  // The back end gets the scaled value, but the map keeps the clamped rule value: a rule volume of
  // 200 at 50% sends 100 and remembers 200.
  int result = backend->SetSoundVolume(ScaledVolume(volume, master.effects, master.muted), handle);
  if (result == 0) effectVolumes[handle] = volume;
  return result;
}
int StopSound(int handle) { return backend->StopSound(handle); }
int PlaySoundFile(const char* path, int playType) {
  // Only one file-played sound exists at a time: the previous one goes first.
  if (fileSoundHandle != -1) {
    // The previous file sound is deleted and its remembered volume dropped.
    backend->DeleteSound(fileSoundHandle);
    effectVolumes.erase(fileSoundHandle);
  }
  // It is loaded with a single buffer and always played from the start. After a failed load the
  // handle stays -1, so the next call deletes nothing.
  fileSoundHandle = LoadScaledSound(path, 1);
  if (fileSoundHandle == -1) return -1;
  return backend->PlaySound(fileSoundHandle, playType, true);
}
namespace {
std::string playingMusic;
}  // namespace
int PlayMusicFile(const char* path, int playType) {
  // The name is recorded before the back end tries, so it stands whether or not playing succeeds.
  playingMusic = path;
  return backend->PlayMusicFile(path, playType);
}
int StopMusic() {
  playingMusic.clear();
  return backend->StopMusic();
}
const char* PlayingMusic() { return playingMusic.c_str(); }
int SetMusicVolume(int volume) {
  // The clamped rule value is kept even when the back end fails, so a later master change
  // reapplies it.
  musicVolume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  return backend->SetMusicVolume(ScaledVolume(musicVolume, master.music, master.muted));
}

int ScaledVolume(int ruleVolume, int masterPercent, bool muted) {
  if (muted) return 0;
  masterPercent = masterPercent < 0 ? 0 : masterPercent > 100 ? 100 : masterPercent;
  // The result rounds half up: 255 at 50% is (12750 + 50) / 100 = 128. Mute gives 0 whatever the
  // percentages are.
  return (ruleVolume * masterPercent + 50) / 100;
}

void SetMasterVolumes(const MasterVolumes& volumes) {
  master = volumes;
  // With no back end the new volumes are only stored, and a later SetBackend resets them.
  if (!backend) return;
  for (const auto& [handle, volume] : effectVolumes)
    backend->SetSoundVolume(ScaledVolume(volume, master.effects, master.muted), handle);
  backend->SetMusicVolume(ScaledVolume(musicVolume, master.music, master.muted));
}

const MasterVolumes& CurrentMasterVolumes() { return master; }

bool ToggleMasterMute() {
  MasterVolumes v = master;
  v.muted = !v.muted;
  SetMasterVolumes(v);
  // Returns the new mute state.
  return master.muted;
}

int ReadKeyboard(uint8_t keys[256]) {
  backend->ReadKeyboard(keys);
  int padBits = 0;
  // Scripted keys for the current frame number are overlaid on the back end's keys before the
  // result is recorded as keyboard input. The pad bits touched here are discarded.
  ApplyInputMask(ScriptedKeysForPass(presentedFrames), keys, &padBits);
  RecordPassInput(presentedFrames, MaskOf(keys, 0), false);
  return 0;
}
int ReadPad(int inputType) {
  int bits = backend->ReadPad(inputType);
  uint8_t none[256] = {};
  // An empty key array means only the pad bits can change. The result is recorded as pad input.
  ApplyInputMask(ScriptedKeysForPass(presentedFrames), none, &bits);
  RecordPassInput(presentedFrames, MaskOf(none, bits), true);
  return bits;
}

const std::string& ArchiveKey() { return archiveKey; }
