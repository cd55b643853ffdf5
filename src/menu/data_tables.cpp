#include "menu/data_tables.h"

// Come with the rest of this part of the game; until then they do nothing.
int NewGameReset() { return 0; }
int LoadRecipes() { return 0; }
int LoadItems() { return 0; }
int LoadShop(int) { return 0; }
int LoadSkills() { return 0; }
int LoadWorks() { return 0; }
int LoadLevelUpTexts() { return 0; }
