// polmeria_bot: plays the game from a new game on the title to the credit
// roll (or to a chosen quest), headless, and reports how each quest went.
//
//   polmeria_bot [--data DIR] [--seed N] [--until-quest Q] [--table FILE]
//                [--record FILE] [--dump FILE] [--draw] [--max-frames N]
//
// The whole input is recorded; --record writes it as an input script that
// the game replays to the same state:
//   polmeria --data DIR --headless --seed N --input FILE --frames F --dump D
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "player.h"
#include "shell/frame_loop.h"
#include "shell/registry.h"
#include "shell/scene_check.h"
#include "shell/startup.h"
#include "shell/state_registry.h"
#include "view.h"

namespace bot {

void Fail(const std::string& what) {
  std::fprintf(stderr, "polmeria_bot: %s\n", what.c_str());
  std::exit(3);
}

}  // namespace bot

namespace {

const char kUsage[] =
    "usage: polmeria_bot [--data DIR] [--seed N] [--until-quest Q] [--table FILE]\n"
    "                    [--record FILE] [--dump FILE] [--draw] [--max-frames N]\n"
    "  --data DIR       the data folder (default: the build's data set)\n"
    "  --seed N         seed of the random numbers (default 1)\n"
    "  --until-quest Q  stop on the quest list once quest Q is cleared\n"
    "                   (default: play on to the credit roll)\n"
    "  --table FILE     write the table of quests there (default: standard output)\n"
    "  --record FILE    write the whole input as an input script, with the seed\n"
    "                   and the number of frames in its header\n"
    "  --dump FILE      write the game state at the end, as the probe's --dump does\n"
    "  --draw           draw every frame (by default frames run without pixel work)\n"
    "  --max-frames N   give up after N frames (default 3000000)\n";

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "polmeria_bot: %s: cannot write\n", path.c_str());
  return static_cast<bool>(out);
}

std::string Table(const std::vector<bot::QuestRecord>& records) {
  std::string t =
      "| quest | days used / limit | sales / target | deliveries / needed | cleared | money after | NP after |\n"
      "|---|---|---|---|---|---|---|\n";
  char line[256];
  for (const bot::QuestRecord& r : records) {
    std::snprintf(line, sizeof line, "| %d | %d / %d | %d / %d | %d / %d | %s | %d | %d |\n", r.quest,
                  r.daysUsed, r.dayLimit, r.sales, r.target, r.delivered, r.needed,
                  r.cleared ? "yes" : "no", r.moneyAfter, r.npAfter);
    t += line;
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = POLMERIA_DATA_DIR, tableFile, recordFile, dumpFile;
  uint32_t seed = 1;
  int untilQuest = -1;
  bool draw = false;
  int64_t maxFrames = 3000000;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "polmeria_bot: %s needs a value\n%s", arg.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](const std::string& text) -> long long {
      char* end = nullptr;
      long long n = std::strtoll(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || n < 0) {
        std::fprintf(stderr, "polmeria_bot: %s takes a number\n%s", arg.c_str(), kUsage);
        std::exit(2);
      }
      return n;
    };
    if (arg == "--data") dataDir = value();
    else if (arg == "--seed") seed = static_cast<uint32_t>(number(value()));
    else if (arg == "--until-quest") untilQuest = static_cast<int>(number(value()));
    else if (arg == "--table") tableFile = Absolute(value());
    else if (arg == "--record") recordFile = Absolute(value());
    else if (arg == "--dump") dumpFile = Absolute(value());
    else if (arg == "--draw") draw = true;
    else if (arg == "--max-frames") maxFrames = number(value());
    else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "polmeria_bot: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (chdir(dataDir.c_str()) != 0) {
    std::fprintf(stderr, "polmeria_bot: %s: cannot use as the data folder\n", dataDir.c_str());
    return 1;
  }

  // The same start as the probe's headless run, so that the recorded input
  // replays there to the same state.
  SetBackend(std::make_unique<HeadlessBackend>(draw));
  FixRandomSeed(seed);
  SetInputScript({});
  SetInputRecording(true);
  RegisterAllState();
  if (int status = StartUp(); status != 0) return status;

  bot::Player player(bot::PlayerGoal{untilQuest});
  SetLiveInput([&player](int64_t pass) { return player.Next(pass); });
  // The whole game is watched for scenes with another scene's story, music
  // or lines; every breach is printed as it happens.
  SceneCheck sceneCheck;
  StartSceneCheck(&sceneCheck);
  const auto observe = PrintingSceneCheck(&sceneCheck, "polmeria_bot");
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  while (!player.Finished() && frames < maxFrames) {
    RunFrameLoop(1);
    ++frames;
    observe(frames);
  }
  SetLiveInput(nullptr);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  bool done = player.Finished() && !player.Stuck();
  std::fprintf(stderr, "polmeria_bot: %s after %lld frames (%.1f s)\n",
               player.Finished() ? player.Why().c_str() : "gave up", static_cast<long long>(frames),
               seconds);
  FinishSceneCheck(sceneCheck, "polmeria_bot");
  if (!dumpFile.empty()) Write(dumpFile, WriteJson(state::DumpAll(), 0) + "\n");
  if (!recordFile.empty()) {
    std::string header = "# polmeria_bot, seed " + std::to_string(seed) + ", " + std::to_string(frames) +
                         " frames: replay with --seed " + std::to_string(seed) + " --frames " +
                         std::to_string(frames) + "\n";
    Write(recordFile, header + FormatInputScript(RecordedInput()));
  }
  std::string table = Table(player.Records());
  if (tableFile.empty()) std::fputs(table.c_str(), stdout);
  else Write(tableFile, table);
  ShutDown();
  return done ? 0 : 4;
}
