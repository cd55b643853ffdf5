#include "shell/message_window.h"

// Comes with the rest of this part of the game; until then it does nothing.
int ShowMessage(int /*firstRow*/, int /*count*/) { return 0; }

// Comes with the rest of this part of the game; until then it does nothing.
int ClearMessageLines() { return 0; }
