// The pages where NP is spent and the next day prepared: level-up, the
// assistants' work and the skill slots.
#pragma once

int UpdateLevelUpPage();
int UpdateWorkPage();
int UpdateSkillPage();
// Raises the level of every item of `group`.
int RaiseGroupLevel(int group);
// The pages' contents (the menu draws the rest).
int DrawLevelUpPage();
int DrawWorkPage();
int DrawSkillPage();
