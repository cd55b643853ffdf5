#include "days/delivery_box.h"

#include "core/game.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "days/quests.h"
#include "floor/carried_items.h"
#include "platform/platform.h"

namespace {

// The box stands at the bottom of the floor: the worker is at it from this
// height down.
constexpr double BOX_Y = 898;
constexpr int CONFIRM_CELL = 23;
constexpr int PICKED_COUNT = 12;

StageRow* RunningStage() {
  int q = game.days.questNumber;
  return q >= 0 && q < STAGE_COUNT ? &game.days.stages[q] : nullptr;
}

void OpenBox() {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  for (int32_t& p : d.deliveryPicked) p = -1;
  // The box works on a copy of the carried items; they leave her hands only
  // when the delivery is confirmed. The pick list's top is taken even with
  // nothing carried.
  TakePickSnapshot();
  f.lastPickIndex = f.lastCarriedSlot;
  for (int j = 0; j < 4; ++j) d.deliveredBackup[j] = d.delivered[j];
  d.deliveryState = 2;
  f.floorMode = 2;
}

void CancelBox() {
  DaysState& d = game.days;
  for (int j = 0; j < 4; ++j) {
    d.delivered[j] = d.deliveredBackup[j];
    d.deliveryPending[j] = 0;
  }
  d.deliveryState = 0;
  game.floor.floorMode = 0;
}

// Pieces handed in are valued like a counter sale of one product, with the
// delivery price factor in place of the counter's.
int DeliveryValue(int kind, int pieces) {
  const MenuState& m = game.menu;
  const ItemRow& item = m.itemRows[kind];
  int level = item.level >= 1 && item.level <= 5 ? item.level : 1;
  double groupFactor = item.group >= 0 && item.group < 9 ? game.floor.groupPriceFactor[item.group] : 1.0;
  return SaturateToInt32(item.price * m.levelValueFactor[level] * pieces *
                         (groupFactor - 1.0 + game.floor.deliveryFactor));
}

void ConfirmBox(const StageRow* stage) {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  for (int j = 0; j < 4; ++j) {
    if (stage && IsDeliveryKind(stage->deliveryKind[j]))
      d.questSales = SaturatingAdd(d.questSales, DeliveryValue(stage->deliveryKind[j], d.deliveryPending[j]));
    d.deliveryPending[j] = 0;
  }
  PlaySe(SE_COIN);
  // What is left on the pick list is what she keeps, still packed.
  for (int i = 0; i < CARRIED_COUNT; ++i) {
    f.carriedItems[i].kind = f.pickKind[i];
    if (f.pickKind[i] == -1) f.carriedItems[i].used = 0;
  }
  d.deliveryState = 0;
  f.floorMode = 0;
}

// Takes entry `cell` off the pick list; the entries above it move down.
void RemovePick(int cell) {
  FloorState& f = game.floor;
  int top = CARRIED_COUNT - 1;
  while (top > cell && f.pickKind[top] == -1) --top;
  for (int i = cell; i < top; ++i) {
    f.pickKind[i] = f.pickKind[i + 1];
    f.pickSlot[i] = f.pickSlot[i + 1];
  }
  f.pickKind[top] = -1;
  f.pickSlot[top] = 0;
  f.lastPickIndex = top - 1;
}

void PickItem(const StageRow* stage) {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  int cell = f.gridCursor;
  if (!stage || cell < 0 || cell >= CARRIED_COUNT || f.pickKind[cell] == -1) return;
  int freeEntry = -1;
  for (int n = 0; n < PICKED_COUNT && freeEntry < 0; ++n)
    if (d.deliveryPicked[n] == -1) freeEntry = n;
  if (freeEntry < 0) return;
  int item = f.pickKind[cell];
  for (int j = 0; j < 4; ++j) {
    if (!IsDeliveryKind(stage->deliveryKind[j]) || stage->deliveryKind[j] != item) continue;
    if (d.delivered[j] >= stage->deliveryNeed[j]) continue;  // this slot has all it wants
    ++d.delivered[j];
    ++d.deliveryPending[j];
    game.shell.holdDecide = 2;  // the press is used up
    d.deliveryPicked[freeEntry] = item;
    RemovePick(cell);
    return;
  }
}

}  // namespace

int UpdateDeliveryBox() {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  if (f.workerY >= BOX_Y) {
    bool tutorialHolds = d.tutorialStep >= 1 && d.tutorialStep <= 15;
    if (d.deliveryState != 2 && !tutorialHolds) d.deliveryState = 1;
  } else if (d.deliveryState < 2) {
    // Away from the box she is never standing at it, whatever else is going
    // on: otherwise a press of Down anywhere on the floor would open it.
    d.deliveryState = 0;
    return 0;
  }

  if (d.deliveryState == 1) {
    if (s.holdUp == 1)
      d.deliveryState = 0;
    else if (s.holdDown >= 1)
      OpenBox();
  }

  if (d.deliveryState == 2) {
    const StageRow* stage = RunningStage();
    if (s.holdCancel == 1)
      CancelBox();
    else if (s.holdDecide == 1 && f.gridCursor == CONFIRM_CELL)
      ConfirmBox(stage);
    else if (s.holdDecide == 1)
      PickItem(stage);
  }
  return 0;
}

int DrawDeliveryBox() {
  const DaysState& d = game.days;
  const ShellState& s = game.shell;
  if (d.deliveryState < 2) return 0;
  DrawImageRotated(360, 240, 1.0, 0, s.imgMenu7, 0, 0);
  if (const StageRow* stage = RunningStage()) {
    Color red = MakeColor(255, 0, 0);
    for (int i = 0; i < 4; ++i) {
      if (!IsDeliveryKind(stage->deliveryKind[i])) continue;
      int dx = 72 * (i % 2), dy = i < 2 ? 0 : 42;
      DrawImageRotated(306 + dx, 172 + dy, 1.0, 0, s.imgItems[stage->deliveryKind[i]], 1, 0);
      DrawText(328 + dx, 156 + dy, red, "%d", d.delivered[i]);
      DrawText(342 + dx, 172 + dy, red, "%d", stage->deliveryNeed[i]);
    }
  }
  for (int n = 0; n < PICKED_COUNT; ++n) {
    int item = d.deliveryPicked[n];
    if (!IsDeliveryKind(item)) continue;
    DrawImageRotated(306 + 36 * (n % 4), 258 + 36 * (n / 4), 1.0, 0, s.imgItems[item], 1, 0);
  }
  return 0;
}
