#include "platform/sound_length.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kRate = 44100;

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint32_t Be32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

int64_t AtMixerRate(int64_t samples, int64_t rate) { return rate > 0 ? samples * kRate / rate : -1; }

// One MPEG audio frame header: its size in bytes, the samples it holds and
// its sample rate; false for bytes that are no frame header.
struct MpegFrame {
  int size, samples, rate;
  bool mpeg1, mono;
};
bool ReadMpegFrame(const uint8_t* h, MpegFrame* f) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  const int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layer = (h[1] >> 1) & 3;    // 3 layer I, 2 layer II, 1 layer III
  const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  static const int kRates[3] = {44100, 48000, 32000};
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  f->mpeg1 = version == 3;
  f->mono = (h[3] >> 6) == 3;
  f->rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  const int kbps = kBitrates[f->mpeg1 ? 0 : 1][3 - layer][bitrateIndex];
  if (layer == 3) {
    f->samples = 384;
    f->size = (12 * kbps * 1000 / f->rate + padding) * 4;
  } else {
    f->samples = layer == 1 && !f->mpeg1 ? 576 : 1152;
    f->size = f->samples / 8 * kbps * 1000 / f->rate + padding;
  }
  return f->size > 4;
}

int64_t Mp3Samples(const std::vector<uint8_t>& b, std::string* why) {
  size_t at = 0;
  if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0)
    at = 10 + ((b[6] & 0x7Fu) << 21 | (b[7] & 0x7Fu) << 14 | (b[8] & 0x7Fu) << 7 | (b[9] & 0x7Fu));
  MpegFrame f{};
  while (at + 4 <= b.size() && !ReadMpegFrame(&b[at], &f)) ++at;
  if (at + 4 > b.size()) return *why = "no MPEG audio frame", -1;
  const int rate = f.rate;
  // A first frame that holds a Xing or Info header counts the frames after
  // it; the encoder's tag after that says how many samples of the first and
  // last frames are its own delay and padding, which a decoder leaves out.
  const size_t sideInfo = f.mpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  const size_t tag = at + 4 + sideInfo;
  int64_t samples = -1, trimmed = 0;
  if (tag + 8 <= b.size() && (std::memcmp(&b[tag], "Xing", 4) == 0 || std::memcmp(&b[tag], "Info", 4) == 0)) {
    const uint32_t flags = Be32(&b[tag + 4]);
    size_t p = tag + 8;
    if ((flags & 1) && p + 4 <= b.size()) samples = static_cast<int64_t>(Be32(&b[p])) * f.samples;
    p += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    bool encoder = p + 24 <= b.size();
    for (size_t k = 0; encoder && k < 4; ++k) encoder = b[p + k] >= 0x20 && b[p + k] < 0x7F;
    if (encoder) trimmed = (b[p + 21] << 4 | b[p + 22] >> 4) + ((b[p + 22] & 0x0F) << 8 | b[p + 23]);
    at += f.size;
  }
  if (samples < 0) {
    // No count given: the frames are counted, each where the one before it
    // ends; whatever does not follow on is not sound.
    samples = 0;
    while (at + 4 <= b.size() && ReadMpegFrame(&b[at], &f) && f.rate == rate) {
      samples += f.samples;
      at += f.size;
    }
  }
  samples -= trimmed;
  if (samples <= 0) return *why = "no MPEG audio frame", -1;
  return AtMixerRate(samples, rate);
}

int64_t WavSamples(const std::vector<uint8_t>& b, std::string* why) {
  uint32_t rate = 0, blockAlign = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(&b[at + 4]);
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
      rate = Le32(&b[at + 12]);
      blockAlign = b[at + 20] | b[at + 21] << 8;
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) break;
      const uint64_t bytes = std::min<uint64_t>(size, b.size() - at - 8);
      return AtMixerRate(static_cast<int64_t>(bytes / blockAlign), rate);
    }
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return *why = "no WAV format and data", -1;
}

int64_t FlacSamples(const std::vector<uint8_t>& b, std::string* why) {
  // The first metadata block is STREAMINFO: 20 bits of rate, then 36 of samples.
  if (b.size() < 4 + 4 + 34 || (b[4] & 0x7F) != 0) return *why = "no FLAC stream information", -1;
  const uint8_t* s = &b[8];
  const int64_t rate = static_cast<int64_t>(s[10]) << 12 | s[11] << 4 | s[12] >> 4;
  const int64_t samples = static_cast<int64_t>(s[13] & 0x0F) << 32 | Be32(&s[14]);
  if (rate == 0 || samples == 0) return *why = "a FLAC stream of unknown length", -1;
  return AtMixerRate(samples, rate);
}

int64_t OggSamples(const std::vector<uint8_t>& b, std::string* why) {
  // The first packet names the codec and its rate; the last page's granule
  // position is the stream's length in samples (after Opus's pre-skip).
  if (b.size() < 28 + 19) return *why = "an Ogg stream too short", -1;
  const size_t first = 27 + b[26];
  int64_t rate = 0, preSkip = 0;
  if (first + 16 <= b.size() && std::memcmp(&b[first], "\x01vorbis", 7) == 0) {
    rate = Le32(&b[first + 12]);
  } else if (first + 12 <= b.size() && std::memcmp(&b[first], "OpusHead", 8) == 0) {
    rate = 48000;
    preSkip = b[first + 10] | b[first + 11] << 8;
  } else {
    return *why = "an Ogg stream of neither Vorbis nor Opus", -1;
  }
  for (size_t at = b.size() - 27 + 1; at-- > 0;) {
    if (std::memcmp(&b[at], "OggS", 4) != 0) continue;
    const int64_t granule = static_cast<int64_t>(Le32(&b[at + 6])) | static_cast<int64_t>(Le32(&b[at + 10])) << 32;
    if (granule - preSkip <= 0) break;
    return AtMixerRate(granule - preSkip, rate);
  }
  return *why = "an Ogg stream of unknown length", -1;
}

}  // namespace

int64_t SoundSamplesAt44100(const std::vector<uint8_t>& b, std::string* why) {
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(&b[8], "WAVE", 4) == 0)
    return WavSamples(b, why);
  if (b.size() >= 4 && std::memcmp(b.data(), "fLaC", 4) == 0) return FlacSamples(b, why);
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return OggSamples(b, why);
  return Mp3Samples(b, why);
}
