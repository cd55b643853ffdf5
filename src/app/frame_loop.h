// The frame loop: one pass a displayed frame, running the blocks of the
// current scene in the order floor, menu, title, quest select, ending, each
// tested afresh so that a switch into a later block takes effect at once.
#pragma once
#include <cstdint>
#include <functional>

// Runs frames until the window is closed, the platform fails, the player
// quits from the title, or `passLimit` passes have run (0: no limit).
// `afterPass`, if given, is called after each pass with the passes run so far.
void RunFrameLoop(int64_t passLimit, const std::function<void(int64_t)>& afterPass = nullptr);

// The same loop a turn at a time, for a host that calls the game once a
// frame (a browser) rather than letting it loop: each turn shows the last
// frame and runs the next pass; false once the loop is over.
struct FrameLoop {
  int64_t passLimit = 0;
  std::function<void(int64_t)> afterPass;
  int64_t passes = 0;
};
bool RunFrameLoopTurn(FrameLoop& loop);

// One pass after the screen was cleared: input, the scene blocks, the fade.
// Returns false when the player has quit from the title.
bool RunFramePass();
