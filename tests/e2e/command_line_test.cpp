// The command line's manners: --help lists every option the program takes,
// one line each, the manual page lists the same ones, --version prints the
// project's version, and a mistake names itself and exits 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace {

// "--data DIR" and such: each option line of --help, by its option.
std::map<std::string, std::string> HelpOptions(const std::string& help) {
  std::map<std::string, std::string> options;
  std::istringstream in(help);
  std::string line;
  const std::regex option(R"(^  (--[a-z-]+)(, -[a-z])?( \[?[A-Z=]+\]?)?  +\S)");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, option)) options[m[1]] = m[3].str().empty() ? "" : m[3].str().substr(1);
  return options;
}

TEST(CommandLineTest, HelpListsEveryOptionOnceAndTheProbeOnesUnderTheirHeading) {
  Result r = RunShell(std::string(POLMERIA_BINARY) + " --help 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  const auto options = HelpOptions(r.output);
  for (const char* name : {"--data", "--replay", "--help", "--version", "--headless", "--no-draw", "--seed",
                           "--frames", "--input", "--record", "--new-game", "--set", "--dump", "--screenshot",
                           "--crash-at-frame", "--check"})
    EXPECT_EQ(options.count(name), 1u) << name << "\n" << r.output;
  const size_t probe = r.output.find("Probe options");
  ASSERT_NE(probe, std::string::npos);
  for (const char* name : {"--headless", "--seed", "--dump", "--crash-at-frame"})
    EXPECT_GT(r.output.find("  " + std::string(name) + " "), probe) << name;
  for (const char* name : {"--data", "--replay", "--version", "--check"})
    EXPECT_LT(r.output.find("  " + std::string(name) + " "), probe) << name;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;

  // Every option it lists is one the program takes (whatever it then makes
  // of it alone: --version stops before anything runs).
  for (const auto& [name, value] : options) {
    std::string arg = value.empty() ? "" : value == "N" ? " 1" : value == "NAME=VALUE" ? " a=1" : " x";
    Result taken = Polmeria("--version " + name + arg);
    EXPECT_EQ(taken.output.find("unknown option"), std::string::npos) << name << ": " << taken.output;
  }
}

TEST(CommandLineTest, TheManualPageListsTheSameOptionsAsHelp) {
  Result r = RunShell(std::string(POLMERIA_BINARY) + " --help 2>/dev/null");
  std::set<std::string> help;
  for (const auto& [name, value] : HelpOptions(r.output)) help.insert(name);

  // An option of the page is the first word after a .TP, set in bold.
  std::istringstream page(Slurp(POLMERIA_SOURCE_DIR "/install/polmeria.6.in"));
  std::set<std::string> manual;
  std::string line;
  bool tagged = false;
  const std::regex option(R"(^\.B[IR]? (\\-\\-[a-z\\-]+))");
  std::smatch m;
  while (std::getline(page, line)) {
    if (tagged && std::regex_search(line, m, option))
      manual.insert(std::regex_replace(m[1].str(), std::regex(R"(\\-)"), "-"));
    tagged = line == ".TP";
  }
  EXPECT_EQ(manual, help);
}

// A player who reads --help or the manual page learns the keys the window
// itself answers (F12, M) and where the game keeps what it writes for them.
TEST(CommandLineTest, HelpAndTheManualPageTellTheKeysAndWhereSettingsAreKept) {
  Result r = RunShell(std::string(POLMERIA_BINARY) + " --help 2>/dev/null");
  const size_t keys = r.output.find("\nKeys:");
  ASSERT_NE(keys, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("  --", keys), std::string::npos) << "the keys are not the help's last part";
  for (const char* word : {"F11", "F12", "M:", "$XDG_PICTURES_DIR", "settings.ini", "$XDG_CONFIG_HOME/polmeria",
                           "window.ini", "$XDG_STATE_HOME/polmeria"})
    EXPECT_NE(r.output.find(word, keys), std::string::npos) << word;

  // The page's sections, each up to the next .SH.
  const std::string page = Slurp(POLMERIA_SOURCE_DIR "/install/polmeria.6.in");
  auto section = [&](const std::string& name) {
    const size_t start = page.find(".SH " + name + "\n");
    return start == std::string::npos ? std::string() : page.substr(start, page.find("\n.SH ", start + 1) - start);
  };
  std::string description = section("DESCRIPTION");
  const std::string files = section("FILES");
  std::replace(description.begin(), description.end(), '\n', ' ');
  for (const char* word : {"F12 keeps the picture on screen", " M switches the sound off and on"})
    EXPECT_NE(description.find(word), std::string::npos) << word;
  for (const char* word : {"settings.ini", "window.ini", "polmeria_YYYY\\-MM\\-DD_HH\\-MM\\-SS.png",
                           "$XDG_PICTURES_DIR"})
    EXPECT_NE(files.find(word), std::string::npos) << word;
}

TEST(CommandLineTest, VersionPrintsTheProjectsVersion) {
  Result r = RunShell(std::string(POLMERIA_BINARY) + " --version 2>&1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "polmeria " POLMERIA_EXPECTED_VERSION "\n");
}

TEST(CommandLineTest, AMistakeNamesItselfAndExitsWith2) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--fly", "unknown option \"--fly\""},
      {"-x", "unknown option \"-x\""},
      {"--seed", "--seed needs a value"},
      {"--crash-at-frame 0", "--crash-at-frame takes a positive number"},
      {"--replay r.input --seed 3", "--replay brings its own seed and input"},
  };
  for (const Case& c : cases) {
    Result r = Polmeria(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
  }
}

// No data folder to play from: every place looked is named, with --data,
// in a window (where an error box says the same) as well as headless.
TEST(CommandLineTest, NoDataFolderNamesEveryPlaceLookedAndTheDataOption) {
  namespace fs = std::filesystem;
  // The program alone in a folder: nothing beside it, nothing installed.
  const fs::path alone = Scratch("alone") / "bin";
  fs::remove_all(alone.parent_path());
  fs::create_directories(alone);
  fs::copy_file(POLMERIA_BINARY, alone / "polmeria");
  const std::string program = (alone / "polmeria").string();
  const fs::path home = Scratch("alone_home");
  const std::string env = "HOME=" + home.string() + " XDG_CONFIG_HOME=" + (home / "config").string() +
                          " XDG_STATE_HOME=" + (home / "state").string() + " ";
  struct Case {
    std::string args;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"", {"No data folder was found", (alone / "data").string(),
            (alone.parent_path() / "share" / "polmeria").string(), "--data DIR"}},
      {"--headless", {"No data folder was found", (alone / "data").string(), "--data DIR"}},
      {"--data /no/such/folder", {"/no/such/folder", "--data DIR"}},
  };
  for (const Case& c : cases) {
    Result r = RunShell(env + program + " " + c.args + " --frames 1 2>&1");
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.output;
    for (const std::string& part : c.says)
      EXPECT_NE(r.output.find(part), std::string::npos) << c.args << " should say " << part << ": " << r.output;
  }
}

}  // namespace
