#include "floor/belts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/random.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// A working day on the floor: both control units idle with every setting at
// 5, the worker far from the belts and from the origin, floor time between
// two drops.
class BeltTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadEffects();
    LoadPictures();
    fake->soundLog.clear();
    SeedRandom(1);
    FloorState& f = game.floor;
    for (int i = 0; i < 2; ++i) {
      f.controllerTimer[i] = -1;
      for (int j = 0; j < 4; ++j) f.controllerSettings[i][j] = 5;
    }
    f.workerX = 1200;
    f.workerY = 1200;
    f.floorFrameCounter = 1;
    game.days.hour = 10;
  }

  // One drop of both feeders on its own: the places emptied, the counter on
  // a drop frame. The kinds of feeder A's and feeder B's material.
  std::pair<int, int> DropOnce() {
    FloorState& f = game.floor;
    for (MaterialPlace& m : f.materials) m = MaterialPlace{};
    f.floorMode = 0;
    f.floorFrameCounter = 0;
    UpdateFloorInteraction();
    EXPECT_EQ(f.materials[0].lane, 0);
    EXPECT_EQ(f.materials[1].lane, 1);
    return {f.materials[0].kind, f.materials[1].kind};
  }

  // A material riding from the start of a lane.
  MaterialPlace& Ride(int index, int lane, double speed) {
    MaterialPlace& m = game.floor.materials[index];
    m = MaterialPlace{};
    m.active = 1;
    m.lane = lane;
    m.x = lane == 0 ? 464 : 240;
    m.y = lane == 0 ? 304 : 784;
    m.speed = speed;
    return m;
  }

  int ActiveCount() const {
    return static_cast<int>(std::count_if(std::begin(game.floor.materials),
                                          std::end(game.floor.materials),
                                          [](const MaterialPlace& m) { return m.active == 1; }));
  }

  RecordingBackend* fake = nullptr;
};

// --- Feeders.

TEST_F(BeltTest, BothFeedersDropExactlyOnMultiplesOfTheInterval) {
  struct Case {
    double factor;
    int interval;
  };
  for (Case c : {Case{1.0, 120}, Case{0.7, 84}, Case{0.6, 72}, Case{0.4, 48}, Case{1.4, 168}}) {
    SCOPED_TRACE(c.factor);
    game.floor.materialIntervalFactor = c.factor;
    for (int counter : {c.interval - 1, c.interval + 1, 1}) {
      for (MaterialPlace& m : game.floor.materials) m = MaterialPlace{};
      game.floor.floorFrameCounter = counter;
      UpdateFloorInteraction();
      EXPECT_EQ(ActiveCount(), 0) << "counter " << counter;
    }
    for (int counter : {0, c.interval, 3 * c.interval}) {
      for (MaterialPlace& m : game.floor.materials) m = MaterialPlace{};
      game.floor.floorFrameCounter = counter;
      UpdateFloorInteraction();
      EXPECT_EQ(ActiveCount(), 2) << "counter " << counter;
    }
  }
}

TEST_F(BeltTest, ADropStartsAtItsFeederWithTheDaysBeltSpeed) {
  FloorState& f = game.floor;
  f.beltSpeedFactor = 1.5;
  f.materials[0].active = 1;  // A takes the first free place, B the next
  f.materials[0].age = 5;
  f.materials[0].x = 2000;
  f.materials[2].pickState = 4;
  f.materials[2].pathStep = 5;
  f.floorFrameCounter = 240;
  UpdateFloorInteraction();
  // Dropped at the feeders, then moved one step and aged one frame.
  const MaterialPlace& a = f.materials[1];
  const MaterialPlace& b = f.materials[2];
  EXPECT_EQ(a.active, 1);
  EXPECT_EQ(a.lane, 0);
  EXPECT_EQ(a.x, 464);
  EXPECT_EQ(a.y, 304 + 1.5);
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(b.lane, 1);
  EXPECT_EQ(b.x, 240 + 1.5);
  EXPECT_EQ(b.y, 784);
  for (const MaterialPlace* m : {&a, &b}) {
    EXPECT_EQ(m->age, 1);
    EXPECT_EQ(m->startValue, 180.0);
    EXPECT_EQ(m->pathStep, 0);
    EXPECT_EQ(m->pickState, 0);
    EXPECT_EQ(m->speed, 1.5);
  }
  EXPECT_EQ(f.materials[0].age, 6);
}

TEST_F(BeltTest, NoDropWhileFloorTimeIsHeldOnADropFrame) {
  // A menu opened on a drop frame holds the counter there; the feeders wait
  // for floor time to run rather than drop on every held frame.
  FloorState& f = game.floor;
  f.floorFrameCounter = 120;
  f.floorMode = 1;
  for (int frame = 0; frame < 5; ++frame) UpdateFloorInteraction();
  EXPECT_EQ(ActiveCount(), 0);
  f.floorMode = 0;
  UpdateFloorInteraction();
  EXPECT_EQ(ActiveCount(), 2);
}

TEST_F(BeltTest, NoDropDuringAnEventOrWithoutAFreePlace) {
  FloorState& f = game.floor;
  f.floorFrameCounter = 120;
  game.days.eventMode = 1;
  UpdateFloorInteraction();
  EXPECT_EQ(ActiveCount(), 0);

  game.days.eventMode = 0;
  for (MaterialPlace& m : f.materials) m.active = 1, m.kind = 9;
  f.materials[31].active = 0;  // room for feeder A only
  UpdateFloorInteraction();
  EXPECT_EQ(f.materials[31].lane, 0);
  EXPECT_GE(f.materials[31].kind, 0);
  EXPECT_LE(f.materials[31].kind, 3);
  EXPECT_EQ(ActiveCount(), 32);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(f.materials[i].kind, 9);

  UpdateFloorInteraction();  // full: both feeders skip
  EXPECT_EQ(ActiveCount(), 32);
  EXPECT_EQ(f.materials[31].lane, 0);
}

TEST_F(BeltTest, TheWeightedDrawFollowsTheSettings) {
  struct Case {
    const char* what;
    int a[4], b[4];
    int progressLevel;
    int kindA, kindB;  // -1: not checked
  };
  const Case cases[] = {
      {"all at 0 gives the last kind", {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 3, 6},
      {"all at 0 with the fourth kind of B", {0, 0, 0, 0}, {0, 0, 0, 0}, 2, 3, 7},
      {"one at 10", {10, 0, 0, 0}, {0, 10, 0, 0}, 0, 0, 5},
      {"one at 10, third", {0, 0, 10, 0}, {0, 0, 10, 0}, 2, 2, 6},
      {"B's fourth counts from level 2", {0, 0, 0, 1}, {0, 0, 0, 10}, 2, 3, 7},
      {"B's fourth is ignored before level 2", {0, 1, 0, 0}, {0, 0, 0, 10}, 1, 1, 6},
  };
  game.menu.recipeRows[12].known = 1;  // keeps B's fourth setting
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.days.progressLevel = c.progressLevel;
    for (int j = 0; j < 4; ++j) {
      game.floor.controllerSettings[0][j] = c.a[j];
      game.floor.controllerSettings[1][j] = c.b[j];
    }
    for (int drop = 0; drop < 40; ++drop) {
      auto [a, b] = DropOnce();
      ASSERT_EQ(a, c.kindA) << "drop " << drop;
      ASSERT_EQ(b, c.kindB) << "drop " << drop;
    }
  }
}

// The feeders weigh their kinds by the settings; each drop here starts from
// a seed of its own.
TEST_F(BeltTest, TheWeightedDrawGivesEveryKindItsShare) {
  const int a[4] = {1, 0, 3, 6};
  for (int j = 0; j < 4; ++j) game.floor.controllerSettings[0][j] = a[j];
  int count[4] = {};
  const int drops = 4000;
  for (int drop = 0; drop < drops; ++drop) {
    SeedRandom(drop);
    ++count[DropOnce().first];
  }
  EXPECT_EQ(count[1], 0);
  EXPECT_NEAR(count[0], drops * 0.1, drops * 0.03);
  EXPECT_NEAR(count[2], drops * 0.3, drops * 0.03);
  EXPECT_NEAR(count[3], drops * 0.6, drops * 0.03);
}

// The floor left idle, as in the tutorial once the worker stops: nothing
// but the feeders draws, frame after frame, and the generator is reseeded
// on every one of them. Over twenty minutes of floor time every kind still
// comes in its share, whatever the seed: the reseeds do not fall into a
// short cycle that brings two kinds for ever.
TEST_F(BeltTest, AnIdleFloorKeepsBringingEveryKind) {
  FloorState& f = game.floor;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRandom(seed);
    for (MaterialPlace& m : f.materials) m = MaterialPlace{};
    f.floorMode = 0;
    int count[8] = {};
    int drops = 0;
    for (int frame = 0; frame < 20 * 60 * 60; ++frame) {
      f.floorFrameCounter = frame;
      int wasActive[MATERIAL_COUNT];
      for (int i = 0; i < MATERIAL_COUNT; ++i) wasActive[i] = f.materials[i].active;
      UpdateFloorInteraction();
      if (frame % 120 != 0) continue;
      ++drops;
      int a = -1, b = -1;
      for (int i = 0; i < MATERIAL_COUNT; ++i) {
        const MaterialPlace& m = f.materials[i];
        if (m.active == 1 && wasActive[i] == 0) (m.lane == 0 ? a : b) = m.kind;
      }
      ASSERT_GE(a, 0);
      ASSERT_GE(b, 4);
      ++count[a];
      ++count[b];
    }
    ASSERT_EQ(drops, 600);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(count[k], drops / 4.0, drops * 0.07) << "kind " << k;
    for (int k = 4; k < 7; ++k) EXPECT_NEAR(count[k], drops / 3.0, drops * 0.07) << "kind " << k;
    EXPECT_EQ(count[7], 0);
  }
}

TEST_F(BeltTest, TheTutorialFeedsTheFirstKindOfEachBelt) {
  game.floor.workFlag5 = 1;
  for (int step : {1, 2, 3}) {
    game.days.tutorialStep = step;
    for (int drop = 0; drop < 10; ++drop) EXPECT_EQ(DropOnce(), std::make_pair(0, 4));
  }
  EXPECT_EQ(game.floor.feederCycleA, 0);
  EXPECT_EQ(game.floor.feederCycleB, 0);
  game.days.tutorialStep = 4;
  game.floor.workFlag5 = 0;
  for (int j = 0; j < 4; ++j) game.floor.controllerSettings[0][j] = j == 1 ? 10 : 0;
  EXPECT_EQ(DropOnce().first, 1);
}

// With the assistant on the belts the feeders mostly go round their kinds;
// one drop in eight falls back to the weighted draw (here all settings at 0,
// so the last kind), which moves the rotation on without wrapping it.
TEST_F(BeltTest, TheAssistantFeedsInRotation) {
  FloorState& f = game.floor;
  f.workFlag5 = 1;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) f.controllerSettings[i][j] = 0;
  int rotations = 0, draws = 0;
  for (int drop = 0; drop < 200; ++drop) {
    int beforeA = f.feederCycleA, beforeB = f.feederCycleB;
    auto [a, b] = DropOnce();
    bool rotatedA = a == beforeA % 4 && f.feederCycleA == (beforeA + 1 > 3 ? 0 : beforeA + 1);
    bool drawnA = a == 3 && f.feederCycleA == beforeA + 1;
    ASSERT_TRUE(rotatedA || drawnA) << "drop " << drop << ": kind " << a << " after cycle " << beforeA;
    bool rotatedB = b == 4 + beforeB % 3 && f.feederCycleB == (beforeB + 1 >= 3 ? 0 : beforeB + 1);
    bool drawnB = b == 6 && f.feederCycleB == beforeB + 1;
    ASSERT_TRUE(rotatedB || drawnB) << "drop " << drop << ": kind " << b << " after cycle " << beforeB;
    rotations += rotatedA;
    draws += drawnA && !rotatedA;
  }
  EXPECT_GT(rotations, 150);
  EXPECT_GT(draws, 5);
}

TEST_F(BeltTest, TheSameSeedGivesTheSameDrops) {
  auto run = [&] {
    SeedRandom(77);
    std::vector<std::pair<int, int>> kinds;
    for (int drop = 0; drop < 50; ++drop) kinds.push_back(DropOnce());
    return kinds;
  };
  EXPECT_EQ(run(), run());
}

// --- Belts.

struct Corner {
  int frames;  // after the drop
  double x, y;
  int step;
  bool active;
};

TEST_F(BeltTest, MaterialsRideEachLanesPathAndFallOffAtItsEnd) {
  struct Case {
    const char* what;
    int lane;
    double speed;
    std::vector<Corner> corners;
  };
  const Case cases[] = {
      {"belt A: down, right, up",
       0,
       1.0,
       {{127, 464, 431, 0, true},
        {128, 464, 432, 1, true},
        {129, 465, 432, 1, true},
        {448, 784, 432, 3, true},
        {575, 784, 305, 3, true},
        {576, 784, 304, 5, true},
        {577, 784, 304, 5, false}}},
      {"belt B: right, up, left",
       1,
       1.0,
       {{127, 367, 784, 0, true},
        {128, 368, 784, 1, true},
        {129, 368, 783, 1, true},
        {448, 368, 464, 3, true},
        {575, 241, 464, 3, true},
        {576, 240, 464, 5, true},
        {577, 240, 464, 5, false}}},
      // At 1.5 pixels a frame the first two legs overshoot and snap to the
      // corner; the last ends as soon as the whole-pixel coordinate reaches
      // the end, half a pixel short of it.
      {"belt A, fast",
       0,
       1.5,
       {{85, 464, 431.5, 0, true},
        {86, 464, 432, 1, true},
        {299, 783.5, 432, 1, true},
        {300, 784, 432, 3, true},
        {384, 784, 306, 3, true},
        {385, 784, 304.5, 5, true},
        {386, 784, 304.5, 5, false}}},
      {"belt B, fast",
       1,
       1.5,
       {{86, 368, 784, 1, true},
        {298, 368, 466, 1, true},
        {299, 368, 464, 3, true},
        {383, 242, 464, 3, true},
        {384, 240.5, 464, 5, true},
        {385, 240.5, 464, 5, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MaterialPlace& m = Ride(3, c.lane, c.speed);
    int frame = 0;
    for (const Corner& corner : c.corners) {
      while (frame < corner.frames) UpdateFloorInteraction(), ++frame;
      SCOPED_TRACE(corner.frames);
      EXPECT_EQ(m.x, corner.x);
      EXPECT_EQ(m.y, corner.y);
      EXPECT_EQ(m.pathStep, corner.step);
      EXPECT_EQ(m.active == 1, corner.active);
    }
  }
}

TEST_F(BeltTest, BeltsStandStillWhileFloorTimeIsHeld) {
  MaterialPlace& m = Ride(0, 0, 1.0);
  for (int mode : {1, 2, 3, 4}) {
    game.floor.floorMode = mode;
    UpdateFloorInteraction();
  }
  EXPECT_EQ(m.y, 304);
  EXPECT_EQ(m.age, 0);
  game.floor.floorMode = 0;
  UpdateFloorInteraction();
  EXPECT_EQ(m.y, 305);
  EXPECT_EQ(m.age, 1);
}

TEST_F(BeltTest, AMaterialVanishesAfter900FramesOfFloorTime) {
  MaterialPlace& m = Ride(0, 0, 0.0);  // a stopped belt: only age ends the ride
  for (int frame = 0; frame < 900; ++frame) UpdateFloorInteraction();
  EXPECT_EQ(m.active, 1);
  EXPECT_EQ(m.age, 900);
  UpdateFloorInteraction();
  EXPECT_EQ(m.active, 0);

  MaterialPlace& held = Ride(1, 0, 0.0);
  held.age = 899;
  game.floor.floorMode = 1;
  UpdateFloorInteraction();
  EXPECT_EQ(held.active, 1);
  EXPECT_EQ(held.age, 899);
  held.age = 900;  // an old material goes even while floor time is held
  UpdateFloorInteraction();
  EXPECT_EQ(held.active, 0);
}

// --- Reach, nearest and picking up.

TEST_F(BeltTest, ReachIsMeasuredInWholePixels) {
  struct Case {
    double dx, dy;
    int reachSkill;
    int pickStateBefore, pickStateAfter;
  };
  const Case cases[] = {
      {48.9, 0, 0, 0, 2},   // 48 whole pixels: in reach (and the only one: nearest)
      {49.0, 0, 0, 0, 0},   // out
      {30, 38, 0, 0, 2},    // 48.4: in
      {30, 39, 0, 0, 0},    // 49.2: out
      {144.5, 0, 1, 0, 2},  // long reach: three times as far
      {145, 0, 1, 0, 0},
      {145, 0, 0, 3, 0},    // leaving reach drops any choice
      {10, 0, 0, 3, 3},     // a chosen or picked place stays so in reach
      {10, 0, 0, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    game.floor.workerX = 500;
    game.floor.workerY = 500;
    game.floor.reachSkill = c.reachSkill;
    game.floor.cookingPotCount = 20;  // nothing can be carried: states stay
    for (MaterialPlace& m : game.floor.materials) m = MaterialPlace{};
    MaterialPlace& m = game.floor.materials[5];
    m.x = 500 - c.dx;
    m.y = 500 - c.dy;
    m.pickState = c.pickStateBefore;
    UpdateFloorInteraction();
    double exact = std::sqrt(c.dx * c.dx + c.dy * c.dy);
    EXPECT_EQ(m.distance, std::trunc(exact));
    EXPECT_EQ(m.pickState, c.pickStateAfter);
    EXPECT_EQ(game.floor.reachFactor, c.reachSkill == 1 ? 3 : 1);
  }
}

TEST_F(BeltTest, TheNearestPlaceInReachIsHighlightedTheLastOfEqualDistances) {
  FloorState& f = game.floor;
  f.workerX = 500;
  f.workerY = 500;
  struct Place {
    int index;
    double x, y;
    int pickState;
  };
  // 30, 30 (by another way), 40, 60 pixels away; and a chosen one at 10.
  const Place places[] = {
      {2, 530, 500, 0}, {9, 500, 470, 0}, {4, 540, 500, 0}, {7, 560, 500, 0}, {12, 490, 500, 3},
  };
  f.cookingPotCount = 20;  // keeps the chosen one chosen
  f.floorMode = 1;         // and the belts still
  for (const Place& p : places) {
    f.materials[p.index].x = p.x;
    f.materials[p.index].y = p.y;
    f.materials[p.index].active = 1;
    f.materials[p.index].pickState = p.pickState;
  }
  UpdateFloorInteraction();
  EXPECT_EQ(f.nearestDistance, 30);
  EXPECT_EQ(f.nearestIndex, 9);
  EXPECT_EQ(f.materials[9].pickState, 2);
  EXPECT_EQ(f.materials[2].pickState, 1);
  EXPECT_EQ(f.materials[4].pickState, 1);
  EXPECT_EQ(f.materials[7].pickState, 0);
  EXPECT_EQ(f.materials[12].pickState, 3);

  f.workerX = f.workerY = 1200;  // nothing in reach
  UpdateFloorInteraction();
  EXPECT_EQ(f.nearestDistance, 999.0);
  EXPECT_EQ(f.nearestIndex, 99);
}

// The nearest distance is taken among the places newly in reach, but the
// place it names is the last one at that distance whatever its state; only a
// place newly in reach turns highlighted.
TEST_F(BeltTest, TheNearestIndexIsTheLastPlaceAtTheNearestDistanceWhateverItsState) {
  struct Case {
    const char* what;
    int firstState, secondState;  // of places 3 and 8, both 20 pixels away
    int nearestIndex;
    int firstAfter, secondAfter;
  };
  const Case cases[] = {
      {"both newly in reach", 1, 1, 8, 1, 2},
      {"the later one highlighted already", 1, 2, 8, 1, 2},
      {"the later one chosen", 1, 3, 8, 1, 3},
      {"the earlier one highlighted already", 2, 1, 8, 2, 2},
      {"the earlier one chosen", 3, 1, 8, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorState& f = game.floor;
    f.workerX = 500;
    f.workerY = 500;
    f.cookingPotCount = 20;  // a chosen place stays chosen
    f.floorMode = 1;         // the belts stand still
    game.shell.holdDecide = 0;
    for (MaterialPlace& m : f.materials) m = MaterialPlace{};
    const int index[2] = {3, 8};
    const int state[2] = {c.firstState, c.secondState};
    const double x[2] = {520, 480};
    for (int n = 0; n < 2; ++n) {
      MaterialPlace& m = f.materials[index[n]];
      m.active = 1;
      m.x = x[n];
      m.y = 500;
      m.pickState = state[n];
    }
    UpdateFloorInteraction();
    EXPECT_EQ(f.nearestDistance, 20);
    EXPECT_EQ(f.nearestIndex, c.nearestIndex);
    EXPECT_EQ(f.materials[3].pickState, c.firstAfter);
    EXPECT_EQ(f.materials[8].pickState, c.secondAfter);
  }
}

// A material in reach, highlighted after one frame.
class PickUpTest : public BeltTest {
 protected:
  void SetUp() override {
    BeltTest::SetUp();
    FloorState& f = game.floor;
    f.workerX = 600;
    f.workerY = 432;
    material = &Ride(6, 0, 1.0);
    material->x = 590;
    material->y = 432;
    material->pathStep = 1;
    material->kind = 2;
    UpdateFloorInteraction();
    ASSERT_EQ(material->pickState, 2);
    fake->soundLog.clear();
  }
  MaterialPlace* material = nullptr;
};

TEST_F(PickUpTest, DecideChoosesAndTheNextFramePicksUpIntoTheFirstFreeEntry) {
  FloorState& f = game.floor;
  for (int i : {0, 1, 3}) f.carriedItems[i] = CarriedItem{1, 7, i};
  f.lastCarriedSlot = 3;
  game.shell.holdDecide = 2;  // not a new press
  UpdateFloorInteraction();
  EXPECT_EQ(material->pickState, 2);
  game.shell.holdDecide = 1;
  UpdateFloorInteraction();
  EXPECT_EQ(material->pickState, 3);
  EXPECT_EQ(material->active, 1);
  EXPECT_TRUE(fake->soundLog.empty());
  game.shell.holdDecide = 2;
  UpdateFloorInteraction();
  EXPECT_EQ(material->pickState, 4);
  EXPECT_EQ(material->active, 0);
  EXPECT_EQ(material->x, 0);
  EXPECT_EQ(material->y, 0);
  EXPECT_EQ(f.carriedItems[2].used, 1);
  EXPECT_EQ(f.carriedItems[2].kind, 2);
  EXPECT_EQ(f.carriedItems[2].slot, 2);
  EXPECT_EQ(f.lastCarriedSlot, 2);
  EXPECT_EQ(fake->soundLog, (Log{"PlaySound sound/pi14.mp3 1 1", "SetSoundVolume sound/pi14.mp3 38"}));
}

TEST_F(PickUpTest, AWorkerCarryingAllSheMayLeavesTheChosenMaterialRiding) {
  struct Case {
    int cookingPots;
    int takenEntry;  // besides entries 0..taken-1
    bool pickedUp;
  };
  const Case cases[] = {
      {0, 19, false},  // all 20 entries taken
      {2, 17, false},  // two pots cooking hold two entries back
      {2, 16, true},   // entry 17 still free
      {4, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cookingPots << " pots, entry " << c.takenEntry);
    FloorState& f = game.floor;
    for (CarriedItem& e : f.carriedItems) e = CarriedItem{};
    for (int i = 0; i <= c.takenEntry; ++i) f.carriedItems[i] = CarriedItem{1, 0, i};
    f.cookingPotCount = c.cookingPots;
    *material = MaterialPlace{};
    material->active = 1;
    material->x = 590;
    material->y = 432;
    material->pathStep = 1;
    material->speed = 1;
    material->kind = 5;
    material->pickState = 3;
    fake->soundLog.clear();
    UpdateFloorInteraction();
    if (c.pickedUp) {
      EXPECT_EQ(material->pickState, 4);
      EXPECT_EQ(f.carriedItems[c.takenEntry + 1].kind, 5);
      EXPECT_FALSE(fake->soundLog.empty());
    } else {
      EXPECT_EQ(material->pickState, 3);
      EXPECT_EQ(material->active, 1);
      EXPECT_EQ(material->x, 591);  // rides on
      EXPECT_TRUE(fake->soundLog.empty());
      for (int i = c.takenEntry + 1; i < CARRIED_COUNT; ++i) EXPECT_EQ(f.carriedItems[i].used, 0);
    }
  }
}

// --- Drawing.

TEST_F(BeltTest, ActiveMaterialsAreDrawnCentredOnTheScreen) {
  FloorState& f = game.floor;
  f.cameraX = 80.5;
  f.cameraY = 160.25;
  MaterialPlace& a = Ride(0, 0, 1.0);
  a.x = 464.9;
  a.kind = 3;
  MaterialPlace& b = Ride(4, 1, 1.0);
  b.kind = 6;
  f.materials[2].kind = 1;  // inactive: not drawn
  DrawMaterials();
  auto draws = fake->DrawsOf("picture/item.png");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, DrawCall::IMAGE_ROTATED);
  EXPECT_EQ(draws[0].tile, 3);
  EXPECT_EQ(draws[0].x, 384);  // 464.9 - 80.5 = 384.4
  EXPECT_EQ(draws[0].y, 135);  // 304 - 8 - 160.25 = 135.75
  EXPECT_EQ(draws[0].scale, 1.0);
  EXPECT_TRUE(draws[0].transparent);
  EXPECT_EQ(draws[1].tile, 6);
  EXPECT_EQ(draws[1].x, 159);  // 240 - 80.5
  EXPECT_EQ(draws[1].y, 615);  // 784 - 8 - 160.25
}

}  // namespace
