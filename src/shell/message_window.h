// The message window: three lines of text from the story table at the bottom
// of the screen, over the floor or as a full-screen story scene with its
// backdrop, portraits and overlay text.
#pragma once

// Shows `count` (1..3) story rows from `firstRow` in the window, with each
// row's speaker and face.
int ShowMessage(int firstRow, int count);
// Blanks the window's lines and the first five description lines.
int ClearMessageLines();
// Fills the four overlay lines from the overlay text at `overlayPage`.
int LoadOverlayLines();
// Draws the window for the current event mode.
int DrawMessageWindow();
