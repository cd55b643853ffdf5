#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/assets.h"
#include "floor/carried_items.h"
#include "floor/pots.h"
#include "test_support.h"

namespace {

// A floor with pot 0 placed at (768, 608) and the worker beside it; recipe
// row 0 (known) makes item 20 from two of kind 0 and one of kind 2, row 1
// (known) makes item 21 from one of kind 0.
RecordingBackend& KitchenOnFake() {
  RecordingBackend& fake = FreshGameOnFake();
  LoadEffects();
  FloorState& f = game.floor;
  f.pots[0].placed = 1;
  f.pots[0].x = 768;
  f.pots[0].y = 608;
  f.workerX = 768 - 40;
  f.workerY = 608;
  MenuState& m = game.menu;
  m.recipeRows[0].known = 1;
  m.recipeRows[0].need[0] = 2;
  m.recipeRows[0].need[2] = 1;
  m.recipeRows[0].product = 20;
  m.recipeRows[1].known = 1;
  m.recipeRows[1].need[0] = 1;
  m.recipeRows[1].product = 21;
  for (int r = 2; r < 64; ++r) m.recipeRows[r].need[11] = 99;  // unreachable
  m.itemRows[20].cookTime = 600;
  m.itemRows[20].npValue = 10;
  m.itemRows[20].level = 2;
  m.itemRows[21].cookTime = 100;
  m.itemRows[21].npValue = 3;
  m.itemRows[21].level = 1;
  m.levelValueFactor[1] = 1.0;
  m.levelValueFactor[2] = 1.3;
  return fake;
}

// One frame of the floor update with the given Decide counter.
void Frame(int decide = 0) {
  game.shell.holdDecide = decide;
  UpdateFloor();
  game.shell.holdDecide = 0;
}

void OpenPot0() {
  Frame();      // the worker stands by: Near
  Frame(3);     // the third frame of Decide opens it
  ASSERT_EQ(game.floor.pots[0].state, POT_LOADING);
  ASSERT_EQ(game.floor.floorMode, 2);
}

void PutGridCell(int cell) {
  game.floor.gridCursor = cell;
  Frame(2);
}

std::vector<int> CarriedKinds() {
  std::vector<int> out;
  for (const CarriedItem& c : game.floor.carriedItems)
    if (c.used) out.push_back(c.kind);
  return out;
}

TEST(PotsTest, APotIsNearWithin64Pixels) {
  const struct {
    double workerX;
    int state;
  } cases[] = {{768 - 64, POT_NEAR}, {768 - 65, POT_FAR}, {768 + 64, POT_NEAR}};
  for (auto& c : cases) {
    KitchenOnFake();
    game.floor.workerX = c.workerX;
    Frame();
    EXPECT_EQ(game.floor.pots[0].state, c.state) << c.workerX;
    EXPECT_EQ(game.floor.pots[1].distance, 999);  // not placed
  }
}

TEST(PotsTest, OpensOnlyOnTheThirdFrameOfDecide) {
  RecordingBackend& fake = KitchenOnFake();
  Frame();
  for (int decide : {1, 2, 4}) {
    Frame(decide);
    EXPECT_EQ(game.floor.pots[0].state, POT_NEAR) << decide;
  }
  game.days.eventMode = 1;  // not during an event
  Frame(3);
  EXPECT_EQ(game.floor.pots[0].state, POT_NEAR);
  game.days.eventMode = 0;
  Frame(3);
  EXPECT_EQ(game.floor.pots[0].state, POT_LOADING);
  EXPECT_EQ(fake.soundLog.front(), "PlaySound sound/open13.mp3 1 1");
  // Cancel closes it again; the items stay carried.
  game.shell.holdCancel = 1;
  Frame();
  EXPECT_EQ(game.floor.pots[0].state, POT_NEAR);
  EXPECT_EQ(game.floor.floorMode, 0);
}

TEST(PotsTest, CookingConsumesExactlyTheNeededIngredientsFirstLoadedFirst) {
  KitchenOnFake();
  game.menu.recipeRows[1].known = 0;  // only one product possible
  for (int kind : {0, 0, 2, 0}) AddCarriedItem(kind);
  OpenPot0();
  // Put in entries 0, 1, 2 and 3: the pick list keeps its cells until it
  // is packed on the next frame, so the cells shift as items go in.
  PutGridCell(0);
  PutGridCell(0);
  PutGridCell(0);
  PutGridCell(0);
  EXPECT_EQ(game.floor.loadedKindCount[0], 3);
  EXPECT_EQ(game.floor.loadedKindCount[2], 1);
  EXPECT_EQ(game.floor.pots[0].choices[0].product, 20);
  EXPECT_EQ(game.floor.pots[0].choices[1].product, -1);
  // The start-cooking button: one product possible, so no choice is asked.
  PutGridCell(23);
  EXPECT_EQ(game.floor.floorMode, 3);
  Frame();
  EXPECT_EQ(game.floor.pots[0].state, POT_COOKING);
  EXPECT_EQ(game.floor.floorMode, 0);
  Frame();
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{0}));  // the third kind-0 item stays
  EXPECT_EQ(game.floor.cookingPotCount, 1);
}

TEST(PotsTest, WithTwoProductsTheChoiceWaitsForAFreshDecide) {
  RecordingBackend& fake = KitchenOnFake();
  for (int kind : {0, 0, 2}) AddCarriedItem(kind);
  OpenPot0();
  for (int i = 0; i < 3; ++i) PutGridCell(0);
  Frame();  // the last item put in is matched on the next frame
  // Offered as the load satisfies them: item 21 after the first kind-0 item.
  EXPECT_EQ(game.floor.pots[0].choices[0].product, 21);
  EXPECT_EQ(game.floor.pots[0].choices[1].product, 20);
  PutGridCell(23);
  EXPECT_EQ(game.floor.floorMode, 3);
  Frame();
  Frame();
  EXPECT_EQ(game.floor.pots[0].state, POT_LOADING);
  game.shell.holdRight = 1;
  Frame();
  game.shell.holdRight = 0;
  EXPECT_EQ(game.floor.choiceCursor[0], 1);
  game.shell.holdLeft = 1;
  Frame();
  game.shell.holdLeft = 0;
  EXPECT_EQ(game.floor.choiceCursor[0], 0);
  Frame(1);  // choose item 21
  Frame();
  EXPECT_EQ(game.floor.pots[0].state, POT_COOKING);
  EXPECT_TRUE(std::find(fake.soundLog.begin(), fake.soundLog.end(), "PlaySound sound/buble02.mp3 3 1") !=
              fake.soundLog.end());
  // Item 21 needs one kind-0 item: the rest stays carried.
  Frame();
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{0, 2}));
}

TEST(PotsTest, CookingRunsOnFreeFloorTimeAndHandsOverTheProduct) {
  RecordingBackend& fake = KitchenOnFake();
  game.floor.np = 5;
  FloorState& f = game.floor;
  f.pots[0].state = POT_COOKING;
  f.pots[0].choices[0] = ProductChoice{20, 0};
  f.choiceCursor[0] = 0;
  for (int i = 0; i < 300; ++i) Frame();
  f.floorMode = 1;  // the carried-items view pauses cooking
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_DOUBLE_EQ(f.pots[0].timer, 300);
  f.floorMode = 0;
  for (int i = 0; i < 299; ++i) Frame();
  EXPECT_EQ(f.pots[0].state, POT_COOKING);
  Frame();
  EXPECT_EQ(f.pots[0].state, POT_FAR);
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{20}));
  EXPECT_EQ(f.np, 5 + 13);  // 10 NP at level 2 (x 1.3)
  EXPECT_EQ(f.pots[0].timer, 0);
  EXPECT_TRUE(std::find(fake.soundLog.begin(), fake.soundLog.end(), "StopSound sound/buble02.mp3") !=
              fake.soundLog.end());
  EXPECT_TRUE(std::find(fake.soundLog.begin(), fake.soundLog.end(), "PlaySound sound/bell10.mp3 1 1") !=
              fake.soundLog.end());
}

TEST(PotsTest, AFasterFactorStepsFurtherAndASlowerOneStillOneFrame) {
  const struct {
    double factor;
    double afterOne;
  } cases[] = {{0.6, 1.0 / 0.6}, {0.05, 20.0}, {1.5, 1.0}};
  for (auto& c : cases) {
    KitchenOnFake();
    game.floor.cookTimeFactor = c.factor;
    game.floor.pots[0].state = POT_COOKING;
    game.floor.pots[0].choices[0] = ProductChoice{20, 0};
    Frame();
    EXPECT_DOUBLE_EQ(game.floor.pots[0].timer, c.afterOne) << c.factor;
  }
}

TEST(PotsTest, TwoProductsFinishingTogetherArriveInPotOrder) {
  KitchenOnFake();
  FloorState& f = game.floor;
  for (int p : {0, 1}) {
    f.pots[p].placed = 1;
    f.pots[p].state = POT_COOKING;
    f.pots[p].timer = 99;
    f.pots[p].x = 1000;
    f.pots[p].y = 1000;
  }
  f.pots[0].choices[0] = ProductChoice{21, 1};
  f.pots[1].choices[0] = ProductChoice{20, 0};
  f.pots[1].timer = 599;
  Frame();
  EXPECT_EQ(CarriedKinds(), (std::vector<int>{21, 20}));
  EXPECT_EQ(f.cookingPotCount, 0);
}

TEST(PotsTest, PotsDrawTheirStateTimerAndMenus) {
  RecordingBackend& fake = KitchenOnFake();
  LoadPictures();
  FloorState& f = game.floor;
  f.cameraX = 80.5;  // screen positions truncate world minus camera
  f.cameraY = 160;
  f.pots[0].state = POT_COOKING;
  f.pots[0].choices[0] = ProductChoice{20, 0};
  f.pots[0].timer = 150;  // a quarter of 600: stage 2
  f.pots[1].placed = 1;
  f.pots[1].x = 768;
  f.pots[1].y = 768;
  f.pots[1].state = POT_LOADING;
  DrawPots();
  auto timers = fake.DrawsOf("picture/timer.png");
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[0].tile, 2);
  EXPECT_EQ(timers[0].x, static_cast<int>(768 - 40 - 80.5));
  EXPECT_EQ(timers[1].scale, 0.5);
  auto pots = fake.DrawsOf("picture/newpot.png");
  ASSERT_EQ(pots.size(), 2u);
  EXPECT_EQ(pots[0].tile, 2);  // bubbling: the timer is a multiple of ten
  EXPECT_EQ(pots[1].tile, 1);  // the open pot
  fake.draws.clear();
  DrawPotMenus();
  ASSERT_EQ(fake.DrawsOf("picture/menu3.png").size(), 1u);
  EXPECT_EQ(fake.DrawsOf("picture/menu3.png")[0].x, static_cast<int>(768 + 160 - 80.5));
}

// Each picture's place is a world position, the pot's plus an offset, made a
// screen position by subtracting the camera and truncating: with a camera
// that is not on a whole pixel, a pot just off the top left of the screen
// puts its pictures one pixel further right or down than its own truncated
// place plus the offset would.
TEST(PotsTest, PotPicturesTruncateTheirOwnWorldPosition) {
  struct Case {
    const char* what;
    double cameraX, cameraY;
  };
  const Case cases[] = {
      {"pot inside the screen", 80.5, 160.5},
      {"pot half a pixel left of and above the screen", 768.5, 608.5},
      {"timer crossing the left and top edges", 768 - 39.5, 608 - 31.5},
      {"on whole pixels", 700, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBackend& fake = KitchenOnFake();
    LoadPictures();
    FloorState& f = game.floor;
    f.cameraX = c.cameraX;
    f.cameraY = c.cameraY;
    auto sx = [&](double worldX) { return static_cast<int>(worldX - c.cameraX); };
    auto sy = [&](double worldY) { return static_cast<int>(worldY - c.cameraY); };

    f.pots[0].state = POT_COOKING;
    f.pots[0].choices[0] = ProductChoice{20, 0};
    f.pots[0].timer = 150;
    DrawPots();
    auto timers = fake.DrawsOf("picture/timer.png");
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].x, sx(768 - 40));
    EXPECT_EQ(timers[0].y, sy(608 - 32));

    fake.draws.clear();
    f.pots[0].state = POT_LOADING;
    f.openPot = 0;
    f.floorMode = 3;
    f.potLoad[1] = PotLoad{1, 0, 0};
    f.potLoad[4] = PotLoad{1, 2, 1};
    f.pots[0].choices[1] = ProductChoice{21, 1};
    f.choiceCursor[0] = 1;
    DrawPotMenus();
    auto panel = fake.DrawsOf("picture/menu3.png");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].x, sx(768 + 160));
    auto choice = fake.DrawsOf("picture/menu4.png");
    ASSERT_EQ(choice.size(), 1u);
    EXPECT_EQ(choice[0].x, sx(768 + 160));
    EXPECT_EQ(choice[0].y, sy(608));
    auto items = fake.DrawsOf("picture/item.png");
    // Loaded places 1 and 4, the first product, then the two choices.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].x, sx(768 + 92));
    EXPECT_EQ(items[0].y, sy(608 - 12));
    EXPECT_EQ(items[1].x, sx(768 + 92));
    EXPECT_EQ(items[1].y, sy(608 + 24));
    EXPECT_EQ(items[2].x, sx(768 + 227));
    EXPECT_EQ(items[2].y, sy(608 + 6));
    EXPECT_EQ(items[3].x, sx(768 + 106));
    EXPECT_EQ(items[3].y, sy(608 - 36));
    EXPECT_EQ(items[4].x, sx(768 + 106 + 36));
    auto pointer = fake.DrawsOf("picture/pointer.png");
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].x, sx(768 + 106 + 36));
    EXPECT_EQ(pointer[0].y, sy(608 - 36));
  }
}

// The product choice is drawn over its picture: every one of the sixteen
// choices must land inside a cell of the picture, not on its caption or
// between cells.
TEST(PotPictureTest, EveryChoiceLandsInsideACellOfThePicture) {
  RecordingBackend& fake = KitchenOnFake();
  LoadPictures();
  FloorState& f = game.floor;
  f.cameraX = 0;
  f.cameraY = 0;
  f.pots[0].state = POT_LOADING;
  f.openPot = 0;
  f.floorMode = 3;
  for (int n = 0; n < 16; ++n) f.pots[0].choices[n] = ProductChoice{16 + n, n};
  DrawPotMenus();
  auto panel = fake.DrawsOf("picture/menu4.png");
  ASSERT_EQ(panel.size(), 1u);
  auto items = fake.DrawsOf("picture/item.png");
  ASSERT_EQ(items.size(), 17u);  // the first product beside the pot, then the choices

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
      IMG_Load(POLMERIA_TEST_DATA_DIR "/picture/menu4.png"), SDL_FreeSurface);
  ASSERT_TRUE(picture) << IMG_GetError();
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  ASSERT_EQ(rgba->w, 160);
  ASSERT_EQ(rgba->h, 204);
  auto red = [&](int x, int y) {
    return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + 4 * x];
  };
  // A cell is paper-white inside a caramel frame: from the centre, each of
  // the four directions meets the dark frame within the cell's half width.
  auto framed = [&](int x, int y, int dx, int dy) {
    for (int k = 1; k <= 18; ++k) {
      int px = x + dx * k, py = y + dy * k;
      if (px < 0 || py < 0 || px >= rgba->w || py >= rgba->h) return false;
      if (red(px, py) < 215) return true;
    }
    return false;
  };
  for (int n = 0; n < 16; ++n) {
    // Picture coordinates of the choice's centre (both are drawn centred).
    int x = items[n + 1].x - panel[0].x + 80;
    int y = items[n + 1].y - panel[0].y + 102;
    SCOPED_TRACE("choice " + std::to_string(n) + " at " + std::to_string(x) + "," + std::to_string(y));
    ASSERT_GE(red(x, y), 240);
    EXPECT_TRUE(framed(x, y, 1, 0) && framed(x, y, -1, 0) && framed(x, y, 0, 1) && framed(x, y, 0, -1));
  }
}

}  // namespace

// Table values far beyond a real game's never wrap the pot's sums: the NP of
// a finished product stops at the int32 edge, and the timer picture of a
// very long cooking time still steps through its eight stages.
TEST(PotsTest, HugeTableValuesStopAtTheEdgeInsteadOfWrapping) {
  KitchenOnFake();
  FloorState& f = game.floor;
  game.menu.itemRows[20].npValue = 2147483647;
  f.np = 100;
  f.pots[0].state = POT_COOKING;
  f.pots[0].choices[0] = ProductChoice{20, 0};
  f.pots[0].timer = 599;
  Frame();
  EXPECT_EQ(f.np, 2147483647);

  const struct {
    double timer;
    int stage;
  } cases[] = {{0, 0}, {306783379.0 / 8, 1}, {306783379.0 * 7 / 8, 7}};
  for (const auto& c : cases) {
    KitchenOnFake();
    LoadPictures();
    game.menu.itemRows[20].cookTime = 306783379;
    f.pots[0].state = POT_COOKING;
    f.pots[0].choices[0] = ProductChoice{20, 0};
    f.pots[0].timer = c.timer;
    DrawPots();
    EXPECT_EQ(f.potTimerStage[0], c.stage) << c.timer;
  }
}
