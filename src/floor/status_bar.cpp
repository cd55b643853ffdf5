#include "floor/status_bar.h"

int DrawStatusBar() { return 0; }
