// The title screen.
#pragma once

// Moves the title cursor and starts or continues a game.
int UpdateTitle();
// Draws the title screen.
int DrawTitle();
