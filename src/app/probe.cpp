#include "app/probe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/checker.h"
#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"
#include "app/replay_report.h"
#include "app/scene_check.h"
#include "app/startup.h"
#include "app/version.h"
#include "core/settings.h"
#include "core/tables/data_tables.h"
#include "platform/backend.h"
#include "platform/browser.h"
#include "platform/data_language.h"
#include "platform/headless_backend.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/sjis.h"
#include "platform/stop_signal.h"
#include "platform/user_folders.h"
#include "platform/window_backend.h"
#include "title/save_folder.h"

const char kUsage[] =
    "usage: polmeria [OPTION]...\n"
    "Run a confectionery factory, one day at a time.\n"
    "\n"
    "Options:\n"
    "  --data DIR          play from the data folder DIR (default: data/ beside the program,\n"
    "                      else ../share/polmeria from the program's folder)\n"
    "  --lang CODE         play in the language CODE: ja (Japanese) or en (English), or any\n"
    "                      other the data set holds (default: the language setting, else\n"
    "                      the locale, LC_ALL, LC_MESSAGES or LANG: ja* plays in Japanese,\n"
    "                      anything else in English; headless runs play in Japanese)\n"
    "  --replay FILE       play a replay file again (its seed, input and language) to where\n"
    "                      it ended\n"
    "  --help, -h          print this help and exit\n"
    "  --version           print the version and exit\n"
    "  --check [DIR]       look over a data folder (default: --data, else the game's own)\n"
    "                      and list what is wrong by file and line; exit status 1 if any,\n"
    "                      2 if the game cannot start with the folder at all\n"
    "\n"
    "Probe options (scripted runs for tests, bug reports and reviews):\n"
    "  --headless          no window and no sound device; frames run back to back\n"
    "  --no-draw           with --headless: paint no pixels (every rule still runs)\n"
    "  --seed N            seed the random numbers with N (0..4294967295), not the clock\n"
    "  --frames N          leave after N frames\n"
    "  --input FILE        hold down the keys of an input script\n"
    "  --record FILE       write this run's input as an input script\n"
    "  --new-game          start a new game after start-up, as the title's first entry does\n"
    "  --set NAME=VALUE    set a value of the game state before the first frame (repeatable)\n"
    "  --dump FILE         at exit, write the whole game state as one JSON object\n"
    "  --screenshot FILE   at exit, write the last frame as an 800 x 600 PNG\n"
    "  --crash-at-frame N  crash on purpose after N frames (tries the replay file of a crash)\n"
    "  --scene-check       note every frame where a scene has another scene's story file,\n"
    "                      music or lines on screen; exit status 3 if any\n"
    "\n"
    "Saves go to savedata.dat in the data folder when the game may write there,\n"
    "else to $XDG_DATA_HOME/polmeria (~/.local/share/polmeria); so do replay files.\n"
    "Exit status: 0; 1 when the data folder cannot be used or no window can be\n"
    "opened; 2 for a mistake in the options or their files; 3 when the scene check\n"
    "found a breach. Ctrl-C (SIGINT) and SIGTERM end any run at the next frame the\n"
    "normal way, writing its --dump, --screenshot and --record files.\n"
    "\n"
    "Keys: arrows walk and move cursors, Z decides, X cancels, C shows the carried\n"
    "items, A gives command inputs; a game pad works as well. F11 or Alt+Enter: full\n"
    "screen. F12: a screenshot into $XDG_PICTURES_DIR, else ~/Pictures, else\n"
    "~/.local/share/polmeria. M: sound off and on (kept as mute in the settings).\n"
    "Settings (language, volumes, window size, keys) are kept in settings.ini in\n"
    "$XDG_CONFIG_HOME/polmeria (~/.config/polmeria), written on the first start in\n"
    "a window; the window's size and place in window.ini in $XDG_STATE_HOME/polmeria\n"
    "(~/.local/state/polmeria).\n";

namespace {

bool ParseNumber(const std::string& text, int64_t max, int64_t* out) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *out = std::stoll(text);
  return *out <= max;
}

// A path given on the command line, made absolute before the game moves
// into its data folder.
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// An input script or a replay is read as a data file is: only a regular
// file (a FIFO or /dev/zero would hold the game for ever), and no larger
// than a text file of the game's may be.
bool ReadWholeFile(const std::string& path, std::string* out, std::string* why) {
  std::vector<uint8_t> bytes;
  if (ReadRegularFile(path, TEXT_FILE_LIMIT, LongFile::Refuse, bytes, *why) != FileRead::Read) return false;
  out->assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "polmeria: %s: cannot write\n", path.c_str());
  return static_cast<bool>(out);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The data set when none is named: data/ beside the program (a build
// folder), else where an install puts it, ../share/polmeria from the
// program's own folder (its real path, whatever link started it).
struct DataSet {
  std::string folder;
  bool installed = false;
  std::vector<std::string> looked;  // every folder tried, to name when none will do
};
DataSet DefaultDataSet() {
  const std::string base = ProgramFolder();
  const std::string beside = base + "data";
  const std::string installed = std::filesystem::path(base + "../share/polmeria").lexically_normal().string();
  const std::vector<std::string> looked = {beside, installed};
  if (IsFolder(beside) || !IsFolder(installed)) return {beside, false, looked};
  return {installed, true, looked};
}

// No data folder to play from: said on standard error and, for a game in a
// window, in an error box, since a player who started it from a menu sees no
// terminal.
void ReportNoDataFolder(const DataSet& data, bool named, bool window) {
  std::string message = named ? "The data folder given with --data cannot be used:\n"
                              : "No data folder was found. The game looked in:\n";
  for (const std::string& place : data.looked) message += "  " + place + "\n";
  message += named ? "Name a folder that holds the game's data (text/, picture/, sound/ ...) with --data DIR."
                   : "Start it with --data DIR to name the folder that holds the game's data.";
  std::fprintf(stderr, "polmeria: %s\n", message.c_str());
  if (window) ShowErrorBox(ShiftJisToUtf8(GameTitle()), message);
}

}  // namespace

bool ParseProbeOptions(int argc, char** argv, ProbeOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
    } else if (arg == "--scene-check") {
      o->sceneCheck = true;
    } else if (arg == "--new-game") {
      o->newGame = true;
    } else if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else if (arg == "--replay") {
      if (!value(&o->replayFile)) return false;
    } else if (arg == "--crash-at-frame") {
      if (!value(&v)) return false;
      if (!ParseNumber(v, INT64_MAX / 2, &o->crashAtFrame) || o->crashAtFrame < 1)
        return *error = "--crash-at-frame takes a positive number", false;
    } else if (arg == "--check") {
      o->check = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        o->checkDir = argv[++i];
        // An empty name (an unset shell variable) is a mistake, not a wish
        // for the game's own data folder.
        if (o->checkDir.empty()) return *error = "--check was given an empty folder name", false;
      }
    } else if (arg == "--data") {
      if (!value(&o->dataDir)) return false;
      if (o->dataDir.empty()) return *error = "--data was given an empty folder name", false;
    } else if (arg == "--lang") {
      if (!value(&o->language)) return false;
      if (!IsLanguageCode(o->language))
        return *error = "--lang takes a language code of two or three small letters (ja, en), not \"" +
                        o->language + "\"", false;
    } else if (arg == "--seed") {
      int64_t n;
      if (!value(&v)) return false;
      if (!ParseNumber(v, UINT32_MAX, &n)) return *error = "--seed takes a number from 0 to 4294967295", false;
      o->seed = static_cast<uint32_t>(n);
    } else if (arg == "--frames") {
      if (!value(&v)) return false;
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
      o->sets.push_back(v);
    } else {
      *error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  if (o->noDraw && !o->headless) {
    *error = "--no-draw needs --headless";
    return false;
  }
  if (!o->replayFile.empty() && (o->seed || !o->inputFile.empty())) {
    *error = "--replay brings its own seed and input: it takes neither --seed nor --input";
    return false;
  }
  return true;
}

int RunGame(const ProbeOptions& o) {
  // Before the platform starts, which would take these signals for itself.
  CatchStopSignals();
  if (o.check)
    return CheckDataFolder(!o.checkDir.empty() ? o.checkDir : !o.dataDir.empty() ? o.dataDir : DefaultDataSet().folder, stdout);
  // Everything given on the command line is read or fixed before the game
  // moves into its data folder, where every data path is relative.
  std::vector<InputSpan> script;
  std::optional<uint32_t> seed = o.seed;
  std::optional<LanguageChoice> commandLine, setting;
  if (!o.language.empty()) commandLine = LanguageChoice{o.language, "--lang " + o.language};
  int64_t frames = o.frames;
  const std::string& inputFile = o.replayFile.empty() ? o.inputFile : o.replayFile;
  if (!inputFile.empty()) {
    std::string text, error;
    if (!ReadWholeFile(inputFile, &text, &error)) {
      std::fprintf(stderr, "polmeria: %s: cannot read the %s: %s\n", inputFile.c_str(),
                   o.replayFile.empty() ? "input script" : "replay", error.c_str());
      return 2;
    }
    if (!ParseInputScript(text, &script, &error)) {
      std::fprintf(stderr, "polmeria: %s: %s\n", inputFile.c_str(), error.c_str());
      return 2;
    }
    // A replay plays its session's input on its seed up to where it ended.
    if (!o.replayFile.empty()) {
      ReplayHeader header;
      if (!ReadReplayHeader(text, &header, &error)) {
        std::fprintf(stderr, "polmeria: %s: %s\n", inputFile.c_str(), error.c_str());
        return 2;
      }
      if (header.format != REPLAY_FORMAT) {
        std::fprintf(stderr,
                     "polmeria: %s: refused: a replay of format %d (made by version %s), and this game "
                     "plays format %d: its session would not play the same here\n",
                     inputFile.c_str(), header.format, header.version.empty() ? "unknown" : header.version.c_str(),
                     REPLAY_FORMAT);
        return 2;
      }
      if (header.version != kGameVersion)
        std::fprintf(stderr, "polmeria: %s: made by version %s, played by %s: it may not play the same\n",
                     inputFile.c_str(), header.version.c_str(), kGameVersion);
      seed = header.seed;
      if (frames == 0) frames = header.frames;
      // In the session's own language, unless --lang asks for another.
      if (!commandLine && !header.language.empty())
        commandLine = LanguageChoice{header.language, inputFile + ": # language " + header.language};
    }
  }
  std::string recordFile = Absolute(o.recordFile), dumpFile = Absolute(o.dumpFile),
              screenshotFile = Absolute(o.screenshotFile);
  DataSet data = o.dataDir.empty() ? DefaultDataSet() : DataSet{o.dataDir, false, {o.dataDir}};
  if (chdir(data.folder.c_str()) != 0) {
    ReportNoDataFolder(data, !o.dataDir.empty(), !o.headless);
    return 1;
  }
  SetSaveFolder(ChooseSaveFolder(FolderIsWritable("."), data.installed, UserDataFolder()));
  char here[PATH_MAX];
  ArmReplayReports(SaveFolder(), getcwd(here, sizeof here) ? here : data.folder);

  if (o.headless) {
    SetBackend(std::make_unique<HeadlessBackend>(!o.noDraw));
  } else {
    // Only the game in a window follows the player's own settings.
    auto window = std::make_unique<WindowBackend>();
    WindowBackend& w = *window;
    SetBackend(std::move(window));
    const std::string settingsFolder = UserConfigFolder();
    const PlayerSettings settings = LoadPlayerSettings(settingsFolder);
    ApplyWindowSettings(w, settings, settingsFolder);
    if (!settings.language.empty())
      setting = LanguageChoice{settings.language, settingsFolder + "/settings.ini: line " +
                                                      std::to_string(settings.languageLine)};
  }
  // A language may be in the packed archives only: they are opened with
  // the folder's key.
  SetArchiveKey(ArchiveKeySetting().c_str());
  SetDataLanguage(ChooseLanguage(commandLine, setting, o.headless, [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }));
  NoteReplayLanguage(DataLanguage());
  if (seed) FixRandomSeed(*seed);
  SetInputScript(std::move(script));
  // Every session keeps its input, for --record and for the replay file a
  // fatal error or a crash leaves.
  SetInputRecording(true);
  RegisterAllState();

  int status = StartUp();
  if (status != 0) return status;
  if (o.newGame) NewGameReset();
  for (const std::string& assignment : o.sets) {
    std::string error;
    if (!state::Set(assignment, &error)) {
      std::fprintf(stderr, "polmeria: --set %s\n", error.c_str());
      ShutDown();
      return 2;
    }
  }

  if (o.crashAtFrame > 0 && (frames == 0 || o.crashAtFrame < frames)) frames = o.crashAtFrame;
  // Held apart from this call: in a browser the frames run after it returns.
  auto sceneCheck = std::make_shared<SceneCheck>();
  if (o.sceneCheck) StartSceneCheck(sceneCheck.get());
  FrameLoop loop{frames, o.sceneCheck ? PrintingSceneCheck(sceneCheck.get(), "polmeria") : nullptr};
  // What is left once the frames are over; the run's exit status.
  auto finish = [o, sceneCheck, dumpFile, screenshotFile, recordFile]() {
    if (o.crashAtFrame > 0 && PresentedFrames() == o.crashAtFrame) std::raise(SIGSEGV);
    // What the caller asked to be written is the run's result: a file that
    // cannot be written fails the run (each is still tried).
    bool written = true;
    if (!dumpFile.empty()) written &= WriteWholeFile(dumpFile, WriteJson(state::DumpAll(), 0) + "\n");
    if (!screenshotFile.empty()) written &= CurrentBackend().SaveScreenshot(screenshotFile);
    if (!recordFile.empty()) written &= WriteWholeFile(recordFile, FormatInputScript(RecordedInput()));
    const bool breached = o.sceneCheck && FinishSceneCheck(*sceneCheck, "polmeria") > 0;
    ShutDown();
    return !written ? 2 : breached ? 3 : 0;
  };
#ifdef __EMSCRIPTEN__
  // The browser shows the frames: it calls for each, and for the rest of
  // the run after the last.
  RunFramesInBrowser([loop]() mutable { return RunFrameLoopTurn(loop); }, finish);
  return 0;
#else
  while (RunFrameLoopTurn(loop)) {
  }
  return finish();
#endif
}
