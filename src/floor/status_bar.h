// The strip of figures at the top of the floor and the menu.
#pragma once

// Episode, sales, money, time, NP, day of the quest and popularity.
int DrawStatusBar();
