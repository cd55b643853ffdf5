#include "days/quests.h"

int LoadStages() { return 0; }
int EvaluateQuestDay() { return QUEST_DAY_FINISHED; }
int CloseQuest(int /*kind*/) { return 0; }
int UpdateUnlocks() { return 0; }
