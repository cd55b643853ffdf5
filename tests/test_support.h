// Helpers shared by the unit tests: a fresh game on the recording fake.
#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/recording_backend.h"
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

// UTF-8 text in a test: the game's own literals are Shift-JIS, so UTF-8
// expectations are written as u8"" literals and read through this.
inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
