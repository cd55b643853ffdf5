// Helpers shared by the unit tests: a fresh game on the recording fake.
#pragma once
#include <cstdio>
#include <memory>

#include "core/game.h"
#include "core/key_prompt.h"
#include "platform/backend.h"
#include "platform/data_files.h"
#include "platform/recording_backend.h"
#include "platform/sjis.h"
#include "platform/sjis_literal.h"

// Resets the whole game state and installs a new recording back end, which
// the returned reference observes.
inline RecordingBackend& FreshGameOnFake() {
  game = Game{};
  ForgetReportedDataProblems();
  auto fake = std::make_unique<RecordingBackend>();
  RecordingBackend& ref = *fake;
  SetBackend(std::move(fake));
  return ref;
}

#include <string>

// The game's own texts are Shift-JIS; a test writes its expectations in
// UTF-8 and reads the game's bytes through this.
inline std::string Utf8Of(const std::string& sjis) { return ShiftJisToUtf8(sjis); }

// One draw call in a few words: kind, picture and tile or text, position,
// and what matters of its style.
inline std::string Describe(const DrawCall& d) {
  char buf[512];
  switch (d.kind) {
    case DrawCall::IMAGE:
      std::snprintf(buf, sizeof buf, "image %s#%d %d,%d%s", Utf8Of(d.picture).c_str(), d.tile, d.x,
                    d.y, d.transparent ? "" : " opaque");
      break;
    case DrawCall::IMAGE_ROTATED:
      std::snprintf(buf, sizeof buf, "centred %s#%d %d,%d x%.1f%s%s", Utf8Of(d.picture).c_str(),
                    d.tile, d.x, d.y, d.scale, d.transparent ? "" : " opaque", d.mirror ? " mirrored" : "");
      break;
    case DrawCall::BOX:
      std::snprintf(buf, sizeof buf, "box %d,%d-%d,%d", d.x, d.y, d.x2, d.y2);
      break;
    case DrawCall::TEXT:
      std::snprintf(buf, sizeof buf, "text %d,%d font%d #%06x %s", d.x, d.y, d.font,
                    static_cast<unsigned>(d.color), Utf8Of(d.text).c_str());
      break;
  }
  return buf;
}

// How Describe writes the key prompt `utf8` in the message box's corner:
// right-aligned in the 16-point game font, in the ink for paper.
inline std::string DescribePrompt(const std::string& utf8) {
  const int font = game.shell.fontGame16;
  const int x = KEY_PROMPT_RIGHT - GetTextWidth(font, Utf8ToShiftJis(utf8).c_str());
  char buf[256];
  std::snprintf(buf, sizeof buf, "text %d,%d font%d #%06x %s", x, KEY_PROMPT_Y, font,
                static_cast<unsigned>(PromptInkOnPaper()), utf8.c_str());
  return buf;
}
