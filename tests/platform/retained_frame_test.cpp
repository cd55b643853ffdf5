/*
 * Checks that HeadlessBackend, which may skip redrawing a frame asked for again, still shows after
 * each flip the pixels a full redraw would give. Each case draws two frames on one backend. It
 * then draws the same two on a second backend, calling ForgetShownFrame between them, and compares
 * the pixels of the second frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless_backend.h"

namespace {

// A frame asked for again is not drawn again, yet the screen must always be
// what drawing every frame in full would give.
struct FrameCase {
  const char* name;
  std::function<void(HeadlessBackend&)> first, second;
};

void Box(HeadlessBackend& b, uint32_t colour) {
  b.ClearScreen();
  b.DrawBox(100, 100, 300, 200, colour, true);
}

std::vector<uint32_t> Drawn(HeadlessBackend& b, const std::function<void(HeadlessBackend&)>& frame) {
  frame(b);
  b.FlipScreen();
  // The pixels are returned by value after the flip, so later drawing on the same backend cannot
  // change a result already taken.
  return b.Screen().Pixels();
}

TEST(RetainedFrameTest, TheScreenIsAlwaysWhatDrawingInFullGives) {
  const FrameCase cases[] = {
      {"the same frame again", [](HeadlessBackend& b) { Box(b, 0xFF0000); },
       [](HeadlessBackend& b) { Box(b, 0xFF0000); }},
      {"another colour", [](HeadlessBackend& b) { Box(b, 0xFF0000); },
       [](HeadlessBackend& b) { Box(b, 0x00FF00); }},
      {"the same calls under another blend mode left from before",
       [](HeadlessBackend& b) {
         b.SetBlendMode(0, 0);
         Box(b, 0xFF0000);
       },
       [](HeadlessBackend& b) {
         b.SetBlendMode(1, 128);
         Box(b, 0xFF0000);
       }},
      {"drawing on without a clear",
       [](HeadlessBackend& b) { Box(b, 0xFF0000); },
       [](HeadlessBackend& b) { b.DrawBox(150, 150, 400, 400, 0x0000FF, true); }},
      {"nothing asked for: the screen stays", [](HeadlessBackend& b) { Box(b, 0xFF0000); },
       [](HeadlessBackend&) {}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend retained;
    Drawn(retained, c.first);
    const std::vector<uint32_t> second = Drawn(retained, c.second);
    // The same two frames, the second drawn in full.
    HeadlessBackend full;
    Drawn(full, c.first);
    // Between the two frames the shown frame is forgotten here, so that the second frame is drawn
    // in full and serves as the reference the retained backend must match.
    full.ForgetShownFrame();
    EXPECT_EQ(second, Drawn(full, c.second));
  }
}

}  // namespace
