#include "floor/worker.h"

// Comes with the rest of this part of the game; until then it does nothing.
int UpdateWorker() { return 0; }
