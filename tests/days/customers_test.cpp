/*
 * Checks the customer cycle of a shop day: when customers arrive, which place they take, how an
 * order's size class, pattern and products are drawn, how patience runs out, the quest 17
 * troublemaker penalty, and how the customer panel is drawn. Every case starts from the fixture's
 * fresh game on a recording backend and reads back game state, the sound log or recorded draw
 * calls. Draw-dependent cases find a seed with SeedWhere, whose predicate must make the same draws
 * in the same order as the code under test, then seed again with it. Comparing NextDraw afterwards
 * shows how many draws that code made.
 */
#include "days/customers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/random.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// The sound log one door opening leaves, a play and then a volume setting; kBeep is the log of a
// customer leaving unserved or of the penalty. Tests also count arrivals as multiples of
// kDoor.size().
const Log kDoor{"PlaySound sound/open07.mp3 1 1", "SetSoundVolume sound/open07.mp3 38"};
const Log kBeep{"PlaySound sound/beep14.mp3 1 1", "SetSoundVolume sound/beep14.mp3 38"};

// The nth seed from 1 up after which `draws` holds.
uint32_t SeedWhere(const std::function<bool()>& draws, int nth = 1) {
  // Each seed is set before `draws` runs, so the predicate sees that seed's stream from its start,
  // and nth is only counted down when the predicate holds. The generator is left past the
  // predicate's draws, so callers seed again with the result before the code under test. If no
  // seed below one million fits, the test is marked failed and 1 is returned so it still finishes.
  for (uint32_t s = 1; s < 1000000; ++s) {
    SeedRandom(s);
    if (draws() && --nth == 0) return s;
  }
  ADD_FAILURE() << "no seed found";
  return 1;
}

// The next number the generator gives, to compare two generators' states.
int NextDraw() { return RandomUpTo(1000000); }

// Builds a place with a waiting customer: used, items a, b and c with 0 meaning an empty position,
// the given item count and a patience step of 1.
CustomerPlace Waiting(int a, int b = 0, int c = 0, int count = 1) {
  CustomerPlace p;
  p.used = 1;
  p.items[0] = a;
  p.items[1] = b;
  p.items[2] = c;
  p.itemCount = count;
  p.patienceStep = 1;
  return p;
}

// Quest 1 at ten o'clock: arrival base 40, orders of size class 1..3,
// patience of one unit, the three first product families on sale.
class CustomerTest : public ::testing::Test {
 protected:
  // Case loops call SetUp again so that each case begins from this state. With weights 3, 0, 0
  // every weight draw falls below 3, and families 0 to 2 are on sale. The sound log is cleared
  // last so only sounds made by the code under test are compared.
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadEffects();
    SeedRandom(1);
    DaysState& d = game.days;
    d.questNumber = 1;
    d.stages[1].arrivalBase = 40;
    d.stages[1].orderSize = 1;
    d.stages[1].patienceFactor = 1;
    d.hour = 10;
    game.menu.orderWeights[0] = 3;
    for (int i = 0; i < 3; ++i) game.shell.productOnSale[i] = 1;
    fake->soundLog.clear();
  }

  // Counts places whose used flag is 1; with four places the count tops out at 4.
  int UsedPlaces() const {
    int n = 0;
    for (const CustomerPlace& c : game.days.customers) n += c.used == 1;
    return n;
  }

  RecordingBackend* fake = nullptr;
};

// ---------------------------------------------------------------- arrival

TEST_F(CustomerTest, ArrivalIntervalFollowsPopularityBaseAndAssistants) {
  struct Case {
    const char* what;
    int popularity, base;
    double factor;
    int interval;
  };
  // The cases fit base × (150 − popularity) × factor, truncated, then divided by 100, with any
  // result below 2 replaced by 60: 40 × 51 × 1.0 = 2040 gives 20, and 4 × 100 × 0.5 = 200 gives 2.
  const Case cases[] = {
      {"popularity 50", 50, 40, 1.0, 40},
      {"popularity 100", 100, 40, 1.0, 20},
      {"popularity 99 truncates", 99, 40, 1.0, 20},
      {"one assistant on work 1", 50, 40, 0.8, 32},
      {"product truncated before the division", 51, 41, 0.6, 24},  // 2435.4 -> 2435 -> 24
      // An interval that cannot be used brings a customer every second.
      {"popularity 150 gives 0", 150, 40, 1.0, 60},
      {"popularity above 150 gives a negative", 200, 40, 1.0, 60},
      {"tiny base", 100, 1, 1.0, 60},
      {"interval of exactly 1", 50, 1, 1.0, 60},
      {"interval 2, the shortest usable", 50, 4, 0.5, 2},
      {"factor 0", 50, 40, 0.0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.days.popularity = c.popularity;
    game.days.stages[1].arrivalBase = c.base;
    game.floor.workFactor1 = c.factor;
    EXPECT_EQ(CustomerArrivalInterval(), c.interval);
  }
}

TEST_F(CustomerTest, ACustomerComesOneFramePastEachMultipleOfTheIntervalFromNine) {
  struct Case {
    const char* what;
    int hour, dayFrame;
    bool comes;
  };
  // With an interval of 40 a customer comes when dayFrame leaves remainder 1 modulo 40, and only
  // from hour 9 on: frames 1, 41 and 81 bring one, 40 and 42 do not.
  const Case cases[] = {
      {"first frame", 10, 1, true},     {"one past 40", 10, 41, true},
      {"on 40", 10, 40, false},         {"two past 40", 10, 42, false},
      {"nine o'clock", 9, 81, true},    {"before nine", 8, 41, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calling SetUp again clears the place and the sound log left by the previous case.
    SetUp();
    game.days.hour = c.hour;
    game.days.dayFrame = c.dayFrame;
    CheckCustomerArrival();
    EXPECT_EQ(UsedPlaces(), c.comes ? 1 : 0);
    EXPECT_EQ(fake->soundLog, c.comes ? kDoor : Log{});
  }
}

// At popularity 150 or more the interval would be 0 or negative: the game
// goes on and customers keep coming, every other frame.
TEST_F(CustomerTest, AnIntervalTooShortToUseBringsACustomerEverySecond) {
  // Popularity 150 or more, or an arrival base so small that the interval
  // is 1 (nobody would ever come) or 0 (no divisor).
  struct Case {
    int popularity, arrivalBase;
  };
  for (Case c : {Case{150, 40}, Case{151, 40}, Case{400, 40}, Case{50, 1}, Case{50, 0}}) {
    SCOPED_TRACE(std::to_string(c.popularity) + " " + std::to_string(c.arrivalBase));
    SetUp();
    game.days.popularity = c.popularity;
    game.days.stages[game.days.questNumber].arrivalBase = c.arrivalBase;
    EXPECT_EQ(CustomerArrivalInterval(), 60);
    std::vector<int> arrivals;
    // Only dayFrame is advanced; the 200 frames hold exactly four arrivals at interval 60, which
    // just fill the four places, so none is turned away.
    for (int frame = 1; frame <= 200; ++frame) {
      game.days.dayFrame = frame;
      int before = UsedPlaces();
      CheckCustomerArrival();
      if (UsedPlaces() > before) arrivals.push_back(frame);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{1, 61, 121, 181}));
  }
}

// Held on an arrival frame (a dialog opened just then), the clock stands
// still and one customer comes per frame until the places are full.
TEST_F(CustomerTest, HeldOnAnArrivalFrameCustomersComeEveryFrameUntilFull) {
  // dayFrame stays at 41, so every call finds an arrival frame. Each call adds a customer until
  // the four places are taken, and later calls add neither a customer nor a door sound.
  game.floor.floorMode = 4;
  game.days.dayFrame = 41;
  for (int i = 1; i <= 6; ++i) {
    CheckCustomerArrival();
    EXPECT_EQ(UsedPlaces(), i < 4 ? i : 4);
  }
  EXPECT_EQ(fake->soundLog.size(), 4 * kDoor.size());
}

// ---------------------------------------------------------------- places

TEST_F(CustomerTest, WithAllPlacesTakenNobodyComesAndNothingIsDrawn) {
  // Each place holds a different first item, so an overwrite would show.
  for (int k = 0; k < 4; ++k) game.days.customers[k] = Waiting(16 + k);
  SeedRandom(7);
  SpawnCustomer();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(game.days.customers[k].items[0], 16 + k);
  EXPECT_TRUE(fake->soundLog.empty());
  // Seeding 7 again and drawing once gives the generator's first draw; equality means
  // SpawnCustomer drew nothing.
  int next = NextDraw();
  SeedRandom(7);
  EXPECT_EQ(next, NextDraw());
}

TEST_F(CustomerTest, ANewCustomerTakesTheFirstFreePlace) {
  struct Case {
    const char* what;
    CustomerPlace p0, p1;
    int taken;
  };
  // These cases show that a place counts as free when its used flag is 0 or its first item is 0,
  // even if the other is set, and that the free place with the lowest index is taken.
  CustomerPlace leftover = Waiting(0);  // an order with no first product
  CustomerPlace gone = Waiting(20);
  gone.used = 0;
  const Case cases[] = {
      {"all free", CustomerPlace{}, CustomerPlace{}, 0},
      {"first waits", Waiting(16), CustomerPlace{}, 1},
      {"a place left by its customer", gone, Waiting(16), 0},
      {"an order without a first product", Waiting(16), leftover, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.customers[0] = c.p0;
    d.customers[1] = c.p1;
    // A stale patience and troublemaker mark are planted in the place to be taken, so the checks
    // below show that spawning resets them.
    d.customers[c.taken].patience = 500;
    d.customers[c.taken].troublemaker = 1;
    SpawnCustomer();
    const CustomerPlace& p = d.customers[c.taken];
    EXPECT_EQ(p.used, 1);
    EXPECT_EQ(p.patience, 0);
    EXPECT_EQ(p.patienceStep, 1);
    EXPECT_EQ(p.troublemaker, 0);
    EXPECT_EQ(p.itemCount, 1);
    // Kind-1 products lie in 16..27; the reseed test below draws them as 16 + RandomUpTo(11).
    EXPECT_GE(p.items[0], 16);
    EXPECT_LE(p.items[0], 27);
    EXPECT_EQ(fake->soundLog, kDoor);
  }
}

TEST_F(CustomerTest, InQuest17OneCustomerInEightIsATroublemaker) {
  game.days.questNumber = 17;
  game.days.stages[17].orderSize = 1;
  // In quest 17 the first draw of SpawnCustomer decides the mark: a 1 from RandomUpTo(7), one of
  // the eight values 0 to 7, makes a troublemaker. The second customer takes place 1, since place
  // 0 is now used.
  SeedRandom(SeedWhere([] { return RandomUpTo(7) == 1; }));
  SpawnCustomer();
  EXPECT_EQ(game.days.customers[0].troublemaker, 1);
  SeedRandom(SeedWhere([] { return RandomUpTo(7) != 1; }));
  SpawnCustomer();
  EXPECT_EQ(game.days.customers[1].troublemaker, 0);
}

// ---------------------------------------------------------------- orders

// Each case names the size-class draw r (0..2), the weight draw m and, for
// size class 5, the extra draw; the seed is found to give exactly those.
TEST_F(CustomerTest, ThePatternFollowsTheSizeClassAndTheWeightDraw) {
  struct Case {
    const char* what;
    int orderSize, r;
    int w0, w1, w2;
    int m, extra;
    int sizeClass, pattern, count;
    int kinds[3];
  };
  // The size class is orderSize + r − 1, at least 1: orderSize 3 and r 2 give 4. Class 2 gives
  // pattern 1 for m below 3, otherwise 2. Classes 3 and 4 split at 3 and w1 + 3 into patterns 3–5
  // and 6–8. Class 5 gives 9 below w1 + 3, otherwise an extra draw of 0 or 1 picks 10 or 11.
  // Classes 6 and 7 use m itself.
  const Case cases[] = {
      {"class below 1 counts as 1", 0, 0, 3, 0, 0, 0, -1, 1, 0, 1, {1, 0, 0}},
      {"class 1", 1, 1, 3, 0, 0, 2, -1, 1, 0, 1, {1, 0, 0}},
      {"class 2, m below 3", 1, 2, 3, 1, 0, 2, -1, 2, 1, 2, {1, 1, 0}},
      {"class 2, m of 3", 2, 1, 3, 1, 0, 3, -1, 2, 2, 1, {2, 0, 0}},
      {"class 3, m below 3", 2, 2, 3, 2, 2, 2, -1, 3, 3, 3, {1, 1, 1}},
      {"class 3, m below w1 + 3", 3, 1, 3, 2, 2, 4, -1, 3, 4, 2, {2, 1, 0}},
      {"class 3, m from w1 + 3", 3, 1, 3, 2, 2, 5, -1, 3, 5, 1, {3, 0, 0}},
      {"class 4, m below 3", 3, 2, 3, 2, 2, 0, -1, 4, 6, 3, {2, 1, 1}},
      {"class 4, m below w1 + 3", 4, 1, 3, 2, 2, 3, -1, 4, 7, 2, {2, 2, 0}},
      {"class 4, m from w1 + 3", 4, 1, 3, 2, 2, 6, -1, 4, 8, 2, {3, 1, 0}},
      {"class 5, m below w1 + 3", 4, 2, 3, 2, 2, 4, -1, 5, 9, 3, {2, 2, 1}},
      {"class 5, extra 0", 5, 1, 3, 2, 2, 5, 0, 5, 10, 3, {3, 1, 1}},
      {"class 5, extra 1", 5, 1, 3, 2, 2, 6, 1, 5, 11, 2, {3, 2, 0}},
      {"class 6 takes m itself", 6, 1, 10, 5, 0, 7, -1, 6, 7, 2, {2, 2, 0}},
      {"class 7 takes m itself", 6, 2, 10, 5, 0, 3, -1, 7, 3, 3, {1, 1, 1}},
      // A pattern the table lacks keeps the previous shape (set below).
      {"pattern 13 keeps the last order", 6, 1, 10, 5, 0, 13, -1, 6, 13, 2, {1, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.stages[1].orderSize = c.orderSize;
    int* w = game.menu.orderWeights;
    w[0] = c.w0;
    w[1] = c.w1;
    w[2] = c.w2;
    // A previous order of two positions, kinds 1 and 3, is set so the pattern-13 case can show it
    // left unchanged.
    d.orderCount = 2;
    d.orderKinds[0] = 1;
    d.orderKinds[1] = 3;
    d.orderKinds[2] = 0;
    int sum = c.w0 + c.w1 + c.w2;
    // The predicate draws as SpawnCustomer does in quest 1: the size draw 0..2, the weight draw
    // 0..sum − 1, and the extra 0..1 only in the class-5 cases that name one.
    SeedRandom(SeedWhere([&] {
      return RandomUpTo(2) == c.r && RandomUpTo(sum - 1) == c.m &&
             (c.extra < 0 || RandomUpTo(1) == c.extra);
    }));
    SpawnCustomer();
    EXPECT_EQ(d.orderSizeClass, c.sizeClass);
    EXPECT_EQ(d.orderPattern, c.pattern);
    EXPECT_EQ(d.orderCount, c.count);
    EXPECT_EQ(d.customers[0].itemCount, c.count);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.orderKinds[i], c.kinds[i]) << i;
  }
}

// Every position is drawn and then the generator is reseeded, also after a
// position without a product.
TEST_F(CustomerTest, TheGeneratorIsReseededAfterEveryPosition) {
  game.days.stages[1].orderSize = 4;  // with a size draw of 0, class 3
  game.menu.orderWeights[1] = 2;      // weights 3, 2, 0
  // Weights 3, 2, 0 make the weight draw RandomUpTo(4). With class 3, an m below 3 gives pattern
  // 3, three kind-1 positions.
  const uint32_t seed = SeedWhere([] { return RandomUpTo(2) == 0 && RandomUpTo(4) < 3; });

  // The expected items are replayed by hand: the two order draws, then for each position a draw of
  // 16 + RandomUpTo(11) followed by a reseed. Any extra or missing draw in SpawnCustomer would
  // change NextDraw below.
  SeedRandom(seed);
  RandomUpTo(2);
  RandomUpTo(4);
  int expected[3];
  for (int& item : expected) {
    item = 16 + RandomUpTo(11);
    ReseedRandom();
  }
  int next = NextDraw();

  SeedRandom(seed);
  SpawnCustomer();
  const CustomerPlace& p = game.days.customers[0];
  ASSERT_EQ(game.days.orderPattern, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.items[i], expected[i]) << i;
  EXPECT_EQ(NextDraw(), next);

  // Pattern 0: one drawn sweet, two empty positions, three reseeds.
  game.days.stages[1].orderSize = 1;
  // Order size 1 with r 0 gives class 1, which is pattern 0 whatever m is, so only r is checked; m
  // is still drawn, as RandomUpTo(4).
  const uint32_t seed0 = SeedWhere([] { return RandomUpTo(2) == 0; });
  SeedRandom(seed0);
  RandomUpTo(2);
  RandomUpTo(4);
  int first = 16 + RandomUpTo(11);
  for (int i = 0; i < 3; ++i) ReseedRandom();
  next = NextDraw();
  SeedRandom(seed0);
  SpawnCustomer();
  // Place 0 is still taken, so this customer sits in place 1.
  const CustomerPlace& q = game.days.customers[1];
  EXPECT_EQ(q.items[0], first);
  EXPECT_EQ(q.items[1], 0);
  EXPECT_EQ(q.items[2], 0);
  EXPECT_EQ(NextDraw(), next);
}

// Kinds 2 and 3 pick one family on sale, then one item of its range.
TEST_F(CustomerTest, ProductKindsDrawFromTheFamiliesOnSale) {
  struct Case {
    const char* what;
    int pattern;        // 2: one kind-2 product, 5: one kind-3 product
    int family;         // the only family on sale, -1 none
    int first, last;    // range of the item drawn
  };
  // Family 10 has a range of one item, 38, so every seed must give it. Families 0 to 2 from SetUp
  // are of neither kind, so the cross cases and the cases with nothing added must leave the
  // position at 0.
  const Case cases[] = {
      {"family 3", 2, 3, 40, 45}, {"family 4", 2, 4, 32, 37}, {"family 5", 2, 5, 28, 31},
      {"family 6", 2, 6, 48, 51}, {"family 7", 2, 7, 56, 59}, {"family 8", 2, 8, 60, 63},
      {"family 9", 5, 9, 52, 55}, {"family 10", 5, 10, 38, 38},
      {"a kind-3 family is no kind-2 family", 2, 9, 0, 0},
      {"a kind-2 family is no kind-3 family", 5, 3, 0, 0},
      {"no family on sale, kind 2", 2, -1, 0, 0}, {"no family on sale, kind 3", 5, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several seeds reach several items of the range.
    for (int seed = 1; seed <= 20; ++seed) {
      SetUp();
      if (c.family >= 0) game.shell.productOnSale[c.family] = 1;
      // 99 is outside every range and the empty cases expect 0, so the position must be written
      // and not merely left alone.
      game.days.customers[0].items[0] = 99;  // nothing of an old order survives
      // Class 2 with m of 3 gives pattern 2, class 3 with m of 5 pattern 5.
      game.days.stages[1].orderSize = c.pattern == 2 ? 2 : 3;
      game.menu.orderWeights[1] = 2;
      game.menu.orderWeights[2] = 2;
      // Weights 3, 2, 2 make the weight draw RandomUpTo(6). For class 2, an m of 3 is at or above
      // 3; for class 3, an m of 5 is at or above w1 + 3 = 5.
      int m = c.pattern == 2 ? 3 : 5;
      SeedRandom(SeedWhere([&] { return RandomUpTo(2) == 1 && RandomUpTo(6) == m; }, seed));
      SpawnCustomer();
      ASSERT_EQ(game.days.orderPattern, c.pattern);
      int item = game.days.customers[0].items[0];
      EXPECT_GE(item, c.first);
      EXPECT_LE(item, c.last);
    }
  }
}

// With no family on sale a product position stays empty, and only the
// reseed is drawn for it.
TEST_F(CustomerTest, AProductPositionWithNothingOnSaleDrawsOnlyTheReseed) {
  game.days.stages[1].orderSize = 2;
  game.menu.orderWeights[1] = 1;  // weights 3, 1, 0: m of 3 gives pattern 2
  // SetUp puts only families 0 to 2 on sale, none of kind 2, so the single position finds no
  // family.
  const uint32_t seed = SeedWhere([] { return RandomUpTo(2) == 1 && RandomUpTo(3) == 3; });
  SeedRandom(seed);
  RandomUpTo(2);
  RandomUpTo(3);
  // After the two order draws SpawnCustomer adds only one reseed per position: there is no family
  // or item draw for the empty position.
  for (int i = 0; i < 3; ++i) ReseedRandom();
  int next = NextDraw();

  SeedRandom(seed);
  SpawnCustomer();
  ASSERT_EQ(game.days.orderPattern, 2);
  EXPECT_EQ(game.days.customers[0].items[0], 0);
  EXPECT_EQ(NextDraw(), next);
}

TEST_F(CustomerTest, TheTutorialWaveFillsEveryFreePlaceEvery360Frames) {
  struct Case {
    const char* what;
    int dayFrame, orderSize, count;
  };
  // A wave comes when dayFrame leaves remainder 1 modulo 360. Each new order holds orderSize
  // kind-1 products, capped at three.
  const Case cases[] = {
      {"frame 1", 1, 2, 2},
      {"frame 361", 361, 1, 1},
      {"an order holds at most three", 721, 5, 3},
      {"between waves", 360, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.questNumber = 0;
    d.tutorialStep = 13;
    d.stages[0].orderSize = c.orderSize;
    d.dayFrame = c.dayFrame;
    // Place 1 keeps its order through a wave. Place 2 is free but still holds an item in its last
    // position, which a one- or two-item order must clear to 0.
    d.customers[1] = Waiting(20, 21, 0, 2);
    d.customers[2].items[2] = 45;  // left by a customer served earlier
    SpawnTutorialCustomers();
    EXPECT_EQ(d.customers[1].items[0], 20);
    EXPECT_EQ(d.customers[1].items[1], 21);
    if (c.count < 0) {
      EXPECT_EQ(UsedPlaces(), 1);
      EXPECT_TRUE(fake->soundLog.empty());
      continue;
    }
    EXPECT_EQ(UsedPlaces(), 4);
    EXPECT_EQ(fake->soundLog.size(), 3 * kDoor.size());
    for (int k : {0, 2, 3}) {
      const CustomerPlace& p = d.customers[k];
      EXPECT_EQ(p.itemCount, c.count);
      EXPECT_EQ(p.patienceStep, 1);
      for (int i = 0; i < 3; ++i) {
        if (i < c.count) {
          EXPECT_GE(p.items[i], 16);
          EXPECT_LE(p.items[i], 27);
        } else {
          EXPECT_EQ(p.items[i], 0);
        }
      }
    }
  }
}

// ---------------------------------------------------------------- patience

TEST_F(CustomerTest, ACustomerWaitsUpToTheLimitThenLeavesAndPopularityDrops) {
  struct Case {
    const char* what;
    int factor;
    double skill;
    int patience, floorMode, popularity;
    bool leaves;
    int patienceAfter, popularityAfter;
  };
  // The limit is 1080 × factor × skill, 1350 for skill 1.25. A customer at or past the limit
  // leaves, clearing items and patience. Otherwise patience grows by one, except while the floor
  // is in mode 4. Leaving takes 2 off popularity when it is 2 or more and leaves 1 alone.
  const Case cases[] = {
      {"one frame short", 1, 1.0, 1079, 0, 50, false, 1080, 50},
      {"at the limit", 1, 1.0, 1080, 0, 50, true, 0, 48},
      {"held floor: waiting stops", 1, 1.0, 1000, 4, 50, false, 1000, 50},
      {"held floor: leaving does not", 1, 1.0, 1080, 4, 50, true, 0, 48},
      {"skills stretch patience", 1, 1.5, 1080, 0, 50, false, 1081, 50},
      {"a real limit", 1, 1.25, 1350, 0, 50, true, 0, 48},
      {"two units", 2, 1.0, 2159, 0, 50, false, 2160, 50},
      {"popularity 2 drops to 0", 1, 1.0, 1080, 0, 2, true, 0, 0},
      {"popularity 1 is not reduced", 1, 1.0, 1080, 0, 1, true, 0, 1},
      {"limit 0 sends a new customer away", 0, 1.0, 0, 0, 50, true, 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.stages[1].patienceFactor = c.factor;
    game.floor.patienceSkillFactor = c.skill;
    game.floor.floorMode = c.floorMode;
    d.popularity = c.popularity;
    d.customers[2] = Waiting(16, 17, 18, 3);
    d.customers[2].patience = c.patience;
    UpdatePatience();
    const CustomerPlace& p = d.customers[2];
    EXPECT_EQ(p.used, c.leaves ? 0 : 1);
    EXPECT_EQ(p.patience, c.patienceAfter);
    EXPECT_EQ(d.popularity, c.popularityAfter);
    if (c.leaves) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(p.items[i], 0);
      EXPECT_EQ(fake->soundLog, kBeep);
    } else {
      EXPECT_TRUE(fake->soundLog.empty());
    }
  }
}

TEST_F(CustomerTest, WithNoPatienceACustomerLeavesInTheFrameItArrives) {
  game.days.stages[1].patienceFactor = 0;
  game.days.dayFrame = 1;
  // Frame 1 is an arrival frame. With factor 0 the limit is 0, so the new customer's patience of 0
  // is already at it.
  CheckCustomerArrival();
  ASSERT_EQ(UsedPlaces(), 1);
  UpdatePatience();
  EXPECT_EQ(UsedPlaces(), 0);
  EXPECT_EQ(game.days.popularity, 48);
}

// A tutorial customer who leaves unserved empties the place before it too
// and has the lesson told again.
TEST_F(CustomerTest, InTheTutorialALeavingCustomerRestartsTheExercise) {
  struct Case {
    const char* what;
    int leaving;
    std::vector<int> stillWaiting;
  };
  // Leaving place 2 also empties place 1, setting its first item back to 0; place 0 has no place
  // before it. Either way the served count resets and the tutorial moves to step 14, with the
  // floor in mode 4, event mode 1 and a story pending.
  const Case cases[] = {
      {"place 2 takes place 1 with it", 2, {0, 3}},
      {"place 0 has none before it", 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.questNumber = 0;
    d.stages[0].patienceFactor = 1;
    d.tutorialStep = 13;
    d.tutorialServed = 1;
    for (int k = 0; k < 4; ++k) d.customers[k] = Waiting(16 + k);
    d.customers[c.leaving].patience = 1080;
    UpdatePatience();
    std::vector<int> waiting;
    for (int k = 0; k < 4; ++k)
      if (d.customers[k].used == 1) waiting.push_back(k);
    EXPECT_EQ(waiting, c.stillWaiting);
    if (c.leaving > 0) {
      EXPECT_EQ(d.customers[c.leaving - 1].items[0], 0);
    }
    EXPECT_EQ(d.tutorialServed, 0);
    EXPECT_EQ(game.floor.floorMode, 4);
    EXPECT_EQ(d.tutorialStep, 14);
    EXPECT_EQ(d.eventMode, 1);
    EXPECT_EQ(d.storyStartPending, 1);
  }
}

// ---------------------------------------------------------------- penalty

TEST_F(CustomerTest, TheTroublemakerPenaltyInAndAfterQuest17) {
  struct Case {
    const char* what;
    int quest;
    double armed;
    bool troublemakerWaits, troublemakerLeft;
    int sales;
    bool penalty;
    double armedAfter;
    int salesAfter;
  };
  // In quest 17 a waiting troublemaker arms the penalty at 1.0, and with none waiting it is
  // disarmed to 0.0. In quest 18 an armed penalty fires by itself, and quest 5 leaves everything
  // as set. Firing takes 1000 off sales, down to 0 at most, sends the troublemaker away, and sets
  // the notice, the chat timer to 0 and a beep.
  const Case cases[] = {
      {"quest 17, one waits", 17, 0.8, true, false, 2500, true, 1.0, 1500},
      {"quest 17, sales of exactly 1000", 17, 0.8, true, false, 1000, true, 1.0, 0},
      {"quest 17, sales below 1000", 17, 0.0, true, false, 800, true, 1.0, 0},
      {"quest 17, none waits", 17, 1.0, false, false, 2500, false, 0.0, 2500},
      {"quest 17, one has left", 17, 1.0, false, true, 2500, false, 0.0, 2500},
      {"later quest, armed in quest 17", 18, 1.0, false, false, 2500, true, 1.0, 1500},
      {"later quest, disarmed in quest 17", 18, 0.0, false, false, 2500, false, 0.0, 2500},
      {"never checked in quest 17", 5, 0.8, false, false, 2500, false, 0.8, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DaysState& d = game.days;
    d.questNumber = c.quest;
    d.penaltyArmed = c.armed;
    d.questSales = c.sales;
    d.customers[0] = Waiting(16);
    d.customers[3] = Waiting(17);
    if (c.troublemakerWaits) d.customers[3].troublemaker = 1;
    if (c.troublemakerLeft) {
      d.customers[2].troublemaker = 1;  // left by patience, the mark stays
      d.customers[2].used = 0;
    }
    CheckTroublemakerPenalty();
    EXPECT_EQ(d.penaltyArmed, c.armedAfter);
    EXPECT_EQ(d.questSales, c.salesAfter);
    EXPECT_EQ(d.penaltyNoticePending, c.penalty ? 1 : 0);
    // Without the penalty the chat timer keeps -1.
    EXPECT_EQ(d.chatTimer, c.penalty ? 0 : -1);
    EXPECT_EQ(fake->soundLog, c.penalty ? kBeep : Log{});
    EXPECT_EQ(d.customers[0].used, 1);
    EXPECT_EQ(d.customers[3].used, c.troublemakerWaits ? 0 : 1);
    EXPECT_EQ(d.customers[3].troublemaker, 0);
  }
}

// ---------------------------------------------------------------- drawing

class CustomerPanelTest : public CustomerTest {
 protected:
  void SetUp() override {
    CustomerTest::SetUp();
    // Pictures are loaded so that draw calls carry picture names to filter on.
    LoadPictures();
  }
  std::vector<DrawCall> Draw() {
    fake->draws.clear();
    DrawCustomerPanel();
    return fake->draws;
  }
};

// The bar shows how long a customer has waited, a step per 120 P frames.
TEST_F(CustomerPanelTest, ThePatienceBarStepsEvery120PFrames) {
  struct Case {
    const char* what;
    int factor;
    bool used;
    int patience, tile;
  };
  // The tile is patience / (120 × P) + 1 while patience lies in 0..1080 × P − 1, and 0 otherwise:
  // 1079 / 120 = 8 gives 9, and with P 2, 240 / 240 = 1 gives 2. An empty place or a P of 0 shows
  // tile 0.
  const Case cases[] = {
      {"just arrived", 1, true, 0, 1},      {"119", 1, true, 119, 1},
      {"exactly 120 P", 1, true, 120, 2},   {"last step", 1, true, 1079, 9},
      {"1080 P", 1, true, 1080, 0},         {"beyond", 1, true, 5000, 0},
      {"P of 2, 240", 2, true, 240, 2},     {"P of 2, 2159", 2, true, 2159, 9},
      {"nobody waits", 1, false, 300, 0},   {"negative patience", 1, true, -5, 0},
      {"stage without patience", 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.days.stages[1].patienceFactor = c.factor;
    game.days.customers[1] = Waiting(16);
    game.days.customers[1].used = c.used ? 1 : 0;
    game.days.customers[1].patience = c.patience;
    Draw();
    auto bars = fake->DrawsOf("picture/bar.png");
    // There is one bar per place, used or not; place 1's bar sits at y 500, one row of 40 below
    // place 0.
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[1].tile, c.tile);
    EXPECT_EQ(bars[1].x, 720);
    EXPECT_EQ(bars[1].y, 500);
    EXPECT_EQ(bars[0].tile, 0);
  }
}

TEST_F(CustomerPanelTest, OrdersShowOnThePanelAndInTheOpenDialog) {
  DaysState& d = game.days;
  d.customers[0] = Waiting(16, 0, 45, 2);
  d.customers[2] = Waiting(63, 70, -1, 3);  // numbers no item has are left out
  d.customers[3] = Waiting(20);
  d.customers[3].used = 0;

  struct Pos {
    int x, y, tile;
    bool operator==(const Pos&) const = default;
  };
  auto items = [&] {
    Draw();
    std::vector<Pos> out;
    for (const DrawCall& c : fake->DrawsOf("picture/item.png")) out.push_back({c.x, c.y, c.tile});
    return out;
  };

  // Counter state 1 draws items on the panel only, in place order, at y 460 + 40 × place. Places 1
  // and 3 are unused and show none. Place 0's first and third items land at x 710 and 780, and the
  // 0 between them draws nothing.
  d.counterState = 1;
  EXPECT_EQ(items(), (std::vector<Pos>{{710, 460, 16}, {780, 460, 45}, {710, 540, 63}}));
  auto panels = fake->DrawsOf("picture/menu5.png");
  // The panel frame is drawn for all four places, used or not.
  ASSERT_EQ(panels.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(panels[i].x, 720);
    EXPECT_EQ(panels[i].y, 460 + 40 * i);
  }

  // Counter state 2 follows each panel item with a copy in the dialog, 280 left and 258 up: 710,
  // 460 becomes 430, 202.
  d.counterState = 2;
  EXPECT_EQ(items(), (std::vector<Pos>{{710, 460, 16},
                                        {430, 202, 16},
                                        {780, 460, 45},
                                        {500, 202, 45},
                                        {710, 540, 63},
                                        {430, 282, 63}}));
}

}  // namespace
