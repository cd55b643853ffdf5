/*
 * Tests for RecomputeModifiers, which turns the equipped skills, the two assistants' work, the
 * facility level and the quest number into the factors and flags kept in game.floor. Each case
 * starts from FreshGameOnFake, writes its inputs into game.menu and game.days through Recompute,
 * and then reads the outputs back. Outputs flattens every output into one vector, so a whole state
 * can be compared against BaseOutputs at once. One test computes twice in a row to show that the
 * second computation puts back every value the first one changed.
 */
#include "floor/modifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Fills the slots a case does not use, so only the skills under test take effect.
constexpr int NONE = 63;  // the empty skill slot
constexpr int OFF = 15;   // the day off

// Every output of the modifiers, in one list, to compare whole sets.
std::vector<double> Outputs(const FloorState& f) {
  // The order here is the order of the compared vector: index 11 is workPopularityBonus, which the
  // start-value test overrides by index. Integer outputs are widened to double so that one vector
  // can hold them all.
  std::vector<double> v = {f.cookTimeFactor,      f.npGainFactor,      f.walkSpeedBonus,
                           f.salePriceFactor,     f.deliveryFactor,    f.patienceSkillFactor,
                           f.patienceBonus,       double(f.dayStartSkill), double(f.reachSkill),
                           f.workFactor1,         f.workSaleBonus,     double(f.workPopularityBonus),
                           double(f.workFlag5),   f.materialIntervalFactor, f.beltSpeedFactor,
                           double(f.commandStateBoost), double(f.commandStateCall),
                           double(f.commandStateSupply)};
  // The price factor of each group follows the 18 single outputs; both sides of each comparison
  // use this function, so they line up entry by entry.
  for (double g : f.groupPriceFactor) v.push_back(g);
  return v;
}

// The outputs with no skill, no work, no upgrade, outside quest 9.
std::vector<double> BaseOutputs() {
  // A default-constructed FloorState gives the base values. The popularity bonus starts at 1, but
  // a computation without work 4 gives 0 (see the "no work 4" case), so the base is set to 0 here.
  FloorState f;
  f.workPopularityBonus = 0;
  return Outputs(f);
}

// Only the first three entries of skills and the first two of work are read, so shorter vectors
// must not be passed. The defaults stand for two days off, facility level 0 and a quest other than
// 9.
void Recompute(std::vector<int32_t> skills, std::vector<int32_t> work = {OFF, OFF}, int level = 0,
               int quest = 1) {
  MenuState& m = game.menu;
  for (int i = 0; i < 3; ++i) m.equippedSkills[i] = skills[i];
  m.assistantWork[0] = work[0];
  m.assistantWork[1] = work[1];
  m.facilityLevel = level;
  game.days.questNumber = quest;
  RecomputeModifiers();
}

TEST(ModifiersTest, StartValuesAreNeutralButForThePopularityBonus) {
  FreshGameOnFake();
  std::vector<double> expected = BaseOutputs();
  // This is the single difference between a fresh game and the base: the bonus that any
  // computation without work 4 would set to 0.
  expected[11] = 1;  // workPopularityBonus starts at 1 until the first computation
  EXPECT_EQ(Outputs(game.floor), expected);
}

// Each case reads one output through a capture-less lambda, which converts to the plain function
// pointer Read. The expected numbers fit effects added onto 1. For example, skill 29 gives entry 8
// the value 1.2 and skill 28 gives it 0.9, so the skills 29, 28, 29 give 1 + 0.2 - 0.1 + 0.2 =
// 1.3. In the same way, 17 twice gives 1 - 0.2 - 0.2 = 0.6. Levels outside 0..3 are expected to
// act as the nearest end: 7 acts as 3 and -1 acts as 0. Quest 9 gives the feeders their own
// interval values (2.0 at level 0, 1.4 at level 3) and keeps the belts at 1.0.
TEST(ModifiersTest, EachSkillWorkAndFacilityChangesItsOwnValue) {
  using Read = double (*)(const FloorState&);
  const Read cook = [](const FloorState& f) { return f.cookTimeFactor; };
  const Read np = [](const FloorState& f) { return f.npGainFactor; };
  const Read walk = [](const FloorState& f) { return f.walkSpeedBonus; };
  const Read patience = [](const FloorState& f) { return f.patienceSkillFactor; };
  const Read sale = [](const FloorState& f) { return f.salePriceFactor; };
  const Read delivery = [](const FloorState& f) { return f.deliveryFactor; };
  const Read group0 = [](const FloorState& f) { return f.groupPriceFactor[0]; };
  const Read group1 = [](const FloorState& f) { return f.groupPriceFactor[1]; };
  const Read group4 = [](const FloorState& f) { return f.groupPriceFactor[4]; };
  const Read group5 = [](const FloorState& f) { return f.groupPriceFactor[5]; };
  const Read group6 = [](const FloorState& f) { return f.groupPriceFactor[6]; };
  const Read group7 = [](const FloorState& f) { return f.groupPriceFactor[7]; };
  const Read group8 = [](const FloorState& f) { return f.groupPriceFactor[8]; };
  const Read dayStart = [](const FloorState& f) { return double(f.dayStartSkill); };
  const Read reach = [](const FloorState& f) { return double(f.reachSkill); };
  const Read work1 = [](const FloorState& f) { return f.workFactor1; };
  const Read saleBonus = [](const FloorState& f) { return f.workSaleBonus; };
  const Read popularity = [](const FloorState& f) { return double(f.workPopularityBonus); };
  const Read flag5 = [](const FloorState& f) { return double(f.workFlag5); };
  const Read interval = [](const FloorState& f) { return f.materialIntervalFactor; };
  const Read belt = [](const FloorState& f) { return f.beltSpeedFactor; };
  const struct Case {
    const char* what;
    std::vector<int32_t> skills, work;
    int level, quest;
    Read read;
    double expected;
  } cases[] = {
      {"17 and 18 together", {17, 18, NONE}, {OFF, OFF}, 0, 1, cook, 0.4},
      {"17 twice adds up", {17, NONE, 17}, {OFF, OFF}, 0, 1, cook, 0.6},
      {"11", {11, NONE, NONE}, {OFF, OFF}, 0, 1, np, 1.5},
      {"11 and 12", {NONE, 12, 11}, {OFF, OFF}, 0, 1, np, 2.5},
      {"13", {13, NONE, NONE}, {OFF, OFF}, 0, 1, walk, 0.5},
      {"13 and 14", {13, 14, NONE}, {OFF, OFF}, 0, 1, walk, 1.5},
      {"15", {15, NONE, NONE}, {OFF, OFF}, 0, 1, patience, 1.1},
      {"16", {16, NONE, NONE}, {OFF, OFF}, 0, 1, patience, 1.2},
      {"0 raises entry 0 by 10 %", {0, NONE, NONE}, {OFF, OFF}, 0, 1, group0, 1.1},
      {"1 raises entry 0 by 20 %", {1, NONE, NONE}, {OFF, OFF}, 0, 1, group0, 1.2},
      {"2 raises the cookies by 10 %", {2, NONE, NONE}, {OFF, OFF}, 0, 1, group1, 1.1},
      {"2, 2 and 3 add up", {2, 2, 3}, {OFF, OFF}, 0, 1, group1, 1.4},
      {"8 and 9 on the cakes", {8, 9, NONE}, {OFF, OFF}, 0, 1, group4, 1.3},
      {"10 on the Japanese sweets", {10, NONE, NONE}, {OFF, OFF}, 0, 1, group5, 1.2},
      {"nothing moves entry 6", {28, 29, 10}, {2, 2}, 0, 1, group6, 1.0},
      {"nothing moves entry 7", {9, 29, 10}, {2, 2}, 0, 1, group7, 1.0},
      {"28 lowers sales", {28, NONE, NONE}, {OFF, OFF}, 0, 1, sale, 0.9},
      {"28 raises deliveries", {28, NONE, NONE}, {OFF, OFF}, 0, 1, delivery, 1.2},
      {"entry 8 follows 28", {28, NONE, NONE}, {OFF, OFF}, 0, 1, group8, 0.9},
      {"29 raises sales", {29, NONE, NONE}, {OFF, OFF}, 0, 1, sale, 1.2},
      {"29 lowers deliveries", {29, NONE, NONE}, {OFF, OFF}, 0, 1, delivery, 0.9},
      {"entry 8 follows 29", {NONE, 29, NONE}, {OFF, OFF}, 0, 1, group8, 1.2},
      {"entry 8 follows 28 and 29", {29, 28, 29}, {OFF, OFF}, 0, 1, group8, 1.3},
      {"entry 8 ignores the work", {NONE, NONE, NONE}, {2, 2}, 0, 1, group8, 1.0},
      {"24 starts early", {24, NONE, NONE}, {OFF, OFF}, 0, 1, dayStart, 1},
      {"25 starts at noon", {25, NONE, NONE}, {OFF, OFF}, 0, 1, dayStart, 2},
      {"the later slot of 24 and 25 wins", {25, NONE, 24}, {OFF, OFF}, 0, 1, dayStart, 1},
      {"27 reaches further", {NONE, NONE, 27}, {OFF, OFF}, 0, 1, reach, 1},
      {"work 1 once", {NONE, NONE, NONE}, {1, OFF}, 0, 1, work1, 0.8},
      {"work 1 twice", {NONE, NONE, NONE}, {1, 1}, 0, 1, work1, 0.6},
      {"work 2 twice", {NONE, NONE, NONE}, {2, 2}, 0, 1, saleBonus, 0.2},
      {"work 4 once", {NONE, NONE, NONE}, {OFF, 4}, 0, 1, popularity, 2},
      {"work 4 twice", {NONE, NONE, NONE}, {4, 4}, 0, 1, popularity, 4},
      {"no work 4", {NONE, NONE, NONE}, {OFF, OFF}, 0, 1, popularity, 0},
      {"work 5", {NONE, NONE, NONE}, {0, 5}, 0, 1, flag5, 1},
      {"feeders level 0", {NONE, NONE, NONE}, {OFF, OFF}, 0, 1, interval, 1.0},
      {"feeders level 1", {NONE, NONE, NONE}, {OFF, OFF}, 1, 1, interval, 0.7},
      {"feeders level 2", {NONE, NONE, NONE}, {OFF, OFF}, 2, 1, interval, 0.6},
      {"feeders level 3", {NONE, NONE, NONE}, {OFF, OFF}, 3, 1, interval, 0.4},
      {"belts level 1", {NONE, NONE, NONE}, {OFF, OFF}, 1, 1, belt, 1.0},
      {"belts level 2", {NONE, NONE, NONE}, {OFF, OFF}, 2, 1, belt, 1.5},
      {"belts level 3", {NONE, NONE, NONE}, {OFF, OFF}, 3, 1, belt, 1.2},
      {"feeders level 3 in quest 9", {NONE, NONE, NONE}, {OFF, OFF}, 3, 9, interval, 1.4},
      {"belts level 3 in quest 9", {NONE, NONE, NONE}, {OFF, OFF}, 3, 9, belt, 1.0},
      {"belts level 2 in quest 9", {NONE, NONE, NONE}, {OFF, OFF}, 2, 9, belt, 1.0},
      {"feeders level 0 in quest 9", {NONE, NONE, NONE}, {OFF, OFF}, 0, 9, interval, 2.0},
      // A damaged save may bring any level: it counts as the nearest real one.
      {"feeders level 7", {NONE, NONE, NONE}, {OFF, OFF}, 7, 1, interval, 0.4},
      {"belts level 7", {NONE, NONE, NONE}, {OFF, OFF}, 7, 1, belt, 1.2},
      {"feeders level -1", {NONE, NONE, NONE}, {OFF, OFF}, -1, 1, interval, 1.0},
  };
  // A fresh game for every case keeps earlier cases from leaking in. EXPECT_DOUBLE_EQ absorbs
  // rounding from sums such as 1 - 0.2 - 0.2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshGameOnFake();
    Recompute(c.skills, c.work, c.level, c.quest);
    EXPECT_DOUBLE_EQ(c.read(game.floor), c.expected);
  }
}

// Ids without an effect, ids from outside the tables (a damaged save or a
// probe setting) and the works 0 and 3 leave every value at its base; so
// does a second computation after a day with effects.
TEST(ModifiersTest, WhatHasNoEffectLeavesEveryValueAtItsBase) {
  // The minimum int32 is written as -2147483647 - 1 because the literal 2147483648 does not fit in
  // int before it is negated.
  std::vector<std::vector<int32_t>> skillSets = {{NONE, NONE, NONE}, {64, -1, 1000},
                                                 {-2147483647 - 1, 2147483647, 99}};
  // These ids lie between the ids that the table above gives an effect.
  for (int id : {19, 20, 21, 22, 23, 26, 33, 34, 35, 36, 37, 38, 50, 62})
    skillSets.push_back({id, id, NONE});
  // Works 0 and 3, ids below 0 or above 15, and 99 all have to leave the base untouched.
  const std::vector<std::vector<int32_t>> workSets = {{OFF, OFF}, {0, 3}, {-1, 16}, {99, 6}};
  for (const auto& skills : skillSets) {
    for (const auto& work : workSets) {
      SCOPED_TRACE("skills " + std::to_string(skills[0]) + ", work " + std::to_string(work[0]) +
                   " " + std::to_string(work[1]));
      FreshGameOnFake();
      // This first computation sets effects on several outputs, among them the boost command state
      // that skill 30 unlocks. The second computation must bring each of them back to the base.
      Recompute({17, 30, 29}, {1, 4}, 0, 1);
      Recompute(skills, work, 0, 1);
      EXPECT_EQ(Outputs(game.floor), BaseOutputs());
    }
  }
}

TEST(ModifiersTest, ACommandIsUnlockedByItsSkillAndStartsAgain) {
  const struct {
    std::vector<int32_t> skills;
    int boost, call, supply;
  } cases[] = {
      {{NONE, NONE, NONE}, 0, 0, 0},
      {{30, NONE, NONE}, 1, 0, 0},
      {{NONE, 31, NONE}, 0, 1, 0},
      {{NONE, NONE, 32}, 0, 0, 1},
      {{32, 30, 31}, 1, 1, 1},
      {{30, 30, NONE}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    FreshGameOnFake();
    // Part-way through every sequence, the boost finished.
    game.floor.commandStateBoost = 9;
    game.floor.commandStateCall = 5;
    game.floor.commandStateSupply = 12;
    // Only the skills vary here; work, level and quest keep the defaults of Recompute.
    Recompute(c.skills);
    SCOPED_TRACE(std::to_string(c.skills[0]) + " " + std::to_string(c.skills[1]) + " " +
                 std::to_string(c.skills[2]));
    // Equipping 30 twice still gives 1, not 2: a command is either unlocked or not.
    EXPECT_EQ(game.floor.commandStateBoost, c.boost);
    EXPECT_EQ(game.floor.commandStateCall, c.call);
    EXPECT_EQ(game.floor.commandStateSupply, c.supply);
  }
}

}  // namespace
