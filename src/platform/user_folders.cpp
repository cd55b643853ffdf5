#include "platform/user_folders.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_store.h"

namespace {

// A folder in the system's temporary space that is this user's alone: made
// here with no access for others, or one made so by an earlier run.
bool IsOwnPrivateFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

std::string TemporaryHome() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
  const std::string fixed = base + "/polmeria-" + std::to_string(getuid());
  if ((mkdir(fixed.c_str(), 0700) == 0 || errno == EEXIST) && IsOwnPrivateFolder(fixed)) return fixed;
  // Someone else's folder (or a link) under that name is not used: a new
  // one of this run's own is.
  std::string unique = base + "/polmeria-XXXXXX";
  if (mkdtemp(unique.data())) return unique;
  return fixed;
}

// Where the player's files go without a home: a private folder in the
// temporary space, never the working folder, which is by then the data
// folder. Made and said once a run.
std::string HomelessFolder() {
  static const std::string folder = [] {
    const std::string temporary = TemporaryHome();
    std::fprintf(stderr,
                 "polmeria: no home folder (HOME is not set and the system names none for this user): "
                 "settings and saves go to %s, which the system may empty\n",
                 temporary.c_str());
    return temporary;
  }();
  return folder;
}

// The player's home: HOME, else the one the password database gives.
std::string Home() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return entry->pw_dir;
  return HomelessFolder();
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
    if (mkdir(part.c_str(), 0755) == 0) {
      // A new folder is kept only once its parent's entry is on the disk:
      // otherwise a crash soon after the first save could lose the folder
      // and the save in it together.
      const size_t up = part.rfind('/');
      SyncFolder(up == 0 ? "/" : up == std::string::npos ? "." : part.substr(0, up));
    } else if (errno != EEXIST) {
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

std::string ProgramFolder() {
  std::string folder;
  if (char* found = SDL_GetBasePath()) {
    folder = found;
    SDL_free(found);
  }
  return folder;
}
