// Stopping a run from outside: Ctrl-C in its terminal (SIGINT), or `kill`
// and `timeout` (SIGTERM). Either ends the run at the next frame through the
// normal way out, so what it was asked to write (the dump, the recorded
// input, the screenshot) is written; a second one ends it at once.
#pragma once

// Catches SIGINT and SIGTERM for the game itself. Call before the platform
// starts: SDL would otherwise turn them into a quit message that only a
// window reads.
void CatchStopSignals();

// Whether a stop signal came.
bool StopSignalled();
