// The 800 x 600 back buffer and the software drawing into it. Window and
// headless back ends both draw here, so what a screenshot shows is exactly
// what the window shows before it is scaled.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/picture.h"

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;

// A rectangle of the screen, [x1, x2) x [y1, y2).
struct ScreenRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Empty() const { return x1 >= x2 || y1 >= y2; }
  long Size() const { return Empty() ? 0 : static_cast<long>(x2 - x1) * (y2 - y1); }
  bool Within(const ScreenRect& o) const {
    return x1 >= o.x1 && y1 >= o.y1 && x2 <= o.x2 && y2 <= o.y2;
  }
  bool Meets(const ScreenRect& o) const {
    return !Empty() && !o.Empty() && x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
  }
  bool operator==(const ScreenRect&) const = default;
};
constexpr ScreenRect WHOLE_SCREEN{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// Rows blend as many pixels at once as the processor allows: 16 (AVX-512),
// 8 (AVX2), 4 (SSE2) or 1. This caps that number, so that the narrower
// ways, which give the same pixels, can be checked on any machine; it
// returns the cap it replaces. Caps that are not one of those round down.
int LimitBlendLanes(int lanes);
// How many pixels at once rows blend on this machine under the cap.
int BlendLanes();

// The part of a w x h rectangle at (x, y) that is on the screen.
inline ScreenRect OnScreen(int x, int y, int w, int h) {
  return {x > 0 ? x : 0, y > 0 ? y : 0, x + w < SCREEN_WIDTH ? x + w : SCREEN_WIDTH,
          y + h < SCREEN_HEIGHT ? y + h : SCREEN_HEIGHT};
}

class Canvas {
 public:
  // The screen: 800 x 600 pixels of its own.
  Canvas() : own_(SCREEN_WIDTH * SCREEN_HEIGHT, 0), px_(own_.data()) {}
  // Draws into pixels kept elsewhere (width x height, row by row), which
  // must outlive it.
  Canvas(uint32_t* pixels, int width, int height)
      : px_(pixels), width_(width), height_(height), clip_{0, 0, width, height} {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The screen's 0x??RRGGBB pixels, row by row: the top byte means nothing.
  const std::vector<uint32_t>& Pixels() const { return own_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Drawing touches only pixels inside the clip (all of them unless set
  // otherwise); the clip must lie within the canvas.
  void SetClip(const ScreenRect& clip) { clip_ = clip; }
  const ScreenRect& Clip() const { return clip_; }

  void Clear();
  // Mode 0 none, 1 alpha (param = opacity), 3 subtract; param already 0..255.
  void SetBlend(int mode, int param) {
    mode_ = mode;
    param_ = param;
  }

  // Clips the rectangle (sx, sy, w, h) of a picture drawn at (dx, dy) to the
  // picture and to `bounds`; false when nothing of it is left.
  static bool ClipPicture(const Picture& pic, int& sx, int& sy, int& w, int& h, int& dx, int& dy,
                          const ScreenRect& bounds = WHOLE_SCREEN);
  // Draws the rectangle (sx, sy, w, h) of a picture with its top-left at
  // (dx, dy). Without `transparent` the picture's alpha is ignored.
  void DrawPicture(const Picture& pic, int sx, int sy, int w, int h, int dx, int dy,
                   bool transparent);
  // Copies the rectangle (sx, sy, w, h) of rows of pixels `stride` apart to
  // (dx, dy), as they are: a picture with no transparency drawn in copying
  // mode. The rectangle must lie within the source.
  void CopyPixels(const uint32_t* src, int stride, int sx, int sy, int w, int h, int dx, int dy);
  int Mode() const { return mode_; }
  int Param() const { return param_; }
  // A box with both corners inside it.
  void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool filled);
  // An 8-bit coverage mask (text) in one colour.
  void DrawMask(const uint8_t* mask, int w, int h, int pitch, int dx, int dy, uint32_t color);

 private:
  void Plot(uint32_t* dst, uint32_t src, uint32_t alpha);
  void FillRow(int x1, int x2, int y, uint32_t color);

  std::vector<uint32_t> own_;
  uint32_t* px_;
  int width_ = SCREEN_WIDTH, height_ = SCREEN_HEIGHT;
  std::vector<uint32_t> maskRow_;  // a row of text as pixels of its colour
  int mode_ = 0;
  int param_ = 0;
  ScreenRect clip_ = WHOLE_SCREEN;
};
