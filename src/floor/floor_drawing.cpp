#include "floor/floor_drawing.h"

// Comes with the rest of this part of the game; until then it does nothing.
int DrawFloorScene() { return 0; }
