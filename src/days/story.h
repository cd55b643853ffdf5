// Story files and the scripted scenes that page through them.
#pragma once

// Loads story table `number` into the story rows.
int LoadStory(int number);
// Runs the current story scene for one frame.
int RunStoryEvent();
