// A decoded picture in memory, ready for fast drawing: its pixels as
// straight-alpha 0xAARRGGBB, and per row the runs of fully transparent,
// fully opaque and partly transparent pixels, so that drawing copies and
// skips whole runs and blends only where it must.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelRun {
  uint16_t start;
  uint16_t length;
  uint8_t kind;  // RUN_CLEAR, RUN_SOLID or RUN_BLEND
};
enum : uint8_t { RUN_CLEAR = 0, RUN_SOLID = 1, RUN_BLEND = 2 };

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::vector<PixelRun> runs;
  std::vector<uint32_t> rowRuns;  // index of each row's first run; height + 1 entries

  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  // Whether every pixel of the rectangle (inside the picture) is fully opaque.
  bool Solid(int x, int y, int w, int h) const;
  // The largest rectangle of fully opaque pixels inside the rectangle (x, y,
  // w, h) of the picture, written back into it (w or h 0 when none).
  void LargestSolid(int& x, int& y, int& w, int& h) const;
};

// Builds a picture from straight-alpha pixels and computes its runs.
Picture MakePicture(int width, int height, std::vector<uint32_t> pixels);

// A scaled copy of the rectangle (sx, sy, sw, sh) of a picture: bilinear, so
// that a half-size copy averages each 2 x 2 block; mirrored when asked.
Picture ScalePicture(const Picture& source, int sx, int sy, int sw, int sh, double scale,
                     bool mirror);
