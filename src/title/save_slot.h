// How the title and the quest-select screen reach the save file: normally
// the save file's own routines; a test can put stand-ins here to play a
// continue or a save without a file on disk.
#pragma once

struct SaveSlot {
  bool (*read)();   // true once a saved game has been applied
  bool (*write)();  // true once the game has been written
};

extern SaveSlot saveSlot;
