#include "title/ending.h"

// Comes with the rest of this part of the game; until then it does nothing.
int DrawEnding() { return 0; }
