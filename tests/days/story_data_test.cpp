// Checks the shipped story files (the built data folder) with the game's own
// loader: they load without complaint, every row names a character and an
// expression that exist and fits one line of the message window, and the
// rows the game shows at fixed places are written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/tables/data_tables.h"
#include "core/tables/field_reader.h"
#include "days/quests.h"
#include "days/story.h"
#include "platform/sjis.h"
#include "test_support.h"

namespace {

// The message window is about 560 pixels wide at its 22-pixel font: 25
// double-byte characters, or 50 bytes of Shift-JIS.
constexpr size_t LINE_BYTES = 50;

class ShippedStoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(POLMERIA_TEST_DATA_DIR);
  }
  void TearDown() override { std::filesystem::current_path(old_); }
  std::filesystem::path old_;
};

TEST_F(ShippedStoryTest, EveryRowFitsTheWindow) {
  // Files 14 and 20 are loaded under the numbers of their stories; file 15
  // holds the overlay lines, which are not story rows.
  const std::map<int, int> loadedAs = {{14, 62}, {20, 63}};
  const std::regex storyFile("story([0-9]+)\\.csv");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("text")) {
    std::smatch m;
    std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, storyFile)) continue;
    int number = std::stoi(m[1]);
    if (number == 15) continue;
    SCOPED_TRACE(name);
    ++files;
    FreshGameOnFake();
    ::testing::internal::CaptureStderr();
    LoadStory(loadedAs.count(number) ? loadedAs.at(number) : number);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (int i = 0; i < STORY_ROWS; ++i) {
      const StoryRow& r = game.days.storyRows[i];
      EXPECT_GE(r.speaker, 0) << "row " << i;
      EXPECT_LE(r.speaker, 3) << "row " << i;
      EXPECT_GE(r.face, 0) << "row " << i;
      EXPECT_LE(r.face, 5) << "row " << i;
      EXPECT_LE(std::strlen(r.text), LINE_BYTES) << "row " << i << ": " << Utf8Of(r.text);
      EXPECT_EQ(std::strchr(r.text, '\r'), nullptr) << "row " << i;
    }
  }
  EXPECT_GE(files, 3);
}

TEST_F(ShippedStoryTest, TheRowsShownAtFixedPlacesAreWritten) {
  // story0: the quest list's greeting (2-3) and a cleared quest (32-33);
  // story1 and 2: into the menu (1), its greeting (2), the quest page (17-18).
  const std::map<int, std::vector<int>> rows = {
      {0, {2, 3, 32, 33}}, {1, {1, 2, 17, 18}}, {2, {1, 2, 17, 18}}};
  for (const auto& [number, needed] : rows) {
    FreshGameOnFake();
    LoadStory(number);
    for (int i : needed) EXPECT_NE(game.days.storyRows[i].text[0], '\0') << number << " row " << i;
  }
}

TEST_F(ShippedStoryTest, EveryScenesRowsAreWrittenUpToItsLastPage) {
  // A scene shows its file from row 2, three rows a page, until the page
  // that reaches the row at which it ends: every row up to that page's last
  // must be written, or the scene shows an empty line or another file's row.
  struct Scene {
    int number;   // as LoadStory knows it
    int lastRow;  // the row at which the scene ends
  };
  const Scene scenes[] = {{10, 35}, {11, 76}, {12, 76}, {13, 57}, {16, 79},
                          {17, 40}, {18, 78}, {19, 46}, {62, 36}, {63, 90}};
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.number);
    FreshGameOnFake();
    LoadStory(scene.number);
    int shownUpTo = 2;
    while (shownUpTo < scene.lastRow) shownUpTo += 3;
    for (int i = 2; i < shownUpTo; ++i)
      EXPECT_NE(game.days.storyRows[i].text[0], '\0') << "row " << i << " of " << shownUpTo - 1;
  }
  // The letter of the story after quest 12 scrolls from its lines 0-3 to
  // 40-43 while rows 11-13 are on show; it is drawn only while someone
  // speaks them.
  FreshGameOnFake();
  LoadStory(62);
  EXPECT_NE(game.days.storyRows[11].speaker, 0);
  ::testing::internal::CaptureStderr();
  LoadOverlayText();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(game.days.overlayText[0][0], '\0');
  EXPECT_NE(game.days.overlayText[43][0], '\0');
}

// The quest list draws each quest's deliveries, days and sales target from
// the quest table right above its hint, so a hint that repeats them goes
// stale with the next change to the table. The hints say instead what is
// special about a quest; what they do claim must still hold.
class QuestHintTest : public ShippedStoryTest {
 protected:
  void SetUp() override {
    ShippedStoryTest::SetUp();
    FreshGameOnFake();
    ::testing::internal::CaptureStderr();
    LoadItems();
    LoadStages();
    LoadStory(0);
    ASSERT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  // The three rows of quest q's hint, in UTF-8.
  static std::vector<std::string> Hint(int q) {
    std::vector<std::string> rows;
    for (int i = 3 * q + 4; i <= 3 * q + 6; ++i) rows.push_back(Utf8Of(game.days.storyRows[i].text));
    return rows;
  }
  static bool Says(const std::vector<std::string>& hint, const std::string& words) {
    for (const std::string& row : hint)
      if (row.find(words) != std::string::npos) return true;
    return false;
  }
};

TEST_F(QuestHintTest, NoHintStatesAFigure) {
  const std::vector<std::string> digits = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // A number written in kanji counts too when a counter follows it (三色
  // だんご is a name, 三こ a figure).
  const std::vector<std::string> numerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  const std::vector<std::string> counters = {"こ", "個", "日", "種", "円", "倍"};
  for (int q = 0; q < STAGE_COUNT; ++q) {
    for (const std::string& row : Hint(q)) {
      SCOPED_TRACE("quest " + std::to_string(q) + ": " + row);
      EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; }));
      for (const std::string& d : digits) EXPECT_EQ(row.find(d), std::string::npos) << d;
      for (const std::string& n : numerals)
        for (const std::string& c : counters) EXPECT_EQ(row.find(n + c), std::string::npos) << n + c;
    }
  }
}

TEST_F(QuestHintTest, AProductNamedInAHintIsOneTheQuestAsksFor) {
  // The products' names from the item table, longest first, so that
  // 抹茶プリン is read as itself and not as the プリン inside it.
  std::vector<std::pair<std::string, int>> names;
  for (int item = 16; item < 64; ++item) {
    const std::string name = Utf8Of(game.menu.itemRows[item].name);
    ASSERT_FALSE(name.empty()) << "item " << item;
    names.push_back({name, item});
  }
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  int named = 0;
  for (int q = 0; q < STAGE_COUNT; ++q) {
    const StageRow& stage = game.days.stages[q];
    const std::set<int> asked(std::begin(stage.deliveryKind), std::end(stage.deliveryKind));
    for (const std::string& row : Hint(q)) {
      for (size_t at = 0; at < row.size();) {
        auto match = std::find_if(names.begin(), names.end(),
                                  [&](const auto& n) { return row.compare(at, n.first.size(), n.first) == 0; });
        if (match == names.end()) {
          at += 1;
          while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
          continue;
        }
        ++named;
        EXPECT_EQ(asked.count(match->second), 1u) << "quest " << q << " does not ask for " << match->first << ": " << row;
        at += match->first.size();
      }
    }
  }
  EXPECT_GT(named, 0) << "no hint names a product: the check would pass on anything";
}

TEST_F(QuestHintTest, WhatAHintSaysOfTheOrdersAndTheCustomersHolds) {
  const auto& stages = game.days.stages;
  auto orderSizeBefore = [&](int q) {
    int most = 0;
    for (int k = 0; k < q; ++k) most = std::max(most, stages[k].orderSize);
    return most;
  };
  int claims = 0;
  for (int q = 0; q < STAGE_COUNT; ++q) {
    SCOPED_TRACE("quest " + std::to_string(q));
    const std::vector<std::string> hint = Hint(q);
    // Orders grow: the quest's order size is above every earlier quest's;
    // the biggest orders: none is above it.
    if (Says(hint, "注文") && Says(hint, "大きく")) {
      ++claims;
      EXPECT_GT(stages[q].orderSize, orderSizeBefore(q));
      if (Says(hint, "いちばん")) {
        for (const StageRow& other : stages) EXPECT_LE(other.orderSize, stages[q].orderSize);
      }
    }
    // Customers who do not wait long: no quest after the tutorial has a
    // shorter patience.
    if (Says(hint, "待ってくれない")) {
      ++claims;
      for (int k = 1; k < STAGE_COUNT; ++k) EXPECT_GE(stages[k].patienceFactor, stages[q].patienceFactor) << k;
    }
  }
  EXPECT_GT(claims, 0);
}

// The English edition's hints make the same promises as the Japanese ones and must keep them: no figures, no product the
// quest does not ask for, and "bigger" or "biggest" orders and customers who
// "don't wait long" only where the quest table says so.
class EnglishHintTest : public ShippedStoryTest {
 protected:
  void SetUp() override {
    ShippedStoryTest::SetUp();
    FreshGameOnFake();
    LoadStages();
    // Read from the sources: they are plain ASCII, the same bytes in Shift-JIS.
    const std::string english = std::string(POLMERIA_SOURCE_DIR) + "/content/text/en/";
    auto rows = ReadStoryRows((english + "story0.csv").c_str());
    ASSERT_TRUE(rows.has_value());
    rows_ = *rows;
    ASSERT_GE(rows_.size(), 3u * STAGE_COUNT + 4);
    // The products' English names (resource.csv: six fields a row, the name first).
    names_.assign(64, "");
    ASSERT_TRUE(ReadTableFields((english + "resource.csv").c_str(), 256, [&](int field, const char* text) {
      if (field % 6 == 0 && field / 6 < 64) names_[field / 6] = Lower(text);
    }));
  }
  static std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  }
  std::string Hint(int q) const {
    std::string hint;
    for (int i = 3 * q + 4; i <= 3 * q + 6; ++i) hint += Lower(rows_[i].text) + " | ";
    return hint;
  }
  std::vector<StoryFileRow> rows_;
  std::vector<std::string> names_;
};

TEST_F(EnglishHintTest, EveryHintKeepsToTheQuestTable) {
  const auto& stages = game.days.stages;
  int named = 0, claims = 0;
  for (int q = 0; q < STAGE_COUNT; ++q) {
    const std::string hint = Hint(q);
    SCOPED_TRACE("quest " + std::to_string(q) + ": " + hint);
    EXPECT_TRUE(std::none_of(hint.begin(), hint.end(), [](char c) { return c >= '0' && c <= '9'; }));
    const std::set<int> asked(std::begin(stages[q].deliveryKind), std::end(stages[q].deliveryKind));
    for (int item = 16; item < 64; ++item) {
      ASSERT_FALSE(names_[item].empty()) << "item " << item;
      if (hint.find(names_[item]) == std::string::npos) continue;
      ++named;
      EXPECT_EQ(asked.count(item), 1u) << names_[item];
    }
    int before = 0;
    for (int k = 0; k < q; ++k) before = std::max(before, stages[k].orderSize);
    if (hint.find("orders get bigger") != std::string::npos || hint.find("orders get their biggest") != std::string::npos) {
      ++claims;
      EXPECT_GT(stages[q].orderSize, before);
    }
    if (hint.find("biggest") != std::string::npos) {
      ++claims;
      for (const StageRow& other : stages) EXPECT_LE(other.orderSize, stages[q].orderSize);
    }
    if (hint.find("don't wait long") != std::string::npos) {
      ++claims;
      for (int k = 1; k < STAGE_COUNT; ++k) EXPECT_GE(stages[k].patienceFactor, stages[q].patienceFactor) << k;
    }
  }
  EXPECT_GT(named, 0) << "no hint names a product: the check would pass on anything";
  EXPECT_GT(claims, 0);
}

// Every English file says what its Japanese file says, row for row: the same
// rows (and the same speakers and faces in them), the same table fields with
// the same numbers, the same count of lines. A translation that drops or
// splits a row moves every later row to another place in its scene or table.
class EnglishStructureTest : public ::testing::Test {
 protected:
  static std::string Base() { return std::string(POLMERIA_SOURCE_DIR) + "/content/text/"; }
  // The file in Shift-JIS, as the data set stores it, so that the readers
  // cut fields at the lengths the game reads.
  static std::string InShiftJis(const std::string& path, const std::string& language) {
    std::ifstream in(path, std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("polmeria-structure-" + std::to_string(getpid()) + "-" + language + "-" + std::filesystem::path(path).filename().string())).string();
    std::ofstream(out, std::ios::binary) << Utf8ToShiftJis(utf8);
    return out;
  }
  static std::vector<std::string> EnglishFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Base() + "en")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> TableFields(const std::string& path) {
    std::vector<std::string> fields;
    EXPECT_TRUE(ReadTableFields(path.c_str(), FIELD_BUFFER, [&](int, const char* text) { fields.push_back(text); }));
    return fields;
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
};

TEST_F(EnglishStructureTest, EveryEnglishFileHasTheRowsAndFieldsOfItsJapaneseFile) {
  const std::set<std::string> tables = {"resource.csv", "skill.csv", "work.csv", "memo.csv", "shop0.txt"};
  const std::set<std::string> lineFiles = {"memo.txt", "menu.txt", "menu2.txt", "story.txt", "stagetitle.csv"};
  const std::regex number(" *-?[0-9]+ *");
  const std::vector<std::string> names = EnglishFiles();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(Base() + name)) << "an English file with no Japanese file to follow";
    const std::string ja = InShiftJis(Base() + name, "ja"), en = InShiftJis(Base() + "en/" + name, "en");
    if (tables.count(name)) {
      const std::vector<std::string> a = TableFields(ja), b = TableFields(en);
      ASSERT_EQ(a.size(), b.size());
      for (size_t f = 0; f < a.size(); ++f) {
        if (std::regex_match(a[f], number)) {
          EXPECT_EQ(b[f], a[f]) << "field " << f;
        }
      }
    } else if (lineFiles.count(name)) {
      EXPECT_EQ(Lines(en).size(), Lines(ja).size());
    } else {
      ASSERT_TRUE(name == "staff.txt" || (name.rfind("story", 0) == 0 && name.size() > 4)) << "a file the test does not know";
      const bool overlay = name == "story15.csv";
      const auto a = ReadStoryRows(ja.c_str(), overlay), b = ReadStoryRows(en.c_str(), overlay);
      ASSERT_TRUE(a && b);
      ASSERT_EQ(a->size(), b->size());
      for (size_t r = 0; r < a->size(); ++r) {
        EXPECT_EQ((*b)[r].speaker, (*a)[r].speaker) << "row " << r << ": " << (*b)[r].text;
        EXPECT_EQ((*b)[r].face, (*a)[r].face) << "row " << r << ": " << (*b)[r].text;
        EXPECT_EQ((*b)[r].text.empty(), (*a)[r].text.empty()) << "row " << r << ": a row written in one language only";
      }
    }
    std::filesystem::remove(ja);
    std::filesystem::remove(en);
  }
}

}  // namespace
