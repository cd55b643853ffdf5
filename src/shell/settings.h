// Settings the game takes from outside rather than from its code.
#pragma once
#include <string>

// The key of packed data archives: the environment variable
// POLMERIA_ARCHIVE_KEY, else the line "archive_key=..." of settings.ini in
// the data folder, else none.
std::string ArchiveKeySetting();
