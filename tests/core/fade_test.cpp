#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/fade.h"
#include "core/sound.h"
#include "test_support.h"

namespace {

void StartFade(int waitSe) {
  game.shell.fadeActive = 1;
  game.shell.fadePhase = 0;
  game.shell.fadeWaitSe = waitSe;
}

// Runs the overlay frame by frame; returns the frame (counted from 1) on
// which fadePhase first reads 2, and the alpha at each frame.
int RunUntilDark(std::vector<int>* alphas, int maxFrames = 1000) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    FlipScreen();
    DrawFadeOverlay();
    alphas->push_back(game.shell.fadeAlpha);
    if (game.shell.fadePhase == 2) return frame;
  }
  return -1;
}

TEST(FadeTest, DarkensBy32EveryThirtyFramesThenLightensBy128) {
  RecordingBackend& fake = FreshGameOnFake();
  StartFade(0);
  std::vector<int> alphas;
  // fadeTimer starts at 0: the first step comes on the second frame.
  EXPECT_EQ(RunUntilDark(&alphas), 2 + 7 * 30);
  EXPECT_EQ(alphas[0], 0);
  EXPECT_EQ(alphas[1], 32);
  EXPECT_EQ(alphas[31], 64);
  EXPECT_EQ(alphas.back(), 255);
  // The overlay is a black box over the whole screen at the fade's opacity.
  ASSERT_EQ(fake.draws.size(), 0u + alphas.size());
  const DrawCall& box = fake.draws.back();
  EXPECT_EQ(box.kind, DrawCall::BOX);
  EXPECT_EQ(box.x2, 799);
  EXPECT_EQ(box.y2, 599);
  EXPECT_TRUE(box.filled);
  EXPECT_EQ(box.blendMode, 1);
  EXPECT_EQ(box.blendParam, 255);

  // Lightening: two steps of 128 from full black, then the fade is over.
  int frames = 0;
  while (game.shell.fadeActive == 1 && frames < 100) {
    DrawFadeOverlay();
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(game.shell.fadeAlpha, 0);
  EXPECT_EQ(game.shell.fadePhase, 0);
  EXPECT_EQ(game.shell.fadeWaitSe, 0);
}

TEST(FadeTest, TheDoorSoundDarkensBy128AndItsEndIsTheDarkPoint) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.soundFrames["sound/open07.mp3"] = 75;
  LoadEffects();
  PlaySe(SE_DOOR);
  StartFade(SE_DOOR);
  std::vector<int> alphas;
  int dark = RunUntilDark(&alphas);
  EXPECT_EQ(alphas[1], 128);
  EXPECT_EQ(alphas[31], 255);
  // Not at full black, but when the effect has played its 75 frames.
  EXPECT_EQ(dark, 75);
}

TEST(FadeTest, AnEffectThatFailedToLoadDoesNotHoldTheScreenDark) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.missingFiles.insert("sound/open07.mp3");
  LoadEffects();
  ASSERT_EQ(game.shell.seHandles[SE_DOOR], -1);
  StartFade(SE_DOOR);
  std::vector<int> alphas;
  EXPECT_EQ(RunUntilDark(&alphas), 1);
}

TEST(FadeTest, WithoutAFadeNothingIsDrawn) {
  RecordingBackend& fake = FreshGameOnFake();
  DrawFadeOverlay();
  EXPECT_TRUE(fake.draws.empty());
  EXPECT_EQ(game.shell.fadePhase, 0);
}

}  // namespace
