#include "floor/floor_drawing.h"

#include "floor/carried_items.h"
#include "floor/pots.h"
#include "platform/platform.h"
#include "shell/game.h"

namespace {

// While the carried-items view is open, the product families on sale are
// listed down the left edge.
void DrawProductsOnSale() {
  if (game.floor.floorMode != 1) return;
  for (int i = 0; i < 12; ++i)
    if (game.shell.productOnSale[i] == 1) DrawImage(0, 96 + 32 * i, game.shell.imgRecipe[i], 0);
}

}  // namespace

int DrawFloorScene() {
  DrawPots();
  DrawImage(0, 0, game.shell.imgMenu2, 1);
  DrawItemGrid();
  DrawPotMenus();
  DrawProductsOnSale();
  return 0;
}
