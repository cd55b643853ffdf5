// Drawing the management menu.
#pragma once

// Draws the menu page on show.
int DrawMenu();
