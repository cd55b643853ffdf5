#include "days/quests.h"

// Comes with the rest of this part of the game; until then it does nothing.
int LoadStages() { return 0; }
