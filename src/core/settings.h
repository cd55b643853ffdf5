// Settings the game takes from outside rather than from its code.
#pragma once
#include <string>

// The key the game's own data set is packed with.
inline constexpr const char* GAME_ARCHIVE_KEY = "kitapelumwarsdy";

// The key of packed data archives: the environment variable
// POLMERIA_ARCHIVE_KEY, else the line "archive_key=..." of settings.ini in
// the data folder, else (no such line, or no readable settings.ini) the
// game's own key. A value given but empty is no key at all: archives packed
// without one (polmeria_pack --key '').
std::string ArchiveKeySetting();
