// The game's own texts are Shift-JIS, like its data files, while the sources
// are UTF-8. SJ("...") gives the Shift-JIS bytes of a literal: converted the
// first time the line runs and kept for the whole run, so a text drawn every
// frame costs one check of a local static and nothing else.
#pragma once

// The Shift-JIS copy of a UTF-8 text, made once per distinct text and never
// freed. A character code page 932 lacks is reported on standard error and
// becomes '?'.
const char* InternShiftJis(const char* utf8);

#define SJ(utf8)                                               \
  ([]() -> const char* {                                       \
    static const char* const shiftJisText = InternShiftJis(utf8); \
    return shiftJisText;                                       \
  }())
