// The message window: three lines of text from the story table.
#pragma once

// Shows `count` (1..3) story rows from `firstRow` in the window.
int ShowMessage(int firstRow, int count);
// Blanks the window's lines.
int ClearMessageLines();
