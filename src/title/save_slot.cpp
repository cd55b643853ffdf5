#include "title/save_slot.h"

#include "title/save_file.h"

namespace {

// A saved game is read whole and checked first; only a record the game can
// load is applied.
bool ReadAndApplySaveFile() { return ReadSaveFile() && ApplySaveRecord() == 0; }

}  // namespace

SaveSlot saveSlot = {ReadAndApplySaveFile, WriteSaveFile};
