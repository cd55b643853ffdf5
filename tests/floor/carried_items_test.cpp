#include <gtest/gtest.h>

#include "core/assets.h"
#include "floor/carried_items.h"
#include "test_support.h"

namespace {

// The kinds of the carried entries, -1 where empty.
std::vector<int> Kinds() {
  std::vector<int> out;
  for (const CarriedItem& c : game.floor.carriedItems) out.push_back(c.used ? c.kind : -1);
  return out;
}

void Carry(std::initializer_list<int> kinds) {
  for (int k : kinds) AddCarriedItem(k);
}

TEST(CarriedItemsTest, HolesCloseInOrderWithinOneUpdate) {
  FreshGameOnFake();
  Carry({10, 11, 12, 13, 14, 15});
  game.floor.carriedItems[1].used = 0;
  game.floor.carriedItems[3].used = 0;
  UpdateCarriedItems();
  std::vector<int> expected(20, -1);
  expected[0] = 10, expected[1] = 12, expected[2] = 14, expected[3] = 15;
  EXPECT_EQ(Kinds(), expected);
  EXPECT_EQ(game.floor.lastCarriedSlot, 3);
  // Each entry keeps its own slot number.
  EXPECT_EQ(game.floor.carriedItems[2].slot, 2);
}

TEST(CarriedItemsTest, PackingLowersLastCarriedSlotAsTheRulesSay) {
  // With the top item thrown away, lastCarriedSlot still names its entry:
  // a later pack shifts up to it and lowers it by one, so it ends one above
  // the last item until the next item arrives.
  FreshGameOnFake();
  Carry({10, 11, 12, 13, 14, 15});
  game.floor.carriedItems[5].used = 0;  // the top item, thrown away
  UpdateCarriedItems();
  EXPECT_EQ(game.floor.lastCarriedSlot, 5);  // nothing to close yet
  game.floor.carriedItems[1].used = 0;
  UpdateCarriedItems();
  std::vector<int> expected(20, -1);
  expected[0] = 10, expected[1] = 12, expected[2] = 13, expected[3] = 14;
  EXPECT_EQ(Kinds(), expected);
  EXPECT_EQ(game.floor.lastCarriedSlot, 4);
  UpdateCarriedItems();  // the next frame tidies the emptied entry 4
  AddCarriedItem(16);
  EXPECT_EQ(Kinds()[4], 16);
  EXPECT_EQ(game.floor.lastCarriedSlot, 4);
}

TEST(CarriedItemsTest, CookingPotsKeepRoomForTheirProducts) {
  FreshGameOnFake();
  game.floor.cookingPotCount = 2;
  for (int i = 0; i < 19; ++i) AddCarriedItem(i % 8);
  EXPECT_EQ(Kinds()[17], 17 % 8);
  EXPECT_EQ(Kinds()[18], -1);  // the 19th ordinary item is refused
  AddFinishedProduct(30);
  AddFinishedProduct(31);
  EXPECT_EQ(Kinds()[18], 30);
  EXPECT_EQ(Kinds()[19], 31);
  AddFinishedProduct(32);  // all twenty full: lost without a word
  EXPECT_EQ(game.floor.lastCarriedSlot, 19);
}

TEST(CarriedItemsTest, AnItemAddedIntoAHoleIsNeverLost) {
  // A pot empties entries 0 and 2; before the list is packed again a
  // material fills entry 0, leaving lastCarriedSlot below the top.
  FreshGameOnFake();
  Carry({1, 2, 3, 4, 5, 6});
  game.floor.carriedItems[0].used = 0;
  game.floor.carriedItems[2].used = 0;
  AddCarriedItem(7);
  ASSERT_EQ(game.floor.lastCarriedSlot, 0);
  UpdateCarriedItems();
  std::vector<int> expected(20, -1);
  expected[0] = 7, expected[1] = 2, expected[2] = 4, expected[3] = 5, expected[4] = 6;
  EXPECT_EQ(Kinds(), expected);
  EXPECT_EQ(game.floor.lastCarriedSlot, 4);
}

TEST(CarriedItemsTest, TheGridCursorWrapsInRowsAndColumns) {
  struct Move {
    int from;
    int32_t ShellState::*button;
    int to;
  };
  const Move moves[] = {
      {1, &ShellState::holdUp, 21},   {21, &ShellState::holdDown, 1}, {20, &ShellState::holdLeft, 23},
      {23, &ShellState::holdRight, 20}, {6, &ShellState::holdLeft, 5}, {6, &ShellState::holdDown, 10},
      {17, &ShellState::holdDown, 21}, {9, &ShellState::holdUp, 5},
  };
  for (const Move& m : moves) {
    RecordingBackend& fake = FreshGameOnFake();
    LoadEffects();
    game.floor.floorMode = 2;
    game.floor.gridCursor = m.from;
    game.shell.*m.button = 1;
    UpdateCarriedItems();
    EXPECT_EQ(game.floor.gridCursor, m.to) << m.from;
    EXPECT_EQ(fake.soundLog.front(), "PlaySound sound/cursor.mp3 1 1");
    // Held on: moves again only every twelfth frame.
    game.shell.*m.button = 2;
    UpdateCarriedItems();
    EXPECT_EQ(game.floor.gridCursor, m.to);
  }
  FreshGameOnFake();
  game.shell.holdDown = 1;  // the worker walks: the cursor stays
  UpdateCarriedItems();
  EXPECT_EQ(game.floor.gridCursor, 0);
}

TEST(CarriedItemsTest, CancelInTheViewThrowsAwayTheItemUnderTheCursor) {
  FreshGameOnFake();
  Carry({1, 2, 3});
  game.floor.floorMode = 1;
  game.floor.gridCursor = 22;  // an empty cell: nothing happens
  game.shell.holdCancel = 1;
  UpdateCarriedItems();
  EXPECT_EQ(Kinds()[2], 3);
  game.floor.gridCursor = 1;
  UpdateCarriedItems();
  EXPECT_EQ(Kinds()[0], 1);
  EXPECT_EQ(Kinds()[1], 3);
  EXPECT_EQ(Kinds()[2], -1);
  game.floor.floorMode = 2;  // only in the view
  game.floor.gridCursor = 0;
  UpdateCarriedItems();
  EXPECT_EQ(Kinds()[0], 1);
}

TEST(CarriedItemsTest, TheCButtonOpensAndClosesTheView) {
  RecordingBackend& fake = FreshGameOnFake();
  LoadEffects();
  game.shell.holdButtonC = 1;
  UpdateCarriedItems();
  EXPECT_EQ(game.floor.floorMode, 1);
  game.floor.gridCursor = 7;
  UpdateCarriedItems();
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_EQ(game.floor.gridCursor, 0);
  game.floor.floorMode = 2;
  UpdateCarriedItems();
  EXPECT_EQ(game.floor.floorMode, 2);
  EXPECT_EQ(fake.soundLog, (std::vector<std::string>{
                               "PlaySound sound/yes.mp3 1 1", "SetSoundVolume sound/yes.mp3 38",
                               "PlaySound sound/no.mp3 1 1", "SetSoundVolume sound/no.mp3 38"}));
}

TEST(CarriedItemsTest, ThePickListIsACopyThatPacksOnItsOwn) {
  FreshGameOnFake();
  Carry({4, 5, 6, 7});
  TakePickSnapshot();
  EXPECT_EQ(game.floor.pickKind[3], 7);
  EXPECT_EQ(game.floor.pickKind[4], -1);
  EXPECT_EQ(game.floor.lastPickIndex, 3);
  game.floor.pickKind[1] = -1;  // taken into a pot
  UpdateCarriedItems();
  EXPECT_EQ(game.floor.pickKind[1], 6);
  EXPECT_EQ(game.floor.pickSlot[1], 2);
  EXPECT_EQ(game.floor.pickKind[3], -1);
  EXPECT_EQ(game.floor.lastPickIndex, 2);
  EXPECT_EQ(Kinds()[1], 5);  // still carried
}

TEST(CarriedItemsTest, TheGridShowsItemsWithStarsAndTheCursor) {
  RecordingBackend& fake = FreshGameOnFake();
  LoadPictures();
  Carry({3, 17});
  game.menu.itemRows[17].level = 3;
  game.floor.floorMode = 1;
  game.floor.gridCursor = 5;
  DrawItemGrid();
  auto items = fake.DrawsOf("picture/item.png");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].tile, 17);
  EXPECT_EQ(items[1].x, 650 + 36 + 16);
  EXPECT_EQ(items[1].y, 170 + 16);
  auto stars = fake.DrawsOf("picture/star.png");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].tile, 1);  // two stars for level 3
  const DrawCall& box = fake.draws[3];
  EXPECT_EQ(box.kind, DrawCall::BOX);
  EXPECT_EQ(box.x, 650 + 36);
  EXPECT_EQ(box.y, 170 + 36);
  EXPECT_EQ(box.x2, box.x + 34);
  EXPECT_EQ(box.blendParam, 16);  // the pulse's first step
  EXPECT_EQ(fake.DrawsOf("picture/pointer.png")[0].tile, 1);
  EXPECT_TRUE(fake.DrawsOf("picture/bottan.png").empty());

  // In a pot menu the pick list and the start-cooking button show instead;
  // row 5 sits 8 pixels lower.
  fake.draws.clear();
  game.floor.floorMode = 2;
  game.floor.gridCursor = 23;
  TakePickSnapshot();
  game.floor.pickKind[0] = -1;
  DrawItemGrid();
  EXPECT_EQ(fake.DrawsOf("picture/item.png").size(), 1u);
  ASSERT_EQ(fake.DrawsOf("picture/bottan.png").size(), 1u);
  EXPECT_EQ(fake.DrawsOf("picture/bottan.png")[0].x, 774);
  EXPECT_EQ(fake.DrawsOf("picture/pointer.png")[0].y, 170 + 5 * 36 + 8 + 16);
}

TEST(CarriedItemsTest, TheHighlightPulsesEvery32Frames) {
  FreshGameOnFake();
  std::vector<int> values;
  for (int i = 0; i < 34; ++i) {
    DrawItemGrid();
    values.push_back(game.floor.highlightAlpha);
  }
  EXPECT_EQ(values[0], 16);
  EXPECT_EQ(values[15], 256);
  EXPECT_EQ(values[16], 240);
  EXPECT_EQ(values[31], 0);
  EXPECT_EQ(values[32], 16);
}

}  // namespace
