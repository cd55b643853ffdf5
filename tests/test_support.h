// Helpers shared by the unit tests: a fresh game on the recording fake.
#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/recording_backend.h"
#include "platform/sjis.h"
#include "platform/sjis_literal.h"
#include "shell/game.h"

// Resets the whole game state and installs a new recording back end, which
// the returned reference observes.
inline RecordingBackend& FreshGameOnFake() {
  game = Game{};
  auto fake = std::make_unique<RecordingBackend>();
  RecordingBackend& ref = *fake;
  SetBackend(std::move(fake));
  return ref;
}

#include <string>

// The game's own texts are Shift-JIS; a test writes its expectations in
// UTF-8 and reads the game's bytes through this.
inline std::string Utf8Of(const std::string& sjis) { return ShiftJisToUtf8(sjis); }
