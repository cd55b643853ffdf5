/*
 * Turns the command line into ProbeOptions and runs the game from them. RunGame either checks a
 * data folder and returns at once, or does a full run. A full run reads the input script and makes
 * the output paths absolute, moves into the data folder and picks the headless or window back end.
 * It then applies the seed, the script and the recording, starts up, and applies --new-game and
 * each --set. Finally it runs the frames, writes the dump, screenshot and recording, and shuts
 * down. The order matters: everything named on the command line is resolved before chdir, since
 * every later data path is relative.
 */
#include "shell/probe.h"

#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/input_script.h"
#include "platform/window_backend.h"
#include "menu/data_tables.h"
#include "shell/checker.h"
#include "shell/frame_loop.h"
#include "shell/registry.h"
#include "shell/startup.h"
#include "shell/state_registry.h"

const char kUsage[] =
    "usage: polmeria [--data DIR] [--headless [--no-draw]] [--seed N] [--frames N]\n"
    "                [--input FILE] [--record FILE] [--new-game] [--set NAME=VALUE]...\n"
    "                [--dump FILE] [--screenshot FILE]\n"
    "       polmeria --check [DIR]   check a data folder (default: the game's) and list what is wrong\n"
    "  --no-draw  headless frames without drawing any pixels (every rule still runs;\n"
    "             a screenshot then shows nothing)\n";

namespace {

// Accepts only plain decimal digits, with no sign, spaces or empty text, and fails for values
// above max. For example, "4294967296" against UINT32_MAX parses but returns false.
bool ParseNumber(const std::string& text, int64_t max, int64_t* out) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *out = std::stoll(text);
  return *out <= max;
}

// A path given on the command line, made absolute before the game moves
// into its data folder.
std::string Absolute(const std::string& path) {
  // Empty and already absolute paths come back unchanged. If the working directory cannot be read,
  // the relative path is kept as it is.
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// Returns false only when the file cannot be opened; the bytes are read unchanged in binary mode.
bool ReadWholeFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  // The stream is checked after close() so that failures while flushing on close also count as a
  // failed write.
  if (!out) std::fprintf(stderr, "polmeria: %s: cannot write\n", path.c_str());
  return static_cast<bool>(out);
}

// The base path from SDL is released with SDL_free. When SDL gives none, the result is the
// relative "data", taken from the current directory.
std::string DefaultDataDir() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir + "data";
}

}  // namespace

bool ParseProbeOptions(int argc, char** argv, ProbeOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as this option's value and advances i, so the main loop does not
    // read that value again as an option.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o->headless = true;
    } else if (arg == "--no-draw") {
      o->noDraw = true;
    } else if (arg == "--new-game") {
      o->newGame = true;
    } else if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--check") {
      o->check = true;
      // The folder after --check is optional: the next argument is taken only when it does not
      // start with '-'.
      if (i + 1 < argc && argv[i + 1][0] != '-') o->checkDir = argv[++i];
    } else if (arg == "--data") {
      if (!value(&o->dataDir)) return false;
    } else if (arg == "--seed") {
      int64_t n;
      if (!value(&v)) return false;
      // The comma expression sets the error text and then returns false.
      if (!ParseNumber(v, UINT32_MAX, &n)) return *error = "--seed takes a number from 0 to 4294967295", false;
      o->seed = static_cast<uint32_t>(n);
    } else if (arg == "--frames") {
      if (!value(&v)) return false;
      // --frames must be between 1 and INT64_MAX/2; "0" parses but is rejected.
      if (!ParseNumber(v, INT64_MAX / 2, &o->frames) || o->frames < 1)
        return *error = "--frames takes a positive number", false;
    } else if (arg == "--input") {
      if (!value(&o->inputFile)) return false;
    } else if (arg == "--record") {
      if (!value(&o->recordFile)) return false;
    } else if (arg == "--dump") {
      if (!value(&o->dumpFile)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&o->screenshotFile)) return false;
    } else if (arg == "--set") {
      if (!value(&v)) return false;
      // --set may be given many times; the assignments are kept in order and applied after
      // startup.
      o->sets.push_back(v);
    } else {
      *error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  // This is checked after the loop so the two options may come in either order.
  if (o->noDraw && !o->headless) {
    *error = "--no-draw needs --headless";
    return false;
  }
  return true;
}

int RunGame(const ProbeOptions& o) {
  // The folder named after --check wins, then --data, then the game's default folder.
  if (o.check)
    return CheckDataFolder(!o.checkDir.empty() ? o.checkDir : !o.dataDir.empty() ? o.dataDir : DefaultDataDir(), stdout);
  // Everything given on the command line is read or fixed before the game
  // moves into its data folder, where every data path is relative.
  std::vector<InputSpan> script;
  if (!o.inputFile.empty()) {
    std::string text, error;
    if (!ReadWholeFile(o.inputFile, &text)) {
      std::fprintf(stderr, "polmeria: %s: cannot read the input script\n", o.inputFile.c_str());
      return 2;
    }
    if (!ParseInputScript(text, &script, &error)) {
      std::fprintf(stderr, "polmeria: %s: %s\n", o.inputFile.c_str(), error.c_str());
      return 2;
    }
  }
  // These become absolute now, because the chdir below changes what a relative path points to.
  std::string recordFile = Absolute(o.recordFile), dumpFile = Absolute(o.dumpFile),
              screenshotFile = Absolute(o.screenshotFile);
  std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  if (chdir(dataDir.c_str()) != 0) {
    std::fprintf(stderr, "polmeria: %s: cannot use as the data folder\n", dataDir.c_str());
    return 1;
  }

  if (o.headless) SetBackend(std::make_unique<HeadlessBackend>(!o.noDraw));
  else SetBackend(std::make_unique<WindowBackend>());
  if (o.seed) FixRandomSeed(*o.seed);
  SetInputScript(std::move(script));
  SetInputRecording(!recordFile.empty());
  RegisterAllState();

  int status = StartUp();
  if (status != 0) return status;
  // The reset comes before the --set assignments, so they apply on top of the fresh game.
  if (o.newGame) NewGameReset();
  for (const std::string& assignment : o.sets) {
    std::string error;
    if (!state::Set(assignment, &error)) {
      std::fprintf(stderr, "polmeria: --set %s\n", error.c_str());
      // Startup has already run here, so it is undone before returning.
      ShutDown();
      return 2;
    }
  }

  RunFrameLoop(o.frames);

  // What the caller asked to be written is the run's result: a file that
  // cannot be written fails the run (each is still tried).
  bool written = true;
  // The &= lets each output still be tried after an earlier one fails.
  if (!dumpFile.empty()) written &= WriteWholeFile(dumpFile, WriteJson(state::DumpAll(), 0) + "\n");
  if (!screenshotFile.empty()) written &= CurrentBackend().SaveScreenshot(screenshotFile);
  if (!recordFile.empty()) written &= WriteWholeFile(recordFile, FormatInputScript(RecordedInput()));
  ShutDown();
  // Exit codes: 0 for success, 2 for bad options, scripts, --set values or unwritten outputs, and
  // 1 when the data folder cannot be entered.
  return written ? 0 : 2;
}
