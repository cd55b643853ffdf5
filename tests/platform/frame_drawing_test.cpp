#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <filesystem>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/image_store.h"

namespace {

namespace fs = std::filesystem;

// The back end draws less than it is asked to: whatever a later opaque
// picture or box paints over is not drawn at all, and a frame that differs
// from the one on show in a few calls is drawn again only where those calls
// reach. The screen must still be exactly what drawing every call of every
// frame in turn gives: wherever a cover has a pixel that is not fully opaque,
// does not copy (a blend opacity below 255, subtracting) or does not reach,
// and whatever changes between frames.
struct Sheet {
  int w, h;
  std::vector<uint32_t> pixels;  // straight alpha 0xAARRGGBB
};

Sheet Solid(int w, int h) {
  Sheet s{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (int i = 0; i < w * h; ++i) s.pixels[i] = 0xFF000000u | (i * 2654435761u >> 8 & 0xFFFFFF);
  return s;
}

Sheet WithPixel(Sheet s, int x, int y, uint32_t alpha) {
  uint32_t& p = s.pixels[static_cast<size_t>(y) * s.w + x];
  p = alpha << 24 | (p & 0xFFFFFF);
  return s;
}

// Half-transparent stripes with clear gaps: what lies under the covers.
Sheet Stripes(int w, int h) {
  Sheet s{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t alpha = (x / 7) % 3 == 0 ? 0 : (x / 7) % 3 == 1 ? 128 : 255;
      s.pixels[static_cast<size_t>(y) * w + x] = alpha << 24 | static_cast<uint32_t>(x * 3) << 16 |
                                                 static_cast<uint32_t>(y * 5 & 255) << 8 | 0x40;
    }
  return s;
}

std::string WritePng(const fs::path& dir, const std::string& name, const Sheet& s) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s.h; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                s.pixels.data() + static_cast<size_t>(y) * s.w, static_cast<size_t>(s.w) * 4);
  const std::string path = (dir / name).string();
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  return path;
}

// A frame the width of the screen: see-through above (clear and
// half-transparent in turn), an opaque band along its foot and an opaque
// column down its right-hand side.
Sheet FrameSheet() {
  Sheet s = Stripes(800, 240);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (y >= 160 || x >= 740) s.pixels[static_cast<size_t>(y) * s.w + x] |= 0xFF000000u;
  return s;
}

enum Sheets { STRIPES, SOLID, HOLED, NEARLY, SOLID_LARGE, FRAME, SHEET_COUNT };

// One drawing call, made both through the back end and on a plain canvas.
struct Step {
  enum { BLEND, PICTURE, SCALED, BOX, OUTLINE } kind;
  int a = 0, b = 0;         // blend mode and opacity, or where
  int sheet = 0;            // picture
  bool transparent = true;  // picture
  double scale = 1;         // scaled: centred on (a, b)
  bool mirror = false;
  int x2 = 0, y2 = 0;       // box corners (a, b) and (x2, y2)
  uint32_t colour = 0;
};

Step Blend(int mode, int param) { return {Step::BLEND, mode, param}; }
Step Pic(int sheet, int x, int y, bool transparent = true) {
  Step s{Step::PICTURE, x, y, sheet};
  s.transparent = transparent;
  return s;
}
Step Scaled(int sheet, int cx, int cy, double scale, bool mirror) {
  Step s{Step::SCALED, cx, cy, sheet};
  s.scale = scale;
  s.mirror = mirror;
  return s;
}
Step Box(int x1, int y1, int x2, int y2, uint32_t colour, bool filled = true) {
  Step s{filled ? Step::BOX : Step::OUTLINE, x1, y1};
  s.x2 = x2;
  s.y2 = y2;
  s.colour = colour;
  return s;
}

struct CoverCase {
  const char* name;
  std::vector<Step> steps;
};

class FrameDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("polmeria_covered_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    sheets_[STRIPES] = Stripes(120, 90);
    sheets_[SOLID] = Solid(200, 150);
    sheets_[HOLED] = WithPixel(Solid(200, 150), 100, 5, 0);
    sheets_[NEARLY] = WithPixel(Solid(200, 150), 25, 140, 254);
    sheets_[SOLID_LARGE] = Solid(300, 240);
    sheets_[FRAME] = FrameSheet();
    for (int i = 0; i < SHEET_COUNT; ++i) {
      paths_[i] = WritePng(dir_, "sheet" + std::to_string(i) + ".png", sheets_[i]);
      std::string error;
      std::vector<uint8_t> bytes;
      {
        FILE* f = std::fopen(paths_[i].c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
      }
      ASSERT_TRUE(DecodePicture(bytes, &pictures_[i], &error)) << error;
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  void LoadSheets(HeadlessBackend& b) {
    for (int i = 0; i < SHEET_COUNT; ++i)
      b.LoadDividedImage(paths_[i], 1, 1, 1, sheets_[i].w, sheets_[i].h, &handles_[i]);
  }

  // One frame from a cleared screen.
  const std::vector<uint32_t>& Frame(HeadlessBackend& b, const std::vector<Step>& steps) {
    b.SetBlendMode(0, 0);
    b.ClearScreen();
    for (const Step& s : steps) {
      const int h = handles_[s.sheet];
      switch (s.kind) {
        case Step::BLEND: b.SetBlendMode(s.a, s.b); break;
        case Step::PICTURE: b.DrawImage(s.a, s.b, h, s.transparent); break;
        case Step::SCALED: b.DrawImageRotated(s.a, s.b, s.scale, 0, h, s.transparent, s.mirror); break;
        case Step::BOX: b.DrawBox(s.a, s.b, s.x2, s.y2, s.colour, true); break;
        case Step::OUTLINE: b.DrawBox(s.a, s.b, s.x2, s.y2, s.colour, false); break;
      }
    }
    b.FlipScreen();
    return b.Screen().Pixels();
  }

  std::vector<uint32_t> ThroughBackend(const std::vector<Step>& steps) {
    HeadlessBackend b;
    b.Init();
    LoadSheets(b);
    std::vector<uint32_t> out = Frame(b, steps);
    b.End();
    return out;
  }

  const std::vector<uint32_t>& OnCanvas(const std::vector<Step>& steps) {
    Canvas& c = reference_;
    c.SetBlend(0, 0);
    c.Clear();
    for (const Step& s : steps) {
      const Picture& p = pictures_[s.sheet];
      switch (s.kind) {
        case Step::BLEND: c.SetBlend(s.a, s.b); break;
        case Step::PICTURE: c.DrawPicture(p, 0, 0, p.width, p.height, s.a, s.b, s.transparent); break;
        case Step::SCALED: {
          auto key = std::make_tuple(s.sheet, s.scale, s.mirror);
          if (!scaled_.count(key)) scaled_[key] = ScalePicture(p, 0, 0, p.width, p.height, s.scale, s.mirror);
          const Picture& q = scaled_[key];
          c.DrawPicture(q, 0, 0, q.width, q.height, s.a - q.width / 2, s.b - q.height / 2, s.transparent);
          break;
        }
        case Step::BOX: c.DrawBox(s.a, s.b, s.x2, s.y2, s.colour, true); break;
        case Step::OUTLINE: c.DrawBox(s.a, s.b, s.x2, s.y2, s.colour, false); break;
      }
    }
    return c.Pixels();
  }

  fs::path dir_;
  int handles_[SHEET_COUNT] = {};
  Sheet sheets_[SHEET_COUNT];
  std::string paths_[SHEET_COUNT];
  Picture pictures_[SHEET_COUNT];
  std::map<std::tuple<int, double, bool>, Picture> scaled_;
  Canvas reference_;
};

size_t Differing(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want) {
  size_t differ = got.size() == want.size() ? 0 : got.size() + want.size();
  for (size_t i = 0; i < got.size() && i < want.size(); ++i)
    differ += (got[i] & 0xFFFFFF) != (want[i] & 0xFFFFFF);
  return differ;
}

TEST_F(FrameDrawingTest, UnderCoversTheScreenIsWhatDrawingEveryCallGives) {
  // What lies under the covers: stripes, a filled and an outlined box.
  const std::vector<Step> under = {Box(0, 0, 799, 599, 0x203040), Pic(STRIPES, 150, 120),
                                   Blend(1, 128), Box(160, 130, 260, 200, 0xC08020), Blend(0, 0),
                                   Box(170, 140, 250, 190, 0x00FF00, false)};
  auto then = [&](std::vector<Step> over) {
    std::vector<Step> all = under;
    all.insert(all.end(), over.begin(), over.end());
    return all;
  };
  const CoverCase cases[] = {
      {"an opaque picture over all of it", then({Pic(SOLID, 140, 110)})},
      {"one clear pixel in the cover", then({Pic(HOLED, 80, 120)})},
      {"one pixel of alpha 254 in the cover", then({Pic(NEARLY, 140, 61)})},
      {"the cover's alpha ignored", then({Pic(HOLED, 80, 120, false)})},
      {"the cover one pixel short", then({Pic(SOLID, 151, 110)})},
      {"the cover blended at 254", then({Blend(1, 254), Pic(SOLID, 140, 110)})},
      {"the cover blended at 255", then({Blend(1, 255), Pic(SOLID, 140, 110)})},
      {"the cover subtracted", then({Blend(3, 255), Pic(SOLID, 140, 110)})},
      {"the cover blended, then the mode back to none", then({Blend(1, 100), Blend(0, 0), Pic(SOLID, 140, 110)})},
      {"a cover half off the screen",
       {Pic(STRIPES, -30, -20), Box(0, 0, 40, 30, 0x112233), Pic(SOLID, -150, -110)}},
      {"a cover off the screen's far corner",
       {Pic(STRIPES, 700, 530), Pic(SOLID, 690, 520), Pic(STRIPES, 560, 430), Pic(SOLID, 660, 500)}},
      {"a half-size mirrored cover", then({Scaled(SOLID_LARGE, 205, 165, 0.5, true)})},
      {"a filled box as the cover", then({Box(100, 100, 400, 300, 0x778899)})},
      {"a filled box blended as the cover", then({Blend(1, 200), Box(100, 100, 400, 300, 0x778899)})},
      {"an outlined box is no cover", then({Box(100, 100, 400, 300, 0x778899, false)})},
      {"the whole screen covered", then({Box(0, 0, 799, 599, 0x445566), Pic(STRIPES, 10, 10)})},
      {"two covers side by side hide nothing across both",
       then({Pic(SOLID, 0, 110), Pic(SOLID, 200, 110)})},
      // Only a frame's opaque parts cover: what they leave is still drawn.
      {"a frame's band across the foot of the pictures under it", then({Pic(FRAME, 0, 20)})},
      {"a frame's band across the foot of the screen", then({Pic(FRAME, 0, 400)})},
      {"a frame's column down the side of a picture", then({Pic(FRAME, -590, 100)})},
      {"a frame blended at 254 covers nothing", then({Blend(1, 254), Pic(FRAME, 0, 20)})},
      {"a frame's band, then a picture over its edge", then({Pic(FRAME, 0, 20), Pic(STRIPES, 100, 150)})},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Step> steps = {Blend(0, 0)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    EXPECT_EQ(Differing(ThroughBackend(steps), OnCanvas(steps)), 0u) << "pixels that differ";
  }
}

// A random call of any kind, anywhere on or partly off the screen. Each
// number is drawn in its own statement, so that every compiler makes the
// same frames.
Step AnyStep(std::mt19937& rng) {
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int x = in(-150, 780);
  const int y = in(-120, 580);
  const int kind = in(0, 9);
  const int sheet = in(0, SHEET_COUNT - 1);
  const int a = in(0, 255), b = in(-40, 200), c = in(-40, 150), d = in(0, 3);
  switch (kind) {
    case 0: {
      const int modes[] = {0, 1, 1, 3};
      return Blend(modes[d], a);
    }
    case 1: return Blend(0, 0);
    case 2: return Scaled(sheet, x, y, (1 + a % 12) / 4.0, d % 2 != 0);
    case 3: return Box(x, y, x + b, y + c, static_cast<uint32_t>(rng()) & 0xFFFFFF, d % 2 != 0);
    default: return Pic(sheet, x, y, d != 0);
  }
}

// The next frame as a game would ask for it: mostly the frame before, with
// a call moved a little, another colour or opacity, a call more or fewer,
// two calls swapped, or all of it the same. Blend modes stay among those the
// platform passes on (none, alpha, subtract) with an opacity of 0..255.
std::vector<Step> NextFrame(std::vector<Step> steps, std::mt19937& rng) {
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int changes = in(0, 3);
  for (int n = 0; n < changes && !steps.empty(); ++n) {
    const int last = static_cast<int>(steps.size()) - 1;
    const size_t at = static_cast<size_t>(in(0, last));
    const int change = in(0, 5);
    const int dx = in(-3, 3), dy = in(-3, 3), other = in(0, last);
    Step& s = steps[at];
    switch (change) {
      case 0:
        if (s.kind == Step::BLEND) {
          s.b = std::clamp(s.b + dy, 0, 255);
        } else {
          s.a += dx;
          s.b += dy;
          s.x2 += dx;
        }
        break;
      case 1: s.colour ^= 0x405060; s.b = std::min(255, s.b + 1); break;
      case 2: {
        const Step added = AnyStep(rng);
        steps.insert(steps.begin() + other, added);
        break;
      }
      case 3: steps.erase(steps.begin() + other); break;
      case 4: std::swap(s, steps[static_cast<size_t>(other)]); break;
      default: break;
    }
  }
  return steps;
}

TEST_F(FrameDrawingTest, FramesDrawnOnlyWhereTheyChangedAreWhatDrawingThemWholeGives) {
  std::mt19937 rng(20261214);
  HeadlessBackend b;
  b.Init();
  LoadSheets(b);
  int inParts = 0, asShown = 0;
  for (int run = 0; run < 8; ++run) {
    std::vector<Step> steps;
    for (int i = 0; i < 10; ++i) steps.push_back(AnyStep(rng));
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE("run " + std::to_string(run) + ", frame " + std::to_string(frame));
      const std::vector<uint32_t>& got = Frame(b, steps);
      inParts += b.LastFrameParts() > 0;
      asShown += b.LastFrameParts() == 0;
      ASSERT_EQ(Differing(got, OnCanvas(steps)), 0u) << "pixels that differ";
      steps = NextFrame(steps, rng);
    }
  }
  b.End();
  // Both shortcuts were taken often enough to have been tried.
  EXPECT_GT(inParts, 100);
  EXPECT_GT(asShown, 20);
}

// A grid of tiles may be kept drawn between frames and copied; every frame
// must still be what drawing its tiles one by one gives: after the camera
// moves, after cells change, under another blend mode, over something drawn
// before it, and with tiles that do not fit their cells.
struct GridFrame {
  const char* name;
  int originX, originY;
  int firstColumn, lastColumn, firstRow, lastRow;
  int changedCell;           // a shown cell given a tile over it, or -1
  std::vector<Step> before;  // drawn between the clear and the grid
  bool bigTiles;             // the cells hold tiles larger than a cell
  int clearTile;             // which of two see-through tiles the empty cells hold
};

TEST_F(FrameDrawingTest, AKeptTileGridIsWhatDrawingItsTilesGives) {
  // 16 x 16 tiles cut from the stripes (see-through, half and opaque) and
  // from an opaque sheet, and two wholly clear ones; cells of 16 pixels.
  const Sheet tiles = Stripes(64, 64);
  const std::string path = WritePng(dir_, "tiles.png", tiles);
  const std::string clearPath = WritePng(dir_, "clear.png", Sheet{32, 16, std::vector<uint32_t>(32 * 16, 0x00FFFFFF)});
  const GridFrame frames[] = {
      {"a first grid", 8, 4, 0, 30, 0, 20, -1, {}, false, 0},
      {"the camera moved", -5, 11, 1, 31, 2, 22, -1, {}, false, 0},
      {"moved again, partly off the screen", -300, -200, 18, 40, 12, 40, -1, {}, false, 0},
      {"a cell changed", -300, -200, 18, 40, 12, 40, 29, {}, false, 0},
      {"see-through tiles swapped for their twins", -300, -200, 18, 40, 12, 40, 29, {}, false, 1},
      {"under a blend mode", -300, -200, 18, 40, 12, 40, -1, {Blend(1, 128)}, false, 1},
      {"over something drawn first", -300, -200, 18, 40, 12, 40, -1, {Box(100, 100, 300, 200, 0x208040)}, false, 1},
      {"back to the first grid", 8, 4, 0, 30, 0, 20, -1, {}, false, 0},
      {"tiles larger than their cells", 8, 4, 0, 30, 0, 20, -1, {}, true, 0},
      {"back from the larger tiles", 8, 4, 0, 30, 0, 20, -1, {}, false, 0},
  };
  HeadlessBackend kept, tileByTile;
  kept.Init();
  tileByTile.Init();
  int small[16], large[4], clear[2];
  for (HeadlessBackend* b : {&kept, &tileByTile}) {
    b->LoadDividedImage(path, 16, 4, 4, 16, 16, small);
    b->LoadDividedImage(path, 4, 2, 2, 32, 32, large);
    b->LoadDividedImage(clearPath, 2, 2, 1, 16, 16, clear);
  }
  for (const GridFrame& f : frames) {
    SCOPED_TRACE(f.name);
    TileGrid grid;
    grid.columns = 48;
    grid.rows = 44;
    grid.cell = 16;
    grid.firstColumn = f.firstColumn;
    grid.lastColumn = f.lastColumn;
    grid.firstRow = f.firstRow;
    grid.lastRow = f.lastRow;
    grid.originX = f.originX;
    grid.originY = f.originY;
    for (int column = f.firstColumn; column <= f.lastColumn; ++column)
      for (int row = f.firstRow; row <= f.lastRow; ++row) {
        const int n = column * 7 + row * 3;
        grid.under.push_back(f.bigTiles ? large[n % 4] : n % 5 == 0 ? 0 : small[n % 16]);
        grid.over.push_back(n % 3 == 0 ? small[(n / 3) % 16] : clear[f.clearTile]);
      }
    if (f.changedCell >= 0) grid.over[f.changedCell] = small[2];  // was see-through
    std::vector<uint32_t> want;
    for (HeadlessBackend* b : {&kept, &tileByTile}) {
      b->SetBlendMode(0, 0);
      b->ClearScreen();
      for (const Step& s : f.before) {
        if (s.kind == Step::BLEND) b->SetBlendMode(s.a, s.b);
        else b->DrawBox(s.a, s.b, s.x2, s.y2, s.colour, true);
      }
      if (b == &kept) b->DrawTileGrid(grid);
      else b->Backend::DrawTileGrid(grid);
      b->FlipScreen();
      // Swapping tiles that draw nothing changes nothing to draw.
      if (b == &kept && f.clearTile == 1 && f.before.empty()) {
        EXPECT_EQ(b->LastFrameParts(), 0);
      }
      if (b == &tileByTile) EXPECT_EQ(Differing(b->Screen().Pixels(), want), 0u) << "pixels that differ";
      else want = b->Screen().Pixels();
    }
  }
  kept.End();
  tileByTile.End();
}

}  // namespace

namespace {

// The game ends with a frame drawn but not yet shown: it is dropped, not
// drawn when the fonts are released (which draws what is pending first).
TEST_F(FrameDrawingTest, AFrameDiscardedAtTheEndIsNeverDrawn) {
  HeadlessBackend b;
  b.Init();
  b.ClearScreen();
  b.DrawBox(0, 0, 799, 599, 0xFF0000, true);
  b.FlipScreen();
  const std::vector<uint32_t> shown = b.Screen().Pixels();
  b.ClearScreen();
  b.DrawBox(0, 0, 799, 599, 0x0000FF, true);
  b.DiscardUnshownFrame();
  b.ResetFonts();
  EXPECT_EQ(Differing(b.Screen().Pixels(), shown), 0u);
  b.End();
}

}  // namespace
