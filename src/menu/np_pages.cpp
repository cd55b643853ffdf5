#include "menu/np_pages.h"

int UpdateLevelUpPage() { return 0; }
int UpdateWorkPage() { return 0; }
int UpdateSkillPage() { return 0; }
int RaiseGroupLevel(int /*group*/) { return 0; }
