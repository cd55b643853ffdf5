// Checks on the floor map the game ships with: everything that stands at a
// fixed place on the floor must fit it, and the worker must be able to walk
// to all of it and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "floor/floor_map.h"
#include "floor/worker.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int COUNTER_X = 1056;   // the worker serves at the counter from here on
constexpr int DELIVERY_Y = 898;   // and reaches the delivery box from here on
constexpr int POT_REACH = 64;
constexpr int CONTROLLER_REACH = 32;
const std::pair<int, int> kPots[] = {{768, 608}, {768, 768}, {512, 608}, {512, 768}};
const std::pair<int, int> kControllers[] = {{448, 384}, {288, 800}};

// Belt tiles by direction, in either animation frame.
bool IsBelt(int tile) {
  static const std::set<int> belts = {1, 2, 16, 17, 18, 32, 33, 34, 3, 4, 5, 6};
  return belts.count(tile) || (tile >= 48 && tile <= 95 && belts.count(tile - 48));
}
// The same tile whichever animation frame it shows.
int FirstFrame(int tile) { return tile >= 48 && tile <= 95 && tile % 16 <= 2 ? tile - 48 : tile; }

int Distance(double x1, double y1, double x2, double y2) {
  return static_cast<int>(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
}

class MapFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = Game{};
    fs::path old = fs::current_path();
    fs::current_path(POLMERIA_TEST_DATA_DIR);
    ::testing::internal::CaptureStderr();
    LoadFloorMap();
    said_ = ::testing::internal::GetCapturedStderr();
    fs::current_path(old);
    map_ = game.floor;
    Walk();
  }
  void SetUp() override { FreshGameOnFake(); game.floor = map_; }

  // Every position the worker reaches from the start, walking with the
  // game's own steps, with both control units placed (each makes its cell a
  // wall for good).
  static void Walk() {
    game = Game{};
    game.floor = map_;
    for (auto [cx, cy] : kControllers) CellAt(game.floor, cx / 32 - 1, cy / 32).wall = 1;
    const int W = MAP_COLUMNS * 16, H = MAP_ROWS * 16;  // 2-pixel lattice
    std::vector<char> seen(W * H, 0);
    std::vector<std::pair<int, int>> todo = {{400, 400}};
    seen[200 * W + 200] = 1;
    int32_t* holds[] = {&game.shell.holdDown, &game.shell.holdLeft, &game.shell.holdRight,
                        &game.shell.holdUp};
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      reached_.push_back({x, y});
      for (int32_t* hold : holds) {
        game.floor.workerX = x;
        game.floor.workerY = y;
        *hold = 1;
        UpdateWorker();
        *hold = 0;
        int nx = static_cast<int>(game.floor.workerX), ny = static_cast<int>(game.floor.workerY);
        if (nx < 0 || ny < 0 || nx >= 2 * W || ny >= 2 * H) {
          escaped_ = true;
          continue;
        }
        char& s = seen[(ny / 2) * W + nx / 2];
        if (!s) {
          s = 1;
          todo.push_back({nx, ny});
        }
      }
    }
  }

  static bool Reaches(auto near) {
    for (auto [x, y] : reached_)
      if (near(x, y)) return true;
    return false;
  }

  static FloorState map_;
  static std::string said_;
  static std::vector<std::pair<int, int>> reached_;
  static bool escaped_;
};
FloorState MapFileTest::map_;
std::string MapFileTest::said_;
std::vector<std::pair<int, int>> MapFileTest::reached_;
bool MapFileTest::escaped_ = false;

TEST_F(MapFileTest, LoadsWholeAndSound) {
  EXPECT_EQ(said_, "");
  // The last value of the overlay block was read too.
  int overlays = 0;
  for (const FloorCell& c : map_.floorMap) {
    EXPECT_TRUE(c.floorTile >= 0 && c.floorTile <= 255);
    EXPECT_TRUE(c.overlayTile >= 0 && c.overlayTile <= 255);
    if (c.overlayTile != 0) ++overlays;
  }
  EXPECT_GT(overlays, 40);
}

TEST_F(MapFileTest, TheStartAndThePotsStandOnFreeFloor) {
  EXPECT_EQ(CellAt(game.floor, 12, 12).wall, 0);  // the worker starts at (400, 400)
  for (auto [x, y] : kPots) {
    SCOPED_TRACE("pot at " + std::to_string(x) + "," + std::to_string(y));
    // A pot stands on the corner of four cells.
    for (int c : {x / 32 - 1, x / 32})
      for (int r : {y / 32 - 1, y / 32}) EXPECT_EQ(CellAt(game.floor, c, r).wall, 0);
  }
}

TEST_F(MapFileTest, BeltsLieUnderTheMaterialsPaths) {
  struct Lane {
    const char* name;
    std::vector<std::pair<int, int>> corners;  // world pixels the materials pass, in order
    int startTile, endTile;
    std::pair<int, int> feeder;  // its cell
    int feederTile;
  };
  const Lane lanes[] = {
      {"belt A", {{464, 304}, {464, 432}, {784, 432}, {784, 304}}, 18, 33, {14, 8}, 7},
      {"belt B", {{240, 784}, {368, 784}, {368, 464}, {240, 464}}, 32, 34, {6, 24}, 8},
  };
  for (const Lane& lane : lanes) {
    SCOPED_TRACE(lane.name);
    std::vector<std::pair<int, int>> cells;
    for (size_t i = 0; i + 1 < lane.corners.size(); ++i) {
      auto [x0, y0] = lane.corners[i];
      auto [x1, y1] = lane.corners[i + 1];
      int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 32;
      for (int k = 0; k <= steps; ++k) {
        std::pair<int, int> cell = {(x0 + (x1 - x0) * k / steps) / 32,
                                    (y0 + (y1 - y0) * k / steps) / 32};
        if (cells.empty() || cells.back() != cell) cells.push_back(cell);
      }
    }
    for (auto [c, r] : cells) {
      const FloorCell& cell = CellAt(game.floor, c, r);
      EXPECT_TRUE(IsBelt(cell.overlayTile)) << "cell " << c << "," << r << ": " << cell.overlayTile;
      EXPECT_NE(cell.wall, 0) << "cell " << c << "," << r;
    }
    EXPECT_EQ(FirstFrame(CellAt(game.floor, cells.front().first, cells.front().second).overlayTile),
              lane.startTile);
    EXPECT_EQ(FirstFrame(CellAt(game.floor, cells.back().first, cells.back().second).overlayTile),
              lane.endTile);
    EXPECT_EQ(CellAt(game.floor, lane.feeder.first, lane.feeder.second).overlayTile,
              lane.feederTile);
  }
}

TEST_F(MapFileTest, TheWorkerStaysInsideTheFactory) {
  EXPECT_FALSE(escaped_);
  EXPECT_GT(reached_.size(), 1000u);
  for (auto [x, y] : reached_) {
    // No cell on the map's border is ever under her.
    ASSERT_GE(x - 16, 32) << x << "," << y;
    ASSERT_GE(y - 16, 32) << x << "," << y;
    ASSERT_LT(x + 15, 32 * (MAP_COLUMNS - 1)) << x << "," << y;
    ASSERT_LT(y + 15, 32 * (MAP_ROWS - 1)) << x << "," << y;
    // Nor does she get behind the counter or past the delivery box.
    ASSERT_LT(x, 34 * 32) << x << "," << y;
    ASSERT_LT(y, 30 * 32) << x << "," << y;
  }
}

TEST_F(MapFileTest, SheReachesThePotsControllersCounterAndDeliveryBox) {
  // (Structured bindings are copied into plain locals: C++20 does not let a
  // lambda capture them.)
  for (auto [potX, potY] : kPots) {
    const int px = potX, py = potY;
    EXPECT_TRUE(Reaches([&](int x, int y) { return Distance(x, y, px, py) <= POT_REACH; }))
        << "pot at " << px << "," << py;
  }
  for (auto [unitX, unitY] : kControllers) {
    const int cx = unitX, cy = unitY;
    EXPECT_TRUE(Reaches([&](int x, int y) {
      return Distance(x, y, cx - 16, cy + 22) <= CONTROLLER_REACH;
    })) << "controller at " << cx << "," << cy;
  }
  EXPECT_TRUE(Reaches([](int x, int) { return x >= COUNTER_X; }));
  EXPECT_TRUE(Reaches([](int, int y) { return y >= DELIVERY_Y; }));
}

TEST_F(MapFileTest, TheCounterAndTheBoxAreOnlyReachedWhereTheyStand) {
  // At the counter she stands in front of it, not beside the partition; the
  // delivery box is reached in its alcove only.
  for (auto [x, y] : reached_) {
    if (x >= COUNTER_X) {
      EXPECT_TRUE(y >= 12 * 32 && y < 22 * 32) << x << "," << y;
    }
    if (y >= DELIVERY_Y) {
      EXPECT_TRUE(x >= 27 * 32 && x < 30 * 32) << x << "," << y;
    }
  }
}

TEST_F(MapFileTest, BeltsAreWithinReachFromTheFloor) {
  // Materials are picked up within 48 pixels: some place along every
  // stretch of both belts is within reach.
  const std::pair<int, int> stretches[] = {
      {464, 368}, {624, 432}, {784, 368},  // belt A: down, along, up
      {304, 784}, {368, 624}, {304, 464},  // belt B: along, up, back
  };
  for (auto [stretchX, stretchY] : stretches) {
    const int sx = stretchX, sy = stretchY;
    EXPECT_TRUE(Reaches([&](int x, int y) { return Distance(x, y, sx, sy) <= 48; }))
        << sx << "," << sy;
  }
}

}  // namespace
