#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/browser.h"
#include "platform/data_files.h"
#include "platform/regular_file.h"

PlainRead ReadPlainFile(const std::string& sjisPath, size_t limit, std::vector<uint8_t>& out,
                        std::string& why) {
  switch (ReadRegularFile(LocalPath(sjisPath), limit, LongFile::FirstBytes, out, why)) {
    case FileRead::Read: return PlainRead::Read;
    case FileRead::Missing: return PlainRead::Missing;
    case FileRead::Failed: break;
  }
  return PlainRead::Failed;
}

namespace {

std::string Reason(const char* step, const std::string& path) {
  return std::string(step) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The folder that holds `path`, for syncing the rename.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ReplaceFileAtomically(const std::string& sjisPath, const uint8_t* data, size_t size,
                           std::string& why) {
  return ReplaceLocalFileAtomically(LocalPath(sjisPath), data, size, why);
}

bool ReplaceLocalFileAtomically(const std::string& path, const uint8_t* data, size_t size,
                                std::string& why) {
  // A link at the name would be replaced by a plain file, and the player who
  // made it would lose it without a word; writing through it instead could
  // overwrite whatever it points at. So the game does neither, and says so.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    target[n > 0 ? n : 0] = '\0';
    why = path + " is a symbolic link (to " + (n > 0 ? target : "?") +
          "): the game writes only plain files of its own, so neither the link nor what it points at is "
          "changed; remove the link to let the game write there";
    return false;
  }
  // A name of its own for every write: two games saving at once, a file left
  // by a run that died while saving, or anything planted under a fixed name
  // never meets the file this write fills. The last whole file renamed into
  // place wins.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    why = Reason("cannot create a temporary file beside", path);
    return false;
  }
  ::fchmod(fd, 0644);  // mkstemp makes it 0600; the file is the player's, as any other
  bool ok = WriteAll(fd, data, size);
  if (!ok) why = Reason("cannot write", temp);
  // The bytes must be on the disk before the rename makes them the file:
  // otherwise a crash just after could leave an empty file in place of the
  // old one.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = Reason("cannot flush", temp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Reason("cannot close", temp);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = Reason("cannot replace", path);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder. The new file is
  // already in place, so a folder that cannot be synced is no failure.
  SyncFolder(FolderOf(path));
  // In a browser the disk is the page's memory until written through.
  KeepUserFiles();
  return true;
}
