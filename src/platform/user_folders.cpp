#include "platform/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : ".";
}

// A base directory from its variable, which must be an absolute path to
// count; otherwise the default below the home folder.
std::string BaseFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return Home() + "/" + underHome;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string UserConfigFolder() { return BaseFolder("XDG_CONFIG_HOME", ".config") + "/polmeria"; }
std::string UserDataFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share") + "/polmeria"; }
std::string UserStateFolder() { return BaseFolder("XDG_STATE_HOME", ".local/state") + "/polmeria"; }

std::string UserPicturesFolder() {
  const char* value = std::getenv("XDG_PICTURES_DIR");
  if (value && value[0] == '/') return value;
  std::string pictures = Home() + "/Pictures";
  return IsFolder(pictures) ? pictures : UserDataFolder();
}

bool MakeFolders(const std::string& path, std::string* why) {
  if (path.empty()) {
    *why = "no folder named";
    return false;
  }
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      *why = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  if (!IsFolder(path)) {
    *why = path + ": not a folder";
    return false;
  }
  return true;
}
