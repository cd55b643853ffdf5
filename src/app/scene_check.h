// The scene check: watches a game being played (a recording replayed, or the
// player program) and notes every frame on which a scene talks from another
// scene's story file, plays another scene's music or shows another scene's
// lines. Each scene has its own: the title and the quest list their story
// and the title music, the management menu the day's story (one of two) and
// its own music, the working day the floor's announcements and the quest's
// music, each story scene its file and track, the credit roll the staff roll
// and its song.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct SceneBreach {
  int64_t frame = 0;  // passes of the frame loop, counted from 1
  std::string scene;  // where the game was, in a few words
  std::string what;   // what did not belong there (UTF-8)
};

struct SceneCheck {
  // Every story file by its story number: the rows as the loader reads them,
  // and the texts of the rows as the message window shows them.
  struct StoryFile {
    int number = 0;
    std::string name;
    std::vector<std::string> texts;
    std::vector<int> speakers, faces;
    std::set<std::string> lines;
  };
  std::vector<StoryFile> files;

  // What the last look saw, to look again only when something changed.
  std::string lastKey;
  int lastScene = -1;
  int cameFrom = -1;  // the scene before the current one
  std::set<std::string> lastFound;
  std::vector<SceneBreach> breaches;
  int64_t framesSeen = 0;
};

// Reads every story file of the data folder (the working directory) the way
// the game loads them. Call after start-up, when the files can be read.
void StartSceneCheck(SceneCheck* check);

// Looks at the game after pass `frame` of the frame loop. Only when the
// scene, the quest, the day, the story scene, the loaded story, the music or
// the lines on screen have changed since the last look is anything checked;
// a fault that lasts is noted once, when it starts. Returns the breaches
// found on this frame.
std::vector<SceneBreach> ObserveScene(SceneCheck* check, int64_t frame);

// One breach as a line of text.
std::string DescribeBreach(const SceneBreach& breach);

// For a program that runs the check over its frames: a frame-loop hook that
// observes each pass and prints every breach on standard error as
// "PROGRAM: scene check: ...", and the closing line, which counts them.
// Returns the number of breaches.
std::function<void(int64_t)> PrintingSceneCheck(SceneCheck* check, const char* program);
size_t FinishSceneCheck(const SceneCheck& check, const char* program);
