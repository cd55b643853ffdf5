#include <gtest/gtest.h>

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
