#include <gtest/gtest.h>

#include <random>

#include "archive/member_names.h"
#include "archive_test_support.h"
#include "platform/sjis.h"
#include "platform/sjis_literal.h"

namespace {

ByteVector Random(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  ByteVector v(n);
  for (uint8_t& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

ByteVector Repetitive(size_t n) {
  std::string line = "story0.csv,1,0,Tiramisu opens the factory.\r\n";
  ByteVector v;
  while (v.size() < n) v.insert(v.end(), line.begin(), line.end());
  v.resize(n);
  return v;
}

// Members of every kind the game's folders hold: empty, compressible text,
// incompressible pictures and sounds, folders, names of every length.
std::vector<ArchiveInput> SampleMembers() {
  return {
      {"empty.txt", {}},
      {"story0.csv", Repetitive(5000)},
      {"title.png", Random(3001, 1)},
      {"Yes or No.png", Random(17, 2)},
      {"abcd.png", BytesOf("a name of 8 bytes")},  // a multiple of 4
      {"sub/deep/map2.csv", Repetitive(70000)},
      {"sub/x", BytesOf("x")},
      {"zeros.bin", ByteVector(20000, 0)},
  };
}

TEST(ArchiveReaderTest, EveryMemberReadsBackByteForByteInEveryVersionWithAndWithoutCompression) {
  for (uint16_t version = 1; version <= 4; ++version) {
    for (bool compress : {false, true}) {
      SCOPED_TRACE("version " + std::to_string(version) + (compress ? " compressed" : " plain"));
      ArchiveOptions options = GameKeyOptions(compress);
      options.version = version;
      std::vector<ArchiveInput> files = SampleMembers();
      std::string why;
      std::optional<ArchiveReader> archive = OpenBytes(Packed(files, options), "round.DXA", kGameKey, &why);
      ASSERT_TRUE(archive) << why;
      EXPECT_EQ(archive->version(), version);
      EXPECT_FALSE(archive->usesFallbackKey());
      size_t compressedMembers = 0, fileMembers = 0;
      for (const ArchiveMember& m : archive->Members()) {
        if (m.directory) continue;
        ++fileMembers;
        compressedMembers += m.compressed;
      }
      EXPECT_EQ(fileMembers, files.size());
      // Only text and runs shrink; the random pictures are stored as they are.
      EXPECT_EQ(compressedMembers, compress && version >= 2 ? 3u : 0u);
      for (const ArchiveInput& f : files) {
        std::optional<ArchiveMember> m = archive->Find(f.path);
        ASSERT_TRUE(m) << f.path;
        std::optional<ByteVector> data = archive->Read(*m, &why);
        ASSERT_TRUE(data) << f.path << ": " << why;
        EXPECT_EQ(*data, f.data) << f.path;
      }
    }
  }
}

TEST(ArchiveReaderTest, NamesAreFoundWhateverTheirAsciiCaseAndFoldersOnlyAsFolders) {
  std::string why;
  std::optional<ArchiveReader> archive =
      OpenBytes(Packed(SampleMembers(), GameKeyOptions()), "names.DXA", kGameKey, &why);
  ASSERT_TRUE(archive) << why;
  struct Case {
    std::string path;
    bool found;
  };
  const Case cases[] = {
      {"YES OR NO.PNG", true},  {"Sub/DEEP/Map2.CSV", true}, {"sub\\deep\\map2.csv", true},
      {"title.png ", false},    {"title.pn", false},         {"sub", false},  // a folder is no file
      {"sub/deep", false},      {"deep/map2.csv", false},    {"x", false},
      {"missing.png", false},   {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(archive->Find(c.path).has_value(), c.found) << c.path;
  EXPECT_EQ(archive->Find("SUB/X")->path, "sub/x");  // reported as written
}

TEST(ArchiveReaderTest, ANameWhoseLengthIsAMultipleOf4TakesOneMoreUnitOfZeros) {
  struct Case {
    size_t bytes;
    uint16_t units;
  };
  for (Case c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{7, 2}, Case{8, 3}, Case{12, 4}})
    EXPECT_EQ(NameUnits(c.bytes), c.units) << c.bytes;

  // The record of "abcd.png" as written: 3 units, the upper-case name and
  // four zero bytes, then the name as written and four zero bytes.
  ByteVector plain = Unscrambled(Packed({{"abcd.png", BytesOf("8")}}, GameKeyOptions()));
  Layout l = LayoutOf(plain);
  uint32_t nameAt = ReadU32(&plain[RecordAt(plain, 1) + FILE_NAME]);
  const uint8_t* record = &plain[l.headOffset + nameAt];
  EXPECT_EQ(ReadU16(record), 3);
  EXPECT_EQ(ReadU16(record + 2), NameParity("ABCD.PNG"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 4), 24),
            std::string("ABCD.PNG\0\0\0\0abcd.png\0\0\0\0", 24));
}

TEST(ArchiveReaderTest, JapaneseNamesKeepBothBytesOfEachCharacter) {
  // ヂ is 83 61 and ア is 83 41: upper-casing the second byte as a letter
  // would make them one name. ソ (83 5C) ends in the byte of a backslash.
  std::vector<ArchiveInput> files = {
      {SJ("ヂ.png"), BytesOf("di")},
      {SJ("ア.png"), BytesOf("a")},
      {SJ("ソ/制御機まる.png"), BytesOf("dots")},
      {SJ("ティラミス_50%.png"), Random(100, 3)},
  };
  std::string why;
  std::optional<ArchiveReader> archive = OpenBytes(Packed(files, GameKeyOptions()), "sjis.DXA", kGameKey, &why);
  ASSERT_TRUE(archive) << why;
  EXPECT_EQ(archive->codePage(), 932u);
  for (const ArchiveInput& f : files) {
    std::optional<ArchiveMember> m = archive->Find(f.path);
    ASSERT_TRUE(m) << ShiftJisToUtf8(f.path);
    EXPECT_EQ(archive->Read(*m, &why), f.data);
  }
  EXPECT_TRUE(archive->Find(SJ("ソ/制御機まる.PNG")));
  EXPECT_FALSE(archive->Find(SJ("ソ制御機まる.png")));
  EXPECT_EQ(UpperCaseName(SJ("ヂa.png"), 932), SJ("ヂA.PNG"));
}

TEST(ArchiveReaderTest, AMemberReadFromTheMiddleUnscramblesFromItsOwnFileOffset) {
  // Members after odd-sized ones start at offsets that are not multiples of
  // 12; a part of one starts the key further on still.
  std::vector<ArchiveInput> files = {{"a.bin", Random(7, 4)}, {"b.bin", Random(1000, 5)}, {"c.bin", Random(50, 6)}};
  ByteVector bytes = Packed(files, GameKeyOptions(false));
  std::string why;
  std::optional<ArchiveReader> archive = OpenBytes(bytes, "middle.DXA", kGameKey, &why);
  ASSERT_TRUE(archive) << why;
  std::optional<ArchiveMember> b = archive->Find("b.bin");
  ASSERT_TRUE(b);
  ASSERT_NE(b->fileOffset % SCRAMBLE_KEY_SIZE, 0u);
  EXPECT_EQ(archive->Read(*b, &why), files[1].data);
  std::optional<ByteVector> part = archive->ReadPart(*b, 501, 13, &why);
  ASSERT_TRUE(part) << why;
  EXPECT_EQ(*part, ByteVector(files[1].data.begin() + 501, files[1].data.begin() + 514));

  // The stored bytes unscrambled with the key started at byte 0 are wrong.
  ByteVector stored(bytes.begin() + b->fileOffset, bytes.begin() + b->fileOffset + b->size);
  Scramble(stored.data(), stored.size(), MakeScrambleKey(kGameKey), 0);
  EXPECT_NE(stored, files[1].data);

  EXPECT_FALSE(archive->ReadPart(*b, 990, 11, &why));
  EXPECT_NE(why.find("reach past its 1000 bytes"), std::string::npos) << why;
  // Compressed members are read from the middle of their expansion.
  std::optional<ArchiveReader> packed =
      OpenBytes(Packed({{"t.csv", Repetitive(4000)}}, GameKeyOptions()), "middle2.DXA", kGameKey, &why);
  ASSERT_TRUE(packed) << why;
  std::optional<ArchiveMember> t = packed->Find("t.csv");
  ASSERT_TRUE(t && t->compressed);
  const ByteVector text = Repetitive(4000);
  EXPECT_EQ(packed->ReadPart(*t, 2000, 100, &why), ByteVector(text.begin() + 2000, text.begin() + 2100));
}

TEST(ArchiveReaderTest, TheKeyDecidesWhoReadsTheArchive) {
  std::vector<ArchiveInput> files = {{"story.txt", BytesOf("words")}};
  ByteVector game = Packed(files, GameKeyOptions());
  ArchiveOptions fallback = GameKeyOptions();
  fallback.fallbackKey = true;
  ArchiveOptions noKey = GameKeyOptions();
  noKey.keyString = "";
  struct Case {
    const char* what;
    ByteVector bytes;
    std::string key;
    bool opens;
    bool viaFallback;
  };
  const Case cases[] = {
      {"the game's key", game, kGameKey, true, false},
      // Only the first 12 characters of a key count.
      {"the same first 12 characters", game, "kitapelumwarXYZ", true, false},
      {"a wrong key", game, "wrongkeywrongkey", false, false},
      {"no key", game, "", false, false},
      {"packed without a key, read without one", Packed(files, noKey), "", true, false},
      {"packed with the fallback key", Packed(files, fallback), "anything", true, true},
  };
  for (const Case& c : cases) {
    std::string why;
    std::optional<ArchiveReader> archive = OpenBytes(c.bytes, "key.DXA", c.key, &why);
    ASSERT_EQ(archive.has_value(), c.opens) << c.what << ": " << why;
    if (!archive) {
      EXPECT_EQ(why, "not an archive, or packed with another key") << c.what;
      continue;
    }
    EXPECT_EQ(archive->usesFallbackKey(), c.viaFallback) << c.what;
    EXPECT_EQ(archive->Read(*archive->Find("story.txt"), &why), files[0].data) << c.what;
  }
  // A short key repeats itself; every position changes its byte its own way.
  ScrambleKey a = MakeScrambleKey("a");
  EXPECT_EQ(MakeScrambleKey("aaaaaaaaaaaa"), a);
  EXPECT_NE(a[0], a[1]);
  EXPECT_NE(MakeScrambleKey(""), MakeScrambleKey("x"));
}

// One way to damage an unscrambled archive, and what the open must say.
struct Damage {
  const char* what;
  void (*apply)(ByteVector& plain);
  const char* says;
};

void SetU32(ByteVector& plain, size_t at, uint32_t v) { WriteU32(&plain[at], v); }
size_t DirRecord(const ByteVector& plain, uint32_t n) {
  Layout l = LayoutOf(plain);
  return l.headOffset + l.dirTable + n * DIR_RECORD_SIZE;
}
// The file offset of the record of a name (as written).
size_t RecordNamed(const ByteVector& plain, const std::string& written) {
  Layout l = LayoutOf(plain);
  for (size_t n = 0; n < (l.dirTable - l.fileTable) / l.recordSize; ++n) {
    size_t r = RecordAt(plain, n);
    uint32_t nameAt = ReadU32(&plain[r + FILE_NAME]);
    uint16_t units = ReadU16(&plain[l.headOffset + nameAt]);
    const char* name = reinterpret_cast<const char*>(&plain[l.headOffset + nameAt + 4 + units * 4]);
    if (written == name) return r;
  }
  ADD_FAILURE() << "no record named " << written;
  return 0;
}

const Damage kDamages[] = {
    {"signature", [](ByteVector& p) { p[0] = 'Q'; }, "not an archive, or packed with another key"},
    {"version 5", [](ByteVector& p) { WriteU16(&p[HEADER_VERSION], 5); }, "archive version 5 is not one"},
    {"version 0", [](ByteVector& p) { WriteU16(&p[HEADER_VERSION], 0); }, "archive version 0 is not one"},
    {"code page", [](ByteVector& p) { SetU32(p, HEADER_CODE_PAGE, 1252); }, "unknown code page 1252"},
    {"head block offset",
     [](ByteVector& p) { SetU32(p, HEADER_HEAD_OFFSET, static_cast<uint32_t>(p.size())); },
     "head block"},
    {"head block size",
     [](ByteVector& p) { SetU32(p, HEADER_HEAD_SIZE, 0xFFFFFFF0); },
     "runs past the end of the file"},
    {"data start", [](ByteVector& p) { SetU32(p, HEADER_DATA_START, 0xFFFFFFFF); }, "member data starts at"},
    {"file table", [](ByteVector& p) { SetU32(p, HEADER_FILE_TABLE, LayoutOf(p).headSize + 1); },
     "file table at"},
    {"directory table", [](ByteVector& p) { SetU32(p, HEADER_DIR_TABLE, LayoutOf(p).headSize - 8); },
     "directory table at"},
    {"root entry count", [](ByteVector& p) { SetU32(p, DirRecord(p, 0) + DIR_COUNT, 0x10000000); },
     "lists 268435456 entries"},
    {"root first entry", [](ByteVector& p) { SetU32(p, DirRecord(p, 0) + DIR_FIRST, 0xFFFFFFF0); },
     "past the end of the head block"},
    {"folder record offset",
     [](ByteVector& p) { SetU32(p, RecordNamed(p, "sub") + FILE_DATA, 0x7FFFFFF0); },
     "directory record at"},
    {"folder loop", [](ByteVector& p) { SetU32(p, RecordNamed(p, "deep") + FILE_DATA, 0); },
     "reuses the directory record at 0"},
    {"name record offset",
     [](ByteVector& p) { SetU32(p, RecordNamed(p, "title.png") + FILE_NAME, LayoutOf(p).headSize - 2); },
     "name record at"},
    {"name record units",
     [](ByteVector& p) {
       uint32_t nameAt = ReadU32(&p[RecordNamed(p, "title.png") + FILE_NAME]);
       WriteU16(&p[LayoutOf(p).headOffset + nameAt], 0xFFFF);
     },
     "(65535 units) runs past the end of the head block"},
    {"member offset",
     [](ByteVector& p) { SetU32(p, RecordNamed(p, "title.png") + FILE_DATA, 0xFFFFFF00); },
     "member \"title.png\" (3001 bytes at offset"},
    {"compressed size below its head",
     [](ByteVector& p) { SetU32(p, RecordNamed(p, "story0.csv") + FILE_PACKED_SIZE, 8); },
     "is compressed into 8 bytes"},
};

TEST(ArchiveReaderTest, ADamagedHeaderOrHeadBlockFailsTheOpenWithItsReason) {
  const ByteVector plain = Unscrambled(Packed(SampleMembers(), GameKeyOptions()));
  for (const Damage& d : kDamages) {
    ByteVector damaged = plain;
    d.apply(damaged);
    std::string why;
    std::optional<ArchiveReader> archive = OpenBytes(Rescrambled(damaged), "damaged.DXA", kGameKey, &why);
    EXPECT_FALSE(archive) << d.what;
    EXPECT_NE(why.find(d.says), std::string::npos) << d.what << ": " << why;
  }
  // Too short for even the signature, or for the header.
  for (size_t size : {0u, 3u, 20u}) {
    std::string why;
    EXPECT_FALSE(OpenBytes(Rescrambled(ByteVector(plain.begin(), plain.begin() + size)), "short.DXA",
                           kGameKey, &why))
        << size;
    EXPECT_NE(why.find("too short"), std::string::npos) << why;
  }
}

TEST(ArchiveReaderTest, ATruncatedArchiveOrMemberIsRefused) {
  std::vector<ArchiveInput> files = {{"a.bin", Random(300, 7)}, {"b.csv", Repetitive(3000)}};
  const ByteVector bytes = Packed(files, GameKeyOptions());
  std::string why;
  // Cut anywhere, the archive loses its head block at the end of the file.
  for (size_t keep : {bytes.size() - 1, bytes.size() / 2, size_t{40}}) {
    EXPECT_FALSE(OpenBytes(ByteVector(bytes.begin(), bytes.begin() + keep), "cut.DXA", kGameKey, &why)) << keep;
    EXPECT_NE(why.find("head block"), std::string::npos) << why;
  }
  // A member whose record says it is longer than what is left of the file.
  ByteVector plain = Unscrambled(bytes);
  SetU32(plain, RecordNamed(plain, "a.bin") + FILE_SIZE, static_cast<uint32_t>(plain.size()));
  EXPECT_FALSE(OpenBytes(Rescrambled(plain), "long.DXA", kGameKey, &why));
  EXPECT_NE(why.find("member \"a.bin\""), std::string::npos) << why;
  EXPECT_NE(why.find("runs past the end of the file"), std::string::npos) << why;

  // A compressed member cut short (its record and head agree, the stream
  // does not reach its size) opens but does not read.
  plain = Unscrambled(bytes);
  size_t record = RecordNamed(plain, "b.csv");
  uint32_t packed = ReadU32(&plain[record + FILE_PACKED_SIZE]);
  size_t at = LayoutOf(plain).dataStart + ReadU32(&plain[record + FILE_DATA]);
  SetU32(plain, record + FILE_PACKED_SIZE, packed - 5);
  SetU32(plain, at + 4, packed - 5);
  std::optional<ArchiveReader> archive = OpenBytes(Rescrambled(plain), "short_member.DXA", kGameKey, &why);
  ASSERT_TRUE(archive) << why;
  EXPECT_FALSE(archive->Read(*archive->Find("b.csv"), &why));
  EXPECT_NE(why.find("member \"b.csv\": "), std::string::npos) << why;
  // ... and one whose head no longer matches its record.
  SetU32(plain, at, 2999);
  archive = OpenBytes(Rescrambled(plain), "short_member.DXA", kGameKey, &why);
  ASSERT_TRUE(archive) << why;
  EXPECT_FALSE(archive->Read(*archive->Find("b.csv"), &why));
  EXPECT_NE(why.find("compression head gives 2999 bytes, its record 3000"), std::string::npos) << why;
}

TEST(ArchiveReaderTest, WritingRefusesNamesTheArchiveCouldNotTellApart) {
  struct Case {
    const char* what;
    std::vector<ArchiveInput> files;
    const char* says;
  };
  const Case cases[] = {
      {"same name in another case", {{"a.png", {}}, {"A.PNG", {}}}, "repeats a name"},
      {"a file and a folder", {{"sub", {}}, {"sub/a.png", {}}}, "repeats a name"},
      {"no name", {{"/", {}}}, "a member without a name"},
      {"a path longer than the reader takes",
       {{std::string(600, 'a') + "/" + std::string(MAX_MEMBER_PATH - 600, 'b'), {}}},
       "is longer than 1024 bytes"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(WriteArchive(c.files, GameKeyOptions(), &why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

// A plain archive (it reads with the fallback key, all zeros) of `depth`
// folders, each the only entry of the one before, all named by one name
// record of `units` 4-byte units.
ByteVector NestedFolders(uint32_t depth, uint16_t units) {
  ByteVector head;
  auto put16 = [&](uint16_t v) { head.push_back(v & 0xFF); head.push_back(v >> 8); };
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) head.push_back((v >> (8 * i)) & 0xFF); };
  std::string name(size_t{units} * 4 - 1, 'A');
  name.push_back('\0');
  put16(units);
  put16(NameParity(name.substr(0, name.size() - 1)));
  head.insert(head.end(), name.begin(), name.end());
  head.insert(head.end(), name.begin(), name.end());
  const uint32_t fileTable = static_cast<uint32_t>(head.size());
  for (uint32_t i = 0; i < depth; ++i) {
    put32(0);                    // the name record
    put32(ATTRIBUTE_DIRECTORY);
    for (int t = 0; t < 6; ++t) put32(0);  // three file times
    put32((i + 1) * DIR_RECORD_SIZE);      // its directory record
    put32(0);
    put32(NOT_COMPRESSED);
  }
  const uint32_t dirTable = static_cast<uint32_t>(head.size());
  for (uint32_t i = 0; i <= depth; ++i) {
    put32(0);
    put32(NO_PARENT);
    put32(i < depth ? 1 : 0);
    put32(i < depth ? i * FILE_RECORD_SIZE : 0);
  }
  ByteVector file;
  auto file32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) file.push_back((v >> (8 * i)) & 0xFF); };
  file.push_back(ARCHIVE_SIGNATURE & 0xFF);
  file.push_back(ARCHIVE_SIGNATURE >> 8);
  file.push_back(4);
  file.push_back(0);
  file32(static_cast<uint32_t>(head.size()));
  file32(HEADER_SIZE_V4);  // no member data
  file32(HEADER_SIZE_V4);  // the head block right after the header
  file32(fileTable);
  file32(dirTable);
  file32(CODE_PAGE_JAPANESE);
  file.insert(file.end(), head.begin(), head.end());
  return file;
}

// Folders nested deep, or one huge name shared by many records, would make
// the list of paths grow with the square of the archive: a 100 KB file
// asking for gigabytes. Such an archive is refused as damaged; a real one,
// nested a few deep, opens.
TEST(ArchiveReaderTest, PathsLongerThanAnyDataFolderHoldsAreRefused) {
  struct Case {
    const char* what;
    uint32_t depth;
    uint16_t units;
    const char* says;  // nullptr: opens
  };
  const Case cases[] = {
      {"three folders deep", 3, 2, nullptr},
      {"folders nesting beyond the longest path", 1500, 8, "is longer than 1024 bytes"},
      {"a name record longer than any path", 2, 2000, "longer than any member's path"},
      {"the nest that once asked for gigabytes", 1500, 2000, "longer than any member's path"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = ScratchFile("nested.DXA");
    WriteFile(path, NestedFolders(c.depth, c.units));
    std::string why;
    std::optional<ArchiveReader> archive = ArchiveReader::Open(path.string(), kGameKey, &why);
    if (!c.says) {
      ASSERT_TRUE(archive) << c.what << ": " << why;
      EXPECT_EQ(archive->Members().size(), c.depth) << c.what;
      EXPECT_TRUE(archive->usesFallbackKey()) << c.what;
      continue;
    }
    EXPECT_FALSE(archive) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
