// The data checker on copies of the built data set, each with one fault a
// modder could make: it must name the file and line of the fault and end
// with status 1; the untouched copy is clean.
#include "app/checker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "platform/sjis.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Line `n` (from 1) of a text replaced by `line`.
std::string ReplaceLine(const std::string& text, int n, const std::string& line) {
  std::istringstream in(text);
  std::string out, l;
  for (int i = 1; std::getline(in, l); ++i) out += (i == n ? line : l) + "\n";
  return out;
}

std::string LineOf(const std::string& text, int n) {
  std::istringstream in(text);
  std::string l;
  for (int i = 1; i <= n; ++i) std::getline(in, l);
  return l;
}

// Field `n` (from 0) of line `line` of a text replaced by `value`.
// The first `count` lines of a text: a file cut short.
std::string FirstLines(const std::string& text, int count) {
  std::istringstream in(text);
  std::string out, line;
  for (int i = 0; i < count && std::getline(in, line); ++i) out += line + "\n";
  return out;
}

std::string ReplaceField(const std::string& text, int line, int n, const std::string& value) {
  std::string l = LineOf(text, line);
  size_t start = 0;
  for (int i = 0; i < n; ++i) start = l.find(',', start) + 1;
  l.replace(start, l.find(',', start) - start, value);
  return ReplaceLine(text, line, l);
}

// The checker's output less its notes on what a language lacks, which are
// no findings.
std::string WithoutNotes(const std::string& out) {
  std::istringstream in(out);
  std::string kept;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("note: ", 0) != 0) kept += l + "\n";
  return kept;
}

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    char name[] = "/tmp/polmeria-check-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(root_);
    FreshGameOnFake();
  }

  // A copy of the built data set in which only `file` is a file of its own,
  // holding what `edit` makes of the shipped one; everything else links to
  // the shipped set.
  fs::path Fixture(const std::string& name, const std::string& file,
                   const std::function<std::string(const std::string&)>& edit) {
    const fs::path data = POLMERIA_TEST_DATA_DIR, dir = root_ / name;
    fs::create_directories(dir);
    // Every folder on the way to the file is a folder of its own, its other
    // entries links, so the file is never written through a link.
    const fs::path changed = file;
    if (changed.empty())
      for (const auto& entry : fs::directory_iterator(data)) fs::create_symlink(entry.path(), dir / entry.path().filename());
    fs::path here;
    for (auto part = changed.begin(); part != changed.end(); ++part) {
      for (const auto& entry : fs::directory_iterator(data / here))
        if (entry.path().filename() != *part) fs::create_symlink(entry.path(), dir / here / entry.path().filename());
      here /= *part;
      if (std::next(part) != changed.end()) fs::create_directories(dir / here);
    }
    if (!changed.empty()) std::ofstream(dir / changed, std::ios::binary) << edit(ReadAll(data / changed));
    return dir;
  }

  // Runs the checker; its status and what it wrote.
  int Check(const fs::path& dir, std::string* out) {
    std::FILE* f = std::tmpfile();
    const int status = CheckDataFolder(dir.string(), f);
    std::rewind(f);
    out->clear();
    for (int c; (c = std::fgetc(f)) != EOF;) out->push_back(static_cast<char>(c));
    std::fclose(f);
    fs::current_path(old_);
    return status;
  }

  fs::path old_, root_;
};

TEST_F(CheckerTest, EachFaultIsNamedWithItsFileAndLine) {
  std::string kanaRow;
  for (int i = 0; i < 40; ++i) kanaRow += Utf8ToShiftJis("あ");
  const struct {
    const char* what;
    std::string file;
    std::function<std::string(const std::string&)> edit;
    std::string line;  // the start of the finding, matched as a pattern; "" for a clean folder
    int findings = 0;  // how many there are in all, when that is the point (0: not checked)
  } cases[] = {
      {"untouched", "", nullptr, ""},
      // Each language's rows are measured in the font it draws them with,
      // and told with the language's file.
      {"an English story row too wide", "text/en/story1.csv",
       [](const std::string& t) {
         int first = 1;
         while (LineOf(t, first).rfind('/', 0) == 0) ++first;
         return ReplaceLine(t, first, "1,0," + std::string(70, 'W'));
       },
       "text/en/story1\\.csv:[0-9]+: row 0, field 2: the text is [0-9]+ pixels wide, more than the 580 of a line"},
      // A character the language's font lacks shows as an empty box: told
      // once a file, on its first line, and not in a comment.
      {"an English story row the font cannot draw", "text/en/story1.csv",
       [](const std::string& t) {
         int first = 1;
         while (LineOf(t, first).rfind('/', 0) == 0) ++first;
         const std::string arrow = Utf8ToShiftJis("→"), star = Utf8ToShiftJis("★");
         std::string edited = ReplaceLine(t, first, "1,0,Walk " + arrow + " then " + arrow + " again");
         edited = ReplaceLine(edited, first + 1, "2,0,Then " + arrow + star);
         return "/ " + Utf8ToShiftJis("コメントの行") + "\n" + edited;
       },
       // The second row's finding names only the star.
       "text/en/story1\\.csv:[0-9]+: font/en/rimofont\\.ttf has no '→' \\(U\\+2192\\): each shows as an empty "
       "box$",
       2},
      {"an English program text the font cannot draw", "text/en/program.txt",
       [](const std::string& t) {
         return std::regex_replace(t, std::regex("title.quit = [^\n]*"), "title.quit = " + Utf8ToShiftJis("ゲームの終了"));
       },
       "text/en/program\\.txt: title\\.quit: font/en/rimofont\\.ttf has no '" + std::string("ゲ") + "' \\(U\\+30B2\\)",
       1},
      {"an English program text of other values", "text/en/program.txt",
       [](const std::string& t) { return std::regex_replace(t, std::regex("status.day = [^\n]*"), "status.day = Day %s"); },
       "text/en/program\\.txt:[0-9]+: status\\.day must take the same % conversions"},
      {"a row with a field missing", "text/recipe.csv",
       [](const std::string& t) { return ReplaceLine(t, 3, "1,1,0,1,0,0,1,18"); },
       "text/recipe\\.csv:3: row 2: the line holds 8 fields, a row 9: .*; [0-9]+ further problems of the file "
       "follow from it",
       1},
      {"a story row with a comma missing", "text/story0.csv",
       [](const std::string& t) {
         int first = 1;
         while (LineOf(t, first).rfind('/', 0) == 0) ++first;
         std::string row = LineOf(t, first);
         return ReplaceLine(t, first, row.erase(row.find(','), 1));
       },
       "text/story0\\.csv:[0-9]+: row 0: its three fields are not on one line .*a comma is missing", 1},
      {"a text that is not Shift-JIS", "text/resource.csv",
       [](const std::string& t) { return ReplaceLine(t, 2, "\x81\x20" + LineOf(t, 2)); },
       "text/resource\\.csv:2: field 0: not Shift-JIS text"},
      {"a story row too wide for the window", "text/story0.csv",
       [&](const std::string& t) { return t + "1,0," + kanaRow + "\n"; },
       "text/story0\\.csv:LAST: row [0-9]+, field 2: the text is [0-9]+ pixels wide"},
      {"a picture of the wrong size", "picture/pot.png",
       [](const std::string&) { return ReadAll(fs::path(POLMERIA_TEST_DATA_DIR) / "picture/bottan.png"); },
       "picture/pot\\.png: is 32 x 32 pixels; its sheet of 1 x 1 tiles of 64 x 64 needs 64 x 64"},
      {"a sound that is not one", "sound/yes.mp3", [](const std::string&) { return std::string("no sound"); },
       "sound/yes\\.mp3: not an MP3"},
      {"a delivery no recipe makes", "text/stage.csv",
       [](const std::string& t) { return ReplaceField(t, 2, 2, "12"); },
       "text/stage\\.csv:2: row 1, field 2: item [0-9]+ is wanted, but no recipe"},
      {"a shop batch past the recipe table", "text/shop0.txt",
       [](const std::string& t) { return ReplaceField(t, 1, 4, "70"); },
       "text/shop0\\.txt:1: row 0: target [0-9]+\\.\\.70 lies outside its table"},
      {"a recipe ingredient out of range", "text/recipe.csv",
       [](const std::string& t) { return ReplaceLine(t, 1, "9" + LineOf(t, 1).substr(1)); },
       "text/recipe\\.csv:1: row 0, field 0: 9 of ingredient 0 is not in 0\\.\\.6"},
      {"a scene's story file too short", "text/story13.csv",
       [](const std::string& t) { return FirstLines(t, 20); },
       "text/story13\\.csv:[0-9]+: holds [0-9]+ rows; its scene shows rows up to 58"},
      {"a staff roll too short for the credit roll", "text/staff.txt",
       [](const std::string& t) { return FirstLines(t, 20); },
       "text/staff\\.txt:[0-9]+: holds [0-9]+ rows; its scene shows rows up to 33"},
      // Whatever the game tells while it loads is a finding.
      {"a font that is not one", "font/rimofont.ttf", [](const std::string&) { return std::string("no font"); },
       "font/rimofont\\.ttf: cannot open font"},
      {"the data folder's settings broken", "settings.ini",
       [](const std::string& t) { return t + "archive_kee=abc\n"; },
       "settings\\.ini: line [0-9]+ is not a setting the game knows"},
      {"a price typed with the letter O", "text/shop0.txt",
       [](const std::string& t) { return ReplaceField(t, 1, 1, "3OOO"); },
       "text/shop0\\.txt:1: row 0, field 1: \"3OOO\" has more than a number; read as 3"},
      {"a price with its unit", "text/shop0.txt",
       [](const std::string& t) { return ReplaceField(t, 1, 1, "2500" + Utf8ToShiftJis("円")); },
       "text/shop0\\.txt:1: row 0, field 1: \"2500.*\" has more than a number; read as 2500"},
      {"spaces around a stage value", "text/stage.csv",
       [](const std::string& t) { return ReplaceField(t, 1, 2, "16 "); }, ""},
      {"a quest of no days", "text/stage.csv", [](const std::string& t) { return ReplaceField(t, 1, 16, "0"); },
       "text/stage\\.csv:1: row 0: day limit 0 is beyond 1\\.\\.100000; taken as 1"},
      {"an item group past the last", "text/resource.csv",
       [](const std::string& t) { return ReplaceField(t, 17, 3, "99"); },
       "text/resource\\.csv:17: row 16, field 3: 99 is not in 0\\.\\.8"},
      {"a sound that is sound only at its start", "sound/yes.mp3",
       [](const std::string& t) {
         std::string noise(200000, 0);
         uint32_t x = 12345;
         for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
         return t.substr(0, 4096) + noise;
       },
       "sound/yes\\.mp3: decodes to [0-9.]+ s of sound, which an MP3 holds in at most [0-9]+ KB, but the file has "
       "[0-9]+ KB"},
      {"a map of its layers twice", "text/map2.csv", [](const std::string& t) { return t + t; },
       "text/map2\\.csv: holds more than its 6000 values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = Fixture(std::to_string(&c - cases), c.file, c.edit);
    std::string pattern = c.line;
    if (const size_t at = pattern.find("LAST"); at != std::string::npos)
      pattern.replace(at, 4, std::to_string(CountLines(ReadAll(dir / c.file))));
    std::string out;
    const int status = Check(dir, &out);
    if (pattern.empty()) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(WithoutNotes(out), dir.string() + ": no findings\n");
      continue;
    }
    EXPECT_EQ(status, 1) << out;
    bool found = false;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
      if (std::regex_search(l, std::regex("^" + pattern))) found = true;
    EXPECT_TRUE(found) << "no line starting " << pattern << " in:\n" << out;
    EXPECT_NE(out.find(dir.string() + ": "), std::string::npos) << "no summary line:\n" << out;
    if (c.findings > 0) {
      EXPECT_NE(out.find(dir.string() + ": " + std::to_string(c.findings) + (c.findings == 1 ? " finding\n" : " findings\n")),
                std::string::npos)
          << out;
    }
  }
}

// A language lacking files or texts still plays (the Japanese ones stand
// in): that is noted for the translator, and is no finding.
TEST_F(CheckerTest, WhatALanguageLacksIsNotedAndIsNoFinding) {
  const fs::path dir = Fixture("lacking", "text/en/program.txt", [](const std::string& t) {
    return std::regex_replace(t, std::regex("title.quit = [^\n]*\n"), "");
  });
  fs::remove(dir / "text/en/story3.csv");
  std::string out;
  EXPECT_EQ(Check(dir, &out), 0) << out;
  EXPECT_NE(out.find("note: text/en/ lacks story3.csv: the Japanese files are read\n"), std::string::npos) << out;
  EXPECT_NE(out.find("note: text/en/program.txt lacks 1 of the program's texts, shown in Japanese: title.quit\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(WithoutNotes(out), dir.string() + ": no findings\n");
}

// A table saved as UTF-8 is told as such, with the way to convert it,
// before what the game then makes of its rows.
TEST_F(CheckerTest, ATableInUtf8IsToldFirstWithTheWayToConvertIt) {
  const fs::path dir =
      Fixture("utf8", "text/stagetitle.csv", [](const std::string& t) { return ShiftJisToUtf8(t); });
  std::string out;
  EXPECT_EQ(Check(dir, &out), 1);
  const size_t first = out.find("text/stagetitle.csv");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.substr(first).rfind("text/stagetitle.csv: is UTF-8 text; the game reads Shift-JIS", 0), 0u) << out;
  EXPECT_NE(out.find("iconv -f UTF-8 -t CP932 text/stagetitle.csv"), std::string::npos) << out;
}

// A folder the game cannot start with (no start-up table, or nothing at
// all) is not merely one with findings: status 2, and said why.
TEST_F(CheckerTest, AFolderTheGameCannotStartWithEndsWithStatus2) {
  const fs::path empty = root_ / "empty";
  fs::create_directories(empty);
  const fs::path noMemo = Fixture("no_memo", "text/memo.txt", [](const std::string& t) { return t; });
  fs::remove(noMemo / "text/memo.txt");
  for (const fs::path& dir : {empty, noMemo}) {
    SCOPED_TRACE(dir.filename().string());
    std::string out;
    EXPECT_EQ(Check(dir, &out), 2);
    EXPECT_NE(out.find(dir.string() + ": the game cannot start with this folder: it stops without "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("text/memo.txt"), std::string::npos) << out;
  }
}

TEST_F(CheckerTest, AFolderThatIsNotThereIsAMistakeOfTheCaller) {
  std::string out;
  EXPECT_EQ(Check(root_ / "none", &out), 2);
  EXPECT_EQ(out, "");
}

}  // namespace
