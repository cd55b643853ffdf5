// The data checker for modders: reads a data folder with the game's own
// loaders, without a window or a sound device, and lists every problem it
// finds, one a line, "PATH:LINE: what is wrong" (the line where it applies).
#pragma once
#include <cstdio>
#include <string>

// Checks the data folder `folder` (the working directory moves there) and
// writes the findings and a summary line to `out`. Returns the exit status:
// 0 when the folder is clean, 1 when there are findings, 2 when the folder
// cannot be used at all.
int CheckDataFolder(const std::string& folder, std::FILE* out);
