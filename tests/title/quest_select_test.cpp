// The quest-select screen: stages opening by recipe, the two tabs, the
// cursor and scroll over the list, the yes/no dialog and its latch, starting
// a stage with or without its story, the system entries, and the drawing.
#include "title/quest_select.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/message_window.h"
#include "core/tables/data_tables.h"
#include "days/quests.h"
#include "key_frames.h"
#include "platform/keys.h"
#include "title_test_support.h"

namespace {

// A new game on the quest-select screen with story file 0 loaded.
class QuestSelectTest : public TitleScreensTest {
 protected:
  void SetUp() override {
    TitleScreensTest::SetUp();
    Reset();
  }
  void Reset() {
    Fresh();
    LoadStages();
    NewGameReset();
    game.shell.sceneState = 3;
    LoadStory(0);
    fake->soundLog.clear();
  }
  // One frame of the screen with these hold counters.
  void Frame(Keys k = {}) { RunFrame(UpdateQuestSelect, k); }
  std::string Prompt(const std::string& text) const { return DescribePrompt(text); }
  // A press of Decide read over three frames: 1, 2, 3.
  void Press() { HoldDecide(UpdateQuestSelect, 3); }
  // Stages 0..last listed, all selectable.
  void List(int last) {
    for (int q = 0; q < 20; ++q) game.days.stages[q].unlocked = q <= last ? 2 : 0;
  }
  // Chooses the stage under the cursor and answers Yes: the door sound
  // starts the fade.
  void ChooseYes() {
    Press();
    ASSERT_EQ(M().confirmState, 2);
    Frame();
    Frame({.left = 1});
    ASSERT_EQ(M().confirmState, 1);
    // The dialog closes on the second frame, the answer is taken on the third.
    HoldDecide(UpdateQuestSelect, 3);
  }
  void DarkPoint() {
    game.shell.fadePhase = 2;
    Frame();
  }
  std::array<std::string, 3> Talk(int first) const {
    std::array<std::string, 3> out;
    for (int i = 0; i < 3; ++i) out[i] = "file0 row " + std::to_string(first + i);
    return out;
  }
  MenuState& M() { return game.menu; }
  TitleState& T() { return game.title; }
};

TEST_F(QuestSelectTest, StagesWaitingForARecipeOpenOnlyOnceItIsKnown) {
  struct Case {
    int stage, recipeRow;
  };
  const Case cases[] = {{5, 18}, {8, 32}, {9, 24}, {10, 12}, {11, 28},
                        {12, 40}, {13, 32}, {15, 44}, {16, 51}, {17, 36}};
  for (const Case& c : cases) {
    Reset();
    StageRow& s = game.days.stages[c.stage];
    s.unlocked = 1;
    M().recipeRows[c.recipeRow].known = 0;
    RunFrames(UpdateQuestSelect, 3);
    EXPECT_EQ(s.unlocked, 1) << "stage " << c.stage;
    M().recipeRows[c.recipeRow].known = 1;
    Frame();
    EXPECT_EQ(s.unlocked, 2) << "stage " << c.stage;
  }
  // Every other opened stage is selectable at once; unreached ones stay.
  Reset();
  game.days.stages[6].unlocked = 1;
  game.days.stages[14].unlocked = 1;
  Frame();
  EXPECT_EQ(game.days.stages[6].unlocked, 2);
  EXPECT_EQ(game.days.stages[14].unlocked, 2);
  EXPECT_EQ(game.days.stages[7].unlocked, 0);
}

TEST_F(QuestSelectTest, Stage12TurnsFromRedToGreenOnceTheParfaitsAreKnown) {
  for (int q = 0; q <= 12; ++q) game.days.stages[q].unlocked = 2;
  game.days.stages[12].unlocked = 1;
  T().questScroll = 5;
  auto colourOf12 = [&]() {
    fake->draws.clear();
    DrawQuestSelect();
    for (const DrawCall& d : fake->draws)
      if (d.kind == DrawCall::TEXT && d.y == 112 + 24 * 7) return d.color;
    return Color(0x123456);
  };
  Frame();
  EXPECT_EQ(colourOf12(), MakeColor(255, 0, 0));
  M().recipeRows[40].known = 1;
  Frame();
  EXPECT_EQ(colourOf12(), MakeColor(0, 192, 0));
}

TEST_F(QuestSelectTest, TheCursorStopsAtTheLastListedStageAndScrollsPastRowSeven) {
  List(10);
  game.days.stages[9].unlocked = 1;  // listed but locked: the cursor passes over it
  game.days.stages[10].unlocked = 1;
  // Down held: a move on frames 1, 13, 25, ...
  for (int frame = 1; frame <= 12 * 14; ++frame) Frame({.down = frame});
  EXPECT_EQ(T().questCursor, 10);
  EXPECT_EQ(T().questScroll, 3);
  EXPECT_EQ(Count(Effect(SE_CURSOR)), 10);
  EXPECT_EQ(Shown(), Talk(3 * 10 + 4));
  // Up back to the top scrolls back when the cursor reaches the first row.
  for (int frame = 1; frame <= 12 * 14; ++frame) Frame({.up = frame});
  EXPECT_EQ(T().questCursor, 0);
  EXPECT_EQ(T().questScroll, 0);
  EXPECT_EQ(Shown(), Talk(4));

  // With every stage listed the cursor stops on the last row of the table.
  List(19);
  T().questCursor = 19;
  T().questScroll = 12;
  Frame({.down = 1});
  EXPECT_EQ(T().questCursor, 19);
  EXPECT_EQ(T().questScroll, 12);
}

TEST_F(QuestSelectTest, TheDialogOpensOnNoSoASecondQuickDecideDeclines) {
  List(3);
  T().questCursor = 1;
  Frame({.decide = 1});
  Frame({.decide = 2});
  EXPECT_EQ(M().confirmState, 2);
  EXPECT_EQ(game.shell.holdDecide, 11);
  Frame({.decide = 3});
  Frame();
  Frame({.decide = 1});
  Frame({.decide = 2});
  EXPECT_EQ(M().confirmDone, 1);
  Frame({.decide = 3});
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(M().confirmDone, 0);
  EXPECT_EQ(game.shell.fadeActive, 0);
  EXPECT_EQ(T().questStartPending, 0);
  EXPECT_EQ(T().decideLatch, 1);
  // Cancel answers No as well.
  Frame();
  Press();
  Frame({.cancel = 1});
  Frame();
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(game.shell.fadeActive, 0);
}

TEST_F(QuestSelectTest, AfterTheDialogDecideMustBeLetGoBeforeItOpensAgain) {
  List(3);
  Frame({.decide = 1});
  Frame({.decide = 2});
  Frame({.decide = 3});
  Frame();
  Frame({.decide = 1});
  Frame({.decide = 2});
  Frame({.decide = 3});
  ASSERT_EQ(M().confirmState, 0);
  ASSERT_EQ(T().decideLatch, 1);
  // Held on, or read as a second frame again without letting go: no dialog.
  Frame({.decide = 2});
  Frame({.decide = 5});
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(T().decideLatch, 1);
  Frame();
  EXPECT_EQ(T().decideLatch, 0);
  Frame({.decide = 1});
  Frame({.decide = 2});
  EXPECT_EQ(M().confirmState, 2);
}

TEST_F(QuestSelectTest, ALockedStageSaysWhichRecipeItWaitsFor) {
  struct Case {
    int stage, row;
  };
  const Case cases[] = {{5, 61},  {8, 67},  {9, 70},  {10, 64}, {11, 94},
                        {12, 73}, {13, 73}, {15, 79}, {16, 97}, {17, 76}};
  for (const Case& c : cases) {
    Reset();
    List(c.stage);
    game.days.stages[c.stage].unlocked = 1;
    T().questCursor = c.stage;
    T().questScroll = c.stage;
    Frame({.decide = 1});
    Frame({.decide = 2});
    EXPECT_EQ(M().confirmState, 0) << "stage " << c.stage;
    EXPECT_EQ(Shown(), Talk(c.row)) << "stage " << c.stage;
  }
}

TEST_F(QuestSelectTest, YesStartsTheDoorFadeAndTheStageBeginsAtItsDarkPoint) {
  struct Case {
    int stage;
    bool seenBefore;
    int scene, eventMode, storyEvent, storyLine, floorMode;
    std::string story;     // row 5 of the story table afterwards
    std::vector<std::string> music;  // music calls at the dark point
  };
  const std::vector<std::string> unchanged;
  const std::vector<std::string> menu = {"StopMusic", Music(3)};
  const Case cases[] = {
      {0, false, 1, 2, 1, 2, 4, "file10 row 5", unchanged},
      {0, true, 1, 1, -1, 38, 4, "file10 row 5", unchanged},
      {5, false, 1, 2, 2, 2, 4, "file11 row 5", {"StopMusic", Music(3)}},
      {9, false, 1, 2, 3, 2, 4, "file12 row 5", {"StopMusic", Music(4)}},
      {12, false, 1, 2, 4, 2, 4, "file13 row 5", {"StopMusic", Music(5)}},
      {15, false, 1, 2, 5, 2, 4, "file16 row 5", {"StopMusic", Music(5)}},
      {16, false, 1, 2, 6, 2, 4, "file17 row 5", {"StopMusic", Music(5)}},
      {17, false, 1, 2, 7, 2, 4, "file18 row 5", {"StopMusic", Music(7)}},
      {18, false, 1, 2, 8, 2, 4, "file19 row 5", {"StopMusic", Music(0)}},
      // A story already seen, or a stage without one: the menu prepares the
      // first day.
      {5, true, 2, 0, 77, 77, 0, "?", menu},
      {1, false, 2, 0, 77, 77, 0, "?", menu},
  };
  const int introOf[20] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 4, 0, 0, 5, 6, 7, 8, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.seenBefore ? " again" : ""));
    Reset();
    SeedRandom(5);
    List(c.stage);
    const int intro = introOf[c.stage];
    game.days.introSeen[intro] = c.seenBefore ? 1 : 0;
    game.days.storyEvent = 77;
    game.days.storyLine = 77;
    game.days.questNumber = 3;
    game.days.stages[c.stage].questDay = 4;
    game.floor.floorMode = 0;
    M().menuFromQuestSelect = 1;
    T().questCursor = c.stage;
    T().questScroll = c.stage;
    ChooseYes();
    EXPECT_EQ(game.shell.fadeActive, 1);
    EXPECT_EQ(game.shell.fadeWaitSe, SE_DOOR);
    EXPECT_EQ(Count(Effect(SE_DOOR)), 1);
    EXPECT_EQ(T().questStartPending, 1);
    EXPECT_EQ(M().confirmState, 0);
    // Nothing happens before the dark point.
    Frame();
    EXPECT_EQ(game.shell.sceneState, 3);
    fake->soundLog.clear();
    DarkPoint();
    EXPECT_EQ(game.shell.sceneState, c.scene);
    EXPECT_EQ(game.days.questNumber, c.stage);
    EXPECT_EQ(game.days.stages[c.stage].questDay, 1);
    EXPECT_EQ(game.days.eventMode, c.eventMode);
    EXPECT_EQ(game.days.storyEvent, c.storyEvent);
    EXPECT_EQ(game.days.storyLine, c.storyLine);
    EXPECT_EQ(game.floor.floorMode, c.floorMode);
    EXPECT_EQ(MusicStarted(), c.music);
    if (c.scene == 1) {
      EXPECT_EQ(Row(5), c.story);
      EXPECT_EQ(game.days.storyStartPending, 1);
      EXPECT_EQ(game.days.introSeen[intro], 1);
    } else {
      // The menu's talk of the day variant drawn for the stage.
      const int variant = game.days.dayVariant;
      EXPECT_TRUE(variant == 0 || variant == 1);
      EXPECT_EQ(Row(5), "file" + std::to_string(variant + 1) + " row 5");
      EXPECT_EQ(Shown()[0], "file" + std::to_string(variant + 1) + " row 1");
    }
    EXPECT_EQ(M().menuFromQuestSelect, 0);
    EXPECT_EQ(game.shell.fadeWaitSe, 0);
    EXPECT_EQ(M().confirmState, 0);
    EXPECT_EQ(M().confirmDone, 0);
    EXPECT_EQ(T().questStartPending, 0);
    EXPECT_EQ(T().questIntro, 0);
    for (int n = 1; n <= 8; ++n)
      if (n != intro) {
        EXPECT_EQ(game.days.introSeen[n], 0) << "intro " << n;
      }
  }
}

TEST_F(QuestSelectTest, ThroughTheFrameLoopTheFloorTakesOverOnTheNextFrame) {
  // Stage 0 again: the tutorial text over the floor, without the story.
  game.days.introSeen[1] = 1;
  ChooseYes();
  game.shell.fadePhase = 2;
  game.shell.fadeAlpha = 255;
  Pass();
  EXPECT_EQ(game.shell.sceneState, 1);
  EXPECT_FALSE(fake->DrawsOf("picture/questmenu.png").empty());  // this frame is still the list
  Pass();
  EXPECT_TRUE(fake->DrawsOf("picture/questmenu.png").empty());
  EXPECT_EQ(Row(38), "file10 row 38");
}

int writes = 0;
bool writeOk() {
  ++writes;
  return true;
}
bool writeFails() {
  ++writes;
  return false;
}

TEST_F(QuestSelectTest, TheSystemTabSavesGoesToTheTitleOrOpensTheMenu) {
  // Right switches to the system tab with the hint of its entry.
  T().systemCursor = 1;
  Frame({.right = 1});
  EXPECT_EQ(T().questSelectTab, 1);
  EXPECT_EQ(Shown(), Talk(85));
  // Its cursor stops at both ends.
  for (int frame = 1; frame <= 40; ++frame) Frame({.down = frame});
  EXPECT_EQ(T().systemCursor, 2);
  EXPECT_EQ(Shown(), Talk(88));
  for (int frame = 1; frame <= 40; ++frame) Frame({.up = frame});
  EXPECT_EQ(T().systemCursor, 0);
  EXPECT_EQ(Shown(), Talk(82));
  Frame({.left = 1});
  EXPECT_EQ(T().questSelectTab, 0);
  EXPECT_EQ(Shown(), Talk(4));

  struct Case {
    int entry;
    bool (*write)();
    int writes, scene;
    bool saidSaved;
  };
  const Case cases[] = {
      {0, writeOk, 1, 3, true},
      {0, writeFails, 1, 3, false},
      {1, writeOk, 0, 0, false},
      {3, writeOk, 0, 3, false},  // no such entry: Yes only closes the dialog
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry));
    Reset();
    saveSlot.write = c.write;
    writes = 0;
    T().questSelectTab = 1;
    T().systemCursor = c.entry;
    ShowMessage(0, 1);
    // The system tab opens its dialog on the third frame of the press.
    Frame({.decide = 1});
    Frame({.decide = 2});
    EXPECT_EQ(M().confirmState, 0);
    Frame({.decide = 3});
    EXPECT_EQ(M().confirmState, 2);
    Frame();
    Frame({.left = 1});
    Frame({.decide = 1});
    Frame({.decide = 2});
    Frame({.decide = 3});
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(game.shell.sceneState, c.scene);
    EXPECT_EQ(M().confirmState, 0);
    EXPECT_EQ(M().confirmDone, 0);
    EXPECT_EQ(T().decideLatch, 1);
    EXPECT_EQ(Shown()[0], c.saidSaved ? "file0 row 91" : "file0 row 0");
  }
}

TEST_F(QuestSelectTest, TheMenuEntryKeepsYesOnScreenUntilTheDarkPoint) {
  game.days.dayVariant = 1;
  T().questSelectTab = 1;
  T().systemCursor = 2;
  Press();
  Frame();
  Frame({.left = 1});
  Frame({.decide = 1});
  Frame({.decide = 2});
  game.shell.fadePhase = 2;  // left from an earlier fade: reset for this one
  Frame({.decide = 3});
  EXPECT_EQ(game.shell.fadeActive, 1);
  EXPECT_EQ(game.shell.fadePhase, 0);
  EXPECT_EQ(game.shell.fadeWaitSe, SE_DOOR);
  EXPECT_EQ(T().questStartPending, 1);
  EXPECT_EQ(M().confirmState, 1);
  RunFrames(UpdateQuestSelect, 5);
  EXPECT_EQ(Count(Effect(SE_DOOR)), 1);
  EXPECT_EQ(game.shell.sceneState, 3);
  fake->draws.clear();
  DrawQuestSelect();
  EXPECT_EQ(fake->DrawsOf("picture/maru.png").size(), 1u);
  EXPECT_EQ(fake->DrawsOf("picture/maru.png")[0].tile, 0);

  game.shell.fadePhase = 2;
  Frame();
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(M().menuFromQuestSelect, 1);
  EXPECT_EQ(Row(5), "file2 row 5");
  EXPECT_EQ(Shown(), (std::array<std::string, 3>{"file2 row 2", "file2 row 3", ""}));
  EXPECT_EQ(MusicStarted(), (std::vector<std::string>{"StopMusic", Music(3)}));
  EXPECT_EQ(game.shell.fadeWaitSe, 0);
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(M().confirmDone, 0);
  EXPECT_EQ(T().questStartPending, 0);
}

TEST_F(QuestSelectTest, OpenMenuAtDarkPointWaitsForAllThreeConditions) {
  struct Case {
    int fadePhase, confirmState, pending;
    int scene;
  };
  const Case cases[] = {{2, 1, 1, 2}, {0, 1, 1, 3}, {2, 0, 1, 3}, {2, 1, 0, 3}};
  for (const Case& c : cases) {
    Reset();
    game.shell.fadePhase = c.fadePhase;
    M().confirmState = c.confirmState;
    T().questStartPending = c.pending;
    OpenMenuAtDarkPoint();
    EXPECT_EQ(game.shell.sceneState, c.scene) << c.fadePhase << c.confirmState << c.pending;
  }
}

TEST_F(QuestSelectTest, ARestoredClosedDialogSwallowsTheFirstDecide) {
  // A saved game carries the dialog's closing frame with it.
  M().confirmDone = 1;
  Frame({.decide = 2});
  EXPECT_EQ(M().confirmDone, 0);
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(game.shell.holdDecide, 9);
  EXPECT_EQ(T().decideLatch, 1);
  EXPECT_EQ(game.shell.fadeActive, 0);
}

TEST_F(QuestSelectTest, ValuesOutsideTheTablesReachNothingBeyondThem) {
  List(19);
  // A cursor past the table: no hint row beyond it, no start, no pictures.
  T().questCursor = 25;
  T().questScroll = 17;
  Frame({.down = 1});
  EXPECT_EQ(T().questCursor, 25);
  Frame({.decide = 1});
  Frame({.decide = 2});
  EXPECT_EQ(M().confirmState, 0);
  T().questStartPending = 1;
  game.days.questNumber = 4;
  DarkPoint();
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(game.days.questNumber, 4);
  EXPECT_EQ(T().questStartPending, 0);
  fake->draws.clear();
  DrawQuestSelect();
  int titles = 0;
  for (const DrawCall& d : fake->draws)
    if (d.kind == DrawCall::TEXT && d.x == 99) ++titles;
  EXPECT_EQ(titles, 3);  // stages 17, 18 and 19
  EXPECT_TRUE(fake->DrawsOf("picture/item.png").empty());

  // A delivery of an item the picture sheet does not have: its counts only.
  T().questCursor = 2;
  T().questScroll = 0;
  game.days.stages[2].deliveryKind[1] = 64;
  fake->draws.clear();
  DrawQuestSelect();
  EXPECT_EQ(fake->DrawsOf("picture/item.png").size(), 3u);

  // A tab or dialog state of no meaning draws no tile beyond its sheet.
  T().questSelectTab = 2;
  M().confirmState = 3;
  fake->draws.clear();
  DrawQuestSelect();
  EXPECT_TRUE(fake->DrawsOf(Utf8ToShiftJis("picture/クエスト矢印.png")).empty());
  EXPECT_TRUE(fake->DrawsOf("picture/maru.png").empty());
  EXPECT_EQ(fake->DrawsOf("picture/Yes or No.png").size(), 1u);
}

TEST_F(QuestSelectTest, TheQuestTabIsDrawnInOrderWithItsColours) {
  List(5);
  game.days.stages[1].questCleared = 1;
  game.days.stages[4].unlocked = 1;     // waiting for a recipe
  game.days.stages[5].unlocked = 2;
  game.days.newQuestMark = 5;
  T().questScroll = 1;
  T().questCursor = 3;
  game.days.delivered[0] = 1;
  game.days.delivered[1] = 2;
  game.days.delivered[2] = 0;
  game.days.delivered[3] = 4;
  M().pageOffset = 0;
  M().confirmState = 2;
  std::strcpy(game.shell.messageLines[0], "one");
  std::strcpy(game.shell.messageLines[1], "two");
  std::strcpy(game.shell.messageLines[2], "");
  const StageRow* s = game.days.stages;
  auto title = [&](int q) { return Utf8Of(s[q].title); };
  const std::string f16 = " font" + std::to_string(game.shell.fontGame16) + " ";
  const std::string f40 = " font" + std::to_string(game.shell.fontGame40) + " ";
  const std::string fm = " font" + std::to_string(game.shell.fontMessage) + " ";
  const std::string dflt = " font-1 #000000 ";
  const std::vector<std::string> expected = {
      "centred picture/back.jpg#0 400,300 x1.0 opaque",
      "image picture/questmenu.png#0 0,0",
      "image picture/クエスト矢印.png#0 154,296",
      "centred picture/pop.png#1 67,208 x1.5",
      "text 99,112" + f16 + "#0000ff " + title(1),
      "text 99,136" + f16 + "#000000 " + title(2),
      "text 99,160" + f16 + "#000000 " + title(3),
      "text 83,160" + f16 + "#000000 →",
      "text 99,184" + f16 + "#ff0000 " + title(4),
      "text 99,208" + f16 + "#00c000 " + title(5),
      // stage 3 asks for breads 24..27, two each
      "image picture/item.png#24 355,142",
      "text 395,138" + dflt + "1",
      "text 425,160" + dflt + "2",
      "image picture/item.png#25 451,142",
      "text 491,138" + dflt + "2",
      "text 521,160" + dflt + "2",
      "image picture/item.png#26 355,224",
      "text 395,224" + dflt + "0",
      "text 425,242" + dflt + "2",
      "image picture/item.png#27 451,224",
      "text 491,224" + dflt + "4",
      "text 521,242" + dflt + "2",
      "text 365,300" + f40 + "#000000 3",
      "text 411,300" + f40 + "#000000   2700",
      "centred picture/ティラミス反転_70%.png#2 670,480 x1.0",
      "image picture/textbox.png#0 10,416 opaque",
      "text 34,452" + fm + "#000000 one",
      "text 34,482" + fm + "#000000 two",
      "text 34,513" + fm + "#000000 ",
      Prompt("←→：えらぶ　Z：けってい"),
      "image picture/Yes or No.png#0 320,240",
      "image picture/maru.png#1 320,240",
  };
  fake->draws.clear();
  DrawQuestSelect();
  EXPECT_EQ(Draws(), expected);

  // The panel follows the menu's slide; the black titles are those of the
  // stages that need no new recipe.
  M().pageOffset = 40;
  M().confirmState = 0;
  List(9);
  T().questScroll = 2;
  fake->draws.clear();
  DrawQuestSelect();
  std::vector<std::string> texts;
  for (const std::string& d : Draws())
    if (d.rfind("text 99,", 0) == 0) texts.push_back(d.substr(d.find('#'), 7));
  EXPECT_EQ(texts, (std::vector<std::string>{"#000000", "#000000", "#00c000", "#00c000", "#00c000",
                                             "#00c000", "#000000", "#00c000"}));
  EXPECT_EQ(fake->DrawsOf("picture/questmenu.png")[0].x, 40);
  EXPECT_EQ(fake->DrawsOf("picture/item.png")[0].x, 395);
}

TEST_F(QuestSelectTest, TheSystemTabIsDrawnWithItsThreeEntries) {
  T().questSelectTab = 1;
  T().systemCursor = 2;
  game.days.newQuestMark = 0;
  fake->draws.clear();
  DrawQuestSelect();
  const std::string f16 = " font" + std::to_string(game.shell.fontGame16) + " #000000 ";
  const std::vector<std::string> all = Draws();
  ASSERT_GE(all.size(), 7u);
  const std::vector<std::string> head(all.begin(), all.begin() + 7);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "centred picture/back.jpg#0 400,300 x1.0 opaque",
                      "image picture/questmenu.png#0 0,0",
                      "image picture/クエスト矢印.png#1 154,296",
                      "text 99,112" + f16 + "セーブする",
                      "text 99,136" + f16 + "タイトルへ",
                      "text 99,160" + f16 + "メニューをひらく",
                      "text 83,160" + f16 + "→",
                  }));
  EXPECT_TRUE(fake->DrawsOf("picture/pop.png").empty());
  EXPECT_TRUE(fake->DrawsOf("picture/item.png").empty());
}

// The corner of the message box names the keys: Left and Right turn the
// tabs, and answer the yes/no dialog once it is open. While the screen
// fades out to a quest or the menu, no key acts and none is named.
TEST_F(QuestSelectTest, ThePromptNamesTheTabKeysAndTheDialogsKeys) {
  struct Case {
    const char* what;
    int tab, confirm, fade, pending;
    const char* prompt;  // nullptr: none
  };
  const Case cases[] = {
      {"quest list", 0, 0, 0, 0, "←→：タブ　Z：けってい"},
      {"system tab", 1, 0, 0, 0, "←→：タブ　Z：けってい"},
      {"yes/no dialog", 1, 2, 0, 0, "←→：えらぶ　Z：けってい"},
      {"fading to the chosen quest", 0, 0, 1, 1, nullptr},
      {"fading to the menu, the dialog still up", 1, 1, 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T().questSelectTab = c.tab;
    M().confirmState = c.confirm;
    game.shell.fadeActive = c.fade;
    T().questStartPending = c.pending;
    fake->draws.clear();
    DrawQuestSelect();
    std::vector<std::string> prompts;
    for (const std::string& d : Draws())
      if (d.find("," + std::to_string(KEY_PROMPT_Y) + " ") != std::string::npos) prompts.push_back(d);
    EXPECT_EQ(prompts, c.prompt ? std::vector<std::string>{Prompt(c.prompt)} : std::vector<std::string>{});
  }
}

}  // namespace
