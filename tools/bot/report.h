// The balance report: the player program's games on a range of seeds, put
// side by side in one Markdown table, so that a change to the quest table
// (or to the way the program plays) is judged on many seeds at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "player.h"

namespace bot {

// One whole game of the program on one seed.
struct SeedRun {
  uint32_t seed = 0;
  std::vector<QuestRecord> records;  // one a try, in the order played
  int64_t frames = 0;
  double cpuSeconds = 0;  // of the process that played it
  bool finished = false, stuck = false;
  std::string why;        // how the game ended, in the program's words
  int breaches = 0;       // of the scene check
};

// "7" or "1-10" into the first and the last seed; false when it is neither.
bool ParseSeedRange(const std::string& text, uint32_t* first, uint32_t* last);

// A run as lines of text and back, to carry it from the process that
// played it to the one that writes the report.
std::string SerializeRun(const SeedRun& run);
bool ParseRun(const std::string& text, SeedRun* run);

// The report: one row a quest and seed (its last try, and how many tries it
// took), a line a seed, and a closing table a quest that sets the target
// against the slowest seed's pace.
std::string BalanceReport(const std::vector<SeedRun>& runs);

}  // namespace bot
