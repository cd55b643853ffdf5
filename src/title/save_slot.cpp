#include "title/save_slot.h"

#include "title/save_file.h"

SaveSlot saveSlot = {ReadSaveFile, WriteSaveFile};
