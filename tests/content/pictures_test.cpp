// The built pictures: every file the game loads is there, decodes, has the
// size its tile table needs and shows something; see-through parts are
// see-through where the floor and the frame rely on it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

struct PictureCase {
  const char* file;
  int tiles, across, down, tileW, tileH;
};

// The pictures as the game cuts them into tiles, in load order.
const PictureCase kPictures[] = {
    {"player.png", 16, 4, 4, 32, 32},
    {"map.png", 256, 16, 16, 32, 32},
    {"conbair+.png", 256, 16, 16, 32, 32},
    {"spill.png", 4, 2, 2, 32, 32},
    {"powder.png", 4, 2, 2, 32, 32},
    {"wobel.png", 4, 2, 2, 32, 32},
    {"pot.png", 1, 1, 1, 64, 64},
    {"menu2.png", 1, 1, 1, 800, 600},
    {"pointer.png", 2, 2, 1, 32, 32},
    {"menu3.png", 1, 1, 1, 200, 100},
    {"bottan.png", 1, 1, 1, 32, 32},
    {"item.png", 64, 8, 8, 32, 32},
    {"menu4.png", 1, 1, 1, 160, 204},
    {"menu5.png", 1, 1, 1, 160, 40},
    {"bar.png", 10, 1, 10, 160, 40},
    {"menu6.png", 1, 1, 1, 160, 204},
    {"pointer2.png", 1, 1, 1, 160, 40},
    {"menu7.png", 1, 1, 1, 160, 240},
    {"textbox.png", 1, 1, 1, 620, 180},
    {"back.jpg", 1, 1, 1, 800, 600},
    {"star.png", 3, 3, 1, 32, 32},
    {"timer.png", 32, 8, 4, 16, 16},
    {"newpot.png", 4, 4, 1, 64, 64},
    {"recipe.png", 12, 1, 12, 320, 32},
    {"shopmenu.png", 6, 3, 2, 640, 440},
    {"shopmenu1.png", 1, 1, 1, 620, 440},
    {"allow.png", 1, 1, 1, 32, 32},
    {"shopcersol.png", 1, 1, 1, 138, 38},
    {"maru.png", 2, 1, 2, 144, 96},
    {"Yes or No.png", 1, 1, 1, 144, 96},
    {"Frame.png", 1, 1, 1, 160, 160},
    {"face.bmp", 6, 3, 2, 160, 160},
    {"faceback.png", 1, 1, 1, 160, 160},
    {"title.png", 1, 1, 1, 800, 600},
    {"titlemenu.png", 1, 1, 1, 320, 240},
    {"questmenu.png", 1, 1, 1, 620, 440},
    {"longtextbox.png", 1, 1, 1, 800, 600},
    {"三択.png", 1, 1, 1, 192, 96},
    {"クエスト矢印.png", 2, 1, 2, 192, 64},
    {"制御機本体.png", 2, 2, 1, 32, 64},
    {"制御機.png", 1, 1, 1, 200, 240},
    {"制御機まる.png", 5, 5, 1, 40, 200},
    {"制御機バー.png", 11, 1, 11, 160, 40},
    {"ゲラーレ_50%.png", 6, 3, 2, 322, 674},
    {"ゲラーレ_70%.png", 6, 3, 2, 448, 993},
    {"ジュレ_50%.png", 6, 3, 2, 255, 666},
    {"ジュレ_70%.png", 6, 3, 2, 362, 932},
    {"ティラミス_50%.png", 6, 3, 2, 383, 709},
    {"ティラミス_70%.png", 6, 3, 2, 536, 992},
    {"ティラミス反転_50%.png", 6, 3, 2, 383, 709},
    {"ティラミス反転_70%.png", 6, 3, 2, 536, 992},
    {"pop.png", 2, 1, 2, 32, 16},
    {"back2.png", 1, 1, 1, 800, 600},
    {"back3.png", 1, 1, 1, 800, 600},
    {"back4.png", 1, 1, 1, 800, 600},
    {"back5.png", 1, 1, 1, 800, 600},
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture as 32-bit RGBA, or null when it cannot be read.
SurfacePtr Load(const std::string& file) {
  std::string path = std::string(POLMERIA_TEST_DATA_DIR) + "/picture/" + file;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return SurfacePtr(rgba, SDL_FreeSurface);
}

struct Rgba {
  Uint8 r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

Rgba Pixel(const SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

// Largest alpha value inside a rectangle.
int MaxAlpha(const SDL_Surface* s, int x0, int y0, int w, int h) {
  int m = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) m = std::max<int>(m, Pixel(s, x, y).a);
  return m;
}

// Number of different colours (colour and alpha) seen inside a rectangle,
// counted up to `enough`.
int Colours(const SDL_Surface* s, int x0, int y0, int w, int h, int enough = 3) {
  Rgba seen[8];
  int n = 0;
  for (int y = y0; y < y0 + h && n < enough; ++y)
    for (int x = x0; x < x0 + w && n < enough; ++x) {
      Rgba p = Pixel(s, x, y);
      bool known = false;
      for (int i = 0; i < n; ++i) known = known || seen[i] == p;
      if (!known) seen[n++] = p;
    }
  return n;
}

class PictureFiles : public ::testing::TestWithParam<PictureCase> {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

TEST_P(PictureFiles, DecodesWithTheSheetSizeOfItsTiles) {
  const PictureCase& c = GetParam();
  ASSERT_EQ(c.tiles, c.across * c.down) << c.file;
  SurfacePtr s = Load(c.file);
  ASSERT_TRUE(s) << c.file << ": " << IMG_GetError();
  EXPECT_EQ(s->w, c.across * c.tileW) << c.file;
  EXPECT_EQ(s->h, c.down * c.tileH) << c.file;
}

TEST_P(PictureFiles, IsNotOneFlatColour) {
  const PictureCase& c = GetParam();
  SurfacePtr s = Load(c.file);
  ASSERT_TRUE(s) << c.file;
  EXPECT_GE(Colours(s.get(), 0, 0, s->w, s->h), 3) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureFiles, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           return "p" + std::to_string(info.index + 1);
                         });

// Pictures the game draws without their alpha channel: they must be fully
// opaque, or see-through corners would show as black.
class OpaquePictures : public ::testing::TestWithParam<const char*> {};

TEST_P(OpaquePictures, HaveNoSeeThroughPixel) {
  SurfacePtr s = Load(GetParam());
  ASSERT_TRUE(s) << GetParam();
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      ASSERT_EQ(Pixel(s.get(), x, y).a, 255) << GetParam() << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Picture, OpaquePictures,
                         ::testing::Values("textbox.png", "titlemenu.png", "menu7.png", "recipe.png",
                                           "back.jpg", "back2.png", "face.bmp", "title.png"));

TEST(PictureTransparency, FloorFrameLeavesTheFieldSeeThrough) {
  SurfacePtr s = Load("menu2.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(MaxAlpha(s.get(), 0, 0, 640, 416), 0);
  // ...and covers the panel on the right and the strip at the bottom.
  EXPECT_EQ(Pixel(s.get(), 645, 300).a, 255);
  EXPECT_EQ(Pixel(s.get(), 300, 599).a, 255);
  EXPECT_EQ(Pixel(s.get(), 799, 599).a, 255);
}

TEST(PictureTransparency, EmptyOverlayTilesAreSeeThrough) {
  SurfacePtr s = Load("conbair+.png");
  ASSERT_TRUE(s);
  struct {
    int tile;
    bool empty;
  } cases[] = {
      {0, true}, {48, true}, {15, true}, {255, true},  // the empty tiles
      {1, false}, {49, false}, {2, false}, {16, false}, {17, false},
      {18, false}, {32, false}, {33, false}, {34, false},  // belt frames
      {3, false}, {7, false}, {8, false}, {9, false},      // corner, feeders, bin
  };
  for (const auto& c : cases) {
    int a = MaxAlpha(s.get(), (c.tile % 16) * 32, (c.tile / 16) * 32, 32, 32);
    if (c.empty)
      EXPECT_EQ(a, 0) << "tile " << c.tile;
    else
      EXPECT_GT(a, 0) << "tile " << c.tile;
  }
}

TEST(PictureTransparency, BeltFramesDifferFromTheirSecondFrame) {
  SurfacePtr s = Load("conbair+.png");
  ASSERT_TRUE(s);
  for (int t : {1, 2, 16, 17, 18, 32, 33, 34}) {
    int x0 = (t % 16) * 32, y0 = (t / 16) * 32, x1 = ((t + 48) % 16) * 32, y1 = ((t + 48) / 16) * 32;
    bool differ = false;
    for (int y = 0; y < 32 && !differ; ++y)
      for (int x = 0; x < 32 && !differ; ++x) differ = !(Pixel(s.get(), x0 + x, y0 + y) == Pixel(s.get(), x1 + x, y1 + y));
    EXPECT_TRUE(differ) << "belt tile " << t << " has no second frame";
  }
}

TEST(PictureTransparency, SpritesAndIconsHaveSeeThroughCorners) {
  struct {
    const char* file;
    int tileW, tileH, tiles, across;
  } cases[] = {{"player.png", 32, 32, 16, 4}, {"item.png", 32, 32, 64, 8}, {"star.png", 32, 32, 3, 3},
               {"newpot.png", 64, 64, 4, 4}};
  for (const auto& c : cases) {
    SurfacePtr s = Load(c.file);
    ASSERT_TRUE(s) << c.file;
    for (int t = 0; t < c.tiles; ++t) {
      int x = (t % c.across) * c.tileW, y = (t / c.across) * c.tileH;
      EXPECT_EQ(Pixel(s.get(), x, y).a, 0) << c.file << " tile " << t;
      EXPECT_GT(MaxAlpha(s.get(), x, y, c.tileW, c.tileH), 0) << c.file << " tile " << t << " is empty";
    }
  }
}

TEST(PictureTransparency, MirroredPortraitIsTheMirrorOfTheHeroine) {
  for (const char* size : {"50%"}) {
    SurfacePtr a = Load(std::string("ティラミス_") + size + ".png");
    SurfacePtr b = Load(std::string("ティラミス反転_") + size + ".png");
    ASSERT_TRUE(a && b) << size;
    int tw = a->w / 3;
    for (int y = 0; y < a->h; y += 37)
      for (int x = 0; x < a->w; x += 29) {
        int tile0 = (x / tw) * tw;
        int mx = tile0 + (tw - 1 - (x - tile0));
        ASSERT_EQ(Pixel(a.get(), x, y), Pixel(b.get(), mx, y)) << size << " at " << x << "," << y;
      }
  }
}

}  // namespace

// The mirrored 70 % sheet serves only the quest-select screen, which draws a
// tile centred at (670, 480): its left 200 columns fall on the deliveries
// panel (screen x 402..601), so every expression must leave them clear.
TEST(PictureTransparency, TheQuestSelectTiramisuLeavesThePanelClear) {
  SurfacePtr s = Load("ティラミス反転_70%.png");
  ASSERT_TRUE(s);
  const int tw = s->w / 3, th = s->h / 2;
  for (int t = 0; t < 6; ++t) {
    const int x0 = (t % 3) * tw, y0 = (t / 3) * th;
    for (int y = y0; y < y0 + th; y += 3)
      for (int x = x0; x < x0 + 200; ++x) ASSERT_EQ(Pixel(s.get(), x, y).a, 0) << "tile " << t << " at " << x - x0 << "," << y - y0;
    EXPECT_GT(MaxAlpha(s.get(), x0 + 200, y0, tw - 200, th), 0) << "tile " << t << " is empty";
  }
}

// The quest list writes its eighth row at y 280 (titles from x 83, the
// cursor's arrow first): the panel must hold it on its plain fill, above
// its rim, and the tab marker drawn at (154, 296) must leave that clear.
TEST(PictureTransparency, TheQuestListPanelHoldsItsEighthRow) {
  SurfacePtr panel = Load("questmenu.png");
  ASSERT_TRUE(panel);
  EXPECT_EQ(Colours(panel.get(), 83, 280, 316 - 83, 19), 1);
  EXPECT_EQ(Pixel(panel.get(), 200, 290).a, 255);
  SurfacePtr tabs = Load("クエスト矢印.png");
  ASSERT_TRUE(tabs);
  for (int t = 0; t < 2; ++t) EXPECT_EQ(MaxAlpha(tabs.get(), 0, 64 * t, 192, 308 - 296 + 4), 0) << "tile " << t;
}
