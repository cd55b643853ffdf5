#include "floor/floor_drawing.h"

#include "days/counter.h"
#include "days/customers.h"
#include "days/delivery_box.h"
#include "floor/belts.h"
#include "floor/carried_items.h"
#include "floor/controllers.h"
#include "floor/floor_map.h"
#include "floor/pots.h"
#include "floor/worker.h"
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

// Later layers draw over earlier ones: the field (map, materials, worker,
// pots, control units), then the frame around it, then what sits on the
// frame and the dialogs.
int DrawFloorScene() {
  AnimateConveyors();
  DrawFloorMap();
  DrawMaterials();
  DrawWorker();
  DrawPots();
  DrawControllers();
  DrawImage(0, 0, game.shell.imgMenu2, 1);
  DrawItemGrid();
  DrawPotMenus();
  DrawCounterDialog();
  DrawCustomerPanel();
  DrawDeliveryBox();
  DrawProductsOnSale();
  return 0;
}
