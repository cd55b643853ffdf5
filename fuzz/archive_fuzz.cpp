// A packed data archive: the input is the archive file. It is opened with
// the shipped data's key (a file that does not read with it is tried with
// the fallback key, as the game does), every member is looked up by its
// path and read whole and in part. A member that reads must have the size
// its record gives, and a part must be the same bytes as in the whole.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "fuzz_support.h"

namespace {

// The key the shipped data set is packed with (content/settings.ini).
const char kGameKey[] = "kitapelumwarsdy";

void Check(bool sound) {
  if (!sound) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::WriteFile("fuzz.DXA", data, size);
  std::string why;
  std::optional<ArchiveReader> archive = ArchiveReader::Open("fuzz.DXA", kGameKey, &why);
  if (!archive) return 0;
  std::vector<ArchiveMember> members = archive->Members();
  for (const ArchiveMember& m : members) {
    archive->Find(m.path);
    std::optional<std::vector<uint8_t>> whole = archive->Read(m, &why);
    if (!whole) continue;
    Check(!m.directory && whole->size() == m.size);
    const uint32_t from = m.size / 3, length = std::min<uint32_t>(m.size - from, 100);
    std::optional<std::vector<uint8_t>> part = archive->ReadPart(m, from, length, &why);
    Check(part && std::equal(part->begin(), part->end(), whole->begin() + from) &&
          part->size() == length);
    Check(!archive->ReadPart(m, m.size, 1, &why));
  }
  // Names that are not there, or not files.
  archive->Find("");
  archive->Find("/");
  archive->Find("no such member");
  return 0;
}
