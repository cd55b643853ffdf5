// The game's own code page 932 against the C library's: glibc's iconv
// "CP932" is what the game converted with before it carried its table, and
// what Japanese Windows text has long been read with on Linux. Every byte,
// every lead and trail pair and every Unicode character must come out the
// same, and so must broken and cut-off input, but for the differences listed
// in Deliberate() below.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/sjis.h"

namespace {

// The conversion the game made with iconv, kept as it was: a broken
// sequence gives U+FFFD (decoding, skipping one byte) or '?' (encoding,
// skipping the whole UTF-8 character); a character cut off at the end is
// dropped.
std::string Iconv(iconv_t cd, bool decoding, const std::string& in) {
  std::string out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[512];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, dst - buf);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (errno == EINVAL) break;
    if (decoding) {
      out += "\xEF\xBF\xBD";
      ++src, --left;
    } else {
      out += '?';
      do ++src, --left;
      while (left > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
    }
  }
  return out;
}

// One descriptor per direction for the whole run: the tests convert over a
// million texts.
iconv_t Open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "iconv cannot convert %s to %s\n", from, to);
    std::abort();
  }
  return cd;
}

std::string CLibraryDecode(const std::string& sjis) {
  static iconv_t cd = Open("UTF-8", "CP932");
  return Iconv(cd, true, sjis);
}

std::string CLibraryEncode(const std::string& utf8) {
  static iconv_t cd = Open("CP932", "UTF-8");
  return Iconv(cd, false, utf8);
}

std::string Hex(const std::string& s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) std::snprintf(b, sizeof b, "%02X ", c), out += b;
  return out.empty() ? "(nothing)" : out.substr(0, out.size() - 1);
}

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | c >> 18);
    s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Where the game parts from glibc on purpose. glibc drops the Unicode tag
// characters U+E0000-U+E007F (invisible language marks) without a word; the
// game writes '?' for them as for any other character code page 932 lacks,
// so that no character of a text vanishes unnoticed.
bool Deliberate(char32_t c) { return c >= 0xE0000 && c <= 0xE007F; }

// Counts the inputs on which the game and glibc differ and shows the first.
class Differences {
 public:
  void Check(const std::string& in, const std::string& ours, const std::string& theirs) {
    if (ours == theirs) return;
    if (++count_ <= 10) shown_ += "\n  " + Hex(in) + ": game " + Hex(ours) + ", glibc " + Hex(theirs);
  }
  int count() const { return count_; }
  const std::string& shown() const { return shown_; }

 private:
  int count_ = 0;
  std::string shown_;
};

// Byte strings of up to `length` bytes over a set of bytes.
std::vector<std::string> StringsOver(const std::vector<unsigned char>& bytes, int length) {
  std::vector<std::string> all{""};
  std::vector<std::string> last{""};
  for (int n = 1; n <= length; ++n) {
    std::vector<std::string> longer;
    for (const std::string& s : last)
      for (unsigned char b : bytes) longer.push_back(s + static_cast<char>(b));
    all.insert(all.end(), longer.begin(), longer.end());
    last = std::move(longer);
  }
  return all;
}

std::vector<unsigned char> EveryByte() {
  std::vector<unsigned char> all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<unsigned char>(b));
  return all;
}

TEST(Cp932Test, DecodesEveryByteAndPairAsTheCLibraryDoes) {
  // Every single byte and every pair of bytes (each valid lead and trail
  // among them), then runs of three and four over the bytes where the
  // classes of Shift-JIS meet: a lead byte whose trail is no trail reads the
  // trail afresh, a lead at the end is dropped.
  std::vector<std::string> inputs = StringsOver(EveryByte(), 2);
  const std::vector<unsigned char> edges = {0x00, 0x3F, 0x40, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x85,
                                            0x9F, 0xA0, 0xA1, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD};
  for (const std::string& s : StringsOver(edges, 4))
    if (s.size() > 2) inputs.push_back(s);
  Differences d;
  for (const std::string& s : inputs) d.Check(s, ShiftJisToUtf8(s), CLibraryDecode(s));
  EXPECT_EQ(d.count(), 0) << "of " << inputs.size() << " byte strings:" << d.shown();
}

TEST(Cp932Test, EncodesEveryCharacterAsTheCLibraryDoes) {
  Differences d;
  int deliberate = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // no character; UTF-8 has no form for it
    const std::string utf8 = Utf8(c);
    const std::string ours = Utf8ToShiftJis(utf8);
    if (Deliberate(c)) {
      EXPECT_EQ(ours, "?") << std::hex << "U+" << static_cast<unsigned>(c);
      ++deliberate;
      continue;
    }
    d.Check(utf8, ours, CLibraryEncode(utf8));
  }
  EXPECT_EQ(d.count(), 0) << d.shown();
  EXPECT_EQ(deliberate, 0x80);

  // The table holds nothing but what glibc writes, and each character once.
  ASSERT_GT(Cp932Encodings().size(), 7000u);
  char32_t before = 0;
  for (const Cp932Encoding& e : Cp932Encodings()) {
    EXPECT_TRUE(e.unicode > before || e.unicode == 0) << "unsorted at U+" << std::hex << +e.unicode;
    before = e.unicode;
    std::string code;
    if (e.code > 0xFF) code += static_cast<char>(e.code >> 8);
    code += static_cast<char>(e.code & 0xFF);
    EXPECT_EQ(Cp932Encode(e.unicode), e.code);
    EXPECT_EQ(CLibraryEncode(Utf8(e.unicode)), code) << std::hex << "U+" << +e.unicode;
  }
}

TEST(Cp932Test, ReadsBrokenAndCutOffUtf8AsTheCLibraryDoes) {
  // Every pair of bytes, and runs of up to four over the first bytes and
  // continuation bytes where UTF-8's limits lie: overlong forms (C0, C1,
  // E0 80, F0 80), surrogates (ED A0), past U+10FFFF (F4 90, F5), a
  // character cut off at the end.
  std::vector<std::string> inputs = StringsOver(EveryByte(), 2);
  const std::vector<unsigned char> edges = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                            0xDF, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF};
  for (const std::string& s : StringsOver(edges, 4))
    if (s.size() > 2) inputs.push_back(s);
  Differences d;
  for (const std::string& s : inputs) d.Check(s, Utf8ToShiftJis(s), CLibraryEncode(s));
  EXPECT_EQ(d.count(), 0) << "of " << inputs.size() << " byte strings:" << d.shown();
}

// The codes where Shift-JIS readers part ways, and the choices Windows makes
// among code page 932's duplicates, spelled out.
TEST(Cp932Test, TheWindowsReadingsAndChoices) {
  struct Case {
    std::string sjis;
    std::string utf8;
    bool roundTrip;  // the character is written back as these bytes
  } const cases[] = {
      // The symbols the shipped texts use, read as Windows reads them.
      {"\x81\x7C", "－", true},  // FULLWIDTH HYPHEN-MINUS, not MINUS SIGN
      {"\x81\x60", "～", true},  // FULLWIDTH TILDE, not WAVE DASH
      {"\x81\x5F", "＼", true},  // FULLWIDTH REVERSE SOLIDUS
      {"\x81\x5C", "―", true},   // HORIZONTAL BAR, not EM DASH
      {"\x81\x61", "∥", true},   // PARALLEL TO, not DOUBLE VERTICAL LINE
      {"\x81\x91", "￠", true},  // FULLWIDTH CENT SIGN
      {"\x5C", "\\", true},
      {"\x7E", "~", true},
      {"\xB1", "ｱ", true},
      {"\xF0\x40", "\uE000", true},  // the user-defined rows are private use
      {"\xF9\xFC", "\uE757", true},
      // Characters held twice: the JIS code before NEC row 13, NEC row 13
      // before the IBM extensions, the IBM extensions before the NEC
      // selection of them (rows ED and EE).
      {"\x87\x90", "≒", false},
      {"\x81\xE0", "≒", true},
      {"\xFA\x5B", "∵", false},
      {"\x81\xE6", "∵", true},
      {"\xFA\x4A", "Ⅰ", false},
      {"\x87\x54", "Ⅰ", true},
      {"\xEE\xF9", "￢", false},
      {"\xFA\x54", "￢", false},
      {"\x81\xCA", "￢", true},
      {"\xEE\xEF", "ⅰ", false},
      {"\xFA\x40", "ⅰ", true},
      {"\xED\x40", "纊", false},
      {"\xFA\x5C", "纊", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftJisToUtf8(c.sjis), c.utf8) << Hex(c.sjis);
    if (c.roundTrip) EXPECT_EQ(Utf8ToShiftJis(c.utf8), c.sjis) << c.utf8;
    else EXPECT_NE(Utf8ToShiftJis(c.utf8), c.sjis) << c.utf8;
  }
  // Text typed on Unix carries the JIS forms of these symbols; they are
  // written as the code page 932 symbol, and read back as its Windows form.
  EXPECT_EQ(Utf8ToShiftJis("−〜—‖¥‾¢£¬"),
            "\x81\x7C\x81\x60\x81\x5C\x81\x61\x5C\x7E\x81\x91\x81\x92\x81\xCA");
}

}  // namespace
