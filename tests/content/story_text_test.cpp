// The shipped story texts fit the windows that show them: every row of a
// story file (and of the staff roll) on one line of the message window, in
// the message font as the game resolves it; every overlay line of the
// special story on the darkened scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/game.h"
#include "core/message_window.h"
#include "platform/backend.h"
#include "platform/font_store.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "platform/sjis_literal.h"

namespace {

namespace fs = std::filesystem;

// What an overlay entry holds: a field ends by itself at 64 bytes.
constexpr size_t OVERLAY_FIELD_BYTES = 64;

struct Field {
  std::string text;
  int line;  // the file line it ends on
};

// Splits a story file as the game reads it: ',' and line feed end a field,
// '/' starts a comment to the end of the line (the field being read starts
// again), a field ends by itself when it reaches `limit` bytes.
std::vector<Field> Fields(const std::string& bytes, size_t limit) {
  std::vector<Field> fields;
  std::string field;
  int line = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '/') {
      while (i < bytes.size() && bytes[i] != '\n') ++i;
      field.clear();
      ++line;
      continue;
    }
    if (c == ',' || c == '\n') {
      fields.push_back({field, line});
      field.clear();
      if (c == '\n') ++line;
      continue;
    }
    field += c;
    if (field.size() == limit) {
      fields.push_back({field, line});
      field.clear();
    }
  }
  if (!field.empty()) fields.push_back({field, line});
  return fields;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's fonts on the headless back end, with the data folder as the
// working directory.
class StoryTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(POLMERIA_TEST_DATA_DIR);
    game = Game{};
    SetBackend(std::make_unique<HeadlessBackend>());
    PlatformInit();
    CreateFonts();
  }
  void TearDown() override {
    ReleaseFonts();
    PlatformEnd();
    fs::current_path(previous_);
  }
  // The story files and the staff roll of the data set, by name.
  static std::vector<fs::path> StoryFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator("text")) {
      const std::string name = entry.path().filename().string();
      if ((name.rfind("story", 0) == 0 && entry.path().extension() == ".csv") || name == "staff.txt")
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path previous_;
};

TEST_F(StoryTextTest, TheMeasureFollowsTheFont) {
  ASSERT_GT(game.shell.fontMessage, 0);
  const int one = GetTextWidth(game.shell.fontMessage, Utf8ToShiftJis("あ").c_str());
  const int two = GetTextWidth(game.shell.fontMessage, Utf8ToShiftJis("ああ").c_str());
  EXPECT_GE(one, 16);
  EXPECT_LE(one, 28);
  EXPECT_EQ(two, 2 * one);
  EXPECT_EQ(GetTextWidth(game.shell.fontMessage, ""), 0);
  EXPECT_EQ(GetTextWidth(9999, "abc"), 0);
  EXPECT_GT(GetTextWidth(game.shell.fontGame18, "abc"), 0);
}

// The English texts write "，", "／" and "　" where "," "/" and " " would
// end a field or a title; the English face has no full-width forms and
// draws them as the ASCII characters, while the Japanese face keeps them.
TEST_F(StoryTextTest, TheEnglishFaceDrawsFullWidthPunctuationAsAscii) {
  FontStore english, japanese;
  english.RegisterFile("font/en/rimofont.ttf");
  japanese.RegisterFile("font/rimofont.ttf");
  const int en = english.Create(SJ("リモフォント"), 22), ja = japanese.Create(SJ("リモフォント"), 22);
  ASSERT_GT(en, 0);
  ASSERT_GT(ja, 0);
  auto width = [](FontStore& store, int handle, const char* utf8) { return store.Width(handle, Utf8ToShiftJis(utf8)); };
  EXPECT_EQ(width(english, en, "Well，boss　3，000／2！"), width(english, en, "Well,boss 3,000/2!"));
  const RenderedText* folded = english.Render(en, Utf8ToShiftJis("a，b"), 0);
  ASSERT_NE(folded, nullptr);
  EXPECT_EQ(folded->width, width(english, en, "a,b"));
  EXPECT_EQ(width(japanese, ja, "，"), width(japanese, ja, "あ"));
  EXPECT_GT(width(japanese, ja, "a，b"), width(japanese, ja, "a,b"));
}

TEST_F(StoryTextTest, EveryRowFitsOneLineOfTheMessageWindow) {
  const std::vector<fs::path> files = StoryFiles();
  ASSERT_FALSE(files.empty());
  for (const fs::path& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    if (name == "story15.csv") continue;  // the overlay pages, below
    const std::vector<Field> fields = Fields(ReadAll(path), 128);
    EXPECT_EQ(fields.size() % 3, 0u) << "fields do not come in threes (speaker, face, text)";
    for (size_t f = 2; f < fields.size(); f += 3) {
      const Field& text = fields[f];
      const int row = static_cast<int>(f / 3);
      EXPECT_EQ(StoryRowTooWide(text.text.c_str()), "")
          << name << " row " << row << " (line " << text.line << "): " << ShiftJisToUtf8(text.text);
    }
  }
}

TEST_F(StoryTextTest, EveryOverlayLineFitsTheScene) {
  const fs::path path = "text/story15.csv";
  ASSERT_TRUE(fs::exists(path)) << "the data set has no overlay pages";
  for (const Field& f : Fields(ReadAll(path), OVERLAY_FIELD_BYTES)) {
    EXPECT_EQ(OverlayLineTooWide(f.text.c_str()), "") << "story15.csv line " << f.line << ": " << ShiftJisToUtf8(f.text);
  }
}

}  // namespace
