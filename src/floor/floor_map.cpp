#include "floor/floor_map.h"

// Comes with the rest of this part of the game; until then it does nothing.
int LoadFloorMap() { return 0; }
