// Reads a packed data archive: the header and head block are unscrambled and
// checked whole when the archive opens (every offset, count, length and name
// record against the head block, every member's data against the file), so a
// damaged archive fails there; members are then found by name and read
// whole, or a part of one, unscrambled from their own place in the file.
#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "archive/key.h"

struct ArchiveMember {
  std::string path;        // as written, folders joined with '/'
  bool directory = false;
  uint64_t created = 0;    // Windows file times
  uint64_t changed = 0;
  uint32_t size = 0;       // the member's bytes (after expansion)
  bool compressed = false;
  uint64_t fileOffset = 0; // where its stored bytes start in the archive file
  uint32_t storedSize = 0; // bytes stored there
};

class ArchiveReader {
 public:
  // Opens the archive file with the key of a key string (or, failing that,
  // the fallback key). Nothing when it cannot be read or is damaged, with the
  // reason in *why.
  static std::optional<ArchiveReader> Open(const std::string& filePath, const std::string& keyString,
                                           std::string* why);

  // The member at a path within the archive ("title.png", "sub/a.txt"):
  // names compare upper-cased in ASCII only, folders are entered by their
  // directory records, and the last part names a file.
  std::optional<ArchiveMember> Find(const std::string& path) const;

  // A member's bytes, expanded when it is compressed.
  std::optional<std::vector<uint8_t>> Read(const ArchiveMember& member, std::string* why);

  // `length` bytes of a member from byte `from` of it.
  std::optional<std::vector<uint8_t>> ReadPart(const ArchiveMember& member, uint32_t from,
                                               uint32_t length, std::string* why);

  // Every member, folders before their contents.
  const std::vector<ArchiveMember>& Members() const { return members_; }

  uint16_t version() const { return version_; }
  uint32_t codePage() const { return codePage_; }
  bool usesFallbackKey() const { return fallback_; }

 private:
  struct Entry {
    std::string upper;   // units x 4 bytes, zero-padded
    uint16_t units = 0;
    uint16_t parity = 0;
    size_t member = 0;   // index in members_
    size_t folder = 0;   // for a directory: index in folders_
  };

  ArchiveReader() = default;
  bool ReadRange(uint64_t offset, size_t size, std::vector<uint8_t>* out, std::string* why);
  bool ParseHeader(std::string* why);
  bool ParseTree(std::string* why);

  std::ifstream file_;
  uint64_t fileSize_ = 0;
  ScrambleKey key_{};
  bool fallback_ = false;
  uint16_t version_ = 0;
  uint32_t codePage_ = 0;
  uint32_t dataStart_ = 0;
  uint32_t fileTable_ = 0;
  uint32_t dirTable_ = 0;
  std::vector<uint8_t> head_;                   // the head block, unscrambled
  std::vector<std::vector<Entry>> folders_;     // folders_[0] is the root
  std::vector<ArchiveMember> members_;
};
