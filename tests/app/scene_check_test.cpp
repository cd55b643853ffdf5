#include "app/scene_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/message_window.h"
#include "core/sound.h"
#include "days/story.h"
#include "menu/menu_test_support.h"

namespace {

// A data folder whose every story file has six rows naming their file, so a
// row on screen tells where it came from.
class SceneCheckTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (int number : {0, 1, 2, 3, 10, 11, 12, 13, 16, 17, 18, 19, 21, 62, 63}) {
      std::string name = std::strrchr(StoryFile(number), '/') + 1, rows;
      for (int i = 0; i < 6; ++i) rows += "1,0," + name + " row " + std::to_string(i) + "\n";
      Write(name, rows);
    }
    Reset();
  }
  // A fresh game and a fresh check over the same files.
  void Reset() {
    FreshGameOnFake();
    StopMusic();
    StartSceneCheck(&check_);
  }
  // Two looks, as on two frames: a scene's lines are judged once it has
  // been drawn.
  std::vector<std::string> Look() {
    for (int frame : {1, 2}) ObserveScene(&check_, frame);
    std::vector<std::string> out;
    for (const SceneBreach& b : check_.breaches) out.push_back(b.what);
    return out;
  }
  SceneCheck check_;
};

// The game in one scene: its scene, story, music and what it shows.
void Floor(int quest, int story, int track) {
  game.shell.sceneState = 1;
  game.days.questNumber = quest;
  LoadStory(story);
  PlayBgm(track);
}

TEST_F(SceneCheckTest, EachSceneHasItsOwnStoryMusicAndLines) {
  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> found;  // the breaches, in order
  };
  const Case cases[] = {
      {"quest list", [] { game.shell.sceneState = 3; LoadStory(0); PlayBgm(0); ShowMessage(2, 2); }, {}},
      {"working day", [] { Floor(1, 3, 1); ShowMessage(2, 1); }, {}},
      {"a later quest's music", [] { Floor(10, 3, 8); }, {}},
      {"the menu's story and the title's music on the floor",
       [] { Floor(0, 1, 0); },
       {"the story table holds story1.csv, not story3.csv",
        "the music is track 0 (music/towairo_goshoku.mp3), not track 1 (music/shinyday.mp3)"}},
      {"an early quest's music in a late quest", [] { Floor(15, 3, 1); },
       {"the music is track 1 (music/shinyday.mp3), not track 9 (music/if.mp3)"}},
      {"the menu by its day variant",
       [] { game.shell.sceneState = 2; game.days.dayVariant = 1; LoadStory(2); PlayBgm(3); ShowMessage(1, 1); }, {}},
      {"the other variant's story in the menu",
       [] { game.shell.sceneState = 2; game.days.dayVariant = 1; LoadStory(1); PlayBgm(3); },
       {"the story table holds story1.csv, not story2.csv"}},
      {"a line of the menu's story on the floor",
       [] { LoadStory(1); ShowMessage(4, 1); Floor(1, 3, 1); },
       {"the line \"story1.csv row 4\" is from story1.csv, not story3.csv"}},
      {"a line the program writes itself",
       [] { Floor(1, 3, 1); std::strcpy(game.shell.messageLines[0], "saving failed"); }, {}},
      {"a story scene with its file and track",
       [] { Floor(9, 12, 4); game.days.eventMode = 2; game.days.storyEvent = 3; ShowMessage(2, 3); }, {}},
      {"a story scene with the menu's music",
       [] { Floor(9, 12, 3); game.days.eventMode = 2; game.days.storyEvent = 3; },
       {"the music is track 3 (music/yoake.mp3), not track 4 (music/threedays.mp3)"}},
      {"the special story after quest 12", [] { Floor(12, 62, 6); game.days.eventMode = 2; game.days.storyEvent = 62; }, {}},
      {"the tutorial", [] { Floor(0, 10, 2); game.days.tutorialStep = 3; game.days.storyEvent = 0; }, {}},
      {"the first introduction keeps the quest list's music",
       [] { Floor(0, 10, 0); game.days.eventMode = 2; game.days.storyEvent = 1; }, {}},
      {"silence while the screen fades", [] { Floor(1, 3, 1); StopMusic(); game.shell.fadeActive = 1; }, {}},
      {"silence on a running day", [] { Floor(1, 3, 1); StopMusic(); },
       {"no music plays, not track 1 (music/shinyday.mp3)"}},
      {"the credit roll", [] { game.shell.sceneState = 5; LoadStory(21); PlayBgm(10); }, {}},
  };
  for (const Case& c : cases) {
    Reset();
    c.set();
    EXPECT_EQ(Look(), c.found) << c.name;
  }
}

TEST_F(SceneCheckTest, ATableThatIsNoStoryFileIsABreach) {
  game.shell.sceneState = 3;
  PlayBgm(0);
  LoadStory(0);
  std::strcpy(game.days.storyRows[2].text, "changed");
  EXPECT_EQ(Look(), std::vector<std::string>{"the story table holds no story file, not story0.csv"});
}

TEST_F(SceneCheckTest, AFaultThatLastsIsNotedOnceWhenItStarts) {
  Floor(1, 1, 1);
  for (int frame = 1; frame <= 5; ++frame) {
    // The lines change (to lines of no file), so each frame is looked at.
    std::snprintf(game.shell.messageLines[0], sizeof game.shell.messageLines[0], "line %d", frame);
    ObserveScene(&check_, frame);
  }
  ASSERT_EQ(check_.breaches.size(), 1u);
  EXPECT_EQ(check_.breaches[0].frame, 1);
  EXPECT_EQ(check_.breaches[0].scene, "floor (quest 1, day 0/0, 8:00)");
  // Mended, then broken again: noted again.
  LoadStory(3);
  ObserveScene(&check_, 6);
  LoadStory(2);
  ObserveScene(&check_, 7);
  ASSERT_EQ(check_.breaches.size(), 2u);
  EXPECT_EQ(check_.breaches[1].frame, 7);
  EXPECT_EQ(check_.breaches[1].what, "the story table holds story2.csv, not story3.csv");
}

TEST_F(SceneCheckTest, OnlyAGameContinuedIntoTheMenuKeepsTheTitlesMusic) {
  for (int from : {0, 1}) {
    Reset();
    game.shell.sceneState = from;
    ObserveScene(&check_, 1);
    check_.breaches.clear();
    game.shell.sceneState = 2;
    LoadStory(1);
    PlayBgm(0);
    ObserveScene(&check_, 2);
    EXPECT_EQ(check_.breaches.size(), from == 0 ? 0u : 1u) << from;
  }
}

TEST_F(SceneCheckTest, TheLinesOfANewSceneAreJudgedOnceItIsDrawn) {
  // The quest list starts a story scene at the dark point and is drawn once
  // more, with its own lines; the scene's first block comes on the next frame.
  game.shell.sceneState = 3;
  LoadStory(0);
  PlayBgm(0);
  ShowMessage(2, 2);
  ObserveScene(&check_, 1);
  Floor(0, 10, 0);
  game.days.eventMode = 2;
  game.days.storyEvent = 1;
  ObserveScene(&check_, 2);
  EXPECT_TRUE(check_.breaches.empty());
  // Were they still there a frame later, they would be the wrong lines.
  ObserveScene(&check_, 3);
  ASSERT_EQ(check_.breaches.size(), 2u);
  EXPECT_EQ(check_.breaches[0].what, "the line \"story0.csv row 2\" is from story0.csv, not story10.csv");
}

}  // namespace
