// A cursor on a grid four cells wide: left and right wrap inside the row,
// up and down wrap between the top and bottom rows. Each direction moves
// on the first frame of a press and every twelfth frame held, with the
// cursor sound, in the order left, right, up, down.
#pragma once

void MoveGridCursor(int* cursor, int cells);
