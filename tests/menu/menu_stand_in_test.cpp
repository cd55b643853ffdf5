// The stand-in for the management menu: it greets and starts the next day.
#include <gtest/gtest.h>

#include <cstring>

#include "days/clock_test_support.h"
#include "floor/modifiers.h"
#include "menu/menu.h"
#include "menu/menu_drawing.h"
#include "shell/assets.h"
#include "shell/fade.h"

namespace {

using Sounds = std::vector<std::string>;

// Each test starts from a fresh game on the recording backend, with quest 3 on day 4, the scene
// state at 2 (the menu) and no skill in any of the three slots. The sound log is emptied last, so
// expectations count only what the test itself plays.
class MenuStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recording backend is kept so that tests can read its draw list and sound log after
    // calling the menu.
    fake = &FreshGameOnFake();
    folder = std::make_unique<StoryFolder>();
    LoadEffects();
    LoadPictures();
    game.shell.sceneState = 2;
    game.days.questNumber = 3;
    game.days.dayCounter = 4;
    // With all three slots empty, a test that sets no skill starts the day without any skill
    // equipped.
    game.menu.equippedSkills[0] = game.menu.equippedSkills[1] = game.menu.equippedSkills[2] = NO_SKILL;
    // Sounds logged while effects and pictures load would otherwise appear in every test's
    // expected list.
    fake->soundLog.clear();
  }
  // Frames of the menu scene until it hands over to the floor.
  int RunUntilTheFloor() {
    int frames = 0;
    // The loop stops when the scene leaves state 2, or after 600 frames so that a fade that never
    // ends cannot hang the test. The returned count is the number of frames that ran.
    while (game.shell.sceneState == 2 && frames < 600) {
      FlipScreen();
      // The Decide hold is put back to 0 each frame, so the press that started the night is not
      // read again while the fade runs.
      game.shell.holdDecide = 0;
      UpdateMenu();
      DrawFadeOverlay();
      ++frames;
    }
    return frames;
  }

  RecordingBackend* fake = nullptr;
  std::unique_ptr<StoryFolder> folder;
};

// The menu frame picture is drawn once at the origin. The status strip is recognised only as a box
// drawn with blend mode 3, and the greeting only as text in message font 5.
TEST_F(MenuStandInTest, ShowsTheFrameTheStatusBarAndTheGreeting) {
  std::strcpy(game.shell.messageLines[0], "good evening");
  game.shell.fontMessage = 5;
  DrawMenu();
  auto frame = fake->DrawsOf("picture/menu2.png");
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].x, 0);
  EXPECT_EQ(frame[0].y, 0);
  bool strip = false, greeting = false;
  for (const DrawCall& d : fake->draws) {
    strip = strip || (d.kind == DrawCall::BOX && d.blendMode == 3);
    greeting = greeting || (d.kind == DrawCall::TEXT && d.text == "good evening" && d.font == 5);
  }
  EXPECT_TRUE(strip);
  EXPECT_TRUE(greeting);
}

TEST_F(MenuStandInTest, DecideStartsTheNextDayThroughTheNight) {
  // A Decide hold count of 2 leaves the fade off here; the count of 1 below starts the night.
  game.days.hour = 8;
  game.shell.holdDecide = 2;
  UpdateMenu();
  EXPECT_EQ(game.shell.fadeActive, 0);

  game.shell.holdDecide = 1;
  UpdateMenu();
  // The yes sound comes before the night sound, and the music is stopped as well.
  EXPECT_EQ(PlayedSounds(*fake), (Sounds{"sound/yes.mp3", "sound/night.mp3"}));
  EXPECT_NE(std::find(fake->soundLog.begin(), fake->soundLog.end(), "StopMusic"), fake->soundLog.end());
  EXPECT_EQ(game.shell.fadeActive, 1);
  EXPECT_EQ(game.shell.fadePhase, 0);
  EXPECT_EQ(game.shell.fadeWaitSe, 17);
  // The scene stays at 2 until the fade has run; the floor begins only in the loop below.
  EXPECT_EQ(game.shell.sceneState, 2);

  fake->soundLog.clear();
  // The log is emptied so that the music check sees only what starts with the floor.
  RunUntilTheFloor();
  EXPECT_EQ(game.shell.sceneState, 1);
  // The day counter rises by one (4 to 5), and the menu comes back on its top page with the cursor
  // on entry 0.
  EXPECT_EQ(game.days.dayCounter, 5);
  EXPECT_EQ(game.menu.menuPage, 0);
  EXPECT_EQ(game.menu.menuCursor, 0);
  EXPECT_EQ(game.days.hour, 8);
  EXPECT_EQ(StartedMusic(*fake), Sounds{"music/shinyday.mp3"});
  // The first story row comes from the folder's story file for quest 3, so the day's story is
  // loaded as the floor starts.
  EXPECT_EQ(std::string(game.days.storyRows[0].text), "story 3 row 0");
}

TEST_F(MenuStandInTest, TheDaysMusicAndStartFollowTheQuest) {
  struct Case {
    int quest;
    const char* music;
    int hour;
  };
  // Quests 0 to 8 start shinyday, 9 to 14 eok and 15 to 19 if. Quest 7 alone opens at hour 12
  // instead of 8.
  const Case cases[] = {{0, "music/shinyday.mp3", 8},  {7, "music/shinyday.mp3", 12},
                        {8, "music/shinyday.mp3", 8},  {9, "music/eok.mp3", 8},
                        {14, "music/eok.mp3", 8},      {15, "music/if.mp3", 8},
                        {19, "music/if.mp3", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quest);
    // Each case replaces the whole game and reloads only the effects, so no state from the case
    // before carries over.
    game = Game{};
    LoadEffects();
    game.shell.sceneState = 2;
    game.days.questNumber = c.quest;
    game.shell.holdDecide = 1;
    UpdateMenu();
    fake->soundLog.clear();
    RunUntilTheFloor();
    EXPECT_EQ(game.shell.sceneState, 1);
    EXPECT_EQ(StartedMusic(*fake), Sounds{c.music});
    EXPECT_EQ(game.days.hour, c.hour);
  }
}

TEST_F(MenuStandInTest, TheEarlyStartSkillsGiveTheDayAHeadStart) {
  struct Case {
    int skill, dayStart;
    double cookTime, walkBonus;  // changes to what the skills themselves give
    bool setCookTime;
    int dayFrame, hour;
  };
  // Skill 24 (day start 1) sets the cook factor to 0.2 and adds 2.0 to the walk bonus. Skill 25
  // (day start 2) adds −0.3 and 1.0, and moves the day frame to 10800 so that the day opens at
  // hour 12.
  const Case cases[] = {
      {NO_SKILL, 0, 0.0, 0.0, false, 0, 8},
      {24, 1, 0.2, 2.0, true, 0, 8},
      {25, 2, -0.3, 1.0, false, 10800, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    game = Game{};
    LoadEffects();
    game.shell.sceneState = 2;
    game.days.questNumber = 3;
    game.menu.equippedSkills[0] = c.skill;
    game.menu.equippedSkills[1] = game.menu.equippedSkills[2] = NO_SKILL;
    game.floor.dayStartSkill = c.dayStart;
    // What the day's factors are before the head start.
    FloorState before = game.floor;
    RecomputeModifiers();
    const double cook = game.floor.cookTimeFactor, walk = game.floor.walkSpeedBonus;
    // The floor is put back so that the recompute only measures the base factors; UpdateMenu must
    // produce them itself.
    game.floor = before;

    game.shell.holdDecide = 1;
    UpdateMenu();
    // With setCookTime the factor is replaced outright (0.2); otherwise the case's change is added
    // to the base, for example base − 0.3.
    EXPECT_DOUBLE_EQ(game.floor.cookTimeFactor, c.setCookTime ? c.cookTime : cook + c.cookTime);
    EXPECT_DOUBLE_EQ(game.floor.walkSpeedBonus, walk + c.walkBonus);
    // The day frame is already set when Decide is handled, before the fade reaches the floor.
    EXPECT_EQ(game.days.dayFrame, c.dayFrame);
    RunUntilTheFloor();
    EXPECT_EQ(game.days.hour, c.hour);
  }
}

}  // namespace
