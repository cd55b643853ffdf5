/*
 * Runs the two control units that bias the feeders' material draws. Each frame, UpdateControllers
 * zeroes feeder B's fourth kind unless recipe 12 or 28 is known, then updates unit 0 and then unit
 * 1. A unit moves from idle (state 0) to in reach (1) to open (2). An open dialog sets floorMode
 * 4, and the belts and feeders run only at floorMode 0. Confirming spends one use and starts the
 * unit's timer; DrawControllers draws the bodies and the dialog from the same state.
 */
#include "floor/controllers.h"

#include <cmath>

#include "core/game.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

constexpr int CONFIRM_ROW = 4;
constexpr int DEFAULT_SETTING = 5;
constexpr int CLOSING_HOUR = 17;

// Unit i edits feeder i's row of settings. Its controllerTimer is negative while no confirmed
// settings run, and counts frames from 0 after a confirm.
void UpdateUnit(int i) {
  FloorState& f = game.floor;
  ShellState& s = game.shell;
  const MenuState& menu = game.menu;

  // The confirmed settings run out.
  if (f.controllerTimer[i] >= 0) {
    ++f.controllerTimer[i];
    // A timer set to 0 on confirm reaches 2700 on the 2700th update, so the settings hold for 2700
    // frames.
    if (f.controllerTimer[i] >= CONTROLLER_HOLD_FRAMES) {
      for (int j = 0; j < 4; ++j) f.controllerSettings[i][j] = DEFAULT_SETTING;
      f.controllerTimer[i] = -1;
      // With recipe 18 known, feeder B leans towards its first kind.
      if (menu.recipeRows[18].known) f.controllerSettings[1][0] = 7 + i;
      PlaySe(SE_NO);
    }
  }

  // A placed unit blocks the cell left of the one it stands in; the worker
  // uses it from just below its body.
  const Controller& unit = f.controllers[i];
  if (unit.placed) {
    // Cells are 32 pixels wide: a unit at x 200, y 100 walls column 200/32 - 1 = 5, row 3.
    int column = unit.x / 32 - 1, row = unit.y / 32;
    if (column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS)
      CellAt(f, column, row).wall = 1;
    double dx = f.workerX - (unit.x - 16), dy = f.workerY - (unit.y + 22);
    int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    // An open dialog (state 2) fails both tests and keeps its state, so walking away does not
    // close it.
    if (d <= 32 && f.controllerState[i] <= 1 && f.controllerTimer[i] < 0)
      f.controllerState[i] = 1;
    else if (f.controllerState[i] != 2)
      f.controllerState[i] = 0;
  }

  // Open the dialog.
  if (s.holdDecide == 2 && f.controllerState[i] == 1 && f.controllerUsesLeft > 0 &&
      game.days.hour < CLOSING_HOUR && f.floorMode == 0) {
    f.controllerState[i] = 2;
    f.floorMode = 4;
    f.openController = i;
    for (int j = 0; j < 4; ++j) f.controllerBackup[i][j] = f.controllerSettings[i][j];
  }

  // The dialog: four rows of settings and the confirm row.
  if (f.floorMode != 4 || f.controllerState[i] != 2) return;
  int o = f.openController;
  // Falls back to this unit when openController holds no unit index.
  if (o < 0 || o > 1) o = i;
  int32_t& row = f.controllerRow[i];
  if (row < 0 || row > CONFIRM_ROW) row = 0;
  // Moves on the first held frame and then every 12 frames (hold 1, 13, 25 and so on); the
  // settings below repeat every 6 frames.
  if (s.holdDown % 12 == 1 && row < CONFIRM_ROW) {
    ++row;
    PlaySe(SE_CURSOR);
  }
  if (s.holdUp % 12 == 1 && row > 0) {
    --row;
    PlaySe(SE_CURSOR);
  }
  if (row < CONFIRM_ROW) {
    int32_t& setting = f.controllerSettings[i][row];
    if (s.holdRight % 6 == 1 && setting < CONTROLLER_SETTING_MAX) {
      ++setting;
      PlaySe(SE_CURSOR);
    }
    if (s.holdLeft % 6 == 1 && setting > 0) {
      --setting;
      PlaySe(SE_CURSOR);
    }
  }
  if (s.holdDecide == 1 && row == CONFIRM_ROW) {
    --f.controllerUsesLeft;
    f.floorMode = 0;
    row = 0;
    f.controllerState[i] = 0;
    // The value 11 is neither 1 nor 2, so later code this frame sees neither a new press nor the
    // open trigger.
    s.holdDecide = 11;  // the press is used up
    f.controllerTimer[i] = 0;
    PlaySe(SE_YES);
  } else if (s.holdCancel == 1) {
    // Restores the settings copied on opening, then closes the dialog and resets the row and state
    // of both units.
    for (int j = 0; j < 4; ++j) f.controllerSettings[o][j] = f.controllerBackup[o][j];
    PlaySe(SE_NO);
    f.floorMode = 0;
    for (int u = 0; u < 2; ++u) f.controllerRow[u] = 0, f.controllerState[u] = 0;
  }
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// World to screen, truncated.
int ScreenX(double worldX) { return static_cast<int>(worldX - game.floor.cameraX); }
int ScreenY(double worldY) { return static_cast<int>(worldY - game.floor.cameraY); }

}  // namespace

int UpdateControllers() {
  const MenuState& menu = game.menu;
  // Feeder B's fourth kind comes out only once a recipe that needs it is known.
  if (!menu.recipeRows[12].known && !menu.recipeRows[28].known)
    game.floor.controllerSettings[1][3] = 0;
  for (int i = 0; i < 2; ++i) UpdateUnit(i);
  return 0;
}

int DrawControllers() {
  const FloorState& f = game.floor;
  const ShellState& s = game.shell;
  for (int u = 0; u < 2; ++u) {
    const Controller& unit = f.controllers[u];
    if (unit.placed) {
      // The second body image shows while the unit's confirmed settings are running.
      int body = s.imgControllerBody[f.controllerTimer[u] >= 0 ? 1 : 0];
      DrawImageRotated(ScreenX(unit.x - 16.0), ScreenY(unit.y), 1.0, 0.0, body, 1, 0);
    }
    if (f.controllerState[u] != 2) continue;
    double x = unit.x, y = unit.y;
    DrawImage(ScreenX(x + 32), ScreenY(y - 96), s.imgControllerPanel, 1);
    DrawImage(ScreenX(x + 192), ScreenY(y - 96), s.imgControllerDots[Clamp(f.controllerUsesLeft, 0, 4)],
              1);
    for (int j = 0; j < 4; ++j) {
      int setting = Clamp(f.controllerSettings[u][j], 0, CONTROLLER_SETTING_MAX);
      // Rows are 40 pixels apart from y - 56. Icon 4*u+j is the kind that bar weighs (0..3 for
      // unit 0, 4..7 for unit 1). On confirm row 4 the pointer lands at y + 104, below the bars.
      DrawImage(ScreenX(x + 32), ScreenY(y - 56 + 40 * j), s.imgControllerBar[setting], 1);
      DrawImage(ScreenX(x + 35), ScreenY(y - 54 + 40 * j), s.imgItems[4 * u + j], 1);
    }
    int row = Clamp(f.controllerRow[u], 0, CONFIRM_ROW);
    DrawImage(ScreenX(x + 32), ScreenY(y - 56 + 40 * row), s.imgPointer2, 1);
  }
  return 0;
}
