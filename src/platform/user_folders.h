// Where the game keeps what belongs to the player rather than to a data set:
// settings, saves that cannot go beside the data, screenshots. The usual
// places of a Linux desktop (the XDG base directories), each with its
// documented default when its variable is unset, empty or not absolute.
#pragma once
#include <string>

// $XDG_CONFIG_HOME/polmeria, default ~/.config/polmeria.
std::string UserConfigFolder();
// $XDG_DATA_HOME/polmeria, default ~/.local/share/polmeria.
std::string UserDataFolder();
// $XDG_STATE_HOME/polmeria, default ~/.local/state/polmeria.
std::string UserStateFolder();
// The player's pictures folder ($XDG_PICTURES_DIR, else ~/Pictures when it
// exists), else the user data folder.
std::string UserPicturesFolder();

// The folder the running program's file is in, with a closing slash; ""
// when it cannot be told. The data set is looked for from there.
std::string ProgramFolder();

// Makes a folder and the folders above it; true when it exists afterwards.
// A failure is described in `why`.
bool MakeFolders(const std::string& path, std::string* why);
