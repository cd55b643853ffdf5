#include "shell/game.h"
#include "shell/registry.h"
#include "shell/state_registry.h"

void RegisterTitleState() { state::Add("titleCursor", game.title.titleCursor); }
