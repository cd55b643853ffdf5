// Story files and the scripted scenes that page through them.
#pragma once
#include <optional>
#include <string>
#include <vector>

// The file of story number `number` (nullptr for a number with none), and
// the overlay lines' file.
const char* StoryFile(int number);
inline constexpr const char* OVERLAY_FILE = "text/story15.csv";

// Loads story file `number` into the story rows; an unknown number or a
// missing file leaves the rows as they are.
int LoadStory(int number);
// Loads the overlay lines of the special story after quest 12.
int LoadOverlayText();
// Runs the current story scene for one frame.
int RunStoryEvent();
// Starts the special story of the quest just cleared (after quests 12 and 18).
int StartSpecialStory();

// A row of a story file as the scenes read it, with the file line on which
// its text ends.
struct StoryFileRow {
  int speaker = 0, face = 0;
  std::string text;
  int line = 0;
  int firstLine = 0;  // the line its first field is on
};
// Reads a story file (three fields a row) or, with `overlay`, the overlay
// lines (one field a row, in speaker-less rows) by the game's own rule,
// without touching the game's rows; nothing when the file cannot be read
// (reported). Problems of the file are reported as the loaders do.
std::optional<std::vector<StoryFileRow>> ReadStoryRows(const char* path, bool overlay = false);
// How many rows of story file `number` a scene pages through (every one
// must be written, or the scene shows an empty line or another file's row),
// or 0 for a file no scene pages through. The staff roll counts the rows
// the ending's credit roll climbs through.
int StoryRowsRead(int number);
