// The one save slot, savedata.dat.
#pragma once

// Copies the saved parts of the game state into the save record.
int StoreSaveRecord();
// Sets the game state from the save record (over a freshly reset game).
int ApplySaveRecord();
// The menu's save entry: on Yes saves and goes back to the title.
int SaveAndQuitToTitle();

// Reads savedata.dat into the save record and, when it is sound, applies it
// over a freshly reset game. False when there is no file or it was refused;
// the player has then been told why.
bool ReadSaveFile();
// Stores the game into the save record and writes savedata.dat. False when
// it could not be written; the player has then been told.
bool WriteSaveFile();
