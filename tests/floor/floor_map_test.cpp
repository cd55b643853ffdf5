#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "floor/floor_map.h"
#include "platform/platform.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A scratch data folder holding text/map2.csv (or not), made the working
// directory for the test.
class FloorMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::path(::testing::TempDir()) /
           ("floor_map_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "text");
    old_ = fs::current_path();
    fs::current_path(dir_);
    fake_ = &FreshGameOnFake();
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  void WriteMap(const std::string& text) { std::ofstream(dir_ / "text" / "map2.csv") << text; }
  // Loads the map and returns what was said on standard error.
  std::string Load() {
    ::testing::internal::CaptureStderr();
    LoadFloorMap();
    return ::testing::internal::GetCapturedStderr();
  }
  void LoadTileSheets() {
    LoadDividedImage("picture/map.png", 256, 16, 16, 32, 32, game.shell.imgMapTiles, 0);
    LoadDividedImage("picture/conbair+.png", 256, 16, 16, 32, 32, game.shell.imgConveyorTiles, 0);
  }

  fs::path dir_, old_;
  RecordingBackend* fake_ = nullptr;
};

// A value for each cell and layer that tells where it was read.
int Numbered(int layer, int column, int row) {
  if (layer == 0) return row * 100 + column;
  if (layer == 1) return (row * 7 + column) % 256;
  return (row * 11 + column * 3 + 128) % 256;
}

// Every value of the three layers, one map row per line.
std::string NumberedMap(bool trailingComma, bool blankBetweenLayers) {
  std::ostringstream out;
  for (int layer = 0; layer < 3; ++layer) {
    for (int row = 0; row < MAP_ROWS; ++row) {
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        if (column > 0) out << ",";
        out << Numbered(layer, column, row);
      }
      out << (trailingComma ? ",\n" : "\n");
    }
    if (blankBetweenLayers) out << "\n";
  }
  return out.str();
}

TEST_F(FloorMapTest, RowsWithAndWithoutTrailingCommasLoadAlike) {
  for (bool comma : {false, true})
    for (bool blank : {false, true}) {
      SCOPED_TRACE(std::string(comma ? "trailing comma" : "no trailing comma") +
                   (blank ? ", blank lines" : ""));
      fake_ = &FreshGameOnFake();
      WriteMap(NumberedMap(comma, blank));
      EXPECT_EQ(Load(), "");
      for (int row : {0, 1, 17, 39})
        for (int column : {0, 1, 30, 49}) {
          const FloorCell& cell = CellAt(game.floor, column, row);
          EXPECT_EQ(cell.wall, Numbered(0, column, row));
          EXPECT_EQ(cell.floorTile, Numbered(1, column, row));
          EXPECT_EQ(cell.overlayTile, Numbered(2, column, row));
        }
    }
}

TEST_F(FloorMapTest, AShortFileLeavesTheRestZeroAndIsReported) {
  WriteMap("1,2,3,\n4,5\n");
  std::string said = Load();
  EXPECT_NE(said.find("text/map2.csv"), std::string::npos) << said;
  EXPECT_NE(said.find("ends after 5 of 6000"), std::string::npos) << said;
  EXPECT_EQ(CellAt(game.floor, 0, 0).wall, 1);
  EXPECT_EQ(CellAt(game.floor, 4, 0).wall, 5);
  EXPECT_EQ(CellAt(game.floor, 5, 0).wall, 0);
  EXPECT_EQ(CellAt(game.floor, 0, 0).floorTile, 0);
}

TEST_F(FloorMapTest, AMissingFileLeavesAnEmptyFloorAndIsReported) {
  std::string said = Load();
  EXPECT_NE(said.find("text/map2.csv"), std::string::npos) << said;
  for (const FloorCell& cell : game.floor.floorMap) {
    EXPECT_EQ(cell.wall, 0);
    EXPECT_EQ(cell.floorTile, 0);
    EXPECT_EQ(cell.overlayTile, 0);
  }
}

TEST_F(FloorMapTest, TextThatIsNoNumberStopsTheReadingWithAReport) {
  WriteMap("7,8,x,9,10\n");
  std::string said = Load();
  EXPECT_NE(said.find("value 3 is not a number"), std::string::npos) << said;
  EXPECT_EQ(CellAt(game.floor, 1, 0).wall, 8);
  EXPECT_EQ(CellAt(game.floor, 2, 0).wall, 0);
  EXPECT_EQ(CellAt(game.floor, 3, 0).wall, 0);
}

// The map's numbers follow the tables' rule: spaces around a value are
// nothing, more after its digits is told with the value as written; and
// values past the three layers (a layer pasted twice) are told, not
// silently dropped.
TEST_F(FloorMapTest, SpacesJunkAndSurplusValuesAreToldAsInEveryTable) {
  std::string map = NumberedMap(true, false);
  map.replace(0, 2, " 0 ,");  // the first value, "0,", with spaces around it
  EXPECT_EQ((WriteMap(map), Load()), "");
  EXPECT_EQ(CellAt(game.floor, 0, 0).wall, 0);
  EXPECT_EQ(CellAt(game.floor, 1, 0).wall, 1);

  fake_ = &FreshGameOnFake();
  map = NumberedMap(true, false);
  map.replace(0, 1, "0x");
  std::string said = (WriteMap(map), Load());
  EXPECT_NE(said.find("text/map2.csv: value 1 (line 1): \"0x\" has more than a number; read as 0"), std::string::npos)
      << said;
  EXPECT_EQ(CellAt(game.floor, 1, 0).wall, 1);

  fake_ = &FreshGameOnFake();
  said = (WriteMap(NumberedMap(true, false) + NumberedMap(true, false)), Load());
  EXPECT_NE(said.find("text/map2.csv: holds more than its 6000 values (6000 more); they are not read"),
            std::string::npos)
      << said;
  EXPECT_EQ(CellAt(game.floor, 49, 39).overlayTile, Numbered(2, 49, 39));
}

TEST_F(FloorMapTest, TilesOutsideTheSheetsAreReportedOnceAndDrawNothing) {
  std::ostringstream map;
  for (int i = 0; i < 2000; ++i) map << "0,";  // no walls
  map << "\n";
  for (int i = 0; i < 2000; ++i) map << (i == 0 ? "256," : i == 1 ? "-1," : "3,");
  map << "\n";
  for (int i = 0; i < 2000; ++i) map << (i == 0 ? "1000," : "0,");
  WriteMap(map.str());
  std::string said = Load();
  EXPECT_NE(said.find("3 tile values outside 0..255"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line for the whole file

  LoadTileSheets();
  game.floor.cameraX = -16;  // cells (0, 0) and (1, 0) at x 16 and 48
  game.floor.cameraY = 0;
  fake_->draws.clear();
  DrawFloorMap();
  for (const DrawCall& d : fake_->draws) {
    if (d.y != 0) continue;
    if (d.x == 16) ADD_FAILURE() << "cell (0, 0) drew " << d.picture << " " << d.tile;
    if (d.x == 48) {
      EXPECT_EQ(d.picture, "picture/conbair+.png") << d.tile;
    }
  }
  EXPECT_EQ(CellAt(game.floor, 0, 0).floorTile, 256);  // kept as read
}

TEST_F(FloorMapTest, BeltTilesSwapFramesEveryTenthFrameOfFreeFloorTime) {
  struct Case {
    int tile;
    int after1, after2;  // after the first and the second animation step
  };
  const Case cases[] = {
      {2, 50, 2},    // a belt frame and the one three sheet rows below
      {0, 48, 0},    // the see-through tile swaps too, with its see-through twin
      {34, 82, 34},  // the belt end, sheet row 2
      {49, 1, 49},   // starting on the second frame
      {51, 51, 51},  // sheet column 3 is no belt
      {98, 98, 98},  // sheet row 6, column 2: beyond the belts
      {3, 3, 3},     // a corner
      {-16, -16, -16},
  };
  FloorState& f = game.floor;
  for (size_t i = 0; i < std::size(cases); ++i) f.floorMap[i].overlayTile = cases[i].tile;
  f.floorMode = 0;
  f.floorFrameCounter = 20;
  AnimateConveyors();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(f.floorMap[i].overlayTile, cases[i].after1) << "tile " << cases[i].tile;
  for (int counter = 21; counter < 30; ++counter) {  // frames in between change nothing
    f.floorFrameCounter = counter;
    AnimateConveyors();
  }
  f.floorFrameCounter = 30;
  AnimateConveyors();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(f.floorMap[i].overlayTile, cases[i].after2) << "tile " << cases[i].tile;
}

TEST_F(FloorMapTest, BeltsStandStillWhileSomethingHoldsTheFloor) {
  FloorState& f = game.floor;
  f.floorMap[0].overlayTile = 2;
  for (int mode = 1; mode <= 4; ++mode) {
    f.floorMode = mode;
    for (int counter = 0; counter <= 100; ++counter) {
      f.floorFrameCounter = counter;
      AnimateConveyors();
    }
    EXPECT_EQ(f.floorMap[0].overlayTile, 2) << "floorMode " << mode;
  }
}

TEST_F(FloorMapTest, OnlyTilesAroundTheCameraAreDrawnFloorThenOverlay) {
  LoadTileSheets();
  FloorState& f = game.floor;
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int column = 0; column < MAP_COLUMNS; ++column) {
      CellAt(f, column, row).floorTile = (column + row) % 10;
      CellAt(f, column, row).overlayTile = column % 3 == 0 ? 1 : 0;
    }
  // The worker at (400, 400): the camera at (80, 160).
  DrawFloorMap();
  const std::vector<DrawCall>& d = fake_->draws;
  auto drawnAt = [&](int x, int y) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : d)
      if (c.x == x && c.y == y) out.push_back(c);
    return out;
  };
  std::vector<DrawCall> tile24 = drawnAt(64 - 80, 128 - 160);  // tile (2, 4) at (-16, -32)
  ASSERT_EQ(tile24.size(), 2u);
  EXPECT_EQ(tile24[0].picture, "picture/map.png");
  EXPECT_EQ(tile24[0].tile, 6);
  EXPECT_EQ(tile24[1].picture, "picture/conbair+.png");
  EXPECT_EQ(tile24[1].tile, 0);
  EXPECT_TRUE(tile24[1].transparent);
  EXPECT_TRUE(drawnAt(32 - 80, 128 - 160).empty());  // tile (1, 4) at x -48
  EXPECT_TRUE(drawnAt(64 - 80, 96 - 160).empty());   // tile (2, 3) at y -64
  // Columns 2..23 at x -16..656 and rows 4..21 at y -32..512.
  EXPECT_EQ(d.size(), 2u * 22 * 18);
  for (const DrawCall& c : d) {
    EXPECT_GE(c.x, -32);
    EXPECT_LE(c.x, 672);
    EXPECT_GE(c.y, -32);
    EXPECT_LE(c.y, 512);
  }
}

TEST_F(FloorMapTest, ScreenPositionsAreTruncatedTowardsZero) {
  LoadTileSheets();
  game.floor.cameraX = 80.5;   // tile (2, y) at -16.5 -> -16, tile (3, y) at 15.5 -> 15
  game.floor.cameraY = 159.5;  // tile (x, 4) at -31.5 -> -31
  DrawFloorMap();
  bool sawNegative = false, sawPositive = false;
  for (const DrawCall& c : fake_->draws) {
    if (c.x == -16 && c.y == -31) sawNegative = true;
    if (c.x == 15 && c.y == -31) sawPositive = true;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);

  // The range is tested on the exact position: row 4 at -32.5 is left out
  // although it would be drawn at -32.
  fake_->draws.clear();
  game.floor.cameraY = 160.5;
  DrawFloorMap();
  for (const DrawCall& c : fake_->draws) EXPECT_NE(c.y, -32);
}

// Whether the cells shown make an even grid (drawn as one) or not (tile by
// tile), the tiles drawn, their order and their places are those of every
// cell whose corner is within a cell of the field, cut towards zero.
TEST_F(FloorMapTest, EvenAndUnevenCamerasDrawTheSameTilesAsCellByCell) {
  LoadTileSheets();
  FloorState& f = game.floor;
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int column = 0; column < MAP_COLUMNS; ++column) {
      CellAt(f, column, row).floorTile = column == 5 ? 300 : (column * 3 + row) % 256;
      CellAt(f, column, row).overlayTile = (column + row) % 4 == 0 ? 2 : -1;
    }
  const std::pair<double, double> cameras[] = {
      {80, 160}, {80.5, 159.5}, {-31.5, -0.25}, {-40, -40}, {1000, 700}, {928, 768}, {5000, -5000}, {0.75, 32}};
  for (auto [cx, cy] : cameras) {
    SCOPED_TRACE(std::to_string(cx) + ", " + std::to_string(cy));
    f.cameraX = cx;
    f.cameraY = cy;
    fake_->draws.clear();
    DrawFloorMap();
    const std::vector<DrawCall> got = fake_->draws;
    fake_->draws.clear();
    for (int column = 0; column < MAP_COLUMNS; ++column)
      for (int row = 0; row < MAP_ROWS; ++row) {
        const double x = 32 * column - cx, y = 32 * row - cy;
        if (x < -32 || x > 672 || y < -32 || y > 512) continue;
        const FloorCell& cell = CellAt(f, column, row);
        if (cell.floorTile >= 0 && cell.floorTile < 256)
          DrawImage(static_cast<int>(x), static_cast<int>(y), game.shell.imgMapTiles[cell.floorTile], 1);
        if (cell.overlayTile >= 0 && cell.overlayTile < 256)
          DrawImage(static_cast<int>(x), static_cast<int>(y), game.shell.imgConveyorTiles[cell.overlayTile], 1);
      }
    const std::vector<DrawCall>& want = fake_->draws;
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, want[i].x) << i;
      EXPECT_EQ(got[i].y, want[i].y) << i;
      EXPECT_EQ(got[i].picture, want[i].picture) << i;
      EXPECT_EQ(got[i].tile, want[i].tile) << i;
      EXPECT_TRUE(got[i].transparent) << i;
    }
  }
}

TEST(FloorMapCells, CellsBeyondTheMapCountAsWalls) {
  game = Game{};
  CellAt(game.floor, 49, 39).wall = 0;
  CellAt(game.floor, 3, 4).wall = 7;
  EXPECT_FALSE(IsWallCell(0, 0));
  EXPECT_FALSE(IsWallCell(49, 39));
  EXPECT_TRUE(IsWallCell(3, 4));
  for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {50, 0}, {0, 40}, {-5, -5}, {60, 45}})
    EXPECT_TRUE(IsWallCell(column, row)) << column << "," << row;
}

}  // namespace
