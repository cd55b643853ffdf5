/*
 * Reads a file that comes from outside the program into memory, but only after a status check on
 * the open descriptor shows a regular file within a size limit. The same status check is available
 * on its own for files that a library later opens by path. ReadRegularFile opens without blocking,
 * runs fstat, and asks Unusable for a reason to refuse. It then reads in growing steps up to one
 * byte past the limit and checks the length again afterwards. Each failure after the open closes
 * the descriptor, leaves `out` empty and puts the reason in `why`.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Rounds up, so 1 byte shows as "1 MB" and 64 MB plus one byte as "65 MB".
std::string Megabytes(uint64_t bytes) {
  return std::to_string((bytes + MEGABYTE - 1) / MEGABYTE) + " MB";
}

// Why a file with this status cannot be read as data, or "" when it can.
std::string Unusable(const struct stat& st, uint64_t limit, LongFile longFile) {
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "is a pipe, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  // With FirstBytes no size is refused here; the read loop then stops at limit + 1 bytes.
  if (longFile == LongFile::Refuse && static_cast<uint64_t>(st.st_size) > limit)
    return "is too large (" + Megabytes(static_cast<uint64_t>(st.st_size)) + "; at most " + Megabytes(limit) +
           " for this kind of file)";
  return std::string();
}

}  // namespace

FileRead ReadRegularFile(const std::string& localPath, uint64_t limit, LongFile longFile,
                         std::vector<uint8_t>& out, std::string& why) {
  out.clear();
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(localPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    why = std::strerror(error);
    // Only a path that does not exist counts as Missing; a refused permission or any other error
    // is Failed.
    return error == ENOENT ? FileRead::Missing : FileRead::Failed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return FileRead::Failed;
  }
  why = Unusable(st, limit, longFile);
  if (!why.empty()) {
    ::close(fd);
    return FileRead::Failed;
  }
  // Read up to one byte past the limit: a file that grew since fstat is
  // still caught.
  const uint64_t most = limit + 1;
  // Size + 1 lets a file that has not grown fill all but one byte, so the next read returns 0 with
  // no resize: a 10-byte file under a limit of 100 gets 11 bytes of room, reads 10, then ends.
  out.resize(static_cast<size_t>(std::min<uint64_t>(most, static_cast<uint64_t>(st.st_size) + 1)));
  size_t got = 0;
  while (true) {
    if (got == out.size()) {
      if (out.size() >= most) break;
      // Doubling is capped at limit + 1: with a limit of 100 and a stat size of 0 the room goes 1,
      // 2, 4 … 64, then 101.
      out.resize(static_cast<size_t>(std::min<uint64_t>(most, out.size() * 2)));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("read error: ") + std::strerror(errno);
      ::close(fd);
      out.clear();
      return FileRead::Failed;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  // With FirstBytes, `out` may keep limit + 1 bytes, one more than the limit.
  if (got > limit && longFile == LongFile::Refuse) {
    why = "is too large (at most " + Megabytes(limit) + " for this kind of file)";
    out.clear();
    return FileRead::Failed;
  }
  return FileRead::Read;
}

bool IsUsableRegularFile(const std::string& localPath, uint64_t limit, std::string& why) {
  struct stat st;
  if (::stat(localPath.c_str(), &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  // Size always counts here, as if the file were to be refused when long.
  why = Unusable(st, limit, LongFile::Refuse);
  return why.empty();
}
