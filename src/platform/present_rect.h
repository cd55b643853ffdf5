// Where the 800 x 600 picture goes in a window of any size: centred, its
// aspect kept, black bars around it.
#pragma once

struct PresentRect {
  int x, y, w, h;
  int scale;  // the whole-number scale, 0 when the picture is scaled by a fraction
};

// With integer scaling, a window at least the picture's size shows it at the
// largest whole-number scale that fits, so every pixel is the same size;
// otherwise (or in a smaller window) the picture fills the window as far as
// its aspect allows.
PresentRect FitPicture(int windowWidth, int windowHeight, bool integerScaling);
