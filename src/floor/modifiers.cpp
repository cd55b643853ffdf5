#include "floor/modifiers.h"

// Comes with the rest of this part of the game; until then it does nothing.
int RecomputeModifiers() { return 0; }
