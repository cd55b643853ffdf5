// The day's modifiers made from the equipped skills and the assistants' work.
#pragma once

// Turns the equipped skills, the assistants' work, the feeder upgrades and
// the running quest into the day's factors, bonuses and command states.
// Runs when a day is started from the menu and whenever a pot finishes (which
// also ends a running cooking boost).
int RecomputeModifiers();
