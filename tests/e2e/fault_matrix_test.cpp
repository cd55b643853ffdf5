// Every file of the data folder, broken every way a careless or hostile
// hand breaks it: the game still starts (or, for a start-up table the
// rules require, stops with its reason), every run ends within seconds,
// nothing crashes, and the broken file is named on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace fs = std::filesystem;

namespace {

// The five word lists and number list start-up insists on, and the font.
const std::vector<std::string> kRequired = {"text/story.txt", "text/menu.txt", "text/menu2.txt", "text/memo.txt",
                                            "text/story_s.txt"};

std::vector<std::string> DataFiles() {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(POLMERIA_TEST_DATA_DIR)) {
    const fs::path name = fs::relative(e.path(), POLMERIA_TEST_DATA_DIR);
    // Language folders (picture/en/, font/en/) are read by the language lookup, not a default run.
    if (e.is_regular_file() && std::distance(name.begin(), name.end()) <= 2) files.push_back(name.string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A copy of the data set whose files are links to the built ones; a file to
// break is removed first, so the built data set is never written.
fs::path FreshCopy(const std::string& name) {
  fs::path dir = Scratch("fault_matrix_" + name);
  fs::remove_all(dir);
  fs::copy(POLMERIA_TEST_DATA_DIR, dir, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  return dir;
}

struct Breakage {
  const char* name;
  bool reported;  // whether the game can tell (half a sound or a text may still be whole rows)
  std::function<void(const fs::path& file, const std::string& original)> apply;
};

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A PNG of a few bytes that claims to be 30000 x 30000 pixels.
std::string HugePngHeader() {
  std::string png = Slurp(fs::path(POLMERIA_TEST_DATA_DIR) / "picture/pop.png");
  const unsigned char size[8] = {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30};
  png.replace(16, 8, reinterpret_cast<const char*>(size), 8);
  // The header chunk's checksum, so that only the size is wrong.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 12; i < 29; ++i) {
    c ^= static_cast<unsigned char>(png[i]);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(c >> (24 - 8 * i));
  return png;
}

const std::vector<Breakage>& Breakages() {
  static const std::vector<Breakage> all = {
      {"missing", true, [](const fs::path&, const std::string&) {}},
      {"empty", true, [](const fs::path& f, const std::string&) { WriteBytes(f, ""); }},
      {"half", false, [](const fs::path& f, const std::string& o) { WriteBytes(f, o.substr(0, o.size() / 2)); }},
      {"garbage", true,
       [](const fs::path& f, const std::string&) {
         std::mt19937 random(7);
         std::string junk(3000, 0);
         for (char& c : junk) c = static_cast<char>(random());
         WriteBytes(f, junk);
       }},
      {"a folder", true, [](const fs::path& f, const std::string&) { fs::create_directory(f); }},
      {"a pipe", true, [](const fs::path& f, const std::string&) { mkfifo(f.c_str(), 0600); }},
      {"a device", true, [](const fs::path& f, const std::string&) { fs::create_symlink("/dev/zero", f); }},
      // Sparse: larger than any kind of file may be, and no disk used.
      {"too large", true,
       [](const fs::path& f, const std::string&) {
         WriteBytes(f, "");
         fs::resize_file(f, 1100ull * 1024 * 1024);
       }},
  };
  return all;
}

struct TimedRun {
  Result result;
  double seconds;
};

TimedRun Play(const fs::path& data) {
  auto start = std::chrono::steady_clock::now();
  Result r = RunShell("timeout 30 " + std::string(POLMERIA_BINARY) + " --data " + data.string() +
                      " --headless --no-draw --seed 1 --new-game --set sceneState=2 --frames 120 2>&1");
  return {r, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

TEST(FaultMatrixTest, EveryDataFileBrokenEveryWayIsSurvivedAndNamed) {
  const std::vector<std::string> files = DataFiles();
  ASSERT_GT(files.size(), 100u);
  for (const Breakage& b : Breakages()) {
    // All the files the game can do without, broken at once.
    SCOPED_TRACE(b.name);
    fs::path data = FreshCopy("all");
    for (const std::string& f : files) {
      if (std::find(kRequired.begin(), kRequired.end(), f) != kRequired.end()) continue;
      const std::string original = Slurp(data / f);
      fs::remove(data / f);
      b.apply(data / f, original);
    }
    TimedRun run = Play(data);
    EXPECT_EQ(run.result.status, 0) << run.result.output.substr(0, 2000);
    EXPECT_LT(run.seconds, 20.0);
    if (b.reported)
      for (const std::string& f : files)
        if (std::find(kRequired.begin(), kRequired.end(), f) == kRequired.end() && f != "settings.ini")
          EXPECT_NE(run.result.output.find(f + ":"), std::string::npos) << f;
    // Without the archive key file the data is still plain: settings.ini is
    // told whatever is wrong with it.
    if (b.reported) EXPECT_NE(run.result.output.find("settings.ini:"), std::string::npos);
    // What the game tells, the checker lists as findings (standard output),
    // the font and the folder's settings included.
    Result check = RunShell("timeout 60 " + std::string(POLMERIA_BINARY) + " --check " + data.string() + " 2>/dev/null");
    EXPECT_EQ(check.status, 1) << check.output.substr(0, 2000);
    if (b.reported)
      for (const std::string& f : files)
        if (std::find(kRequired.begin(), kRequired.end(), f) == kRequired.end())
          EXPECT_NE(check.output.find(f + ":"), std::string::npos) << "--check: " << f;
  }
  for (const std::string& f : kRequired) {
    for (const Breakage& b : Breakages()) {
      SCOPED_TRACE(f + " " + b.name);
      fs::path data = FreshCopy("required");
      const std::string original = Slurp(data / f);
      fs::remove(data / f);
      b.apply(data / f, original);
      TimedRun run = Play(data);
      EXPECT_LT(run.seconds, 20.0);
      // Missing or unreadable, the game stops with its reason; otherwise it
      // plays (and says what it made of an empty or wordy table).
      const bool unreadable = std::string(b.name) == "missing" || std::string(b.name) == "a folder" ||
                              std::string(b.name) == "a pipe" || std::string(b.name) == "a device" ||
                              std::string(b.name) == "too large";
      EXPECT_EQ(run.result.status, unreadable ? 1 : 0) << run.result.output.substr(0, 2000);
      if (unreadable || std::string(b.name) == "empty") EXPECT_NE(run.result.output.find(f), std::string::npos);
    }
  }
  // Every picture replaced by a few bytes claiming 30000 x 30000 pixels:
  // nothing is allocated for them, and each is named.
  fs::path data = FreshCopy("huge");
  const std::string huge = HugePngHeader();
  for (const std::string& f : files)
    if (f.rfind("picture/", 0) == 0) {
      fs::remove(data / f);
      WriteBytes(data / f, huge);
    }
  TimedRun run = Play(data);
  EXPECT_EQ(run.result.status, 0) << run.result.output.substr(0, 2000);
  EXPECT_LT(run.seconds, 20.0);
  for (const std::string& f : files)
    if (f.rfind("picture/", 0) == 0) EXPECT_NE(run.result.output.find(f + ": picture is 30000 x 30000"), std::string::npos) << f;
}

}  // namespace
