#include "platform/present_rect.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  int windowW, windowH;
  bool integer;
  PresentRect want;
};

TEST(FitPictureTest, CentresThePictureWithItsAspectKept) {
  const FitCase cases[] = {
      // The window's own size: the picture as it is.
      {800, 600, true, {0, 0, 800, 600, 1}},
      {800, 600, false, {0, 0, 800, 600, 1}},
      // A little larger: still one to one, bars all round, with integer scaling.
      {1024, 768, true, {112, 84, 800, 600, 1}},
      {1024, 768, false, {0, 0, 1024, 768, 0}},
      // Twice the size and more: twice, even where three times fits one way.
      {1920, 1200, true, {160, 0, 1600, 1200, 2}},
      {2500, 1250, true, {450, 25, 1600, 1200, 2}},
      {1920, 1080, false, {240, 0, 1440, 1080, 0}},
      {1600, 1200, false, {0, 0, 1600, 1200, 2}},
      // Wide and tall windows fill the limiting side exactly.
      {1000, 300, false, {300, 0, 400, 300, 0}},
      {400, 900, false, {0, 300, 400, 300, 0}},
      // Smaller than the picture: scaled down to fit, integer scaling or not.
      {640, 480, true, {0, 0, 640, 480, 0}},
      {799, 600, true, {0, 0, 799, 599, 0}},
      {800, 599, true, {0, 0, 799, 599, 0}},
      // Nothing to show into.
      {0, 600, true, {0, 0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH) + (c.integer ? " integer" : ""));
    const PresentRect r = FitPicture(c.windowW, c.windowH, c.integer);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
    EXPECT_EQ(r.scale, c.want.scale);
    // Always inside the window.
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, c.windowW);
    EXPECT_LE(r.y + r.h, c.windowH);
  }
}

// Full screen and a fitted window fill the screen's height unless the
// player keeps whole steps always; a window of a chosen scale keeps them.
TEST(FitPictureTest, FullScreenFillsTheHeightAndWholeStepsOnlyWhereTheyFit) {
  struct Case {
    const char* what;
    IntegerScaling setting;
    bool fills;  // full screen, or a window sized to fit the screen
    int screenW, screenH;
    PresentRect want;
  };
  const Case cases[] = {
      // The common screen: whole steps would leave 1x in a black field.
      {"1080p full screen", IntegerScaling::On, true, 1920, 1080, {240, 0, 1440, 1080, 0}},
      {"1080p full screen, always", IntegerScaling::Always, true, 1920, 1080, {560, 240, 800, 600, 1}},
      {"1080p full screen, off", IntegerScaling::Off, true, 1920, 1080, {240, 0, 1440, 1080, 0}},
      // Where a whole step fills the height it is that step, sharp.
      {"1200 lines", IntegerScaling::On, true, 1920, 1200, {160, 0, 1600, 1200, 2}},
      {"4k", IntegerScaling::On, true, 3840, 2160, {480, 0, 2880, 2160, 0}},
      {"4k, always", IntegerScaling::Always, true, 3840, 2160, {720, 180, 2400, 1800, 3}},
      // A resized window of a chosen scale keeps whole steps.
      {"a window", IntegerScaling::On, false, 1920, 1080, {560, 240, 800, 600, 1}},
      {"a window, off", IntegerScaling::Off, false, 1920, 1080, {240, 0, 1440, 1080, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PresentRect r = FitPicture(c.screenW, c.screenH, WholeStepsOnly(c.setting, c.fills));
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
    EXPECT_EQ(r.scale, c.want.scale);
  }
}

}  // namespace
