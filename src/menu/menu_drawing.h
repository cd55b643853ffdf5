// Drawing the management menu.
#pragma once

// Draws the menu page on show.
int DrawMenu();
// The description column and the NP figures of pages 2 to 5.
int DrawDescription();
