// The counter and the delivery box: selling whole orders to waiting
// customers and handing in the pieces a quest asks for.
#include "player.h"

#include "floor_plan.h"
#include "view.h"

namespace bot {

void Player::Serving() {
  Situation s;
  Plan plan = MakePlan(s, 1);
  if (plan.servable.empty()) {
    errand_ = NONE;
    return Tap(K_X);
  }
  int target = plan.servable.front();
  int cursor = Int("counterCursor");
  if (cursor != target) {
    int down = (target - cursor + 4) % 4;
    return Tap(down <= 2 ? K_DOWN : K_UP);
  }
  Tap(K_Z);
}

void Player::DeliveryBox() {
  Situation s;
  int grid = Int("gridCursor");
  Value picks = Value::Named("pickKind");
  // Pieces the box still takes, less those picked in it already.
  int left[64] = {};
  for (int j = 0; j < 4; ++j)
    if (s.deliverKind[j] >= 0 && s.deliverKind[j] < 64) left[s.deliverKind[j]] += s.deliverLeft[j];
  int target = START_COOKING_CELL;
  for (int g = 0; g < CARRIED; ++g) {
    int kind = picks[g].Int();
    if (kind >= 0 && kind < 64 && left[kind] > 0) {
      target = g;
      break;
    }
  }
  if (grid != target) return Tap(GridStep(grid, target));
  if (target == START_COOKING_CELL) errand_ = NONE;
  Tap(K_Z);
}

}  // namespace bot
