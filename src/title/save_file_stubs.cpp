#include "title/save_file.h"

// Stand-ins until the save file is read and written: there is never a file
// to continue from, and nothing can be saved.
bool ReadSaveFile() { return false; }
bool WriteSaveFile() { return false; }
