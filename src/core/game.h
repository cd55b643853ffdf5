// The whole game state. It is global, as the game's routines share it
// freely, but gathered in one place: each subsystem keeps its own part, and
// `game = Game{}` puts everything back to its start values.
#pragma once
#include "core/state/days_state.h"
#include "core/state/floor_state.h"
#include "core/state/menu_state.h"
#include "core/state/shell_state.h"
#include "core/state/title_state.h"

struct Game {
  ShellState shell;
  TitleState title;
  SaveState save;
  FloorState floor;
  MenuState menu;
  DaysState days;
};

extern Game game;
