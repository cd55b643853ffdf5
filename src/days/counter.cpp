#include "days/counter.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateCounter() { return 0; }
int DrawCounterDialog() { return 0; }
