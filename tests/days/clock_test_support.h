// Helpers of the day clock, report and floor drawing tests.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/message_window.h"
#include "days/quests.h"
#include "days/story.h"
#include "test_support.h"

// The files of the sounds played since the log was last cleared, in order.
inline std::vector<std::string> PlayedSounds(const RecordingBackend& fake) {
  std::vector<std::string> out;
  const std::string play = "PlaySound ";
  for (const std::string& line : fake.soundLog)
    if (line.rfind(play, 0) == 0) out.push_back(line.substr(play.size(), line.find(' ', play.size()) - play.size()));
  return out;
}

// The music tracks started since the log was last cleared.
inline std::vector<std::string> StartedMusic(const RecordingBackend& fake) {
  std::vector<std::string> out;
  const std::string play = "PlayMusicFile ";
  for (const std::string& line : fake.soundLog)
    if (line.rfind(play, 0) == 0) out.push_back(line.substr(play.size(), line.find(' ', play.size()) - play.size()));
  return out;
}

// A data folder of its own for story files, the working directory while a
// test runs: story file n holds rows whose text is "story n row r".
class StoryFolder {
 public:
  StoryFolder() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    char name[] = "/tmp/polmeria-clock-XXXXXX";
    dir_ = mkdtemp(name);
    fs::create_directories(dir_ / "text");
    for (int n : {0, 1, 2, 3}) {
      std::ofstream out(dir_ / "text" / ("story" + std::to_string(n) + ".csv"));
      for (int r = 0; r < 40; ++r) out << "1,0,story " << n << " row " << r << "\n";
    }
    fs::current_path(dir_);
  }
  ~StoryFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_, previous_;
};

// Fills the story table with rows named "row r", speaker and face 0.
inline void NameStoryRows() {
  for (int r = 0; r < STORY_ROWS; ++r) {
    StoryRow& row = game.days.storyRows[r];
    row = StoryRow{};
    std::snprintf(row.text, sizeof row.text, "row %d", r);
  }
}

