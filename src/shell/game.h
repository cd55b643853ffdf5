// The whole game state. It is global, as the game's routines share it
// freely, but gathered in one place: each subsystem keeps its own part, and
// `game = Game{}` puts everything back to its start values.
#pragma once
#include "days/days_state.h"
#include "floor/floor_state.h"
#include "menu/menu_state.h"
#include "shell/shell_state.h"
#include "title/title_state.h"

struct Game {
  ShellState shell;
  TitleState title;
  SaveState save;
  FloorState floor;
  MenuState menu;
  DaysState days;
};

extern Game game;
