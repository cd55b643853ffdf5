// Where the player's saves go. A data folder the game may write keeps the
// save beside the data, as it always has. Otherwise (an installed game's
// data set, which every user of the machine shares, or a folder the game may
// not write) the save goes to the player's own data folder
// (platform/user_folders.h), made when the first save is written.
#pragma once
#include <string>

// Whether the game may create files in `localFolder`. Asks the system
// (access(2)), so a read-only file system counts as well as the folder's
// permissions; for root, permissions alone never stop a write.
bool FolderIsWritable(const std::string& localFolder);

// The folder saves are written to: "" for the data folder itself (the working
// directory), else `userFolder`. An installed data set is never written to,
// even by a user who could.
std::string ChooseSaveFolder(bool dataFolderWritable, bool installedDataSet, const std::string& userFolder);

// The save folder of this run, set once at start-up (a machine path; "" for
// the data folder, the default).
void SetSaveFolder(const std::string& localFolder);
const std::string& SaveFolder();

// `name` in the save folder, as a machine path (relative for the data
// folder), and as an absolute path for telling the player where it is.
std::string SaveFolderPath(const std::string& name);
std::string ShownPath(const std::string& localPath);
