#include "platform/tile_layer.h"

#include <algorithm>

namespace {

// The most a kept grid may take: the floor's map is 8 MB.
constexpr long kMostBytes = 64L << 20;

}  // namespace

bool TileLayer::Fit(const TileGrid& g) {
  if (g.columns == columns_ && g.rows == rows_ && g.cell == cell_ && pixels_) return true;
  pixels_.reset();
  columns_ = rows_ = cell_ = 0;
  if (g.columns <= 0 || g.rows <= 0 || g.cell <= 0 || g.cell > 1024 || g.columns > 4096 || g.rows > 4096)
    return false;
  const long bytes = static_cast<long>(g.columns) * g.rows * g.cell * g.cell * 4;
  if (bytes > kMostBytes) return false;
  // Zeroed pages: black, and only those drawn on take memory.
  pixels_.reset(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(bytes / 4), 4)));
  if (!pixels_) return false;
  columns_ = g.columns;
  rows_ = g.rows;
  cell_ = g.cell;
  // A black cell is a cell of no tiles.
  drawn_.assign(static_cast<size_t>(columns_) * rows_, Drawn{});
  return true;
}

bool TileLayer::Draw(const TileGrid& g, Canvas& screen, ImageStore& images) {
  const size_t shown = static_cast<size_t>(std::max(0, g.ShownColumns())) * std::max(0, g.ShownRows());
  if (g.firstColumn < 0 || g.firstRow < 0 || g.lastColumn >= g.columns || g.lastRow >= g.rows ||
      g.under.size() != shown || g.over.size() != shown || !Fit(g))
    return false;
  // A tile larger than its cell would reach into its neighbours.
  for (const std::vector<int32_t>* tiles : {&g.under, &g.over})
    for (int32_t handle : *tiles) {
      const Tile* t = handle != 0 ? images.Find(handle) : nullptr;
      if (t && (t->w > cell_ || t->h > cell_)) return false;
    }
  const int width = columns_ * cell_;
  Canvas layer(pixels_.get(), width, rows_ * cell_);
  auto drawTile = [&](int32_t handle, int x, int y) {
    const Tile* t = handle != 0 ? images.Find(handle) : nullptr;
    const Picture* p = t ? images.PictureOf(*t) : nullptr;
    if (p) layer.DrawPicture(*p, t->x, t->y, t->w, t->h, x, y, true);
  };
  g.ForEachShown([&](int column, int row, size_t i) {
    // Tiles that draw nothing are all the same (the belts' see-through tile
    // swaps with its twin with the belts).
    const Drawn now{images.DrawsNothing(g.under[i]) ? 0 : g.under[i],
                    images.DrawsNothing(g.over[i]) ? 0 : g.over[i]};
    if (now.under != 0) images.KeepInUse(now.under);
    if (now.over != 0) images.KeepInUse(now.over);
    Drawn& was = drawn_[static_cast<size_t>(row) * columns_ + column];
    if (was == now) return;
    const int x = column * cell_, y = row * cell_;
    layer.SetClip({x, y, x + cell_, y + cell_});
    layer.Clear();
    drawTile(now.under, x, y);
    drawTile(now.over, x, y);
    was = now;
  });
  // The part shown, copied whole.
  const int x = g.originX + g.cell * g.firstColumn, y = g.originY + g.cell * g.firstRow;
  screen.CopyPixels(pixels_.get(), width, g.cell * g.firstColumn, g.cell * g.firstRow,
                    g.cell * g.ShownColumns(), g.cell * g.ShownRows(), x, y);
  return true;
}
