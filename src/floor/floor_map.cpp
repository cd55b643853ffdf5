#include "floor/floor_map.h"

#include <string>

#include "core/game.h"
#include "core/tables/field_reader.h"
#include "platform/data_files.h"
#include "platform/platform.h"

namespace {

const char* const MAP_FILE = "text/map2.csv";
constexpr int CELL = 32;
constexpr int TILE_COUNT = 256;  // both tile sheets are 16 x 16 tiles
constexpr int MAP_VALUES = 3 * MAP_COLUMNS * MAP_ROWS;

int32_t& LayerValue(FloorCell& cell, int layer) {
  if (layer == 0) return cell.wall;
  if (layer == 1) return cell.floorTile;
  return cell.overlayTile;
}

// A tile of a sheet, or nothing for an index the sheet does not have.
void DrawTile(const int32_t* sheet, int32_t tile, int x, int y) {
  if (tile < 0 || tile >= TILE_COUNT) return;
  DrawImage(x, y, sheet[tile], 1);
}

}  // namespace

int LoadFloorMap() {
  int file = OpenTextFile(MAP_FILE, 0);
  if (file == 0) return 0;  // reported by OpenTextFile; the floor stays empty
  FloorState& f = game.floor;
  std::string problem;
  int badTiles = 0;
  int read = 0;
  int junkValues = 0;
  std::string firstJunk;
  for (int layer = 0; layer < 3 && problem.empty(); ++layer)
    for (int row = 0; row < MAP_ROWS && problem.empty(); ++row)
      for (int column = 0; column < MAP_COLUMNS; ++column) {
        int32_t value = 0;
        std::string written, junk;
        const CommaNumber got = ReadCommaNumber(file, &value, &written, &junk);
        if (got == CommaNumber::End) {
          problem = "ends after " + std::to_string(read) + " of " + std::to_string(MAP_VALUES) +
                    " values; the rest of the map stays empty";
          break;
        }
        if (!junk.empty() && junkValues++ == 0)
          firstJunk = "value " + std::to_string(read + 1) + " (line " + std::to_string(TextFileLine(file)) + "): " + junk;
        if (got != CommaNumber::Read) {
          problem = "value " + std::to_string(read + 1) +
                    " is not a number; the rest of the map stays empty";
          break;
        }
        LayerValue(CellAt(f, column, row), layer) = value;
        if (layer > 0 && (value < 0 || value >= TILE_COUNT)) ++badTiles;
        ++read;
      }
  // A map holds its three layers and nothing more: values past them are
  // never drawn, which is worth knowing when a layer was pasted twice.
  if (problem.empty()) {
    int32_t value = 0;
    std::string written, junk;
    int64_t more = 0;
    while (ReadCommaNumber(file, &value, &written, &junk) == CommaNumber::Read) ++more;
    if (more > 0 || PeekChar(file) >= 0)
      ReportDataProblem(MAP_FILE, "holds more than its " + std::to_string(MAP_VALUES) + " values (" +
                                      std::to_string(more) + " more); they are not read");
  }
  CloseTextFile(file);
  if (junkValues > 0)
    ReportDataProblem(MAP_FILE, firstJunk + (junkValues > 1 ? " (and " + std::to_string(junkValues - 1) +
                                                               " more values with more than a number)"
                                                         : ""));
  if (problem.empty() && badTiles > 0)
    problem = std::to_string(badTiles) + " tile values outside 0..255; those tiles stay blank";
  if (!problem.empty()) ReportDataProblem(MAP_FILE, problem);
  return 0;
}

int AnimateConveyors() {
  FloorState& f = game.floor;
  if (f.floorFrameCounter % 10 != 0 || f.floorMode != 0) return 0;
  for (FloorCell& cell : f.floorMap) {
    int32_t& t = cell.overlayTile;
    // Only belts: the first three columns of the sheet (a negative value is
    // no tile at all and stays as it is).
    if (t < 0 || t % 16 > 2) continue;
    if (t <= 47)
      t += 48;
    else if (t <= 95)
      t -= 48;
  }
  return 0;
}

// A cell is drawn when its top-left corner is within a cell of the field
// (640 x 480 at the top-left of the screen), at that corner cut to whole
// pixels towards zero.
namespace {

bool ColumnShown(double x) { return x >= -32 && x <= 672; }
bool RowShown(double y) { return y >= -32 && y <= 512; }

// Where the shown cells of one direction start and end, and whether each is
// exactly `CELL` pixels on from the one before: cutting towards zero puts a
// cell that starts a fraction of a pixel off the left or top edge one pixel
// further in than the rest.
struct ShownLine {
  int first = 0, last = -1, origin = 0;
  bool even = true;
};

ShownLine Shown(int count, double camera, bool (*shown)(double)) {
  ShownLine line;
  for (int i = 0; i < count; ++i) {
    const double at = CELL * i - camera;
    if (!shown(at)) continue;
    const int pixel = static_cast<int>(at);
    if (line.last < line.first) {
      line.first = i;
      line.origin = pixel - CELL * i;
    } else if (pixel != line.origin + CELL * i) {
      line.even = false;
    }
    line.last = i;
  }
  return line;
}

int32_t TileHandle(const int32_t* sheet, int32_t tile) {
  return tile < 0 || tile >= TILE_COUNT ? 0 : sheet[tile];
}

}  // namespace

int DrawFloorMap() {
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  const ShownLine columns = Shown(MAP_COLUMNS, f.cameraX, ColumnShown);
  const ShownLine rows = Shown(MAP_ROWS, f.cameraY, RowShown);
  if (columns.last < columns.first || rows.last < rows.first) return 0;
  if (!columns.even || !rows.even) {
    // Cells one pixel out of step: each tile where it falls.
    for (int column = columns.first; column <= columns.last; ++column)
      for (int row = rows.first; row <= rows.last; ++row) {
        const int x = static_cast<int>(CELL * column - f.cameraX);
        const int y = static_cast<int>(CELL * row - f.cameraY);
        const FloorCell& cell = CellAt(f, column, row);
        DrawTile(s.imgMapTiles, cell.floorTile, x, y);
        DrawTile(s.imgConveyorTiles, cell.overlayTile, x, y);
      }
    return 0;
  }
  // The usual case: the cells shown make one even grid (kept only to reuse
  // its memory from frame to frame).
  static TileGrid grid;
  grid.columns = MAP_COLUMNS;
  grid.rows = MAP_ROWS;
  grid.cell = CELL;
  grid.firstColumn = columns.first;
  grid.lastColumn = columns.last;
  grid.firstRow = rows.first;
  grid.lastRow = rows.last;
  grid.originX = columns.origin;
  grid.originY = rows.origin;
  grid.under.clear();
  grid.over.clear();
  for (int column = columns.first; column <= columns.last; ++column)
    for (int row = rows.first; row <= rows.last; ++row) {
      const FloorCell& cell = CellAt(f, column, row);
      grid.under.push_back(TileHandle(s.imgMapTiles, cell.floorTile));
      grid.over.push_back(TileHandle(s.imgConveyorTiles, cell.overlayTile));
    }
  DrawTileGrid(grid);
  return 0;
}

int WallValue(int column, int row) {
  if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS) return 1;
  return CellAt(game.floor, column, row).wall;
}

bool IsWallCell(int column, int row) { return WallValue(column, row) != 0; }
