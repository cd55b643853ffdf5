/*
 * Steps an index through a grid four cells wide, reading the shared hold counters.
 */
#include "floor/grid_cursor.h"

#include "core/game.h"
#include "core/sound.h"

void MoveGridCursor(int* cursor, int cells) {
  const ShellState& s = game.shell;
  int& c = *cursor;
  if (s.holdLeft % 12 == 1) {
    c = c % 4 == 0 ? c + 3 : c - 1;
    PlaySe(SE_CURSOR);
  }
  if (s.holdRight % 12 == 1) {
    c = c % 4 == 3 ? c - 3 : c + 1;
    PlaySe(SE_CURSOR);
  }
  if (s.holdUp % 12 == 1) {
    // Example with 16 cells: up from 1 gives 13, and down from 13 gives 1.
    c = c < 4 ? c + cells - 4 : c - 4;
    PlaySe(SE_CURSOR);
  }
  if (s.holdDown % 12 == 1) {
    c = c < cells - 4 ? c + 4 : c - (cells - 4);
    PlaySe(SE_CURSOR);
  }
}
