// Registers every part of the game state with the probe's registry, under
// the names the game uses. Each subsystem registers its own.
#pragma once

void RegisterShellState();
void RegisterTitleState();
void RegisterFloorState();
void RegisterMenuState();
void RegisterDaysState();

// All of the above, in subsystem order.
void RegisterAllState();
