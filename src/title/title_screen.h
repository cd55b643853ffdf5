// The title screen.
#pragma once

// At start-up: the cursor on "つづきから" when there is a saved game to
// continue, else on "はじめから".
void PlaceTitleCursor();
// Moves the title cursor and starts or continues a game.
int UpdateTitle();
// Draws the title screen.
int DrawTitle();
