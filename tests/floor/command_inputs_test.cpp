#include "floor/command_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets.h"
#include "floor/carried_items.h"
#include "floor/modifiers.h"
#include "floor/pots.h"
#include "floor/worker.h"
#include "test_support.h"

namespace {

const char BOOST[] = "DUDLRLR";
const char CALL[] = "LUDRLUDR";
const char SUPPLY[] = "URRLDLLRULLRDRRL";
const char SUPPLY_SOUND[] = "PlaySound sound/pi14.mp3 1 1";

// The floor with the skills in `skills` equipped for the day; the worker
// stands in an empty room.
class CommandInputsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({63, 63, 63}); }

  void Start(std::vector<int32_t> skills) {
    fake = &FreshGameOnFake();
    LoadEffects();
    for (int i = 0; i < 3; ++i) game.menu.equippedSkills[i] = skills[i];
    game.menu.assistantWork[0] = game.menu.assistantWork[1] = 15;
    RecomputeModifiers();
    fake->soundLog.clear();
  }

  // One frame of the worker's update with these buttons newly pressed
  // (letters D, U, R, L), A held for `a` frames so far.
  void Frame(const std::string& pressed, int a) {
    ShellState& s = game.shell;
    auto hold = [&](char b) { return pressed.find(b) != std::string::npos ? 1 : 0; };
    s.holdButtonA = a;
    s.holdDown = hold('D');
    s.holdUp = hold('U');
    s.holdRight = hold('R');
    s.holdLeft = hold('L');
    UpdateWorker();
  }

  // Presses the buttons one after the other, each for one frame and let go
  // on the next, A held all the while or not at all.
  void Enter(const std::string& buttons, bool holdA = true) {
    for (char b : buttons) {
      Frame(std::string(1, b), holdA ? ++aFrames : 0);
      Frame("", holdA ? ++aFrames : 0);
    }
  }

  int SupplySounds() {
    int n = 0;
    for (const std::string& line : fake->soundLog) n += line == SUPPLY_SOUND;
    return n;
  }

  std::vector<int> CarriedKinds() {
    std::vector<int> out;
    for (const CarriedItem& c : game.floor.carriedItems)
      if (c.used) out.push_back(c.kind);
    return out;
  }

  RecordingBackend* fake = nullptr;
  int aFrames = 0;
};

TEST_F(CommandInputsTest, EachSequenceWorksOnlyWhileAIsHeld) {
  const struct {
    const char* what;
    int skill;
    const char* buttons;
  } cases[] = {{"boost", 30, BOOST}, {"call", 31, CALL}, {"supply", 32, SUPPLY}};
  for (const auto& c : cases) {
    for (bool holdA : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (holdA ? " with A" : " without A"));
      Start({63, c.skill, 63});
      std::string buttons = c.buttons;
      Enter(buttons.substr(0, buttons.size() - 1), holdA);
      const FloorState& f = game.floor;
      const int32_t& state = c.skill == 30 ? f.commandStateBoost
                             : c.skill == 31 ? f.commandStateCall
                                             : f.commandStateSupply;
      EXPECT_EQ(state, holdA ? static_cast<int>(buttons.size()) : 1);
      Enter(buttons.substr(buttons.size() - 1), holdA);
      if (!holdA) {
        EXPECT_EQ(state, 1);
        EXPECT_DOUBLE_EQ(f.cookTimeFactor, 1.0);
        EXPECT_EQ(CarriedKinds(), std::vector<int>{});
        EXPECT_EQ(SupplySounds(), 0);
        continue;
      }
      switch (c.skill) {
        case 30:
          EXPECT_DOUBLE_EQ(f.cookTimeFactor, 0.05);
          EXPECT_EQ(state, 9);
          break;
        case 31: EXPECT_EQ(state, 1); break;
        case 32:
          EXPECT_EQ(state, 1);
          EXPECT_EQ(SupplySounds(), 1);
          EXPECT_EQ(CarriedKinds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
          break;
      }
    }
  }
}

TEST_F(CommandInputsTest, APressCountsOnlyOnItsFirstFrame) {
  Start({30, 63, 63});
  Frame("D", 1);
  Frame("", 2);
  game.shell.holdButtonA = 3;
  game.shell.holdUp = 1;
  UpdateWorker();
  game.shell.holdUp = 2;  // the same press, held
  UpdateWorker();
  game.shell.holdUp = 3;
  UpdateWorker();
  EXPECT_EQ(game.floor.commandStateBoost, 3);
}

TEST_F(CommandInputsTest, AWrongPressStartsTheSequenceAgainFromItsFirstPress) {
  Start({63, 31, 63});
  Enter("LUD");
  EXPECT_EQ(game.floor.commandStateCall, 4);
  Enter("U");  // right was expected
  EXPECT_EQ(game.floor.commandStateCall, 1);
  // The press that was due no longer counts.
  Enter("R");
  EXPECT_EQ(game.floor.commandStateCall, 1);
  // A wrong press that happens to be the first one does not count as it.
  Enter("LU");
  Enter("L");
  EXPECT_EQ(game.floor.commandStateCall, 1);
  Enter("LUDRLUD");
  EXPECT_EQ(game.floor.commandStateCall, 8);
  Enter("R");
  EXPECT_EQ(game.floor.commandStateCall, 1);  // complete: a customer was called
}

TEST_F(CommandInputsTest, OnePressMovesEveryCommandThatExpectsIt) {
  const struct {
    const char* what;
    int boost, call, supply;
    const char* pressed;  // newly down on one frame
    int boostAfter, callAfter, supplyAfter;
  } cases[] = {
      {"up expected by all three", 2, 2, 1, "U", 3, 3, 2},
      {"down moves boost and supply on, starts call again", 1, 2, 5, "D", 2, 1, 6},
      {"a locked command stays locked", 0, 1, 0, "L", 0, 2, 0},
      // Two buttons on one frame count in the order down, up, right, left.
      {"down and up together", 1, 1, 1, "UD", 3, 1, 2},
      {"right and left together", 5, 4, 1, "LR", 7, 6, 1},
      // A finished boost waits for a press to start again from its first state.
      {"a finished boost", 9, 1, 1, "D", 1, 1, 1},
      // Values from outside (a probe setting) start again too.
      {"states out of range", 40, -3, 99, "R", 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start({63, 63, 63});
    FloorState& f = game.floor;
    f.commandStateBoost = c.boost;
    f.commandStateCall = c.call;
    f.commandStateSupply = c.supply;
    Frame(c.pressed, 1);
    EXPECT_EQ(f.commandStateBoost, c.boostAfter);
    EXPECT_EQ(f.commandStateCall, c.callAfter);
    EXPECT_EQ(f.commandStateSupply, c.supplyAfter);
    EXPECT_DOUBLE_EQ(f.cookTimeFactor, 1.0);
  }
}

// The boost holds until the next product is finished, which recomputes the
// day's values and unlocks the boost again, with or without its skill; the
// next day from the menu locks it again without the skill.
TEST_F(CommandInputsTest, TheBoostLastsUntilTheNextProductIsFinished) {
  for (int skill : {30, 63}) {
    SCOPED_TRACE(skill);
    Start({17, skill, 63});
    FloorState& f = game.floor;
    if (skill == 63) f.commandStateBoost = 1;  // as a finished product leaves it
    f.pots[0] = Pot{};
    f.pots[0].placed = 1;
    f.pots[0].x = f.pots[0].y = 2000;
    f.pots[0].state = POT_COOKING;
    f.pots[0].choices[0] = ProductChoice{20, 0};
    game.menu.itemRows[20].cookTime = 600;
    game.menu.itemRows[20].level = 1;
    Enter(BOOST);
    ASSERT_DOUBLE_EQ(f.cookTimeFactor, 0.05);
    UpdateFloor();
    EXPECT_DOUBLE_EQ(f.pots[0].timer, 20);
    for (int i = 0; i < 28; ++i) UpdateFloor();
    EXPECT_EQ(f.pots[0].state, POT_COOKING);
    EXPECT_DOUBLE_EQ(f.cookTimeFactor, 0.05);
    UpdateFloor();  // 600: finished
    EXPECT_EQ(f.pots[0].state, POT_FAR);
    EXPECT_DOUBLE_EQ(f.cookTimeFactor, 0.8);  // skill 17 alone again
    EXPECT_EQ(f.commandStateBoost, 1);
    RecomputeModifiers();  // the next day
    EXPECT_EQ(f.commandStateBoost, skill == 30 ? 1 : 0);
  }
}

TEST_F(CommandInputsTest, SupplyBringsWhatFitsBesideTheCookingPotsProducts) {
  const struct {
    int carried, cooking;
    std::vector<int> added;
  } cases[] = {
      {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {15, 0, {0, 1, 2, 3, 4}},
      {15, 1, {0, 1, 2, 3}},
      {14, 4, {0, 1}},
      {20, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.carried) + " carried, " + std::to_string(c.cooking) + " cooking");
    Start({32, 63, 63});
    for (int i = 0; i < c.carried; ++i) AddCarriedItem(40);
    game.floor.cookingPotCount = c.cooking;
    Enter(SUPPLY);
    std::vector<int> expected(c.carried, 40);
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(CarriedKinds(), expected);
    EXPECT_EQ(SupplySounds(), 1);
    EXPECT_EQ(game.floor.commandStateSupply, 1);
  }
}

TEST_F(CommandInputsTest, CallingSeatsExactlyOneCustomerAtTheFirstFreePlace) {
  Start({31, 63, 63});
  game.days.questNumber = 1;
  game.days.stages[1].orderSize = 1;
  game.days.customers[0].used = 1;
  game.days.customers[0].items[0] = 16;
  Enter(CALL);
  EXPECT_EQ(game.floor.commandStateCall, 1);
  EXPECT_EQ(game.days.customers[1].used, 1);
  EXPECT_GE(game.days.customers[1].items[0], 16);
  EXPECT_EQ(game.days.customers[2].used, 0);
  EXPECT_EQ(game.days.customers[3].used, 0);
}

TEST_F(CommandInputsTest, CallingWithEveryPlaceTakenChangesNoCustomer) {
  Start({31, 63, 63});
  for (int k = 0; k < 4; ++k) {
    CustomerPlace& p = game.days.customers[k];
    p.used = 1;
    p.items[0] = 16 + k;
    p.itemCount = 1;
    p.patience = 100 * k;
  }
  Enter(CALL);
  EXPECT_EQ(game.floor.commandStateCall, 1);
  for (int k = 0; k < 4; ++k) {
    const CustomerPlace& p = game.days.customers[k];
    EXPECT_EQ(p.used, 1);
    EXPECT_EQ(p.items[0], 16 + k);
    EXPECT_EQ(p.itemCount, 1);
    EXPECT_EQ(p.patience, 100 * k);
  }
}

}  // namespace
