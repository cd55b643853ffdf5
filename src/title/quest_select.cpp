#include "title/quest_select.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateQuestSelect() { return 0; }

// Comes with the rest of this part of the game; until then it does nothing.
int DrawQuestSelect() { return 0; }
int OpenMenuAtDarkPoint() { return 0; }
