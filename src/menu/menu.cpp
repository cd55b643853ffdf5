#include "menu/menu.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateMenu() { return 0; }
