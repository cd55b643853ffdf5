// Closing the window in the middle of a day. The game is saved only between
// days, so a day on the floor (its story scenes and its report too) is lost
// when the window closes: the game asks first, with the yes/no of its own
// dialogs, over the picture as it stood. Nothing of the game moves while it
// asks, and the frames spent asking are not the game's: recordings and
// input scripts go on from where they were.
#pragma once

// Whether closing the window now should ask first.
bool DayWouldBeLost();

// Asks whether to close the game and throw the day away; true to close
// (Yes, or the window closed again), false to play on (No, or Cancel).
bool ConfirmClosing();
