#include <gtest/gtest.h>

#include <string>
#include <vector>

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
