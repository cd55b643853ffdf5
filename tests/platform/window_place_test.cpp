#include "platform/window_place.h"

#include <gtest/gtest.h>

namespace {

// A frame as a window manager draws one: a title bar and thin sides.
constexpr WindowFrame kFrame = {20, 1, 1, 1};

TEST(WindowPlaceTest, AScaleIsWholePicturesAndFitIsTheLargestTheScreenHolds) {
  struct Case {
    int scale;
    ScreenArea usable;
    WindowFrame frame;
    int w, h;
  };
  const Case cases[] = {
      {1, {0, 0, 1920, 1050}, kFrame, 800, 600},
      {2, {0, 0, 1280, 994}, kFrame, 1600, 1200},  // too large: brought onto the screen later
      // fit on a 1920 x 1080 screen with a panel: not 1x, the whole height.
      {0, {0, 0, 1920, 1050}, kFrame, 1372, 1029},
      {0, {0, 0, 1920, 1050}, {}, 1400, 1050},
      {0, {0, 30, 1600, 1200}, {}, 1600, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " on " + std::to_string(c.usable.w) + " x " +
                 std::to_string(c.usable.h));
    int w = 0, h = 0;
    ScaledWindowSize(c.scale, c.usable, c.frame, &w, &h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(WindowPlaceTest, AWindowThatDoesNotFitIsBroughtOntoTheScreen) {
  struct Case {
    const char* what;
    WindowPlace want;
    ScreenArea usable;
    WindowPlace got;
  };
  const ScreenArea sxga = {0, 0, 1280, 994};  // 1280 x 1024 less a panel
  const Case cases[] = {
      {"fits: left alone", {100, 50, 800, 600}, sxga, {100, 50, 800, 600}},
      {"scale 2 on 1280 x 1024: the largest whole step, moved on", {-160, -120, 1600, 1200}, sxga,
       {0, 0, 800, 600}},
      {"off the right and the bottom", {1000, 900, 800, 600}, sxga, {478, 373, 800, 600}},
      {"off the left and the top", {-300, -5, 800, 600}, sxga, {0, 0, 800, 600}},
      {"a remembered odd size too wide", {10, 10, 1300, 700}, sxga, {10, 10, 800, 600}},
      {"a second display to the right", {1900, 100, 800, 600}, {1280, 0, 1920, 1050}, {1900, 100, 800, 600}},
      {"off a second display", {3500, 100, 800, 600}, {1280, 0, 1920, 1050}, {2398, 100, 800, 600}},
      // Smaller than the picture: the proportions kept, the title bar on it.
      {"a tiny screen", {0, 0, 800, 600}, {0, 0, 800, 480}, {0, 0, 612, 459}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlace got = BringOntoScreen(c.want, c.usable, kFrame);
    EXPECT_EQ(got.x, c.got.x);
    EXPECT_EQ(got.y, c.got.y);
    EXPECT_EQ(got.w, c.got.w);
    EXPECT_EQ(got.h, c.got.h);
    // The outside lies on the area.
    EXPECT_GE(got.x, c.usable.x);
    EXPECT_GE(got.y, c.usable.y);
    EXPECT_LE(got.x + got.w + kFrame.Width(), c.usable.x + c.usable.w);
    EXPECT_LE(got.y + got.h + kFrame.Height(), c.usable.y + c.usable.h);
  }
}

// The window manager puts the outside where it is asked and the inside a
// frame further: the corner kept is the outside's, so the next run asks for
// the same place and the window stays put run after run.
TEST(WindowPlaceTest, TheOutsideCornerKeptPlacesTheWindowWhereItWas) {
  int askX = 300, askY = 200;
  for (int run = 0; run < 3; ++run) {
    const int insideX = askX + kFrame.left, insideY = askY + kFrame.top;  // where it lands
    OutsideCorner(insideX, insideY, kFrame, &askX, &askY);
    EXPECT_EQ(askX, 300) << "run " << run;
    EXPECT_EQ(askY, 200) << "run " << run;
  }
}

}  // namespace
