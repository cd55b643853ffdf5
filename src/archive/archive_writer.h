// Writes a packed data archive: the members' data from just after the
// header, then the head block (names, file records, directory records),
// the whole file scrambled with the key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ArchiveInput {
  std::string path;  // within the archive, folders joined with '/', in the code page's bytes
  std::vector<uint8_t> data;
  uint64_t created = 0;  // Windows file times
  uint64_t changed = 0;
};

struct ArchiveOptions {
  std::string keyString;
  bool fallbackKey = false;  // scramble with the fallback key instead
  uint16_t version = 4;      // 1..4; version 1 cannot hold compressed members
  bool compress = true;      // each member compressed where that makes it smaller
  uint32_t codePage = 932;   // the names' code page (written from version 4)
};

// The archive file's bytes. Nothing, with the reason in *why, for an empty
// or repeated name (names compare upper-cased), a name that is both a file
// and a folder, an unknown version or code page, or more than 4 GiB.
std::optional<std::vector<uint8_t>> WriteArchive(const std::vector<ArchiveInput>& files,
                                                 const ArchiveOptions& options, std::string* why);

// A Windows file time (100 ns steps since 1601) of a Unix time in seconds.
uint64_t WindowsFileTime(int64_t unixSeconds);
