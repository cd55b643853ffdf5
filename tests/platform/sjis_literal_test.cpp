// The game's texts are written in UTF-8 in its sources and reach Shift-JIS
// through SJ(). These tests read the sources themselves: every text given to
// SJ() must survive the trip to Shift-JIS and back, and no Japanese literal
// may bypass SJ() (it would reach the screen as UTF-8 bytes).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string file;
  int line;
  std::string text;  // as written, escapes undone for \" and \\ only
  bool wrapped;      // given to SJ()
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
    out += s[i];
  }
  return out;
}

bool HasNonAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

// Every string literal of the game's sources that holds a non-ASCII byte.
std::vector<Literal> JapaneseLiterals() {
  static const std::regex literal(R"re((SJ\(\s*)?"((?:[^"\\]|\\.)*)")re");
  std::vector<Literal> found;
  for (const auto& entry : fs::recursive_directory_iterator(POLMERIA_SOURCE_DIR "/src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const size_t comment = line.find("//");
      const std::string code = line.substr(0, comment);
      // The program's texts (game_text_list.h) reach Shift-JIS in one place,
      // game_texts.cpp, as SJ() does it.
      const bool gameText = code.rfind("GAME_TEXT(", 0) == 0;
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
        const std::string text = Unescape((*it)[2].str());
        if (HasNonAscii(text))
          found.push_back({entry.path().filename().string(), n, text, (*it)[1].matched || gameText});
      }
    }
  }
  return found;
}

TEST(ShiftJisLiteralTest, EveryJapaneseTextOfTheCodeConvertsWithoutLossAndGoesThroughSJ) {
  const std::vector<Literal> literals = JapaneseLiterals();
  ASSERT_GT(literals.size(), 20u) << "the sources were not found";
  for (const Literal& l : literals) {
    EXPECT_TRUE(l.wrapped) << l.file << ":" << l.line << " \"" << l.text << "\" is not given to SJ()";
    const std::string sjis = Utf8ToShiftJis(l.text);
    EXPECT_EQ(ShiftJisToUtf8(sjis), l.text) << l.file << ":" << l.line << " loses characters";
    EXPECT_EQ(std::string(InternShiftJis(l.text.c_str())), sjis);
  }
}

TEST(ShiftJisLiteralTest, AFailingTestShowsJapaneseText) {
  // The expectation's message carries the text as written, readable in the
  // test log.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Utf8Of(SJ("はじめから")), "つづきから"), "はじめから");
  EXPECT_NONFATAL_FAILURE(ADD_FAILURE() << "第" << 3 << "話", "第3話");
}

}  // namespace
