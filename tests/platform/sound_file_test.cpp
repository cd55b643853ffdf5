#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound_length.h"
#include "platform/sound_store.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(SoundFileTest, AFileIsTakenForASoundByItsFirstBytesOnly) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"an MP3 with a tag", Bytes("ID3\x04\x00 tag"), ""},
      {"an MP3 frame", {0xFF, 0xFB, 0x90, 0x64}, ""},
      {"an Ogg stream", Bytes("OggS\x00\x02"), ""},
      {"a FLAC stream", Bytes("fLaC\x00"), ""},
      {"a WAV file", Bytes(std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)), ""},
      {"a RIFF that is no WAV", Bytes(std::string("RIFF\x24\x00\x00\x00AVI LIST", 16)), "not an MP3, Ogg, FLAC or WAV sound"},
      {"a frame sync of a reserved layer", {0xFF, 0xF9, 0x90, 0x64}, "not an MP3, Ogg, FLAC or WAV sound"},
      {"empty", {}, "the file is empty"},
      {"text", Bytes("hello, world"), "not an MP3, Ogg, FLAC or WAV sound"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundFileProblem(c.bytes), c.problem) << c.what;
}

}  // namespace

// A run without a sound device counts an effect's frames from its file
// alone: for every sound of the built data that count is the decoder's, to
// the sample; and what is no sound is told.
TEST(SoundLengthTest, EveryShippedSoundIsMeasuredAtItsDecodedLength) {
  namespace fs = std::filesystem;
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  int measured = 0;
  for (const char* folder : {"sound", "music"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(POLMERIA_TEST_DATA_DIR) / folder)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream file(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
      Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
      ASSERT_NE(chunk, nullptr) << Mix_GetError();
      std::string why;
      EXPECT_EQ(SoundSamplesAt44100(bytes, &why), static_cast<int64_t>(chunk->alen / 4)) << why;
      Mix_FreeChunk(chunk);
      ++measured;
    }
  }
  EXPECT_GT(measured, 20);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);

  // Other formats, from their headers: a WAV of 1000 frames at 22050, 16-bit
  // stereo, is 2000 at the mixer's rate; bytes of no sound are told.
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                              1, 0, 2, 0, 0x22, 0x56, 0, 0, 0, 0, 0, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a',
                              0xA0, 0x0F, 0, 0};
  wav.resize(wav.size() + 4000);
  std::string why;
  EXPECT_EQ(SoundSamplesAt44100(wav, &why), 2000) << why;
  EXPECT_EQ(SoundSamplesAt44100(std::vector<uint8_t>(100, 0x41), &why), -1);
  EXPECT_EQ(why, "no MPEG audio frame");
}
