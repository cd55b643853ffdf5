// Sound handles and music. Effects are decoded once per file and shared by
// every handle of that file; a handle has a few play buffers so one effect
// can overlap itself. Loading an effect only reads and checks its file: it is
// decoded in the background when there is a sound device, and in any case
// the first time it is played or its length is needed, so a short run does
// not pay for effects it never plays.
//
// With a sound device the mixer plays them. Without one (a machine with no
// audio) nothing is heard, but a sound still "plays" for its decoded length
// counted in frames of 1/60 s, so waiting for an effect to end behaves the
// same and is deterministic. The headless back end starts no audio output
// at all: it takes that length from the file (platform/sound_length.h),
// which for the game's files is the decoded length to the sample.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Why bytes are not a sound the mixer can play ("" when they look like an
// MP3, Ogg, FLAC or WAV file), found from the first bytes, so that a broken
// file is told plainly rather than by a decoder's guess.
std::string SoundFileProblem(const std::vector<uint8_t>& bytes);

class SoundStore {
 public:
  ~SoundStore();
  // Opens the mixer on the real device (audible) or on the silent one.
  // Returns whether sound can be decoded at all.
  bool Open(bool audible);
  // Opens no audio output at all: effects are never decoded, only measured
  // from their files (platform/sound_length.h) for the frames they "play".
  void OpenMeasuring();
  void Close();
  bool Audible() const { return audible_; }

  int Load(const std::string& sjisPath, int buffers);
  void Delete(int handle);
  int Play(int handle, int playType, bool fromStart, int64_t frame);
  int IsPlaying(int handle, int64_t frame);
  int SetVolume(int volume, int handle);
  int Stop(int handle);

  int PlayMusic(const std::string& sjisPath, int playType);
  int StopMusic();
  int SetMusicVolume(int volume);
  const std::string& MusicPath() const { return musicPath_; }

  // Decoded length of a handle's sound in frames (tests, the dump).
  int64_t LengthFrames(int handle);

  // The mixer volume for the game's 0..255 scale: a square-root curve, so
  // the game's usual volume 38 is a comfortable level rather than a whisper.
  static int MixerVolume(int volume);

 private:
  struct Voice {
    int channel = -1;          // mixer channel (audible)
    int64_t startFrame = -1;   // counted clock
    bool looping = false;
    int64_t order = 0;         // when it last started, to reuse the oldest
  };
  // One file's effect, decoded at most once, by whichever comes first: the
  // background thread or a handle that needs it.
  struct Effect {
    std::string path;
    std::vector<uint8_t> bytes;  // until decoded
    std::once_flag once;
    Mix_Chunk* chunk = nullptr;  // nullptr when it failed or was only measured
    bool usable = false;         // decoded, or measured
    int64_t lengthFrames = 0;
    ~Effect();
  };
  struct Sound {
    std::shared_ptr<Effect> effect;
    int volume = 255;
    std::vector<Voice> voices;
    Mix_Chunk* Chunk() const { return effect->chunk; }
  };
  static void Decode(Effect& e, bool measureOnly);
  // The sound of a handle, decoded; nullptr for an unknown handle or an
  // effect that could not be decoded (which then acts as no sound at all).
  Sound* Find(int handle);
  void StopBackground();
  bool VoicePlaying(const Sound& s, const Voice& v, int64_t frame) const;
  int FreeChannel();

  bool open_ = false;
  bool audible_ = false;
  bool measuring_ = false;
  std::map<int, Sound> sounds_;
  std::map<std::string, std::weak_ptr<Effect>> decoded_;
  // Effects waiting for the background thread (with a sound device only).
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Effect>> queue_;
  std::thread worker_;
  bool stopping_ = false;
  int nextHandle_ = 1;
  int64_t playCount_ = 0;
  std::vector<bool> channelUsed_;
  Mix_Music* music_ = nullptr;
  std::vector<uint8_t> musicBytes_;
  std::string musicPath_;
  std::set<std::string> musicChecked_;  // tracks looked at while silent
  int musicVolume_ = 255;
};
