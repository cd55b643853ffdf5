#include "platform/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Replace(const fs::path& path, const std::string& bytes, std::string* why) {
  return ReplaceLocalFileAtomically(path.string(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *why);
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("file_store_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Everything in the folder but `keep`, to see that no temporary file is
  // left behind.
  std::vector<std::string> Others(const std::vector<std::string>& keep) const {
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
    }
    return others;
  }
  fs::path dir_;
};

// Whatever was left or planted beside the file (the fixed temporary name of
// earlier versions, as a file, a folder, a hard link to someone else's
// file, a link), the write goes through, touches none of it, and leaves no
// file of its own behind.
TEST_F(FileStoreTest, NothingPlantedBesideTheFileBlocksOrIsTouched) {
  std::ofstream(dir_ / "victim") << "someone else's";
  const struct {
    const char* what;
    void (*plant)(const fs::path& at, const fs::path& victim);
  } cases[] = {
      {"nothing", [](const fs::path&, const fs::path&) {}},
      {"a leftover file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "old"; }},
      {"a leftover folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); }},
      {"a hard link", [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }},
      {"a symbolic link", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path planted = dir_ / "savedata.dat.tmp";
    fs::remove_all(planted);
    c.plant(planted, dir_ / "victim");
    std::string why;
    EXPECT_TRUE(Replace(dir_ / "savedata.dat", std::string(1452, 'x'), &why)) << why;
    EXPECT_EQ(Slurp(dir_ / "savedata.dat"), std::string(1452, 'x'));
    EXPECT_EQ(Slurp(dir_ / "victim"), "someone else's");
    EXPECT_EQ(Others({"savedata.dat", "savedata.dat.tmp", "victim"}), std::vector<std::string>{});
    struct stat st;
    ASSERT_EQ(stat((dir_ / "savedata.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a file of the player's, as any other";
  }
}

// A link at the file's own name is neither replaced (the player who made it
// would lose it) nor written through (it may point at anything): the write
// is refused and says why.
TEST_F(FileStoreTest, ALinkAtTheNameIsRefusedAndItsTargetKept) {
  std::ofstream(dir_ / "target") << "kept";
  fs::create_symlink(dir_ / "target", dir_ / "settings.ini");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.ini");
  for (const char* name : {"settings.ini", "dangling.ini"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_FALSE(Replace(dir_ / name, "new", &why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    EXPECT_NE(why.find(name), std::string::npos) << why;
    EXPECT_TRUE(fs::is_symlink(dir_ / name));
  }
  EXPECT_EQ(Slurp(dir_ / "target"), "kept");
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_EQ(Others({"target", "settings.ini", "dangling.ini"}), std::vector<std::string>{});
}

// Two games saving at once, each in a loop, while a third reads: every read
// finds one whole file or the other, never an empty or mixed one, and the
// last write stands at the end.
TEST_F(FileStoreTest, TwoWritersAtOnceNeverLeaveAnythingButAWholeFile) {
  const fs::path file = dir_ / "savedata.dat";
  const std::string a(1452, 'a'), b(1452, 'b');
  std::string why;
  ASSERT_TRUE(Replace(file, a, &why)) << why;
  constexpr int kRounds = 300;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      std::string reason;
      bool ok = true;
      for (int i = 0; i < kRounds; ++i) ok &= Replace(file, w == 0 ? a : b, &reason);
      _exit(ok ? 0 : 1);
    }
  }
  int bad = 0, reads = 0;
  for (bool running = true; running;) {
    const std::string seen = Slurp(file);
    ++reads;
    if (seen != a && seen != b) ++bad;
    running = false;
    for (pid_t w : writers) running |= waitpid(w, nullptr, WNOHANG) == 0;
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  EXPECT_TRUE(Slurp(file) == a || Slurp(file) == b);
  EXPECT_EQ(Others({"savedata.dat"}), std::vector<std::string>{});
  ASSERT_TRUE(Replace(file, b, &why)) << why;
  EXPECT_EQ(Slurp(file), b) << "the last whole write wins";
}

}  // namespace
