#include <gtest/gtest.h>

#include <algorithm>

#include "app/frame_loop.h"
#include "core/assets.h"
#include "platform/keys.h"
#include "test_support.h"

namespace {

bool Pass() {
  FlipScreen();
  return RunFramePass();
}

bool Logged(const RecordingBackend& fake, const std::string& line) {
  return std::find(fake.soundLog.begin(), fake.soundLog.end(), line) != fake.soundLog.end();
}

TEST(FrameLoopTest, QuitsFromTheTitleOnTheFirstFrameOfDecide) {
  RecordingBackend& fake = FreshGameOnFake();
  game.title.titleCursor = 2;
  EXPECT_TRUE(Pass());
  fake.keys[KEY_Z] = 0x80;
  EXPECT_FALSE(Pass());
  // Elsewhere on the title, or on a later frame of the press, nothing quits.
  FreshGameOnFake().keys[KEY_Z] = 0x80;
  game.title.titleCursor = 1;
  EXPECT_TRUE(Pass());
  game.title.titleCursor = 2;
  EXPECT_TRUE(Pass());
}

TEST(FrameLoopTest, TheLoopEndsWhenTheWindowClosesOrAfterItsPasses) {
  RecordingBackend& fake = FreshGameOnFake();
  RunFrameLoop(5);
  EXPECT_EQ(fake.flips, 5);
  fake.closed = true;
  RunFrameLoop(0);
  EXPECT_EQ(fake.flips, 6);  // the failed flip ends it
}

TEST(FrameLoopTest, FloorTimeRunsOnlyOnTheFreeFloor) {
  struct Case {
    int scene, floorMode, counted;
  };
  const Case cases[] = {{1, 0, 3}, {1, 4, 0}, {0, 0, 0}, {2, 0, 0}};
  for (const Case& c : cases) {
    FreshGameOnFake();
    game.shell.sceneState = c.scene;
    game.floor.floorMode = c.floorMode;
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(game.floor.floorFrameCounter, c.counted) << c.scene << " " << c.floorMode;
  }
}

TEST(FrameLoopTest, TheMenuGreetingFlagLastsOnlyInTheMenu) {
  FreshGameOnFake();
  game.shell.sceneState = 2;
  game.menu.menuIntroShown = 1;
  Pass();
  EXPECT_EQ(game.menu.menuIntroShown, 1);
  game.shell.sceneState = 3;
  Pass();
  EXPECT_EQ(game.menu.menuIntroShown, 0);
}

TEST(FrameLoopTest, KnownRecipesPutTheirFamiliesOnSale) {
  // Recipe row -> family flag set on the floor.
  const int rules[][2] = {{0, 0}, {4, 1}, {8, 2}, {12, 3}, {18, 4}, {24, 5},
                          {28, 6}, {32, 7}, {36, 7}, {40, 9}, {44, 10}, {51, 11}};
  for (auto& r : rules) {
    FreshGameOnFake();
    game.menu.recipeRows[r[0]].known = 1;
    game.shell.sceneState = 1;
    Pass();
    for (int j = 0; j < 12; ++j) EXPECT_EQ(game.shell.productOnSale[j], j == r[1]) << r[0] << " " << j;
  }
  // Only on the floor, and the rule never clears a flag.
  FreshGameOnFake();
  game.menu.recipeRows[0].known = 1;
  game.shell.productOnSale[8] = 1;
  Pass();
  EXPECT_EQ(game.shell.productOnSale[0], 0);
  game.shell.sceneState = 1;
  Pass();
  EXPECT_EQ(game.shell.productOnSale[0], 1);
  EXPECT_EQ(game.shell.productOnSale[8], 1);
}

TEST(FrameLoopTest, TheEndingWaits4800FramesForAFreshDecide) {
  RecordingBackend& fake = FreshGameOnFake();
  LoadEffects();
  game.shell.sceneState = 5;
  fake.keys[KEY_Z] = 0x80;  // held from the start: no fresh press later
  for (int i = 0; i < 4800; ++i) Pass();
  EXPECT_EQ(game.shell.endingTimer, 4800);
  EXPECT_EQ(game.shell.fadeActive, 0);
  fake.keys[KEY_Z] = 0;
  Pass();
  fake.keys[KEY_Z] = 0x80;
  Pass();
  EXPECT_EQ(game.shell.endingTimer, 4800);
  ASSERT_EQ(game.shell.fadeActive, 1);
  EXPECT_EQ(game.shell.fadeWaitSe, 0);
  // The fade darkens in steps of 32; at full black the quest-select screen
  // takes over with the title music from its start.
  int passes = 0;
  while (game.shell.sceneState == 5 && passes < 1000) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_GT(passes, 7 * 30);
  EXPECT_TRUE(Logged(fake, "StopMusic"));
  EXPECT_TRUE(Logged(fake, "PlayMusicFile music/towairo_goshoku.mp3 3"));
}

TEST(FrameLoopTest, TheLastStoryLeadsIntoTheWholeCreditRoll) {
  // The story after quest 18 ends on a fade; at its dark point the roll
  // begins while that fade is still at its dark point and then lightens. The
  // roll must not take that dark point for the end of its own fade.
  FreshGameOnFake();
  LoadEffects();
  DaysState& d = game.days;
  game.shell.sceneState = 1;
  game.floor.floorMode = 4;
  d.questNumber = 18;
  d.eventMode = 2;
  d.storyEvent = 63;
  d.storyLine = 92;
  d.event63Step = 2;
  d.storySubStep = 3;
  int passes = 0;
  while (game.shell.sceneState == 1 && passes < 1000) {
    Pass();
    ++passes;
  }
  ASSERT_EQ(game.shell.sceneState, 5);
  for (int i = 0; i < 600; ++i) Pass();
  EXPECT_EQ(game.shell.sceneState, 5);
  EXPECT_EQ(game.shell.fadeActive, 0);
  EXPECT_EQ(game.shell.endingTimer, 600 + 1);
}

TEST(FrameLoopTest, ASecondEndingWaitsForDecideAndItsOwnFade) {
  // The roll has run once in this run: it shows its end at once and takes
  // Decide on the first frame, but the story's fade alone never leaves it.
  RecordingBackend& fake = FreshGameOnFake();
  LoadEffects();
  game.shell.endingTimer = 4800;
  game.shell.sceneState = 5;
  game.shell.fadeActive = 1;
  game.shell.fadePhase = 2;  // the story's fade, lightening
  game.shell.fadeAlpha = 255;
  for (int i = 0; i < 200; ++i) Pass();
  EXPECT_EQ(game.shell.sceneState, 5);
  EXPECT_EQ(game.shell.fadeActive, 0);
  fake.keys[KEY_Z] = 0x80;  // a fresh press
  Pass();
  fake.keys[KEY_Z] = 0;
  EXPECT_EQ(game.shell.fadeActive, 1);
  int passes = 0;
  while (game.shell.sceneState == 5 && passes < 1000) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(game.shell.endingFadeStarted, 0);
}

TEST(FrameLoopTest, TheFadeIsDrawnLastEveryFrame) {
  RecordingBackend& fake = FreshGameOnFake();
  game.shell.fadeActive = 1;
  game.shell.fadeTimer = 1;
  game.shell.sceneState = 1;
  Pass();
  ASSERT_FALSE(fake.draws.empty());
  EXPECT_EQ(fake.draws.back().kind, DrawCall::BOX);
  EXPECT_EQ(fake.draws.back().blendParam, 32);
}

}  // namespace
