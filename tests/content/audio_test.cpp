// The built sound effects and music: every file the game plays is there, is
// an MP3 at 44.1 kHz, decodes with SDL_mixer, is audible without clipping,
// and has the length the game relies on; looped files join seamlessly.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct AudioCase {
  const char* path;  // below the data folder
  double minSeconds, maxSeconds;
  bool looped;       // played as a loop (pot bubbling, every music track)
};

std::ostream& operator<<(std::ostream& os, const AudioCase& c) { return os << c.path; }

const AudioCase kCases[] = {
    // Short interface sounds.
    {"sound/cursor.mp3", 0.01, 0.15, false},
    {"sound/yes.mp3", 0.05, 0.5, false},
    {"sound/no.mp3", 0.05, 0.5, false},
    {"sound/pi14.mp3", 0.02, 0.3, false},
    {"sound/menu_3.mp3", 0.02, 0.3, false},
    {"sound/beep14.mp3", 0.05, 0.5, false},
    {"sound/coin06.mp3", 0.1, 1.0, false},
    {"sound/wood03.mp3", 0.03, 0.6, false},
    {"sound/put.mp3", 0.03, 0.6, false},
    {"sound/open13.mp3", 0.1, 1.5, false},
    {"sound/close11.mp3", 0.1, 1.5, false},
    {"sound/open51.mp3", 0.2, 2.0, false},
    {"sound/bell00.mp3", 0.5, 2.5, false},
    {"sound/bell10.mp3", 0.3, 2.0, false},
    {"sound/power09.mp3", 0.5, 2.0, false},
    // Effects a screen fade waits for: their length is the fade's.
    {"sound/open07.mp3", 0.8, 1.3, false},
    {"sound/night.mp3", 2.0, 3.0, false},
    {"sound/finish.mp3", 2.0, 4.0, false},
    {"sound/clear.mp3", 2.0, 4.0, false},
    {"sound/fail.mp3", 2.0, 4.0, false},
    // Looped while a pot cooks.
    {"sound/buble02.mp3", 1.0, 5.0, true},
    // Music, every track looped.
    {"music/towairo_goshoku.mp3", 45, 120, true},
    {"music/shinyday.mp3", 45, 120, true},
    {"music/bokuzyo.mp3", 45, 120, true},
    {"music/yoake.mp3", 45, 120, true},
    {"music/threedays.mp3", 45, 120, true},
    {"music/cafe.mp3", 45, 120, true},
    {"music/memory.mp3", 45, 120, true},
    {"music/mafia.mp3", 45, 120, true},
    {"music/eok.mp3", 45, 120, true},
    {"music/if.mp3", 45, 120, true},
    {"music/mataaeru_bgm.mp3", 45, 120, true},
};

constexpr int kRate = 44100;

std::string DataPath(const char* path) { return std::string(POLMERIA_TEST_DATA_DIR) + "/" + path; }

// Sample rate of the first MPEG audio frame after an optional ID3v2 tag;
// 0 if there is no MPEG-1 Layer III frame there.
int FirstFrameRate(const std::vector<unsigned char>& b) {
  size_t i = 0;
  if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
    i = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
  for (; i + 4 <= b.size(); ++i) {
    if (b[i] != 0xff || (b[i + 1] & 0xe0) != 0xe0) continue;
    int version = (b[i + 1] >> 3) & 3, layer = (b[i + 1] >> 1) & 3, rate = (b[i + 2] >> 2) & 3;
    if (version != 3 || layer != 1 || rate == 3) return 0;  // not MPEG-1 Layer III
    static const int rates[3] = {44100, 48000, 32000};
    return rates[rate];
  }
  return 0;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / std::max<size_t>(1, to - from)) / 32768.0;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

class AudioFileTest : public ::testing::TestWithParam<AudioCase> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(format, AUDIO_S16SYS);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  // The decoded file as interleaved stereo samples at 44.1 kHz. Since the
  // device runs at the file's own rate, nothing is resampled.
  static std::vector<int16_t> Decode(const char* path) {
    Mix_Chunk* chunk = Mix_LoadWAV(DataPath(path).c_str());
    if (!chunk) return {};
    const int16_t* p = reinterpret_cast<const int16_t*>(chunk->abuf);
    std::vector<int16_t> samples(p, p + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return samples;
  }
};

TEST_P(AudioFileTest, IsAnMp3At44100Hz) {
  std::ifstream file(DataPath(GetParam().path), std::ios::binary);
  ASSERT_TRUE(file) << "missing";
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(FirstFrameRate(bytes), kRate);
}

TEST_P(AudioFileTest, DecodesAudiblyWithoutClippingAtItsLength) {
  const AudioCase& c = GetParam();
  std::vector<int16_t> s = Decode(c.path);
  ASSERT_FALSE(s.empty()) << Mix_GetError();
  size_t frames = s.size() / 2;
  double seconds = static_cast<double>(frames) / kRate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);

  int peak = 0;
  size_t clipped = 0;
  for (int16_t v : s) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (v >= 32767 || v <= -32767) ++clipped;
  }
  EXPECT_GT(Db(peak / 32768.0), -24) << "too quiet";
  EXPECT_GT(Db(Rms(s, 0, s.size())), c.looped ? -32 : -40) << "too quiet";
  EXPECT_LE(clipped, s.size() / 10000) << "clipped";
}

// A loop restarts at its first sample right after its last: the two ends
// must meet without a step (a click) and without a silent gap.
class AudioLoopTest : public AudioFileTest {};

TEST_P(AudioLoopTest, JoinsItsEndsSeamlessly) {
  std::vector<int16_t> s = Decode(GetParam().path);
  ASSERT_GT(s.size(), 2u * 4096);
  size_t frames = s.size() / 2, window = 2048;
  for (int ch = 0; ch < 2; ++ch) {
    auto at = [&](size_t f) { return static_cast<int>(s[2 * f + ch]); };
    int steepest = 0;
    for (size_t f = frames - window; f + 1 < frames; ++f) steepest = std::max(steepest, std::abs(at(f + 1) - at(f)));
    for (size_t f = 0; f + 1 < window; ++f) steepest = std::max(steepest, std::abs(at(f + 1) - at(f)));
    int seam = std::abs(at(0) - at(frames - 1));
    EXPECT_LE(seam, steepest * 3 / 2 + 64) << "step at the loop point, channel " << ch;
  }
  // A gap: around the seam, no 5 ms stretch falls silent while the music
  // around it sounds (an encoder's padding decoded as silence would).
  std::vector<int16_t> seam(s.end() - 2 * kRate / 20, s.end());
  seam.insert(seam.end(), s.begin(), s.begin() + 2 * kRate / 20);
  size_t ms5 = 2 * kRate / 200;
  std::vector<double> levels;
  for (size_t i = 0; i + ms5 <= seam.size(); i += ms5) levels.push_back(Db(Rms(seam, i, i + ms5)));
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  double median = sorted[sorted.size() / 2];
  if (median > -45)
    for (size_t w = 0; w < levels.size(); ++w)
      EXPECT_GT(levels[w], median - 30) << "silent stretch " << (static_cast<int>(w) - 10) * 5 << " ms from the loop point";
}

std::string CaseName(const ::testing::TestParamInfo<AudioCase>& info) {
  std::string name = info.param.path;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

std::vector<AudioCase> LoopedCases() {
  std::vector<AudioCase> loops;
  for (const AudioCase& c : kCases)
    if (c.looped) loops.push_back(c);
  return loops;
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioFileTest, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Audio, AudioLoopTest, ::testing::ValuesIn(LoopedCases()), CaseName);

}  // namespace
