#include "floor/carried_items.h"

#include "core/game.h"
#include "core/sound.h"
#include "floor/grid_cursor.h"
#include "platform/platform.h"

namespace {

// The top-left corner of a grid cell; row 5 sits 8 pixels lower.
void CellCorner(int cell, int* x, int* y) {
  int column = cell % 4, row = cell / 4;
  *x = 650 + 36 * column;
  *y = 170 + 36 * row + (row == 5 ? 8 : 0);
}

int AddInto(int kind, int lastUsable) {
  FloorState& f = game.floor;
  for (int i = 0; i <= lastUsable && i < CARRIED_COUNT; ++i) {
    CarriedItem& c = f.carriedItems[i];
    if (c.used == 1) continue;
    c.used = 1;
    c.kind = kind;
    c.slot = i;
    f.lastCarriedSlot = i;
    return 0;
  }
  return 0;
}

int HighestUsedEntry() {
  for (int i = CARRIED_COUNT - 1; i >= 0; --i)
    if (game.floor.carriedItems[i].used) return i;
  return -1;
}

// Closes every hole in the carried list, keeping the items in their order;
// each entry keeps its own slot number. The list is shifted up to
// lastCarriedSlot, which is then cleared and lowered by one, as the game
// always did, even when that entry was already empty (after the top item
// was thrown away, say). One case is mended: an item added into a hole
// leaves lastCarriedSlot below the top of the list, and shifting only up
// to it would drop the items above it or write before the first entry; so
// when an item sits above lastCarriedSlot, the shift reaches that item.
void PackCarriedItems() {
  FloorState& f = game.floor;
  CarriedItem* c = f.carriedItems;
  for (int j = CARRIED_COUNT - 1; j >= 1; --j) {
    while (c[j].used && !c[j - 1].used) {
      int top = f.lastCarriedSlot;
      if (top < 0 || top >= CARRIED_COUNT || HighestUsedEntry() > top) top = HighestUsedEntry();
      c[j - 1].used = 1;
      for (int k = j; k <= top; ++k) {
        c[k - 1].kind = c[k].kind;
        c[k].used = 1;
      }
      c[top].used = 0;
      c[top].slot = 0;
      f.lastCarriedSlot = top - 1;
    }
  }
}

// The pick list is packed the same way.
void PackPickList() {
  FloorState& f = game.floor;
  for (int j = CARRIED_COUNT - 1; j >= 1; --j) {
    while (f.pickKind[j] != -1 && f.pickKind[j - 1] == -1) {
      int top = CARRIED_COUNT - 1;
      while (f.pickKind[top] == -1) --top;
      for (int k = j; k <= top; ++k) {
        f.pickKind[k - 1] = f.pickKind[k];
        f.pickSlot[k - 1] = f.pickSlot[k];
      }
      f.pickKind[top] = -1;
      f.pickSlot[top] = 0;
      f.lastPickIndex = top - 1;
    }
  }
}

}  // namespace

int AddCarriedItem(int kind) { return AddInto(kind, CARRIED_COUNT - 1 - game.floor.cookingPotCount); }

int AddFinishedProduct(int kind) { return AddInto(kind, CARRIED_COUNT - 1); }

int TakePickSnapshot() {
  FloorState& f = game.floor;
  for (int i = 0; i < CARRIED_COUNT; ++i) {
    f.pickKind[i] = -1;
    if (f.carriedItems[i].used) {
      f.pickKind[i] = f.carriedItems[i].kind;
      f.pickSlot[i] = f.carriedItems[i].slot;
      f.lastPickIndex = f.lastCarriedSlot;
    }
  }
  return 0;
}

void UpdateCarriedItems() {
  FloorState& f = game.floor;
  ShellState& s = game.shell;
  for (CarriedItem& c : f.carriedItems) {
    if (c.used == 0) c.kind = -1;
    if (c.kind == -1) c.used = 0;
  }
  if (f.floorMode == 1 || f.floorMode == 2) MoveGridCursor(&f.gridCursor, 24);
  // X in the carried-items view throws the item under the cursor away.
  if (s.holdCancel == 1 && f.floorMode == 1 && f.gridCursor >= 0 && f.gridCursor < CARRIED_COUNT)
    f.carriedItems[f.gridCursor].used = 0;
  PackCarriedItems();
  PackPickList();
  if (s.holdButtonC == 1) {
    if (f.floorMode == 0) {
      f.floorMode = 1;
      PlaySe(SE_YES);
    } else if (f.floorMode == 1) {
      f.floorMode = 0;
      PlaySe(SE_NO);
      f.gridCursor = 0;
    }
  }
}

void DrawItemGrid() {
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  bool pickList = f.floorMode == 2 || f.floorMode == 3;
  for (int i = 0; i < CARRIED_COUNT; ++i) {
    int kind = pickList ? f.pickKind[i] : (f.carriedItems[i].used ? f.carriedItems[i].kind : -1);
    if (kind < 0 || kind > 63) continue;
    int x, y;
    CellCorner(i, &x, &y);
    DrawImageRotated(x + 16, y + 16, 1.0, 0, s.imgItems[kind], 1, 0);
    int level = game.menu.itemRows[kind].level;
    if (level >= 2 && level <= 4) DrawImageRotated(x + 16, y + 16, 1.0, 0, s.imgStar[level - 2], 1, 0);
  }
  if (pickList) DrawImageRotated(774, 374, 1.0, 0, s.imgButton, 1, 0);

  // The highlight pulses between 0 and 256 in steps of 16.
  f.highlightAlpha += f.highlightStep;
  if (f.highlightAlpha < 1 || f.highlightAlpha > 247) f.highlightStep = -f.highlightStep;
  if (f.floorMode == 1 || f.floorMode == 2) {
    int x, y;
    CellCorner(f.gridCursor, &x, &y);
    SetBlendMode(1, f.highlightAlpha);
    DrawBox(x, y, x + 34, y + 34, MakeColor(255, 255, 255), 1);
    SetBlendMode(0, 128);
    DrawImageRotated(x + 16, y + 16, 1.0, 0, s.imgPointer[f.floorMode == 1 ? 1 : 0], 1, 0);
  }
}
