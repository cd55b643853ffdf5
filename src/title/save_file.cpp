#include "title/save_file.h"

int SaveAndQuitToTitle() { return 0; }
int StoreSaveRecord() { return 0; }
int ApplySaveRecord() { return 0; }
