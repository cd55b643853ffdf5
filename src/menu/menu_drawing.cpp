#include "menu/menu_drawing.h"

// Comes with the rest of this part of the game; until then it does nothing.
int DrawMenu() { return 0; }
