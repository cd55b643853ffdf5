// The one save slot, savedata.dat.
#pragma once

// Copies the saved parts of the game state into the save record.
int StoreSaveRecord();
// Sets the game state from the save record (over a freshly reset game).
int ApplySaveRecord();
// The menu's save entry: on Yes saves and goes back to the title.
int SaveAndQuitToTitle();
