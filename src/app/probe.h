// How the program is started: the data folder, the back end, and the probe
// that runs the game from a script and reports its state, for tests, bug
// reports and reviews.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProbeOptions {
  std::string dataDir;  // empty: the data folder beside the program
  bool headless = false;
  bool noDraw = false;  // headless without the pixel work
  std::optional<uint32_t> seed;
  int64_t frames = 0;  // 0: no limit
  std::string inputFile, recordFile, dumpFile, screenshotFile;
  std::vector<std::string> sets;
  bool newGame = false;  // start a new game, as the title does, before --set
  bool help = false;
  bool version = false;
  std::string replayFile;    // a replay file: its seed, input and frames
  int64_t crashAtFrame = 0;  // crash on purpose after this many frames; 0: never
  bool sceneCheck = false;  // watch every scene for another scene's story, music or lines
  bool check = false;  // check the data folder (--check DIR, or --data) and leave
  std::string checkDir;
};

extern const char kUsage[];

// Reads the command line; false with a message on a mistake.
bool ParseProbeOptions(int argc, char** argv, ProbeOptions* options, std::string* error);

// Runs the game with these options and returns the exit status: 0, 1 when
// the game cannot start (no data, no window), 2 for a mistake in the options or
// their files.
int RunGame(const ProbeOptions& options);
