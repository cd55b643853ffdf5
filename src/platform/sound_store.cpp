/*
 * Keeps the game's sound effects and music on SDL_mixer, or, in a measuring run, only their
 * lengths. Load reads and checks a file and shares one Effect per path. It hands out an integer
 * handle for a Sound with its own voices. Each Effect is decoded once: by a background thread when
 * sound is heard, otherwise on its first use through Find. Play, IsPlaying, Stop and the rest find
 * the handle through Find and track playback either on mixer channels or, when silent, by counting
 * frames from each voice's start. Close joins the thread, then halts music and channels before
 * closing the mixer.
 */
#include "platform/sound_store.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "platform/browser.h"
#include "platform/data_files.h"
#include "platform/sound_length.h"

namespace {
// Lengths are kept in 60ths of a second computed from samples at this rate.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// Bytes in one stereo sample frame of a decoded chunk, used to turn its byte length into samples.
constexpr int kBytesPerFrame = 2 * kChannels;  // 16-bit samples
}  // namespace

std::string SoundFileProblem(const std::vector<uint8_t>& b) {
  auto starts = [&](const char* magic, size_t at = 0) {
    const size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
  };
  if (b.empty()) return "the file is empty";
  // Only the first bytes are looked at, so PlayMusic can check just 16 of them; tagged MP3, Ogg,
  // FLAC and RIFF/WAVE pass on their magic alone.
  if (starts("ID3") || starts("OggS") || starts("fLaC") || (starts("RIFF") && starts("WAVE", 8))) return "";
  // An MP3 without a tag starts with a frame: eleven set bits of sync, then
  // a version and layer that exist.
  if (b.size() >= 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x18) != 0x08 && (b[1] & 0x06) != 0)
    return "";
  return "not an MP3, Ogg, FLAC or WAV sound";
}

SoundStore::~SoundStore() { Close(); }

// Maps the game's 0 to 255 onto the mixer's 0 to MIX_MAX_VOLUME on a square-root curve: 64 gives
// 128 × sqrt(64/255) ≈ 64, half of full.
int SoundStore::MixerVolume(int volume) {
  if (volume <= 0) return 0;
  if (volume >= 255) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::sqrt(volume / 255.0)));
}

// Opens no SDL subsystem, so Decode only measures lengths and playing is simulated by frame
// counts.
void SoundStore::OpenMeasuring() {
  Close();
  open_ = true;
  audible_ = false;
  measuring_ = true;
}

bool SoundStore::Open(bool audible) {
  Close();
  // The dummy driver still lets the mixer open and decode chunks when nothing is to be heard.
  if (!audible) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) != 0) {
    if (audible) {
      std::fprintf(stderr, "polmeria: no sound device (%s); playing silently\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      // The retry passes false, so it happens at most once.
      return Open(false);
    }
    std::fprintf(stderr, "polmeria: cannot decode sound: %s\n", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  open_ = true;
  audible_ = audible;
  return true;
}

SoundStore::Effect::~Effect() {
  if (chunk) Mix_FreeChunk(chunk);
}

void SoundStore::Decode(Effect& e, bool measureOnly) {
  // The worker thread and the game thread can both reach one effect; call_once lets one decode
  // while the other waits, and either way the file's bytes are dropped afterwards.
  std::call_once(e.once, [&e, measureOnly] {
    if (measureOnly) {
      std::string why;
      const int64_t samples = SoundSamplesAt44100(e.bytes, &why);
      if (samples < 0) ReportDataProblem(e.path, "not a readable sound: " + why);
      else e.lengthFrames = (samples * 60 + kRate - 1) / kRate;
      e.usable = samples >= 0;
      e.bytes = std::vector<uint8_t>();
      return;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    e.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!e.chunk) ReportDataProblem(e.path, std::string("not a readable sound: ") + Mix_GetError());
    else e.lengthFrames = ((e.chunk->alen / kBytesPerFrame) * 60 + kRate - 1) / kRate;
    e.usable = e.chunk != nullptr;
    e.bytes = std::vector<uint8_t>();
  });
}

void SoundStore::StopBackground() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the worker's wait sees it; the queue is cleared so no further effect
    // is decoded.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Reset after the join so that a later Load can start a fresh worker.
  stopping_ = false;
}

void SoundStore::Close() {
  if (!open_) return;
  // Only the tables are emptied, since a measuring run opened no SDL subsystem.
  if (measuring_) {
    // Nothing of the mixer was started.
    sounds_.clear();
    decoded_.clear();
    open_ = measuring_ = false;
    return;
  }
  // The worker may be decoding with the mixer, so it is joined before anything of the mixer is
  // closed.
  StopBackground();
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  // Channels halt before clearing the tables frees the chunks they could be playing.
  Mix_HaltChannel(-1);
  sounds_.clear();
  decoded_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

SoundStore::Sound* SoundStore::Find(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return nullptr;
  // A handle's first use decodes its effect if no one has yet; an effect that failed to decode
  // gives nullptr, and callers answer -1.
  Decode(*it->second.effect, measuring_);
  return it->second.effect->usable ? &it->second : nullptr;
}

int SoundStore::Load(const std::string& sjisPath, int buffers) {
  if (!open_) return -1;
  // Weak pointers: a path's Effect is reused while any handle holds it and read afresh once every
  // handle is deleted.
  std::shared_ptr<Effect> effect = decoded_[sjisPath].lock();
  if (!effect) {
    std::optional<Bytes> bytes = ReadDataFile(sjisPath);
    if (!bytes) return -1;
    if (std::string why = SoundFileProblem(*bytes); !why.empty()) {
      ReportDataProblem(sjisPath, why);
      return -1;
    }
    effect = std::make_shared<Effect>();
    effect->path = sjisPath;
    effect->bytes = std::move(*bytes);
    decoded_[sjisPath] = effect;
    // Heard effects are decoded ahead, so that the first play of each does
    // not hold up a frame; a page has no second thread, and decodes each
    // on its first play.
    if (audible_ && !InBrowser()) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(effect);
        // One worker serves every queued effect; it is started with the first.
        if (!worker_.joinable())
          worker_ = std::thread([this] {
            for (;;) {
              std::shared_ptr<Effect> next;
              {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Effects still queued at a stop are left for Decode on their first use.
                if (stopping_) break;
                next = std::move(queue_.front());
                queue_.pop_front();
              }
              Decode(*next, false);
            }
            // Frees SDL's per-thread data for this thread before it ends.
            SDL_TLSCleanup();
          });
      }
      wake_.notify_one();
    }
  }
  Sound s;
  s.effect = effect;
  // `buffers` is how many copies of the effect may sound at once; at least one.
  s.voices.resize(buffers < 1 ? 1 : buffers);
  int handle = nextHandle_++;
  sounds_[handle] = std::move(s);
  return handle;
}

void SoundStore::Delete(int handle) {
  Stop(handle);
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return;
  for (Voice& v : it->second.voices)
    if (v.channel >= 0) channelUsed_[v.channel] = false;
  sounds_.erase(it);
}

int SoundStore::FreeChannel() {
  for (size_t i = 0; i < channelUsed_.size(); ++i)
    if (!channelUsed_[i]) {
      channelUsed_[i] = true;
      return static_cast<int>(i);
    }
  channelUsed_.push_back(true);
  // Grows the mixer 16 channels past need when short: needing a 9th of 8 allocates 24.
  if (Mix_AllocateChannels(-1) < static_cast<int>(channelUsed_.size()))
    Mix_AllocateChannels(static_cast<int>(channelUsed_.size()) + 15);
  return static_cast<int>(channelUsed_.size()) - 1;
}

bool SoundStore::VoicePlaying(const Sound& s, const Voice& v, int64_t frame) const {
  // Audible: the voice's channel must still be playing this sound's chunk.
  if (audible_) return v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == s.Chunk();
  if (v.startFrame < 0) return false;
  // Silent: playing from startFrame for lengthFrames frames, or until Stop when looping; starting
  // at 100 with a length of 60 plays on frames 100 to 159.
  return v.looping || frame < v.startFrame + s.effect->lengthFrames;
}

int SoundStore::Play(int handle, int playType, bool fromStart, int64_t frame) {
  Sound* s = Find(handle);
  if (!s) return -1;
  (void)fromStart;  // every play starts the effect from its beginning
  // A free buffer, else the one started longest ago.
  Voice* voice = nullptr;
  for (Voice& v : s->voices)
    if (!VoicePlaying(*s, v, frame)) {
      voice = &v;
      break;
    }
  // With every voice busy, the one with the lowest order, the earliest started, is restarted.
  if (!voice) {
    voice = &s->voices[0];
    for (Voice& v : s->voices)
      if (v.order < voice->order) voice = &v;
  }
  voice->order = ++playCount_;
  // Type 3 loops (-1 below); any other type plays once.
  voice->looping = playType == 3;
  voice->startFrame = frame;
  if (audible_) {
    if (voice->channel < 0) voice->channel = FreeChannel();
    Mix_Volume(voice->channel, MixerVolume(s->volume));
    Mix_PlayChannel(voice->channel, s->Chunk(), voice->looping ? -1 : 0);
  }
  return 0;
}

int SoundStore::IsPlaying(int handle, int64_t frame) {
  Sound* s = Find(handle);
  if (!s) return -1;
  for (const Voice& v : s->voices)
    if (VoicePlaying(*s, v, frame)) return 1;
  return 0;
}

int SoundStore::SetVolume(int volume, int handle) {
  Sound* s = Find(handle);
  if (!s) return -1;
  s->volume = volume;
  if (audible_)
    for (const Voice& v : s->voices)
      if (v.channel >= 0) Mix_Volume(v.channel, MixerVolume(volume));
  return 0;
}

int SoundStore::Stop(int handle) {
  Sound* s = Find(handle);
  if (!s) return -1;
  for (Voice& v : s->voices) {
    // A channel is halted only while it still holds this sound's chunk; every voice is marked
    // stopped either way.
    if (audible_ && v.channel >= 0 && Mix_GetChunk(v.channel) == s->Chunk()) Mix_HaltChannel(v.channel);
    v.startFrame = -1;
    v.looping = false;
  }
  return 0;
}

int64_t SoundStore::LengthFrames(int handle) {
  const Sound* s = Find(handle);
  return s ? s->effect->lengthFrames : -1;
}

int SoundStore::PlayMusic(const std::string& sjisPath, int playType) {
  StopMusic();
  musicPath_ = sjisPath;
  if (!open_ || !audible_) {
    // Silent: only the track's name is kept, but the file is still looked
    // at (once a run), so that a broken track is reported without a sound
    // device too.
    if (!musicChecked_.insert(sjisPath).second) return 0;
    std::optional<Bytes> bytes = ReadDataFileStart(sjisPath, 16);
    if (!bytes) return -1;
    if (std::string why = SoundFileProblem(*bytes); !why.empty()) {
      ReportDataProblem(sjisPath, why);
      return -1;
    }
    return 0;
  }
  std::optional<Bytes> bytes = ReadDataFile(sjisPath);
  if (!bytes) return -1;
  if (std::string why = SoundFileProblem(*bytes); !why.empty()) {
    ReportDataProblem(sjisPath, why);
    return -1;
  }
  // SDL_RWFromConstMem reads straight from musicBytes_, so the bytes stay in the store while
  // music_ lives; StopMusic has freed the old track before they are replaced.
  musicBytes_ = std::move(*bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
  music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music_) {
    ReportDataProblem(sjisPath, std::string("not a readable music file: ") + Mix_GetError());
    return -1;
  }
  Mix_VolumeMusic(MixerVolume(musicVolume_));
  // Type 3 loops; any other plays once.
  Mix_PlayMusic(music_, playType == 3 ? -1 : 1);
  return 0;
}

int SoundStore::StopMusic() {
  musicPath_.clear();
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  return 0;
}

int SoundStore::SetMusicVolume(int volume) {
  musicVolume_ = volume;
  // When silent the volume is only kept, for the next PlayMusic that is heard.
  if (audible_) Mix_VolumeMusic(MixerVolume(volume));
  return 0;
}
