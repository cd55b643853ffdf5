// The message window: three lines of text from the story table at the bottom
// of the screen, over the floor or as a full-screen story scene with its
// backdrop, portraits and overlay text.
#pragma once
#include <string>

// Shows `count` (1..3) story rows from `firstRow` in the window, with each
// row's speaker and face.
int ShowMessage(int firstRow, int count);
// Blanks the window's lines and the first five description lines.
int ClearMessageLines();
// Fills the four overlay lines from the overlay text at `overlayPage`.
int LoadOverlayLines();
// Draws the window for the current event mode.
int DrawMessageWindow();

// Why a story row's text does not fit one line of the message window in the
// message font, or "" when it fits. The text box is 620 pixels wide at x 10
// and the lines start at x 34; with the same margin of 16 on the right, a
// line has 580 pixels, and the window copies at most 127 bytes of a row.
// The fonts must have been created.
std::string StoryRowTooWide(const char* text);
// The same for an overlay line over the darkened scene: 624 pixels from
// x 88 in the 18-point game font, and 63 bytes an entry keeps.
std::string OverlayLineTooWide(const char* text);
