// The ending's credit roll: what it draws as it climbs, the shipped staff
// roll that fills it, and the Decide that leaves it once it has run.
#include "title/ending.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "title_test_support.h"

namespace {

constexpr int STAFF_ROLL = 21;  // the story index of text/staff.txt

using EndingTest = TitleScreensTest;

TEST_F(EndingTest, RowsClimbOnePixelAFrameWithHeadingsInTheLargeFont) {
  for (int r = 0; r < 40; ++r) {
    StoryRow& row = game.days.storyRows[r];
    std::snprintf(row.text, sizeof row.text, "row %d", r);
    row.speaker = r % 3;  // only speaker 1 marks a heading
  }
  const int f18 = game.shell.fontGame18, f34 = game.shell.fontGame34;
  for (int timer : {0, 1000, 4800}) {
    SCOPED_TRACE(timer);
    game.shell.endingTimer = timer;
    fake->draws.clear();
    DrawEnding();
    std::vector<std::string> expected = {"centred picture/back.jpg#0 240,260 x0.5"};
    for (int i = 0; i < 34; ++i) {
      const int font = i % 3 == 1 ? f34 : f18;
      expected.push_back("text 452," + std::to_string(640 + 128 * i - timer) + " font" + std::to_string(font) +
                         " #ffffff row " + std::to_string(i));
    }
    EXPECT_EQ(Draws(), expected);
  }
}

TEST_F(EndingTest, TheStaffRollFillsRows0To33AndEndsOnAHeadingNearTheTop) {
  for (StoryRow& row : game.days.storyRows) std::strcpy(row.text, "stale");
  LoadStory(STAFF_ROLL);
  for (int r = 0; r < 34; ++r) {
    EXPECT_STRNE(Row(r).c_str(), "stale") << "row " << r;
    EXPECT_FALSE(Row(r).empty()) << "row " << r;
    const int speaker = game.days.storyRows[r].speaker;
    EXPECT_TRUE(speaker == 0 || speaker == 1) << "row " << r;
  }
  EXPECT_EQ(Row(34), "stale") << "rows past 33 would never be shown";
  EXPECT_EQ(game.days.storyRows[0].speaker, 1);
  EXPECT_EQ(game.days.storyRows[33].speaker, 1);

  // At the end of the roll only the last row is on the screen, at y 64.
  game.shell.endingTimer = 4800;
  fake->draws.clear();
  DrawEnding();
  std::vector<int> onScreen;
  for (const DrawCall& d : fake->draws)
    if (d.kind == DrawCall::TEXT && d.y > -34 && d.y < 600) onScreen.push_back(d.y);
  EXPECT_EQ(onScreen, std::vector<int>{64});
}

TEST_F(EndingTest, DecideEndsTheRollOnlyAfterItHasRunItsLength) {
  game.shell.sceneState = 5;
  LoadStory(STAFF_ROLL);
  const std::string lastRow = Row(33);
  Pass();
  EXPECT_EQ(game.shell.endingTimer, 1);
  ASSERT_EQ(fake->draws.size(), 35u);
  EXPECT_EQ(fake->draws[1].y, 639);
  // A press in the middle of the roll changes nothing.
  for (int frame = 2; frame <= 2400; ++frame) {
    Hold(KEY_Z, frame >= 100 && frame <= 110);
    Pass();
  }
  EXPECT_EQ(game.shell.fadeActive, 0);
  Hold(KEY_Z, false);
  while (game.shell.endingTimer < 4800) Pass();
  EXPECT_EQ(game.shell.fadeActive, 0);
  EXPECT_EQ(game.shell.sceneState, 5);
  Hold(KEY_Z, true);
  Pass();
  ASSERT_EQ(game.shell.fadeActive, 1);
  Hold(KEY_Z, false);
  int passes = 0;
  while (game.shell.sceneState == 5 && passes < 1000) {
    Pass();
    ++passes;
  }
  // At full black the quest list takes over with the title music and its
  // own talk; the roll was drawn to the last.
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(Row(2), "file0 row 2");
  EXPECT_EQ(MusicStarted().back(), Music(0));
  Pass();
  EXPECT_FALSE(fake->DrawsOf("picture/questmenu.png").empty());
}

// The shipped staff roll, measured in the game's own fonts: the roll is
// drawn from x 452, so each row has the 340 pixels up to the screen's edge
// less a small margin.
TEST(StaffRollTextTest, EveryRowFitsBesideTheBackdrop) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  fs::current_path(POLMERIA_TEST_DATA_DIR);
  game = Game{};
  SetBackend(std::make_unique<HeadlessBackend>());
  PlatformInit();
  CreateFonts();
  LoadStory(STAFF_ROLL);
  constexpr int ROOM = 340;
  for (int r = 0; r < 34; ++r) {
    const StoryRow& row = game.days.storyRows[r];
    const int font = row.speaker == 1 ? game.shell.fontGame34 : game.shell.fontGame18;
    const int width = GetTextWidth(font, row.text);
    EXPECT_GT(width, 0) << "row " << r;
    EXPECT_LE(width, ROOM) << "row " << r << " is " << width << " pixels wide: " << Utf8Of(row.text);
  }
  ReleaseFonts();
  PlatformEnd();
  fs::current_path(previous);
}

}  // namespace
