// Keeps the game at a steady number of frames a second without spinning:
// each frame is due at a fixed point of one schedule (so small delays do not
// add up into a slower game), and the wait for it is a sleep to that point.
// After a stall (the window dragged, the machine busy) the game does not
// race through the frames it missed: it starts the schedule afresh.
#pragma once
#include <cstdint>

class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60) : fps_(framesPerSecond) {}

  // The schedule starts at `now` (nanoseconds of a steady clock).
  void Start(int64_t now);
  // A frame has just been shown at `now`: the time the next one is due. At
  // or before `now`, the next frame starts at once. A frame shown up to one
  // frame late keeps the schedule (the next is due on time again); one shown
  // later still moves the schedule to `now`, so at most one frame follows
  // without a wait, however long the stall.
  int64_t Next(int64_t now);

  // Now, on the monotonic clock, and a sleep to an absolute time on it.
  static int64_t Now();
  static void SleepUntil(int64_t when);

 private:
  int64_t Due(int64_t frame) const { return anchor_ + frame * 1000000000LL / fps_; }

  int fps_;
  int64_t anchor_ = 0;  // when frame 0 of the schedule was due
  int64_t frame_ = 0;   // the frame last due
};
