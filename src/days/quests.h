// Quests and stages.
#pragma once

// Loads the stage tables.
int LoadStages();
