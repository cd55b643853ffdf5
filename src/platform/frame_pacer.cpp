#include "platform/frame_pacer.h"

#include <time.h>

#include <cerrno>

void FramePacer::Start(int64_t now) {
  anchor_ = now;
  frame_ = 0;
}

int64_t FramePacer::Next(int64_t now) {
  ++frame_;
  const int64_t due = Due(frame_);
  if (now - due >= Due(1) - anchor_) {
    // A whole frame or more behind: the missed frames are dropped rather
    // than run back to back, and the next is due a full frame from now.
    anchor_ = now;
    frame_ = 0;
    return now;
  }
  return due;
}

int64_t FramePacer::Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void FramePacer::SleepUntil(int64_t when) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(when / 1000000000LL);
  ts.tv_nsec = static_cast<long>(when % 1000000000LL);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}
