/*
 * Works out where the 800 x 600 picture sits in a window and whether it is enlarged by whole
 * steps. FitPicture uses the largest whole scale when that is asked for and the window holds at
 * least one whole picture; otherwise it fills the side that limits the scale. WholeStepsOnly turns
 * the player's setting into that flag.
 */
#include "platform/present_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

PresentRect FitPicture(int windowWidth, int windowHeight, bool integerScaling) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0, 0};
  const int whole = std::min(windowWidth / SCREEN_WIDTH, windowHeight / SCREEN_HEIGHT);
  if (integerScaling && whole >= 1) {
    const int w = SCREEN_WIDTH * whole, h = SCREEN_HEIGHT * whole;
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h, whole};
  }
  // The side that limits the scale is filled exactly; the other is rounded.
  int w, h;
  // Cross-multiplying compares the two aspects without dividing. In a 1920 x 1080 window, 1920*600
  // is more than 1080*800, so the height limits: h is 1080, w is 1440, x is 240 and scale is 0.
  if (static_cast<long>(windowWidth) * SCREEN_HEIGHT <= static_cast<long>(windowHeight) * SCREEN_WIDTH) {
    w = windowWidth;
    h = std::max(1, static_cast<int>(std::lround(static_cast<double>(windowWidth) * SCREEN_HEIGHT / SCREEN_WIDTH)));
  } else {
    h = windowHeight;
    w = std::max(1, static_cast<int>(std::lround(static_cast<double>(windowHeight) * SCREEN_WIDTH / SCREEN_HEIGHT)));
  }
  // A fill that happens to be a whole multiple still reports its step: a 1600 x 1200 window gives
  // scale 2.
  const int scale = (w % SCREEN_WIDTH == 0 && h == w / SCREEN_WIDTH * SCREEN_HEIGHT) ? w / SCREEN_WIDTH : 0;
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h, scale};
}

bool WholeStepsOnly(IntegerScaling setting, bool fillsTheScreen) {
  switch (setting) {
    case IntegerScaling::Off: return false;
    case IntegerScaling::On: return !fillsTheScreen;
    case IntegerScaling::Always: return true;
  }
  return true;
}
