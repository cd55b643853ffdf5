/*
 * Builds pictures whose rows are split into runs by alpha (clear at 0, solid at 255, blend
 * between), and uses those runs to answer opacity questions and to rescale. rowRuns holds height +
 * 1 offsets, so row y's runs are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]. Solid and
 * LargestSolid walk those runs instead of pixels. ScalePicture resamples the pixels bilinearly and
 * hands the result back to MakePicture so its runs are built the same way.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cmath>

Picture MakePicture(int width, int height, std::vector<uint32_t> pixels) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels = std::move(pixels);
  p.rowRuns.reserve(height + 1);
  for (int y = 0; y < height; ++y) {
    p.rowRuns.push_back(static_cast<uint32_t>(p.runs.size()));
    const uint32_t* row = p.Row(y);
    int x = 0;
    while (x < width) {
      uint32_t a = row[x] >> 24;
      uint8_t kind = a == 0 ? RUN_CLEAR : a == 255 ? RUN_SOLID : RUN_BLEND;
      int start = x;
      // A run stops at 65535 pixels so its length fits uint16_t: a fully opaque row 70000 wide
      // becomes runs of 65535 and 4465.
      while (x < width && x - start < 65535) {
        uint32_t b = row[x] >> 24;
        uint8_t k = b == 0 ? RUN_CLEAR : b == 255 ? RUN_SOLID : RUN_BLEND;
        if (k != kind) break;
        ++x;
      }
      p.runs.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(x - start), kind});
    }
  }
  // The closing offset lets the last row use rowRuns[row + 1] like every other row.
  p.rowRuns.push_back(static_cast<uint32_t>(p.runs.size()));
  return p;
}

bool Picture::Solid(int x, int y, int w, int h) const {
  for (int row = y; row < y + h; ++row) {
    for (uint32_t i = rowRuns[row]; i < rowRuns[row + 1]; ++i) {
      const PixelRun& run = runs[i];
      // Runs lie left to right, so the walk stops at the first run past the rectangle; rows are
      // not bounds-checked, so the rectangle must lie inside the picture.
      if (run.start >= x + w) break;
      if (run.start + run.length > x && run.kind != RUN_SOLID) return false;
    }
  }
  return true;
}

void Picture::LargestSolid(int& x, int& y, int& w, int& h) const {
  // Row by row, how many opaque pixels stand in each column down to this
  // row; the largest rectangle under those heights ends on this row.
  std::vector<int> heights(static_cast<size_t>(std::max(w, 0)) + 1, 0), stack;
  int bestX = 0, bestY = 0, bestW = 0, bestH = 0;
  for (int row = y; row < y + h; ++row) {
    int col = 0;  // the next column of the rectangle to set
    for (uint32_t i = rowRuns[row]; i < rowRuns[row + 1] && col < w; ++i) {
      const PixelRun& run = runs[i];
      const int end = std::min<int>(run.start + run.length - x, w);
      // end is measured from x, so runs wholly left of the rectangle give end <= col and set
      // nothing.
      for (; col < end; ++col) heights[col] = run.kind == RUN_SOLID ? heights[col] + 1 : 0;
    }
    for (; col < w; ++col) heights[col] = 0;
    stack.clear();
    for (int c = 0; c <= w; ++c) {  // heights[w] stays 0: the end of the row
      // The stack keeps columns of rising height; popping top at c closes its rectangle from left
      // to c - 1. For heights 2, 3, 1: at c = 2, column 1 gives area 3 and column 0 gives 2 x 2 =
      // 4, the best.
      while (!stack.empty() && heights[stack.back()] >= heights[c]) {
        const int top = stack.back();
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        // Strict comparison keeps the first rectangle found among those of equal area; the
        // products are taken in long.
        if (static_cast<long>(heights[top]) * (c - left) > static_cast<long>(bestW) * bestH) {
          bestX = left;
          bestW = c - left;
          bestH = heights[top];
          bestY = row - bestH + 1;
        }
      }
      stack.push_back(c);
    }
  }
  x += bestX;
  // When nothing is opaque, y stays where it was and w and h come back 0.
  y = bestH > 0 ? bestY : y;
  w = bestW;
  h = bestH;
}

Picture ScalePicture(const Picture& src, int sx, int sy, int sw, int sh, double scale,
                     bool mirror) {
  int dw = std::max(0, static_cast<int>(std::lround(sw * scale)));
  int dh = std::max(0, static_cast<int>(std::lround(sh * scale)));
  std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
  // The source texel under an output pixel's centre, clamped to the tile.
  auto fetch = [&](int x, int y) -> uint32_t {
    x = std::clamp(x, 0, sw - 1) + sx;
    y = std::clamp(y, 0, sh - 1) + sy;
    if (x < 0 || y < 0 || x >= src.width || y >= src.height) return 0;
    return src.pixels[static_cast<size_t>(y) * src.width + x];
  };
  for (int y = 0; y < dh; ++y) {
    // Pixel centres map to source centres: at scale 0.5, y = 0 gives fy = 0.5, y0 = 0 and wy =
    // 128, an even mix of rows 0 and 1.
    double fy = (y + 0.5) / scale - 0.5;
    int y0 = static_cast<int>(std::floor(fy));
    int wy = static_cast<int>(std::lround((fy - y0) * 256));
    for (int x = 0; x < dw; ++x) {
      // Mirroring reads the output column from the far side while writing left to right.
      int ox = mirror ? dw - 1 - x : x;
      double fx = (ox + 0.5) / scale - 0.5;
      int x0 = static_cast<int>(std::floor(fx));
      int wx = static_cast<int>(std::lround((fx - x0) * 256));
      uint32_t c[4] = {fetch(x0, y0), fetch(x0 + 1, y0), fetch(x0, y0 + 1), fetch(x0 + 1, y0 + 1)};
      // The four weights always sum to 65536.
      int w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
      // Interpolate with premultiplied alpha so clear texels lend no colour.
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int i = 0; i < 4; ++i) {
        uint64_t ca = c[i] >> 24;
        a += ca * w[i];
        r += ((c[i] >> 16) & 255) * ca * w[i];
        g += ((c[i] >> 8) & 255) * ca * w[i];
        b += (c[i] & 255) * ca * w[i];
      }
      uint32_t pixel = 0;
      if (a > 0) {
        // Alpha is the weighted sum divided by 65536, rounded; each colour is divided by the
        // summed alpha weights, rounded, turning the premultiplied sum back into straight alpha.
        uint32_t alpha = static_cast<uint32_t>((a + 32768) >> 16);
        pixel = alpha << 24 | static_cast<uint32_t>((r + a / 2) / a) << 16 |
                static_cast<uint32_t>((g + a / 2) / a) << 8 | static_cast<uint32_t>((b + a / 2) / a);
      }
      out[static_cast<size_t>(y) * dw + x] = pixel;
    }
  }
  return MakePicture(dw, dh, std::move(out));
}
