#include "floor/worker.h"

#include <cmath>
#include <cstdint>

#include "core/game.h"
#include "floor/command_inputs.h"
#include "floor/floor_map.h"
#include "platform/platform.h"

namespace {

constexpr double BASE_SPEED = 2.0;
constexpr int STEP_FRAMES = 15;  // frames of walking per step picture
constexpr int SCREEN_X = 320, SCREEN_Y = 240;

int CellOf(double pixel) { return static_cast<int>(std::floor(pixel / 32.0)); }

// Two cells block when their wall values added together are not 0.
bool Blocked(int column1, int row1, int column2, int row2) {
  return static_cast<int64_t>(WallValue(column1, row1)) + WallValue(column2, row2) != 0;
}

}  // namespace

int UpdateWorker() {
  FloorState& f = game.floor;
  const ShellState& in = game.shell;
  f.workerCanMove = f.floorMode == 0 ? 1 : 0;
  f.workerSpeed = BASE_SPEED + f.walkSpeedBonus;
  const double s = f.workerSpeed;

  // The cells around the worker's 32 x 32 square, all taken from where she
  // stands at the start of the frame. Right and down look at the cells just
  // beyond the square; left and up at the cells under its left or top edge,
  // so on those two sides she stops a step inside the wall.
  const double left = f.workerX - 16, top = f.workerY - 16;
  const int colL = CellOf(left), colR = CellOf(left + s);
  const int rowT = CellOf(top), rowB = CellOf(top + s);
  const bool downBlocked = Blocked(colL + 1, rowB + 1, colR, rowB + 1);
  const bool leftBlocked = Blocked(colL, rowT + 1, colL, rowB);
  const bool rightBlocked = Blocked(colR + 1, rowT + 1, colR + 1, rowB);
  const bool upBlocked = Blocked(colL + 1, rowT, colR, rowT);
  const bool free = f.workerCanMove == 1;

  if (in.holdDown >= 1 && f.floorMode == 0) {
    f.workerFrame = 0 + f.walkStep % 4;
    if (!downBlocked && free) {
      f.workerY += s;
      f.cameraY += s;
    }
  }
  if (in.holdLeft >= 1 && f.floorMode == 0) {
    f.workerFrame = 4 + f.walkStep % 4;
    if (!leftBlocked && free) {
      f.workerX -= s;
      f.cameraX -= s;
    }
  }
  if (in.holdRight >= 1 && f.floorMode == 0) {
    if (!rightBlocked && free) {
      f.workerX += s;
      f.cameraX += s;
    }
    f.workerFrame = 8 + f.walkStep % 4;
  }
  // Up turns her even while something else holds the floor.
  if (in.holdUp >= 1) {
    f.workerFrame = 12 + f.walkStep % 4;
    if (!upBlocked && free) {
      f.workerY -= s;
      f.cameraY -= s;
    }
  }

  // The step picture moves on every 15 frames a direction is held, whoever
  // holds the floor.
  if (in.holdDown >= 1 || in.holdLeft >= 1 || in.holdRight >= 1 || in.holdUp >= 1) {
    ++f.walkFrames;
    if (f.walkFrames % STEP_FRAMES == 0) ++f.walkStep;
  }

  // The command inputs come last.
  RunCommandInputs();
  return 0;
}

int DrawWorker() {
  const FloorState& f = game.floor;
  if (f.workerFrame < 0 || f.workerFrame >= 16) return 0;
  DrawImageRotated(SCREEN_X, SCREEN_Y, 1.0, 0.0, game.shell.imgPlayer[f.workerFrame], 1, 0);
  return 0;
}
