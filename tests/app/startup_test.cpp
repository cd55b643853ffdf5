/*
 * Checks start-up against a temporary data folder holding the five tables under text/.
 * MakeDataFolder builds that folder and makes it the working directory, and TearDown moves back to
 * the saved one. The tests check three things through the recording backend: the order in which
 * pictures, sounds and fonts are loaded, and the scene, title, pots and music that start-up
 * leaves; that a missing table ends the program with a non-zero result and a message naming it,
 * before the title or music are set; and that an empty or wordy table is reported while start-up
 * still returns 0.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Every test builds its folder from these names, leaving one out or giving one odd content.
const char* const kStartupFiles[] = {"story.txt", "menu.txt", "menu2.txt", "memo.txt", "story_s.txt"};

// A data folder holding the five start-up tables (all but `missing`).
class StartupTest : public ::testing::Test {
 protected:
  // An empty `missing` leaves no table out, and `odd` names the one table written with `content`
  // instead of "1 2 3\n". Both go into the folder name, so no two cases share a folder.
  void MakeDataFolder(const std::string& missing, const std::string& odd = "", const std::string& content = "") {
    // Each test its own folders: ctest runs the tests side by side.
    dir_ = fs::path(::testing::TempDir()) / ("startup_" + missing + (odd.empty() ? "" : "_odd_" + odd));
    // Clearing leftovers from an earlier run keeps a table meant to be missing from still being
    // there.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "text");
    for (const char* name : kStartupFiles)
      if (missing != name) std::ofstream(dir_ / "text" / name) << (odd == name ? content : "1 2 3\n");
    // The loops restore old_ before calling this again, so old_ is always the starting directory
    // and not a temporary folder from the case before.
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    if (!old_.empty()) fs::current_path(old_);
  }
  fs::path dir_, old_;
};

TEST_F(StartupTest, LoadsEverythingInOrderAndEndsOnTheTitle) {
  MakeDataFolder("");
  RecordingBackend& fake = FreshGameOnFake();
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(StartUp(), 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fake.initialised);
  // The log holds 56 pictures (indices 0 to 55), then 25 sounds (56 to 80), then 7 font entries
  // (81 to 87).
  ASSERT_EQ(fake.loadLog.size(), 56u + 25u + 7u);
  EXPECT_EQ(fake.loadLog[0], "picture picture/player.png");
  EXPECT_EQ(Utf8Of(fake.loadLog[37]), "picture picture/三択.png");
  EXPECT_EQ(fake.loadLog[55], "picture picture/back5.png");
  EXPECT_EQ(fake.loadLog[56], "sound sound/yes.mp3 3");
  EXPECT_EQ(fake.loadLog[80], "sound sound/buble02.mp3 3");
  std::vector<std::string> fonts;
  for (size_t i = 81; i < fake.loadLog.size(); ++i) fonts.push_back(Utf8Of(fake.loadLog[i]));
  EXPECT_EQ(fonts, (std::vector<std::string>{
                       "font SimSun 22", "register font font/rimofont.ttf", "font リモフォント 18",
                       "font リモフォント 24", "font リモフォント 16", "font リモフォント 40",
                       "font リモフォント 34"}));
  EXPECT_EQ(game.shell.sceneState, 0);
  EXPECT_EQ(Utf8Of(fake.title), "ポルメリアver1.00");
  EXPECT_EQ(Utf8Of(game.shell.titleItems[2]), "ゲームの終了");
  // After start-up the first two pots are placed and the third is not; the fourth stands at 512,
  // 768.
  EXPECT_EQ(game.floor.pots[0].placed, 1);
  EXPECT_EQ(game.floor.pots[1].placed, 1);
  EXPECT_EQ(game.floor.pots[2].placed, 0);
  EXPECT_EQ(game.floor.pots[3].x, 512);
  EXPECT_EQ(game.floor.pots[3].y, 768);
  const std::vector<std::string> music = {"StopMusic", "PlayMusicFile music/towairo_goshoku.mp3 3",
                                          "SetMusicVolume 38"};
  EXPECT_EQ(fake.soundLog, music);
  EXPECT_FALSE(fake.ended);
}

TEST_F(StartupTest, AMissingStartupFileEndsTheProgramWithAReason) {
  for (const char* name : kStartupFiles) {
    SCOPED_TRACE(name);
    MakeDataFolder(name);
    RecordingBackend& fake = FreshGameOnFake();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(StartUp(), 0);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("text/") + name), std::string::npos) << said;
    // The title and music logs are still empty, which shows the missing table stopped start-up
    // before either was set.
    EXPECT_TRUE(fake.title.empty());  // before the window title
    EXPECT_TRUE(fake.soundLog.empty());  // and before the title music
    EXPECT_TRUE(fake.ended);
    // This restores the directory so the next MakeDataFolder saves the starting directory and not
    // this case's folder.
    fs::current_path(old_);
  }
}

// Nothing reads the tables, but one that is not what the game was given
// is told; the game still starts.
TEST_F(StartupTest, AnEmptyOrWordyStartupTableIsReportedAndTheGameStarts) {
  const struct {
    const char* name;
    const char* content;
    const char* report;
  } cases[] = {
      {"menu.txt", "", "text/menu.txt: holds nothing"},
      {"story_s.txt", "", "text/story_s.txt: holds nothing"},
      {"story_s.txt", "4 5 six 7", "text/story_s.txt: holds a word where a number belongs after 2 numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    MakeDataFolder("", c.name, c.content);
    FreshGameOnFake();
    ::testing::internal::CaptureStderr();
    // A table that is empty or holds a word still lets start-up return 0; only the message on
    // stderr tells of it.
    EXPECT_EQ(StartUp(), 0);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.report), std::string::npos) << said;
    fs::current_path(old_);
  }
}

}  // namespace
