/*
 * Tests the day clock by driving the shared `game` state one frame at a time on a recording
 * backend, checking the clock fields, message lines, sound log and fade fields after each step.
 * Most tests call `AdvanceDayClock` through `Frame`, which first sets the Decide hold count, or
 * call `UpdateFloorAnnouncements` directly to check notices and message dismissal. Later tests
 * follow the evening: the report presses at 17:00, the judgement sound the fade waits for, and the
 * dark point that closes the day into the menu, the quest select or a special story.
 * `PrepareNewDay` is tested on its own, and a last test runs the whole evening through
 * `RunFramePass` with real key states. The fixture has to rebuild the game on the fake before it
 * loads effects, and it clears the sound log last.
 */
#include "days/day_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/frame_loop.h"
#include "core/assets.h"
#include "core/fade.h"
#include "core/sound.h"
#include "days/clock_test_support.h"
#include "platform/keys.h"
#include "platform/random.h"

namespace {

using Sounds = std::vector<std::string>;

// Quest 3 on its first of five days, sales target 5000, no deliveries; the
// floor scene runs at 8:00 with the story rows named "row r".
class DayClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every later check of sounds and draws reads this backend pointer, so it is taken before
    // anything is loaded or played.
    fake = &FreshGameOnFake();
    // Message checks compare against texts such as "row 7" and "story 1 row 0", which come from
    // this folder and from the rows named below.
    folder = std::make_unique<StoryFolder>();
    LoadEffects();
    // A fixed seed makes every random draw in the clock repeat from run to run; the chatter tests
    // reseed on their own.
    SeedRandom(1);
    DaysState& d = game.days;
    d.questNumber = 3;
    StageRow& st = Stage();
    st.salesTarget = 5000;
    st.questDay = 1;
    st.questDayLimit = 5;
    st.patienceFactor = 1;
    st.arrivalBase = 40;
    // A delivery kind of -1 marks a slot as unused, so with all four unused the quest has no
    // deliveries.
    for (int i = 0; i < 4; ++i) st.deliveryKind[i] = -1;
    d.storyEvent = -1;
    // Scene 1 is the floor; the dark-point tests expect 2 after the day closes into the menu and 3
    // for the quest select.
    game.shell.sceneState = 1;
    NameStoryRows();
    // Setup's own sounds are dropped so that each test sees only what its frames play.
    fake->soundLog.clear();
  }

  StageRow& Stage() { return game.days.stages[3]; }
  // `decide` is the hold count of the Decide key: 1 is the first frame of a press, and 2 or more
  // is a held press, which these tests treat as no press.
  void Frame(int decide = 0) {
    game.shell.holdDecide = decide;
    AdvanceDayClock();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void At(int hour, int minute) {
    game.days.hour = hour;
    game.days.minute = minute;
  }
  std::string Line(int n) const { return game.shell.messageLines[n]; }
  // Zeroing every line lets `Line(n)` read "" for any line the code under test leaves alone.
  void BlankLines() { std::memset(game.shell.messageLines, 0, sizeof game.shell.messageLines); }

  RecordingBackend* fake = nullptr;
  std::unique_ptr<StoryFolder> folder;
};

TEST_F(DayClockTest, WithoutARunningQuestNothingMoves) {
  // With quest number -1 no quest runs, so neither time nor the 17:00 report reacts, even to a
  // fresh press.
  game.days.questNumber = -1;
  Frames(60);
  EXPECT_EQ(game.days.dayFrame, 0);
  EXPECT_EQ(game.days.minute, 0);
  At(17, 0);
  Frame(1);
  EXPECT_EQ(game.days.reportStep, 0);
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_TRUE(fake->soundLog.empty());
}

TEST_F(DayClockTest, TimeRunsOnlyWhileTheFloorIsFree) {
  // Floor modes 1 to 4 stop both the frame count and the clock; only mode 0 lets 30 frames make
  // one minute.
  for (int mode = 0; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    At(10, 0);
    game.days.dayFrame = 0;
    game.floor.floorMode = mode;
    Frames(30);
    EXPECT_EQ(game.days.dayFrame, mode == 0 ? 30 : 0);
    EXPECT_EQ(game.days.minute, mode == 0 ? 1 : 0);
  }
}

TEST_F(DayClockTest, ThirtyFramesMakeAMinuteAndSixtyMinutesAnHour) {
  At(10, 0);
  Frames(29);
  EXPECT_EQ(game.days.minute, 0);
  Frame();
  EXPECT_EQ(game.days.minute, 1);
  // 30 frames are already used, so 1740 more reach frame 1770, and 1770 / 30 = 59 minutes.
  Frames(1770 - 30);
  EXPECT_EQ(game.days.minute, 59);
  EXPECT_EQ(game.days.hour, 10);
  Frames(30);
  EXPECT_EQ(game.days.minute, 0);
  EXPECT_EQ(game.days.hour, 11);
  EXPECT_EQ(game.days.dayFrame, 1800);

  // While the tutorial runs, frames are counted but the clock stands still.
  game.days.tutorialStep = 5;
  Frames(60);
  EXPECT_EQ(game.days.dayFrame, 1860);
  EXPECT_EQ(game.days.minute, 0);
}

// Points are added when the clock leaves a minute divisible by 3. In one hour that happens 20
// times (minutes 0, 3, ..., 57), so the total equals 20 draws of RandomUpTo(16) from the same
// seed, provided the clock draws nothing else in that hour.
TEST_F(DayClockTest, ChatterPointsGatherAtEveryThirdMinute) {
  SeedRandom(7);
  int expected = 0;
  for (int i = 0; i < 20; ++i) expected += RandomUpTo(16);
  SeedRandom(7);
  int points = 0;
  // 1799 frames end on minute 59, one frame before the hour turns.
  for (int frame = 0; frame < 1799; ++frame) {
    int minuteBefore = game.days.minute;
    Frame();
    if (game.days.chatterPoints != points) {
      EXPECT_EQ(minuteBefore % 3, 0) << "points at minute " << minuteBefore;
      EXPECT_NE(game.days.minute, minuteBefore);
    }
    points = game.days.chatterPoints;
  }
  EXPECT_EQ(game.days.minute, 59);
  EXPECT_EQ(points, expected);
}

TEST_F(DayClockTest, AtSixHundredPointsTheAssistantsTalk) {
  struct Pair {
    int row, face;
  };
  // One assistant pair per result of RandomUpTo(7), read here as 0 to 7: the message shows story
  // rows `row` and `row + 1` with the given face.
  const Pair pairs[8] = {{7, 3}, {9, 1}, {11, 0}, {13, 2}, {16, 3}, {19, 3}, {34, 1}, {37, 1}};
  bool seen[8] = {};
  int covered = 0;
  // Seeds are tried until all eight results have come up, capped at 1000 seeds.
  for (uint32_t seed = 1; covered < 8 && seed < 1000; ++seed) {
    SeedRandom(seed);
    const int r = RandomUpTo(7);
    if (seen[r]) continue;
    seen[r] = true;
    ++covered;
    SCOPED_TRACE(r);
    // Half past the hour keeps the hour notices out of the way.
    At(10, 30);
    game.days.chatterPoints = 600;
    game.days.chatTimer = -1;
    BlankLines();
    // Reseeding makes UpdateFloorAnnouncements draw the same first value `r` as the probe above.
    SeedRandom(seed);
    UpdateFloorAnnouncements();
    EXPECT_EQ(game.days.chatFace, pairs[r].face);
    EXPECT_EQ(game.days.chatterPoints, 0);
    // A chat timer of -1 means no message is up; a new message starts it at 1 and uses up the 600
    // points.
    EXPECT_EQ(game.days.chatTimer, 1);
    EXPECT_EQ(Line(0), "row " + std::to_string(pairs[r].row));
    EXPECT_EQ(Line(1), "row " + std::to_string(pairs[r].row + 1));
    EXPECT_EQ(Line(2), "");
  }
  EXPECT_EQ(covered, 8);

  // 599 is one point below the threshold, so nothing is shown or changed.
  game.days.chatterPoints = 599;
  game.days.chatTimer = -1;
  game.days.chatFace = 4;
  UpdateFloorAnnouncements();
  EXPECT_EQ(game.days.chatterPoints, 599);
  EXPECT_EQ(game.days.chatFace, 4);
  EXPECT_EQ(game.days.chatTimer, -1);
}

TEST_F(DayClockTest, TheHourNoticesStayAllMinuteAndSoundOnce) {
  struct Case {
    int hour;
    const char* lines[2];
    Sounds sounds;
    int face;
    bool everyFrame;  // shown again on every frame of the minute
    int timerAfterFive;
  };
  // Only 8, 9, 16 and 17 o'clock give notices. 16 o'clock writes its line once and lets other text
  // replace it, while the others rewrite their lines on every call of the minute. At 17 the timer
  // stays at 1 because each call restarts it, whereas elsewhere it counts 1 to 5 over five calls.
  const Case cases[] = {
      {8, {"row 2", ""}, {"sound/menu_3.mp3"}, 0, true, 5},
      {9, {"row 3", "row 4"}, {"sound/menu_3.mp3", "sound/open51.mp3", "sound/bell00.mp3"}, 3, true, 5},
      {16, {"row 25", ""}, {"sound/bell00.mp3"}, 3, false, 5},
      {17, {"row 5", "row 6"}, {"sound/menu_3.mp3", "sound/close11.mp3"}, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    At(c.hour, 0);
    // A notice sounds only while `hourAnnounced` is 0, and giving it sets the flag to 1.
    game.days.hourAnnounced = 0;
    game.days.chatTimer = -1;
    BlankLines();
    fake->soundLog.clear();
    UpdateFloorAnnouncements();
    EXPECT_EQ(PlayedSounds(*fake), c.sounds);
    EXPECT_EQ(game.days.hourAnnounced, 1);
    EXPECT_EQ(game.days.chatFace, c.face);
    EXPECT_EQ(Line(0), c.lines[0]);
    EXPECT_EQ(Line(1), c.lines[1]);
    fake->soundLog.clear();
    for (int i = 0; i < 4; ++i) {
      std::strcpy(game.shell.messageLines[0], "other");
      UpdateFloorAnnouncements();
    }
    EXPECT_TRUE(PlayedSounds(*fake).empty());
    EXPECT_EQ(game.days.chatTimer, c.timerAfterFive);
    EXPECT_EQ(Line(0), c.everyFrame ? c.lines[0] : "other");

    // Leaving minute 0 clears the flag, so the next full hour can announce again.
    game.days.minute = 1;
    UpdateFloorAnnouncements();
    EXPECT_EQ(game.days.hourAnnounced, 0);
  }

  // The other full hours pass without a word.
  for (int hour = 10; hour <= 15; ++hour) {
    At(hour, 0);
    fake->soundLog.clear();
    UpdateFloorAnnouncements();
    EXPECT_TRUE(fake->soundLog.empty()) << hour;
    EXPECT_EQ(game.days.hourAnnounced, 0) << hour;
  }
}

// The tutorial quest (number 0) and a running event (mode 1) get only the 16 o'clock bell and no
// morning or 9 o'clock notice.
TEST_F(DayClockTest, OnlyTheFourOClockNoticeReachesTheTutorialQuestAndEvents) {
  struct Case {
    const char* what;
    int quest, eventMode;
  };
  const Case cases[] = {{"the tutorial quest", 0, 0}, {"an event over the floor", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.days.questNumber = c.quest;
    game.days.eventMode = c.eventMode;
    for (int hour : {8, 9, 16}) {
      At(hour, 0);
      game.days.hourAnnounced = 0;
      fake->soundLog.clear();
      UpdateFloorAnnouncements();
      EXPECT_EQ(PlayedSounds(*fake), hour == 16 ? Sounds{"sound/bell00.mp3"} : Sounds{}) << hour;
    }
  }

  // While the tutorial's own steps run, the clock gives no notice at all.
  game.days.questNumber = 3;
  game.days.eventMode = 0;
  // A nonzero tutorial step holds back even the 16 o'clock bell that the cases above allow.
  game.days.tutorialStep = 5;
  At(16, 0);
  game.days.hourAnnounced = 0;
  fake->soundLog.clear();
  Frame();
  EXPECT_TRUE(fake->soundLog.empty());
}

TEST_F(DayClockTest, AFloorMessageGoesOnlyWithAPressAfter540Frames) {
  struct Case {
    const char* what;
    int quest, timer, decide;
    bool dismissed;
  };
  // A message is dismissed only when the timer has reached 540, the press is fresh (hold count 1)
  // and the quest is not the tutorial; otherwise the timer just counts up by one.
  const Case cases[] = {
      {"539 frames", 3, 539, 1, false},
      {"540 frames", 3, 540, 1, true},
      {"a held press", 3, 600, 2, false},
      {"the tutorial quest", 0, 600, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(10, 30);
    game.days.questNumber = c.quest;
    game.days.chatTimer = c.timer;
    game.days.chatFace = 3;
    std::strcpy(game.shell.messageLines[0], "still here");
    game.shell.holdDecide = c.decide;
    UpdateFloorAnnouncements();
    EXPECT_EQ(game.days.chatFace, c.dismissed ? 0 : 3);
    EXPECT_EQ(game.days.chatTimer, c.dismissed ? -1 : c.timer + 1);
    EXPECT_EQ(Line(0), c.dismissed ? "" : "still here");
  }
}

TEST_F(DayClockTest, ThePenaltyFollowUpComesWithAPressAtLeast60FramesLater) {
  struct Case {
    int timer, decide;
    bool shown;
  };
  // The follow-up needs a timer of at least 60 and a fresh press, and then it shows rows 31 to 33
  // with face 2. A timer of 60 without a press or 59 with a press is not enough.
  const Case cases[] = {{59, 1, false}, {60, 0, false}, {60, 1, true}, {300, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    At(10, 30);
    game.days.penaltyNoticePending = 1;
    game.days.chatTimer = c.timer;
    game.days.chatFace = 0;
    BlankLines();
    game.shell.holdDecide = c.decide;
    UpdateFloorAnnouncements();
    EXPECT_EQ(game.days.penaltyNoticePending, c.shown ? 0 : 1);
    EXPECT_EQ(game.days.chatFace, c.shown ? 2 : 0);
    EXPECT_EQ(Line(0), c.shown ? "row 31" : "");
    EXPECT_EQ(Line(2), c.shown ? "row 33" : "");
  }
}

TEST_F(DayClockTest, TheEarlyStartSkillLastsUntilTen) {
  // Floor mode 4 stops the clock, but the early-start skill is still cleared once the time reads
  // 10:00.
  game.floor.floorMode = 4;
  game.floor.dayStartSkill = 2;
  At(9, 59);
  Frame();
  EXPECT_EQ(game.floor.dayStartSkill, 2);
  At(10, 0);
  Frame();
  EXPECT_EQ(game.floor.dayStartSkill, 0);
}

TEST_F(DayClockTest, FourPressesAfterClosingPageTheReportAndTheFifthJudgesTheDay) {
  game.days.dayFrame = 10;  // clear of the customers' arrival frames
  At(17, 0);
  Frame();
  // The first frame at 17:00 puts the floor in mode 4, the closing report, without moving the
  // report step.
  EXPECT_EQ(game.floor.floorMode, 4);
  EXPECT_EQ(game.days.reportStep, 0);
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(press);
    fake->soundLog.clear();
    Frame(1);
    EXPECT_EQ(game.days.reportStep, press);
    EXPECT_EQ(PlayedSounds(*fake), Sounds{"sound/coin06.mp3"});
    // Held (2) and released (0) frames leave the step alone, so each step needs its own fresh
    // press.
    Frame(2);
    Frame(0);
    EXPECT_EQ(game.days.reportStep, press);
    EXPECT_EQ(game.shell.fadeActive, 0);
  }
  fake->soundLog.clear();
  Frame(1);
  EXPECT_EQ(game.days.reportStep, 5);
  EXPECT_EQ(PlayedSounds(*fake), Sounds{"sound/finish.mp3"});
  // The backend logs a call to stop the music as the entry "StopMusic", separate from the played
  // sounds.
  EXPECT_NE(std::find(fake->soundLog.begin(), fake->soundLog.end(), "StopMusic"), fake->soundLog.end());
  // The fifth press zeroes the hold count so the same press does nothing more, then starts a fade
  // from phase 0 that waits for sound 13 while the scene stays on the floor.
  EXPECT_EQ(game.shell.holdDecide, 0);
  EXPECT_EQ(game.shell.fadeActive, 1);
  EXPECT_EQ(game.shell.fadePhase, 0);
  EXPECT_EQ(game.shell.fadeWaitSe, 13);
  EXPECT_EQ(game.shell.sceneState, 1);
}

TEST_F(DayClockTest, TheOutcomeChoosesTheSoundTheFadeWaitsFor) {
  struct Case {
    const char* what;
    int sales, day;
    const char* sound;
    int waitSe;
  };
  // With the target of 5000, sales of 5000 give the clear sound (19), and 4999 on day 5, the
  // quest's limit, give the fail sound (18). 1000 on day 2 is neither, so the plain finish (13)
  // plays.
  const Case cases[] = {
      {"a day finished", 1000, 2, "sound/finish.mp3", 13},
      {"targets met", 5000, 2, "sound/clear.mp3", 19},
      {"the last day short of the target", 4999, 5, "sound/fail.mp3", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.days.dayFrame = 10;  // clear of the customers' arrival frames
    At(17, 0);
    game.days.hourAnnounced = 1;  // the closing notice has been given
    game.days.reportStep = 4;
    game.days.questSales = c.sales;
    Stage().questDay = c.day;
    Stage().questAchieved = 0;
    fake->soundLog.clear();
    Frame(1);
    EXPECT_EQ(PlayedSounds(*fake), Sounds{c.sound});
    EXPECT_EQ(game.shell.fadeWaitSe, c.waitSe);
  }
}

// The moment the screen is dark after the fifth press.
class DarkPointTest : public DayClockTest {
 protected:
  // Fade phase 2 is taken as the screen being fully dark. Menu page 3 is set so a reset to 0 can
  // be seen.
  void SetUp() override {
    DayClockTest::SetUp();
    At(17, 0);
    game.floor.floorMode = 4;
    game.days.reportStep = 5;
    game.shell.fadeActive = 1;
    game.shell.fadePhase = 2;
    game.shell.fadeWaitSe = 13;
    game.menu.menuPage = 3;
  }
};

TEST_F(DarkPointTest, TheDayClosesIntoTheMenuWithItsTalk) {
  Frame();
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(game.menu.menuPage, 0);
  EXPECT_EQ(game.shell.fadeWaitSe, 0);
  // Closing the day sets the hold count to 4, hands over to the menu and runs the new-day setup,
  // so the stage day moves from 1 to 2, music starts and story rows reload for the day variant.
  EXPECT_EQ(game.shell.holdDecide, 4);
  EXPECT_EQ(game.days.reportStep, 0);
  EXPECT_EQ(game.days.hour, 8);
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_EQ(Stage().questDay, 2);
  EXPECT_EQ(StartedMusic(*fake), Sounds{"music/yoake.mp3"});
  EXPECT_EQ(std::string(game.days.storyRows[0].text),
            "story " + std::to_string(game.days.dayVariant + 1) + " row 0");
}

TEST_F(DarkPointTest, TheClosedDayGivesNoMorningNoticeOverTheNextScreen) {
  BlankLines();
  Frame();
  ASSERT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(PlayedSounds(*fake), Sounds{});
  // The menu scene gives no 8:00 notice, so the flag stays 0 and the notice is still owed when the
  // floor returns.
  EXPECT_EQ(game.days.hourAnnounced, 0);
  EXPECT_EQ(game.days.chatTimer, -1);
  EXPECT_EQ(Line(0), "");

  // So the next morning's notice sounds as it should.
  game.shell.sceneState = 1;
  fake->soundLog.clear();
  Frame();
  EXPECT_EQ(PlayedSounds(*fake), Sounds{"sound/menu_3.mp3"});
}

// The quest list greets a player whose quest ran out of days (the closing
// lines of the day must not stay up there), and keeps what it says after a
// clear; neither way does the morning notice sound or count as given.
TEST_F(DarkPointTest, AClosedQuestGoesToTheQuestSelectWithItsOwnWords) {
  struct Case {
    const char* what;
    int lastDay, achieved, cleared;
    std::vector<std::string> lines;
  };
  // Day 5 equals the day limit, so an unachieved quest has run out of days and shows only row 2 of
  // story 0. An achieved quest is marked cleared and shows rows 32 and 33, whatever its day.
  const Case cases[] = {
      {"days ran out", 5, 0, 0, {"story 0 row 2", "", ""}},
      {"targets met", 1, 1, 1, {"story 0 row 32", "story 0 row 33", ""}},
      {"targets met on the last day", 5, 1, 1, {"story 0 row 32", "story 0 row 33", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous story folder is dropped before SetUp builds a new one, so each case starts from
    // a fresh fixture.
    folder.reset();
    SetUp();
    Stage().questDay = c.lastDay;
    Stage().questAchieved = c.achieved;
    ShowMessage(5, 2);  // the closing lines of the day
    Frame();
    EXPECT_EQ(game.shell.sceneState, 3);
    EXPECT_EQ(Stage().questCleared, c.cleared);
    EXPECT_EQ(std::string(game.days.storyRows[0].text), "story 0 row 0");
    EXPECT_EQ((std::vector<std::string>{Line(0), Line(1), Line(2)}), c.lines);
    EXPECT_EQ(PlayedSounds(*fake), Sounds{});
    EXPECT_EQ(game.days.hourAnnounced, 0);
  }
}

TEST_F(DarkPointTest, ASpecialStoryTakesTheFloorInsteadOfTheMenu) {
  // The stage row is copied to quest 12 so the quest keeps the same day and target under its new
  // number.
  game.days.questNumber = 12;
  game.days.stages[12] = Stage();
  game.days.specialStoryPending = 1;
  Frame();
  // A pending special story keeps the floor scene, leaves the menu page alone and sets event mode
  // 2.
  EXPECT_EQ(game.shell.sceneState, 1);
  EXPECT_EQ(game.menu.menuPage, 3);
  EXPECT_EQ(game.days.eventMode, 2);
}

TEST_F(DayClockTest, TheResultSoundEndsTheFadeEvenWhenItsFileIsMissing) {
  struct Case {
    const char* what;
    bool missing;
    int frames;  // length of the finish sound
  };
  const Case cases[] = {{"a sound of 90 frames", false, 90}, {"a missing sound", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The game is rebuilt on a new backend so that the missing file or the sound length is known
    // before LoadEffects loads the sounds.
    fake = &FreshGameOnFake();
    if (c.missing) fake->missingFiles.insert("sound/finish.mp3");
    else fake->soundFrames["sound/finish.mp3"] = c.frames;
    LoadEffects();
    game.days.questNumber = 3;
    Stage().questDay = 1;
    Stage().questDayLimit = 5;
    Stage().salesTarget = 5000;
    for (int i = 0; i < 4; ++i) Stage().deliveryKind[i] = -1;
    game.shell.sceneState = 1;
    At(17, 0);
    game.days.reportStep = 4;
    Frame(1);
    ASSERT_EQ(game.shell.fadeWaitSe, 13);
    int frames = 0;
    // Each pass flips the screen, advances the clock and draws the fade overlay; 1000 passes bound
    // the loop if the scene never changes.
    while (game.shell.sceneState == 1 && frames < 1000) {
      FlipScreen();
      Frame();
      DrawFadeOverlay();
      ++frames;
    }
    EXPECT_EQ(game.shell.sceneState, 2);
    if (c.missing) {
      // With no finish sound, the fade must not wait for it and the menu comes within two passes.
      // Otherwise it waits at least the sound's 90 frames.
      EXPECT_LE(frames, 2);
    } else {
      EXPECT_GE(frames, c.frames);
    }
  }
}

TEST_F(DayClockTest, PrepareNewDayClearsWhatLivesForOneDay) {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  ShellState& s = game.shell;
  d.hourAnnounced = 1;
  d.dayCounter = 7;
  At(17, 0);
  d.dayFrame = 16200;
  f.carriedItems[3] = CarriedItem{1, 20, 3};
  d.customers[2].used = 1;
  d.customers[2].items[0] = 17;
  d.customers[2].patience = 99;
  f.controllerSettings[1][2] = 9;
  f.controllerTimer[0] = 100;
  f.controllerUsesPerDay = 3;
  f.controllerUsesLeft = 0;
  d.chatterPoints = 300;
  d.chatTimer = 40;
  d.chatFace = 2;
  f.materials[5].active = 1;
  f.materials[5].kind = 3;
  f.workerX = 900;
  f.workerY = 700;
  f.cameraX = 580;
  f.cameraY = 460;
  f.workerFrame = 9;
  // PrepareNewDay clears the Q hold but leaves Z, the Decide key the frame loop tests press.
  s.keyHold[KEY_Q] = 12;
  s.keyHold[KEY_Z] = 12;
  d.counterState = 2;
  d.deliveryState = 2;
  f.pots[1].state = POT_COOKING;
  f.floorMode = 4;
  PlaySe(21);

  PrepareNewDay();
  EXPECT_EQ(d.hourAnnounced, 0);
  // The day variant is chosen at random from 0 and 1, and the story rows below load from story
  // `dayVariant + 1`.
  EXPECT_TRUE(d.dayVariant == 0 || d.dayVariant == 1);
  EXPECT_EQ(d.dayCounter, 8);
  EXPECT_EQ(d.hour, 8);
  EXPECT_EQ(d.minute, 0);
  EXPECT_EQ(d.dayFrame, 0);
  for (const CarriedItem& c : f.carriedItems) {
    EXPECT_EQ(c.used, 0);
    EXPECT_EQ(c.kind, -1);
    EXPECT_EQ(c.slot, 0);
  }
  EXPECT_EQ(d.customers[2].used, 0);
  EXPECT_EQ(d.customers[2].items[0], 0);
  EXPECT_EQ(d.customers[2].patience, 0);
  // The count is exact, so the reset must stop sound/buble02.mp3 four times, no more and no fewer.
  EXPECT_EQ(std::count(fake->soundLog.begin(), fake->soundLog.end(), "StopSound sound/buble02.mp3"), 4);
  for (int u = 0; u < 2; ++u) {
    EXPECT_EQ(f.controllerTimer[u], -1);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(f.controllerSettings[u][j], 5);
  }
  EXPECT_EQ(f.controllerUsesLeft, 3);
  EXPECT_EQ(d.chatterPoints, 0);
  EXPECT_EQ(d.chatTimer, -1);
  EXPECT_EQ(d.chatFace, 0);
  EXPECT_EQ(f.materials[5].active, 0);
  EXPECT_EQ(f.workerX, 400);
  EXPECT_EQ(f.workerY, 400);
  EXPECT_EQ(f.cameraX, 80);
  EXPECT_EQ(f.cameraY, 160);
  EXPECT_EQ(f.workerFrame, 1);
  EXPECT_EQ(s.keyHold[KEY_Q], 0);
  EXPECT_EQ(s.keyHold[KEY_Z], 12);
  EXPECT_EQ(d.counterState, 0);
  EXPECT_EQ(d.deliveryState, 0);
  for (const Pot& p : f.pots) EXPECT_EQ(p.state, POT_FAR);
  EXPECT_EQ(f.floorMode, 0);
  EXPECT_EQ(Stage().questDay, 2);
  EXPECT_EQ(std::string(d.storyRows[0].text), "story " + std::to_string(d.dayVariant + 1) + " row 0");

  // A quest number outside the table moves no stage's day.
  d.questNumber = 20;
  PrepareNewDay();
  EXPECT_EQ(Stage().questDay, 2);
  EXPECT_EQ(d.dayCounter, 9);

  // The day counter stops at its edge instead of wrapping round.
  d.dayCounter = INT32_MAX;
  PrepareNewDay();
  EXPECT_EQ(d.dayCounter, INT32_MAX);
}

// The whole evening through the frame loop: the report, the judgement, the
// fade into the menu, and the menu sending the player into the next day.
TEST_F(DayClockTest, AnEveningThroughTheFrameLoop) {
  // `press` goes through the real input path: 0x80 marks the key as down in the fake, and a full
  // frame pass turns that into hold counts.
  auto press = [&](int key, bool down) {
    fake->keys[key] = down ? 0x80 : 0;
    FlipScreen();
    RunFramePass();
  };
  auto pass = [&](bool decide) { press(KEY_Z, decide); };
  // 29 frames into minute 59, one more pass makes frame 30, and the clock turns to 17:00.
  At(16, 59);
  game.days.dayFrame = 29;
  pass(false);
  ASSERT_EQ(game.days.hour, 17);
  ASSERT_EQ(game.floor.floorMode, 4);
  fake->soundLog.clear();
  // Each press is released before the next, so all five count as fresh presses.
  for (int press = 1; press <= 5; ++press) {
    pass(true);
    pass(false);
  }
  EXPECT_EQ(game.days.reportStep, 5);
  EXPECT_EQ(PlayedSounds(*fake), (Sounds{"sound/coin06.mp3", "sound/coin06.mp3", "sound/coin06.mp3",
                                         "sound/coin06.mp3", "sound/finish.mp3"}));
  ASSERT_EQ(game.shell.fadeActive, 1);

  // Presses while the screen darkens reach nothing.
  fake->soundLog.clear();
  // Presses during the fade leave the report step at 5 and play nothing.
  for (int i = 0; i < 10; ++i) pass(i % 2 == 0);
  EXPECT_EQ(game.days.reportStep, 5);
  EXPECT_EQ(PlayedSounds(*fake), Sounds{});

  int frames = 0;
  while (game.shell.sceneState == 1 && frames++ < 600) pass(false);
  ASSERT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(game.days.hour, 8);
  EXPECT_EQ(game.days.reportStep, 0);

  // The menu: once the screen is light again, its "next day" entry (the
  // fifth, four presses down) answered Yes starts the next day.
  while (game.shell.fadeActive == 1 && frames++ < 1200) pass(false);
  for (int i = 0; i < 4; ++i) {
    press(KEY_DOWN, true);
    press(KEY_DOWN, false);
  }
  ASSERT_EQ(game.menu.menuCursor, 4);
  for (int i = 0; i < 3; ++i) pass(true);  // Decide opens the dialog on No
  pass(false);
  press(KEY_LEFT, true);  // Yes
  press(KEY_LEFT, false);
  for (int i = 0; i < 3; ++i) pass(true);
  pass(false);
  frames = 0;
  while (game.shell.sceneState == 2 && frames++ < 600) pass(false);
  EXPECT_EQ(game.shell.sceneState, 1);
  EXPECT_EQ(game.days.hour, 8);
  EXPECT_EQ(game.floor.floorMode, 0);
  EXPECT_EQ(Stage().questDay, 2);
}

}  // namespace
