// The management menu's frame logic: the top page's cursor and entries, the
// yes/no dialog and the sub-choice window, the slide between pages, the
// three entries that leave the menu and the description column's text.
#include "menu/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "core/assets.h"
#include "core/message_window.h"
#include "core/tables/data_tables.h"
#include "days/story.h"
#include "floor/modifiers.h"
#include "key_frames.h"
#include "menu/leaving_entries.h"
#include "menu/menu_dialogs.h"
#include "menu_test_support.h"
#include "platform/keys.h"
#include "title/save_file.h"

namespace {

using Lines = std::array<std::string, 3>;

// A story file whose header line is "/ name" is followed by 45 rows of the form "2,0,name row r".
// Because every row names its file, a test can tell which file was loaded; for example, row 0 of
// StoryFile("file3") reads "file3 row 0".
std::string StoryFile(const std::string& name) {
  std::string text = "/ " + name + "\n";
  for (int r = 0; r < 45; ++r) text += "2,0," + name + " row " + std::to_string(r) + "\n";
  return text;
}

// The menu in a scratch data folder whose story files 0, 1 and 3 tell their
// rows apart; the story table holds rows of its own. The player stands on
// the top page of a day's menu in quest 3.
class MenuTest : public DataFolderTest {
 protected:
  // The base class prepares the scratch folder first, so that Reset can write files into it.
  void SetUp() override {
    DataFolderTest::SetUp();
    Reset();
  }
  // A fresh game in the same folder, for each case of a table.
  void Reset() {
    // The backend pointer is taken again on each reset, together with the fresh game.
    fake = &FreshGameOnFake();
    LoadEffects();
    LoadPictures();
    // Only story files 0, 1 and 3 exist. They are enough for the quest list (0) and quest 3 used
    // throughout.
    for (int n : {0, 1, 3}) Write("story" + std::to_string(n) + ".csv", StoryFile("file" + std::to_string(n)));
    // The tables are written empty, so that reading them finds no rows unless a test writes its
    // own.
    for (const char* table : {"shop0.txt", "skill.csv", "work.csv", "memo.csv"}) Write(table, "");
    // The table rows read "table row r" and are different from every file row, so a reload of the
    // table shows in Table().
    for (int r = 0; r < STORY_ROWS; ++r) {
      StoryRow& row = game.days.storyRows[r];
      std::snprintf(row.text, sizeof row.text, "table row %d", r);
      row.speaker = 2;
      row.face = r % 6;
    }
    // Every message line is set to "stale", so a test can see whether a frame wrote the lines or
    // left them alone.
    for (auto& line : game.shell.messageLines) std::strcpy(line, "stale");
    game.shell.sceneState = 2;
    game.days.questNumber = 3;
    // Quest 3 is on day 2 of its 5-day limit; giving up must use up the remaining days.
    game.days.stages[3].questDayLimit = 5;
    game.days.stages[3].questDay = 2;
    // This per-day count is what the controller uses are refilled to when a quest is given up.
    game.floor.controllerUsesPerDay = 2;
    fake->soundLog.clear();
  }

  MenuState& M() { return game.menu; }
  ShellState& S() { return game.shell; }

  // One frame of the menu with these hold counters.
  void Frame(Keys k = {}) { RunFrame(UpdateMenu, k); }
  // One whole pass of the frame loop, keys read from the fake.
  void Pass() {
    FlipScreen();
    RunFramePass();
  }
  // A press of Decide as the menu reads it (it acts on the second frame).
  void Decide() {
    HoldDecide(UpdateMenu, 2);
    Frame();
  }

  Lines Shown() const {
    return {game.shell.messageLines[0], game.shell.messageLines[1], game.shell.messageLines[2]};
  }
  // The message lines these calls give from the state as it is now; the
  // state is left untouched.
  Lines LinesAfter(const std::function<void()>& calls) {
    auto saved = std::make_unique<Game>(game);
    calls();
    Lines out = Shown();
    game = *saved;
    return out;
  }
  // These are the lines that ShowMessage would show for these story rows; tests compare them with
  // what the menu wrote.
  Lines Rows(int first, int count) {
    return LinesAfter([=] { ShowMessage(first, count); });
  }
  // The first rows of the story table after these calls.
  std::vector<std::string> TableAfter(const std::function<void()>& calls) {
    auto saved = std::make_unique<Game>(game);
    calls();
    std::vector<std::string> out = Table();
    game = *saved;
    return out;
  }
  std::vector<std::string> Table() const {
    std::vector<std::string> out;
    for (int r = 0; r < 4; ++r) out.emplace_back(game.days.storyRows[r].text);
    return out;
  }

  int Played(const std::string& file) const {
    return static_cast<int>(std::count(fake->soundLog.begin(), fake->soundLog.end(),
                                       "PlaySound sound/" + file + " 1 1"));
  }
  bool Logged(const std::string& line) const {
    return std::find(fake->soundLog.begin(), fake->soundLog.end(), line) != fake->soundLog.end();
  }

  RecordingBackend* fake = nullptr;
};

// --- The top page's cursor ---------------------------------------------------

TEST_F(MenuTest, TheCursorWrapsRoundItsEntries) {
  // On the top page, entries 0 to 6 wrap in both directions. In quest-select mode only entries 1
  // to 3 can be reached, and they wrap within that range.
  struct Case {
    const char* what;
    int fromQuestSelect, start;
    bool down;
    int presses, end;
  };
  const Case cases[] = {
      {"seven times Down comes back to the first entry", 0, 0, true, 7, 0},
      {"Down from the last entry", 0, 6, true, 1, 0},
      {"Up from the first entry", 0, 0, false, 1, 6},
      {"Up twice", 0, 3, false, 2, 1},
      {"quest-select mode: Up from entry 1", 1, 1, false, 1, 3},
      {"quest-select mode: Down from entry 3", 1, 3, true, 1, 1},
      {"quest-select mode: three times Down", 1, 2, true, 3, 2},
      {"quest-select mode starts on entry 1, not 0", 1, 0, true, 1, 2},
  };
  for (const Case& c : cases) {
    Reset();
    M().menuFromQuestSelect = c.fromQuestSelect;
    M().menuCursor = c.start;
    for (int i = 0; i < c.presses; ++i) {
      // A press is always followed by an empty frame, so each press counts as a new one and not as
      // a held repeat.
      Frame(c.down ? Keys{.down = 1} : Keys{.up = 1});
      Frame();
    }
    EXPECT_EQ(M().menuCursor, c.end) << c.what;
    EXPECT_EQ(Played("cursor.mp3"), c.presses) << c.what;
    // The explanation of entry e is the single story row e+3; for example, entry 6 shows row 9.
    EXPECT_EQ(Shown(), Rows(c.end + 3, 1)) << c.what << ": the entry's explanation";
  }
}

// A held Down moves once on the first frame, then after 12 frames, then every 12 frames after
// that. Over 30 frames this gives three moves, so the cursor goes from 0 to 3.
TEST_F(MenuTest, HoldingDownMovesOnFrames1_13And25) {
  // 0x80 is the value the fake's key table uses for a key held down.
  fake->keys[KEY_DOWN] = 0x80;
  std::vector<int> moves;
  for (int frame = 1; frame <= 30; ++frame) {
    int before = M().menuCursor;
    Pass();
    if (M().menuCursor != before) moves.push_back(frame);
  }
  EXPECT_EQ(moves, (std::vector<int>{1, 13, 25}));
  EXPECT_EQ(M().menuCursor, 3);
}

TEST_F(MenuTest, TheCursorStandsStillWhileSomethingElseHasTheKeys) {
  struct Case {
    const char* what;
    int confirmState, subChoice, slide;
  };
  const Case cases[] = {
      {"the yes/no dialog", 2, 0, 0},
      {"the sub-choice window", 0, 1, 0},
      {"a slide", 0, 0, 1},
  };
  for (const Case& c : cases) {
    Reset();
    M().menuCursor = 4;
    M().confirmState = c.confirmState;
    M().subChoice = c.subChoice;
    M().subChoiceCount = 3;
    M().slideActive = c.slide;
    // An offset of 400 puts the slide halfway through its travel.
    M().slideOffset = 400;
    Frame({.down = 1});
    EXPECT_EQ(M().menuCursor, 4) << c.what;
  }
}

// In a day's menu, a cursor outside 0 to 6 goes to 0, and 6 stays where it is. In quest-select
// mode, anything outside 1 to 3 goes to 1.
TEST_F(MenuTest, ACursorOutsideTheEntriesComesBackOnToThem) {
  struct Case {
    int fromQuestSelect, cursor, expected;
  };
  const Case cases[] = {{0, 9, 0}, {0, -2, 0}, {1, 0, 1}, {1, 5, 1}, {1, 2, 2}, {0, 6, 6}};
  for (const Case& c : cases) {
    Reset();
    M().menuFromQuestSelect = c.fromQuestSelect;
    M().menuCursor = c.cursor;
    Frame();
    EXPECT_EQ(M().menuCursor, c.expected) << c.fromQuestSelect << " " << c.cursor;
  }
}

// --- Decide on the entries ---------------------------------------------------

TEST_F(MenuTest, DecideActsOnItsSecondFrameByEntry) {
  // Entries 0 and 3 slide to a page. Entry 1 opens a sub-choice with 3 options and entry 2 one
  // with 2. Entries 4 to 6 open the yes/no dialog.
  struct Case {
    int entry, fromQuestSelect;
    bool slides;
    int subChoiceCount;  // 0: no sub-choice
    bool dialog;
  };
  const Case cases[] = {
      {0, 0, true, 0, false}, {3, 0, true, 0, false}, {1, 0, false, 3, false},
      {2, 0, false, 2, false}, {4, 0, false, 0, true}, {5, 0, false, 0, true},
      {6, 0, false, 0, true},
      // From the quest-select screen the quest status is not offered: the
      // cursor is put on the shop first.
      {0, 1, false, 3, false}, {3, 1, true, 0, false}, {1, 1, false, 3, false},
  };
  for (const Case& c : cases) {
    Reset();
    M().menuFromQuestSelect = c.fromQuestSelect;
    M().menuCursor = c.entry;
    // A hold count of 1 is only the first frame of Decide, and nothing opens yet.
    Frame({.decide = 1});
    EXPECT_EQ(M().slideActive, 0) << c.entry << ": nothing on the first frame";
    EXPECT_EQ(M().subChoice + M().confirmState, 0) << c.entry;
    Frame({.decide = 2});
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << " mode " << c.fromQuestSelect);
    EXPECT_EQ(M().slideActive, c.slides ? 1 : 0);
    if (c.slides) {
      // Every slide starts 760 away and plays wood03 once.
      EXPECT_EQ(M().slideOffset, 760);
      EXPECT_EQ(Played("wood03.mp3"), 1);
    }
    EXPECT_EQ(M().subChoice, c.subChoiceCount ? 1 : 0);
    if (c.subChoiceCount) {
      EXPECT_EQ(M().subChoiceCount, c.subChoiceCount);
    }
    // Dialog state 2 highlights No and state 1 highlights Yes.
    EXPECT_EQ(M().confirmState, c.dialog ? 2 : 0) << "the dialog opens on No";
    // The latch is set exactly when a window (sub-choice or dialog) opens, and it stays 0 after a
    // slide.
    EXPECT_EQ(M().menuLatch, (c.subChoiceCount || c.dialog) ? 1 : 0);
  }
}

// The labels are compared as UTF-8 text; entry 2's third label is the empty string, since that
// window has only two options.
TEST_F(MenuTest, TheSubChoiceLabelsFollowTheEntry) {
  M().menuCursor = 1;
  Frame({.decide = 2});
  EXPECT_EQ(Utf8Of(M().subChoiceLabel[0]), "レシピ・アイテム");
  EXPECT_EQ(Utf8Of(M().subChoiceLabel[1]), "スキル");
  EXPECT_EQ(Utf8Of(M().subChoiceLabel[2]), "施設");
  Reset();
  M().menuCursor = 2;
  Frame({.decide = 2});
  EXPECT_EQ(Utf8Of(M().subChoiceLabel[0]), "レベルアップ");
  EXPECT_EQ(Utf8Of(M().subChoiceLabel[1]), "スキル管理");
  EXPECT_STREQ(M().subChoiceLabel[2], "");
}

// While the latch is up, Decide opens neither a dialog nor a sub-choice.
TEST_F(MenuTest, APendingDialogBlocksAnotherFromOpening) {
  M().menuCursor = 4;
  M().menuLatch = 1;
  Frame({.decide = 2});
  EXPECT_EQ(M().confirmState, 0);
  M().menuCursor = 1;
  Frame({.decide = 2});
  EXPECT_EQ(M().subChoice, 0);
}

// --- The yes/no dialog -------------------------------------------------------

TEST_F(MenuTest, TheYesNoDialogTogglesAndCloses) {
  // ConfirmInput returns 1 only when the dialog closes. Left and Right set the highlight and play
  // the cursor sound. A held Left acts on frame 1 and again on frame 7, but not on frame 6.
  // Closing with Decide leaves the hold count at 3, one past the frame that acted.
  struct Case {
    const char* what;
    Keys keys;
    int state, closed, holdDecide;
    int cursorSounds;
  };
  const Case cases[] = {
      {"Left highlights Yes", {.left = 1}, 1, 0, 0, 1},
      {"Right highlights No", {.right = 1}, 2, 0, 0, 1},
      {"Left repeats every 6 frames", {.left = 7}, 1, 0, 0, 1},
      {"no repeat on frame 6", {.left = 6}, 2, 0, 0, 0},
      {"Decide closes on the highlight", {.decide = 2}, 2, 1, 3, 0},
      {"Decide on its first frame does not", {.decide = 1}, 2, 0, 1, 0},
      {"Cancel answers No", {.cancel = 1}, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Reset();
    M().confirmState = 2;
    HoldKeys(c.keys);
    EXPECT_EQ(ConfirmInput(), c.closed) << c.what;
    EXPECT_EQ(M().confirmState, c.state) << c.what;
    EXPECT_EQ(S().holdDecide, c.holdDecide) << c.what;
    EXPECT_EQ(Played("cursor.mp3"), c.cursorSounds) << c.what;
  }
  // Cancel wins over Decide on the same frame, even with Yes highlighted.
  Reset();
  M().confirmState = 1;
  S().holdDecide = 2;
  S().holdCancel = 1;
  EXPECT_EQ(ConfirmInput(), 1);
  EXPECT_EQ(M().confirmState, 2);
}

// Answering No, by Decide on No or by Cancel, plays no.mp3 once. It clears the dialog's state and
// the latch, and leaves the page, cursor, scene and fade as they were.
TEST_F(MenuTest, NoOnALeavingEntryReturnsToTheTopPageAsItWas) {
  struct Case {
    int entry;
    bool byCancel;
  };
  const Case cases[] = {{4, false}, {4, true}, {5, false}, {5, true}, {6, false}, {6, true}};
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << (c.byCancel ? " Cancel" : " Decide"));
    M().menuCursor = c.entry;
    Decide();
    ASSERT_EQ(M().confirmState, 2);
    if (c.byCancel) {
      Frame({.left = 1});  // even with Yes highlighted
      Frame({.cancel = 1});
    } else {
      Frame({.decide = 1});
      Frame({.decide = 2});
    }
    EXPECT_EQ(M().confirmState, 0);
    EXPECT_EQ(M().confirmDone, 0);
    EXPECT_EQ(M().menuLatch, 0);
    EXPECT_EQ(M().menuPage, 0);
    EXPECT_EQ(M().menuCursor, c.entry);
    EXPECT_EQ(S().sceneState, 2);
    EXPECT_EQ(S().fadeActive, 0);
    EXPECT_EQ(Played("no.mp3"), 1);
    // The entry can be chosen again at once.
    Frame({.decide = 2});
    // Because the latch is cleared, a new press opens the dialog again at once.
    EXPECT_EQ(M().confirmState, 2);
  }
}

// --- The sub-choice window ---------------------------------------------------

TEST_F(MenuTest, TheSubChoiceExplainsTheHighlightedOption) {
  struct Case {
    int entry, option, firstRow, count;
  };
  const Case cases[] = {{1, 1, 22, 3}, {1, 2, 25, 3}, {1, 3, 28, 3}, {2, 1, 20, 1}, {2, 2, 21, 1}};
  for (const Case& c : cases) {
    Reset();
    M().menuCursor = c.entry;
    M().subChoice = c.option;
    M().subChoiceCount = c.entry == 1 ? 3 : 2;
    M().menuLatch = 1;
    Frame();
    EXPECT_EQ(Shown(), Rows(c.firstRow, c.count)) << c.entry << " " << c.option;
  }
}

// The sub-choice stays within 1 to count and does not wrap. The cursor sound plays only when the
// highlight really moves. A held Down acts again on frame 7, but not on frame 12.
TEST_F(MenuTest, TheSubChoiceMovesWithinItsOptions) {
  struct Case {
    int count, start;
    Keys keys;
    int end, sounds;
  };
  const Case cases[] = {
      {3, 1, {.down = 1}, 2, 1}, {3, 3, {.down = 1}, 3, 0}, {2, 2, {.down = 1}, 2, 0},
      {3, 2, {.up = 1}, 1, 1},   {3, 1, {.up = 1}, 1, 0},   {3, 1, {.down = 7}, 2, 1},
      {3, 1, {.down = 12}, 1, 0},
  };
  for (const Case& c : cases) {
    Reset();
    M().menuCursor = 1;
    M().subChoiceCount = c.count;
    M().subChoice = c.start;
    M().menuLatch = 1;
    Frame(c.keys);
    EXPECT_EQ(M().subChoice, c.end) << c.count << " " << c.start;
    EXPECT_EQ(Played("cursor.mp3"), c.sounds) << c.count << " " << c.start;
  }
  // It has no Cancel.
  Reset();
  M().menuCursor = 1;
  M().subChoiceCount = 3;
  M().subChoice = 2;
  M().menuLatch = 1;
  Frame({.cancel = 1});
  EXPECT_EQ(M().subChoice, 2);
}

TEST_F(MenuTest, ChoosingAShopTabSlidesToItsOffers) {
  for (int tab = 0; tab < 3; ++tab) {
    Reset();
    // Each of the three offers in the file has a different value in its third field (0, 1 or 2).
    Write("shop0.txt",
          "Recipes,100,0,12,15,0,0,r,,,,,,,\n"
          "Skill,200,1,11,0,0,0,s,,,,,,,\n"
          "Pot,300,2,0,0,0,0,p,,,,,,,\n");
    // All three offer rows are marked available, so only the tab decides which one is listed.
    for (int k = 0; k < 3; ++k) game.menu.shopRows[k].available = 1;
    // A line set beforehand shows that choosing a tab blanks the description column to " ".
    std::strcpy(M().descLines[3], "old");
    M().menuCursor = 1;
    Decide();
    for (int i = 0; i < tab; ++i) {
      Frame({.down = 1});
      Frame();
    }
    Frame({.decide = 1});
    Frame({.decide = 2});
    SCOPED_TRACE(tab);
    EXPECT_EQ(M().subChoice, 0);
    EXPECT_EQ(M().menuLatch, 0);
    EXPECT_EQ(M().confirmDone, 0);
    // The chosen option is stored 1-based, so the first tab is stored as 1.
    EXPECT_EQ(M().lastSubChoice, tab + 1);
    EXPECT_EQ(M().slideActive, 1);
    EXPECT_EQ(M().slideOffset, 760);
    EXPECT_EQ(M().shopList[0].sourceIndex, tab);
    EXPECT_EQ(M().shopList[1].available, 0);
    EXPECT_STREQ(M().descLines[3], " ") << "the description is blanked";
    // 38 frames are one whole slide: 37 steps of 20 from 760 down to 20, then the frame that lands
    // on the page.
    RunFrames(UpdateMenu, 38);
    EXPECT_EQ(M().menuPage, 2);
  }
}

TEST_F(MenuTest, ChoosingLevelUpOrSkillsSlidesToThatPage) {
  struct Case {
    int option, page;
  };
  // Option 1 leads to page 3 (level-up) and option 2 to page 5 (skill slots).
  for (const Case& c : {Case{1, 3}, Case{2, 5}}) {
    Reset();
    Write("memo.csv", "Level line,two,,,\n");
    // Owning the empty skill gives the stock list exactly one entry.
    game.menu.skillOwned[NO_SKILL] = 1;
    M().menuCursor = 2;
    Decide();
    if (c.option == 2) {
      Frame({.down = 1});
      Frame();
    }
    Frame({.decide = 1});
    Frame({.decide = 2});
    SCOPED_TRACE(c.option);
    EXPECT_EQ(M().slideActive, 1);
    EXPECT_EQ(M().slideOffset, 760);
    EXPECT_EQ(Played("wood03.mp3"), 1);
    EXPECT_EQ(M().lastSubChoice, c.option);
    EXPECT_EQ(M().ownedSkillCount, 1) << "the stock is listed";
    if (c.option == 1) {
      // The level-up page's first description line is the first field of the memo table's line.
      EXPECT_STREQ(M().descLines[0], "Level line");
    }
    RunFrames(UpdateMenu, 38);
    EXPECT_EQ(M().menuPage, c.page);
    // After arriving, the skill page resets the stored option to 0, while level-up keeps its 1.
    EXPECT_EQ(M().lastSubChoice, c.option == 2 ? 0 : 1);
  }
}

// --- The slide ----------------------------------------------------------------

TEST_F(MenuTest, ASlideBringsItsPageInWithItsTalk) {
  struct Case {
    const char* what;
    int fromPage, cursor, lastSubChoice;
    int page, firstRow, count;
  };
  const Case cases[] = {
      {"quest status", 0, 0, 0, 1, 17, 2},
      {"shop", 0, 1, 1, 2, 38, 3},
      {"level-up", 0, 2, 1, 3, 12, 3},
      {"skill slots", 0, 2, 2, 5, 33, 3},
      {"assistants' work", 0, 3, 0, 4, 41, 2},
      {"back from the shop", 2, 1, 1, 0, 2, 1},
      {"back from the skill slots", 5, 2, 0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    Reset();
    M().menuPage = c.fromPage;
    M().menuCursor = c.cursor;
    M().lastSubChoice = c.lastSubChoice;
    StartSlide(c.fromPage);
    // From the top page the offsets step −20 from 760; from any other page they step +20 from
    // −760.
    const int step = c.fromPage == 0 ? -20 : 20;
    for (int f = 1; f <= 37; ++f) {
      // The X hold is set again every frame to check that each slide frame lets go of all keys.
      S().keyHold[KEY_X] = 5;
      Frame();
      ASSERT_EQ(M().slideOffset, (c.fromPage == 0 ? 760 : -760) + step * f) << c.what;
      ASSERT_EQ(M().pageOffset, step * f) << c.what;
      ASSERT_EQ(S().keyHold[KEY_X], 0) << c.what << ": keys are let go of";
      ASSERT_EQ(M().menuPage, c.fromPage) << c.what;
    }
    // The 38th frame lands: it sets the page, zeroes both offsets and shows the arriving page's
    // talk rows.
    Frame();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(M().menuPage, c.page);
    EXPECT_EQ(M().slideActive, 0);
    EXPECT_EQ(M().slideOffset, 0);
    EXPECT_EQ(M().pageOffset, 0);
    EXPECT_EQ(Shown(), Rows(c.firstRow, c.count));
    if (c.page == 5) {
      EXPECT_EQ(M().lastSubChoice, 0);
    }
  }
}

// Arriving on the work page counts the available works again: works 0 and 15 give a count of 2.
// Assistant 1 is on work 0, so the description is work 0's line from the work table.
TEST_F(MenuTest, TheWorkPageArrivesWithTheAssistantsWork) {
  Write("work.csv", "Off,Day off line,,,,,,,\n");
  game.menu.workAvailable[0] = 1;
  game.menu.workAvailable[15] = 1;
  M().assistantWork[1] = 0;
  M().assistantCursor = 1;
  M().menuCursor = 3;
  StartSlide(0);
  RunFrames(UpdateMenu, 38);
  EXPECT_EQ(M().menuPage, 4);
  EXPECT_EQ(M().availableWorkCount, 2) << "the works are read again";
  EXPECT_STREQ(M().descLines[0], "Day off line");
}

TEST_F(MenuTest, AKeyHeldThroughASlideReadsAsJustPressed) {
  // The shop page runs its own logic during the slide; what matters here is
  // what it is given: a held Down reads 1 on every frame of the slide, and a
  // held pad button counts on.
  M().menuPage = 1;
  // The slide runs from the quest status page back to the top page.
  StartSlide(1);
  fake->keys[KEY_DOWN] = 0x80;
  fake->padBits = 1 << PAD_BUTTON1;
  for (int f = 1; f <= 38; ++f) {
    Pass();
    ASSERT_EQ(S().holdDown, 1) << f;
    // The pad button's hold keeps counting through the slide (1 to 38), while Down is held at 1.
    ASSERT_EQ(S().holdDecide, f) << f;
  }
  EXPECT_EQ(M().menuPage, 0);
  Pass();
  EXPECT_EQ(S().holdDown, 1) << "the key counts afresh";
  Pass();
  EXPECT_EQ(S().holdDown, 2);
}

// A second start while a slide runs keeps the current offset (760 − 20 = 740) and plays no second
// sound.
TEST_F(MenuTest, SlidesAreNotStacked) {
  StartSlide(0);
  Frame();
  StartSlide(3);
  EXPECT_EQ(M().slideOffset, 740);
  EXPECT_EQ(Played("wood03.mp3"), 1);
}

// Offsets that are not on the 20-step grid, or that lie on the wrong side for the page, still end
// within 40 frames with the offset back at 0.
TEST_F(MenuTest, ASlideOffTheGridStillEnds) {
  struct Case {
    int page, offset;
  };
  for (const Case& c : {Case{0, 750}, Case{0, -760}, Case{3, -750}, Case{3, 40}}) {
    Reset();
    M().menuPage = c.page;
    M().menuCursor = 0;
    M().slideActive = 1;
    M().slideOffset = c.offset;
    for (int f = 0; f < 40 && M().slideActive; ++f) Frame();
    EXPECT_EQ(M().slideActive, 0) << c.page << " " << c.offset;
    EXPECT_EQ(M().slideOffset, 0);
  }
}

// On the quest status page, only the first frame of Cancel starts the slide back to the top, from
// −760.
TEST_F(MenuTest, TheQuestStatusPageGoesBackOnCancel) {
  M().menuPage = 1;
  Frame({.cancel = 2});
  EXPECT_EQ(M().slideActive, 0);
  Frame({.cancel = 1});
  EXPECT_EQ(M().slideActive, 1);
  EXPECT_EQ(M().slideOffset, -760);
}

// The greeting (story row 2) is written only once the fade reaches phase 2, and then only once per
// visit. A later line written over it is left alone.
TEST_F(MenuTest, TheGreetingComesOncePerVisitAtTheDarkPoint) {
  Frame();
  EXPECT_EQ(M().menuIntroShown, 0) << "not before the screen is dark";
  S().fadePhase = 2;
  Frame();
  EXPECT_EQ(M().menuIntroShown, 1);
  EXPECT_EQ(Shown(), Rows(2, 1));
  std::strcpy(S().messageLines[0], "later");
  Frame();
  EXPECT_STREQ(S().messageLines[0], "later");
}

// Each fresh flag survives a frame only while its own page is showing: shop on 2, work on 4 and
// skill on 5. On the top page all three are cleared.
TEST_F(MenuTest, LeavingFreshPagesClearsTheirFlags) {
  struct Case {
    int page, shop, work, skill;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{2, 1, 0, 0}, Case{4, 0, 1, 0}, Case{5, 0, 0, 1}}) {
    Reset();
    M().menuPage = c.page;
    M().shopPageFresh = M().workPageFresh = M().skillPageFresh = 1;
    Frame();
    EXPECT_EQ(M().shopPageFresh, c.shop) << c.page;
    EXPECT_EQ(M().workPageFresh, c.work) << c.page;
    EXPECT_EQ(M().skillPageFresh, c.skill) << c.page;
  }
}

// --- Back to the quest-select screen ------------------------------------------

TEST_F(MenuTest, CancelInQuestSelectModeGoesBackThroughBlack) {
  M().menuFromQuestSelect = 1;
  M().menuCursor = 2;
  const auto file0 = TableAfter([] { LoadStory(0); });
  Frame({.cancel = 1});
  EXPECT_EQ(Played("open07.mp3"), 1);
  EXPECT_EQ(S().fadeActive, 1);
  EXPECT_EQ(S().fadeWaitSe, 15);
  EXPECT_EQ(S().fadePhase, 0);
  EXPECT_EQ(M().menuLeaving, 1);
  EXPECT_EQ(Table(), file0);
  EXPECT_EQ(S().sceneState, 2);

  game.title.questCursor = 4;
  game.title.questScroll = 2;
  Frame();
  // Until the fade reaches phase 2, the scene stays on the menu.
  EXPECT_EQ(S().sceneState, 2) << "waits for the dark point";
  S().fadePhase = 2;
  // The quest list's greeting replaces the menu's last words.
  const Lines greeting = LinesAfter([] {
    LoadStory(0);
    ShowMessage(2, 1);
  });
  Frame();
  EXPECT_EQ(Shown(), greeting);
  EXPECT_EQ(S().sceneState, 3);
  EXPECT_EQ(S().fadeWaitSe, 0);
  EXPECT_EQ(M().menuLeaving, 0);
  // The quest list's cursor and scroll are reset to 0 on arrival.
  EXPECT_EQ(game.title.questCursor, 0);
  EXPECT_EQ(game.title.questScroll, 0);
  EXPECT_EQ(M().menuCursor, 2) << "the cursor stays where it was";
  EXPECT_TRUE(Logged("StopMusic"));
  EXPECT_TRUE(Logged("PlayMusicFile music/towairo_goshoku.mp3 3"));
}

// Cancel is ignored in a day's menu, and while a dialog, sub-choice or slide is open.
TEST_F(MenuTest, CancelInQuestSelectModeWaitsForOpenWindowsAndSlides) {
  struct Case {
    const char* what;
    int fromQuestSelect, confirmState, subChoice, slide;
  };
  const Case cases[] = {
      {"a day's menu", 0, 0, 0, 0},
      {"the yes/no dialog", 1, 2, 0, 0},
      {"the sub-choice window", 1, 0, 1, 0},
      {"a slide", 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Reset();
    M().menuFromQuestSelect = c.fromQuestSelect;
    M().menuCursor = 1;
    M().confirmState = c.confirmState;
    M().subChoice = c.subChoice;
    M().subChoiceCount = 3;
    // The latch is set to match an open window, as the menu itself would set it.
    M().menuLatch = c.confirmState || c.subChoice;
    M().slideActive = c.slide;
    M().slideOffset = 400;
    S().holdCancel = 1;
    UpdateMenu();
    EXPECT_EQ(M().menuLeaving, 0) << c.what;
    EXPECT_EQ(S().fadeActive, 0) << c.what;
  }
}

// --- Starting the next day -----------------------------------------------------

class NextDayTest : public MenuTest {
 protected:
  // Answers Yes on entry 4.
  void AnswerYes() {
    M().menuCursor = 4;
    Decide();
    Frame({.left = 1});
    Frame({.decide = 1});
    Frame({.decide = 2});
  }
};

// Yes stops the music, plays yes and night, and starts a fade with wait 17, with the scene held
// until the dark point.
TEST_F(NextDayTest, YesPlaysTheNightAndDarkensTheScreen) {
  M().shopCursor = 3;
  AnswerYes();
  EXPECT_EQ(Played("yes.mp3"), 1);
  EXPECT_EQ(Played("night.mp3"), 1);
  EXPECT_TRUE(Logged("StopMusic"));
  EXPECT_EQ(S().fadeActive, 1);
  EXPECT_EQ(S().fadeWaitSe, 17);
  EXPECT_EQ(M().menuLatch, 0);
  EXPECT_EQ(M().confirmDone, 0);
  EXPECT_EQ(M().confirmState, 1) << "the dialog stays up on Yes";
  EXPECT_EQ(S().sceneState, 2);
  Frame();
  EXPECT_EQ(S().sceneState, 2) << "until the dark point";
  // The shop cursor is still 3 here; the cursors are only reset when the day begins.
  EXPECT_EQ(M().shopCursor, 3);
}

// Yes makes the day's factors afresh, ignoring the 0.05 and 0.5 left from before. Day start 1 then
// sets the cook factor to 0.2 and adds 2.0 to the walk bonus. Day start 2 subtracts 0.3 from the
// cook factor, adds 1.0 to the walk bonus and sets the day frame to 10800.
TEST_F(NextDayTest, TheDaysFactorsAreMadeAfreshWithTheEarlyStartOnTop) {
  struct Case {
    const char* what;
    int skill;          // equipped in slot 0 (63: none)
    int dayStartSkill;  // what the skill gives
  };
  const Case cases[] = {
      {"no early start", 17, 0},
      {"early start", 24, 1},
      {"strong early start", 25, 2},
  };
  for (const Case& c : cases) {
    Reset();
    FloorState& f = game.floor;
    M().equippedSkills[0] = c.skill;
    M().equippedSkills[1] = M().equippedSkills[2] = NO_SKILL;
    f.dayStartSkill = c.dayStartSkill;
    f.cookTimeFactor = 0.05;  // a boost left from the day before
    f.walkSpeedBonus = 0.5;
    game.days.dayFrame = 0;
    // The recompute runs on the live game only to read the base factors; the saved copy then puts
    // everything back before Yes.
    auto saved = std::make_unique<Game>(game);
    RecomputeModifiers();
    const double cook = game.floor.cookTimeFactor, walk = game.floor.walkSpeedBonus;
    game = *saved;

    AnswerYes();
    SCOPED_TRACE(c.what);
    switch (c.dayStartSkill) {
      case 0:
        EXPECT_DOUBLE_EQ(f.cookTimeFactor, cook);
        EXPECT_DOUBLE_EQ(f.walkSpeedBonus, walk);
        EXPECT_EQ(game.days.dayFrame, 0);
        break;
      case 1:
        EXPECT_DOUBLE_EQ(f.cookTimeFactor, 0.2);
        EXPECT_DOUBLE_EQ(f.walkSpeedBonus, walk + 2.0);
        EXPECT_EQ(game.days.dayFrame, 0);
        break;
      case 2:
        EXPECT_DOUBLE_EQ(f.cookTimeFactor, cook - 0.3);
        EXPECT_DOUBLE_EQ(f.walkSpeedBonus, walk + 1.0);
        EXPECT_EQ(game.days.dayFrame, 10800);
        break;
    }
  }
}

// At the dark point the scene becomes 1 and the day counter rises by one. The dialog, the latch,
// the page and every cursor go back to 0. The hour is 12 for quest 7 or day start 2, and 8
// otherwise.
TEST_F(NextDayTest, AtTheDarkPointTheDayBegins) {
  struct Case {
    int quest, dayStartSkill;
    const char* music;
    int hour;
  };
  const Case cases[] = {
      {3, 0, "music/shinyday.mp3", 8}, {8, 0, "music/shinyday.mp3", 8},
      {9, 0, "music/eok.mp3", 8},      {14, 0, "music/eok.mp3", 8},
      {15, 0, "music/if.mp3", 8},      {19, 0, "music/if.mp3", 8},
      {7, 0, "music/shinyday.mp3", 12}, {3, 2, "music/shinyday.mp3", 12},
      {3, 1, "music/shinyday.mp3", 8},
  };
  for (const Case& c : cases) {
    Reset();
    SCOPED_TRACE(testing::Message() << "quest " << c.quest << " early start " << c.dayStartSkill);
    game.days.questNumber = c.quest;
    game.days.dayCounter = 4;
    // Day start 1 equips skill 24 and day start 2 equips skill 25.
    M().equippedSkills[0] = c.dayStartSkill == 0 ? NO_SKILL : 23 + c.dayStartSkill;
    M().equippedSkills[1] = M().equippedSkills[2] = NO_SKILL;
    game.floor.dayStartSkill = c.dayStartSkill;
    M().shopCursor = 2;
    M().workCursor = 3;
    M().levelCursor = 4;
    M().skillCursor = 5;
    game.title.questCursor = 6;
    AnswerYes();
    const auto file3 = TableAfter([] { LoadStory(3); });
    fake->soundLog.clear();
    S().fadePhase = 2;
    Frame();
    EXPECT_EQ(S().sceneState, 1);
    EXPECT_EQ(game.days.dayCounter, 5);
    EXPECT_EQ(S().fadePhase, 0);
    EXPECT_EQ(M().confirmState, 0);
    EXPECT_EQ(M().confirmDone, 0);
    EXPECT_EQ(M().menuLatch, 0);
    EXPECT_EQ(M().menuPage, 0);
    EXPECT_EQ(M().menuCursor, 0);
    EXPECT_EQ(M().shopCursor + M().workCursor + M().levelCursor + M().skillCursor, 0);
    EXPECT_EQ(game.title.questCursor, 0);
    EXPECT_EQ(game.days.hour, c.hour);
    EXPECT_EQ(Table(), file3);
    // The menu's words stay behind, also on a day opening at noon.
    EXPECT_EQ(Shown(), (Lines{"", "", ""}));
    // The log holds exactly three entries in this order: stop, play the quest's music with mode 3,
    // and set the volume to 38.
    EXPECT_EQ(fake->soundLog,
              (std::vector<std::string>{"StopMusic", std::string("PlayMusicFile ") + c.music + " 3",
                                        "SetMusicVolume 38"}));
  }
}

// --- Giving up the quest ------------------------------------------------------------

TEST_F(MenuTest, GivingUpTheQuestKeepsTheSalesAndGoesBackToTheQuestList) {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  d.hour = 17;
  d.minute = 20;
  d.dayFrame = 500;
  d.money = 1000;
  d.questSales = 350;
  for (int k = 0; k < 4; ++k) d.delivered[k] = k + 1;
  // One carried slot is filled so that clearing every slot to unused, kind −1, shows.
  f.carriedItems[3] = CarriedItem{1, 17, 3};
  f.controllerSettings[1][2] = 9;
  f.controllerUsesLeft = 0;
  game.title.questCursor = 3;
  game.title.questScroll = 1;
  M().menuCursor = 5;
  Decide();
  Frame({.left = 1});
  Frame({.decide = 1});
  Frame({.decide = 2});
  EXPECT_TRUE(Logged("StopMusic"));
  EXPECT_EQ(Played("fail.mp3"), 1);
  EXPECT_EQ(S().fadeActive, 1);
  EXPECT_EQ(S().fadeWaitSe, 18);
  EXPECT_EQ(S().sceneState, 2);
  EXPECT_EQ(d.money, 1000) << "nothing happens before the dark point";

  const Lines talk = LinesAfter([] {
    LoadStory(0);
    ShowMessage(32, 2);
  });
  const auto file0 = TableAfter([] { LoadStory(0); });
  S().fadePhase = 2;
  Frame();
  EXPECT_EQ(S().sceneState, 3);
  EXPECT_EQ(d.hour, 8);
  EXPECT_EQ(d.minute, 0);
  EXPECT_EQ(d.dayFrame, 0);
  EXPECT_EQ(d.dayCounter, 5) << "the quest's days are used up";
  EXPECT_EQ(d.stages[3].questDay, 1);
  EXPECT_EQ(d.money, 1350);
  EXPECT_EQ(d.questSales, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.delivered[k], 0);
  for (const CarriedItem& item : f.carriedItems) {
    EXPECT_EQ(item.used, 0);
    EXPECT_EQ(item.kind, -1);
  }
  for (auto& unit : f.controllerSettings)
    for (int setting : unit) EXPECT_EQ(setting, 5);
  // The uses left are refilled to the per-day count of 2.
  EXPECT_EQ(f.controllerUsesLeft, 2);
  EXPECT_EQ(S().holdDecide, 8);
  EXPECT_TRUE(Logged("PlayMusicFile music/towairo_goshoku.mp3 3"));
  EXPECT_EQ(game.title.questCursor, 0);
  EXPECT_EQ(game.title.questScroll, 0);
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(M().menuPage, 0);
  EXPECT_EQ(M().menuCursor, 0);
  EXPECT_EQ(M().menuLatch, 0);
  EXPECT_EQ(Table(), file0);
  // The quest list shows story file 0's rows 32 and 33.
  EXPECT_EQ(Shown(), talk);
}

// With no running quest (−1), giving up still goes to the quest list but leaves the day counter as
// it was.
TEST_F(MenuTest, GivingUpWithoutARunningQuestTouchesNoStage) {
  game.days.questNumber = -1;
  game.days.dayCounter = 7;
  M().menuCursor = 5;
  S().fadePhase = 2;
  AbandonQuest();
  EXPECT_EQ(S().sceneState, 3);
  EXPECT_EQ(game.days.dayCounter, 7);
}

// --- Saving -------------------------------------------------------------------------

TEST_F(MenuTest, SavingWritesTheSaveFileAndGoesBackToTheTitle) {
  // Yes on entry 6 writes the save file without any error output and goes to scene 0.
  M().menuCursor = 6;
  Decide();
  Frame({.left = 1});
  Frame({.decide = 1});
  testing::internal::CaptureStderr();
  Frame({.decide = 2});
  const auto file0 = TableAfter([] { LoadStory(0); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  EXPECT_EQ(S().sceneState, 0);
  EXPECT_EQ(Played("yes.mp3"), 1);
  EXPECT_TRUE(Logged("StopMusic"));
  EXPECT_TRUE(Logged("PlayMusicFile music/towairo_goshoku.mp3 3"));
  EXPECT_EQ(M().confirmState, 0);
  EXPECT_EQ(M().confirmDone, 0);
  EXPECT_EQ(M().menuPage, 0);
  EXPECT_EQ(M().menuCursor, 0);
  EXPECT_EQ(M().menuLatch, 0);
  EXPECT_EQ(Table(), file0);
  // The save file written into the scratch folder is 1452 bytes long.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "savedata.dat"), 1452u);
}

// While the dialog is still open (confirmDone 0), saving does nothing and the dialog stays on Yes.
TEST_F(MenuTest, TheSaveEntryActsOnlyWhenItsDialogCloses) {
  M().confirmState = 1;
  M().confirmDone = 0;
  testing::internal::CaptureStderr();
  SaveAndQuitToTitle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(S().sceneState, 2);
  EXPECT_EQ(M().confirmState, 1);
}

// --- The description column --------------------------------------------------------

std::string Repeat(char c, int n) { return std::string(n, c); }

// Every description line is first set to " ". Pages 0, 1 and 7 have nothing to describe, so the
// blank is all they get.
TEST_F(MenuTest, TheDescriptionIsBlankedFirst) {
  for (auto& line : M().descLines) std::strcpy(line, "old text");
  for (int page : {0, 1, 7}) {
    SetDescription(2, page);
    for (const auto& line : M().descLines) EXPECT_STREQ(line, " ") << page;
  }
}

// An offer's eight text lines are copied line by line. A line is cut to 127 characters plus its
// end, so a row of 256 'x' with no end comes out as 127 of them. An empty line stays "", unlike
// the blank " ".
TEST_F(MenuTest, ShopDescriptionsAreTheOffersLinesCutToTheColumn) {
  ShopRow& row = M().shopList[4];
  std::strcpy(row.text[0], "First line");
  std::strcpy(row.text[7], "Last line");
  std::memset(row.text[2], 'x', sizeof row.text[2]);  // no end in 256 bytes
  SetDescription(4, 2);
  EXPECT_STREQ(M().descLines[0], "First line");
  EXPECT_STREQ(M().descLines[1], "");
  EXPECT_EQ(std::string(M().descLines[2]), Repeat('x', 127)) << "cut to the line, with its end";
  EXPECT_STREQ(M().descLines[7], "Last line");
  // Slots beyond the list leave the column blank.
  for (int index : {-1, 55, 400}) {
    SetDescription(index, 2);
    EXPECT_STREQ(M().descLines[0], " ") << index;
  }
}

// Writes `text` into the level-up row `row` from line `line` on, one
// character per number, without an end mark of its own.
void PutLevelUpText(int row, int line, const std::string& text) {
  int32_t* at = &game.menu.levelUpText[row][line][0];
  // Each character is stored as one number, sign-extended through signed char.
  for (size_t i = 0; i < text.size(); ++i) at[i] = static_cast<signed char>(text[i]);
}

TEST_F(MenuTest, LevelUpLinesOfThirtyTwoCharactersRunOn) {
  PutLevelUpText(2, 0, "short");
  PutLevelUpText(2, 1, Repeat('a', 32) + "bb");  // line 1 full, running into line 2
  PutLevelUpText(2, 3, Repeat('c', 32) + Repeat('d', 32) + Repeat('e', 32) + Repeat('f', 32));
  SetDescription(2, 3);
  EXPECT_STREQ(M().descLines[0], "short");
  EXPECT_EQ(std::string(M().descLines[1]), Repeat('a', 32) + "bb");
  EXPECT_STREQ(M().descLines[2], "bb");
  // Four full lines make 128 characters: the column line keeps 127 and its end.
  EXPECT_EQ(std::string(M().descLines[3]), (Repeat('c', 32) + Repeat('d', 32) + Repeat('e', 32) +
                                            Repeat('f', 31)));
  EXPECT_EQ(std::string(M().descLines[6]), Repeat('f', 32));
  EXPECT_STREQ(M().descLines[7], "");
}

TEST_F(MenuTest, LevelUpTextsStopAtTheEndOfTheirRow) {
  // The last row full to its last line: nothing is read past it.
  const int last = LEVEL_UP_TEXT_ROWS - 1;
  PutLevelUpText(last, 0, Repeat('z', 8 * 32));
  SetDescription(last, 3);
  EXPECT_EQ(std::string(M().descLines[7]), Repeat('z', 32));
  EXPECT_EQ(std::string(M().descLines[6]), Repeat('z', 64));
  EXPECT_EQ(std::string(M().descLines[0]), Repeat('z', 127));
  // Row 3 full, row 4 full: the description of row 3 does not run into row 4.
  PutLevelUpText(3, 0, Repeat('p', 8 * 32));
  PutLevelUpText(4, 0, Repeat('q', 8 * 32));
  SetDescription(3, 3);
  EXPECT_EQ(std::string(M().descLines[7]), Repeat('p', 32));
  // Row indices −1 and the row count are outside the table, so the column stays blank.
  for (int index : {-1, LEVEL_UP_TEXT_ROWS}) {
    SetDescription(index, 3);
    EXPECT_STREQ(M().descLines[0], " ") << index;
  }
}

// With the list open, the index goes through availableWorkList, but only below availableWorkCount.
// With the list closed, it picks the assistant's work. Work 4's second line has no end of its own
// and stops at the empty third line.
TEST_F(MenuTest, WorkDescriptionsFollowTheListOrTheAssistant) {
  std::strcpy(M().workText[4][0], "Work four");
  std::strcpy(M().workText[15][0], "Day off");
  std::memcpy(M().workText[4][1], Repeat('w', 32).c_str(), 32);  // no end of its own
  M().availableWorkList[0] = 15;
  M().availableWorkList[1] = 4;
  M().availableWorkList[2] = 4;  // left behind past the count
  M().availableWorkCount = 2;
  M().assistantWork[0] = 4;
  M().assistantWork[1] = 15;

  struct Case {
    int listOpen, index;
    const char* line0;
  };
  const Case cases[] = {
      {0, 0, "Work four"}, {0, 1, "Day off"}, {1, 0, "Day off"}, {1, 1, "Work four"},
      {1, 2, " "},  // past the list
      {0, 2, " "},  {1, -1, " "},
  };
  for (const Case& c : cases) {
    // What an earlier, longer description left in the column must not show.
    for (auto& line : M().descLines) std::memset(line, 'o', sizeof line - 1);
    M().workListOpen = c.listOpen;
    SetDescription(c.index, 4);
    EXPECT_STREQ(M().descLines[0], c.line0) << c.listOpen << " " << c.index;
    if (std::strcmp(c.line0, "Work four") == 0) {
      EXPECT_EQ(std::string(M().descLines[1]), Repeat('w', 32));
    }
  }
  // A work id outside the table describes nothing.
  M().assistantWork[0] = 16;
  M().workListOpen = 0;
  SetDescription(0, 4);
  EXPECT_STREQ(M().descLines[0], " ");
}

// With the list open, the index goes through ownedSkillList below ownedSkillCount; with it closed,
// it goes through equippedSkills. A full line runs on into the next line of the same skill. The
// skill's last line stops at its end instead of running into skill 12.
TEST_F(MenuTest, SkillDescriptionsRunOnWithinTheirSkill) {
  std::strcpy(M().skillText[11][0], "More NP");
  std::memcpy(M().skillText[11][1], Repeat('s', 32).c_str(), 32);
  std::strcpy(M().skillText[11][2], "tail");
  std::memcpy(M().skillText[11][7], Repeat('t', 32).c_str(), 32);  // the skill's last line, full
  std::strcpy(M().skillText[12][0], "next skill");
  M().ownedSkillList[0] = 11;
  M().ownedSkillList[1] = NO_SKILL;
  M().ownedSkillList[2] = -1;
  M().ownedSkillCount = 2;
  M().equippedSkills[0] = 11;
  M().equippedSkills[1] = NO_SKILL;

  M().skillListOpen = 1;
  SetDescription(0, 5);
  EXPECT_STREQ(M().descLines[0], "More NP");
  EXPECT_EQ(std::string(M().descLines[1]), Repeat('s', 32) + "tail");
  EXPECT_STREQ(M().descLines[2], "tail");
  EXPECT_EQ(std::string(M().descLines[7]), Repeat('t', 32)) << "not into the next skill";

  M().skillListOpen = 0;
  SetDescription(0, 5);
  EXPECT_STREQ(M().descLines[0], "More NP");

  struct Case {
    int listOpen, index;
  };
  // Index 2 is past the owned count of 2, and 64, 3 and −1 are outside their lists, so each leaves
  // the column blank.
  for (const Case& c : {Case{1, 2}, Case{1, 64}, Case{0, 3}, Case{0, -1}}) {
    M().skillListOpen = c.listOpen;
    SetDescription(c.index, 5);
    EXPECT_STREQ(M().descLines[0], " ") << c.listOpen << " " << c.index;
  }
  // Skill id 70 is within the owned count but outside the skill text table, so the column stays
  // blank.
  M().ownedSkillList[2] = 70;  // an id outside the table
  M().ownedSkillCount = 3;
  M().skillListOpen = 1;
  SetDescription(2, 5);
  EXPECT_STREQ(M().descLines[0], " ");
}

}  // namespace
