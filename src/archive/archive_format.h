// The layout of a packed data archive. All integers are little-endian.
//
//   header          at file offset 0 (FORMAT_HEADER_SIZE bytes, 4 fewer
//                   below version 4, which have no code page)
//   member data     from the header's data start
//   head block      at the header's head offset: the name table from its
//                   start, then the file table and the directory table at
//                   the offsets the header gives
#pragma once
#include <cstddef>
#include <cstdint>

// The letters "DX".
constexpr uint16_t ARCHIVE_SIGNATURE = 0x5844;
constexpr uint16_t ARCHIVE_NEWEST_VERSION = 4;
// An archive of a folder lies beside it, named after it with this extension.
constexpr const char* ARCHIVE_EXTENSION = "DXA";

// Header fields (byte offsets).
constexpr uint32_t HEADER_SIGNATURE = 0;     // uint16
constexpr uint32_t HEADER_VERSION = 2;       // uint16
constexpr uint32_t HEADER_HEAD_SIZE = 4;     // uint32
constexpr uint32_t HEADER_DATA_START = 8;    // uint32
constexpr uint32_t HEADER_HEAD_OFFSET = 12;  // uint32
constexpr uint32_t HEADER_FILE_TABLE = 16;   // uint32, within the head block
constexpr uint32_t HEADER_DIR_TABLE = 20;    // uint32, within the head block
constexpr uint32_t HEADER_CODE_PAGE = 24;    // uint32, version 4 only
constexpr uint32_t HEADER_SIZE_OLD = 24;     // versions 1..3
constexpr uint32_t HEADER_SIZE_V4 = 28;

// Name records: uint16 units (4-byte units), uint16 parity, the upper-case
// name, the name as written.
constexpr uint32_t NAME_RECORD_HEAD = 4;

// File records.
constexpr uint32_t FILE_NAME = 0;         // uint32 name record offset
constexpr uint32_t FILE_ATTRIBUTES = 4;   // uint32
constexpr uint32_t FILE_CREATED = 8;      // 8-byte Windows file time
constexpr uint32_t FILE_ACCESSED = 16;    // 8-byte Windows file time, not read
constexpr uint32_t FILE_CHANGED = 24;     // 8-byte Windows file time
constexpr uint32_t FILE_DATA = 32;        // uint32 data offset, or directory record offset
constexpr uint32_t FILE_SIZE = 36;        // uint32 size (expanded)
constexpr uint32_t FILE_PACKED_SIZE = 40; // uint32 compressed size, version 2 on
constexpr uint32_t FILE_RECORD_SIZE_V1 = 40;
constexpr uint32_t FILE_RECORD_SIZE = 44;
constexpr uint32_t ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t NOT_COMPRESSED = 0xFFFFFFFF;

// Directory records: uint32 (its own file record, not read), uint32 parent
// directory record (NO_PARENT for the root), uint32 entry count, uint32 file
// table offset of the first entry.
constexpr uint32_t DIR_SELF = 0;
constexpr uint32_t DIR_PARENT = 4;
constexpr uint32_t DIR_COUNT = 8;
constexpr uint32_t DIR_FIRST = 12;
constexpr uint32_t DIR_RECORD_SIZE = 16;
constexpr uint32_t NO_PARENT = 0xFFFFFFFF;

// The longest path of a member, folders included, that an archive may hold:
// far beyond any data folder's, and short enough that an archive whose
// folders nest hundreds deep (or share one huge name record) cannot make
// its list of paths many times larger than the archive itself.
constexpr size_t MAX_MEMBER_PATH = 1024;

// Compressed data starts with uint32 expanded size, uint32 compressed size
// (this head included) and the escape byte.
constexpr uint32_t PACKED_HEAD_SIZE = 9;

// Code pages the names may be written in; below version 4 it is Japanese.
constexpr uint32_t CODE_PAGE_JAPANESE = 932;

inline uint32_t HeaderSize(uint16_t version) {
  return version >= 4 ? HEADER_SIZE_V4 : HEADER_SIZE_OLD;
}
inline uint32_t FileRecordSize(uint16_t version) {
  return version >= 2 ? FILE_RECORD_SIZE : FILE_RECORD_SIZE_V1;
}
