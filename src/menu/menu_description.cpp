#include "menu/menu_drawing.h"

int DrawDescription() { return 0; }
