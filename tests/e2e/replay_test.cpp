// A session that crashes or meets a fatal error leaves a replay file in its
// save folder and says where; --replay plays that file to the same point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace fs = std::filesystem;

namespace {

// A writable data folder that is the built data set: its files linked, so
// that what a run leaves behind lands here. `without` is left out.
fs::path LinkedData(const std::string& name, const std::string& without = "") {
  fs::path dir = Scratch(name);
  fs::remove_all(dir);
  fs::create_directories(dir / "text");
  for (const auto& entry : fs::directory_iterator(POLMERIA_TEST_DATA_DIR)) {
    const std::string file = entry.path().filename().string();
    if (file == "text" || file == "savedata.dat" || file.rfind("replay-", 0) == 0) continue;
    fs::create_symlink(entry.path(), dir / file);
  }
  for (const auto& entry : fs::directory_iterator(fs::path(POLMERIA_TEST_DATA_DIR) / "text"))
    if ("text/" + entry.path().filename().string() != without)
      fs::create_symlink(entry.path(), dir / "text" / entry.path().filename());
  return dir;
}

std::vector<fs::path> ReplayFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("replay-", 0) == 0) files.push_back(entry.path());
  return files;
}

std::string HeaderValue(const std::string& text, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("\n# " + name + " ([^\n]*)\n"))) return "";
  return m[1];
}

// The start of the recorded tutorial: a new game from the title into the
// first quest's story, a session whose state depends on its input.
constexpr int kCrashFrame = 520;

TEST(ReplayTest, ACrashLeavesAReplayThatPlaysToTheSamePoint) {
  const fs::path data = LinkedData("replay_crash");
  const fs::path script = POLMERIA_E2E_DIR "/tutorial.input";
  // No seed: the clock's, which only the replay file knows. In English,
  // which a headless run plays only when told: the replay plays in it again.
  Result crash = Polmeria("--data " + data.string() + " --headless --no-draw --lang en --input " +
                          script.string() + " --crash-at-frame " + std::to_string(kCrashFrame));
  EXPECT_NE(crash.status, 0) << crash.output;
  const std::vector<fs::path> replays = ReplayFiles(data);
  ASSERT_EQ(replays.size(), 1u) << crash.output;
  EXPECT_NE(crash.output.find("SIGSEGV"), std::string::npos) << crash.output;
  EXPECT_NE(crash.output.find("a replay of this session is in " + replays[0].string()), std::string::npos)
      << crash.output;

  const std::string replay = Slurp(replays[0]);
  EXPECT_EQ(HeaderValue(replay, "version"), POLMERIA_EXPECTED_VERSION) << replay;
  EXPECT_EQ(HeaderValue(replay, "replay format"), "2") << replay;
  EXPECT_EQ(HeaderValue(replay, "frames"), std::to_string(kCrashFrame)) << replay;
  EXPECT_EQ(HeaderValue(replay, "language"), "en") << replay;
  const std::string seed = HeaderValue(replay, "seed");
  ASSERT_FALSE(seed.empty()) << replay;

  // The replay and the same session run by hand end in the same state,
  // the story's lines on the screen in English.
  const fs::path replayed = Scratch("replay_crash_replayed.json"), byHand = Scratch("replay_crash_by_hand.json");
  Result again = Polmeria("--data " + data.string() + " --headless --no-draw --replay " + replays[0].string() +
                          " --dump " + replayed.string());
  EXPECT_EQ(again.status, 0) << again.output;
  Result hand = Polmeria("--data " + data.string() + " --headless --no-draw --lang en --seed " + seed + " --input " +
                         script.string() + " --frames " + std::to_string(kCrashFrame) + " --dump " + byHand.string());
  EXPECT_EQ(hand.status, 0) << hand.output;
  const std::string dump = Slurp(replayed);
  EXPECT_EQ(DumpLine(dump, "sceneState").rfind("0", 0), std::string::npos) << "the script left the title";
  EXPECT_EQ(dump, Slurp(byHand));
}

TEST(ReplayTest, AFatalErrorAtStartUpLeavesAReplayAndSaysWhere) {
  const fs::path data = LinkedData("replay_fatal", "text/menu.txt");
  Result r = Polmeria("--data " + data.string() + " --headless --seed 9");
  EXPECT_EQ(r.status, 1) << r.output;
  const std::vector<fs::path> replays = ReplayFiles(data);
  ASSERT_EQ(replays.size(), 1u) << r.output;
  EXPECT_NE(r.output.find("a replay of this session is in " + replays[0].string()), std::string::npos) << r.output;
  const std::string replay = Slurp(replays[0]);
  EXPECT_EQ(HeaderValue(replay, "seed"), "9") << replay;
  EXPECT_EQ(HeaderValue(replay, "frames"), "0") << replay;
}

TEST(ReplayTest, ARunThatEndsNormallyLeavesNoReplay) {
  const fs::path data = LinkedData("replay_none");
  Result r = Polmeria("--data " + data.string() + " --headless --no-draw --seed 1 --frames 60");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(ReplayFiles(data).empty());
}

// A replay of an older format (from before the random numbers changed
// course, with no format line) would not play its session again: refused.
TEST(ReplayTest, AFileThatIsNoReplayOrOfAnotherFormatIsRefusedWithItsName) {
  const fs::path plain = Scratch("replay_plain.input");
  std::ofstream(plain) << "1-20 right\n";
  const std::string header = "# polmeria replay: a session that ended in SIGSEGV\n# version 0.1.0\n";
  const fs::path old = Scratch("replay_old.input"), future = Scratch("replay_future.input"),
                 broken = Scratch("replay_broken_format.input");
  std::ofstream(old) << header << "# seed 1\n# frames 20\n1-20 right\n";
  std::ofstream(future) << header << "# replay format 99\n# seed 1\n# frames 20\n1-20 right\n";
  std::ofstream(broken) << header << "# replay format two\n# seed 1\n# frames 20\n1-20 right\n";
  const fs::path none = Scratch("replay_no_frames.input");
  std::ofstream(none) << header << "# replay format 2\n# seed 1\n# frames 0\n";
  struct Case {
    std::string file, message;
  } cases[] = {
      {plain.string(), "not a replay file"},
      {Scratch("replay_missing.input").string(), "cannot read"},
      {old.string(), "refused: a replay of format 1 (made by version 0.1.0), and this game plays format 2"},
      {future.string(), "refused: a replay of format 99"},
      {broken.string(), "malformed format line \"# replay format two\""},
      // Played to the end of no frames would be played for ever.
      {none.string(), "\"# frames 0\": the session ended before its first frame"},
  };
  for (const Case& c : cases) {
    Result r = Polmeria(std::string("--data ") + POLMERIA_TEST_DATA_DIR + " --headless --replay " + c.file);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_NE(r.output.find(c.file + ": "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

}  // namespace
