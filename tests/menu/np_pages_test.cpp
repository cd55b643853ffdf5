/*
 * Tests three menu pages paid for or set with NP: the level-up page, the assistants' work page and
 * the skill slot page. Each fixture builds on PageTest, seeds MenuState (and for two pages a text
 * table written to the scratch folder), then drives the page's Update function one frame at a time
 * through RunFrame with Keys counts for how long each key has been held. Results are read back
 * from MenuState, from the sounds played and from the message rows shown. The draw tests clear the
 * fake backend's recorded draws, call the page's Draw function and compare pictures, tiles, texts,
 * positions and colours. A confirm dialog is never drawn or answered through keys: a test opens it
 * with Decide, then writes confirmState and confirmDone as the dialog would.
 */
#include "menu/np_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/tables/data_tables.h"
#include "page_test_support.h"

namespace {

// Item numbers of the six level-up entries in entry order: entry e shows item FACE_ITEMS[e], and
// SetUp puts it in group e + 1.
const int FACE_ITEMS[6] = {16, 21, 26, 40, 60, 38};

// Keeps only the TEXT draws, in the order they were made, so a test can compare the whole sequence
// of strings with an expected list.
std::vector<DrawCall> Texts(const RecordingBackend& fake) {
  std::vector<DrawCall> out;
  for (const DrawCall& d : fake.draws)
    if (d.kind == DrawCall::TEXT) out.push_back(d);
  return out;
}

// --- Level-up -------------------------------------------------------------

// Items 16..19 are group 1, the six face items belong to groups 1..6, and
// every item starts at level 1.
class LevelUpPageTest : public PageTest {
 protected:
  // Every item first goes to level 1 and group 7, so that only the items named below belong to
  // groups 1..6 and nothing else is raised with them.
  void SetUp() override {
    PageTest::SetUp();
    MenuState& m = game.menu;
    for (ItemRow& item : m.itemRows) {
      item.level = 1;
      item.group = 7;
    }
    for (int i = 0; i < 6; ++i) m.itemRows[FACE_ITEMS[i]].group = i + 1;
    // Entry 0 shows item 16, so raising its group moves four items at once, as the Yes test checks
    // on 16..19.
    for (int item = 16; item <= 19; ++item) m.itemRows[item].group = 1;
  }
  void Frame(Keys k = {}) { RunFrame(UpdateLevelUpPage, k); }
  // Decide on the cursor's entry, then Yes.
  void Raise() {
    // On this page a Decide held for two frames opens the confirm dialog (confirmState 2); the
    // next lines then play its Yes answer.
    Frame({.decide = 2});
    ASSERT_EQ(game.menu.confirmState, 2);
    game.menu.confirmState = 1;
    game.menu.confirmDone = 1;
    // Sounds and messages from opening the dialog are cleared so that the checks see only what the
    // answering frame did.
    fake->soundLog.clear();
    ClearMessage();
    Frame();
  }
};

// The cases fix the price rule: group 1 costs 400, 1200, 2400 and 4800 at levels 1..4, factors in
// the ratio 1 : 3 : 6 : 12. Levels 0 and below cost 0, while level 9 costs the same as level 4.
// Groups 4, 5, 6 and 8 have their own bases, e.g. group 5 at level 3 is 3600. Groups 0 and 9 and
// entries outside 0..5 give -1.
TEST_F(LevelUpPageTest, ALevelCostsTheGroupsBaseTimesTheFactorOfTheLevelNow) {
  const struct {
    int entry, level, group;
    double cost;
  } cases[] = {
      {0, 1, 1, 400},  {0, 2, 1, 1200}, {0, 3, 1, 2400}, {0, 4, 1, 4800}, {0, 0, 1, 0},
      {5, 1, 6, 1000}, {3, 2, 4, 1800}, {4, 3, 5, 3600}, {1, 1, 8, 200},
      // A level above the table is priced as level 4; a group the file got
      // wrong and the end of the list have no price.
      {0, 9, 1, 4800}, {0, -2, 1, 0},  {0, 1, 0, -1},   {0, 1, 9, -1},   {6, 1, 1, -1},
      {-1, 1, 1, -1},  {7, 1, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " at level " + std::to_string(c.level));
    int item = LevelUpItem(c.entry);
    // For an entry with no item LevelUpItem gives 0, and the row of item 0 is then left untouched;
    // those cases only check the -1 price.
    if (item != 0) {
      game.menu.itemRows[item].level = c.level;
      game.menu.itemRows[item].group = c.group;
    }
    EXPECT_DOUBLE_EQ(LevelUpCost(c.entry), c.cost);
  }
}

// Enough NP is checked before the top level: with 100 or 4799 NP at level 4 the refusal is row 15,
// and only at 4800 NP does row 16 (the top) appear. At level 3, 5000 NP pays 2400 and leaves 2600.
TEST_F(LevelUpPageTest, YesRaisesTheGroupWhenTheNpSufficeAndTheTopIsNotReached) {
  const struct {
    int np, level;
    bool raised;
    int npAfter, refusalRow;
  } cases[] = {
      {400, 1, true, 0, -1},     {399, 1, false, 399, 15}, {1200, 2, true, 0, -1},
      {5000, 3, true, 2600, -1}, {100, 4, false, 100, 15}, {4799, 4, false, 4799, 15},
      {4800, 4, false, 4800, 16},
  };
  MenuState& m = game.menu;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.np) + " NP at level " + std::to_string(c.level));
    // Items 16..21 are set, so item 21, of group 2, shows that only the entry's own group moves.
    for (int item = 16; item <= 21; ++item) m.itemRows[item].level = c.level;
    game.floor.np = c.np;
    Raise();
    EXPECT_EQ(game.floor.np, c.npAfter);
    for (int item = 16; item <= 19; ++item)
      EXPECT_EQ(m.itemRows[item].level, c.level + (c.raised ? 1 : 0)) << item;
    EXPECT_EQ(m.itemRows[21].level, c.level);  // group 2
    EXPECT_EQ(Played(), c.raised ? std::vector<std::string>{"sound/power09.mp3"}
                                 : std::vector<std::string>{});
    // The dialog flags go back to 0 after an answer, whether the raise happened or was refused.
    EXPECT_EQ(m.confirmState, 0);
    EXPECT_EQ(m.confirmDone, 0);
    ExpectShown(c.raised ? std::vector<int>{} : std::vector<int>{c.refusalRow});
  }
}

// Entry 5 is item 38 of group 6; items 47 and 50 are added to that group. The price comes from
// item 38 at level 1 (1000 NP), and every group-6 item goes up one level from its own level, so
// item 50 goes from 2 to 3. listTop 2 keeps entry 5 inside the window.
TEST_F(LevelUpPageTest, TheTiramisuEntryRaisesEveryItemOfGroup6) {
  MenuState& m = game.menu;
  m.itemRows[47].group = 6;
  m.itemRows[50].group = 6;
  m.itemRows[50].level = 2;
  m.levelCursor = 5;
  m.listTop = 2;
  game.floor.np = 1000;
  Raise();
  EXPECT_EQ(game.floor.np, 0);
  EXPECT_EQ(m.itemRows[38].level, 2);
  EXPECT_EQ(m.itemRows[47].level, 2);
  EXPECT_EQ(m.itemRows[50].level, 3);
  EXPECT_EQ(m.itemRows[16].level, 1);
  EXPECT_EQ(m.itemRows[60].level, 1);
}

// Group 0 has no price, so Yes is refused with row 15 as if the NP did not suffice, and 100000 NP
// stays untouched.
TEST_F(LevelUpPageTest, AGroupWithoutAPriceIsNeverRaisedAndNoLevelPassesTheFactorTable) {
  MenuState& m = game.menu;
  m.itemRows[16].group = 0;  // what the loader makes of a broken group
  game.floor.np = 100000;
  Raise();
  EXPECT_EQ(game.floor.np, 100000);
  EXPECT_EQ(m.itemRows[16].level, 1);
  EXPECT_EQ(m.itemRows[17].level, 1);
  EXPECT_TRUE(Played().empty());
  ExpectShown(std::vector<int>{15});

  // Items of a group at uneven levels (an edited save): none goes past 5,
  // the last level with a price factor.
  m.itemRows[16].group = 1;
  m.itemRows[17].level = 5;
  m.itemRows[18].level = 4;
  // Called directly: item 16 goes from 1 to 2 and item 18 from 4 to 5, while item 17 already at 5
  // stays there.
  RaiseGroupLevel(1);
  EXPECT_EQ(m.itemRows[16].level, 2);
  EXPECT_EQ(m.itemRows[17].level, 5);
  EXPECT_EQ(m.itemRows[18].level, 5);
}

TEST_F(LevelUpPageTest, TheCursorWalksSixEntriesFourAtATime) {
  MenuState& m = game.menu;
  // Moving down, the window starts to slide only when the cursor goes past its fourth row: entries
  // 4 and 5 give tops 1 and 2. The sixth press finds no entry and leaves the cursor at 5.
  const int downTops[6] = {0, 0, 0, 0, 1, 2};  // after reaching entry e
  for (int e = 1; e <= 6; ++e) {
    Frame({.down = 1});
    SCOPED_TRACE(e);
    EXPECT_EQ(m.levelCursor, e < 6 ? e : 5);
    EXPECT_EQ(m.listTop, downTops[e < 6 ? e : 5]);
  }
  // Moving up, the top follows only when the cursor rises above it: from 5 down to 2 the top stays
  // 2, then entries 1 and 0 give 1 and 0.
  const int upTops[6] = {0, 1, 2, 2, 2, 2};
  for (int e = 4; e >= -1; --e) {
    Frame({.up = 1});
    SCOPED_TRACE(e);
    EXPECT_EQ(m.levelCursor, e >= 0 ? e : 0);
    EXPECT_EQ(m.listTop, upTops[e >= 0 ? e : 0]);
  }
  // Five moves each way, ten sounds; a press at either end plays nothing.
  EXPECT_EQ(Played(), std::vector<std::string>(10, "sound/cursor.mp3"));

  // Repeat every 12 frames; nothing moves while the dialog is open.
  Frame({.down = 12});
  // A held key repeats on frames 1, 13, 25 and so on, so frame 12 does nothing and frame 13 moves.
  EXPECT_EQ(m.levelCursor, 0);
  Frame({.down = 13});
  EXPECT_EQ(m.levelCursor, 1);
  // With the dialog open (confirmState 2) the cursor does not take presses.
  m.confirmState = 2;
  Frame({.down = 1});
  EXPECT_EQ(m.levelCursor, 1);

  // The window stays where another page (or the next day) left it while it
  // shows any entry, the cursor in it or not; one past the last entry, as
  // a key held through the slide out of a long shop list leaves it, comes
  // back to the cursor.
  m.confirmState = 0;
  // A top within 0..2 is kept even when the cursor is outside the window, e.g. cursor 0 under top
  // 2. A top outside that range becomes the nearest top that shows the cursor: cursor 4 with top
  // 30 gives 2, and cursor 2 with top -1 gives 0.
  const struct {
    int cursor, top, topAfter;
  } windows[] = {{0, 2, 2}, {5, 0, 0}, {3, 1, 1}, {0, 6, 0}, {5, 6, 2}, {4, 30, 2}, {2, -1, 0}};
  for (const auto& w : windows) {
    m.levelCursor = w.cursor;
    m.listTop = w.top;
    Frame();
    EXPECT_EQ(m.listTop, w.topAfter) << w.cursor << " " << w.top;
    EXPECT_EQ(m.levelCursor, w.cursor);
  }
  // Left above a window, the cursor walks back into it.
  m.levelCursor = 0;
  m.listTop = 2;
  // The cursor enters the window from above at its top row, so the window does not move.
  Frame({.down = 1});
  Frame({.down = 13});
  EXPECT_EQ(m.levelCursor, 2);
  EXPECT_EQ(m.listTop, 2);
  // An out-of-range cursor is put back to entry 0 on the next frame.
  m.levelCursor = 9;  // no such entry
  Frame();
  EXPECT_EQ(m.levelCursor, 0);
}

TEST_F(LevelUpPageTest, ACancelThatAnswersNoAlsoLeavesThePage) {
  MenuState& m = game.menu;
  m.menuCursor = 2;
  m.menuLatch = 1;
  // confirmState 2 together with confirmDone 1 is a dialog already answered No. The Cancel on this
  // frame both clears the answer and leaves the page: message row 4, the latch cleared, and a
  // slide started at offset -760.
  m.confirmState = 2;  // the dialog has just been closed by Cancel
  m.confirmDone = 1;
  Frame({.cancel = 1});
  EXPECT_EQ(m.confirmState, 0);
  EXPECT_EQ(m.confirmDone, 0);
  EXPECT_EQ(m.menuLatch, 0);
  ExpectShown(std::vector<int>{4});
  EXPECT_EQ(m.slideActive, 1);
  EXPECT_EQ(m.slideOffset, -760);

  // Cancel while a dialog stays open does not leave.
  m.slideActive = 0;
  ClearMessage();
  // confirmDone is 0 again after the frame above, so confirmState 1 stands for a dialog still
  // open, and Cancel neither leaves nor shows a message.
  m.confirmState = 1;
  Frame({.cancel = 1});
  EXPECT_EQ(m.slideActive, 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(LevelUpPageTest, RowsShowTheItemNowAndAfterWithStarsByLevel) {
  MenuState& m = game.menu;
  const struct {
    int level, leftStar, rightStar;  // -1: no star
  } cases[] = {{1, -1, 0}, {2, 0, 1}, {3, 1, 2}, {4, 2, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    for (int item : FACE_ITEMS) m.itemRows[item].level = c.level;
    m.listTop = 1;
    m.levelCursor = 2;
    m.pageOffset = -20;
    fake->draws.clear();
    DrawLevelUpPage();
    auto items = fake->DrawsOf("picture/item.png");
    // Four visible rows, each with the item drawn twice: now at x 90 and after at x 190, rows 44
    // pixels apart from y 145.
    ASSERT_EQ(items.size(), 8u);
    for (int i = 0; i < 4; ++i) {
      const int y = 145 + 44 * i;
      EXPECT_EQ(items[2 * i].tile, FACE_ITEMS[1 + i]);
      EXPECT_EQ(items[2 * i].x, 90);
      EXPECT_EQ(items[2 * i].y, y);
      EXPECT_EQ(items[2 * i + 1].tile, FACE_ITEMS[1 + i]);
      EXPECT_EQ(items[2 * i + 1].x, 190);
      EXPECT_EQ(items[2 * i + 1].y, y);
    }
    std::vector<DrawCall> left, right;
    // Stars are told apart by x, the same as their item pictures.
    for (const DrawCall& d : fake->DrawsOf("picture/star.png")) (d.x == 90 ? left : right).push_back(d);
    ASSERT_EQ(left.size(), c.leftStar < 0 ? 0u : 4u);
    ASSERT_EQ(right.size(), c.rightStar < 0 ? 0u : 4u);
    for (const DrawCall& d : left) EXPECT_EQ(d.tile, c.leftStar);
    for (const DrawCall& d : right) EXPECT_EQ(d.tile, c.rightStar);
    auto cursor = fake->DrawsOf("picture/shopcersol.png");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, 86);
    // With listTop 1 and cursor 2 the frame sits on the second visible row (y 189), 4 pixels left
    // of and above its pictures.
    EXPECT_EQ(cursor[0].y, 145 + 44 - 4);
    // The cursor's frame lies over its row's pictures and stars.
    const auto& all = fake->draws;
    const auto frame = std::find_if(all.begin(), all.end(),
                                    [](const DrawCall& d) { return d.picture == "picture/shopcersol.png"; });
    // Nothing drawn after the frame may be on the cursor's row. Before it that row has two items
    // and two stars, or three draws when one star is missing at level 1 or 4.
    for (auto d = frame; d != all.end(); ++d) EXPECT_NE(d->y, 145 + 44) << d->picture << " over the cursor";
    EXPECT_EQ(std::count_if(all.begin(), frame, [](const DrawCall& d) { return d.y == 145 + 44; }),
              c.level == 4 || c.level == 1 ? 3 : 4);
  }

  // The window at its end: two entries and two empty rows.
  m.listTop = 4;
  m.levelCursor = 5;
  fake->draws.clear();
  DrawLevelUpPage();
  EXPECT_EQ(fake->DrawsOf("picture/item.png").size(), 4u);
}

// --- The assistants' work -------------------------------------------------

// Works 0..5 and the day off are free; both assistants have the day off.
class WorkPageTest : public PageTest {
 protected:
  // work.csv gets 16 rows, each a name and "about" followed by empty fields; the DAY_OFF_WORK row
  // is named "Rest". Works 0..5 and 15 are marked free before LoadWorks builds the pool from them
  // in id order.
  void SetUp() override {
    PageTest::SetUp();
    std::string file;
    for (int id = 0; id < 16; ++id)
      file += (id == DAY_OFF_WORK ? std::string("Rest") : "Work " + std::to_string(id)) +
              ",about,,,,,,,\n";
    Write("work.csv", file);
    MenuState& m = game.menu;
    for (int id : {0, 1, 2, 3, 4, 5, 15}) m.workAvailable[id] = 1;
    m.assistantWork[0] = m.assistantWork[1] = DAY_OFF_WORK;
    m.workPageFresh = 1;
    LoadWorks();
  }
  void Frame(Keys k = {}) { RunFrame(UpdateWorkPage, k); }
  // Gives assistant `who` the work on row `entry` of the free list.
  void Give(int who, int entry) {
    MenuState& m = game.menu;
    if (m.assistantCursor != who) Frame(who == 1 ? Keys{.down = 1} : Keys{.up = 1});
    Frame({.decide = 1});
    ASSERT_EQ(m.workListOpen, 1);
    for (int i = 0; i < entry; ++i) Frame({.down = 1});
    ASSERT_EQ(m.workCursor, entry);
    Frame({.decide = 1});
    ASSERT_EQ(m.workListOpen, 0);
  }
  // The pool as LoadWorks or a choice last built it: the first availableWorkCount ids of
  // availableWorkList.
  std::vector<int> Pool() const {
    const MenuState& m = game.menu;
    return std::vector<int>(m.availableWorkList, m.availableWorkList + m.availableWorkCount);
  }
};

TEST_F(WorkPageTest, AWorkIsWithOneAssistantOrInThePoolAndTheDayOffWithAnyone) {
  MenuState& m = game.menu;
  // Choosing work 2 takes it out of the pool and resets the list cursor and window top to 0.
  Give(0, 2);
  EXPECT_EQ(m.assistantWork[0], 2);
  EXPECT_EQ(m.workAvailable[2], 0);
  EXPECT_EQ(Pool(), (std::vector<int>{0, 1, 3, 4, 5, 15}));
  EXPECT_EQ(m.workCursor, 0);
  EXPECT_EQ(m.listTop, 0);

  // Entry 2 of the pool {0, 1, 3, ...} is work 3.
  Give(1, 2);  // now work 3
  EXPECT_EQ(m.assistantWork[1], 3);
  EXPECT_EQ(Pool(), (std::vector<int>{0, 1, 4, 5, 15}));

  // A new work for assistant 1 sends 3 back to the pool.
  Give(1, 0);
  EXPECT_EQ(m.assistantWork[1], 0);
  EXPECT_EQ(Pool(), (std::vector<int>{1, 3, 4, 5, 15}));

  // The day off for both: it never leaves the pool.
  Give(0, 4);  // 1, 3, 4, 5, the day off
  Give(1, 5);  // 1, 2, 3, 4, 5, the day off
  EXPECT_EQ(m.assistantWork[0], DAY_OFF_WORK);
  EXPECT_EQ(m.assistantWork[1], DAY_OFF_WORK);
  EXPECT_EQ(Pool(), (std::vector<int>{0, 1, 2, 3, 4, 5, 15}));
  EXPECT_EQ(m.workAvailable[DAY_OFF_WORK], 1);
}

TEST_F(WorkPageTest, TheAssistantsAndTheListTakeTheirOwnPresses) {
  MenuState& m = game.menu;
  const struct {
    const char* what;
    int listOpen;
    Keys keys;
    int assistant, listOpenAfter, workCursor;
    std::vector<std::string> sounds;
  } cases[] = {
      {"down to assistant 1", 0, {.down = 1}, 1, 0, 0, {"sound/cursor.mp3"}},
      {"no assistant below 1", 0, {.down = 13}, 1, 0, 0, {}},
      {"up to assistant 0", 0, {.up = 13}, 0, 0, 0, {"sound/cursor.mp3"}},
      {"no assistant above 0", 0, {.up = 1}, 0, 0, 0, {}},
      {"Decide on its second frame does nothing", 0, {.decide = 2}, 0, 0, 0, {}},
      {"a fresh Decide opens the list only", 0, {.decide = 1}, 0, 1, 0, {"sound/yes.mp3"}},
      {"down every 6 frames", 1, {.down = 7}, 0, 1, 1, {"sound/cursor.mp3"}},
      {"not between", 1, {.down = 4}, 0, 1, 1, {}},
      {"up on the 12-frame beat", 1, {.up = 1}, 0, 1, 0, {"sound/cursor.mp3"}},
      {"cancel closes the list", 1, {.cancel = 1}, 0, 0, 0, {"sound/no.mp3"}},
  };
  // The cases run in order on one page, each starting where the one before stopped; listOpen
  // checks that chain.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(m.workListOpen, c.listOpen);
    fake->soundLog.clear();
    Frame(c.keys);
    EXPECT_EQ(m.assistantCursor, c.assistant);
    EXPECT_EQ(m.workListOpen, c.listOpenAfter);
    EXPECT_EQ(m.workCursor, c.workCursor);
    EXPECT_EQ(Played(), c.sounds);
  }
  EXPECT_EQ(m.assistantWork[0], DAY_OFF_WORK);
}

// Down repeats every six frames in the list (1, 7, ..., 55), ten moves over a list of seven, so
// the cursor stops on entry 6. With six visible rows, that scrolls the top to 1. Up over 31 frames
// moves six times back to 0.
TEST_F(WorkPageTest, HoldingDownInTheListStopsOnTheLastWorkAndScrollsPastRow6) {
  MenuState& m = game.menu;
  Frame({.decide = 1});
  for (int frame = 1; frame <= 60; ++frame) Frame({.down = frame});
  EXPECT_EQ(m.workCursor, 6);
  EXPECT_EQ(m.listTop, 1);
  // Up: frames 1, 7, 13, ...; the window follows at its top row.
  for (int frame = 1; frame <= 31; ++frame) Frame({.up = frame});
  EXPECT_EQ(m.workCursor, 0);
  EXPECT_EQ(m.listTop, 0);

  // Cancel in the list also resets its cursor and window top to 0.
  m.workCursor = 6;
  m.listTop = 1;
  Frame({.cancel = 1});
  EXPECT_EQ(m.workCursor, 0);
  EXPECT_EQ(m.listTop, 0);
}

// With the list closed, Cancel leaves the page with the same slide as the level-up page.
TEST_F(WorkPageTest, CancelWhileChoosingAnAssistantLeavesThePage) {
  Frame({.cancel = 1});
  EXPECT_EQ(game.menu.slideActive, 1);
  EXPECT_EQ(game.menu.slideOffset, -760);
}

TEST_F(WorkPageTest, AnEmptyPoolOrAStrayWorkWritesNowhere) {
  MenuState& m = game.menu;
  // With nothing free the list still opens, but Down and Decide find no entry: no cursor move, and
  // no work given.
  for (int32_t& free : m.workAvailable) free = 0;  // a broken save
  LoadWorks();
  ASSERT_EQ(m.availableWorkCount, 0);
  Frame({.decide = 1});
  Frame({.down = 1});
  Frame({.decide = 1});
  EXPECT_EQ(m.workCursor, 0);
  EXPECT_EQ(m.assistantWork[0], DAY_OFF_WORK);
  EXPECT_EQ(m.workListOpen, 1);

  // A work number outside the table: it is not handed back to a pool it
  // never came from, and the assistant still gets the new work.
  m.workAvailable[4] = 1;
  LoadWorks();
  m.assistantWork[0] = 40;
  m.workCursor = 5;  // beyond the list that shrank
  Frame({.decide = 1});
  EXPECT_EQ(m.assistantWork[0], 4);
  EXPECT_EQ(m.workAvailable[4], 0);
  EXPECT_EQ(Pool(), std::vector<int>{});
}

TEST_F(WorkPageTest, TheHalfNotBeingChosenIsGrey) {
  MenuState& m = game.menu;
  const Color black = MakeColor(0, 0, 0), grey = MakeColor(128, 128, 128);
  // Work 3 is with assistant 1, so the pool is 0, 1, 2, 4, 5, 15 and the window from top 1 shows
  // five rows.
  m.assistantWork[1] = 3;
  m.workAvailable[3] = 0;
  LoadWorks();  // 0, 1, 2, 4, 5, 15
  m.assistantCursor = 1;
  for (int open = 0; open <= 1; ++open) {
    SCOPED_TRACE(open);
    m.workListOpen = open;
    m.workCursor = 2;
    m.listTop = 1;
    m.pageOffset = 10;
    fake->draws.clear();
    DrawWorkPage();
    // Whichever half takes the presses is black; the other is grey (128, 128, 128).
    const Color list = open ? black : grey, assistants = open ? grey : black;
    struct Text {
      std::string utf8;
      int x, y;
      Color color;
      int font = game.shell.fontGame18;
    };
    // List rows are drawn first, about 23 pixels apart from y 201. The arrow at x 118 marks cursor
    // entry 2, the second row shown, and it is drawn only while the list is open.
    std::vector<Text> expected = {{"Work 1", 134, 201, list}, {"Work 2", 134, 225, list}};
    if (open) expected.push_back({"→", 118, 225, list});
    expected.push_back({"Work 4", 134, 248, list});
    expected.push_back({"Work 5", 134, 271, list});
    expected.push_back({"Rest", 134, 295, list});
    // Then the assistants in 16-point names and 18-point works. Assistant 0's day off is written
    // with its own fixed text, not the file's "Rest", and the arrow for assistant 1 appears only
    // while the list is closed.
    expected.push_back({"ジュレ：", 126, 106, assistants, game.shell.fontGame16});
    expected.push_back({"ゲラーレ：", 126, 154, assistants, game.shell.fontGame16});
    expected.push_back({"今日はお休み", 134, 124, assistants});
    expected.push_back({"Work 3", 134, 172, assistants});
    if (!open) expected.push_back({"→", 118, 172, assistants});
    auto texts = Texts(*fake);
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(expected[i].utf8);
      EXPECT_EQ(Utf8Of(texts[i].text), expected[i].utf8);
      EXPECT_EQ(texts[i].x, expected[i].x);
      EXPECT_EQ(texts[i].y, expected[i].y);
      EXPECT_EQ(texts[i].color, expected[i].color);
      EXPECT_EQ(texts[i].font, expected[i].font);
    }
  }
}

// The two assistants' names and works are four lines stacked in two bands:
// a text is as tall as its font's size, and no line may reach into the next
// (the name used to sit two pixels into the work below it).
TEST_F(WorkPageTest, TheAssistantsLinesDoNotOverlap) {
  MenuState& m = game.menu;
  m.assistantWork[0] = DAY_OFF_WORK;
  m.assistantWork[1] = 3;
  m.workAvailable[3] = 0;
  LoadWorks();
  DrawWorkPage();
  // With the y values drawn here, 106 + 16 ≤ 124, 124 + 18 ≤ 154, 154 + 16 ≤ 172, and 172 + 18 =
  // 190 ≤ 201.
  const std::vector<std::string> order = {"ジュレ：", "今日はお休み", "ゲラーレ：", "Work 3"};
  std::vector<DrawCall> lines;
  for (const std::string& utf8 : order)
    for (const DrawCall& t : Texts(*fake))
      if (Utf8Of(t.text) == utf8) lines.push_back(t);
  ASSERT_EQ(lines.size(), order.size());
  // A line's height is taken from its font: 16 for fontGame16, 18 otherwise.
  auto height = [&](const DrawCall& t) { return t.font == game.shell.fontGame16 ? 16 : 18; };
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_LE(lines[i].y + height(lines[i]), lines[i + 1].y) << "runs into " << order[i + 1];
  }
  // The last work stays above the list, which starts at y 201.
  EXPECT_LE(lines.back().y + height(lines.back()), 201);
}

// --- The skill slots ------------------------------------------------------

// Skills 0..9 cost 100 x (id + 1) NP; skill 5 costs 500 and skill 6 900.
class SkillPageTest : public PageTest {
 protected:
  // skill.csv gets ten rows of name, price and "about"; skill 6 costs 900 instead of 700. All
  // three slots start at NO_SKILL. NO_SKILL is marked owned, which gives the stock its "remove
  // skill" entry, listed after the real skills.
  void SetUp() override {
    PageTest::SetUp();
    std::string file;
    for (int id = 0; id < 10; ++id) {
      int np = id == 6 ? 900 : 100 * (id + 1);
      file += "Skill " + std::to_string(id) + "," + std::to_string(np) + ",about,,,,,,,\n";
    }
    Write("skill.csv", file);
    MenuState& m = game.menu;
    for (int32_t& slot : m.equippedSkills) slot = NO_SKILL;
    m.skillOwned[NO_SKILL] = 1;
    m.skillPageFresh = 1;
    LoadSkills();
  }
  void Frame(Keys k = {}) { RunFrame(UpdateSkillPage, k); }
  // Chooses stock entry `entry` for the slot under the cursor and answers.
  void Choose(int entry, bool yes = true) {
    MenuState& m = game.menu;
    Frame({.decide = 2});
    ASSERT_EQ(m.skillListOpen, 1);
    for (int i = 0; i < entry; ++i) Frame({.down = 1});
    ASSERT_EQ(m.skillCursor, entry);
    Frame({.decide = 2});
    ASSERT_EQ(m.confirmState, 2);
    m.confirmState = yes ? 1 : 2;
    m.confirmDone = 1;
    fake->soundLog.clear();
    ClearMessage();
    Frame();
  }
  // The stock as LoadSkills or a choice last built it, in id order with NO_SKILL last.
  std::vector<int> Stock() const {
    const MenuState& m = game.menu;
    return std::vector<int>(m.ownedSkillList, m.ownedSkillList + m.ownedSkillCount);
  }
};

TEST_F(SkillPageTest, AnEmptySlotTakesASkillAndTakingItOutRefundsFourFifths) {
  MenuState& m = game.menu;
  m.skillOwned[4] = 1;  // 500 NP
  LoadSkills();
  game.floor.np = 500;
  m.skillSlotCursor = 1;
  // Skill 4 costs 500: the NP go to 0, the skill leaves the stock, and rows 33..35 are shown.
  Choose(0);
  EXPECT_EQ(game.floor.np, 0);
  EXPECT_EQ(m.equippedSkills[1], 4);
  EXPECT_EQ(m.skillOwned[4], 0);
  EXPECT_EQ(Stock(), std::vector<int>{NO_SKILL});
  EXPECT_EQ(m.skillListOpen, 0);
  EXPECT_EQ(Played(), std::vector<std::string>{"sound/yes.mp3"});
  ExpectShown((std::vector<int>{33, 34, 35}));

  // Removing gives back 400 of the 500 and returns skill 4 to the stock. NO_SKILL stays owned, so
  // "remove skill" is never used up.
  Choose(0);  // "remove skill"
  EXPECT_EQ(game.floor.np, 400);
  EXPECT_EQ(m.equippedSkills[1], NO_SKILL);
  EXPECT_EQ(m.skillOwned[4], 1);
  EXPECT_EQ(m.skillOwned[NO_SKILL], 1);
  EXPECT_EQ(Stock(), (std::vector<int>{4, NO_SKILL}));
}

TEST_F(SkillPageTest, ASwapIsWeighedAgainstTheOldSkillsFullValue) {
  const struct {
    int np, old, chosen;  // skill ids; 4 costs 500, 6 costs 900, 63 nothing
    bool swapped;
    int npAfter;
  } cases[] = {
      {500, NO_SKILL, 4, true, 0},
      {499, NO_SKILL, 4, false, 499},
      // The refund is 80 % while the test allows the full value: the swap
      // may end below 0 NP, by at most a fifth of the old skill (kept).
      {400, 4, 6, true, -100},
      {399, 4, 6, false, 399},
      {0, 4, NO_SKILL, true, 400},
  };
  MenuState& m = game.menu;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.np) + " NP, " + std::to_string(c.old) + " for " +
                 std::to_string(c.chosen));
    // Each case starts with no real skill owned but the chosen one, so the stock holds it at entry
    // 0.
    for (int id = 0; id < NO_SKILL; ++id) m.skillOwned[id] = 0;
    m.skillOwned[c.chosen] = 1;
    m.equippedSkills[0] = c.old;
    LoadSkills();
    game.floor.np = c.np;
    m.skillSlotCursor = 0;
    m.skillListOpen = 0;
    Choose(0);
    EXPECT_EQ(game.floor.np, c.npAfter);
    EXPECT_EQ(m.equippedSkills[0], c.swapped ? c.chosen : c.old);
    if (c.old != NO_SKILL) {
      EXPECT_EQ(m.skillOwned[c.old], c.swapped ? 1 : 0);
    }
    EXPECT_EQ(m.skillOwned[c.chosen], c.swapped && c.chosen != NO_SKILL ? 0 : 1);
    EXPECT_EQ(m.skillListOpen, c.swapped ? 0 : 1);
    EXPECT_EQ(Played(), std::vector<std::string>{c.swapped ? "sound/yes.mp3" : "sound/no.mp3"});
    EXPECT_EQ(m.confirmState, 0);
    EXPECT_EQ(m.confirmDone, 0);
    ExpectShown(c.swapped ? (std::vector<int>{33, 34, 35}) : std::vector<int>{15});
  }
}

TEST_F(SkillPageTest, NoKeepsEverythingAndTheStockStaysOpen) {
  MenuState& m = game.menu;
  m.skillOwned[2] = 1;
  LoadSkills();
  game.floor.np = 1000;
  // No changes no NP, slot or stock, and plays nothing; the stock stays open for another choice,
  // and the next Decide asks again with row 36.
  Choose(0, false);
  EXPECT_EQ(game.floor.np, 1000);
  EXPECT_EQ(m.equippedSkills[0], NO_SKILL);
  EXPECT_EQ(m.skillListOpen, 1);
  EXPECT_EQ(m.confirmState, 0);
  EXPECT_TRUE(Played().empty());
  ClearMessage();
  Frame({.decide = 2});
  EXPECT_EQ(m.confirmState, 2);
  ExpectShown(std::vector<int>{36});
}

TEST_F(SkillPageTest, TheSlotsAndTheStockTakeTheirOwnPresses) {
  MenuState& m = game.menu;
  // Nine skills plus "remove skill" make a stock of ten.
  for (int id = 0; id < 9; ++id) m.skillOwned[id] = 1;
  LoadSkills();  // nine skills and "remove skill"
  const struct {
    const char* what;
    Keys keys;
    int slot, listOpen, cursor, listTop;
    std::vector<std::string> sounds;
  } cases[] = {
      {"down a slot", {.down = 1}, 1, 0, 0, 0, {"sound/cursor.mp3"}},
      {"down again", {.down = 13}, 2, 0, 0, 0, {"sound/cursor.mp3"}},
      {"no slot below 2", {.down = 1}, 2, 0, 0, 0, {}},
      {"Decide on its first frame does nothing", {.decide = 1}, 2, 0, 0, 0, {}},
      {"Decide opens the stock only", {.decide = 2}, 2, 1, 0, 0, {"sound/yes.mp3"}},
      {"down every 6 frames", {.down = 7}, 2, 1, 1, 0, {"sound/cursor.mp3"}},
      {"not between", {.down = 3}, 2, 1, 1, 0, {}},
      {"up on frame 7 of a hold", {.up = 7}, 2, 1, 0, 0, {"sound/cursor.mp3"}},
      {"cancel closes the stock", {.cancel = 1}, 2, 0, 0, 0, {"sound/no.mp3"}},
      {"up a slot", {.up = 1}, 1, 0, 0, 0, {"sound/cursor.mp3"}},
  };
  // As on the work page, the cases chain: each press starts from the state the one before left.
  // Down at frame 13 repeats for the slots.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake->soundLog.clear();
    Frame(c.keys);
    EXPECT_EQ(m.skillSlotCursor, c.slot);
    EXPECT_EQ(m.skillListOpen, c.listOpen);
    EXPECT_EQ(m.skillCursor, c.cursor);
    EXPECT_EQ(m.listTop, c.listTop);
    EXPECT_EQ(Played(), c.sounds);
    EXPECT_EQ(m.confirmState, 0);
  }

  // Holding Down walks the stock of ten to its end, seven rows at a time.
  Frame({.decide = 2});
  // Frames 1, 7, ..., 79 are fourteen moves, so the cursor stops on entry 9. With seven visible
  // rows, that gives top 3; holding Up brings both back to 0.
  for (int frame = 1; frame <= 80; ++frame) Frame({.down = frame});
  EXPECT_EQ(m.skillCursor, 9);
  EXPECT_EQ(m.listTop, 3);
  for (int frame = 1; frame <= 80; ++frame) Frame({.up = frame});
  EXPECT_EQ(m.skillCursor, 0);
  EXPECT_EQ(m.listTop, 0);

  // The first Cancel closes the stock; the second leaves the page.
  Frame({.cancel = 1});
  Frame({.cancel = 1});
  EXPECT_EQ(m.slideActive, 1);
  EXPECT_EQ(m.slideOffset, -760);
}

TEST_F(SkillPageTest, AnEmptyStockOrAStraySlotWritesNowhere) {
  MenuState& m = game.menu;
  // With nothing owned, not even NO_SKILL, the stock opens empty, and Decide finds no entry to ask
  // about.
  m.skillOwned[NO_SKILL] = 0;  // a broken save
  LoadSkills();
  ASSERT_EQ(m.ownedSkillCount, 0);
  Frame({.decide = 2});
  ASSERT_EQ(m.skillListOpen, 1);
  Frame({.decide = 2});
  EXPECT_EQ(m.confirmState, 0);

  // A slot holding a number outside the table counts as empty.
  m.skillOwned[NO_SKILL] = 1;
  m.skillOwned[1] = 1;  // 200 NP
  LoadSkills();
  // Slot 0 holds 99, outside the ten-row table. A plain frame brings cursor 5 back into the
  // two-entry stock, and the choice of skill 1 costs the full 200 with no refund for 99.
  m.equippedSkills[0] = 99;
  m.skillCursor = 5;  // beyond the stock that shrank
  game.floor.np = 200;
  Frame();
  EXPECT_EQ(m.skillCursor, 0);
  Frame({.decide = 2});
  m.confirmState = 1;
  m.confirmDone = 1;
  Frame();
  EXPECT_EQ(m.equippedSkills[0], 1);
  EXPECT_EQ(game.floor.np, 0);
  EXPECT_EQ(Stock(), std::vector<int>{NO_SKILL});
}

TEST_F(SkillPageTest, SlotsShowNoSkillAndTheStockEndsAtItsFirstGap) {
  MenuState& m = game.menu;
  const Color black = MakeColor(0, 0, 0), grey = MakeColor(128, 128, 128);
  for (int id = 0; id < 8; ++id) m.skillOwned[id] = 1;
  m.skillOwned[2] = 0;
  m.equippedSkills[1] = 2;
  // Skill 2 is equipped, not owned, so the stock skips it. From top 2 the window shows Skill 3..7
  // and the remove entry.
  LoadSkills();  // 0, 1, 3, 4, 5, 6, 7, remove
  m.skillSlotCursor = 1;
  for (int open = 0; open <= 1; ++open) {
    SCOPED_TRACE(open);
    m.skillListOpen = open;
    m.skillCursor = 4;
    m.listTop = 2;
    fake->draws.clear();
    DrawSkillPage();
    const Color stock = open ? black : grey, slots = open ? grey : black;
    struct Text {
      std::string utf8;
      int x, y;
      Color color;
    };
    std::vector<Text> expected;
    // The arrow is drawn before the rows when the stock is open. At x 108 it marks cursor 4, the
    // third row shown (y 248).
    if (open) expected.push_back({"→", 108, 248, stock});
    const char* names[6] = {"Skill 3", "Skill 4", "Skill 5", "Skill 6", "Skill 7", "スキルをはずす"};
    const int rowY[6] = {201, 225, 248, 271, 295, 318};
    for (int i = 0; i < 6; ++i) expected.push_back({names[i], 124, rowY[i], stock});
    // Slots follow at y 108, 131 and 154; an empty slot reads "No Skill".
    expected.push_back({"No Skill", 124, 108, slots});
    expected.push_back({"Skill 2", 124, 131, slots});
    if (!open) expected.push_back({"→", 108, 131, slots});
    expected.push_back({"No Skill", 124, 154, slots});
    auto texts = Texts(*fake);
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(expected[i].utf8);
      EXPECT_EQ(Utf8Of(texts[i].text), expected[i].utf8);
      EXPECT_EQ(texts[i].x, expected[i].x);
      EXPECT_EQ(texts[i].y, expected[i].y);
      EXPECT_EQ(texts[i].color, expected[i].color);
    }
  }

  // A full window shows seven rows, the seventh at y 342.
  m.listTop = 0;
  fake->draws.clear();
  DrawSkillPage();
  EXPECT_EQ(Texts(*fake)[7].y, 342);
}

}  // namespace
