#include "platform/sjis.h"

#include "platform/cp932.h"

namespace {

// Code page 932 holds characters of the Basic Multilingual Plane only: three
// bytes of UTF-8 at most.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

enum class Utf8Read { Character, Broken, CutOff };

// Reads the UTF-8 character at s[i]: its code and length; or Broken for one
// that is none (a stray continuation byte, an overlong form, a surrogate,
// past U+10FFFF); or CutOff when the text ends before the length its first
// byte announces, with nothing but continuation bytes after that first byte.
// Lengths of five and six bytes, which UTF-8 once had, are still announced
// so that a text cut off in one is dropped like any other, as the C
// library's reader that the game once used dropped it.
Utf8Read ReadUtf8(std::string_view s, size_t i, char32_t& c, size_t& length) {
  const unsigned char b = s[i];
  if (b < 0x80) {
    c = b;
    length = 1;
    return Utf8Read::Character;
  }
  if (b >= 0xC2 && b <= 0xDF) length = 2, c = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) length = 3, c = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF7) length = 4, c = b & 0x07;
  else if (b >= 0xF8 && b <= 0xFB) length = 5, c = 0;
  else if (b >= 0xFC && b <= 0xFD) length = 6, c = 0;
  else return Utf8Read::Broken;
  for (size_t k = 1; k < length; ++k) {
    if (i + k == s.size()) return Utf8Read::CutOff;
    const unsigned char next = s[i + k];
    if (!IsContinuation(next)) return Utf8Read::Broken;
    c = c << 6 | (next & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (length > 4 || c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return Utf8Read::Broken;
  return Utf8Read::Character;
}

}  // namespace

std::string ShiftJisToUtf8(std::string_view sjis, YenSign yen) {
  std::string out;
  out.reserve(sjis.size() * 2 + 8);
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char b = sjis[i];
    char32_t c;
    if (IsShiftJisLead(b)) {
      if (i + 1 == sjis.size()) break;  // a character cut off at the end
      c = Cp932DecodePair(b, sjis[i + 1]);
      // A lead byte with no character to its trail byte stands for nothing
      // alone; the next byte is read afresh, as the start of a character.
      i += c == kCp932None ? 1 : 2;
    } else {
      c = Cp932DecodeByte(b);
      ++i;
    }
    if (c == kCp932None) c = U'\uFFFD';
    // Only a lone 0x5C reaches here as U+005C; inside a double-byte character
    // it is a trail byte and never a backslash.
    if (c == U'\\' && yen == YenSign::Yen) c = U'\u00A5';
    AppendUtf8(c, out);
  }
  return out;
}

std::string Utf8ToShiftJis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    size_t length = 1;
    const Utf8Read read = ReadUtf8(utf8, i, c, length);
    if (read == Utf8Read::CutOff) break;  // a character cut off at the end
    const int code = read == Utf8Read::Character ? Cp932Encode(c) : -1;
    if (code >= 0) {
      if (code > 0xFF) out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
      i += length;
      continue;
    }
    // A character code page 932 lacks, or a broken one: one '?' for it and
    // every continuation byte that follows its first.
    out += '?';
    do ++i;
    while (i < utf8.size() && IsContinuation(utf8[i]));
  }
  return out;
}
