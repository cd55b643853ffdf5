#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = 1000 * kMs;
constexpr int64_t kFrame = kSecond / 60;  // rounded down; the schedule itself does not round

// Plays `frames` frames on a simulated clock: frame i takes work(i), then the
// game sleeps until the pacer's due time. Returns when each frame started.
template <class Work>
std::vector<int64_t> Play(int frames, Work work) {
  FramePacer pacer(60);
  int64_t now = 5 * kSecond;
  pacer.Start(now);
  std::vector<int64_t> starts;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(now);
    now += work(i);
    const int64_t due = pacer.Next(now);
    if (due > now) now = due;  // the sleep
  }
  return starts;
}

struct PacingCase {
  const char* name;
  int disturbedFrame;   // -1: none
  int64_t disturbedWork;
  int64_t usualWork;
  int64_t lastSecondSpan;  // how long the last 60 frames take
};

TEST(FramePacerTest, KeepsItsScheduleAndNeverRacesToCatchUp) {
  const PacingCase cases[] = {
      {"steady", -1, 0, 5 * kMs, kSecond},
      {"one frame a little late", 100, 20 * kMs, 5 * kMs, kSecond},
      {"a stall of three frames", 100, 50 * kMs, 5 * kMs, kSecond},
      {"a stall of two seconds", 100, 2 * kSecond, 5 * kMs, kSecond},
      {"every frame slower than the schedule", -1, 0, 20 * kMs, 60 * 20 * kMs},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int64_t> starts =
        Play(600, [&](int i) { return i == c.disturbedFrame ? c.disturbedWork : c.usualWork; });
    // No burst: two frames never start closer together than most of a frame.
    for (size_t i = 1; i < starts.size(); ++i)
      ASSERT_GE(starts[i] - starts[i - 1], kFrame * 3 / 4) << "frame " << i;
    // Back on a steady 60 a second, with no drift from rounding.
    EXPECT_EQ(starts[599] - starts[539], c.lastSecondSpan)
        << "the last 60 frames";
  }
}

TEST(FramePacerTest, TheScheduleIsAbsolute) {
  // 600 frames at 60 a second start exactly ten seconds apart from the
  // first, whatever each frame's own work: small delays are absorbed.
  const std::vector<int64_t> starts = Play(601, [](int i) { return (i % 7) * 2 * kMs; });
  EXPECT_EQ(starts[600] - starts[0], 10 * kSecond);
  for (int i = 0; i <= 600; i += 60) EXPECT_EQ(starts[i] - starts[0], i / 60 * kSecond) << i;
}

TEST(FramePacerTest, ALateFrameIsFollowedByAtMostOneUnwaitedFrame) {
  for (int64_t stall : {17 * kMs, 40 * kMs, 300 * kMs, 10 * kSecond}) {
    SCOPED_TRACE(stall);
    FramePacer pacer(60);
    pacer.Start(0);
    int64_t now = stall;  // the first frame took that long
    int unwaited = 0;
    for (int i = 0; i < 10; ++i) {
      const int64_t due = pacer.Next(now);
      if (due <= now) ++unwaited;
      else now = due;
      now += kMs;  // the next frame's work
    }
    EXPECT_LE(unwaited, 1);
  }
}

}  // namespace
