#include "days/day_clock.h"

// Comes with the rest of this part of the game; until then it does nothing.
int AdvanceDayClock() { return 0; }
