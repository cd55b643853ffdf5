#include "menu/np_pages.h"

int UpdateLevelUpPage() { return 0; }
int UpdateWorkPage() { return 0; }
int UpdateSkillPage() { return 0; }
int RaiseGroupLevel(int /*group*/) { return 0; }
int DrawLevelUpPage() { return 0; }
int DrawWorkPage() { return 0; }
int DrawSkillPage() { return 0; }
