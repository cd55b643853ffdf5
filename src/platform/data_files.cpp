#include "platform/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/member_names.h"
#include "platform/sjis.h"

namespace {

// The font is opened by the font machinery straight from its folder, and the
// save file is the player's own: neither is ever taken from an archive.
constexpr const char* FONT_FOLDER = "font";
constexpr const char* SAVE_FILE = "savedata.dat";

std::optional<Bytes> ReadPlainFile(const std::string& sjisPath) {
  std::string path = LocalPath(sjisPath);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    ReportDataProblem(sjisPath, std::strerror(errno));
    return std::nullopt;
  }
  Bytes data;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    ReportDataProblem(sjisPath, "read error");
    return std::nullopt;
  }
  return data;
}

// Reads a member of an existing archive. Whatever goes wrong, the plain file
// is not tried: an archive that is there stands for its whole folder.
std::optional<Bytes> ReadFromArchive(const std::string& sjisArchive, const std::string& sjisPath,
                                     const std::string& member) {
  std::string why;
  std::optional<ArchiveReader> archive = ArchiveReader::Open(LocalPath(sjisArchive), ArchiveKey(), &why);
  if (!archive) {
    ReportDataProblem(sjisArchive, "cannot use the archive (" + why + "), so " +
                                       LocalPath(sjisPath) + " cannot be read");
    return std::nullopt;
  }
  std::optional<ArchiveMember> found = archive->Find(member);
  if (!found) {
    ReportDataProblem(sjisPath, "not in the archive " + LocalPath(sjisArchive));
    return std::nullopt;
  }
  std::optional<Bytes> data = archive->Read(*found, &why);
  if (!data) ReportDataProblem(sjisArchive, why + ", so " + LocalPath(sjisPath) + " cannot be read");
  return data;
}

}  // namespace

std::string LocalPath(const std::string& sjisPath) {
  return ShiftJisToUtf8(sjisPath);
}

void ReportDataProblem(const std::string& sjisPath, const std::string& why) {
  std::fprintf(stderr, "polmeria: %s: %s\n", LocalPath(sjisPath).c_str(), why.c_str());
}

std::optional<std::string> ArchiveOf(const std::string& sjisPath) {
  std::optional<ArchivedPath> split = SplitArchivedPath(sjisPath, CODE_PAGE_JAPANESE);
  if (!split || split->folder == FONT_FOLDER || sjisPath == SAVE_FILE) return std::nullopt;
  return split->folder + "." + ARCHIVE_EXTENSION;
}

std::optional<Bytes> ReadDataFile(const std::string& sjisPath) {
  if (std::optional<std::string> archive = ArchiveOf(sjisPath)) {
    std::error_code error;
    if (std::filesystem::exists(LocalPath(*archive), error))
      return ReadFromArchive(*archive, sjisPath, SplitArchivedPath(sjisPath, CODE_PAGE_JAPANESE)->member);
  }
  return ReadPlainFile(sjisPath);
}
