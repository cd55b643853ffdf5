// The top entries that leave the menu: the next day and giving up the quest.
#pragma once

// Entry 4: starts the next working day on Yes.
int StartNextDay();
// Entry 5: gives up the running quest on Yes.
int AbandonQuest();
