// A look at the data files the game reads only later in a run (story
// scenes, the credit roll, the music tracks, the menu's tables), at start-up, so that a missing
// or broken one is told at once rather than when a player first reaches it,
// or never in a short run.
#pragma once

// Reports every such file that is missing, not a regular file, empty, or
// (music) not a sound, with its path. Changes nothing in the game.
void LookOverLaterFiles();
