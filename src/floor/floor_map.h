// The floor map: three layers of 50 x 40 cells.
#pragma once

// Reads the floor map from text/map2.csv.
int LoadFloorMap();
