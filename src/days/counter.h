// The shop counter where customers buy.
#pragma once

// Serves the customers at the counter for one frame.
int UpdateCounter();
// The serving dialog with its cursor, while it is open.
int DrawCounterDialog();
