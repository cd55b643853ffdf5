/*
 * Hands the title's three cursor fields to state::Add, each under its own field name.
 */
#include "shell/game.h"
#include "shell/registry.h"
#include "shell/state_registry.h"

void RegisterTitleState() {
  TitleState& t = game.title;
  state::Add("titleCursor", t.titleCursor);
  state::Add("questCursor", t.questCursor);
  state::Add("questScroll", t.questScroll);
}
