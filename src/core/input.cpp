/*
 * Turns raw keyboard and pad readings into per-frame hold counters, then folds each key and pad
 * pair into one of the eight logical buttons. UpdateInput must run before MergeButtons each frame,
 * since the merge reads the counters it writes.
 */
#include "core/input.h"

#include "core/game.h"
#include "platform/platform.h"

int UpdateInput() {
  ShellState& s = game.shell;
  uint8_t keys[256] = {};
  ReadKeyboard(keys);
  int bits = ReadPad(1);
  bool locked = s.fadeActive != 0;
  // A key held through a fade restarts from 0, so it reads as a new press (== 1) on the first
  // frame after the fade ends.
  for (int i = 0; i < 256; ++i) s.keyHold[i] = keys[i] && !locked ? s.keyHold[i] + 1 : 0;
  for (int b = 0; b < PAD_BITS; ++b) s.padHold[b] = (bits >> b & 1) && !locked ? s.padHold[b] + 1 : 0;
  return 0;
}

int MergeButtons() {
  ShellState& s = game.shell;
  // The key counter when it is strictly larger, else the pad counter: holding
  // both counts from the earlier press.
  auto merge = [&](int key, int bit) { return s.keyHold[key] > s.padHold[bit] ? s.keyHold[key] : s.padHold[bit]; };
  s.holdDown = merge(KEY_DOWN, PAD_DOWN);
  s.holdLeft = merge(KEY_LEFT, PAD_LEFT);
  s.holdRight = merge(KEY_RIGHT, PAD_RIGHT);
  s.holdUp = merge(KEY_UP, PAD_UP);
  s.holdDecide = merge(KEY_Z, PAD_BUTTON1);
  s.holdCancel = merge(KEY_X, PAD_BUTTON2);
  s.holdButtonC = merge(KEY_C, PAD_BUTTON3);
  s.holdButtonA = merge(KEY_A, PAD_BUTTON4);
  return 0;
}
