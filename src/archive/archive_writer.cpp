/*
 * Builds an archive image in memory. AddPath first turns every input path into a tree of Nodes
 * keyed by upper-cased name, and rejects repeats and file/folder clashes. WriteArchive then walks
 * that tree breadth first. For each folder it appends the children's name records and file records
 * consecutively, and puts each file's data (compressed only when smaller) right after the header.
 * The names, file records and directory records then follow as the head block. The header is
 * filled in last with their offsets, and the whole buffer is scrambled from file offset 0.
 */
#include "archive/archive_writer.h"

#include <deque>
#include <map>
#include <memory>

#include "archive/archive_format.h"
#include "archive/byte_order.h"
#include "archive/compressor.h"
#include "archive/key.h"
#include "archive/member_names.h"

namespace {

constexpr uint32_t ATTRIBUTE_FILE = 0x20;  // Windows' "archive" bit, as packed files carry

// Children are keyed by upper-cased name, so two names differing only in case share one map slot,
// and std::map's ordering fixes the order of entries within every folder.
struct Node {
  std::string name;  // as written
  const ArchiveInput* file = nullptr;  // null for a folder
  std::map<std::string, std::unique_ptr<Node>> children;  // by upper-case name
};

// Always returns false so callers can write `return Fail(...)`; why may be null.
bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// Creates folder nodes along the path as needed. It fails when the last part already exists in any
// form, or when a middle part is an existing file: "a/b" then "A" fails on the last part, and "a"
// then "a/b" fails on the middle one.
bool AddPath(Node& root, const ArchiveInput& file, uint32_t codePage, std::string* why) {
  std::vector<std::string> parts = SplitPath(file.path, codePage);
  if (parts.empty()) return Fail(why, "a member without a name");
  // Counts the path as the reader rebuilds it: "sub/a.txt" splits into 2 parts, giving 1 separator
  // + 3 + 5 = 9 bytes.
  size_t pathBytes = parts.size() - 1;  // the separators as the reader joins them
  for (const std::string& part : parts) pathBytes += part.size();
  if (pathBytes > MAX_MEMBER_PATH)
    return Fail(why, "\"" + file.path.substr(0, 64) + "...\" is longer than " +
                         std::to_string(MAX_MEMBER_PATH) + " bytes");
  Node* node = &root;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // operator[] inserts an empty pointer on first sight, so a null child means the name is new at
    // this level.
    std::unique_ptr<Node>& child = node->children[UpperCaseName(parts[i], codePage)];
    if (!child) {
      child = std::make_unique<Node>();
      child->name = parts[i];
      if (last) child->file = &file;
    } else if (last || child->file) {
      return Fail(why, "\"" + file.path + "\" repeats a name (names compare upper-cased)");
    }
    node = child.get();
  }
  return true;
}

// A record is a NAME_RECORD_HEAD-byte head (unit count, then parity of the upper-cased name),
// followed by the upper-cased and the written name, each zero-padded or cut to units × 4 bytes.
void AppendNameRecord(std::vector<uint8_t>& names, const std::string& name, uint32_t codePage) {
  std::string upper = UpperCaseName(name, codePage);
  uint16_t units = NameUnits(name.size());
  uint8_t head[NAME_RECORD_HEAD];
  WriteU16(head, units);
  WriteU16(head + 2, NameParity(upper));
  names.insert(names.end(), head, head + NAME_RECORD_HEAD);
  upper.resize(size_t{units} * 4, '\0');
  std::string written = name;
  written.resize(size_t{units} * 4, '\0');
  names.insert(names.end(), upper.begin(), upper.end());
  names.insert(names.end(), written.begin(), written.end());
}

}  // namespace

// Moves the epoch back to 1601 and scales to 100 ns steps, clamping anything earlier to 0; Unix
// time 0 gives 11644473600 × 10^7 = 116444736000000000.
uint64_t WindowsFileTime(int64_t unixSeconds) {
  constexpr int64_t SECONDS_1601_TO_1970 = 11644473600;
  int64_t s = unixSeconds + SECONDS_1601_TO_1970;
  return s < 0 ? 0 : static_cast<uint64_t>(s) * 10000000u;
}

std::optional<std::vector<uint8_t>> WriteArchive(const std::vector<ArchiveInput>& files,
                                                 const ArchiveOptions& options, std::string* why) {
  if (options.version < 1 || options.version > ARCHIVE_NEWEST_VERSION) {
    Fail(why, "no archive version " + std::to_string(options.version));
    return std::nullopt;
  }
  if (!KnownCodePage(options.codePage)) {
    Fail(why, "unknown code page " + std::to_string(options.codePage));
    return std::nullopt;
  }
  // Before version 4 the code page is not stored, so names are split and upper-cased in the
  // Japanese code page even though options.codePage was still checked above.
  const uint32_t codePage = options.version >= 4 ? options.codePage : CODE_PAGE_JAPANESE;
  Node root;
  for (const ArchiveInput& f : files)
    if (!AddPath(root, f, codePage, why)) return std::nullopt;

  const uint32_t headerSize = HeaderSize(options.version);
  const uint32_t recordSize = FileRecordSize(options.version);
  // The header starts as zeros and is filled in at the end; member data is appended right after
  // it, so record data offsets count from the header's end.
  std::vector<uint8_t> out(headerSize);
  std::vector<uint8_t> names, records, dirs;

  // Every folder's entries are consecutive file records, laid out folder by
  // folder, the root's own record first.
  auto addRecord = [&](const Node& node, uint32_t nameAt, uint32_t attributes, uint32_t data,
                       uint32_t size, uint32_t packed) {
    std::vector<uint8_t> r(recordSize, 0);
    WriteU32(&r[FILE_NAME], nameAt);
    WriteU32(&r[FILE_ATTRIBUTES], attributes);
    if (node.file) {
      WriteU64(&r[FILE_CREATED], node.file->created);
      WriteU64(&r[FILE_ACCESSED], node.file->changed);
      WriteU64(&r[FILE_CHANGED], node.file->changed);
    }
    WriteU32(&r[FILE_DATA], data);
    WriteU32(&r[FILE_SIZE], size);
    if (recordSize > FILE_PACKED_SIZE) WriteU32(&r[FILE_PACKED_SIZE], packed);
    records.insert(records.end(), r.begin(), r.end());
  };
  // The root's name record is the empty name at offset 0 of the name table, which is the nameAt
  // the root's file record gets.
  AppendNameRecord(names, "", codePage);
  addRecord(root, 0, ATTRIBUTE_DIRECTORY, 0, 0, NOT_COMPRESSED);

  struct Pending {
    const Node* node;
    uint32_t self;    // its own file record
    uint32_t parent;  // its parent's directory record
    uint32_t record;  // its directory record
  };
  std::deque<Pending> pending{{&root, 0, NO_PARENT, 0}};
  // Each child folder reserves the next directory-record slot when it is queued, and the FIFO pops
  // folders in that same order, so slots are filled in sequence.
  uint32_t nextDir = DIR_RECORD_SIZE;
  uint64_t dataSize = 0;
  while (!pending.empty()) {
    Pending dir = pending.front();
    pending.pop_front();
    uint8_t d[DIR_RECORD_SIZE];
    WriteU32(d + DIR_SELF, dir.self);
    WriteU32(d + DIR_PARENT, dir.parent);
    WriteU32(d + DIR_COUNT, static_cast<uint32_t>(dir.node->children.size()));
    // A folder's children are all recorded in this one pass, so its first entry is the current
    // byte offset in the file-record table.
    WriteU32(d + DIR_FIRST, static_cast<uint32_t>(records.size()));
    // Grows the directory table just enough to hold this folder's slot.
    if (dirs.size() < dir.record + DIR_RECORD_SIZE) dirs.resize(dir.record + DIR_RECORD_SIZE);
    std::copy(d, d + DIR_RECORD_SIZE, dirs.begin() + dir.record);
    for (const auto& [upper, child] : dir.node->children) {
      uint32_t nameAt = static_cast<uint32_t>(names.size());
      AppendNameRecord(names, child->name, codePage);
      if (!child->file) {
        pending.push_back({child.get(), static_cast<uint32_t>(records.size()), dir.record, nextDir});
        addRecord(*child, nameAt, ATTRIBUTE_DIRECTORY, nextDir, 0, NOT_COMPRESSED);
        nextDir += DIR_RECORD_SIZE;
        continue;
      }
      const std::vector<uint8_t>& data = child->file->data;
      std::vector<uint8_t> packed;
      if (options.compress && options.version >= 2 && !data.empty()) packed = Compress(data);
      // Compressed bytes are kept only when strictly smaller: 10 bytes packing to 19 (9-byte head
      // included) are stored raw.
      bool compressed = !packed.empty() && packed.size() < data.size();
      const std::vector<uint8_t>& stored = compressed ? packed : data;
      // Both the member's size and its data offset go into 32-bit record fields.
      if (data.size() > UINT32_MAX || dataSize + stored.size() > UINT32_MAX) {
        Fail(why, "more than 4 GiB of data");
        return std::nullopt;
      }
      // The data offset is the running total before this member, relative to the data start
      // written in the header.
      addRecord(*child, nameAt, ATTRIBUTE_FILE, static_cast<uint32_t>(dataSize),
                static_cast<uint32_t>(data.size()),
                compressed ? static_cast<uint32_t>(packed.size()) : NOT_COMPRESSED);
      out.insert(out.end(), stored.begin(), stored.end());
      dataSize += stored.size();
    }
  }

  const uint64_t headOffset = out.size();
  const uint64_t headSize = names.size() + records.size() + dirs.size();
  // The head offset and head size are written as 32-bit fields.
  if (headOffset + headSize > UINT32_MAX) {
    Fail(why, "more than 4 GiB of data");
    return std::nullopt;
  }
  out.insert(out.end(), names.begin(), names.end());
  out.insert(out.end(), records.begin(), records.end());
  out.insert(out.end(), dirs.begin(), dirs.end());

  WriteU16(&out[HEADER_SIGNATURE], ARCHIVE_SIGNATURE);
  WriteU16(&out[HEADER_VERSION], options.version);
  WriteU32(&out[HEADER_HEAD_SIZE], static_cast<uint32_t>(headSize));
  WriteU32(&out[HEADER_DATA_START], headerSize);
  WriteU32(&out[HEADER_HEAD_OFFSET], static_cast<uint32_t>(headOffset));
  WriteU32(&out[HEADER_FILE_TABLE], static_cast<uint32_t>(names.size()));
  // Table offsets are relative to the head block, which holds names, then file records, then
  // directory records.
  WriteU32(&out[HEADER_DIR_TABLE], static_cast<uint32_t>(names.size() + records.size()));
  if (options.version >= 4) WriteU32(&out[HEADER_CODE_PAGE], codePage);

  // The whole file is scrambled from offset 0, so each byte's key position is its own file offset
  // mod 12, and any range can be unscrambled by itself.
  ScrambleKey key = options.fallbackKey ? FallbackScrambleKey() : MakeScrambleKey(options.keyString);
  Scramble(out.data(), out.size(), key, 0);
  return out;
}
