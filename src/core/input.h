// Input is read once a frame into hold counters: how many frames each key,
// pad bit and logical button has been down (0 when up). The game tests them
// with `== 1` (a new press), `== 2`/`== 3` (later frames of one press) and
// `% 12 == 1` (key repeat).
#pragma once

// Reads the keyboard and the first pad into keyHold and padHold. While a
// fade runs every counter reads 0, so no input reaches the scenes.
int UpdateInput();
// Rebuilds the eight logical buttons from the key and pad counters.
int MergeButtons();
