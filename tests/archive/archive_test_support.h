// Helpers for the archive tests: archives written to scratch files, and
// their bytes seen unscrambled to damage them on purpose.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "archive/byte_order.h"
#include "archive/key.h"

using ByteVector = std::vector<uint8_t>;

// The key the game's default data set is packed with.
inline const std::string kGameKey = "kitapelumwarsdy";

inline ByteVector BytesOf(const std::string& s) { return ByteVector(s.begin(), s.end()); }

// A scratch folder of the running test's own, as tests may run side by side.
inline std::filesystem::path ScratchFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "polmeria_archive" /
                              (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::filesystem::path ScratchFile(const std::string& name) { return ScratchFolder() / name; }

inline void WriteFile(const std::filesystem::path& path, const ByteVector& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline ByteVector ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive's bytes, or a failed test.
inline ByteVector Packed(const std::vector<ArchiveInput>& files, const ArchiveOptions& options) {
  std::string why;
  std::optional<ByteVector> bytes = WriteArchive(files, options, &why);
  EXPECT_TRUE(bytes) << why;
  return bytes.value_or(ByteVector());
}

inline ArchiveOptions GameKeyOptions(bool compress = true) {
  ArchiveOptions options;
  options.keyString = kGameKey;
  options.compress = compress;
  return options;
}

// An archive file's bytes as they are before scrambling (and back again).
inline ByteVector Unscrambled(ByteVector bytes, const std::string& keyString = kGameKey) {
  Scramble(bytes.data(), bytes.size(), MakeScrambleKey(keyString), 0);
  return bytes;
}
inline ByteVector Rescrambled(ByteVector plain, const std::string& keyString = kGameKey) {
  return Unscrambled(std::move(plain), keyString);
}

// Where the parts of an unscrambled archive are.
struct Layout {
  uint32_t headOffset, headSize, fileTable, dirTable, dataStart;
  uint32_t recordSize;
};
inline Layout LayoutOf(const ByteVector& plain) {
  uint16_t version = ReadU16(&plain[HEADER_VERSION]);
  return {ReadU32(&plain[HEADER_HEAD_OFFSET]), ReadU32(&plain[HEADER_HEAD_SIZE]),
          ReadU32(&plain[HEADER_FILE_TABLE]),  ReadU32(&plain[HEADER_DIR_TABLE]),
          ReadU32(&plain[HEADER_DATA_START]),  FileRecordSize(version)};
}
// File offset of the n-th file record (0 is the root's own record).
inline size_t RecordAt(const ByteVector& plain, size_t n) {
  Layout l = LayoutOf(plain);
  return l.headOffset + l.fileTable + n * l.recordSize;
}

// Opens archive bytes written to a scratch file.
inline std::optional<ArchiveReader> OpenBytes(const ByteVector& bytes, const std::string& name,
                                              const std::string& keyString, std::string* why) {
  std::filesystem::path path = ScratchFile(name);
  WriteFile(path, bytes);
  return ArchiveReader::Open(path.string(), keyString, why);
}
