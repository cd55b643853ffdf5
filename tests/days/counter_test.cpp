/*
 * Tests the shop counter, where the worker serves waiting customers. UpdateCounter runs one frame
 * at a time through RunFrame with the given key states. The tests check counterState moving among
 * 0 (away), 1 (standing at the counter) and 2 (dialog open, floorMode 4), and the cursor choosing
 * one of four places. Selling checks which carried entries an order takes, how sales are priced,
 * how popularity grows, and quest 17's troublemaker charge. Sound checks compare the fake
 * backend's whole soundLog, so any extra or missing sound fails. DrawCounterDialog is checked
 * last.
 */
#include "days/counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets.h"
#include "key_frames.h"
#include "platform/random.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// Each effect appears in the log as a play line followed by a volume line, so one sound is two log
// entries.
const Log kCursor{"PlaySound sound/cursor.mp3 1 1", "SetSoundVolume sound/cursor.mp3 38"};
const Log kNo{"PlaySound sound/no.mp3 1 1", "SetSoundVolume sound/no.mp3 38"};
const Log kCoin{"PlaySound sound/coin06.mp3 1 1", "SetSoundVolume sound/coin06.mp3 38"};
const Log kBeep{"PlaySound sound/beep14.mp3 1 1", "SetSoundVolume sound/beep14.mp3 38"};

// itemCount counts the nonzero products, so Order(16) gives 1 and Order(16, 0, 20) gives 2. Tests
// overwrite used or itemCount afterwards to build malformed places.
CustomerPlace Order(int a, int b = 0, int c = 0) {
  CustomerPlace p;
  p.used = 1;
  p.items[0] = a;
  p.items[1] = b;
  p.items[2] = c;
  p.itemCount = (a != 0) + (b != 0) + (c != 0);
  p.patienceStep = 1;
  return p;
}

// The worker at the counter with the serving dialog open, in quest 1.
// Item 16 sells for 100, item 17 for 200 (group 1), item 20 for 33.
class CounterTest : public ::testing::Test {
 protected:
  // Case loops call SetUp again to restart from a fresh game. The sound log is cleared last so
  // that nothing played during setup is compared.
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadEffects();
    SeedRandom(1);
    game.days.questNumber = 1;
    game.floor.workerX = 1100;
    game.days.counterState = 2;
    game.floor.floorMode = 4;
    ItemRow* rows = game.menu.itemRows;
    for (int i = 0; i < 64; ++i) rows[i].level = 1;
    rows[16].price = 100;
    rows[16].group = 2;
    rows[17].price = 200;
    rows[17].group = 1;
    rows[20].price = 33;
    rows[20].group = 3;
    fake->soundLog.clear();
  }

  // In these tests a key value of 1 is a fresh press, and larger values are the frames a key has
  // been held.
  void Frame(Keys k = {}) { RunFrame(UpdateCounter, k); }

  // The worker carries these items, entries 0 up.
  void Carry(std::vector<int> kinds) {
    // Entry i gets used 1 and slot i, so CarriedUsed reports the indices of the entries still
    // held.
    for (size_t i = 0; i < kinds.size(); ++i)
      game.floor.carriedItems[i] = CarriedItem{1, kinds[i], static_cast<int32_t>(i)};
  }
  std::vector<int> CarriedUsed() const {
    std::vector<int> out;
    for (const CarriedItem& e : game.floor.carriedItems)
      if (e.used == 1) out.push_back(e.slot);
    return out;
  }

  RecordingBackend* fake = nullptr;
};

// ---------------------------------------------------------------- dialog

TEST_F(CounterTest, StandingAtTheCounterReadiesItAndStepsAwayClearIt) {
  struct Case {
    const char* what;
    double workerX;
    int before, after;
  };
  // The counter begins at workerX 1056: 1056 arrives and 1055.5 leaves. An open dialog (state 2)
  // stays open even far away.
  const Case cases[] = {
      {"arrives", 1056, 0, 1},           {"stays", 1200, 1, 1},
      {"leaves", 1055.5, 1, 0},          {"away", 900, 0, 0},
      {"the open dialog stays open", 900, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    game.floor.workerX = c.workerX;
    game.days.counterState = c.before;
    game.floor.floorMode = c.before == 2 ? 4 : 0;
    Frame();
    EXPECT_EQ(game.days.counterState, c.after);
  }
}

// Right opens the dialog with the cursor reset to place 0. Cancel at state 1 leaves the counter
// without a sound.
TEST_F(CounterTest, RightOpensTheDialogOnPlace0AndCancelLeavesTheCounter) {
  game.days.counterState = 1;
  game.floor.floorMode = 0;
  game.days.counterCursor = 3;
  Frame({.right = 5});
  EXPECT_EQ(game.days.counterState, 2);
  EXPECT_EQ(game.floor.floorMode, 4);
  EXPECT_EQ(game.days.counterCursor, 0);

  SetUp();
  game.days.counterState = 1;
  game.floor.floorMode = 0;
  Frame({.cancel = 1});
  EXPECT_EQ(game.days.counterState, 0);
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_TRUE(fake->soundLog.empty());
}

// The dialog acts in the frame it opens: Right and Decide together sell.
TEST_F(CounterTest, TheDialogActsInTheFrameItOpens) {
  // Deciding in the frame the dialog opens sells at once and closes the dialog back to state 1.
  game.days.counterState = 1;
  game.floor.floorMode = 0;
  game.days.customers[0] = Order(16);
  Carry({16});
  Frame({.decide = 1, .right = 1});
  EXPECT_EQ(game.days.questSales, 100);
  EXPECT_EQ(game.days.counterState, 1);
  EXPECT_EQ(game.floor.floorMode, 0);
}

TEST_F(CounterTest, TheCursorWrapsAndCancelClosesTheDialog) {
  struct Case {
    const char* what;
    int cursor;
    Keys keys;
    int cursorAfter, stateAfter;
    Log sounds;
  };
  // The four places 0..3 wrap both ways, and each move plays the cursor sound. A held Down moves
  // again on frame 13 but not on frame 2. A fresh Cancel wins over Up in the same frame, leaving
  // the cursor still and silent, while a held Cancel is ignored.
  const Case cases[] = {
      {"up from 0 wraps to 3", 0, {.up = 1}, 3, 2, kCursor},
      {"up from 2", 2, {.up = 1}, 1, 2, kCursor},
      {"down from 3 wraps to 0", 3, {.down = 1}, 0, 2, kCursor},
      {"down from 1", 1, {.down = 1}, 2, 2, kCursor},
      {"held down repeats on frame 13", 1, {.down = 13}, 2, 2, kCursor},
      {"held down waits on frame 2", 1, {.down = 2}, 1, 2, {}},
      {"cancel closes", 2, {.cancel = 1, .up = 1}, 2, 0, {}},
      {"a held cancel does not", 2, {.cancel = 2}, 2, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    game.days.counterCursor = c.cursor;
    Frame(c.keys);
    EXPECT_EQ(game.days.counterCursor, c.cursorAfter);
    EXPECT_EQ(game.days.counterState, c.stateAfter);
    EXPECT_EQ(game.floor.floorMode, c.stateAfter == 2 ? 4 : 0);
    EXPECT_EQ(fake->soundLog, c.sounds);
  }
}

// ---------------------------------------------------------------- serving

// Each position takes the last carried entry of its product that no earlier
// position has taken.
TEST_F(CounterTest, AnOrderTakesTheLastMatchingCarriedEntries) {
  struct Case {
    const char* what;
    CustomerPlace order;
    std::vector<int> carried;
    std::vector<int> left;  // carried entries still held after the sale
  };
  // In "mixed", order 16, 17, 16 meets carried 17, 16, 17, 16, 20, 16. The first 16 takes index 5,
  // the 17 takes 2 and the second 16 takes 3, leaving 0, 1 and 4.
  const Case cases[] = {
      {"one product", Order(16), {16, 17, 16}, {0, 1}},
      {"held twice over", Order(16, 16), {16, 17, 16, 16}, {0, 1}},
      {"mixed", Order(16, 17, 16), {17, 16, 17, 16, 20, 16}, {0, 1, 4}},
      {"exactly what is ordered", Order(20, 17), {17, 20}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    game.days.customers[1] = c.order;
    game.days.counterCursor = 1;
    Carry(c.carried);
    Frame({.decide = 1});
    EXPECT_EQ(CarriedUsed(), c.left);
    EXPECT_EQ(game.days.customers[1].used, 0);
  }
}

// A product missing from her hands (also one she holds once for two equal
// positions) gives the refusal and changes nothing else.
TEST_F(CounterTest, AnOrderSheCannotCompleteGivesOnlyTheRefusal) {
  struct Case {
    const char* what;
    CustomerPlace order;
    std::vector<int> carried;
    Log sounds;
  };
  CustomerPlace zeroFirst = Order(0, 16);
  zeroFirst.itemCount = 2;
  CustomerPlace noProducts = Order(16);
  noProducts.itemCount = 0;
  CustomerPlace beyondTable = Order(70);
  CustomerPlace empty = Order(16);
  empty.used = 0;
  // A refusal plays only the "no" sound, and sales, popularity, carried items, the place and the
  // open dialog stay as they were. An empty place gives no sound at all. holdDecide must be 1
  // after a refusal.
  const Case cases[] = {
      {"product missing", Order(16, 20), {16, 17}, kNo},
      {"equal products need two entries", Order(16, 16), {16, 17}, kNo},
      {"a position without a product", zeroFirst, {16, 0}, kNo},
      {"an order of nothing", noProducts, {16}, kNo},
      {"a number no item has", beyondTable, {70}, kNo},
      {"nobody at the place", empty, {16}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.customers[2] = c.order;
    d.counterCursor = 2;
    d.questSales = 500;
    Carry(c.carried);
    std::vector<int> carried = CarriedUsed();
    SeedRandom(3);
    Frame({.decide = 1});
    EXPECT_EQ(fake->soundLog, c.sounds);
    EXPECT_EQ(CarriedUsed(), carried);
    EXPECT_EQ(d.customers[2].used, c.order.used);
    EXPECT_EQ(d.questSales, 500);
    EXPECT_EQ(d.popularity, 50);
    EXPECT_EQ(d.tutorialServed, 0);
    EXPECT_EQ(d.counterState, 2);
    EXPECT_EQ(game.floor.floorMode, 4);
    EXPECT_EQ(game.shell.holdDecide, 1);
    // The next draw after the frame is compared with the first draw from seed 3; they match only
    // if the refused frame drew no random number.
    int next = RandomUpTo(1000);
    SeedRandom(3);
    EXPECT_EQ(RandomUpTo(1000), next);
  }
}

// A sale advances tutorialServed from 1 to 2, frees the place and returns to state 1. holdDecide 4
// keeps the same press from acting again.
TEST_F(CounterTest, ASaleEndsTheDialogAndSwallowsThePress) {
  DaysState& d = game.days;
  d.customers[0] = Order(16);
  d.tutorialServed = 1;
  Carry({16});
  Frame({.decide = 1});
  EXPECT_EQ(d.tutorialServed, 2);
  EXPECT_EQ(d.counterState, 1);
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_EQ(game.shell.holdDecide, 4);
  EXPECT_EQ(d.customers[0].used, 0);
  EXPECT_EQ(fake->soundLog, kCoin);
}

// Each product adds price x level factor x order-size factor x the sum of
// the price terms, and the running sales are truncated after each product.
TEST_F(CounterTest, ThePriceOfEachProduct) {
  struct Case {
    const char* what;
    CustomerPlace order;
    int level;
    double groupFactor, saleFactor, workBonus;
    int sales;
  };
  // Two products pay 100 x 1.2 each, 240 in all. "All at once" is 100 x 1.8 x 1.4 x 1.2 = 302.4,
  // truncated to 302, three times. For item 20, 33 x 1.2 = 39.6: the running total becomes 39,
  // then 78.6 truncated to 78, where truncating only once would give 79.
  const Case cases[] = {
      {"one product", Order(16), 1, 1.0, 1.0, 0.0, 100},
      {"two pay 1.2 times", Order(16, 16), 1, 1.0, 1.0, 0.0, 240},
      {"three pay 1.4 times", Order(16, 16, 16), 1, 1.0, 1.0, 0.0, 420},
      {"level 2", Order(16), 2, 1.0, 1.0, 0.0, 130},
      {"level 4", Order(16), 4, 1.0, 1.0, 0.0, 180},
      {"price terms", Order(16), 1, 1.5, 1.2, 0.1, 180},
      {"all at once", Order(16, 16, 16), 4, 1.2, 1.0, 0.0, 3 * 302},  // 302.4 each
      {"truncated after each product", Order(20, 20), 1, 1.0, 1.0, 0.0, 78},  // 39.6 + 39.6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    game.menu.itemRows[16].level = c.level;
    game.floor.groupPriceFactor[2] = c.groupFactor;
    game.floor.salePriceFactor = c.saleFactor;
    game.floor.workSaleBonus = c.workBonus;
    game.days.customers[0] = c.order;
    Carry({16, 16, 16, 20, 20});
    Frame({.decide = 1});
    EXPECT_EQ(game.days.questSales, c.sales);
  }
}

// A level or group outside the tables prices the item by the nearest entry.
TEST_F(CounterTest, ALevelOrGroupOutsideTheTablesStaysInsideThem) {
  game.menu.itemRows[16].level = 9;   // priced as level 5: x2.0
  game.menu.itemRows[20].group = 12;  // priced by group 8's factor
  game.floor.groupPriceFactor[8] = 2.0;
  game.days.customers[0] = Order(16);
  game.days.customers[1] = Order(20);
  Carry({16, 20});
  Frame({.decide = 1});
  EXPECT_EQ(game.days.questSales, 200);
  // The first sale closed the dialog, so it is reopened by hand on place 1 for the second sale.
  game.days.counterState = 2;
  game.days.counterCursor = 1;
  Frame({.decide = 1});
  EXPECT_EQ(game.days.questSales, 200 + 66);
}

TEST_F(CounterTest, PopularityGrowsBySalesUpTo100) {
  struct Case {
    const char* what;
    int popularity, bonus, after;
  };
  // A bonus of -1 never brings the extra point. Because 99 is below 100 it can gain 2 and reach
  // 101, but 100 and above never grow.
  const Case cases[] = {
      {"one more", 50, -1, 51},
      {"two more with the assistants' luck", 50, 10, 52},
      {"99 can reach 101", 99, 10, 101},
      {"100 stays", 100, 10, 100},
      {"above 100 stays", 101, 10, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    game.days.popularity = c.popularity;
    game.floor.workPopularityBonus = c.bonus;
    game.days.customers[0] = Order(16);
    Carry({16});
    Frame({.decide = 1});
    EXPECT_EQ(game.days.popularity, c.after);
  }
}

// With a bonus of 3 the luck holds on draws 0..3 of 0..10.
TEST_F(CounterTest, TheLuckOfTheAssistantsIsOneDraw) {
  for (int draw : {3, 4}) {
    SCOPED_TRACE(draw);
    SetUp();
    uint32_t seed = 1;
    // Seeds are searched until the first RandomUpTo(10) gives the wanted draw, then reseeded so
    // the frame's draw is that value. Draw 3 is within the bonus and gives +2; draw 4 gives +1.
    for (;; ++seed) {
      SeedRandom(seed);
      if (RandomUpTo(10) == draw) break;
    }
    game.floor.workPopularityBonus = 3;
    game.days.customers[0] = Order(16);
    Carry({16});
    SeedRandom(seed);
    Frame({.decide = 1});
    EXPECT_EQ(game.days.popularity, draw <= 3 ? 52 : 51);
  }
}

// In quest 17 selling a group-1 product while a troublemaker waits costs
// 1000 and sends the troublemaker away; the sale itself still counts.
TEST_F(CounterTest, SellingGroup1WhileATroublemakerWaitsCosts1000) {
  struct Case {
    const char* what;
    CustomerPlace order;
    int sales;
    bool troublemakerStays;
  };
  // Group 1 gives 3000 - 1000 + 200 = 2200. Two group-1 products pay 240 each but are charged 1000
  // only once, since the troublemaker has left. The beep comes before the coin.
  const Case cases[] = {
      {"group 1", Order(17), 3000 - 1000 + 200, false},
      {"other groups", Order(16), 3000 + 100, true},
      {"once per troublemaker", Order(17, 17), 3000 + 2 * 240 - 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.questNumber = 17;
    d.questSales = 3000;
    d.customers[0] = c.order;
    d.customers[3] = Order(16);
    d.customers[3].troublemaker = 1;
    Carry({17, 17, 16});
    Frame({.decide = 1});
    EXPECT_EQ(d.questSales, c.sales);
    EXPECT_EQ(d.customers[3].used, c.troublemakerStays ? 1 : 0);
    Log sounds = c.troublemakerStays ? kCoin : kBeep;
    if (!c.troublemakerStays) sounds.insert(sounds.end(), kCoin.begin(), kCoin.end());
    EXPECT_EQ(fake->soundLog, sounds);
  }
}

// ---------------------------------------------------------------- drawing

TEST_F(CounterTest, TheDialogIsDrawnWithItsPointerOnThePlace) {
  // The menu is drawn rotated at (440, 240), and the pointer sits at y 202 + 40 x cursor, e.g. 322
  // for place 3. At state 1 nothing is drawn.
  LoadPictures();
  for (int cursor = 0; cursor < 4; ++cursor) {
    SCOPED_TRACE(cursor);
    fake->draws.clear();
    game.days.counterCursor = cursor;
    DrawCounterDialog();
    auto menu = fake->DrawsOf("picture/menu6.png");
    auto pointer = fake->DrawsOf("picture/pointer2.png");
    ASSERT_EQ(menu.size(), 1u);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(menu[0].kind, DrawCall::IMAGE_ROTATED);
    EXPECT_EQ(menu[0].x, 440);
    EXPECT_EQ(menu[0].y, 240);
    EXPECT_EQ(pointer[0].x, 440);
    EXPECT_EQ(pointer[0].y, 202 + 40 * cursor);
  }
  fake->draws.clear();
  game.days.counterState = 1;
  DrawCounterDialog();
  EXPECT_TRUE(fake->draws.empty());
}

}  // namespace
