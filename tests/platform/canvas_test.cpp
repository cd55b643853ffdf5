#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace {

uint32_t At(const Canvas& c, int x, int y) { return c.Pixels()[y * SCREEN_WIDTH + x] & 0xFFFFFF; }

// A 2 x 1 picture: an opaque red pixel and a half-transparent blue one.
Picture RedAndHalfBlue() { return MakePicture(2, 1, {0xFFFF0000u, 0x800000FFu}); }

struct BlendCase {
  const char* what;
  int mode, param;
  bool transparent;
  uint32_t background;
  uint32_t left, right;  // the two pixels afterwards
};

TEST(CanvasTest, DrawsPicturesInEachBlendMode) {
  const BlendCase cases[] = {
      {"no blending honours alpha", 0, 0, true, 0x000000, 0xFF0000, 0x000080},
      {"without the flag alpha is ignored", 0, 0, false, 0x00FF00, 0xFF0000, 0x0000FF},
      {"half opacity", 1, 128, true, 0x000000, 0x800000, 0x000040},
      {"full opacity equals none", 1, 255, true, 0x000000, 0xFF0000, 0x000080},
      {"zero opacity draws nothing", 1, 0, true, 0x123456, 0x123456, 0x123456},
      {"opacity without the flag", 1, 128, false, 0x000000, 0x800000, 0x000080},
      {"subtract", 3, 255, true, 0xFFFFFF, 0x00FFFF, 0xFFFF7F},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas;
    canvas.DrawBox(0, 0, 9, 9, c.background, true);
    canvas.SetBlend(c.mode, c.param);
    Picture p = RedAndHalfBlue();
    canvas.DrawPicture(p, 0, 0, 2, 1, 3, 4, c.transparent);
    EXPECT_EQ(At(canvas, 3, 4), c.left);
    EXPECT_EQ(At(canvas, 4, 4), c.right);
    EXPECT_EQ(At(canvas, 5, 4), c.background);
  }
}

TEST(CanvasTest, ClipsAtEveryEdgeAndToThePicture) {
  Canvas canvas;
  Picture p = MakePicture(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  canvas.DrawPicture(p, 0, 0, 4, 4, -2, -2, true);
  canvas.DrawPicture(p, 0, 0, 4, 4, 798, 598, true);
  canvas.DrawPicture(p, 0, 0, 4, 4, 5000, -5000, true);
  // A tile reaching past the picture (a picture smaller than its grid).
  canvas.DrawPicture(p, 2, 2, 32, 32, 100, 100, true);
  EXPECT_EQ(At(canvas, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 2, 2), 0u);
  EXPECT_EQ(At(canvas, 799, 599), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 101, 101), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 102, 102), 0u);
  canvas.DrawPicture(p, 4, 4, 32, 32, 200, 200, true);  // wholly outside the picture
  EXPECT_EQ(At(canvas, 200, 200), 0u);
}

TEST(CanvasTest, BoxesIncludeBothCorners) {
  Canvas canvas;
  canvas.DrawBox(10, 10, 12, 12, 0xFFFFFF, false);
  EXPECT_EQ(At(canvas, 10, 10), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 12, 12), 0xFFFFFFu);
  EXPECT_EQ(At(canvas, 11, 11), 0u);  // outline only
  canvas.DrawBox(799, 599, 0, 0, 0x0000FF, true);  // corners in either order, whole screen
  EXPECT_EQ(At(canvas, 0, 0), 0x0000FFu);
  EXPECT_EQ(At(canvas, 799, 599), 0x0000FFu);
  canvas.DrawBox(-50, -50, 2000, 2000, 0x00FF00, false);  // outline beyond the screen
  EXPECT_EQ(At(canvas, 400, 300), 0x0000FFu);
}

TEST(CanvasTest, ScaledHalfSizeAveragesBlocks) {
  Picture p = MakePicture(2, 2, {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu});
  Picture half = ScalePicture(p, 0, 0, 2, 2, 0.5, false);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels[0], 0xFF808080u);
  Picture mirrored = ScalePicture(MakePicture(2, 1, {0xFFFF0000u, 0xFF0000FFu}), 0, 0, 2, 1, 1.0, true);
  EXPECT_EQ(mirrored.pixels[0], 0xFF0000FFu);
}

TEST(CanvasTest, TextMasksBlendTheirColour) {
  Canvas canvas;
  const uint8_t mask[3] = {0, 128, 255};
  canvas.DrawMask(mask, 3, 1, 3, 0, 0, 0xFF0000);
  EXPECT_EQ(At(canvas, 0, 0), 0u);
  EXPECT_EQ(At(canvas, 1, 0), 0x800000u);
  EXPECT_EQ(At(canvas, 2, 0), 0xFF0000u);
  canvas.DrawMask(mask, 3, 1, 3, 798, 599, 0xFF0000);  // clipped, no overrun
}

}  // namespace

namespace {

// x / 255 rounded to the nearest (never a tie for whole numbers).
uint32_t Rounded255(uint32_t x) { return (2 * x + 255) / 510; }

// One pixel as the drawing rules say: the opacity is the source's alpha
// (or 255 when alpha is ignored) times the blend opacity; 0 leaves the
// screen, 255 copies, anything between mixes each channel.
uint32_t Expected(uint32_t dst, uint32_t src, bool ownAlpha, int mode, int param) {
  uint32_t opacity = ownAlpha ? src >> 24 : 255;
  if (mode != 0) opacity = Rounded255(opacity * static_cast<uint32_t>(param));
  if (opacity == 0) return dst & 0xFFFFFF;
  if (mode == 3) {
    // Subtracting: each channel loses the source's share, down to nothing.
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      const uint32_t s = Rounded255(((src >> shift) & 255) * opacity), d = (dst >> shift) & 255;
      out |= (d > s ? d - s : 0) << shift;
    }
    return out;
  }
  if (opacity == 255) return src & 0xFFFFFF;
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
    out |= Rounded255(s * opacity + d * (255 - opacity)) << shift;
  }
  return out;
}

}  // namespace

TEST(CanvasTest, WideRowsBlendExactlyAsOnePixelAtATime) {
  // A picture whose rows mix long and short runs of clear, opaque and
  // partly transparent pixels, over a background of every kind of colour.
  const int w = 67, h = 9;
  std::vector<uint32_t> pixels(w * h);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < w * h; ++i) {
    const uint32_t rgb = next() >> 8 & 0xFFFFFF;
    const int band = (i / 5 + i / 13) % 4;
    const uint32_t alpha = band == 0 ? 0 : band == 1 ? 255 : (next() >> 16) % 256;
    pixels[i] = alpha << 24 | rgb;
  }
  // And one long opaque run, which blends as a span of its own.
  for (int x = 8; x < 50; ++x) pixels[4 * w + x] |= 0xFF000000u;
  const Picture picture = MakePicture(w, h, pixels);
  const struct {
    int mode, param;
  } blends[] = {{0, 0}, {1, 0}, {1, 1}, {1, 127}, {1, 128}, {1, 254}, {1, 255}, {3, 255}, {3, 128}};
  // A row of text coverage: every value, in runs long and short.
  std::vector<uint8_t> coverage(77);
  for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = i % 11 < 3 ? 0 : i % 11 < 6 ? 255 : next() >> 16 & 255;
  // Every way of blending this machine has, the widest first: each must
  // give the same pixels.
  const int widest = BlendLanes();
  struct Uncap {
    ~Uncap() { LimitBlendLanes(16); }
  } uncap;
  for (int lanes : {16, 8, 4, 1}) {
    if (lanes > widest) continue;
    LimitBlendLanes(lanes);
    ASSERT_EQ(BlendLanes(), lanes);
    for (const auto& b : blends) {
      for (bool transparent : {true, false}) {
        SCOPED_TRACE(std::to_string(lanes) + " lanes, " + std::to_string(b.mode) + "/" + std::to_string(b.param) +
                     (transparent ? " alpha" : " opaque"));
        Canvas canvas;
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < 80; ++x) {
            canvas.SetBlend(0, 0);
            canvas.DrawBox(x, y, x, y, next() >> 8 & 0xFFFFFF, true);
          }
        const std::vector<uint32_t> before = canvas.Pixels();
        canvas.SetBlend(b.mode, b.param);
        canvas.DrawPicture(picture, 0, 0, w, h, 3, 5, transparent);
        // A filled box of one colour over a row of the background too.
        canvas.DrawBox(0, 17, 78, 17, 0x3366CC, true);
        // And a line of text over another.
        canvas.DrawMask(coverage.data(), static_cast<int>(coverage.size()), 1, 0, 1, 18, 0xC04080);
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < 80; ++x) {
            const uint32_t dst = before[y * SCREEN_WIDTH + x];
            uint32_t want = dst & 0xFFFFFF;
            if (x >= 3 && x < 3 + w && y >= 5 && y < 5 + h)
              want = Expected(dst, pixels[(y - 5) * w + (x - 3)], transparent, b.mode, b.param);
            if (y == 17 && x <= 78) want = Expected(dst, 0xFF3366CC, false, b.mode, b.param);
            if (y == 18 && x >= 1 && x < 1 + static_cast<int>(coverage.size()))
              want = Expected(dst, static_cast<uint32_t>(coverage[x - 1]) << 24 | 0xC04080, true, b.mode, b.param);
            ASSERT_EQ(At(canvas, x, y), want) << "at " << x << "," << y;
          }
      }
    }
  }
}

TEST(CanvasTest, LargestSolidIsTheLargestOpaqueRectangle) {
  // Pictures drawn as rows of characters: '#' opaque, '+' half, '.' clear.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int x, y, w, h;  // where to look
    int wantX, wantY, wantW, wantH;
  };
  const Case cases[] = {
      {"all opaque", {"###", "###"}, 0, 0, 3, 2, 0, 0, 3, 2},
      {"nothing opaque", {"+.+", ".+."}, 0, 0, 3, 2, 0, 0, 0, 0},
      {"a frame's foot is wider than its side", {"+++##", "..+##", "#####", "#####"}, 0, 0, 5, 4, 0, 2, 5, 2},
      {"a tall column beats a short band", {"..#", "..#", "..#", "###"}, 0, 0, 3, 4, 2, 0, 1, 4},
      {"a hole splits it", {"####", "##.#", "####"}, 0, 0, 4, 3, 0, 0, 2, 3},
      {"only inside the rectangle looked at", {"####", "####", "####"}, 1, 1, 2, 2, 1, 1, 2, 2},
      {"a half-transparent pixel is not opaque", {"###", "#+#", "###"}, 0, 0, 3, 3, 0, 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    std::vector<uint32_t> pixels;
    for (const std::string& row : c.rows)
      for (char ch : row) pixels.push_back((ch == '#' ? 0xFF000000u : ch == '+' ? 0x80000000u : 0u) | 0x123456);
    const Picture p = MakePicture(w, h, pixels);
    int x = c.x, y = c.y, rw = c.w, rh = c.h;
    p.LargestSolid(x, y, rw, rh);
    EXPECT_EQ(rw * rh, c.wantW * c.wantH);
    if (c.wantW * c.wantH == 0) continue;
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
    EXPECT_EQ(rw, c.wantW);
    EXPECT_EQ(rh, c.wantH);
    EXPECT_TRUE(p.Solid(x, y, rw, rh));
  }
}
