// polmeria_bot: plays the game from a new game on the title to the credit
// roll (or to a chosen quest), headless, and reports how each quest went.
//
//   polmeria_bot [--data DIR] [--seed N] [--until-quest Q] [--table FILE]
//                [--record FILE] [--dump FILE] [--draw] [--max-frames N]
//   polmeria_bot --seeds FIRST-LAST [--jobs N] [--report FILE] [--data DIR]
//                [--until-quest Q] [--max-frames N]
//
// With --seeds it plays one whole game a seed, several at once in processes
// of their own, and writes the balance report (see report.h).
//
// The whole input is recorded; --record writes it as an input script that
// the game replays to the same state:
//   polmeria --data DIR --headless --seed N --input FILE --frames F --dump D
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/frame_loop.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"
#include "app/scene_check.h"
#include "app/startup.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "player.h"
#include "report.h"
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
    "  --max-frames N   give up after N frames (default 3000000)\n"
    "  --seeds A-B      play every seed from A to B, side by side, and write the\n"
    "                   balance report (a Markdown table)\n"
    "  --jobs N         games played at once with --seeds (default: the cores)\n"
    "  --report FILE    write the balance report there (default: standard output)\n";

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
      "| quest | days used / limit | sales / target | deliveries / needed | cleared | money after | NP after | "
      "popularity |\n"
      "|---|---|---|---|---|---|---|---|\n";
  char line[256];
  for (const bot::QuestRecord& r : records) {
    std::snprintf(line, sizeof line, "| %d | %d / %d | %d / %d | %d / %d | %s | %d | %d | %d |\n", r.quest,
                  r.daysUsed, r.dayLimit, r.sales, r.target, r.delivered, r.needed, r.cleared ? "yes" : "no",
                  r.moneyAfter, r.npAfter, r.popularity);
    t += line;
  }
  return t;
}

struct Options {
  std::string dataDir = POLMERIA_DATA_DIR, tableFile, recordFile, dumpFile, reportFile;
  uint32_t seed = 1, firstSeed = 0, lastSeed = 0;
  bool seeds = false;
  int untilQuest = -1;
  bool draw = false;
  int64_t maxFrames = 3000000;
  long jobs = 0;
};

// One game on one seed, from the title to the goal; the game is started and
// shut down here. Writes the --record and --dump files when asked.
bot::SeedRun PlayOneSeed(const Options& o, uint32_t seed) {
  bot::SeedRun run;
  run.seed = seed;
  // The same start as the probe's headless run, so that the recorded input
  // replays there to the same state.
  SetBackend(std::make_unique<HeadlessBackend>(o.draw));
  FixRandomSeed(seed);
  SetInputScript({});
  SetInputRecording(true);
  RegisterAllState();
  if (int status = StartUp(); status != 0) std::exit(status);

  bot::Player player(bot::PlayerGoal{o.untilQuest});
  SetLiveInput([&player](int64_t pass) { return player.Next(pass); });
  // The whole game is watched for scenes with another scene's story, music
  // or lines; every breach is printed as it happens.
  SceneCheck sceneCheck;
  StartSceneCheck(&sceneCheck);
  const auto observe = PrintingSceneCheck(&sceneCheck, "polmeria_bot");
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  while (!player.Finished() && frames < o.maxFrames) {
    RunFrameLoop(1);
    ++frames;
    observe(frames);
  }
  SetLiveInput(nullptr);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  run.frames = frames;
  run.finished = player.Finished();
  run.stuck = player.Stuck();
  run.why = player.Finished() ? player.Why() : "gave up";
  run.records = player.Records();
  std::fprintf(stderr, "polmeria_bot: %s after %lld frames (%.1f s)\n", run.why.c_str(),
               static_cast<long long>(frames), seconds);
  run.breaches = static_cast<int>(FinishSceneCheck(sceneCheck, "polmeria_bot"));
  if (!o.dumpFile.empty()) Write(o.dumpFile, WriteJson(state::DumpAll(), 0) + "\n");
  if (!o.recordFile.empty()) {
    std::string header = "# polmeria_bot, seed " + std::to_string(seed) + ", " + std::to_string(frames) +
                         " frames: replay with --seed " + std::to_string(seed) + " --frames " +
                         std::to_string(frames) + "\n";
    Write(o.recordFile, header + FormatInputScript(RecordedInput()));
  }
  ShutDown();
  return run;
}

// The balance report: every seed of the range played in a process of its
// own, at most `jobs` at once; each child leaves its run in an unnamed file
// that the parent reads once the child has gone, with the child's CPU time.
int PlaySeeds(const Options& o) {
  long jobs = o.jobs > 0 ? o.jobs : std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
  struct Child {
    uint32_t seed;
    std::FILE* file;
  };
  std::map<pid_t, Child> running;
  std::vector<bot::SeedRun> runs;
  bool allDone = true;
  uint64_t next = o.firstSeed;
  auto collect = [&]() {
    int status = 0;
    struct rusage usage {};
    pid_t pid = wait4(-1, &status, 0, &usage);
    if (pid < 0) bot::Fail("lost a child process");
    auto it = running.find(pid);
    if (it == running.end()) return;
    Child child = it->second;
    running.erase(it);
    std::string text;
    std::rewind(child.file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, child.file)) > 0;) text.append(buffer, n);
    std::fclose(child.file);
    bot::SeedRun run;
    run.seed = child.seed;
    if (!WIFEXITED(status) || !bot::ParseRun(text, &run)) {
      run.why = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : "ended without a record";
      run.finished = false;
    }
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    bool done = run.finished && !run.stuck && run.breaches == 0;
    allDone = allDone && done;
    std::fprintf(stderr, "polmeria_bot: seed %u: %s, %.1f s of CPU\n", run.seed, run.why.c_str(), run.cpuSeconds);
    runs.push_back(run);
  };
  while (next <= o.lastSeed || !running.empty()) {
    if (next <= o.lastSeed && static_cast<long>(running.size()) < jobs) {
      uint32_t seed = static_cast<uint32_t>(next++);
      std::FILE* file = std::tmpfile();
      if (!file) bot::Fail("cannot make a temporary file for seed " + std::to_string(seed));
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid < 0) bot::Fail("cannot start a process for seed " + std::to_string(seed));
      if (pid == 0) {
        // The child's own words would mix with the others': only the
        // report speaks. Its run goes to the shared file.
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet) _exit(1);
        std::string text = bot::SerializeRun(PlayOneSeed(o, seed));
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
        _exit(0);
      }
      running[pid] = Child{seed, file};
      continue;
    }
    collect();
  }
  std::sort(runs.begin(), runs.end(), [](const bot::SeedRun& a, const bot::SeedRun& b) { return a.seed < b.seed; });
  std::string report = "# Balance report: seeds " + std::to_string(o.firstSeed) + "-" +
                       std::to_string(o.lastSeed) + "\n\n" + bot::BalanceReport(runs);
  if (o.reportFile.empty()) std::fputs(report.c_str(), stdout);
  else if (!Write(o.reportFile, report)) return 1;
  return allDone ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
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
    if (arg == "--data") o.dataDir = value();
    else if (arg == "--seed") o.seed = static_cast<uint32_t>(number(value()));
    else if (arg == "--until-quest") o.untilQuest = static_cast<int>(number(value()));
    else if (arg == "--table") o.tableFile = Absolute(value());
    else if (arg == "--record") o.recordFile = Absolute(value());
    else if (arg == "--dump") o.dumpFile = Absolute(value());
    else if (arg == "--draw") o.draw = true;
    else if (arg == "--max-frames") o.maxFrames = number(value());
    else if (arg == "--jobs") o.jobs = static_cast<long>(number(value()));
    else if (arg == "--report") o.reportFile = Absolute(value());
    else if (arg == "--seeds") {
      o.seeds = true;
      if (!bot::ParseSeedRange(value(), &o.firstSeed, &o.lastSeed)) {
        std::fprintf(stderr, "polmeria_bot: --seeds takes a seed or a range FIRST-LAST\n%s", kUsage);
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "polmeria_bot: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (o.seeds && (!o.tableFile.empty() || !o.recordFile.empty() || !o.dumpFile.empty())) {
    std::fprintf(stderr, "polmeria_bot: --seeds writes a report; --table, --record and --dump are for one seed\n");
    return 2;
  }
  if (chdir(o.dataDir.c_str()) != 0) {
    std::fprintf(stderr, "polmeria_bot: %s: cannot use as the data folder\n", o.dataDir.c_str());
    return 1;
  }
  if (o.seeds) return PlaySeeds(o);

  bot::SeedRun run = PlayOneSeed(o, o.seed);
  std::string table = Table(run.records);
  if (o.tableFile.empty()) std::fputs(table.c_str(), stdout);
  else Write(o.tableFile, table);
  return run.finished && !run.stuck ? 0 : 4;
}
