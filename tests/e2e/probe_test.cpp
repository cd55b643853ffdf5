#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/probe_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string("--data ") + POLMERIA_TEST_DATA_DIR;
const std::string kScript = std::string(POLMERIA_E2E_DIR) + "/title_keys.input";

TEST(ProbeTest, TheSameSeedDataAndInputGiveTheSameDumpAndScreenshot) {
  std::string outputs[2][2];
  for (int i = 0; i < 2; ++i) {
    fs::path dump = Scratch("same" + std::to_string(i) + ".json");
    fs::path shot = Scratch("same" + std::to_string(i) + ".png");
    Result r = Polmeria(kData + " --headless --seed 12345 --frames 120 --input " + kScript +
                     " --set fadeActive=1 --dump " + dump.string() + " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    outputs[i][0] = Slurp(dump);
    outputs[i][1] = Slurp(shot);
  }
  EXPECT_FALSE(outputs[0][0].empty());
  EXPECT_EQ(outputs[0][1].substr(1, 3), "PNG");
  EXPECT_EQ(outputs[0][0], outputs[1][0]);
  EXPECT_EQ(outputs[0][1], outputs[1][1]);
}

TEST(ProbeTest, ScriptedKeysReachTheHoldCountersAndSetValuesHold) {
  fs::path dump = Scratch("keys.json");
  // Decide held on passes 3..10: on pass 10 it has been down 8 frames. The
  // game stands in scene 4, where no scene runs, so nothing acts on the keys
  // (on the title the Decide would continue a game) and the values set stay.
  std::ofstream(Scratch("keys.input")) << "# hold Decide\n3-10 z\n10 down+pad2\n";
  Result r = Polmeria(kData + " --headless --seed 1 --frames 10 --input " + Scratch("keys.input").string() +
                   " --set sceneState=4 --set titleCursor=1 --set \"productOnSale[5]=1\" --dump " +
                   dump.string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::string d = Slurp(dump);
  EXPECT_NE(d.find("\"holdDecide\": 8,"), std::string::npos) << d.substr(0, 400);
  EXPECT_NE(d.find("\"holdDown\": 1,"), std::string::npos);
  EXPECT_NE(d.find("\"holdCancel\": 1,"), std::string::npos);
  EXPECT_NE(d.find("\"titleCursor\": 1"), std::string::npos);
  EXPECT_NE(d.find("\"productOnSale\": [0,0,0,0,0,1,"), std::string::npos);
  EXPECT_NE(d.find("\"titleItems\": [\"はじめから\""), std::string::npos);
}

TEST(ProbeTest, ARecordedSessionReplaysToTheSameState) {
  fs::path rec = Scratch("session.input"), a = Scratch("played.json"), b = Scratch("replayed.json");
  Result first = Polmeria(kData + " --headless --seed 3 --frames 60 --input " + kScript + " --record " +
                       rec.string() + " --dump " + a.string());
  ASSERT_EQ(first.status, 0) << first.output;
  Result again = Polmeria(kData + " --headless --seed 3 --frames 60 --input " + rec.string() + " --dump " + b.string());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(Slurp(a), Slurp(b));
  EXPECT_NE(Slurp(rec).find("z"), std::string::npos) << Slurp(rec);
}

TEST(ProbeTest, MistakesAreReportedWithStatus2) {
  std::ofstream(Scratch("bad.input")) << "1 z\n\n2-x down\n";
  fs::remove(Scratch("script.fifo"));
  ASSERT_EQ(mkfifo(Scratch("script.fifo").c_str(), 0600), 0);
  {
    std::ofstream(Scratch("huge.input"));
    fs::resize_file(Scratch("huge.input"), 17 * 1024 * 1024);  // sparse: no disk used
  }
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--input " + Scratch("bad.input").string(), "line 3: bad pass range \"2-x\""},
      {"--input /no/such/script", "cannot read the input script"},
      // Read as data files are: nothing that would hold the run for ever.
      {"--input /dev/zero", "/dev/zero: cannot read the input script: is a device"},
      {"--input " + Scratch("script.fifo").string(), "cannot read the input script: is a pipe"},
      {"--input " + Scratch("huge.input").string(), "cannot read the input script: is too large"},
      // An empty name (an unset variable in a script) is no folder.
      {"--data ''", "--data was given an empty folder name"},
      {"--check ''", "--check was given an empty folder name"},
      {"--frames zero", "--frames takes a positive number"},
      {"--bogus", "unknown option \"--bogus\""},
      {"--set noSuchName=1", "unknown name \"noSuchName\""},
      // Files that cannot be written are the run's failure, not a remark.
      {"--dump /no/such/folder/state.json", "/no/such/folder/state.json: cannot write"},
      {"--screenshot /no/such/folder/last.png", "/no/such/folder/last.png: cannot write"},
      {"--record /no/such/folder/run.input", "/no/such/folder/run.input: cannot write"},
  };
  for (const Case& c : cases) {
    Result r = Polmeria(kData + " --headless --frames 1 " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// A run with no end of its own (no --frames) is stopped from outside, as
// timeout and Ctrl-C do: it ends at the next frame through the normal way
// out, its dump and recorded input written, with status 0.
TEST(ProbeTest, SigtermAndSigintEndARunWithItsFilesWritten) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    const fs::path dump = Scratch("stopped.json"), record = Scratch("stopped.input");
    fs::remove(dump);
    fs::remove(record);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      // The game's words on a stop are not this test's; without /dev/null
      // they go to the test's own output, which does no harm.
      if (std::freopen("/dev/null", "w", stderr) == nullptr) std::perror("/dev/null");
      execl(POLMERIA_BINARY, POLMERIA_BINARY, "--data", POLMERIA_TEST_DATA_DIR, "--headless", "--no-draw",
            "--seed", "1", "--dump", dump.c_str(), "--record", record.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // well into the frame loop
    ASSERT_EQ(kill(game, signal), 0);
    int status = 0;
    pid_t done = 0;
    const auto start = std::chrono::steady_clock::now();
    while ((done = waitpid(game, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
      kill(game, SIGKILL);
      waitpid(game, &status, 0);
      FAIL() << "the run went on after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(DumpLine(Slurp(dump), "sceneState"), "");
    EXPECT_TRUE(fs::exists(record));
  }
}

// A game in a window with no display to open it on ends at once with the
// reason and status 1, rather than running unseen or ending as if played.
TEST(ProbeTest, NoDisplayForTheWindowIsAnErrorWithAMessage) {
  const fs::path home = Scratch("no_display_home");
  Result r = RunShell("SDL_VIDEODRIVER=no_such_driver XDG_CONFIG_HOME=" + (home / "config").string() +
                      " XDG_STATE_HOME=" + (home / "state").string() + " " + POLMERIA_BINARY + " " + kData +
                      " --frames 5 2>&1");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot open a window"), std::string::npos) << r.output;
}

TEST(ProbeTest, AMissingStartupFileStopsTheGameWithAReason) {
  fs::path data = Scratch("no_memo");
  fs::remove_all(data);
  fs::copy(POLMERIA_TEST_DATA_DIR, data, fs::copy_options::recursive);
  fs::remove(data / "text" / "memo.txt");
  fs::path shot = Scratch("no_memo.png");
  Result r = Polmeria("--data " + data.string() + " --headless --frames 5 --screenshot " + shot.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("text/memo.txt"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(shot));  // it stopped before anything was drawn
}

TEST(ProbeTest, TheBuiltDataSetLoadsWithoutAComplaint) {
  Result r = Polmeria(kData + " --headless --frames 3");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
}

// The window back end under a virtual X server: it opens, runs its frames at
// 60 a second (not as fast as it can) and closes with status 0. Skipped where
// no virtual X server is installed.
TEST(ProbeTest, TheWindowRunsAtSixtyFramesASecondAndClosesCleanly) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The tests run with SDL's dummy video driver; this one needs the real one.
  // Under the sanitizers it runs without leak checking: the X11 video start
  // loads libdbus, whose bus connection lives as long as the process and
  // whose leak stacks name no library a suppression could match (the
  // headless tests keep leak checking for the game's own memory).
  // The player's own folders stay out of it: the window game reads its
  // settings and keeps its place there.
  fs::path home = Scratch("window_run_home");
  std::string command = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" "
                        "XDG_CONFIG_HOME=" + (home / "config").string() + " XDG_STATE_HOME=" +
                        (home / "state").string() + " "
                        "xvfb-run -a -s '-screen 0 800x600x24' " +
                        std::string(POLMERIA_BINARY) + " " + kData + " --frames 90 2>&1";
  auto start = std::chrono::steady_clock::now();
  Result r = RunShell(command);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_GE(seconds, 90 / 60.0 - 0.05) << "the frames were not paced";
}

}  // namespace
