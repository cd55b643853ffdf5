#include "shell/game.h"
#include "shell/registry.h"
#include "shell/state_registry.h"

void RegisterDaysState() {
  state::Add("eventMode", game.days.eventMode);
  state::Add("reportStep", game.days.reportStep);
}
