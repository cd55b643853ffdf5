// Checks the shipped story files (the built data folder) with the game's own
// loader: they load without complaint, every row names a character and an
// expression that exist and fits one line of the message window, and the
// rows the game shows at fixed places are written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <vector>

#include "days/story.h"
#include "test_support.h"

namespace {

// The message window is about 560 pixels wide at its 22-pixel font: 25
// double-byte characters, or 50 bytes of Shift-JIS.
constexpr size_t LINE_BYTES = 50;

class ShippedStoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(POLMERIA_TEST_DATA_DIR);
  }
  void TearDown() override { std::filesystem::current_path(old_); }
  std::filesystem::path old_;
};

TEST_F(ShippedStoryTest, EveryRowFitsTheWindow) {
  // Files 14 and 20 are loaded under the numbers of their stories; file 15
  // holds the overlay lines, which are not story rows.
  const std::map<int, int> loadedAs = {{14, 62}, {20, 63}};
  const std::regex storyFile("story([0-9]+)\\.csv");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("text")) {
    std::smatch m;
    std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, storyFile)) continue;
    int number = std::stoi(m[1]);
    if (number == 15) continue;
    SCOPED_TRACE(name);
    ++files;
    FreshGameOnFake();
    ::testing::internal::CaptureStderr();
    LoadStory(loadedAs.count(number) ? loadedAs.at(number) : number);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (int i = 0; i < STORY_ROWS; ++i) {
      const StoryRow& r = game.days.storyRows[i];
      EXPECT_GE(r.speaker, 0) << "row " << i;
      EXPECT_LE(r.speaker, 3) << "row " << i;
      EXPECT_GE(r.face, 0) << "row " << i;
      EXPECT_LE(r.face, 5) << "row " << i;
      EXPECT_LE(std::strlen(r.text), LINE_BYTES) << "row " << i << ": " << Utf8Of(r.text);
      EXPECT_EQ(std::strchr(r.text, '\r'), nullptr) << "row " << i;
    }
  }
  EXPECT_GE(files, 3);
}

TEST_F(ShippedStoryTest, TheRowsShownAtFixedPlacesAreWritten) {
  // story0: the quest list's greeting (2-3) and a cleared quest (32-33);
  // story1 and 2: into the menu (1), its greeting (2), the quest page (17-18).
  const std::map<int, std::vector<int>> rows = {
      {0, {2, 3, 32, 33}}, {1, {1, 2, 17, 18}}, {2, {1, 2, 17, 18}}};
  for (const auto& [number, needed] : rows) {
    FreshGameOnFake();
    LoadStory(number);
    for (int i : needed) EXPECT_NE(game.days.storyRows[i].text[0], '\0') << number << " row " << i;
  }
}

TEST_F(ShippedStoryTest, EveryScenesRowsAreWrittenUpToItsLastPage) {
  // A scene shows its file from row 2, three rows a page, until the page
  // that reaches the row at which it ends: every row up to that page's last
  // must be written, or the scene shows an empty line or another file's row.
  struct Scene {
    int number;   // as LoadStory knows it
    int lastRow;  // the row at which the scene ends
  };
  const Scene scenes[] = {{10, 35}, {11, 76}, {12, 76}, {13, 57}, {16, 79},
                          {17, 40}, {18, 78}, {19, 46}, {62, 36}, {63, 90}};
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.number);
    FreshGameOnFake();
    LoadStory(scene.number);
    int shownUpTo = 2;
    while (shownUpTo < scene.lastRow) shownUpTo += 3;
    for (int i = 2; i < shownUpTo; ++i)
      EXPECT_NE(game.days.storyRows[i].text[0], '\0') << "row " << i << " of " << shownUpTo - 1;
  }
  // The letter of the story after quest 12 scrolls from its lines 0-3 to
  // 40-43 while rows 11-13 are on show; it is drawn only while someone
  // speaks them.
  FreshGameOnFake();
  LoadStory(62);
  EXPECT_NE(game.days.storyRows[11].speaker, 0);
  ::testing::internal::CaptureStderr();
  LoadOverlayText();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(game.days.overlayText[0][0], '\0');
  EXPECT_NE(game.days.overlayText[43][0], '\0');
}

}  // namespace
