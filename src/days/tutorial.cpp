#include "days/tutorial.h"

// Comes with the rest of this part of the game; until then it does nothing.
int RunTutorial() { return 0; }
