/*
 * Tests the floor's control units. Standing below a unit makes it ready, a Decide press opens its
 * settings dialog, the dialog moves between rows and changes settings with key repeat, and
 * confirming or cancelling ends it. Each test starts from the fixture's two placed, idle units and
 * either runs frames of UpdateFloorInteraction through RunFrame and HoldDecide or calls
 * UpdateControllers directly. It then reads each unit's state, row, settings and timer, and the
 * floor mode, back from game.floor, and compares the recorded sound log with the cue lists. Later
 * cases cover the hold running out, recipe rules on unit 1's settings, the wall cell a placed unit
 * marks, and what DrawControllers draws.
 */
#include "floor/controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/assets.h"
#include "floor/belts.h"
#include "key_frames.h"
#include "platform/random.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// Each cue is two backend calls, one playing the sound and one setting its volume to 38, so a
// step's log is compared whole against one of these lists or an empty one.
const Log kCursor{"PlaySound sound/cursor.mp3 1 1", "SetSoundVolume sound/cursor.mp3 38"};
const Log kYes{"PlaySound sound/yes.mp3 1 1", "SetSoundVolume sound/yes.mp3 38"};
const Log kNo{"PlaySound sound/no.mp3 1 1", "SetSoundVolume sound/no.mp3 38"};

// Unit 0 stands at (320, 256) with the worker just below it; unit 1 at
// (640, 256), out of her way. Both idle with every setting at 5, two uses
// left, ten o'clock, floor time between two drops.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadEffects();
    LoadPictures();
    // A fixed seed gives every test the same random sequence.
    SeedRandom(1);
    FloorState& f = game.floor;
    f.controllers[0] = Controller{1, 320, 256};
    f.controllers[1] = Controller{1, 640, 256};
    for (int i = 0; i < 2; ++i) {
      // A timer of -1 means the unit's settings are not holding. Confirming sets it to 0, it
      // counts up one per frame, and it returns to -1 when the hold runs out.
      f.controllerTimer[i] = -1;
      for (int j = 0; j < 4; ++j) f.controllerSettings[i][j] = 5;
    }
    f.controllerUsesLeft = 2;
    f.workerX = 304;
    f.workerY = 278;
    f.floorFrameCounter = 1;
    // Hour 10 lies before closing time, since hour 17 keeps the dialog shut in
    // TheDialogDoesNotOpen.
    game.days.hour = 10;
    // With recipe 12 known, unit 1's fourth setting is not cleared to 0 on each UpdateControllers
    // call, as FeederBsFourthKindNeedsRecipe12Or28 shows.
    game.menu.recipeRows[12].known = 1;
    // Clearing the log here leaves only the sounds from the test's own frames.
    fake->soundLog.clear();
  }

  // One frame of the floor with these hold counters.
  void Frame(Keys keys = {}) { RunFrame(UpdateFloorInteraction, keys); }
  // Opens unit 0's dialog with a Decide press.
  void Open() {
    // An ASSERT inside a void helper returns only from the helper, so a test that calls Open goes
    // on even if the dialog failed to open.
    HoldDecide(UpdateFloorInteraction, 2);
    ASSERT_EQ(game.floor.controllerState[0], 2);
    // Opening plays no sound, but the log is cleared so that later steps see only their own cues.
    fake->soundLog.clear();
  }

  RecordingBackend* fake = nullptr;
};

TEST_F(ControllerTest, AUnitIsReadyWhenTheWorkerStandsWithin32PixelsBelowIt) {
  struct Case {
    const char* what;
    double dx, dy;  // from the spot below the unit
    int timer, stateBefore, stateAfter;
  };
  // Unit 0 must end ready (state 1) at 32 pixels in y and at 32.9 in x, but not at 33. A running
  // timer or an open dialog overrides distance. A timer of 100 drops a ready unit to 0, and state
  // 2 survives 200 pixels.
  const Case cases[] = {
      {"on the spot", 0, 0, -1, 0, 1},
      {"32 pixels off", 0, 32, -1, 0, 1},
      {"32.9 pixels off", 32.9, 0, -1, 0, 1},
      {"33 pixels off", 33, 0, -1, 1, 0},
      {"its settings still hold", 0, 0, 100, 1, 0},
      {"an open dialog stays open", 200, 0, -1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorState& f = game.floor;
    f.workerX = 304 + c.dx;
    f.workerY = 278 + c.dy;
    f.controllerTimer[0] = c.timer;
    // State 0 is idle, 1 ready and 2 an open dialog. Setting the state before each update shows
    // whether the update raises it, lowers it or leaves it.
    f.controllerState[0] = c.stateBefore;
    UpdateControllers();
    EXPECT_EQ(f.controllerState[0], c.stateAfter);
    // Unit 1 never becomes ready: at most the worker stands 120 pixels left of its spot.
    EXPECT_EQ(f.controllerState[1], 0);
  }
}

TEST_F(ControllerTest, TheSecondFrameOfADecidePressOpensTheDialog) {
  FloorState& f = game.floor;
  f.controllerSettings[0][2] = 9;
  // The first frame of a press only leaves the unit ready. The floor mode stays 0 until the hold
  // count reaches 2.
  Frame({.decide = 1});
  EXPECT_EQ(f.controllerState[0], 1);
  EXPECT_EQ(f.floorMode, 0);
  Frame({.decide = 2});
  EXPECT_EQ(f.controllerState[0], 2);
  // Opening sets floor mode 4, which the later dialog tests keep checking, and records which unit
  // is open.
  EXPECT_EQ(f.floorMode, 4);
  EXPECT_EQ(f.openController, 0);
  // Opening copies the unit's current settings into controllerBackup, and cancelling restores them
  // from there.
  EXPECT_EQ(f.controllerBackup[0][2], 9);
  EXPECT_EQ(f.controllerBackup[0][0], 5);
  EXPECT_TRUE(fake->soundLog.empty());

  // This is unit 1's spot, 16 pixels left of x 640 at the same y. The same two-frame press now
  // opens unit 1.
  f.workerX = 624;  // unit 1
  f.floorMode = 0;
  // Unit 0's dialog is cleared along with the floor mode, because an open dialog or any other mode
  // blocks a new one.
  f.controllerState[0] = 0;
  Frame({.decide = 1});
  Frame({.decide = 2});
  EXPECT_EQ(f.controllerState[1], 2);
  EXPECT_EQ(f.openController, 1);
}

TEST_F(ControllerTest, TheDialogDoesNotOpen) {
  struct Case {
    const char* what;
    int hour, usesLeft, timer, floorMode, placed;
  };
  // Each case changes one thing from the fixture: closing hour 17, no uses left, a running timer,
  // another floor mode, or an unplaced unit.
  const Case cases[] = {
      {"after closing time", 17, 2, -1, 0, 1},
      {"with no uses left", 10, 0, -1, 0, 1},
      {"while its settings hold", 10, 2, 0, 0, 1},
      {"while something else holds the floor", 10, 2, -1, 1, 1},
      {"where no unit stands", 10, 2, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorState& f = game.floor;
    game.days.hour = c.hour;
    f.controllerUsesLeft = c.usesLeft;
    f.controllerTimer[0] = c.timer;
    f.floorMode = c.floorMode;
    f.controllers[0].placed = c.placed;
    f.controllerState[0] = 0;
    Frame({.decide = 1});
    Frame({.decide = 2});
    // The state may be 0 or 1 depending on the case, so only 2 is ruled out. The floor mode must
    // be left as the case set it.
    EXPECT_NE(f.controllerState[0], 2);
    EXPECT_EQ(f.floorMode, c.floorMode);
  }
}

TEST_F(ControllerTest, TheDialogMovesItsRowAndSettingsWithKeyRepeat) {
  Open();
  FloorState& f = game.floor;
  struct Step {
    const char* what;
    Keys keys;
    int row, setting;  // the row afterwards and the setting of row 1 of unit 0
    bool sound;
  };
  // Row moves repeat every 12 frames of holding and setting changes every 6. Holds of 7 and 13 act
  // again, while holds of 2 and 5 do not. Row 4 is the confirm row, where right and a held Decide
  // do nothing. A move that cannot happen, such as up at row 0 or down at row 4, plays no cursor
  // sound.
  const Step steps[] = {
      {"down", {.down = 1}, 1, 5, true},
      {"down held, between repeats", {.down = 2}, 1, 5, false},
      {"right", {.right = 1}, 1, 6, true},
      {"right held, between repeats", {.right = 5}, 1, 6, false},
      {"right repeats every 6 frames", {.right = 7}, 1, 7, true},
      {"left", {.left = 1}, 1, 6, true},
      {"left repeats", {.left = 13}, 1, 5, true},
      {"up", {.up = 1}, 0, 5, true},
      {"up at the top", {.up = 13}, 0, 5, false},
      {"down repeats every 12 frames", {.down = 13}, 1, 5, true},
      {"down", {.down = 1}, 2, 5, true},
      {"down", {.down = 1}, 3, 5, true},
      {"down to the confirm row", {.down = 1}, 4, 5, true},
      {"down at the bottom", {.down = 1}, 4, 5, false},
      {"right on the confirm row", {.right = 1}, 4, 5, false},
      {"Decide held on the confirm row", {.decide = 2}, 4, 5, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    fake->soundLog.clear();
    // Each step is one frame with the given hold counts. A count above 1 means the button has
    // already been held that long.
    Frame(s.keys);
    EXPECT_EQ(f.controllerRow[0], s.row);
    EXPECT_EQ(f.controllerSettings[0][1], s.setting);
    EXPECT_EQ(fake->soundLog, s.sound ? kCursor : Log{});
    EXPECT_EQ(f.controllerState[0], 2);
    EXPECT_EQ(f.floorMode, 4);
  }
}

TEST_F(ControllerTest, SettingsStayWithin0To10) {
  Open();
  FloorState& f = game.floor;
  // Eight presses from 5 would reach 13, but the setting stops at 10. The ninth press changes
  // nothing and plays no sound, and twelve left presses stop at 0 in the same way.
  for (int press = 0; press < 8; ++press) Frame({.right = 1});
  EXPECT_EQ(f.controllerSettings[0][0], 10);
  fake->soundLog.clear();
  Frame({.right = 1});
  EXPECT_EQ(f.controllerSettings[0][0], 10);
  EXPECT_TRUE(fake->soundLog.empty());
  for (int press = 0; press < 12; ++press) Frame({.left = 1});
  EXPECT_EQ(f.controllerSettings[0][0], 0);
}

TEST_F(ControllerTest, ConfirmingStartsTheTimerAndUsesThePressUp) {
  Open();
  FloorState& f = game.floor;
  Frame({.right = 1});  // row 0: 6
  // Four downs from row 0 reach the confirm row.
  for (int row = 0; row < 4; ++row) Frame({.down = 1});
  fake->soundLog.clear();
  // A fresh Decide on the confirm row spends one use, closes the dialog, resets the row to 0 and
  // starts the timer at 0. The changed setting is kept and the yes cue plays.
  Frame({.decide = 1});
  EXPECT_EQ(f.controllerUsesLeft, 1);
  EXPECT_EQ(f.floorMode, 0);
  EXPECT_EQ(f.controllerState[0], 0);
  EXPECT_EQ(f.controllerRow[0], 0);
  EXPECT_EQ(f.controllerTimer[0], 0);
  // The hold count is pushed to 11 here, which is how confirming uses up the press.
  EXPECT_EQ(game.shell.holdDecide, 11);
  EXPECT_EQ(f.controllerSettings[0][0], 6);
  EXPECT_EQ(fake->soundLog, kYes);

  // Standing at it while the settings hold: not ready, cannot reopen.
  Frame({.decide = 2});
  // The timer has advanced by one. Although the worker still stands below the unit, it is neither
  // ready nor reopened while its settings hold.
  EXPECT_EQ(f.controllerTimer[0], 1);
  EXPECT_EQ(f.controllerState[0], 0);
  EXPECT_EQ(f.floorMode, 0);
}

TEST_F(ControllerTest, CancellingRestoresTheSettings) {
  FloorState& f = game.floor;
  // Giving unit 1 a row and a ready state shows that cancelling resets every unit's row and state,
  // not only the open unit's.
  f.controllerRow[1] = 3;
  f.controllerState[1] = 1;
  // A fourth setting of 2 rather than 5 shows that cancelling restores the backup taken at
  // opening, not a default.
  f.controllerSettings[0][3] = 2;
  Open();
  Frame({.right = 1});  // row 0: 6
  Frame({.down = 1});
  Frame({.left = 1});  // row 1: 4
  Frame({.down = 1});
  Frame({.down = 1});
  Frame({.left = 1});  // row 3: 1
  fake->soundLog.clear();
  // Cancel plays the no cue and restores the backup. It spends no use and starts no timer.
  Frame({.cancel = 1});
  EXPECT_EQ(fake->soundLog, kNo);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(f.controllerSettings[0][j], j == 3 ? 2 : 5) << j;
  EXPECT_EQ(f.floorMode, 0);
  for (int u = 0; u < 2; ++u) {
    EXPECT_EQ(f.controllerRow[u], 0);
    EXPECT_EQ(f.controllerState[u], 0);
  }
  EXPECT_EQ(f.controllerUsesLeft, 2);
  EXPECT_EQ(f.controllerTimer[0], -1);
}

TEST_F(ControllerTest, After2700FramesTheSettingsReturnTo5) {
  struct Case {
    int unit;
    bool recipe18;
    int firstOfB;
  };
  for (Case c : {Case{0, false, 5}, Case{1, false, 5}, Case{0, true, 7}, Case{1, true, 8}}) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", recipe 18 " << c.recipe18);
    FloorState& f = game.floor;
    game.menu.recipeRows[18].known = c.recipe18;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 4; ++j) f.controllerSettings[i][j] = 10;
    // Starting two frames short, the first update reaches 2699 and leaves the settings alone. The
    // second ends the hold, sets the timer back to -1 and plays the no cue.
    f.controllerTimer[c.unit] = 2698;
    fake->soundLog.clear();
    UpdateControllers();
    EXPECT_EQ(f.controllerTimer[c.unit], 2699);
    EXPECT_EQ(f.controllerSettings[c.unit][2], 10);
    EXPECT_TRUE(fake->soundLog.empty());
    UpdateControllers();
    EXPECT_EQ(f.controllerTimer[c.unit], -1);
    EXPECT_EQ(fake->soundLog, kNo);
    int other = 1 - c.unit;
    // With recipe 18 feeder B's first setting is set, whichever unit ran out.
    for (int j = 0; j < 4; ++j) {
      // The unit that ran out returns to 5 and the other keeps 10, except for unit 1's first
      // setting when recipe 18 is known. That setting becomes 7 when unit 0 ran out and 8 when
      // unit 1 did.
      int expected = c.recipe18 && c.unit == 1 && j == 0 ? c.firstOfB : 5;
      EXPECT_EQ(f.controllerSettings[c.unit][j], expected) << j;
      expected = c.recipe18 && other == 1 && j == 0 ? c.firstOfB : 10;
      EXPECT_EQ(f.controllerSettings[other][j], expected) << j;
    }
  }
}

TEST_F(ControllerTest, FeederBsFourthKindNeedsRecipe12Or28) {
  struct Case {
    bool recipe12, recipe28;
    int fourthOfB;
  };
  // If neither recipe 12 nor recipe 28 is known, one update clears unit 1's fourth setting from 9
  // to 0. Unit 0's setting stays 9 in every case.
  for (Case c : {Case{true, false, 9}, Case{false, true, 9}, Case{true, true, 9}, Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.recipe12 << c.recipe28);
    game.menu.recipeRows[12].known = c.recipe12;
    game.menu.recipeRows[28].known = c.recipe28;
    game.floor.controllerSettings[0][3] = 9;
    game.floor.controllerSettings[1][3] = 9;
    UpdateControllers();
    EXPECT_EQ(game.floor.controllerSettings[1][3], c.fourthOfB);
    EXPECT_EQ(game.floor.controllerSettings[0][3], 9);
  }
}

// The unit blocks the cell left of the one holding its position; a unit
// placed so that this cell lies off the map marks nothing.
TEST_F(ControllerTest, APlacedUnitMarksAWallCell) {
  struct Case {
    int x, y;
    int column, row;  // -1: no cell
  };
  // For (320, 256) the marked cell is (9, 8), and (352, 287) marks (10, 8). That is the position
  // divided by 32, then one column left. At x 31 the column would be -1. Row 40 and x 60 * 32 lie
  // beyond the map, as do the negative positions.
  const Case cases[] = {
      {320, 256, 9, 8},
      {352, 287, 10, 8},
      {49 * 32 + 31, 39 * 32 + 31, 48, 39},
      {31, 256, -1, -1},       // column -1
      {-100, 256, -1, -1},
      {320, 40 * 32, -1, -1},  // row 40
      {320, -40, -1, -1},
      {60 * 32, 256, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    FloorState& f = game.floor;
    // Every cell is cleared first, so the scan sees only what this update marks.
    for (FloorCell& cell : f.floorMap) cell = FloorCell{};
    f.workerX = 304;
    f.workerY = 278;
    f.controllers[0] = Controller{1, c.x, c.y};
    f.controllers[1].placed = 0;
    UpdateControllers();
    for (int row = 0; row < MAP_ROWS; ++row)
      for (int column = 0; column < MAP_COLUMNS; ++column)
        ASSERT_EQ(CellAt(f, column, row).wall, column == c.column && row == c.row ? 1 : 0)
            << column << "," << row;
    // Marking the wall leaves the worker where she stands.
    EXPECT_EQ(f.workerX, 304);
    EXPECT_EQ(f.workerY, 278);
  }
  // An unplaced unit marks nothing, even at a position that would mark (9, 8).
  game.floor.controllers[0].placed = 0;
  game.floor.controllers[0].x = 320;
  game.floor.controllers[0].y = 256;
  UpdateControllers();
  EXPECT_EQ(CellAt(game.floor, 9, 8).wall, 0);
}

// --- Drawing.

TEST_F(ControllerTest, UnitsAreDrawnByTheirTimers) {
  FloorState& f = game.floor;
  f.cameraX = 100.5;
  f.cameraY = 50.5;
  // A running timer draws the body with tile 1 and no dialog panel. The body is drawn 16 pixels
  // left of the unit's x less the camera, with the fraction dropped: 320 - 16 - 100.5 = 203.5,
  // drawn at 203.
  f.controllerTimer[0] = 0;
  f.controllers[1] = Controller{0, 640, 256};
  DrawControllers();
  auto body = fake->DrawsOf(SJ("picture/制御機本体.png"));
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].kind, DrawCall::IMAGE_ROTATED);
  EXPECT_EQ(body[0].tile, 1);
  EXPECT_EQ(body[0].x, 203);  // 304 - 100.5
  EXPECT_EQ(body[0].y, 205);  // 256 - 50.5
  EXPECT_TRUE(fake->DrawsOf(SJ("picture/制御機.png")).empty());

  fake->draws.clear();
  // An idle timer draws tile 0. Placing unit 1 adds its body at 640 - 16 - 100.5, drawn at 523.
  f.controllerTimer[0] = -1;
  f.controllers[1].placed = 1;
  DrawControllers();
  body = fake->DrawsOf(SJ("picture/制御機本体.png"));
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0].tile, 0);
  EXPECT_EQ(body[1].x, 523);
}

TEST_F(ControllerTest, TheOpenDialogShowsSettingsUsesAndTheRow) {
  FloorState& f = game.floor;
  f.cameraX = 100.5;
  f.cameraY = 50.5;
  f.controllerState[1] = 2;
  f.controllerRow[1] = 3;
  const int settings[4] = {0, 10, 3, 7};
  for (int j = 0; j < 4; ++j) f.controllerSettings[1][j] = settings[j];
  struct Case {
    int usesLeft, dotsTile;
  };
  // The dots tile is the number of uses left, kept within 0 to 4: 1 draws 1, 9 draws 4 and -2
  // draws 0. The panel is drawn once, for the one open unit.
  for (Case c : {Case{1, 1}, Case{4, 4}, Case{9, 4}, Case{-2, 0}}) {
    SCOPED_TRACE(c.usesLeft);
    fake->draws.clear();
    f.controllerUsesLeft = c.usesLeft;
    DrawControllers();
    auto panel = fake->DrawsOf(SJ("picture/制御機.png"));
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].kind, DrawCall::IMAGE);
    EXPECT_EQ(panel[0].x, 571);  // 640 + 32 - 100.5
    EXPECT_EQ(panel[0].y, 109);  // 256 - 96 - 50.5
    auto dots = fake->DrawsOf(SJ("picture/制御機まる.png"));
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].tile, c.dotsTile);
    EXPECT_EQ(dots[0].x, 731);
    EXPECT_EQ(dots[0].y, 109);
  }
  // Bars and item icons come from the last case's draw only, since the log was cleared before it.
  // Each bar's tile is the setting, and the rows stand 40 apart from y 149, with the icon 3 right
  // and 2 down of its bar.
  auto bars = fake->DrawsOf(SJ("picture/制御機バー.png"));
  auto items = fake->DrawsOf(SJ("picture/item.png"));
  ASSERT_EQ(bars.size(), 4u);
  ASSERT_EQ(items.size(), 4u);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(bars[j].tile, settings[j]);
    EXPECT_EQ(bars[j].x, 571);
    EXPECT_EQ(bars[j].y, 149 + 40 * j);
    EXPECT_EQ(items[j].tile, 4 + j);
    EXPECT_EQ(items[j].x, 574);
    EXPECT_EQ(items[j].y, 151 + 40 * j);
  }
  // The pointer marks row 3 at y 149 + 40 * 3 = 269.
  auto pointer = fake->DrawsOf(SJ("picture/pointer2.png"));
  ASSERT_EQ(pointer.size(), 1u);
  EXPECT_EQ(pointer[0].x, 571);
  EXPECT_EQ(pointer[0].y, 269);
}

}  // namespace
