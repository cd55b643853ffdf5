// The quest-select screen, the hub between quests.
#pragma once

// Runs the quest-select screen for one frame.
int UpdateQuestSelect();
// Draws the quest-select screen.
int DrawQuestSelect();
// The system tab's last step: the menu takes over at the fade's dark point.
int OpenMenuAtDarkPoint();
