// polmeria_bench: the CPU a frame of each scene costs, measured in the game
// itself on the headless back end, next to what one full-screen 800 x 600
// copy costs in the same run; or, with --window, a tour of the same scenes in
// a real window at 60 frames a second (frame rate, late frames, CPU a frame).
// Both end with the process's peak resident memory, every scene visited.
//
//   polmeria_bench [--data DIR] [--lanes N] [--screenshots DIR] [benchmark options]
//   polmeria_bench [--data DIR] [--lanes N] --window SECONDS
//
// --lanes caps how many pixels a row blends at once (16, 8, 4 or 1), to see
// what a processor without the widest instructions would pay.
//
// The scenes are set up from the game's own state, as the probe's --set
// does. Each is timed twice: played on from there, frame after frame, and
// one frame drawn in full from the same state every time, so that a frame of
// the menu's slide stays a frame of the slide however many are timed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/registry/registry.h"
#include "app/startup.h"
#include "core/game.h"
#include "core/message_window.h"
#include "core/state/floor_state.h"
#include "core/tables/data_tables.h"
#include "days/story.h"
#include "menu/menu_dialogs.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/headless_backend.h"
#include "platform/input_script.h"
#include "platform/pixel_backend.h"
#include "platform/platform.h"
#include "platform/window_backend.h"

namespace {

double Clock(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}
double CpuSeconds() { return Clock(CLOCK_PROCESS_CPUTIME_ID); }
double WallSeconds() { return Clock(CLOCK_MONOTONIC); }

long PeakRssKb() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The game as start-up leaves it (the title) and as a new game finds it.
Game* g_started;
Game* g_newGame;

// While true, the worker walks right and left in turn, the camera with her.
bool g_walking = false;

// One pass of the game's frame loop.
bool Frame() {
  if (FlipScreen() != 0 || ProcessMessages() != 0 || ClearScreen() != 0) return false;
  return RunFramePass();
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void SetUpTitle() {
  g_walking = false;
  game = *g_started;
  Frames(30);
}

void SetUpQuestSelect() {
  g_walking = false;
  game = *g_newGame;
  for (int q = 0; q < 8; ++q) game.days.stages[q].unlocked = 2;
  game.shell.sceneState = 3;
  LoadStory(0);
  ShowMessage(2, 2);
  Frames(30);
}

// Four customers at the counter, four pots cooking, belts that have run long
// enough to be full, and the three assistants' portraits over a message.
void SetUpBusyFloor() {
  g_walking = false;
  game = *g_newGame;
  game.shell.sceneState = 1;
  game.days.questNumber = 1;
  for (Pot& p : game.floor.pots) p.placed = 1;
  Frames(900);
  for (int p = 0; p < 4; ++p) {
    game.floor.pots[p].state = POT_COOKING;
    game.floor.pots[p].timer = 200 + 100 * p;
    game.floor.potTimerStage[p] = p + 1;
  }
  game.floor.cookingPotCount = 4;
  for (int c = 0; c < 4; ++c) {
    CustomerPlace& place = game.days.customers[c];
    place.used = 1;
    place.itemCount = 3;
    for (int i = 0; i < 3; ++i) place.items[i] = 1 + (c * 3 + i) % 12;
    place.patience = 300 * c;
    place.patienceStep = 1;
  }
  LoadStory(0);
  ShowMessage(38, 3);
  game.days.eventMode = 1;
  game.days.storyEvent = 0;
  game.shell.messageSpeaker[0] = 1;
  game.shell.messageFace[0] = 1;
  for (int c = 0; c < 3; ++c) {
    game.shell.portraitSlide[c] = 32;
    game.shell.portraitFace[c] = c + 1;
  }
  game.days.chatFace = 1;
  Frames(2);
}


InputMask KeyMask(const char* name) {
  std::vector<InputSpan> spans;
  std::string error;
  ParseInputScript(std::string("1 ") + name, &spans, &error);
  return spans.empty() ? 0 : spans[0].keys;
}

InputMask WalkingKeys(int64_t pass) {
  static const InputMask right = KeyMask("right"), left = KeyMask("left");
  if (!g_walking) return 0;
  return (pass / 45) % 2 == 0 ? right : left;
}

// The same floor with nothing holding it: the worker walks, so the map
// scrolls under her every frame.
void SetUpWalkingFloor() {
  SetUpBusyFloor();
  game.days.eventMode = 0;
  game.days.storyEvent = -1;
  game.shell.messageSpeaker[0] = -1;
  for (int c = 0; c < 3; ++c) game.shell.portraitSlide[c] = 0;
  game.floor.floorMode = 0;
  g_walking = true;
  Frames(2);
}

// The management menu with a page sliding in over the top page.
void SetUpMenuSlide() {
  g_walking = false;
  game = *g_newGame;
  game.shell.sceneState = 2;
  game.days.questNumber = 1;
  Frames(10);
  StartSlide(0);
  Frames(4);
}

// A full-screen story scene: backdrop, three portraits and the overlay.
void SetUpStory() {
  g_walking = false;
  game = *g_newGame;
  game.shell.sceneState = 1;
  game.floor.floorMode = 4;
  game.days.eventMode = 2;
  game.days.storyEvent = 6;
  LoadStory(1);
  game.days.storyLine = 20;
  ShowMessage(17, 3);
  game.shell.messageSpeaker[0] = 2;
  game.shell.messageFace[0] = 1;
  for (int c = 0; c < 3; ++c) {
    game.shell.portraitSlide[c] = 32;
    game.shell.portraitFace[c] = c + 2;
  }
  LoadOverlayText();
  game.days.overlayActive = 1;
  game.days.overlayPage = 0;
  LoadOverlayLines();
  Frames(2);
}

void SetUpCredits() {
  g_walking = false;
  game = *g_newGame;
  game.shell.sceneState = 5;
  LoadStory(21);
  game.shell.endingTimer = 900;
  Frames(2);
}

struct Scene {
  const char* name;
  void (*setUp)();
};
const Scene kScenes[] = {
    {"title", SetUpTitle},         {"quest_select", SetUpQuestSelect},
    {"busy_floor", SetUpBusyFloor}, {"floor_walking", SetUpWalkingFloor},
    {"menu_slide", SetUpMenuSlide},
    {"story", SetUpStory},         {"credits", SetUpCredits},
};

// Median of one full-screen copy in this run: the unit of the scenes' ratios.
double g_copyMedian = 0;

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(q * (v.size() - 1) + 0.5);
  return v[i];
}

void Report(benchmark::State& st, const std::vector<double>& samples) {
  const double median = Percentile(samples, 0.5), p99 = Percentile(samples, 0.99);
  st.counters["median_us"] = median * 1e6;
  st.counters["p99_us"] = p99 * 1e6;
  if (g_copyMedian > 0) {
    st.counters["median_copies"] = median / g_copyMedian;
    st.counters["p99_copies"] = p99 / g_copyMedian;
  }
}

// The backdrop drawn opaque over the whole screen, and drawn at once.
void BM_FullScreenCopy(benchmark::State& st) {
  game = *g_started;
  const int backdrop = game.shell.imgBack;
  auto* pixels = dynamic_cast<PixelBackend*>(&CurrentBackend());
  DrawImage(0, 0, backdrop, 0);  // decoded before timing
  pixels->Screen();
  std::vector<double> samples;
  for (auto _ : st) {
    const double t0 = CpuSeconds();
    DrawImage(0, 0, backdrop, 0);
    pixels->Screen();
    const double t = CpuSeconds() - t0;
    st.SetIterationTime(t);
    samples.push_back(t);
  }
  g_copyMedian = Percentile(samples, 0.5);
  Report(st, samples);
}

// A frame of a scene from the same state each time, drawn in full: what a
// frame costs when all of it changes (a page turning, the camera moving).
void BM_DrawnAnew(benchmark::State& st, const Scene* scene) {
  scene->setUp();
  const auto snapshot = std::make_unique<Game>(game);
  auto* pixels = dynamic_cast<PixelBackend*>(&CurrentBackend());
  std::vector<double> samples;
  for (auto _ : st) {
    game = *snapshot;
    if (pixels) pixels->ForgetShownFrame();
    const double t0 = CpuSeconds();
    Frame();
    const double t = CpuSeconds() - t0;
    st.SetIterationTime(t);
    samples.push_back(t);
  }
  Report(st, samples);
}

// Frames of a scene as the game plays it on from its set-up state, each
// drawn where it differs from the frame before (not at all when it is the
// frame on show); after kPlayedFrames frames the scene starts over. Also
// the share of frames drawn whole and drawn in parts.
constexpr int kPlayedFrames = 120;

void BM_Played(benchmark::State& st, const Scene* scene) {
  scene->setUp();
  const auto snapshot = std::make_unique<Game>(game);
  std::vector<double> samples;
  int played = 0, whole = 0, inParts = 0;
  auto* pixels = dynamic_cast<PixelBackend*>(&CurrentBackend());
  for (auto _ : st) {
    if (played++ % kPlayedFrames == 0) game = *snapshot;
    const double t0 = CpuSeconds();
    Frame();
    const double t = CpuSeconds() - t0;
    st.SetIterationTime(t);
    samples.push_back(t);
    if (pixels) {  // how the frame the flip showed was drawn
      whole += pixels->LastFrameParts() < 0;
      inParts += pixels->LastFrameParts() > 0;
    }
  }
  Report(st, samples);
  st.counters["drawn_whole"] = static_cast<double>(whole) / played;
  st.counters["drawn_in_parts"] = static_cast<double>(inParts) / played;
}

// Every scene for its share of `seconds` in the window, after a second to
// settle in: frames a second, frames later than 25 ms, CPU a frame.
int WindowTour(double seconds) {
  const int perScene = static_cast<int>(seconds * 60 / (sizeof kScenes / sizeof kScenes[0]));
  std::vector<double> intervals;
  double cpu = 0, wall = 0;
  long frames = 0;
  for (const Scene& scene : kScenes) {
    scene.setUp();
    Frames(60);
    double last = WallSeconds(), cpu0 = CpuSeconds(), wall0 = last;
    for (int i = 0; i < perScene; ++i) {
      if (!Frame()) return 1;
      const double now = WallSeconds();
      intervals.push_back(now - last);
      last = now;
    }
    cpu += CpuSeconds() - cpu0;
    wall += last - wall0;
    frames += perScene;
  }
  const long late = std::count_if(intervals.begin(), intervals.end(), [](double d) { return d > 0.025; });
  std::printf("window: %ld frames in %.2f s: %.3f frames a second\n", frames, wall, frames / wall);
  std::printf("window: frame interval median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
              Percentile(intervals, 0.5) * 1e3, Percentile(intervals, 0.99) * 1e3,
              Percentile(intervals, 1.0) * 1e3);
  std::printf("window: frames later than 25 ms: %ld (%.3f per thousand)\n", late, 1000.0 * late / frames);
  std::printf("window: CPU per frame (whole process) %.3f ms\n", cpu / frames * 1e3);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double wall0 = WallSeconds();
  std::string data = POLMERIA_DATA_DIR, shots;
  double windowSeconds = 0;
  // Our own options first; the rest are Google Benchmark's.
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) data = argv[++i];
    else if (a == "--window" && i + 1 < argc) windowSeconds = std::atof(argv[++i]);
    else if (a == "--screenshots" && i + 1 < argc) shots = argv[++i];
    else if (a == "--lanes" && i + 1 < argc) LimitBlendLanes(std::atoi(argv[++i]));
    else rest.push_back(argv[i]);
  }
  std::printf("rows blend %d pixels at a time\n", BlendLanes());
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (!shots.empty() && shots[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) shots = std::string(cwd) + "/" + shots;
  }
  if (chdir(data.c_str()) != 0) {
    std::fprintf(stderr, "polmeria_bench: %s: cannot use as the data folder\n", data.c_str());
    return 1;
  }
  if (windowSeconds > 0) SetBackend(std::make_unique<WindowBackend>());
  else SetBackend(std::make_unique<HeadlessBackend>(true));
  FixRandomSeed(1);
  SetLiveInput(WalkingKeys);
  RegisterAllState();
  if (StartUp() != 0) return 1;
  Frame();
  if (windowSeconds <= 0)
    std::printf("start-up to the first frame, in the process: %.1f ms wall, %.1f ms CPU (since the process began)\n",
                (WallSeconds() - wall0) * 1e3, CpuSeconds() * 1e3);
  g_started = new Game(game);
  NewGameReset();
  g_newGame = new Game(game);

  int status = 0;
  if (windowSeconds > 0) {
    status = WindowTour(windowSeconds);
  } else if (!shots.empty()) {
    for (const Scene& scene : kScenes) {
      scene.setUp();
      CurrentBackend().SaveScreenshot(shots + "/" + scene.name + ".png");
    }
  } else {
    benchmark::RegisterBenchmark("full_screen_copy", BM_FullScreenCopy)->UseManualTime();
    for (const Scene& scene : kScenes) {
      benchmark::RegisterBenchmark((scene.name + std::string("/played")).c_str(), BM_Played, &scene)
          ->UseManualTime()
          ->MinTime(1.0);
      benchmark::RegisterBenchmark((scene.name + std::string("/drawn_anew")).c_str(), BM_DrawnAnew, &scene)
          ->UseManualTime()
          ->MinTime(1.0);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::printf("peak resident memory, every scene visited (%s): %.1f MB\n",
              windowSeconds > 0 ? "window" : "headless", PeakRssKb() / 1024.0);
  ShutDown();
  return status;
}
