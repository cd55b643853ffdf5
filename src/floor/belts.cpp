#include "floor/belts.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateFloorInteraction() { return 0; }
