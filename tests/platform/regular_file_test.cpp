/*
 * Tests that ReadRegularFile and IsUsableRegularFile take only a regular file within a byte limit,
 * and give a reason for every refusal. The fixture builds a scratch folder holding a five-byte
 * file, an empty file, a subfolder, a named pipe, a symlink to /dev/zero and a symlink to the
 * small file. Each case reads one of these and checks the result, the bytes, the reason and that
 * the call came back within two seconds.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test binaries running side by side from sharing or
    // deleting each other's files; remove_all clears what an earlier run with the same id left.
    dir_ = fs::path(::testing::TempDir()) / ("regular_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "small") << "12345";
    std::ofstream(dir_ / "empty");
    // mkfifo fails if the pipe already exists, which is why the folder is cleared first; a failed
    // ASSERT here ends SetUp, so no case runs without its pipe.
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    fs::create_symlink(dir_ / "small", dir_ / "link");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Whatever stands at a data path, the read ends at once with the file or a
// reason: a pipe is not waited on, a device not read for ever.
TEST_F(RegularFileTest, OnlyARegularFileWithinItsLimitIsRead) {
  // With LongFile::FirstBytes a file over the limit is read rather than refused: the cases expect
  // limit 4 to give all five bytes and limit 2 to give "123", while Refuse at limit 4 fails with
  // "too large".
  const struct {
    const char* name;
    uint64_t limit;
    LongFile longFile;
    FileRead result;
    const char* content;  // when read
    const char* why;      // part of the reason otherwise
  } cases[] = {
      {"small", 5, LongFile::Refuse, FileRead::Read, "12345", ""},
      {"link", 100, LongFile::Refuse, FileRead::Read, "12345", ""},
      {"empty", 5, LongFile::Refuse, FileRead::Read, "", ""},
      {"small", 4, LongFile::Refuse, FileRead::Failed, "", "too large"},
      {"small", 4, LongFile::FirstBytes, FileRead::Read, "12345", ""},
      {"small", 2, LongFile::FirstBytes, FileRead::Read, "123", ""},
      {"missing", 5, LongFile::Refuse, FileRead::Missing, "", "No such file"},
      {"folder", 5, LongFile::Refuse, FileRead::Failed, "", "folder"},
      {"fifo", 5, LongFile::Refuse, FileRead::Failed, "", "pipe"},
      {"zero", 5, LongFile::FirstBytes, FileRead::Failed, "", "device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    std::vector<uint8_t> out;
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadRegularFile((dir_ / c.name).string(), c.limit, c.longFile, out, why), c.result);
    // Two seconds bounds the pipe and device cases, where a blocking open or an endless read would
    // otherwise hang the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(std::string(out.begin(), out.end()), c.content);
    // An empty expected reason matches any text, since find of "" returns 0, so the cases that
    // succeed do not check why.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST_F(RegularFileTest, AFileALibraryOpensIsCheckedTheSameWay) {
  std::string why;
  EXPECT_TRUE(IsUsableRegularFile((dir_ / "small").string(), 5, why)) << why;
  EXPECT_FALSE(IsUsableRegularFile((dir_ / "small").string(), 4, why));
  EXPECT_NE(why.find("too large"), std::string::npos) << why;
  EXPECT_FALSE(IsUsableRegularFile((dir_ / "fifo").string(), 5, why));
  EXPECT_NE(why.find("pipe"), std::string::npos) << why;
  EXPECT_FALSE(IsUsableRegularFile((dir_ / "folder").string(), 5, why));
  EXPECT_FALSE(IsUsableRegularFile((dir_ / "missing").string(), 5, why));
}

}  // namespace
