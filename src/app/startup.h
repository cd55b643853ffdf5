// Start-up and shutdown of the game.
#pragma once

// Starts the platform, loads every picture, effect, font and start-up table,
// and sets the first values of the game, leaving it on the title screen.
// Returns 0, or a nonzero exit status when a start-up text file is missing
// (the player is told which one; the window is closed again) or the game
// cannot be shown at all (no display, no window).
int StartUp();
// The game's name on its window and on its error boxes (Shift-JIS).
const char* GameTitle();

// Releases the fonts and stops the platform.
void ShutDown();
