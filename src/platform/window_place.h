// Where the game's window opens and how large, worked out from the screen
// before the window exists. A window manager places a window by its outside
// (frame and title bar included) while the game sees and keeps its inside,
// so both are named here.
#pragma once

// The decoration a window manager puts around the window's inside.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
  int Width() const { return left + right; }
  int Height() const { return top + bottom; }
};

// The part of a display windows may use, in screen pixels.
struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// A window: its outside's top-left corner and its inside's size.
struct WindowPlace {
  int x = 0, y = 0;
  int w = 0, h = 0;
  bool operator==(const WindowPlace&) const = default;
};

// The inside size for a window scale: the picture times the scale, or, for
// scale 0 (fit), the largest size with the picture's proportions that the
// usable area holds with the frame around it.
void ScaledWindowSize(int scale, const ScreenArea& usable, const WindowFrame& frame, int* w, int* h);

// A window that would not fit the usable area is made the largest whole
// multiple of the picture that fits (the picture's proportions, smaller
// than the picture itself, on a screen too small for even one), and then
// moved as little as it takes to lie wholly on the area, frame included,
// its title bar rather than its bottom where the area is too short.
WindowPlace BringOntoScreen(WindowPlace want, const ScreenArea& usable, const WindowFrame& frame);

// The window's outside corner for an inside corner seen at (insideX, insideY).
inline void OutsideCorner(int insideX, int insideY, const WindowFrame& frame, int* x, int* y) {
  *x = insideX - frame.left;
  *y = insideY - frame.top;
}
