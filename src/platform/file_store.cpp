#include "platform/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool ReplaceFileAtomically(const std::string& sjisPath, const uint8_t* data, size_t size,
                           std::string& why) {
  return ReplaceLocalFileAtomically(LocalPath(sjisPath), data, size, why);
}

bool ReplaceLocalFileAtomically(const std::string& path, const uint8_t* data, size_t size,
                                std::string& why) {
  const std::string temp = path + ".tmp";
  // A temporary file left by a run that died while saving is simply
  // overwritten; one that is a link is not followed.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = Reason("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, data, size);
  if (!ok) why = Reason("cannot write", temp);
  // The bytes must be on the disk before the rename makes them the save:
  // otherwise a crash just after could leave an empty save in place of the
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
  // The rename itself reaches the disk with the folder. The new save is
  // already in place, so a folder that cannot be synced is no failure.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}
