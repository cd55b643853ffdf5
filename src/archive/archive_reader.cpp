/*
 * Opens a packed data archive and gives its members by path. Open reads the whole file size, then
 * ParseHeader picks the key, checks the header's offsets and loads the head block into memory, and
 * ParseTree walks the directory records from the root into members_ (one record per file or
 * folder) and folders_ (each folder's name entries). Find and Read then work only from that
 * in-memory index, going back to the file through ReadRange, which unscrambles each range by its
 * absolute offset. Every offset read from the archive is checked against the file or head block
 * before use.
 */
#include "archive/archive_reader.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <set>

#include "archive/archive_format.h"
#include "archive/byte_order.h"
#include "archive/expander.h"
#include "archive/member_names.h"

namespace {

std::string Num(uint64_t v) { return std::to_string(v); }

// Stores the reason only when the caller asked for one, and always returns false so a check can
// end with `return Fail(...)`.
bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// True when [offset, offset + size) lies within [0, limit).
bool Within(uint64_t offset, uint64_t size, uint64_t limit) {
  // Written as a subtraction so that a huge offset plus size cannot wrap around: offset 10, size
  // 5, limit 12 gives 5 <= 2, false.
  return offset <= limit && size <= limit - offset;
}

}  // namespace

std::optional<ArchiveReader> ArchiveReader::Open(const std::string& filePath,
                                                 const std::string& keyString, std::string* why) {
  ArchiveReader reader;
  reader.file_.open(filePath, std::ios::binary);
  if (!reader.file_) {
    if (why) *why = std::strerror(errno);
    return std::nullopt;
  }
  // The size measured here bounds every later ReadRange; ParseHeader must run before ParseTree,
  // which walks the head block it loads.
  reader.file_.seekg(0, std::ios::end);
  reader.fileSize_ = static_cast<uint64_t>(reader.file_.tellg());
  reader.key_ = MakeScrambleKey(keyString);
  if (!reader.ParseHeader(why) || !reader.ParseTree(why)) return std::nullopt;
  return reader;
}

bool ArchiveReader::ReadRange(uint64_t offset, size_t size, std::vector<uint8_t>* out,
                              std::string* why) {
  // A failed read leaves `out` untouched; callers that pass no `why` give their own message
  // instead.
  if (!Within(offset, size, fileSize_))
    return Fail(why, Num(size) + " bytes at offset " + Num(offset) + " run past the end of the file (" +
                         Num(fileSize_) + " bytes)");
  out->resize(size);
  // Clears a failure or end-of-file flag left by an earlier read, without which the seek and read
  // would do nothing.
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(offset));
  file_.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
  if (!file_ || static_cast<size_t>(file_.gcount()) != size) return Fail(why, "read error");
  // The key is applied at the range's absolute file offset, so any part of the file unscrambles
  // the same as when the whole file is read.
  Scramble(out->data(), size, key_, offset);
  return true;
}

bool ArchiveReader::ParseHeader(std::string* why) {
  std::vector<uint8_t> start;
  // Only four bytes are read first: the signature decides the key, and the version decides how
  // long the header is.
  if (fileSize_ < 4 || !ReadRange(0, 4, &start, nullptr))
    return Fail(why, "too short to be an archive (" + Num(fileSize_) + " bytes)");
  // On a mismatch the code relies on a second Scramble with the same key restoring the bytes as
  // stored, then applies the fallback key and keeps it for every later read.
  if (ReadU16(&start[0]) != ARCHIVE_SIGNATURE) {
    // The same bytes read with the fallback key instead.
    Scramble(start.data(), start.size(), key_, 0);
    key_ = FallbackScrambleKey();
    Scramble(start.data(), start.size(), key_, 0);
    fallback_ = true;
    if (ReadU16(&start[0]) != ARCHIVE_SIGNATURE)
      return Fail(why, "not an archive, or packed with another key");
  }
  version_ = ReadU16(&start[HEADER_VERSION]);
  if (version_ < 1 || version_ > ARCHIVE_NEWEST_VERSION)
    return Fail(why, "archive version " + Num(version_) + " is not one this game reads");
  std::vector<uint8_t> header;
  // Versions 1 to 3 have a 24-byte header, version 4 a 28-byte one with the code page.
  if (!ReadRange(0, HeaderSize(version_), &header, nullptr))
    return Fail(why, "too short for its header (" + Num(fileSize_) + " bytes)");
  uint32_t headSize = ReadU32(&header[HEADER_HEAD_SIZE]);
  dataStart_ = ReadU32(&header[HEADER_DATA_START]);
  uint32_t headOffset = ReadU32(&header[HEADER_HEAD_OFFSET]);
  fileTable_ = ReadU32(&header[HEADER_FILE_TABLE]);
  dirTable_ = ReadU32(&header[HEADER_DIR_TABLE]);
  codePage_ = version_ >= 4 ? ReadU32(&header[HEADER_CODE_PAGE]) : CODE_PAGE_JAPANESE;
  if (!KnownCodePage(codePage_)) return Fail(why, "unknown code page " + Num(codePage_));
  if (!Within(headOffset, headSize, fileSize_))
    return Fail(why, "head block (" + Num(headSize) + " bytes at offset " + Num(headOffset) +
                         ") runs past the end of the file (" + Num(fileSize_) + " bytes)");
  if (dataStart_ > fileSize_)
    return Fail(why, "member data starts at " + Num(dataStart_) + ", past the end of the file (" +
                         Num(fileSize_) + " bytes)");
  if (fileTable_ > headSize)
    return Fail(why, "file table at " + Num(fileTable_) + " lies outside the head block (" +
                         Num(headSize) + " bytes)");
  // The directory table must hold at least one full record, the root's, which ParseTree reads at
  // offset 0.
  if (!Within(dirTable_, DIR_RECORD_SIZE, headSize))
    return Fail(why, "directory table at " + Num(dirTable_) + " lies outside the head block (" +
                         Num(headSize) + " bytes)");
  // The whole head block is kept in head_; the tree and all names are read from it, never from the
  // file again.
  return ReadRange(headOffset, headSize, &head_, why);
}

bool ArchiveReader::ParseTree(std::string* why) {
  const uint64_t headSize = head_.size();
  const uint32_t recordSize = FileRecordSize(version_);
  struct Pending {
    uint32_t record;     // directory record offset in the directory table
    size_t folder;       // index in folders_
    std::string prefix;  // its path, with a trailing '/' unless the root
  };
  // Breadth-first from the root's record at 0, whose entries go into folders_[0]; each folder
  // found is queued with its path as prefix.
  std::deque<Pending> pending{{0, 0, ""}};
  // A directory record met twice would make the walk loop or list a folder twice, so a reused
  // record is refused.
  std::set<uint32_t> seen{0};
  folders_.emplace_back();
  while (!pending.empty()) {
    Pending dir = pending.front();
    pending.pop_front();
    if (!Within(uint64_t{dirTable_} + dir.record, DIR_RECORD_SIZE, headSize))
      return Fail(why, "directory record at " + Num(dir.record) + " lies outside the head block");
    const uint8_t* d = &head_[dirTable_ + dir.record];
    uint32_t count = ReadU32(d + DIR_COUNT);
    uint32_t first = ReadU32(d + DIR_FIRST);
    // Entries lie contiguously: with a 44-byte record, count 3 from offset 88 needs bytes 88..220
    // of the file table.
    if (!Within(uint64_t{fileTable_} + first, uint64_t{count} * recordSize, headSize))
      return Fail(why, "directory \"" + dir.prefix + "\" lists " + Num(count) + " entries from " +
                           Num(first) + ", past the end of the head block");
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* r = &head_[fileTable_ + first + uint64_t{i} * recordSize];
      uint32_t nameAt = ReadU32(r + FILE_NAME);
      if (!Within(nameAt, NAME_RECORD_HEAD, headSize))
        return Fail(why, "name record at " + Num(nameAt) + " lies outside the head block");
      Entry entry;
      entry.units = ReadU16(&head_[nameAt]);
      entry.parity = ReadU16(&head_[nameAt + 2]);
      uint64_t nameBytes = uint64_t{entry.units} * 4;
      // A name record holds two copies of nameBytes each, the upper-case one and the one as
      // written, after its 4-byte head.
      if (!Within(uint64_t{nameAt} + NAME_RECORD_HEAD, nameBytes * 2, headSize))
        return Fail(why, "name record at " + Num(nameAt) + " (" + Num(entry.units) +
                             " units) runs past the end of the head block");
      // A name longer than any path is refused before it is copied (many
      // records may share one huge name record).
      if (nameBytes > MAX_MEMBER_PATH + 4)
        return Fail(why, "name record at " + Num(nameAt) + " holds " + Num(nameBytes) +
                             " bytes, longer than any member's path");
      const char* upper = reinterpret_cast<const char*>(&head_[nameAt + NAME_RECORD_HEAD]);
      // The upper-case name keeps its padding, as Find compares it padded to whole units.
      entry.upper.assign(upper, nameBytes);
      std::string written(upper + nameBytes, nameBytes);
      // The written name stops at its first NUL, dropping the padding from the path.
      written.resize(std::strlen(written.c_str()));

      if (dir.prefix.size() + written.size() > MAX_MEMBER_PATH)
        return Fail(why, "a member's path in \"" + dir.prefix.substr(0, 64) + "...\" is longer than " +
                             Num(MAX_MEMBER_PATH) + " bytes");
      ArchiveMember m;
      m.path = dir.prefix + written;
      uint32_t attributes = ReadU32(r + FILE_ATTRIBUTES);
      m.directory = (attributes & ATTRIBUTE_DIRECTORY) != 0;
      m.created = ReadU64(r + FILE_CREATED);
      m.changed = ReadU64(r + FILE_CHANGED);
      uint32_t data = ReadU32(r + FILE_DATA);
      if (m.directory) {
        // For a folder the data field is a directory record offset, not a data offset.
        if (!seen.insert(data).second)
          return Fail(why, "directory \"" + m.path + "\" reuses the directory record at " + Num(data));
        entry.folder = folders_.size();
        folders_.emplace_back();
        pending.push_back({data, entry.folder, m.path + "/"});
      } else {
        m.size = ReadU32(r + FILE_SIZE);
        uint32_t packed = version_ >= 2 ? ReadU32(r + FILE_PACKED_SIZE) : NOT_COMPRESSED;
        m.compressed = packed != NOT_COMPRESSED;
        m.storedSize = m.compressed ? packed : m.size;
        // Data offsets count from the header's data start: data start 28 and data 100 give file
        // offset 128.
        m.fileOffset = uint64_t{dataStart_} + data;
        // Version 1 records have no packed size, so their members are always stored as they are.
        if (m.compressed && m.storedSize < PACKED_HEAD_SIZE)
          return Fail(why, "member \"" + m.path + "\" is compressed into " + Num(packed) +
                               " bytes, less than the compression head");
        if (!Within(m.fileOffset, m.storedSize, fileSize_))
          return Fail(why, "member \"" + m.path + "\" (" + Num(m.storedSize) + " bytes at offset " +
                               Num(m.fileOffset) + ") runs past the end of the file (" +
                               Num(fileSize_) + " bytes)");
      }
      // Folders and files alike get a member; the entry links the name to it and, for a folder, to
      // its folders_ index.
      entry.member = members_.size();
      members_.push_back(m);
      folders_[dir.folder].push_back(entry);
    }
  }
  return true;
}

std::optional<ArchiveMember> ArchiveReader::Find(const std::string& path) const {
  // An empty path or one that splits into no parts finds nothing.
  std::vector<std::string> parts = SplitPath(path, codePage_);
  if (parts.empty()) return std::nullopt;
  size_t folder = 0;
  for (size_t p = 0; p < parts.size(); ++p) {
    const bool last = p + 1 == parts.size();
    std::string upper = UpperCaseName(parts[p], codePage_);
    uint16_t units = NameUnits(upper.size());
    uint16_t parity = NameParity(upper);
    // Padded the same way as the stored upper-case names, so that equal names compare equal byte
    // for byte.
    upper.resize(size_t{units} * 4, '\0');
    const Entry* found = nullptr;
    for (const Entry& e : folders_[folder]) {
      // Units and parity are compared first, as cheap filters before the full name.
      if (e.units != units || e.parity != parity || e.upper != upper) continue;
      // Every part but the last must name a folder, the last a file; a folder and a file may share
      // one name.
      if (members_[e.member].directory == last) continue;  // a folder is entered, a file read
      found = &e;
      break;
    }
    if (!found) return std::nullopt;
    if (last) return members_[found->member];
    folder = found->folder;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ArchiveReader::Read(const ArchiveMember& member,
                                                        std::string* why) {
  std::vector<uint8_t> stored;
  std::string reason;
  if (member.directory) {
    reason = "is a folder";
  } else if (ReadRange(member.fileOffset, member.storedSize, &stored, &reason)) {
    if (!member.compressed) return stored;
    // The compression head's expanded size must agree with the record's before anything is
    // expanded.
    if (ExpandedSizeOf(stored) != member.size) {
      reason = "compression head gives " + Num(ExpandedSizeOf(stored)) + " bytes, its record " +
               Num(member.size);
    } else if (std::optional<std::vector<uint8_t>> data = Expand(stored, &reason)) {
      return data;
    }
  }
  if (why) *why = "member \"" + member.path + "\": " + reason;
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ArchiveReader::ReadPart(const ArchiveMember& member,
                                                            uint32_t from, uint32_t length,
                                                            std::string* why) {
  // The range is checked against the expanded size, for compressed members too: from 10 with
  // length 20 fails on 25 bytes.
  if (!Within(from, length, member.size)) {
    if (why)
      *why = "member \"" + member.path + "\": " + Num(length) + " bytes from " + Num(from) +
             " reach past its " + Num(member.size) + " bytes";
    return std::nullopt;
  }
  if (member.compressed) {
    std::optional<std::vector<uint8_t>> whole = Read(member, why);
    if (!whole) return std::nullopt;
    // A compressed member can only be expanded whole; the part is then cut from the result.
    return std::vector<uint8_t>(whole->begin() + from, whole->begin() + from + length);
  }
  std::vector<uint8_t> part;
  std::string reason;
  if (member.directory) {
    reason = "is a folder";
  } else if (ReadRange(member.fileOffset + from, length, &part, &reason)) {
    return part;
  }
  if (why) *why = "member \"" + member.path + "\": " + reason;
  return std::nullopt;
}
