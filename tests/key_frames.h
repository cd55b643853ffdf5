// Pressing keys and running frames in the unit tests of one screen.
//
// The input step turns keys into hold counters once a frame: how many frames
// each button has been down, 0 when up. A screen's frame logic reads only
// those counters, so a test drives it by writing them directly: 1 is a new
// press, a larger count a key held since, from which a screen takes its
// repeats and its later-frame actions. Whatever a screen writes back (a
// used-up Decide) stays for the test to read until the next frame is run.
#pragma once

#include "core/game.h"

// The hold counters of one frame for the six buttons the screens read.
struct Keys {
  int decide = 0, cancel = 0, up = 0, down = 0, left = 0, right = 0;
};

// Writes one frame's counters for the six buttons; A and C are left as they
// are, since no screen tested this way reads them.
inline void HoldKeys(const Keys& k) {
  ShellState& s = game.shell;
  s.holdDecide = k.decide;
  s.holdCancel = k.cancel;
  s.holdUp = k.up;
  s.holdDown = k.down;
  s.holdLeft = k.left;
  s.holdRight = k.right;
}

// One frame of a screen's logic (`update`, e.g. UpdateMenu) with these keys.
template <class Update>
void RunFrame(Update update, const Keys& k = {}) {
  HoldKeys(k);
  update();
}

// `frames` frames of a screen with every button up.
template <class Update>
void RunFrames(Update update, int frames) {
  for (int f = 0; f < frames; ++f) RunFrame(update);
}

// One press of Decide held for `frames` frames, its counter reading 1, 2, ...
// `frames`; the key is not let go afterwards, so the next frame run decides
// whether it is still held.
template <class Update>
void HoldDecide(Update update, int frames) {
  for (int f = 1; f <= frames; ++f) RunFrame(update, {.decide = f});
}
