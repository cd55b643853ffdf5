// How long a sound file plays, read from its frames and headers without
// decoding it: what a run with no sound device needs to count an effect's
// frames, so that it starts no audio output at all. For the files the game
// ships (MP3 with an encoder's gapless tag) it is the decoder's own count to
// the sample.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sound's length in samples at 44100 a second (the mixer's rate), or -1
// with the reason in `why` when the bytes are no MP3, WAV, FLAC or Ogg
// (Vorbis, Opus) sound whose length can be told.
int64_t SoundSamplesAt44100(const std::vector<uint8_t>& bytes, std::string* why);
