#include "title/title_screen.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateTitle() { return 0; }

// Comes with the rest of this part of the game; until then it does nothing.
int DrawTitle() { return 0; }
