// The pages where NP is spent and the next day prepared: level-up, the
// assistants' work and the skill slots.
#pragma once
#include <cstdint>

// The level-up page's entries: entry i raises item group i + 1 and shows
// the picture and level of this item; 0 ends the list.
inline constexpr int32_t LEVEL_UP_ITEMS[7] = {16, 21, 26, 40, 60, 38, 0};
// NP of one level step by item group 1..8 (index group - 1), times the
// factor of the item's current level 0..4: for group 1 the steps
// 1 -> 2 -> 3 -> 4 cost 400, 1200 and 2400.
inline constexpr int32_t LEVEL_COST_BASE[8] = {400, 500, 500, 600, 600, 1000, 750, 200};
inline constexpr double LEVEL_COST_FACTOR[5] = {0, 1, 3, 6, 12};

// The item of level-up entry `entry`, 0 for none (the end of the list, or
// no such entry).
int LevelUpItem(int entry);
// NP the next level of entry `entry` costs; -1 when it has no price (no
// item, or the item's group lies outside 1..8). A level above 4 is priced
// as level 4.
double LevelUpCost(int entry);

int UpdateLevelUpPage();
int UpdateWorkPage();
int UpdateSkillPage();
// Raises the level of every item of `group`.
int RaiseGroupLevel(int group);
// The pages' contents (the menu draws the rest).
int DrawLevelUpPage();
int DrawWorkPage();
int DrawSkillPage();
