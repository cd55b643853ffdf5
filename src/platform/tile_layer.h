// A grid of tiles kept drawn between frames. The floor's map is some 400
// tiles twice over on every frame; drawn once into a picture of the whole
// map, each frame is one copy of the part the camera shows, and only cells
// whose tiles change (the belts, every tenth frame) are drawn again.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/image_store.h"
#include "platform/platform.h"

class TileLayer {
 public:
  // Draws the shown part of a grid onto the canvas, within its clip, exactly
  // as drawing its tiles one by one would onto pixels cleared to black in
  // copying mode (the caller makes sure they are). False, drawing nothing,
  // for a grid too large to keep.
  bool Draw(const TileGrid& grid, Canvas& screen, ImageStore& images);

 private:
  struct Free {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  bool Fit(const TileGrid& grid);

  int columns_ = 0, rows_ = 0, cell_ = 0;
  std::unique_ptr<uint32_t, Free> pixels_;  // (columns_ x cell_) wide, black at first
  struct Drawn {
    int32_t under = 0, over = 0;
    bool operator==(const Drawn&) const = default;
  };
  std::vector<Drawn> drawn_;  // per cell, row by row: the tiles in the picture
};
