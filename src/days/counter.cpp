#include "days/counter.h"

#include "core/game.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "days/customers.h"
#include "platform/platform.h"

namespace {

// The worker reaches the counter at this x (world pixels).
constexpr double COUNTER_X = 1056.0;

// Clamps an index into a table of n entries, so a level or group the item
// table should not hold still prices the item by its nearest entry.
int Clamp(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }

// What one product of an order of `count` brings. Bigger orders pay more
// per product; the group's demand, the equipped skills and the assistants'
// work add their shares.
double SalePrice(int item, int count) {
  const ItemRow& row = game.menu.itemRows[item];
  const FloorState& f = game.floor;
  double levelFactor = game.menu.levelValueFactor[Clamp(row.level, 6)];
  double groupFactor = f.groupPriceFactor[Clamp(row.group, 9)];
  return row.price * levelFactor * (0.2 * count + 0.8) *
         (groupFactor + f.salePriceFactor + f.workSaleBonus - 1.0);
}

// Sells the order of place k if the worker carries all of it.
void Serve(int k) {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  CustomerPlace& c = d.customers[k];
  if (c.used != 1) return;

  // Each position takes the last carried entry of its product that no
  // earlier position took, so two equal products need two entries. An order
  // without any product, or with a number no item has, cannot be served.
  int count = c.itemCount < 0 ? 0 : (c.itemCount > 3 ? 3 : c.itemCount);
  int match[3] = {-1, -1, -1};
  bool complete = count > 0;
  for (int j = 0; j < count; ++j) {
    int item = c.items[j];
    if (item > 0 && item < 64)
      for (int i = 0; i < CARRIED_COUNT; ++i) {
        const CarriedItem& e = f.carriedItems[i];
        bool taken = false;
        for (int p = 0; p < j; ++p) taken = taken || match[p] == i;
        if (e.used == 1 && e.kind == item && !taken) match[j] = i;
      }
    if (match[j] < 0) complete = false;
  }
  if (!complete) {
    PlaySe(SE_NO);
    return;
  }

  ++d.tutorialServed;
  for (int j = 0; j < count; ++j) {
    f.carriedItems[match[j]].used = 0;
    int item = c.items[j];
    d.questSales = SaturateToInt32(d.questSales + SalePrice(item, count));
    if (game.menu.itemRows[item].group == 1) CheckTroublemakerPenalty();
  }
  PlaySe(SE_COIN);
  // A pleased customer spreads the word; the assistants' work may double it.
  if (d.popularity < 100) d.popularity += RandomUpTo(10) <= f.workPopularityBonus ? 2 : 1;
  d.counterState = 1;
  f.floorMode = 0;
  game.shell.holdDecide = 4;
  c.used = 0;
}

}  // namespace

int UpdateCounter() {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  const ShellState& s = game.shell;

  if (d.counterState != 2) d.counterState = f.workerX >= COUNTER_X ? 1 : 0;

  if (d.counterState == 1) {
    // Stepping on towards the counter opens the dialog at once.
    if (s.holdRight >= 1) {
      f.floorMode = 4;
      d.counterState = 2;
      d.counterCursor = 0;
    } else if (s.holdCancel == 1) {
      d.counterState = 0;
      f.floorMode = 0;
    }
  }

  if (d.counterState != 2) return 0;
  if (s.holdCancel == 1) {
    d.counterState = 0;
    f.floorMode = 0;
    return 0;
  }
  if (s.holdUp % 12 == 1) {
    d.counterCursor = d.counterCursor == 0 ? 3 : d.counterCursor - 1;
    PlaySe(SE_CURSOR);
  }
  if (s.holdDown % 12 == 1) {
    d.counterCursor = d.counterCursor == 3 ? 0 : d.counterCursor + 1;
    PlaySe(SE_CURSOR);
  }
  if (s.holdDecide == 1 && d.counterCursor >= 0 && d.counterCursor < 4) Serve(d.counterCursor);
  return 0;
}

int DrawCounterDialog() {
  if (game.days.counterState != 2) return 0;
  const ShellState& s = game.shell;
  DrawImageRotated(440, 240, 1.0, 0.0, s.imgMenu6, 1, 0);
  DrawImageRotated(440, 202 + 40 * game.days.counterCursor, 1.0, 0.0, s.imgPointer2, 1, 0);
  return 0;
}
