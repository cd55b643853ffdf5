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

// How the player wants the picture enlarged.
enum class IntegerScaling {
  Off,     // always fill the window or screen, proportions kept
  On,      // whole steps in a window of a chosen scale; the rest is filled
  Always,  // whole steps everywhere, full screen too, black around them
};

// Whether the picture goes by whole-number steps. Full screen, and a window
// sized to fit the screen, are filled to the screen's height: on a common
// 1920 x 1080 screen the largest whole step is 1 and would leave the picture
// small in a black field. A window of a chosen scale is a whole number of
// pictures already and stays sharp when resized. Where a whole step fills
// the space exactly, filling is that step anyway.
bool WholeStepsOnly(IntegerScaling setting, bool fillsTheScreen);
