#include "days/tutorial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/sound.h"
#include "days/clock_test_support.h"
#include "days/customers.h"
#include "days/story.h"

namespace {

using Rows = std::vector<int>;

// The first quest on its only day: deliveries of a plain cookie, a
// financier and a chocolate bun, one each; the story rows are named "row r".
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    folder = std::make_unique<StoryFolder>();
    LoadEffects();
    DaysState& d = game.days;
    d.questNumber = 0;
    StageRow& st = d.stages[0];
    const int kinds[4] = {16, 21, 27, -1};
    const int needs[4] = {1, 1, 1, 0};
    for (int j = 0; j < 4; ++j) {
      st.deliveryKind[j] = kinds[j];
      st.deliveryNeed[j] = needs[j];
    }
    st.orderSize = 1;
    st.patienceFactor = 6;
    st.questDay = 1;
    st.questDayLimit = 1;
    st.salesTarget = 300;
    game.shell.sceneState = 1;
    game.floor.pots[0].placed = 1;
    NameStoryRows();
    fake->soundLog.clear();
  }

  static void Carry(int kind) {
    for (CarriedItem& e : game.floor.carriedItems)
      if (e.used == 0) {
        e = CarriedItem{1, kind, 0};
        return;
      }
  }
  // The floor with the text paging (as the tutorial shows it) or handed over.
  static void Reading(int step, int line) {
    game.days.tutorialStep = step;
    game.days.storyLine = line;
    game.floor.floorMode = 4;
    game.days.eventMode = 1;
  }
  static void Acting(int step, int line) {
    game.days.tutorialStep = step;
    game.days.storyLine = line;
    game.floor.floorMode = 0;
    game.days.eventMode = 0;
  }
  static bool HandedOver() { return game.floor.floorMode == 0 && game.days.eventMode == 0; }
  static bool TextStarts() {
    return game.floor.floorMode == 4 && game.days.eventMode == 1 && game.days.storyStartPending == 1;
  }
  std::vector<std::string> Lines() const {
    return {game.shell.messageLines[0], game.shell.messageLines[1], game.shell.messageLines[2]};
  }

  RecordingBackend* fake = nullptr;
  std::unique_ptr<StoryFolder> folder;
};

// A passage that has been paged to its last row hands the floor to the
// player for the next task; one row earlier it keeps paging.
TEST_F(TutorialTest, PassagesHandOverAtTheirLastRow) {
  struct Case {
    int step, row, next;
  } cases[] = {{0, 64, 1},   {2, 70, 3},   {4, 160, 5},  {8, 178, 9},
               {10, 211, 11}, {12, 295, 13}, {15, 358, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    Reading(c.step, c.row - 1);
    RunTutorial();
    EXPECT_EQ(game.days.tutorialStep, c.step);
    EXPECT_FALSE(HandedOver());
    Reading(c.step, c.row);
    RunTutorial();
    EXPECT_EQ(game.days.tutorialStep, c.next);
    EXPECT_TRUE(HandedOver());
    EXPECT_EQ(game.days.storyLine, c.row) << "the row to show next is left alone";
  }
}

// Each task, once done, starts the next passage; until then nothing moves.
TEST_F(TutorialTest, TasksStartTheNextPassage) {
  struct Case {
    const char* what;
    int step, line, next;  // line: the row the passage of the task starts at
    std::function<void()> half, done;
  } cases[] = {
      {"flour", 1, 65, 2, [] { Carry(4); }, [] { Carry(0); }},
      {"an egg", 3, 71, 4, [] { Carry(0); }, [] { Carry(4); }},
      {"pot 0 cooking", 7, 167, 8, [] { game.floor.pots[1].state = POT_COOKING; },
       [] { game.floor.pots[0].state = POT_COOKING; }},
      {"a plain cookie", 9, 179, 10, [] { Carry(17); }, [] { Carry(16); }},
      {"financier and chocolate bun", 11, 212, 12, [] { Carry(21); }, [] { Carry(27); }},
      {"two customers served", 13, 296, 15, [] { game.days.tutorialServed = 1; },
       [] { game.days.tutorialServed = 2; }},
      {"the deliveries", 16, 359, 17,
       [] {
         game.days.delivered[0] = 1;
         game.days.delivered[1] = 1;
       },
       [] { game.days.delivered[2] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (CarriedItem& e : game.floor.carriedItems) e = CarriedItem{};
    for (Pot& p : game.floor.pots) p.state = POT_FAR;
    for (int& n : game.days.delivered) n = 0;
    game.days.tutorialServed = 0;
    game.days.storyStartPending = 0;
    Acting(c.step, c.line);
    c.half();
    RunTutorial();
    EXPECT_EQ(game.days.tutorialStep, c.step);
    EXPECT_TRUE(HandedOver());
    c.done();
    RunTutorial();
    EXPECT_EQ(game.days.tutorialStep, c.next);
    EXPECT_TRUE(TextStarts());
  }
}

// An emptied entry keeps its item number until the list is tidied; only what
// is really carried counts.
TEST_F(TutorialTest, AnEmptiedEntryIsNotCarried) {
  Acting(1, 65);
  game.floor.carriedItems[0] = CarriedItem{0, 0, 0};
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 1);
}

// Opening the pot and putting the first ingredient in each bring one more
// block of text, without taking the floor away.
TEST_F(TutorialTest, ThePotBringsSingleBlocks) {
  Acting(5, 161);
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 5) << "waits for the pot to open";

  game.floor.floorMode = 2;
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 6);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"row 161", "row 162", "row 163"}));
  EXPECT_EQ(game.days.storyLine, 164);
  EXPECT_EQ(PlayedSounds(*fake), std::vector<std::string>{"sound/menu_3.mp3"});
  EXPECT_EQ(game.floor.floorMode, 2);
  EXPECT_EQ(game.days.eventMode, 0);

  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 6) << "waits for an ingredient";
  game.floor.potLoad[1].used = 1;
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 7);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"row 164", "row 165", "row 166"}));
  EXPECT_EQ(game.days.storyLine, 167);
  EXPECT_EQ(game.floor.floorMode, 2);
}

TEST_F(TutorialTest, OnlyTheFirstQuestsTextLeadsIntoTheTasks) {
  for (int quest : {-1, 1, 5}) {
    SCOPED_TRACE(quest);
    game.days.questNumber = quest;
    Reading(0, 76);
    RunTutorial();
    EXPECT_EQ(game.days.tutorialStep, 0);
    EXPECT_EQ(game.floor.floorMode, 4);
  }
}

// Flour picked up while the first passage was still paging counts as soon
// as the task is given: the next passage starts in the same frame.
TEST_F(TutorialTest, FlourCarriedBeforeTheTaskCountsAtOnce) {
  Carry(0);
  Reading(0, 65);
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 2);
  EXPECT_TRUE(TextStarts());
}

TEST_F(TutorialTest, AnOpenDeliveryBoxHoldsTheLastTask) {
  Acting(16, 359);
  for (int& n : game.days.delivered) n = 1;
  game.days.deliveryState = 2;  // the picks could still be taken back
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 16);
  game.days.deliveryState = 1;  // confirmed; the worker still stands at it
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 17);
}

// Paging with Decide: the blocks shown, by first row, until the floor is
// handed over.
class TutorialPagingTest : public TutorialTest {
 protected:
  Rows PageUntilHandedOver() {
    Rows shown;
    for (int guard = 0; guard < 100 && !HandedOver(); ++guard) {
      int before = game.days.storyLine;
      game.shell.holdDecide = game.days.storyStartPending == 1 ? 0 : 1;
      if (game.days.eventMode != 0) RunStoryEvent();
      if (game.days.storyLine != before) shown.push_back(before);
      RunTutorial();
    }
    return shown;
  }
};

// A tutorial customer who leaves unserved has the serving lesson told again
// (rows 296..304) and the exercise start over; every retry tells it anew.
TEST_F(TutorialPagingTest, ACustomerLeavingRestartsTheServingLesson) {
  Acting(13, 296);
  game.days.storyEvent = -1;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    game.days.tutorialServed = 1;
    game.days.customers[0].used = 1;
    game.days.customers[0].patience = 6 * 1080;
    UpdatePatience();
    EXPECT_EQ(game.days.tutorialStep, 14);
    EXPECT_EQ(game.days.tutorialServed, 0);
    EXPECT_EQ(PageUntilHandedOver(), (Rows{296, 299, 302}));
    EXPECT_EQ(game.days.tutorialStep, 13);
    EXPECT_EQ(game.days.storyLine, 296);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"row 302", "row 303", "row 304"}))
        << "the last block stays up while the player serves";
  }
  // Two served: the lesson moves past the retry rows to the delivery box.
  game.days.tutorialServed = 2;
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 15);
  EXPECT_EQ(PageUntilHandedOver().front(), 305);
}

// The last page ends the tutorial, its day and the first quest with it: no
// second day follows on the floor. The quest is judged as an evening judges
// it: with its targets met it is cleared and opens the next quests; short of
// them it closes unmarked, whatever day limit the data gives it. Either way
// the sales are paid and the quest list follows with its own story and
// music.
TEST_F(TutorialTest, TheLastPageEndsTheDayAndClosesTheQuest) {
  struct Case {
    const char* what;
    int sales, dayLimit, cleared;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"targets met", 700, 1, 1, {"story 0 row 32", "story 0 row 33", ""}},
      {"targets met, two days in the data", 700, 2, 1, {"story 0 row 32", "story 0 row 33", ""}},
      {"sales short", 200, 1, 0, {"row 470", "row 471", "row 472"}},
      {"sales short, two days in the data", 200, 2, 0, {"row 470", "row 471", "row 472"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.reset();
    SetUp();
    DaysState& d = game.days;
    d.stages[0].questDayLimit = c.dayLimit;
    Reading(17, 471);
    ShowMessage(470, 3);  // the farewell
    d.storyEvent = 0;
    d.tutorialServed = 2;
    d.questSales = c.sales;
    d.money = 1500;
    d.newQuestMark = 0;
    d.hour = 8;
    d.dayFrame = 5000;
    for (int& n : d.delivered) n = 1;
    Carry(16);
    game.shell.holdDecide = 1;
    RunTutorial();

    EXPECT_EQ(game.shell.fadePhase, 2);
    EXPECT_EQ(game.shell.fadeActive, 1);
    EXPECT_EQ(d.tutorialStep, 0);
    EXPECT_EQ(d.eventMode, 0);
    EXPECT_EQ(d.storyLine, 0);
    EXPECT_EQ(d.storyEvent, -1);
    EXPECT_EQ(d.tutorialServed, 0);
    EXPECT_EQ(d.newQuestMark, 1);
    // The day is cleared away ...
    EXPECT_EQ(d.dayFrame, 0);
    EXPECT_EQ(game.floor.carriedItems[0].used, 0);
    // ... the quest is closed and paid: the quest list shows, with its own
    // talk and the list's music.
    EXPECT_EQ(game.shell.sceneState, 3);
    EXPECT_EQ(d.money, 1500 + c.sales);
    EXPECT_EQ(d.questSales, 0);
    EXPECT_EQ(d.stages[0].questDay, 1);
    EXPECT_EQ(d.delivered[0], 0);
    EXPECT_EQ(std::string(d.storyRows[0].text), "story 0 row 0");
    EXPECT_EQ(StartedMusic(*fake).back(), kMusicFiles[0]);
    EXPECT_EQ(d.stages[0].questCleared, c.cleared);
    for (int q : {1, 2, 3}) EXPECT_EQ(d.stages[q].unlocked, c.cleared) << "quest " << q;
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(TutorialTest, TheEndFadesOnlyWithDecideHeld) {
  Reading(17, 473);
  game.shell.holdDecide = 0;
  RunTutorial();
  EXPECT_EQ(game.days.tutorialStep, 0);
  EXPECT_EQ(game.shell.fadePhase, 2);
  EXPECT_EQ(game.shell.fadeActive, 0);
}

// The shipped story file 10 walked through with every task done in turn:
// each passage ends on the block the player acts on, and every block the
// player reads is written and spoken by one character.
class ShippedTutorialTest : public TutorialPagingTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(POLMERIA_TEST_DATA_DIR);
    LoadStory(10);
    std::memcpy(rows_, game.days.storyRows, sizeof rows_);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // The rows of story file 10, kept apart from what later loads overwrite.
  const StoryRow& Row(int r) const { return rows_[r]; }
  void ExpectReadable(const Rows& pages) const {
    for (int p : pages) {
      SCOPED_TRACE("block " + std::to_string(p));
      EXPECT_NE(Row(p).text[0], '\0');
      EXPECT_GE(Row(p).speaker, 1);
      EXPECT_LE(Row(p).speaker, 3);
      for (int r = p + 1; r < p + 3; ++r) EXPECT_EQ(Row(r).speaker, Row(p).speaker) << "row " << r;
    }
  }
  static Rows Blocks(int first, int last) {
    Rows out;
    for (int r = first; r <= last; r += 3) out.push_back(r);
    return out;
  }

  std::filesystem::path previous_;
  StoryRow rows_[STORY_ROWS];
};

TEST_F(ShippedTutorialTest, TheIntroductionIsWritten) {
  // Shown full-screen, one block per press, from row 2 until row 35 is
  // reached; the last block stays up on the floor in the colour of row 35.
  ExpectReadable(Blocks(2, 32));
  EXPECT_EQ(Row(35).speaker, Row(32).speaker);
}

TEST_F(ShippedTutorialTest, EveryPassageEndsWhereItsTaskBegins) {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  d.storyEvent = -1;
  auto passage = [&](const Rows& expected, int stepAfter) {
    Rows shown = PageUntilHandedOver();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(d.tutorialStep, stepAfter);
    ExpectReadable(shown);
  };
  auto frame = [&] {
    game.shell.holdDecide = 0;
    RunTutorial();
  };

  Reading(0, 38);
  d.storyStartPending = 1;
  passage(Blocks(38, 62), 1);
  Carry(0);
  frame();
  passage(Blocks(65, 68), 3);
  Carry(4);
  frame();
  passage(Blocks(71, 158), 5);

  f.floorMode = 2;  // the pot opens
  frame();
  EXPECT_EQ(d.storyLine, 164);
  f.potLoad[1].used = 1;
  frame();
  EXPECT_EQ(d.storyLine, 167);
  ExpectReadable({161, 164});
  f.floorMode = 0;
  f.pots[0].state = POT_COOKING;
  frame();
  passage(Blocks(167, 176), 9);
  Carry(16);
  frame();
  passage(Blocks(179, 209), 11);
  Carry(21);
  Carry(27);
  frame();
  passage(Blocks(212, 293), 13);

  d.customers[2].used = 1;
  d.customers[2].patience = 6 * 1080;
  UpdatePatience();
  passage(Blocks(296, 302), 13);
  d.tutorialServed = 2;
  frame();
  passage(Blocks(305, 356), 16);

  for (int& n : d.delivered) n = 1;
  frame();
  Rows shown;
  for (int guard = 0; guard < 100 && d.tutorialStep != 0; ++guard) {
    int before = d.storyLine;
    game.shell.holdDecide = d.storyStartPending == 1 ? 0 : 1;
    RunStoryEvent();
    if (d.storyLine != before) shown.push_back(before);
    RunTutorial();
  }
  EXPECT_EQ(shown, Blocks(359, 470));
  ExpectReadable(shown);
  // The last block is the one the quest list then shows.
  EXPECT_EQ(game.shell.sceneState, 3);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(game.shell.messageLines[i], Row(470 + i).text);
}

}  // namespace
