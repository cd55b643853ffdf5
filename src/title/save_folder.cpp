/*
 * Holds the run's save folder in one file-local string, set by SetSaveFolder; SaveFolderPath joins
 * names onto it and leaves them relative when it is empty.
 */
#include "title/save_folder.h"

#include <unistd.h>

#include <climits>

namespace {
std::string saveFolder;
}

bool FolderIsWritable(const std::string& localFolder) {
  return access(localFolder.c_str(), W_OK | X_OK) == 0;
}

std::string ChooseSaveFolder(bool dataFolderWritable, bool installedDataSet, const std::string& userFolder) {
  return dataFolderWritable && !installedDataSet ? std::string() : userFolder;
}

void SetSaveFolder(const std::string& localFolder) { saveFolder = localFolder; }
const std::string& SaveFolder() { return saveFolder; }

std::string SaveFolderPath(const std::string& name) {
  return saveFolder.empty() ? name : saveFolder + "/" + name;
}

std::string ShownPath(const std::string& localPath) {
  if (!localPath.empty() && localPath[0] == '/') return localPath;
  char cwd[PATH_MAX];
  // When the working directory cannot be read, the relative path is shown as it stands.
  if (!getcwd(cwd, sizeof cwd)) return localPath;
  return std::string(cwd) + "/" + localPath;
}
