// Helpers of the day clock, report and floor drawing tests.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "days/quests.h"
#include "days/story.h"
#include "shell/message_window.h"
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

// The day clock, the report and the floor call routines of the customers,
// quests, story scenes and the message window. Which of them do their work
// is found out once on a scratch game, so a test can tell the clock's own
// part from theirs. It installs back ends of its own: ask before
// FreshGameOnFake.
struct Collaborators {
  bool messages = false;      // ShowMessage and ClearMessageLines
  bool storyFiles = false;    // LoadStory
  bool judgement = false;     // EvaluateQuestDay
  bool questClosing = false;  // CloseQuest
  bool specialStory = false;  // StartSpecialStory
};

inline const Collaborators& CollaboratorsIn() {
  static const Collaborators found = [] {
    Collaborators c;
    auto saved = std::make_unique<Game>(game);
    StoryFolder folder;

    FreshGameOnFake();
    NameStoryRows();
    ShowMessage(5, 1);
    bool shown = std::string(game.shell.messageLines[0]) == "row 5";
    ClearMessageLines();
    c.messages = shown && game.shell.messageLines[0][0] == 0;

    FreshGameOnFake();
    LoadStory(3);
    c.storyFiles = std::string(game.days.storyRows[0].text) == "story 3 row 0";

    FreshGameOnFake();
    game.days.questNumber = 3;
    game.days.stages[3].questDayLimit = 5;
    game.days.stages[3].questDay = 1;
    c.judgement = EvaluateQuestDay() == QUEST_CLEARED;

    FreshGameOnFake();
    game.shell.sceneState = 1;
    game.days.questNumber = 3;
    CloseQuest(CLOSE_TIME_UP);
    c.questClosing = game.shell.sceneState == 3;

    FreshGameOnFake();
    game.days.questNumber = 12;
    game.days.specialStoryPending = 1;
    StartSpecialStory();
    c.specialStory = game.days.eventMode == 2;

    game = *saved;
    return c;
  }();
  return found;
}
