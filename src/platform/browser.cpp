#include "platform/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "platform/frame_pacer.h"

namespace {

// A display refresh this close before a frame is due runs it: the
// browser's callbacks jitter by a millisecond or two around the display's
// rate, and a 60 Hz display must not drop every other frame for it.
constexpr int64_t kEarly = 4'000'000;  // nanoseconds

struct BrowserLoop {
  std::function<bool()> turn;
  std::function<int()> finish;
  FramePacer pacer;
  int64_t due = 0;
  int64_t turns = 0, busy = 0;  // for the page's figures: frames run, time spent in them
};

void OneDisplayRefresh(void* data) {
  BrowserLoop& loop = *static_cast<BrowserLoop*>(data);
  const int64_t now = FramePacer::Now();
  if (now < loop.due - kEarly) return;
  loop.due = loop.pacer.Next(now);
  const bool more = loop.turn();
  loop.busy += FramePacer::Now() - now;
  if (++loop.turns == 1) EM_ASM({ Module.firstFrameAt = performance.now(); });
  if (more) return;
  emscripten_cancel_main_loop();
  // The last frame is still on the page until the window goes with the end.
  EM_ASM({ if (Module.lastFrameShown) Module.lastFrameShown(); });
  const int status = loop.finish();
  const double turns = static_cast<double>(loop.turns), busyMs = loop.busy / 1e6;
  delete &loop;
  // The page learns that the game is over (and says the tab may be closed).
  EM_ASM({ if (Module.gameOver) Module.gameOver($0, $1, $2); }, status, turns, busyMs);
}

}  // namespace

bool InBrowser() { return true; }

void RunFramesInBrowser(std::function<bool()> turn, std::function<int()> finish) {
  auto* loop = new BrowserLoop{std::move(turn), std::move(finish), FramePacer(), 0};
  loop->due = FramePacer::Now();
  loop->pacer.Start(loop->due);
  // 0: the browser's own animation frames, never a timer; no infinite loop
  // is simulated, so the caller returns and main with it.
  emscripten_set_main_loop_arg(OneDisplayRefresh, loop, 0, 0);
}

void KeepUserFiles() {
  EM_ASM({ if (Module.keepUserFiles) Module.keepUserFiles(); });
}

void OfferDownload(const std::string& path, const std::string& name) {
  EM_ASM({ if (Module.offerDownload) Module.offerDownload(UTF8ToString($0), UTF8ToString($1)); }, path.c_str(),
         name.c_str());
}

#else

bool InBrowser() { return false; }
void KeepUserFiles() {}
void OfferDownload(const std::string&, const std::string&) {}

#endif
