// The menu's slide between pages, its yes/no dialog, its sub-choice window
// and the description column beside the lists.
#pragma once

// Starts the slide from `fromPage` (0 the top page, else a sub-page).
int StartSlide(int fromPage);
// Input of the yes/no dialog; 1 on the frame it closes.
int ConfirmInput();
// Input of the sub-choice window; 1 on the frame it closes.
int SubChoiceInput();
// Fills the description lines for row `index` of `page`.
int SetDescription(int index, int page);
