// The day's modifiers made from the equipped skills and the assistants' work, and the command inputs.
#pragma once

// Turns the equipped skills and the assistants' work into the day's factors.
int RecomputeModifiers();
