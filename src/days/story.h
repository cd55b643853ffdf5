// Story files and the scripted scenes that page through them.
#pragma once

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
