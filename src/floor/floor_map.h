// The floor map: three layers of 50 x 40 cells.
#pragma once

// Reads the floor map from text/map2.csv: the wall values, then the floor
// tiles, then the overlay tiles, each row by row. A missing file leaves the
// floor empty; a short or broken one keeps what was read before the fault.
int LoadFloorMap();

// Swaps every belt tile of the overlay with its second frame; acts on every
// tenth frame of free floor time only.
int AnimateConveyors();

// Draws the tiles around the camera: the floor tile, then the overlay tile
// with transparency.
int DrawFloorMap();

// The wall value of the cell at (column, row); cells beyond the edge of the
// map count as walls (value 1).
int WallValue(int column, int row);
// Whether the cell at (column, row) is a wall on its own.
bool IsWallCell(int column, int row);
