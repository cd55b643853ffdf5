/*
 * Tests the per-frame hold counters of the logical buttons. Each frame, UpdateInput raises the raw
 * key and pad counts and MergeButtons turns them into game.shell's logical counters. Each test
 * starts from FreshGameOnFake and drives the fake's keys and padBits.
 */
#include <gtest/gtest.h>

#include "core/input.h"
#include "platform/keys.h"
#include "test_support.h"

namespace {

// One frame of input: read, then merge.
void Frame() {
  FlipScreen();
  UpdateInput();
  MergeButtons();
}

TEST(InputTest, AHeldKeyRepeatsOnFrames1_13_25) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.keys[KEY_DOWN] = 0x80;
  std::vector<int> fired;
  for (int frame = 1; frame <= 30; ++frame) {
    Frame();
    ASSERT_EQ(game.shell.holdDown, frame);
    // A repeat fires when the count is 1 mod 12, which gives counts 1, 13 and 25 within 30 frames.
    if (game.shell.holdDown % 12 == 1) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 13, 25}));
  fake.keys[KEY_DOWN] = 0;
  Frame();
  EXPECT_EQ(game.shell.holdDown, 0);
}

TEST(InputTest, KeyAndPadMergeFromTheEarlierPress) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.keys[KEY_Z] = 0x80;
  for (int frame = 1; frame <= 10; ++frame) {
    // The pad joins at frame 6, so at frame 10 it counts 5 while the merged counter keeps the
    // key's 10.
    if (frame == 6) fake.padBits = 1 << PAD_BUTTON1;
    Frame();
    EXPECT_EQ(game.shell.holdDecide, frame);
  }
  EXPECT_EQ(game.shell.padHold[PAD_BUTTON1], 5);
  fake.keys[KEY_Z] = 0;  // the pad alone carries on with its own count
  Frame();
  EXPECT_EQ(game.shell.holdDecide, 6);
}

TEST(InputTest, EachLogicalButtonHasItsKeyAndPadBit) {
  struct Button {
    int key, bit;
    int32_t ShellState::*counter;
  };
  const Button buttons[] = {
      {KEY_DOWN, PAD_DOWN, &ShellState::holdDown},     {KEY_LEFT, PAD_LEFT, &ShellState::holdLeft},
      {KEY_RIGHT, PAD_RIGHT, &ShellState::holdRight},  {KEY_UP, PAD_UP, &ShellState::holdUp},
      {KEY_Z, PAD_BUTTON1, &ShellState::holdDecide},   {KEY_X, PAD_BUTTON2, &ShellState::holdCancel},
      {KEY_C, PAD_BUTTON3, &ShellState::holdButtonC},  {KEY_A, PAD_BUTTON4, &ShellState::holdButtonA},
  };
  for (const Button& b : buttons) {
    RecordingBackend& fake = FreshGameOnFake();
    fake.keys[b.key] = 0x80;
    Frame();
    EXPECT_EQ(game.shell.*b.counter, 1) << b.key;
    fake.keys[b.key] = 0;
    // The pad's own count starts at 1 here, so after two frames the merged counter reads 2 rather
    // than carrying on the key's count.
    fake.padBits = 1 << b.bit;
    Frame();
    Frame();
    EXPECT_EQ(game.shell.*b.counter, 2) << b.bit;
  }
}

TEST(InputTest, AFadeLocksInputAndAHeldKeyCountsAfresh) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.keys[KEY_X] = 0x80;
  fake.padBits = 1 << PAD_UP;
  Frame();
  Frame();
  EXPECT_EQ(game.shell.holdCancel, 2);
  game.shell.fadeActive = 1;
  // While a fade is active every counter reads 0, even for keys still held. Afterwards they
  // restart at 1.
  Frame();
  EXPECT_EQ(game.shell.holdCancel, 0);
  EXPECT_EQ(game.shell.holdUp, 0);
  game.shell.fadeActive = 0;
  Frame();
  EXPECT_EQ(game.shell.holdCancel, 1);
  EXPECT_EQ(game.shell.holdUp, 1);
}

TEST(InputTest, AWrittenKeyCounterCarriesOn) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.keys[KEY_Z] = 0x80;
  Frame();
  // UpdateInput adds to the stored count, so a written 2 becomes 3 on the next frame.
  game.shell.keyHold[KEY_Z] = 2;
  Frame();
  EXPECT_EQ(game.shell.holdDecide, 3);
}

}  // namespace
