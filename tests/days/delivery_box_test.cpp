/*
 * Tests the delivery box: `UpdateDeliveryBox` runs one frame at a time through `RunFrame` with
 * given key hold counts, and `DrawDeliveryBox` is checked against the draws the fake backend
 * records. The box state goes from 0 (away) to 1 (at the box, in its row) to 2 (open). Opening
 * copies the carried items into a pick list and backs up the delivered counts. Each pick moves an
 * item into a twelve-place picked list and counts it for the first unmet slot that wants its kind.
 * Cancel restores the backup and leaves the items carried, while confirm adds the slots' value to
 * the sales and takes the picked items away. All tests share the global `game` state and the
 * fixture's backend.
 */
#include "days/delivery_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets.h"
#include "key_frames.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// Quest 3 wants 2 of item 20, 1 of item 21 and 1 more of item 20 (slots 0,
// 1, 2); slot 3 is not in use. The worker stands at the box carrying
// 20, 21, 20, 16, 20.
class DeliveryBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadEffects();
    LoadPictures();
    DaysState& d = game.days;
    d.questNumber = 3;
    StageRow& s = d.stages[3];
    // Kind -1 marks slot 3 unused; needs match the kinds slot by slot.
    const int kinds[4] = {20, 21, 20, -1}, needs[4] = {2, 1, 1, 0};
    for (int j = 0; j < 4; ++j) {
      s.deliveryKind[j] = kinds[j];
      s.deliveryNeed[j] = needs[j];
    }
    // Items 20, 21 and 20 cover all three slots (2 + 1 + 1), item 16 is wanted by none, and the
    // last 20 is one more than needed.
    Carry({20, 21, 20, 16, 20});
    // Row 900 is inside the box's row, which starts at 898.
    game.floor.workerY = 900;
    fake->soundLog.clear();
  }

  void Carry(const std::vector<int>& kinds) {
    FloorState& f = game.floor;
    // Every carried item is cleared first so none from an earlier carry stay behind.
    for (int i = 0; i < CARRIED_COUNT; ++i) f.carriedItems[i] = CarriedItem{};
    for (size_t i = 0; i < kinds.size(); ++i) f.carriedItems[i] = CarriedItem{1, kinds[i], int(i)};
    f.lastCarriedSlot = int(kinds.size()) - 1;
  }

  // Key values are hold counts: 1 is a fresh press and larger numbers are held keys.
  void Frame(Keys keys = {}) { RunFrame(UpdateDeliveryBox, keys); }

  // The first frame reaches the box (state 1), and Down then opens it; an assertion failure here
  // returns only from this helper.
  void Open() {
    Frame();
    Frame({.down = 1});
    ASSERT_EQ(game.days.deliveryState, 2);
  }
  // Decide on grid cell `cell`.
  void Pick(int cell) {
    game.floor.gridCursor = cell;
    Frame({.decide = 1});
  }

  std::vector<int> PickList() const {
    return std::vector<int>(game.floor.pickKind, game.floor.pickKind + CARRIED_COUNT);
  }
  std::vector<int> Picked() const {
    return std::vector<int>(game.days.deliveryPicked, game.days.deliveryPicked + 12);
  }
  std::vector<int> Delivered() const { return std::vector<int>(game.days.delivered, game.days.delivered + 4); }
  std::vector<int> Pending() const {
    return std::vector<int>(game.days.deliveryPending, game.days.deliveryPending + 4);
  }
  std::vector<int> CarriedKinds() const {
    std::vector<int> out;
    for (const CarriedItem& c : game.floor.carriedItems)
      if (c.used) out.push_back(c.kind);
    return out;
  }
  static std::vector<int> Padded(std::vector<int> v, size_t n, int fill = -1) {
    v.resize(n, fill);
    return v;
  }

  RecordingBackend* fake = nullptr;
};

TEST_F(DeliveryBoxTest, TheWorkerIsAtTheBoxFromItsRowDownExceptDuringTheTutorialsFirstTasks) {
  const struct {
    double workerY;
    // Rows from 898 down reach the box and 897.9 does not, while an open box (2) stays open at any
    // row. Tutorial steps 1 to 15 keep the worker from reaching the box but do not push her out
    // once there, and step 16 lets her reach it.
    int tutorialStep, before, after;
  } cases[] = {
      {898, 0, 0, 1},  {897.9, 0, 1, 0}, {1000, 0, 2, 2}, {897, 0, 2, 2},
      {900, 1, 0, 0},  {900, 15, 0, 0},  {900, 16, 0, 1}, {900, 15, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.workerY) + " step " + std::to_string(c.tutorialStep) + " from " +
                 std::to_string(c.before));
    game.floor.workerY = c.workerY;
    game.days.tutorialStep = c.tutorialStep;
    game.days.deliveryState = c.before;
    Frame();
    EXPECT_EQ(game.days.deliveryState, c.after);
  }
}

TEST_F(DeliveryBoxTest, AwayFromTheBoxDownOpensNothingEvenWhileAPotCooks) {
  game.floor.pots[0].placed = 1;
  game.floor.pots[0].state = POT_COOKING;
  Frame();
  ASSERT_EQ(game.days.deliveryState, 1);
  // Leaving the row drops the state to 0, so the Down press that follows opens nothing, even
  // though a pot is cooking.
  game.floor.workerY = 850;  // she walked up, out of the box's row
  Frame({.up = 2});
  EXPECT_EQ(game.days.deliveryState, 0);
  Frame({.down = 1});
  EXPECT_EQ(game.days.deliveryState, 0);
  EXPECT_EQ(game.floor.floorMode, 0);
}

TEST_F(DeliveryBoxTest, UpLeavesTheBoxAndDownOpensItOnTheCarriedItems) {
  Frame();
  Frame({.up = 1});
  EXPECT_EQ(game.days.deliveryState, 0);
  // Stale counts, picks and pick-list entries show what opening resets.
  game.days.delivered[0] = 1;
  for (int& p : game.days.deliveryPicked) p = 33;
  game.floor.pickKind[7] = 44;
  Frame();
  // A held Down (hold count 5) also opens the box.
  Frame({.down = 5});
  EXPECT_EQ(game.days.deliveryState, 2);
  EXPECT_EQ(game.floor.floorMode, 2);
  EXPECT_EQ(Picked(), std::vector<int>(12, -1));
  EXPECT_EQ(PickList(), Padded({20, 21, 20, 16, 20}, CARRIED_COUNT));
  EXPECT_EQ(game.floor.pickSlot[4], 4);
  EXPECT_EQ(game.floor.lastPickIndex, 4);
  // The backup holds the delivered counts as they were at opening, for Cancel to restore.
  EXPECT_EQ(std::vector<int>(game.days.deliveredBackup, game.days.deliveredBackup + 4),
            (std::vector<int>{1, 0, 0, 0}));
  // Open, the box stays open whatever the worker's height.
  game.floor.workerY = 100;
  Frame({.up = 1});
  EXPECT_EQ(game.days.deliveryState, 2);
}

TEST_F(DeliveryBoxTest, APickCountsTowardsItsSlotAndLeavesThePickListClosedUp) {
  Open();
  // Picking the first 20 counts it in slot 0 and in the pending counts. The pick list closes up
  // over the gap and ends one entry earlier, and the hold count goes to 2 so the press is not used
  // again. Items leave the worker only on confirm, and no sound plays yet.
  Pick(0);
  EXPECT_EQ(Delivered(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Pending(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Picked(), Padded({20}, 12));
  EXPECT_EQ(PickList(), Padded({21, 20, 16, 20}, CARRIED_COUNT));
  EXPECT_EQ(std::vector<int>(game.floor.pickSlot, game.floor.pickSlot + 5), (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ(game.floor.lastPickIndex, 3);
  EXPECT_EQ(game.shell.holdDecide, 2);
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{20, 21, 20, 16, 20}));  // not yet handed over
  EXPECT_TRUE(fake->soundLog.empty());
}

TEST_F(DeliveryBoxTest, AMetSlotRefusesTheProductAndTheNextSlotWantingItTakesIt) {
  Carry({20, 20, 20, 20, 16, 21, 21});
  Open();
  // Slot 0 takes the first two 20s, slot 2 takes the third, and the fourth is refused because
  // every slot wanting 20 is met; it stays in the list at cell 0.
  for (int n = 0; n < 4; ++n) Pick(0);  // four times item 20
  EXPECT_EQ(Delivered(), (std::vector<int>{2, 0, 1, 0}));
  EXPECT_EQ(Picked(), Padded({20, 20, 20}, 12));
  EXPECT_EQ(PickList(), Padded({20, 16, 21, 21}, CARRIED_COUNT));
  EXPECT_EQ(game.shell.holdDecide, 1);  // the refused press is not used up
  Pick(1);  // item 16 is wanted by no slot
  Pick(2);  // item 21
  Pick(2);  // the second 21: slot 1 is met
  Pick(21);  // a cell without an item
  EXPECT_EQ(Delivered(), (std::vector<int>{2, 1, 1, 0}));
  EXPECT_EQ(Picked(), Padded({20, 20, 20, 21}, 12));
  EXPECT_EQ(PickList(), Padded({20, 16, 21}, CARRIED_COUNT));
}

// The need is raised to 99 so that only the twelve places of the picked list limit the picks; the
// thirteenth 20 stays in the list.
TEST_F(DeliveryBoxTest, TheBoxTakesTwelvePicksAtATime) {
  Carry(std::vector<int>(14, 20));
  game.days.stages[3].deliveryNeed[0] = 99;
  Open();
  for (int n = 0; n < 13; ++n) Pick(0);
  EXPECT_EQ(Picked(), std::vector<int>(12, 20));
  EXPECT_EQ(Delivered()[0], 12);
  EXPECT_EQ(PickList(), Padded({20, 20}, CARRIED_COUNT));
}

TEST_F(DeliveryBoxTest, CancelRestoresTheCountsAndTheItemsStayCarried) {
  game.days.delivered[0] = 1;
  Open();
  // With slot 0 already at 1, the first 20 meets it, the second goes to slot 2, and cell 0 then
  // holds the 21, which goes to slot 1.
  Pick(0);
  Pick(0);  // slot 2
  Pick(0);  // 21, slot 1
  ASSERT_EQ(Delivered(), (std::vector<int>{2, 1, 1, 0}));
  Frame({.cancel = 1});
  EXPECT_EQ(Delivered(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Pending(), std::vector<int>(4, 0));
  EXPECT_EQ(game.days.deliveryState, 0);
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_EQ(game.days.questSales, 0);
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{20, 21, 20, 16, 20}));
}

TEST_F(DeliveryBoxTest, ConfirmValuesEachSlotIntoTheSalesAndHandsTheItemsOver) {
  MenuState& m = game.menu;
  m.itemRows[20] = ItemRow{2, 130, 0, 2, 0, 0, {}};  // level 2, group 2
  m.itemRows[21] = ItemRow{1, 160, 0, 8, 0, 0, {}};
  game.floor.groupPriceFactor[2] = 1.2;
  game.floor.groupPriceFactor[8] = 1.1;
  game.floor.deliveryFactor = 0.9;
  game.days.questSales = 1000;
  game.days.stages[3].deliveryKind[3] = 70;  // no such item: never valued
  game.days.deliveryPending[3] = 5;
  Open();
  Pick(0);  // 20, slot 0
  Pick(1);  // 20, slot 0
  Pick(0);  // 21, slot 1
  // Decide on cell 23 confirms the delivery.
  game.floor.gridCursor = 23;
  Frame({.decide = 1});
  // Slot 0: 130 x 1.3 x 2 x 1.1 = 371.8; slot 1: 160 x 1.0 x 1 x 1.0 = 160.
  EXPECT_EQ(game.days.questSales, 1000 + 371 + 160);
  EXPECT_EQ(Pending(), std::vector<int>(4, 0));
  EXPECT_EQ(Delivered(), (std::vector<int>{2, 1, 0, 0}));
  EXPECT_EQ(game.days.deliveryState, 0);
  EXPECT_EQ(game.floor.floorMode, 0);
  // The three picked items (carried slots 0, 1 and 2) are handed over, leaving 16 and the last 20.
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{16, 20}));
  EXPECT_EQ(game.floor.carriedItems[2].kind, -1);
  EXPECT_EQ(fake->soundLog, (Log{"PlaySound sound/coin06.mp3 1 1", "SetSoundVolume sound/coin06.mp3 38"}));
}

TEST_F(DeliveryBoxTest, ASlotNamingNoItemTakesNothing) {
  // Slot 0 now wants item 64, which has no item row, and slot 2 is turned off, so no slot can take
  // the 20.
  game.days.stages[3].deliveryKind[0] = 64;
  game.days.stages[3].deliveryNeed[0] = 3;
  game.days.stages[3].deliveryKind[2] = -1;
  Carry({20});
  Open();
  Pick(0);
  EXPECT_EQ(Delivered(), std::vector<int>(4, 0));
  EXPECT_EQ(PickList(), Padded({20}, CARRIED_COUNT));
}

// --- Drawing.

Color Red() { return MakeColor(255, 0, 0); }

TEST_F(DeliveryBoxTest, AClosedBoxDrawsNothing) {
  // States 0 and 1 draw nothing; only an open box is drawn.
  for (int state : {0, 1}) {
    game.days.deliveryState = state;
    DrawDeliveryBox();
    EXPECT_TRUE(fake->draws.empty()) << state;
  }
}

TEST_F(DeliveryBoxTest, TheOpenBoxShowsTheWantedItemsTheirCountsAndThePicks) {
  game.days.stages[3].deliveryKind[1] = -1;  // slots 0 and 2 in use
  game.days.stages[3].deliveryKind[3] = 45;
  game.days.stages[3].deliveryNeed[3] = 6;
  game.days.delivered[0] = 2;
  game.days.delivered[3] = 5;
  game.days.deliveryState = 2;
  for (int& p : game.days.deliveryPicked) p = -1;
  game.days.deliveryPicked[0] = 20;
  game.days.deliveryPicked[5] = 45;
  game.days.deliveryPicked[11] = 20;
  DrawDeliveryBox();

  const auto& draws = fake->draws;
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].picture, "picture/menu7.png");
  EXPECT_EQ(draws[0].kind, DrawCall::IMAGE_ROTATED);
  EXPECT_EQ(draws[0].x, 360);
  EXPECT_EQ(draws[0].y, 240);
  EXPECT_FALSE(draws[0].transparent);

  struct Item {
    int tile, x, y;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> items;
  for (const DrawCall& c : fake->DrawsOf("picture/item.png")) {
    EXPECT_EQ(c.kind, DrawCall::IMAGE_ROTATED);
    EXPECT_TRUE(c.transparent);
    items.push_back({c.tile, c.x, c.y});
  }
  // The wanted items sit in a 2 by 2 block at x = 306 + 72 × (j % 2), y = 172 + 42 × (j / 2), so
  // slot 3 is at (378, 214). Picks fill a grid of four columns, 36 px apart, from (306, 258), so
  // pick 11 (column 3, row 2) is at (414, 330).
  EXPECT_EQ(items, (std::vector<Item>{{20, 306, 172},
                                      {20, 306, 214},
                                      {45, 378, 214},
                                      {20, 306, 258},
                                      {45, 342, 294},
                                      {20, 414, 330}}));

  struct Text {
    std::string text;
    int x, y;
    bool operator==(const Text&) const = default;
  };
  std::vector<Text> texts;
  for (const DrawCall& c : draws) {
    if (c.kind != DrawCall::TEXT) continue;
    EXPECT_EQ(c.color, Red());
    EXPECT_EQ(c.font, -1);  // the default font
    texts.push_back({c.text, c.x, c.y});
  }
  // Each slot shows its delivered count at (x + 22, y − 16) and its need at (x + 36, y): for slot
  // 0 at (306, 172), that gives "2" at (328, 156) and "2" at (342, 172).
  EXPECT_EQ(texts, (std::vector<Text>{{"2", 328, 156},
                                      {"2", 342, 172},
                                      {"0", 328, 198},
                                      {"1", 342, 214},
                                      {"5", 400, 198},
                                      {"6", 414, 214}}));
}

TEST_F(DeliveryBoxTest, WithoutARunningQuestOnlyTheBoxAndThePicksAreDrawn) {
  game.days.questNumber = -1;
  game.days.deliveryState = 2;
  for (int& p : game.days.deliveryPicked) p = -1;
  game.days.deliveryPicked[1] = 16;
  // Pick 2 names item 99, which has no row, so it is not drawn; pick 1 is drawn in column 1 at x
  // 342, beside the box picture.
  game.days.deliveryPicked[2] = 99;  // no such item
  DrawDeliveryBox();
  ASSERT_EQ(fake->draws.size(), 2u);
  EXPECT_EQ(fake->draws[1].tile, 16);
  EXPECT_EQ(fake->draws[1].x, 342);
}

}  // namespace
