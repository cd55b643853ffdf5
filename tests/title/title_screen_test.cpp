// The title screen: its cursor, quitting, a new game, continuing a saved
// game (or finding none) and what it draws.
#include "title/title_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/keys.h"
#include "title/save_file.h"
#include "title/save_folder.h"
#include "title_test_support.h"

namespace {

using TitleTest = TitleScreensTest;

TEST_F(TitleTest, QuittingActsOnTheFirstFrameOfDecideBeforeAnySound) {
  game.title.titleCursor = 2;
  EXPECT_TRUE(Pass());
  fake->soundLog.clear();
  Hold(KEY_Z, true);
  EXPECT_FALSE(Pass());
  EXPECT_EQ(Count(Effect(SE_YES)), 0);
  EXPECT_EQ(game.shell.sceneState, 0);
}

TEST_F(TitleTest, HeldUpAndDownRepeatEveryTwelveFramesAndStopAtTheEnds) {
  struct Case {
    int key, start;
    std::vector<int> cursorAfter;  // after frames 1, 12, 13, 25, 37
    int sounds;
  };
  const Case cases[] = {
      {KEY_DOWN, 0, {1, 1, 2, 2, 2}, 2},
      {KEY_UP, 2, {1, 1, 0, 0, 0}, 2},
      {KEY_DOWN, 2, {2, 2, 2, 2, 2}, 0},
      {KEY_UP, 0, {0, 0, 0, 0, 0}, 0},
  };
  const int checkpoints[] = {1, 12, 13, 25, 37};
  for (const Case& c : cases) {
    Fresh();
    game.title.titleCursor = c.start;
    Hold(c.key, true);
    std::vector<int> seen;
    for (int frame = 1, k = 0; frame <= 37; ++frame) {
      Pass();
      if (frame == checkpoints[k]) {
        seen.push_back(game.title.titleCursor);
        ++k;
      }
    }
    EXPECT_EQ(seen, c.cursorAfter) << "key " << c.key << " from " << c.start;
    EXPECT_EQ(Count(Effect(SE_CURSOR)), c.sounds);
  }
}

TEST_F(TitleTest, ANewGameStartsOnTheSecondFrameAndTheQuestListIgnoresThePress) {
  game.days.money = 7;
  game.title.questSelectTab = 1;
  Hold(KEY_Z, true);
  Pass();
  EXPECT_EQ(game.shell.sceneState, 0);
  EXPECT_EQ(game.days.money, 7);
  Pass();
  // The game is new, the quest list has taken over in this same frame with
  // the greeting, and the press is used up.
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(game.days.money, 1500);
  EXPECT_EQ(game.days.stages[0].unlocked, 2);
  EXPECT_EQ(game.title.questSelectTab, 0);
  EXPECT_EQ(game.shell.holdDecide, 9);
  EXPECT_EQ(Count(Effect(SE_YES)), 1);
  EXPECT_EQ(Row(2), "file0 row 2");
  EXPECT_EQ(Shown(), (std::array<std::string, 3>{"file0 row 2", "file0 row 3", ""}));
  // The title was drawn first in that frame, then the quest list over it.
  ASSERT_FALSE(fake->DrawsOf("picture/questmenu.png").empty());
  ASSERT_FALSE(fake->DrawsOf("picture/title.png").empty());
  EXPECT_EQ(fake->draws[0].picture, "picture/title.png");
  // Decide still held: stage 0 is open under the cursor, yet no dialog.
  for (int i = 0; i < 5; ++i) Pass();
  EXPECT_EQ(game.menu.confirmState, 0);
  EXPECT_EQ(Count(Effect(SE_YES)), 1);
}

// The continue in the title, with the save slot played by stand-ins.
bool restoreOnQuestList() {
  game.shell.sceneState = 3;
  return true;
}
bool restoreInMenu() {
  game.shell.sceneState = 2;
  game.days.dayVariant = 1;
  return true;
}
int moneyWhenRead = -1;
bool noFile() {
  moneyWhenRead = game.days.money;
  return false;
}

TEST_F(TitleTest, ContinueGoesOnWhereTheGameWasSaved) {
  struct Case {
    bool (*read)();
    int scene;
    std::string storyRow1, shown;
  };
  const Case cases[] = {
      {restoreOnQuestList, 3, "file0 row 1", "file0 row 2"},
      {restoreInMenu, 2, "file2 row 1", "file2 row 1"},
  };
  for (const Case& c : cases) {
    Fresh();
    saveSlot.read = c.read;
    game.title.titleCursor = 1;
    game.title.questSelectTab = 1;
    game.menu.menuLatch = 1;
    game.shell.holdDecide = 2;
    UpdateTitle();
    EXPECT_EQ(game.shell.sceneState, c.scene);
    EXPECT_EQ(game.menu.menuLatch, 0);
    EXPECT_EQ(game.title.questSelectTab, 0);
    EXPECT_EQ(game.shell.holdDecide, 9);
    EXPECT_EQ(Row(1), c.storyRow1);
    EXPECT_EQ(Shown(), (std::array<std::string, 3>{c.shown, "", ""}));
    EXPECT_EQ(Count(Effect(SE_YES)), 1);
  }
}

TEST_F(TitleTest, WithoutASavedGameTheTitleStaysAfterTheReset) {
  // The reset comes before the file is looked for.
  saveSlot.read = noFile;
  game.days.money = 7;
  game.title.titleCursor = 1;
  game.menu.menuLatch = 1;
  game.shell.holdDecide = 2;
  UpdateTitle();
  EXPECT_EQ(moneyWhenRead, 1500);
  EXPECT_EQ(game.shell.sceneState, 0);
  EXPECT_EQ(game.menu.menuLatch, 0);
  EXPECT_EQ(Count(Effect(SE_YES)), 1);
  EXPECT_EQ(Row(1), "file1 row 1");  // the menu's talk of day variant 0

  // The same through the save file's own routine, in a folder without one.
  Fresh();
  saveSlot = savedSlot_;
  game.title.titleCursor = 1;
  Hold(KEY_Z, true);
  Pass();
  Pass();
  EXPECT_EQ(game.shell.sceneState, 0);
  EXPECT_EQ(game.days.money, 1500);
  EXPECT_FALSE(fake->DrawsOf("picture/title.png").empty());
  // The player is told why: the title shows the message lines the save file
  // wrote, until the cursor moves.
  EXPECT_EQ(game.title.continueRefused, 1);
  EXPECT_NE(game.shell.messageLines[0][0], 0);
  fake->draws.clear();
  Hold(KEY_Z, false);
  Pass();
  EXPECT_EQ(fake->DrawsOf("picture/textbox.png").size(), 1u);
  Hold(KEY_UP, true);
  Pass();
  EXPECT_EQ(game.title.continueRefused, 0);
  fake->draws.clear();
  Pass();
  EXPECT_TRUE(fake->DrawsOf("picture/textbox.png").empty());
}

// The game starts with the cursor on "つづきから" when the continue would
// find a save: in the save folder, or left in the data folder when saves go
// to the player's folder.
TEST_F(TitleTest, TheCursorStartsOnContinueWhenThereIsASave) {
  namespace fs = std::filesystem;
  const std::string kept = SaveFolder();
  struct Case {
    const char* what;
    bool inSaveFolder, inDataFolder;
    int cursor;
  };
  const Case cases[] = {
      {"no save", false, false, 0},
      {"a save", true, false, 1},
      {"one left in the data folder", false, true, 1},
  };
  for (const Case& c : cases) {
    fs::remove_all("player");
    fs::remove(SAVE_FILE_NAME);
    fs::create_directories("player");
    SetSaveFolder("player");
    if (c.inSaveFolder) std::ofstream("player/" + std::string(SAVE_FILE_NAME)) << "x";
    if (c.inDataFolder) std::ofstream(SAVE_FILE_NAME) << "x";
    game.title.titleCursor = 2;
    PlaceTitleCursor();
    EXPECT_EQ(game.title.titleCursor, c.cursor) << c.what;
  }
  // A folder by the save's name is no save.
  SetSaveFolder("");
  fs::remove(SAVE_FILE_NAME);
  fs::create_directories(SAVE_FILE_NAME);
  PlaceTitleCursor();
  EXPECT_EQ(game.title.titleCursor, 0);
  SetSaveFolder(kept);
}

TEST_F(TitleTest, TheTitleDrawsItsPicturesLabelsAndArrow) {
  game.shell.titleItems[0] = SJ("はじめから");
  game.shell.titleItems[1] = SJ("つづきから");
  game.shell.titleItems[2] = SJ("ゲームの終了");
  game.title.titleCursor = 1;
  fake->draws.clear();
  DrawTitle();
  const int f = game.shell.fontGame24;
  const std::string font = " font" + std::to_string(f) + " #000000 ";
  const std::vector<std::string> expected = {
      "image picture/title.png#0 0,0",
      "image picture/titlemenu.png#0 400,260 opaque",
      "text 456,300" + font + "はじめから",
      "text 456,340" + font + "つづきから",
      "text 456,380" + font + "ゲームの終了",
      "text 432,340" + font + "→",
  };
  EXPECT_EQ(Draws(), expected);
}

}  // namespace
