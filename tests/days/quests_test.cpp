/*
 * Tests the quest code: the loader that fills the stage table and quest titles from text/stage.csv
 * and text/stagetitle.csv, the judgement at the end of a quest day, closing a quest, and the
 * opening of later quests. Each case starts from a fresh game on a recording backend, writes its
 * files into the scratch data folder, and loads through Load so that what was reported can be
 * compared. Results are then read back from the shared game state through D() and Stage(). The
 * judgement and closing tests build on RunningQuest, which leaves quest 5 on day 2 of 3.
 */
#include "days/quests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "menu/menu_test_support.h"

namespace {

// Stage(q) indexes the stage table directly, so callers keep q within 0..STAGE_COUNT-1.
DaysState& D() { return game.days; }
StageRow& Stage(int q) { return game.days.stages[q]; }

// One stage line: the seventeen values of a row, each followed by a comma.
std::string StageLine(int base, int kind0 = -1, int need0 = 0, int target = 0, int days = 3) {
  // The order is the one the loader maps, as the first test shows: arrival base, order size, four
  // delivery kinds, four needs, sales target, four extras, patience factor, day limit. With the
  // defaults, StageLine(100) gives arrival base 100, sales target 0, extras 7..10, patience 3 and
  // a day limit of 3.
  std::vector<int> v = {base, 2, kind0, -1, -1, -1, need0, 0, 0, 0, target, 7, 8, 9, 10, 3, days};
  std::string line;
  // The last value also gets its comma, so the loader must accept a comma before the line end.
  for (int x : v) line += std::to_string(x) + ",";
  return line + "\n";
}

std::string StageFile(int rows) {
  std::string file;
  // Row q gets arrival base 100+q, which lets a test tell which rows were read.
  for (int q = 0; q < rows; ++q) file += StageLine(100 + q);
  return file;
}

std::string TitleFile(int rows) {
  std::string file;
  // Titles t0, t1, … one per line, matching the row numbers.
  for (int q = 0; q < rows; ++q) file += "t" + std::to_string(q) + "\n";
  return file;
}

// Loads the stage tables from the scratch folder and returns what was
// reported on standard error.
std::string Load() {
  ::testing::internal::CaptureStderr();
  // Capture starts before the load, so an empty result means the loader reported nothing.
  LoadStages();
  return ::testing::internal::GetCapturedStderr();
}

using StageFileTest = DataFolderTest;

TEST_F(StageFileTest, ReadsSeventeenValuesPerRowInOrderAndStartsEveryQuest) {
  Write("stagetitle.csv", TitleFile(20));
  // The hand-written first row ends in CRLF. StageFile(19) starts again at 100, so stage 19 gets
  // its base 118 from StageFile's row 18.
  Write("stage.csv", "40,2,16,17,-1,18,3,4,0,5,9000,1,2,3,4,6,5,\r\n" + StageFile(19));
  // These are set before loading to show that a good load starts every quest on day 1, not
  // achieved.
  Stage(4).questDay = 3;
  Stage(4).questAchieved = 1;
  EXPECT_EQ(Load(), "");
  const StageRow& s = Stage(0);
  EXPECT_EQ(s.arrivalBase, 40);
  EXPECT_EQ(s.orderSize, 2);
  EXPECT_EQ(std::vector<int>(s.deliveryKind, s.deliveryKind + 4), (std::vector<int>{16, 17, -1, 18}));
  EXPECT_EQ(std::vector<int>(s.deliveryNeed, s.deliveryNeed + 4), (std::vector<int>{3, 4, 0, 5}));
  EXPECT_EQ(s.salesTarget, 9000);
  EXPECT_EQ(std::vector<int>(s.extra, s.extra + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.patienceFactor, 6);
  EXPECT_EQ(s.questDayLimit, 5);
  EXPECT_EQ(Stage(19).arrivalBase, 118);
  EXPECT_EQ(Stage(19).extra[3], 10);
  for (int q = 0; q < STAGE_COUNT; ++q) {
    EXPECT_EQ(Stage(q).questDay, 1) << q;
    EXPECT_EQ(Stage(q).questAchieved, 0) << q;
  }
  // A good stage file opens every shop row; compare the test without the stage file, where they
  // stay at 0.
  for (const ShopRow& row : game.menu.shopRows) EXPECT_EQ(row.available, 1);
  EXPECT_STREQ(Stage(0).title, "t0");
  EXPECT_STREQ(Stage(19).title, "t19");
}

TEST_F(StageFileTest, ATitleIsOneWordUpToABlankAndKeepsACommaGluedToIt) {
  Write("stage.csv", StageFile(20));
  const struct {
    const char* file;
    std::vector<std::string> titles;  // rows 0.. in order
  } cases[] = {
      {"one\ntwo\r\nthree\n", {"one", "two", "three"}},
      {"one two  three", {"one", "two", "three"}},
      // The pattern's comma takes the byte after the word, whatever it is.
      {"one,\ntwo,three four\n", {"one,", "two,three", "four"}},
      {"a\tb c", {"a\tb", "c"}},  // a tab is not a blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FreshGameOnFake();
    Write("stagetitle.csv", c.file);
    Load();
    for (size_t q = 0; q < c.titles.size(); ++q) EXPECT_EQ(Stage(q).title, c.titles[q]) << q;
    // The first quest with no title in the file keeps the empty text of a fresh game, so titles
    // never spill past the words given.
    EXPECT_STREQ(Stage(c.titles.size()).title, "");
  }
  // Double-byte characters are taken whole, whatever their second byte.
  FreshGameOnFake();
  // The second word ends in a comma, which must stay glued to it just as after an ASCII word.
  Write("stagetitle.csv", std::string(SJ("第一話 表,")) + "\n");
  Load();
  EXPECT_EQ(Utf8Of(Stage(0).title), "第一話");
  EXPECT_EQ(Utf8Of(Stage(1).title), "表,");
}

TEST_F(StageFileTest, AnOverLongTitleIsCutToTheRowWithWholeCharactersAndReported) {
  Write("stage.csv", StageFile(20));
  // 1021 ASCII bytes, then double-byte characters: the 1023-byte limit
  // falls in the middle of the second one.
  std::string longTitle = std::string(1021, 'x') + SJ("表表表");
  // TitleFile(18) fills rows 2..19, so the file holds exactly 20 titles and only the cut is
  // reported.
  Write("stagetitle.csv", longTitle + "\nnext\n" + TitleFile(18));
  std::string said = Load();
  EXPECT_NE(said.find("text/stagetitle.csv: row 0: the title is longer than 1023 bytes; cut"),
            std::string::npos)
      << said;
  // 1021 'x' bytes plus the first double-byte character make exactly 1023 bytes; no byte of the
  // second character is kept.
  EXPECT_EQ(std::string(Stage(0).title), longTitle.substr(0, 1023));
  EXPECT_EQ(std::strlen(Stage(0).title), 1023u);
  // Reading resumes at the next line, so the rest of the long title does not become row 1's title.
  EXPECT_STREQ(Stage(1).title, "next");
  EXPECT_EQ(Stage(0).arrivalBase, 100);  // the row after the title is intact

  // A title of exactly 1023 bytes is whole.
  FreshGameOnFake();
  // 1023 'y' bytes plus 19 more titles make 20 titles at the limit, which must load without a
  // report.
  Write("stagetitle.csv", std::string(1023, 'y') + "\n" + TitleFile(19));
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(std::string(Stage(0).title), std::string(1023, 'y'));
}

TEST_F(StageFileTest, MissingShortLongOrBrokenFilesAreReportedAndReadNoFurther) {
  const struct {
    const char* what;
    bool titles, stages;
    std::string titleFile, stageFile;
    const char* report;  // "" when nothing is to be said
    int rowsRead;        // stage rows that received all their values
    int titlesRead;
    int partialBase = 0;  // the first value of the row after them, when it was read
  } cases[] = {
      {"all there", true, true, TitleFile(20), StageFile(20), "", 20, 20},
      {"no titles", false, true, "", StageFile(20), "text/stagetitle.csv: ", 20, 0},
      {"few titles", true, true, TitleFile(12), StageFile(20),
       "text/stagetitle.csv: 12 titles for 20 quests; the others keep their text", 20, 12},
      {"more titles", true, true, TitleFile(22), StageFile(20),
       "text/stagetitle.csv: more than 20 titles; the rest is not read", 20, 20},
      {"few rows", true, true, TitleFile(20), StageFile(3) + "1,2,3\n",
       "text/stage.csv: 54 values for 20 rows of 17; the others keep their values", 3, 20, 1},
      {"more rows", true, true, TitleFile(20), StageFile(21),
       "text/stage.csv: more than 20 rows; the rest is not read", 20, 20},
      {"not a number", true, true, TitleFile(20), StageFile(2) + "5,x,\n" + StageFile(17),
       "text/stage.csv:3: row 2, field 1: not a number; the rest of the file is not read", 2, 20, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshGameOnFake();
    // Both files are removed so that a case leaving one out does not find the previous case's
    // copy.
    Remove("stagetitle.csv");
    Remove("stage.csv");
    if (c.titles) Write("stagetitle.csv", c.titleFile);
    if (c.stages) Write("stage.csv", c.stageFile);
    for (int q = 0; q < STAGE_COUNT; ++q) {
      // These sentinel titles and the sales target of -5 show which values a case left unwritten.
      std::snprintf(Stage(q).title, sizeof Stage(q).title, "old%d", q);
      Stage(q).salesTarget = -5;
    }
    std::string said = Load();
    if (std::string(c.report).empty())
      EXPECT_EQ(said, "");
    else
      EXPECT_NE(said.find(c.report), std::string::npos) << said;
    for (int q = 0; q < STAGE_COUNT; ++q) {
      bool read = q < c.rowsRead;
      // Rows that were fully read hold 100+q. The row after them holds partialBase when its first
      // value was read, e.g. 1 from "1,2,3" or 5 before the "x". Every later row holds the fresh
      // game's 0.
      EXPECT_EQ(Stage(q).arrivalBase, read ? 100 + q : q == c.rowsRead ? c.partialBase : 0) << q;
      // StageLine's default target of 0 marks a row as read. In "few rows", 3 rows of 17 plus 3
      // values make the reported 54; field 10 of the partial row is never reached, so it keeps -5.
      EXPECT_EQ(Stage(q).salesTarget, read ? 0 : -5) << q;
      EXPECT_EQ(std::string(Stage(q).title),
                q < c.titlesRead ? "t" + std::to_string(q) : "old" + std::to_string(q))
          << q;
    }
  }
}

// A value missing from one row moves every later value: the values then out
// of range follow from it, so only the row is told, with their count.
TEST_F(StageFileTest, ARowWithAValueMissingIsToldOnceWithWhatFollowsCounted) {
  Write("stagetitle.csv", TitleFile(20));
  std::string file;
  for (int q = 0; q < 20; ++q) {
    std::string line = StageLine(100 + q, 16, 3, 500000);
    // Dropping everything up to and including the first comma leaves row 1 with 16 values, so
    // every later value shifts one field.
    if (q == 1) line.erase(0, line.find(',') + 1);
    file += line;
  }
  Write("stage.csv", file);
  const std::string said = Load();
  EXPECT_EQ(said.rfind("polmeria: text/stage.csv:2: row 1: the line holds 16 values, a row 17", 0), 0u) << said;
  EXPECT_NE(said.find("further problem"), std::string::npos) << said;
  // Exactly one newline: the out-of-range values caused by the shift are only counted in that
  // line, never listed.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(StageFileTest, WithoutTheStageFileTheStagesStayAtZeroAndTheShopIsNotOpened) {
  Write("stagetitle.csv", TitleFile(20));
  std::string said = Load();
  EXPECT_NE(said.find("text/stage.csv"), std::string::npos) << said;
  for (int q = 0; q < STAGE_COUNT; ++q) {
    // Without stage.csv, days and limits stay at 0 rather than being started at day 1.
    EXPECT_EQ(Stage(q).questDay, 0);
    EXPECT_EQ(Stage(q).questDayLimit, 0);
    EXPECT_EQ(Stage(q).salesTarget, 0);
  }
  for (const ShopRow& row : game.menu.shopRows) EXPECT_EQ(row.available, 0);
  // The titles still load on their own when the stage file is absent.
  EXPECT_STREQ(Stage(7).title, "t7");
}

TEST_F(StageFileTest, ADeliveryThatCanNeverBeHandedInIsReportedAndKeptAsRead) {
  Write("stagetitle.csv", TitleFile(20));
  // Rows 0..4 use delivery kinds 64, -2, -1, 63 and 0. Only 64 and -2 are outside the items, -1
  // with a need can never be met, and 63 and 0 pass silently.
  std::string file = StageLine(1, 64, 2) + StageLine(1, -2, 0) + StageLine(1, -1, 3) +
                     StageLine(1, 63, 1) + StageLine(1, 0, 0) + StageFile(15);
  Write("stage.csv", file);
  std::string said = Load();
  EXPECT_NE(said.find("row 0, delivery slot 0: item 64 does not exist; the slot is not used"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("row 0, delivery slot 0: no item but 2 wanted; the quest can never be cleared"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("row 1, delivery slot 0: item -2 does not exist"), std::string::npos) << said;
  EXPECT_NE(said.find("row 2, delivery slot 0: no item but 3 wanted"), std::string::npos) << said;
  EXPECT_EQ(said.find("row 3,"), std::string::npos) << said;
  EXPECT_EQ(said.find("row 4,"), std::string::npos) << said;
  // A bad kind is reported but stored as read, not replaced by -1.
  EXPECT_EQ(Stage(0).deliveryKind[0], 64);
  EXPECT_EQ(Stage(1).deliveryKind[0], -2);
}

TEST_F(StageFileTest, AbsurdValuesAreHeldAtTheEdgeAndReported) {
  Write("stagetitle.csv", TitleFile(20));
  // Arrival base, wanted pieces, sales target and day limit far beyond any quest.
  Write("stage.csv", StageLine(2000000000, 16, 2000000000, 2147483647, -5) + StageFile(19));
  std::string said = Load();
  EXPECT_NE(said.find("row 0: arrival base 2000000000 is beyond 0..1000000; taken as 1000000"), std::string::npos)
      << said;
  EXPECT_NE(said.find("row 0: pieces wanted 2000000000 is beyond"), std::string::npos) << said;
  EXPECT_NE(said.find("row 0: sales target 2147483647 is beyond 0..1000000000"), std::string::npos) << said;
  EXPECT_NE(said.find("row 0: day limit -5 is beyond 0..100000; taken as 0"), std::string::npos) << said;
  // Only the absurd row is reported; the rows after it load normally.
  EXPECT_EQ(said.find("row 1:"), std::string::npos) << said;
  EXPECT_EQ(Stage(0).arrivalBase, 1000000);
  EXPECT_EQ(Stage(0).deliveryNeed[0], 100000);
  EXPECT_EQ(Stage(0).salesTarget, 1000000000);
  EXPECT_EQ(Stage(0).questDayLimit, 0);
  EXPECT_EQ(Stage(1).arrivalBase, 100);
}

// --- The judgement at the end of a day.

// Quest 5, day 2 of 3: 1000 sales wanted and two deliveries (3 of item 20,
// 1 of item 30); slots 2 and 3 unused.
RecordingBackend& RunningQuest() {
  RecordingBackend& fake = FreshGameOnFake();
  D().questNumber = 5;
  StageRow& s = Stage(5);
  s.salesTarget = 1000;
  s.questDay = 2;
  s.questDayLimit = 3;
  s.deliveryKind[0] = 20;
  s.deliveryNeed[0] = 3;
  s.deliveryKind[1] = 30;
  s.deliveryNeed[1] = 1;
  // Kind -1 marks a slot with nothing to hand in.
  s.deliveryKind[2] = s.deliveryKind[3] = -1;
  return fake;
}

TEST(QuestJudgementTest, TheTargetsEndTheQuestOnAnyDayAndTheLastDayFailsWithoutThem) {
  const struct {
    const char* what;
    int day, sales, delivered0, delivered1;
    int outcome;
  } cases[] = {
      {"met before the last day", 2, 1000, 3, 1, QUEST_CLEARED},
      {"met on the last day", 3, 1500, 4, 1, QUEST_CLEARED},
      {"short before the last day", 2, 999, 3, 1, QUEST_DAY_FINISHED},
      {"sales short on the last day", 3, 999, 3, 1, QUEST_FAILED},
      {"sales met, one delivery short, last day", 3, 5000, 3, 0, QUEST_FAILED},
      {"sales met, one delivery short, day 2", 2, 5000, 2, 1, QUEST_DAY_FINISHED},
  };
  // Clearing needs sales at least the target (1000 clears, 999 does not) and every delivery at
  // least its need, on any day. Missing either on day == questDayLimit fails the quest; on an
  // earlier day it only finishes the day.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunningQuest();
    Stage(5).questDay = c.day;
    D().questSales = c.sales;
    D().delivered[0] = c.delivered0;
    D().delivered[1] = c.delivered1;
    EXPECT_EQ(EvaluateQuestDay(), c.outcome);
    // questAchieved is set only by a clear.
    EXPECT_EQ(Stage(5).questAchieved, c.outcome == QUEST_CLEARED ? 1 : 0);
    EXPECT_EQ(D().specialStoryPending, 0);
  }
}

TEST(QuestJudgementTest, AnUnusedSlotWithANeedCanNeverBeMet) {
  RunningQuest();
  // delivered[3] stays 0, so this need is never met. Since this is day 2 of 3, the day only
  // finishes.
  Stage(5).deliveryNeed[3] = 1;  // kind -1: nothing can be handed in for it
  D().questSales = 5000;
  D().delivered[0] = 3;
  D().delivered[1] = 1;
  EXPECT_EQ(EvaluateQuestDay(), QUEST_DAY_FINISHED);
}

TEST(QuestJudgementTest, QuestsTwelveAndEighteenLeadIntoTheirSpecialStoryOnce) {
  for (int quest : {12, 18}) {
    SCOPED_TRACE(quest);
    FreshGameOnFake();
    D().questNumber = quest;
    // A fresh game gives zero targets, so day 1 clears; the limit of 2 keeps day 1 from being the
    // last.
    Stage(quest).questDay = 1;
    Stage(quest).questDayLimit = 2;
    EXPECT_EQ(EvaluateQuestDay(), QUEST_CLEARED);
    EXPECT_EQ(D().specialStoryPending, 1);
    EXPECT_EQ(quest == 12 ? D().story14Seen : D().story20Seen, 1);
    EXPECT_EQ(quest == 12 ? D().story20Seen : D().story14Seen, 0);
    // After the flag is reset, a second clear must not raise it again, because the seen flag stays
    // set.
    D().specialStoryPending = 0;
    EXPECT_EQ(EvaluateQuestDay(), QUEST_CLEARED);
    EXPECT_EQ(D().specialStoryPending, 0);
  }
}

// --- Closing a quest.

class CloseQuestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every case starts from quest 5 mid-run with sales 2345, deliveries 1..4 and the quest list
    // scrolled away.
    fake = &RunningQuest();
    D().money = 1500;
    D().questSales = 2345;
    for (int j = 0; j < 4; ++j) D().delivered[j] = j + 1;
    game.shell.sceneState = 1;
    game.title.questCursor = 6;
    game.title.questScroll = 2;
    game.shell.holdDecide = 1;
  }
  void ExpectBackOnTheQuestList() {
    EXPECT_EQ(game.shell.sceneState, 3);
    EXPECT_EQ(game.title.questCursor, 0);
    EXPECT_EQ(game.title.questScroll, 0);
    EXPECT_EQ(game.shell.holdDecide, 8);
    EXPECT_EQ(Stage(5).questDay, 1);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(D().delivered[j], 0);
    EXPECT_EQ(D().questSales, 0);
  }
  RecordingBackend* fake = nullptr;
};

TEST_F(CloseQuestTest, PayingTheSalesNeverWrapsTheMoney) {
  // 2147483000 + 2345 would pass INT_MAX by 1698, so the money must stop at 2147483647.
  D().money = 2147483000;
  CloseQuest(CLOSE_TIME_UP);
  EXPECT_EQ(D().money, 2147483647);
}

TEST_F(CloseQuestTest, TimeUpPaysTheSalesAndLeavesTheQuestOpenToTryAgain) {
  CloseQuest(CLOSE_TIME_UP);
  ExpectBackOnTheQuestList();
  EXPECT_EQ(D().money, 1500 + 2345);
  EXPECT_EQ(Stage(5).questCleared, 0);
  // The close restarts the music with these backend calls in this order.
  EXPECT_EQ(fake->soundLog, (std::vector<std::string>{"StopMusic", "PlayMusicFile music/towairo_goshoku.mp3 3",
                                                      "SetMusicVolume 38"}));
}

TEST_F(CloseQuestTest, ClearedPaysMarksTheQuestAndOpensTheNextOnes) {
  D().questNumber = 4;
  Stage(4).questAchieved = 1;
  Stage(4).questDay = 3;
  D().newQuestMark = 1;
  // Closing as cleared runs the opening of quests: clearing quest 4 opens quest 5, sets level 1
  // and marks quest 5 as new, as in the unlock table below.
  CloseQuest(CLOSE_CLEARED);
  EXPECT_EQ(D().money, 1500 + 2345);
  EXPECT_EQ(D().questSales, 0);
  EXPECT_EQ(Stage(4).questCleared, 1);
  EXPECT_EQ(Stage(4).questAchieved, 0);
  EXPECT_EQ(Stage(4).questDay, 1);
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(Stage(5).unlocked, 1);
  EXPECT_EQ(D().progressLevel, 1);
  EXPECT_EQ(D().newQuestMark, 5);
}

TEST_F(CloseQuestTest, ClearedOnTheLastDayAfterTheTimeUpCloseIsPaidOnce) {
  Stage(5).questAchieved = 1;
  // The time-up close has already paid and zeroed the sales, so the cleared close adds nothing
  // more.
  CloseQuest(CLOSE_TIME_UP);  // the day's preparation runs first
  CloseQuest(CLOSE_CLEARED);
  ExpectBackOnTheQuestList();
  EXPECT_EQ(D().money, 1500 + 2345);
  EXPECT_EQ(Stage(5).questCleared, 1);
  EXPECT_EQ(Stage(5).questAchieved, 0);
}

TEST_F(CloseQuestTest, ClosingQuest17WipesTheOldMansMarkOnCookieSales) {
  const struct {
    int quest, kind;
    double armedAfter;
  } cases[] = {
      {17, CLOSE_CLEARED, 0.0},
      {17, CLOSE_TIME_UP, 0.0},
      {16, CLOSE_CLEARED, 1.0},  // only quest 17 owns the mark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quest * 10 + c.kind);
    // SetUp is called again so each case starts from the same running quest.
    SetUp();
    D().questNumber = c.quest;
    Stage(c.quest).questAchieved = c.kind == CLOSE_CLEARED;
    D().penaltyArmed = 1.0;
    CloseQuest(c.kind);
    EXPECT_EQ(D().penaltyArmed, c.armedAfter);
  }
}

TEST_F(CloseQuestTest, NoRunningQuestClosesNothing) {
  // A quest number of -1 means no quest is running, so neither close touches money or the scene.
  D().questNumber = -1;
  CloseQuest(CLOSE_TIME_UP);
  CloseQuest(CLOSE_CLEARED);
  EXPECT_EQ(D().money, 1500);
  EXPECT_EQ(game.shell.sceneState, 1);
  EXPECT_EQ(EvaluateQuestDay(), QUEST_DAY_FINISHED);
}

// --- Opening quests.

TEST(UnlockTest, ClearedQuestsOpenTheirSuccessorsRaiseTheLevelAndMarkTheNewQuest) {
  const struct {
    std::set<int> cleared;
    std::set<int> opened;
    int level, mark;
  } cases[] = {
      {{}, {}, 0, 99},
      {{0}, {1, 2, 3}, 0, 99},
      {{1}, {1, 2, 3, 4}, 0, 4},
      {{2}, {1, 2, 3, 4}, 0, 99},
      {{3}, {1, 2, 3, 4}, 0, 99},
      {{4}, {5}, 1, 5},
      {{5}, {6, 7, 8}, 0, 6},
      {{6}, {}, 0, 7},
      {{6, 7}, {9}, 0, 9},
      {{8}, {}, 0, 99},
      {{9}, {10, 11}, 2, 10},
      {{10}, {}, 0, 11},
      {{10, 11}, {12}, 3, 12},
      {{12}, {13, 14}, 0, 13},
      {{13, 14}, {15}, 4, 15},
      {{15}, {16}, 0, 16},
      {{16}, {17}, 5, 17},
      {{17}, {18}, 0, 18},
      {{18}, {}, 6, -1},
      {{19}, {}, 0, 99},
      {{1, 4, 5, 18, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}, 6, -1},
  };
  for (const auto& c : cases) {
    std::string names;
    for (int k : c.cleared) names += std::to_string(k) + " ";
    SCOPED_TRACE("cleared " + names);
    FreshGameOnFake();
    // 99 is not a quest number, so a 99 left afterwards shows the mark was not touched.
    D().newQuestMark = 99;
    for (int k : c.cleared) Stage(k).questCleared = 1;
    UpdateUnlocks();
    // A quest with two predecessors opens only when both are cleared: {6} opens nothing while
    // {6,7} opens 9. Clearing 18 gives level 6 and mark -1.
    for (int q = 0; q < STAGE_COUNT; ++q) EXPECT_EQ(Stage(q).unlocked, c.opened.count(q) ? 1 : 0) << q;
    EXPECT_EQ(D().progressLevel, c.level);
    EXPECT_EQ(D().newQuestMark, c.mark);
  }
}

TEST(UnlockTest, TheLevelOnlyGrowsUntilTheLastQuestAndOpeningResetsASelectableQuest) {
  FreshGameOnFake();
  D().progressLevel = 4;
  Stage(4).questCleared = 1;
  Stage(5).unlocked = 2;
  UpdateUnlocks();
  // Clearing quest 4 gives level 1, which must not lower a level of 4.
  EXPECT_EQ(D().progressLevel, 4);
  // The quest list makes it selectable again once its recipe is known.
  EXPECT_EQ(Stage(5).unlocked, 1);
  D().progressLevel = 7;
  Stage(18).questCleared = 1;
  UpdateUnlocks();
  // Clearing quest 18 sets level 6 even from a higher level of 7.
  EXPECT_EQ(D().progressLevel, 6);
}

}  // namespace
