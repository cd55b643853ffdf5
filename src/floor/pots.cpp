#include "floor/pots.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateFloor() { return 0; }
