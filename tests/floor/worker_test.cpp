/*
 * Tests UpdateWorker and DrawWorker. Step writes the direction hold counters the way the input
 * step would and runs one update. PlaceWorker sets a position together with the camera that
 * centres her. Table-driven cases place wall cells, walk for a number of frames, and compare her
 * position, her picture frame, her speed and whether she can move. Further tests cover how two
 * cells' wall values combine, the camera following her, the step-picture counter, and drawing at
 * the view's centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "floor/worker.h"
#include "platform/platform.h"
#include "test_support.h"

namespace {

// Bit flags, so that a case can hold several directions at once.
enum Keys { NONE = 0, DOWN = 1, LEFT = 2, RIGHT = 4, UP = 8 };

// Holds the given directions for one frame and updates the worker.
void Step(int keys) {
  ShellState& s = game.shell;
  // A held key counts up from its previous value and a released one drops to 0, so a counter reads
  // 1 on its first frame.
  s.holdDown = keys & DOWN ? s.holdDown + 1 : 0;
  s.holdLeft = keys & LEFT ? s.holdLeft + 1 : 0;
  s.holdRight = keys & RIGHT ? s.holdRight + 1 : 0;
  s.holdUp = keys & UP ? s.holdUp + 1 : 0;
  UpdateWorker();
}

// Puts the worker at a position with the camera that belongs to it.
void PlaceWorker(double x, double y) {
  game.floor.workerX = x;
  game.floor.workerY = y;
  // With this offset she sits at screen point (320, 240), where DrawWorker is expected to draw
  // her.
  game.floor.cameraX = x - 320;
  game.floor.cameraY = y - 240;
}

struct MoveCase {
  const char* what;
  std::vector<std::pair<int, int>> walls;  // cells (column, row)
  double x, y;                             // start
  int keys;
  int frames;
  int floorMode;
  double speedBonus;
  double endX, endY;
  int endFrame;  // workerFrame afterwards
};

TEST(WorkerTest, MovesAndStopsAtWalls) {
  // endFrame is the facing's first picture (down 0, left 4, right 8, up 12) plus the step count.
  // For example, 16 frames right give step 1 and picture 9. Speed is 2 plus speedBonus a frame, so
  // 10 free frames right move her 20 px.
  const MoveCase cases[] = {
      {"down on a free floor", {}, 400, 400, DOWN, 1, 0, 0, 400, 402, 0},
      // Aligned at x 400 (column 12 only), the test still looks at column 13.
      {"down blocked by the cell right of the one below", {{13, 13}}, 400, 400, DOWN, 1, 0, 0,
       400, 400, 0},
      {"down blocked by the cell below", {{12, 13}}, 400, 400, DOWN, 1, 0, 0, 400, 400, 0},
      {"down stops short of a wall", {{12, 15}}, 400, 400, DOWN, 40, 0, 0, 400, 462, 2},
      // One more step into the wall on the left: the left edge 2 px inside it.
      {"left into a wall stops a step inside", {{11, 12}}, 400, 400, LEFT, 10, 0, 0, 398, 400,
       4},
      {"left stops a step inside at speed 2.5", {{10, 12}}, 400, 400, LEFT, 14, 0, 0.5, 367.5,
       400, 4},
      {"a wall below her own cell blocks left at once", {{12, 13}}, 400, 400, LEFT, 5, 0, 0, 400,
       400, 4},
      {"a wall below the cell ahead blocks right at once", {{13, 13}}, 400, 400, RIGHT, 5, 0, 0,
       400, 400, 8},
      {"a wall below her own cell does not block right", {{12, 13}}, 400, 400, RIGHT, 5, 0, 0,
       410, 400, 8},
      // 16 frames: the step picture has moved on once.
      {"right stops short of a wall", {{14, 12}}, 400, 400, RIGHT, 16, 0, 0, 430, 400, 9},
      {"up into a wall stops a step inside", {{12, 11}}, 400, 400, UP, 10, 0, 0, 400, 398, 12},
      {"up blocked by the cell right of her own row's top", {{13, 11}}, 400, 398, UP, 1, 0, 0,
       400, 398, 12},
      {"diagonal: both axes at once", {}, 400, 400, DOWN | RIGHT, 10, 0, 0, 420, 420, 8},
      {"down and up cancel out", {}, 400, 400, DOWN | UP, 10, 0, 0, 400, 400, 12},
      {"left and right cancel out", {}, 400, 400, LEFT | RIGHT, 10, 0, 0, 400, 400, 8},
      {"the last direction in the order down, left, right, up is shown", {}, 400, 400,
       DOWN | LEFT, 1, 0, 0, 398, 402, 4},
      {"floorMode 1: left does nothing", {}, 400, 400, LEFT, 10, 1, 0, 400, 400, 0},
      {"floorMode 1: right and down do nothing", {}, 400, 400, RIGHT | DOWN, 10, 1, 0, 400, 400,
       0},
      {"floorMode 1: up turns her without moving", {}, 400, 400, UP, 10, 1, 0, 400, 400, 12},
      {"floorMode 4: up turns her without moving", {}, 400, 400, UP, 1, 4, 0, 400, 400, 12},
      // Cells beyond the map are walls.
      {"left edge of the map", {}, 16, 400, LEFT, 10, 0, 0, 14, 400, 4},
      {"top edge of the map", {}, 400, 16, UP, 10, 0, 0, 400, 14, 12},
      {"right edge of the map", {}, 1584, 400, RIGHT, 10, 0, 0, 1584, 400, 8},
      {"bottom edge of the map", {}, 400, 1264, DOWN, 10, 0, 0, 400, 1264, 0},
      {"into the bottom-right corner", {}, 1560, 1240, DOWN | RIGHT, 14, 0, 0, 1582, 1262, 8},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshGameOnFake();
    // Each case starts from a fresh game, so walls from one case never carry over into the next.
    for (auto [column, row] : c.walls) CellAt(game.floor, column, row).wall = 1;
    PlaceWorker(c.x, c.y);
    game.floor.floorMode = c.floorMode;
    game.floor.walkSpeedBonus = c.speedBonus;
    for (int i = 0; i < c.frames; ++i) Step(c.keys);
    EXPECT_DOUBLE_EQ(game.floor.workerX, c.endX);
    EXPECT_DOUBLE_EQ(game.floor.workerY, c.endY);
    EXPECT_EQ(game.floor.workerFrame, c.endFrame);
    // She can move only in floorMode 0, whatever keys are held.
    EXPECT_EQ(game.floor.workerCanMove, c.floorMode == 0 ? 1 : 0);
    // Her speed is 2 plus the bonus in every mode, even when she cannot move.
    EXPECT_DOUBLE_EQ(game.floor.workerSpeed, 2.0 + c.speedBonus);
  }
}

TEST(WorkerTest, TwoCellsBlockWhenTheirWallValuesAddUpToNonZero) {
  // Aligned at (400, 400) the down test reads cells (13, 13) and (12, 13).
  const struct {
    int right, below, moved;
  } cases[] = {{1, -1, 2}, {2, -1, 0}, {-1, 0, 0}, {0, 0, 2}};
  for (auto& c : cases) {
    FreshGameOnFake();
    CellAt(game.floor, 13, 13).wall = c.right;
    CellAt(game.floor, 12, 13).wall = c.below;
    PlaceWorker(400, 400);
    Step(DOWN);
    EXPECT_DOUBLE_EQ(game.floor.workerY, 400 + c.moved) << c.right << " " << c.below;
  }
}

TEST(WorkerTest, TheCameraAlwaysKeepsHerAtTheSameScreenPoint) {
  FreshGameOnFake();
  for (int column = 0; column < MAP_COLUMNS; ++column) {
    CellAt(game.floor, column, 5).wall = 1;
    // Row 20 is walled except at column 14, and column 4 is walled top to bottom, so the walk
    // meets walls on several sides and passes through a gap.
    CellAt(game.floor, column, 20).wall = column != 14;
  }
  for (int row = 0; row < MAP_ROWS; ++row) CellAt(game.floor, 4, row).wall = 1;
  game.floor.walkSpeedBonus = 0.5;
  const int pattern[] = {DOWN, LEFT, UP | RIGHT, RIGHT, DOWN | LEFT, UP, NONE, DOWN | RIGHT};
  for (int i = 0; i < 3000; ++i) {
    // Every third 400-frame span runs in floorMode 1, which checks that the camera still matches
    // her while she cannot move.
    game.floor.floorMode = (i / 400) % 3 == 2 ? 1 : 0;
    // The held directions change every 37 frames, cycling through the eight patterns.
    Step(pattern[(i / 37) % 8]);
    ASSERT_DOUBLE_EQ(game.floor.cameraX, game.floor.workerX - 320) << "frame " << i;
    ASSERT_DOUBLE_EQ(game.floor.cameraY, game.floor.workerY - 240) << "frame " << i;
  }
  // Guards against the camera check passing only because she never moved.
  EXPECT_NE(game.floor.workerX, 400.0);  // she did walk
}

TEST(WorkerTest, TheStepPictureMovesOnEveryFifteenFramesOfWalking) {
  FreshGameOnFake();
  for (int i = 0; i < 14; ++i) Step(RIGHT);
  EXPECT_EQ(game.floor.walkStep, 0);
  EXPECT_EQ(game.floor.workerFrame, 8);
  Step(RIGHT);  // frame 15: the step counts after the picture is chosen
  EXPECT_EQ(game.floor.walkFrames, 15);
  EXPECT_EQ(game.floor.walkStep, 1);
  EXPECT_EQ(game.floor.workerFrame, 8);
  Step(RIGHT);
  EXPECT_EQ(game.floor.workerFrame, 9);
  Step(NONE);  // standing still counts nothing
  Step(NONE);
  EXPECT_EQ(game.floor.walkFrames, 16);
  // Held directions count while a menu holds the floor, too.
  game.floor.floorMode = 1;
  for (int i = 0; i < 14; ++i) Step(LEFT);
  // 16 walking frames earlier plus 14 now make 30, which is two full 15-frame steps.
  EXPECT_EQ(game.floor.walkFrames, 30);
  EXPECT_EQ(game.floor.walkStep, 2);
  EXPECT_EQ(game.floor.workerFrame, 9);  // turned neither left nor moved
  Step(UP);
  // Up still turns her in floorMode 1: the up picture 12 plus step 2 gives 14.
  EXPECT_EQ(game.floor.workerFrame, 14);
  // Four steps wrap the picture back to the first one.
  game.floor.floorMode = 0;
  // Step 4 gives down's first picture 0, so the picture uses the step count modulo four.
  game.floor.walkStep = 4;
  Step(DOWN);
  EXPECT_EQ(game.floor.workerFrame, 0);
}

TEST(WorkerTest, SheIsDrawnInTheMiddleOfTheFloorView) {
  RecordingBackend& fake = FreshGameOnFake();
  LoadDividedImage("picture/player.png", 16, 4, 4, 32, 32, game.shell.imgPlayer, 0);
  PlaceWorker(1000, 700);
  game.floor.workerFrame = 13;
  DrawWorker();
  ASSERT_EQ(fake.draws.size(), 1u);
  const DrawCall& d = fake.draws[0];
  EXPECT_EQ(d.kind, DrawCall::IMAGE_ROTATED);
  EXPECT_EQ(d.picture, "picture/player.png");
  EXPECT_EQ(d.tile, 13);
  // Because the camera is her position minus (320, 240), she is drawn at the same screen point
  // wherever she is on the floor.
  EXPECT_EQ(d.x, 320);
  EXPECT_EQ(d.y, 240);
  EXPECT_DOUBLE_EQ(d.scale, 1.0);
  EXPECT_TRUE(d.transparent);
  EXPECT_FALSE(d.mirror);
}

}  // namespace
