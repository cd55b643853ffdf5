#include "menu/leaving_entries.h"

int StartNextDay() { return 0; }
int AbandonQuest() { return 0; }
