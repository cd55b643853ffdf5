// The player's settings in the built game: the window game reads them (and
// writes the commented defaults on its first run), a scripted headless run
// never looks at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/probe_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string("--data ") + POLMERIA_TEST_DATA_DIR;

// The player's folders of one run, all inside a scratch folder.
std::string PlayerFolders(const fs::path& home) {
  return "HOME=" + home.string() + " XDG_CONFIG_HOME=" + (home / "config").string() +
         " XDG_STATE_HOME=" + (home / "state").string() + " XDG_DATA_HOME=" + (home / "data").string() +
         " XDG_PICTURES_DIR=" + (home / "pictures").string() + " ";
}

TEST(PlayerSettingsRunTest, AHeadlessRunNeitherReadsNorWritesThePlayersSettings) {
  fs::path home = Scratch("headless_home");
  fs::remove_all(home);
  fs::create_directories(home / "config" / "polmeria");
  // Settings that would change the run if they were read.
  std::ofstream(home / "config" / "polmeria" / "settings.ini") << "keys_decide = space\nbogus line\n";
  Result r = RunShell("env " + PlayerFolders(home) + POLMERIA_BINARY + " " + kData +
                      " --headless --frames 3 2>&1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");  // the bogus line was never looked at
  fs::remove_all(home / "config");
  r = RunShell("env " + PlayerFolders(home) + POLMERIA_BINARY + " " + kData + " --headless --frames 3 2>&1");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(fs::exists(home / "config")) << "a headless run wrote the player's settings";
  EXPECT_FALSE(fs::exists(home / "state"));
}

// Under a virtual X server: the first run writes the defaults and the
// window's place; a broken line is told with its line number, and the game
// still plays. Skipped where no virtual X server is installed.
TEST(PlayerSettingsRunTest, TheWindowGameWritesTheDefaultsAndStartsDespiteAMalformedLine) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path home = Scratch("window_home");
  fs::remove_all(home);
  const std::string window = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
                             PlayerFolders(home) + "xvfb-run -a -s '-screen 0 1024x768x24' " +
                             POLMERIA_BINARY + " " + kData + " --frames 20 2>&1";
  Result first = RunShell(window);
  EXPECT_EQ(first.status, 0) << first.output;
  // The window found the game's icon beside the program (icons/).
  EXPECT_EQ(first.output.find("icon"), std::string::npos) << first.output;
  fs::path settings = home / "config" / "polmeria" / "settings.ini";
  std::string written = Slurp(settings);
  EXPECT_NE(written.find("effects_volume = 100"), std::string::npos) << written;
  EXPECT_NE(Slurp(home / "state" / "polmeria" / "window.ini").find("width="), std::string::npos);

  std::ofstream(settings, std::ios::app) << "music_volume = very loud\n";
  int line = 1;
  for (char c : written) line += c == '\n';
  Result second = RunShell(window);
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find(settings.string() + ": line " + std::to_string(line) + ": "),
            std::string::npos)
      << second.output;
}

}  // namespace
