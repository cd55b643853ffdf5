#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace {

// Quest 1, its day about to close, with money and NP enough for everything
// the script buys; between_days.input ends the day, spends in the menu,
// starts the next day and walks on the floor.
const std::string kBetweenDays = std::string("--data ") + POLMERIA_TEST_DATA_DIR +
                                 " --headless --seed 5 --new-game --set sceneState=1"
                                 " --set questNumber=1 --set hour=16 --set minute=59"
                                 " --set money=20000 --set np=3000"
                                 " --input " POLMERIA_E2E_DIR "/between_days.input";

// The script's checkpoints: the next-day dialog is open (everything is
// bought), and the end of the walk on the next day.
constexpr int DIALOG_FRAME = 1345, WALKED_FRAME = 1800;
// The walk to the right in the script, and the worker's speed without skills.
constexpr int RIGHT_FRAMES = 96;
constexpr double BASE_SPEED = 2.0, START_X = 400;

// Every match of a pattern's first group in a text, as numbers.
std::vector<double> Numbers(const std::string& text, const std::string& pattern) {
  std::vector<double> out;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(std::stod((*it)[1]));
  return out;
}

// One field of every record of a top-level table of the dump.
std::vector<double> Column(const std::string& dump, const std::string& table, const std::string& field) {
  return Numbers(DumpLine(dump, table), "\"" + field + "\":(-?[0-9.]+)");
}

// A top-level list of numbers, or one number.
std::vector<double> List(const std::string& dump, const std::string& name) {
  return Numbers(DumpLine(dump, name), "(-?[0-9][0-9.e+-]*)");
}
double Value(const std::string& dump, const std::string& name) {
  std::vector<double> v = List(dump, name);
  return v.empty() ? -1e9 : v[0];
}

std::string RunTo(int frames, const std::string& name, const std::string& extra = "") {
  std::filesystem::path dump = Scratch(name + ".json");
  Result r = Polmeria(kBetweenDays + " --frames " + std::to_string(frames) + " --dump " + dump.string() +
                      extra);
  EXPECT_EQ(r.status, 0) << r.output;
  return Slurp(dump);
}

// What was bought in the menu: the state both checkpoints share.
void ExpectPurchases(const std::string& dump) {
  // The chocolate batch, recipe rows 18..23, is known; the candy batch
  // (24..27), not bought, is not.
  std::vector<double> known = Column(dump, "recipeRows", "known");
  ASSERT_GE(known.size(), 28u);
  for (int r = 18; r <= 23; ++r) EXPECT_EQ(known[r], 1) << "recipe row " << r;
  for (int r = 24; r <= 27; ++r) EXPECT_EQ(known[r], 0) << "recipe row " << r;

  // The pot went to the first free place; the third pot is not offered
  // before the story has moved on, so place 2 stays free.
  std::vector<double> placed = Column(dump, "pots", "placed");
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed, (std::vector<double>{1, 1, 0, 0}));

  // Cookies (group 1) went up a level, every item of the group with them;
  // baked sweets (group 2) did not.
  std::vector<double> level = Column(dump, "itemRows", "level");
  std::vector<double> group = Column(dump, "itemRows", "group");
  ASSERT_EQ(level.size(), group.size());
  int cookies = 0;
  for (size_t i = 0; i < level.size(); ++i) {
    if (group[i] == 1) {
      ++cookies;
      EXPECT_EQ(level[i], 2) << "item " << i;
    }
    if (group[i] == 2) EXPECT_EQ(level[i], 1) << "item " << i;
  }
  EXPECT_EQ(cookies, 4);

  // Works 1 and 2 are given and out of the pool; the day off stays in it.
  EXPECT_EQ(List(dump, "assistantWork"), (std::vector<double>{1, 2}));
  std::vector<double> pool = List(dump, "workAvailable");
  ASSERT_EQ(pool.size(), 16u);
  EXPECT_EQ(pool[0], 1);
  EXPECT_EQ(pool[1], 0);
  EXPECT_EQ(pool[2], 0);
  EXPECT_EQ(pool[15], 1);

  // Skill 13 left the stock for the first slot; the others stay empty.
  EXPECT_EQ(List(dump, "equippedSkills"), (std::vector<double>{13, 63, 63}));
  std::vector<double> owned = List(dump, "skillOwned");
  ASSERT_EQ(owned.size(), 64u);
  EXPECT_EQ(owned[13], 0);
  EXPECT_EQ(owned[63], 1);

  // 20000 - 3000 recipes - 2000 pot - 1200 skill; 3000 - 400 level - 100 slot.
  EXPECT_EQ(Value(dump, "money"), 13800);
  EXPECT_EQ(Value(dump, "np"), 2500);
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

Image Load(const std::filesystem::path& path) {
  Image image;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return image;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return image;
  image.width = s->w;
  image.height = s->h;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    image.argb.insert(image.argb.end(), row, row + s->w);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return image;
}

// The share of the opaque pixels of the pot picture (the first 64 x 64 tile
// of picture/newpot.png) that the screen shows unchanged with the tile
// centred on (cx, cy).
double PotShown(const Image& screen, const Image& pots, int cx, int cy) {
  int opaque = 0, same = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t p = pots.At(x, y);
      if (p >> 24 != 0xff) continue;
      ++opaque;
      int sx = cx - 32 + x, sy = cy - 32 + y;
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
      same += (screen.At(sx, sy) & 0xffffff) == (p & 0xffffff);
    }
  return opaque ? static_cast<double>(same) / opaque : 0;
}

// A day ends, the menu spends money and NP on recipes, a pot, a skill, a
// level, both assistants and a skill slot, and the next day runs with what
// was bought: the skill and the works become the day's factors, the worker
// walks faster and the new pot stands on the floor.
TEST(MenuDayTest, WhatTheMenuBuysShapesTheNextDay) {
  // Everything is bought and the next-day dialog is open, on No. The
  // factors still are the old day's: skills and works act from the next.
  std::string dump = RunTo(DIALOG_FRAME, "menu_dialog");
  EXPECT_EQ(Value(dump, "sceneState"), 2);
  EXPECT_EQ(Value(dump, "menuPage"), 0);
  EXPECT_EQ(Value(dump, "menuCursor"), 4);
  EXPECT_EQ(Value(dump, "confirmState"), 2);
  ExpectPurchases(dump);
  EXPECT_EQ(Value(dump, "walkSpeedBonus"), 0);
  EXPECT_EQ(Value(dump, "workFactor1"), 1);
  EXPECT_EQ(Value(dump, "workSaleBonus"), 0);

  // Yes: the next morning, after a walk.
  std::filesystem::path shot = Scratch("menu_next_day.png");
  dump = RunTo(WALKED_FRAME, "menu_next_day", " --screenshot " + shot.string());
  EXPECT_EQ(Value(dump, "sceneState"), 1);
  EXPECT_EQ(Value(dump, "hour"), 8);
  EXPECT_EQ(Value(dump, "floorMode"), 0);
  EXPECT_EQ(Value(dump, "menuPage"), 0);
  EXPECT_EQ(Value(dump, "menuCursor"), 0);
  EXPECT_EQ(Value(dump, "confirmState"), 0);
  ExpectPurchases(dump);
  // Skill 13: half a pixel a frame faster; Jure's calling in: customers 20 %
  // sooner; Gelare at the till: 10 % more per sale. Nothing cooks faster.
  EXPECT_DOUBLE_EQ(Value(dump, "walkSpeedBonus"), 0.5);
  EXPECT_DOUBLE_EQ(Value(dump, "workerSpeed"), 2.5);
  EXPECT_NEAR(Value(dump, "workFactor1"), 0.8, 1e-9);
  EXPECT_NEAR(Value(dump, "workSaleBonus"), 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(Value(dump, "cookTimeFactor"), 1.0);

  // 96 frames to the right covered 240 pixels, where the base speed makes 192.
  double walked = Value(dump, "workerX") - START_X;
  EXPECT_DOUBLE_EQ(walked, RIGHT_FRAMES * 2.5);
  EXPECT_GT(walked, RIGHT_FRAMES * BASE_SPEED);

  // On screen: the bought pot (place 1) is drawn over its stove, the free
  // place 3 beside it shows no pot.
  Image screen = Load(shot);
  Image pots = Load(std::filesystem::path(POLMERIA_TEST_DATA_DIR) / "picture" / "newpot.png");
  ASSERT_EQ(screen.width, 800) << shot;
  ASSERT_GE(pots.width, 64);
  std::vector<double> x = Column(dump, "pots", "x"), y = Column(dump, "pots", "y");
  ASSERT_EQ(x.size(), 4u);
  ASSERT_EQ(y.size(), 4u);
  const double cameraX = Value(dump, "cameraX"), cameraY = Value(dump, "cameraY");
  auto shown = [&](int pot) {
    return PotShown(screen, pots, static_cast<int>(x[pot] - cameraX), static_cast<int>(y[pot] - cameraY));
  };
  EXPECT_GT(shown(1), 0.95);
  EXPECT_LT(shown(3), 0.5);
}

}  // namespace
