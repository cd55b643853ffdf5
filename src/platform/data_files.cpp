#include "platform/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/member_names.h"
#include "platform/data_language.h"
#include "platform/regular_file.h"
#include "platform/sjis.h"

namespace {

// The font is opened by the font machinery straight from its folder, and the
// save file is the player's own: neither is ever taken from an archive.
constexpr const char* FONT_FOLDER = "font";
constexpr const char* SAVE_FILE = "savedata.dat";

// The largest file of each folder the game reads: generous for real data,
// small enough that a huge or endless file is refused before it is read.
uint64_t SizeLimitOf(const std::string& sjisPath) {
  auto under = [&](const char* folder) { return sjisPath.rfind(folder, 0) == 0; };
  if (under("picture/")) return PICTURE_FILE_LIMIT;
  if (under("sound/")) return SOUND_FILE_LIMIT;
  if (under("music/")) return MUSIC_FILE_LIMIT;
  return TEXT_FILE_LIMIT;
}

std::optional<Bytes> ReadPlainFile(const std::string& sjisPath) {
  Bytes data;
  std::string why;
  if (ReadRegularFile(LocalPath(sjisPath), SizeLimitOf(sjisPath), LongFile::Refuse, data, why) != FileRead::Read) {
    ReportDataProblem(sjisPath, why);
    return std::nullopt;
  }
  return data;
}

// Reads a member of an existing archive. Whatever goes wrong, the plain file
// is not tried: an archive that is there stands for its whole folder.
std::optional<Bytes> ReadFromArchive(const std::string& sjisArchive, const std::string& sjisPath,
                                     const std::string& member) {
  std::string why;
  if (!IsUsableRegularFile(LocalPath(sjisArchive), ARCHIVE_FILE_LIMIT, why)) {
    ReportDataProblem(sjisArchive, why + ", so " + LocalPath(sjisPath) + " cannot be read");
    return std::nullopt;
  }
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

namespace {
// Lines already said: a table read again (the shop, once per tab) or a file
// looked for on every visit reports the same fault only once a run.
// (Pictures are checked on the decoding threads too.)
std::mutex saidMutex;
std::set<std::string> said;
DataProblemListener listener;
// Files whose rows are shifted from a line on: what their later lines show
// follows from the shift, and is only counted (each distinct problem once).
struct HeldBack {
  int afterLine;
  std::set<std::string> problems;
};
std::map<std::string, HeldBack> heldBack;
std::map<std::string, int> shiftedFrom;
}  // namespace

void ReportDataProblem(const std::string& sjisPath, const std::string& why) { ReportDataProblemAt(sjisPath, 0, why); }

namespace {
// A problem is the file's that was read: the language's own when it has
// one, so a translator is sent to the row of their file, not the base's.
std::string ReportedPath(const std::string& sjisPath) { return LocalPath(LanguagePath(sjisPath)); }
}  // namespace

void ReportDataProblemAt(const std::string& sjisPath, int line, const std::string& why) {
  const std::string path = ReportedPath(sjisPath);
  const std::string saidLine =
      "polmeria: " + path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why + "\n";
  std::lock_guard<std::mutex> lock(saidMutex);
  if (auto held = heldBack.find(path); held != heldBack.end() && (line == 0 || line > held->second.afterLine)) {
    held->second.problems.insert(saidLine);
    return;
  }
  if (!said.insert(saidLine).second) return;
  if (listener)
    listener(path, line, why);
  else
    std::fputs(saidLine.c_str(), stderr);
}

void SetDataProblemListener(DataProblemListener to) {
  std::lock_guard<std::mutex> lock(saidMutex);
  listener = std::move(to);
}

void HoldBackDataProblemsAfter(const std::string& sjisPath, int line) {
  std::lock_guard<std::mutex> lock(saidMutex);
  heldBack[ReportedPath(sjisPath)] = HeldBack{line, {}};
  shiftedFrom.emplace(ReportedPath(sjisPath), line);
}

int ShiftedFromLine(const std::string& sjisPath) {
  std::lock_guard<std::mutex> lock(saidMutex);
  auto found = shiftedFrom.find(ReportedPath(sjisPath));
  return found == shiftedFrom.end() ? 0 : found->second;
}

int EndHoldingBackDataProblems(const std::string& sjisPath) {
  std::lock_guard<std::mutex> lock(saidMutex);
  auto held = heldBack.find(ReportedPath(sjisPath));
  if (held == heldBack.end()) return 0;
  const int count = static_cast<int>(held->second.problems.size());
  heldBack.erase(held);
  return count;
}

std::string HeldBackNote(int held) {
  if (held == 0) return "";
  return "; " + std::to_string(held) + (held == 1 ? " further problem of the file follows" : " further problems of the file follow") +
         " from it and are not told until it is mended";
}

void ForgetReportedDataProblems() {
  std::lock_guard<std::mutex> lock(saidMutex);
  said.clear();
  heldBack.clear();
  shiftedFrom.clear();
}

std::optional<std::string> ArchiveOf(const std::string& sjisPath) {
  std::optional<ArchivedPath> split = SplitArchivedPath(sjisPath, CODE_PAGE_JAPANESE);
  if (!split || split->folder == FONT_FOLDER || sjisPath == SAVE_FILE) return std::nullopt;
  return split->folder + "." + ARCHIVE_EXTENSION;
}

namespace {

std::optional<Bytes> ReadFileAsIs(const std::string& sjisPath) {
  if (std::optional<std::string> archive = ArchiveOf(sjisPath)) {
    std::error_code error;
    if (std::filesystem::exists(LocalPath(*archive), error))
      return ReadFromArchive(*archive, sjisPath, SplitArchivedPath(sjisPath, CODE_PAGE_JAPANESE)->member);
  }
  return ReadPlainFile(sjisPath);
}

}  // namespace

std::optional<Bytes> ReadDataFile(const std::string& sjisPath) { return ReadFileAsIs(LanguagePath(sjisPath)); }

std::optional<Bytes> ReadDataFileStart(const std::string& givenPath, size_t count) {
  const std::string sjisPath = LanguagePath(givenPath);
  std::optional<std::string> archive = ArchiveOf(sjisPath);
  std::error_code error;
  if (archive && std::filesystem::exists(LocalPath(*archive), error)) {
    std::optional<Bytes> all = ReadFileAsIs(sjisPath);
    if (all && all->size() > count) all->resize(count);
    return all;
  }
  Bytes start;
  std::string why;
  if (ReadRegularFile(LocalPath(sjisPath), count, LongFile::FirstBytes, start, why) != FileRead::Read) {
    ReportDataProblem(sjisPath, why);
    return std::nullopt;
  }
  if (start.size() > count) start.resize(count);
  return start;
}
