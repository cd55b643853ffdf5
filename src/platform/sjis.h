// Conversion between the game's Shift-JIS (code page 932) bytes and the
// UTF-8 that the machine speaks: file names, the window title, rendered text
// and the probe's dump.
#pragma once
#include <string>
#include <string_view>

// True for a byte that starts a double-byte Shift-JIS character.
inline bool IsShiftJisLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

enum class YenSign { Backslash, Yen };

// Shift-JIS to UTF-8. A byte sequence that is not valid code page 932 becomes
// U+FFFD and conversion goes on with the next byte; a lead byte cut off at the
// end of the text is dropped. With YenSign::Yen a lone 0x5C shows as the yen
// sign, as it does on a Japanese screen.
std::string ShiftJisToUtf8(std::string_view sjis, YenSign yen = YenSign::Backslash);

// UTF-8 to Shift-JIS. A character code page 932 lacks, or a broken UTF-8
// sequence, becomes '?'; a character cut off at the end of the text is
// dropped.
std::string Utf8ToShiftJis(std::string_view utf8);
