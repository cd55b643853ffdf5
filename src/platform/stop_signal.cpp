#include "platform/stop_signal.h"

#include <SDL.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int signal) {
  if (stopSignalled) {
    // Asked twice: the run may be stuck on the way out, so the signal does
    // what it does to any program.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  stopSignalled = 1;
}

}  // namespace

void CatchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalled() { return stopSignalled != 0; }
