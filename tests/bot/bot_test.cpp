#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace {

const std::string kData = std::string("--data ") + POLMERIA_TEST_DATA_DIR;

// One run of the player program from the title until quest 2 is cleared,
// shared by the tests: its table, its recorded input and its last state.
struct BotRun {
  Result run;
  std::string table, script, dump;
  int64_t frames = 0;
};

const BotRun& FirstQuests() {
  static BotRun r = [] {
    BotRun b;
    std::filesystem::path table = Scratch("bot_table.md"), script = Scratch("bot_run.input"),
                          dump = Scratch("bot_run.json");
    b.run = RunShell(std::string(POLMERIA_BOT_BINARY) + " " + kData + " --seed 3 --until-quest 2 --table " +
                     table.string() + " --record " + script.string() + " --dump " + dump.string() + " 2>&1");
    b.table = Slurp(table);
    b.script = Slurp(script);
    b.dump = Slurp(dump);
    std::smatch m;
    if (std::regex_search(b.script, m, std::regex("--frames ([0-9]+)"))) b.frames = std::stoll(m[1]);
    return b;
  }();
  return r;
}

struct Row {
  int quest, days, limit, sales, target, delivered, needed;
  std::string cleared;
};

std::vector<Row> Rows(const std::string& table) {
  std::vector<Row> rows;
  std::regex line(R"(\| (\d+) \| (\d+) / (\d+) \| (\d+) / (\d+) \| (\d+) / (\d+) \| (\w+) \|)");
  for (auto it = std::sregex_iterator(table.begin(), table.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    rows.push_back(Row{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                       std::stoi(m[6]), std::stoi(m[7]), m[8]});
  }
  return rows;
}

// From a new game on the title the player clears the tutorial quest and the
// next two within their day limits, meeting every target; the game ends on
// the quest list with those quests cleared.
TEST(BotTest, ClearsTheTutorialAndTheFirstQuestsInTime) {
  const BotRun& b = FirstQuests();
  ASSERT_EQ(b.run.status, 0) << b.run.output;
  std::vector<Row> rows = Rows(b.table);
  std::vector<int> cleared;
  for (const Row& r : rows) {
    SCOPED_TRACE("quest " + std::to_string(r.quest));
    EXPECT_LE(r.days, r.limit);
    if (r.cleared != "yes") continue;
    EXPECT_GE(r.sales, r.target);
    EXPECT_EQ(r.delivered, r.needed);
    cleared.push_back(r.quest);
  }
  EXPECT_EQ(cleared, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(DumpLine(b.dump, "sceneState"), "3,");
  EXPECT_NE(b.run.output.find("quest 2 cleared"), std::string::npos) << b.run.output;
}

// The input the player pressed, written as a script, replays in the game
// itself to the very same state: the game cannot tell the player from a
// script.
// The words are the language's, the rules are not: in English the player
// program clears the same quests with the same figures, frame for frame.
TEST(BotTest, PlaysTheSameInEnglish) {
  std::filesystem::path table = Scratch("bot_table_en.md");
  Result r = RunShell(std::string(POLMERIA_BOT_BINARY) + " " + kData + " --lang en --seed 3 --until-quest 2 --table " +
                      table.string() + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Slurp(table), FirstQuests().table);
  EXPECT_NE(r.output.find(std::to_string(FirstQuests().frames) + " frames"), std::string::npos) << r.output;
}

TEST(BotTest, ItsRecordedInputReplaysToTheSameState) {
  const BotRun& b = FirstQuests();
  ASSERT_EQ(b.run.status, 0) << b.run.output;
  ASSERT_GT(b.frames, 0) << b.script.substr(0, 200);
  std::filesystem::path script = Scratch("bot_run.input"), dump = Scratch("bot_replay.json");
  Result r = Polmeria(kData + " --headless --no-draw --seed 3 --input " + script.string() + " --frames " +
                      std::to_string(b.frames) + " --dump " + dump.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Slurp(dump) == b.dump) << "the replay ends in another state";
}

// Frames without pixel work run every rule as before: the recorded tutorial,
// cut short before its end, ends in the same state drawn or not.
TEST(BotTest, FramesWithoutDrawingEndInTheSameState) {
  const std::string run = kData + " --headless --seed 1 --input " POLMERIA_E2E_DIR "/tutorial.input --frames 9000";
  std::filesystem::path drawn = Scratch("drawn.json"), bare = Scratch("bare.json");
  Result a = Polmeria(run + " --dump " + drawn.string());
  Result b = Polmeria(run + " --no-draw --dump " + bare.string());
  ASSERT_EQ(a.status, 0) << a.output;
  ASSERT_EQ(b.status, 0) << b.output;
  std::string withPixels = Slurp(drawn), without = Slurp(bare);
  EXPECT_FALSE(withPixels.empty());
  EXPECT_TRUE(withPixels == without) << "drawing changed the game";
  // The probe refuses to skip drawing in a window.
  EXPECT_EQ(Polmeria(kData + " --no-draw --frames 1").status, 2);
}

// The balance report plays each seed of a range in a process of its own and
// puts them in one table: a row for each seed's quest, a line a seed, and a
// closing row a quest. A range it cannot read is refused.
TEST(BotTest, TheBalanceReportCoversEverySeedOfTheRange) {
  std::filesystem::path report = Scratch("balance.md");
  Result r = RunShell(std::string(POLMERIA_BOT_BINARY) + " " + kData + " --seeds 2-3 --jobs 2 --until-quest 0 --report " +
                      report.string() + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::string text = Slurp(report);
  for (const char* expected : {"| 2 | 0 | 1 | 1 / 1 |", "| 3 | 0 | 1 | 1 / 1 |", "- seed 2: quest 0 cleared;",
                               "- seed 3: quest 0 cleared;", "| 0 | 2 of 2 seeds | 1 | 300 / 1 |"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
  for (const char* range : {"3-1", "x", "1-", "-4", "99999999999"})
    EXPECT_EQ(RunShell(std::string(POLMERIA_BOT_BINARY) + " --seeds " + range + " 2>&1").status, 2) << range;
}

}  // namespace
