/*
 * Runs each pot as a small state machine (far, near, loading, cooking) driven by the worker's
 * distance and the hold counters, and draws the pots and the open pot's panel. UpdateFloor calls
 * the steps in a fixed order each frame: distances, pot states, loading, choice, cooking. One pot
 * at a time is open, held in openPot, and floorMode 2 or 3 says whether it is loading or choosing
 * its product. Ingredients sit in potLoad places 1 to 6, and their per-kind counts drive recipe
 * matching.
 */
#include "floor/pots.h"

#include <cmath>

#include "core/game.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "floor/carried_items.h"
#include "floor/grid_cursor.h"
#include "floor/modifiers.h"
#include "platform/platform.h"

namespace {

// The grid cell that asks to start cooking once the pot offers at least one product.
constexpr int START_COOKING_CELL = 23;
constexpr int MATCHED_RECIPE_ROWS = 54;  // rows 54..63 are never offered
// Compared with the truncated distance from MeasureDistances, so a pot 64.9 pixels away counts as
// near.
constexpr int POT_REACH = 64;

// Guards every item number before it indexes itemRows or imgItems; the empty marker -1 fails.
bool ValidItem(int item) { return item >= 0 && item < 64; }

// An unplaced pot gets 999 so it never comes within POT_REACH. Example: a worker 30 px right of
// and 40 px below a pot is 50 away, which is near.
void MeasureDistances() {
  FloorState& f = game.floor;
  for (Pot& pot : f.pots) {
    if (!pot.placed) {
      pot.distance = 999;
      continue;
    }
    double dx = f.workerX - pot.x, dy = f.workerY - pot.y;
    pot.distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  }
}

// Clears everything the loading panel builds up, so a new load never inherits ingredients, offered
// choices or recipe progress from an earlier one.
void OpenPot(int p) {
  FloorState& f = game.floor;
  PlaySe(SE_POT_OPEN);
  f.openPot = p;
  f.pots[p].state = POT_LOADING;
  f.floorMode = 2;
  TakePickSnapshot();
  for (ProductChoice& c : f.pots[p].choices) c = ProductChoice{};
  for (PotLoad& l : f.potLoad) l = PotLoad{0, 0, -1};
  for (int& n : f.loadedKindCount) n = 0;
  for (auto& row : f.recipeKindMet)
    for (int& met : row) met = 0;
  for (RecipeRow& r : game.menu.recipeRows) r.listed = 0;
}

void UpdatePotStates() {
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  for (int p = 0; p < 4; ++p) {
    Pot& pot = f.pots[p];
    switch (pot.state) {
      case POT_FAR:
        // A pot that has just become near cannot open until a later frame, because this case ends
        // here.
        if (pot.distance <= POT_REACH) pot.state = POT_NEAR;
        break;
      case POT_NEAR:
        // Falling out of reach does not skip the opening check below in the same frame.
        if (pot.distance > POT_REACH) pot.state = POT_FAR;
        // Decide on the third frame of a press opens the pot.
        if (s.holdDecide == 3 && game.days.eventMode == 0) OpenPot(p);
        break;
      case POT_LOADING:
        // Cancel on its first frame closes the panel. potLoad is left as it is until the next
        // OpenPot clears it.
        if (s.holdCancel == 1) {
          PlaySe(SE_NO);
          pot.state = POT_NEAR;
          f.floorMode = 0;
          TakePickSnapshot();
        }
        break;
      default:
        break;
    }
  }
}

// Offers every known recipe the loaded ingredients satisfy, once each, in
// recipe order.
void MatchRecipes(Pot& pot) {
  FloorState& f = game.floor;
  for (int r = 0; r < MATCHED_RECIPE_ROWS; ++r) {
    RecipeRow& row = game.menu.recipeRows[r];
    bool all = true;
    for (int k = 0; k < 12; ++k) {
      // Met flags latch per recipe and kind until the next OpenPot. A row is satisfied when all 12
      // kinds are met, and a need of 0 is met at once.
      if (f.loadedKindCount[k] >= row.need[k]) f.recipeKindMet[r][k] = 1;
      all = all && f.recipeKindMet[r][k] == 1;
    }
    // Unknown recipes are not marked listed, so they are checked again on every frame.
    if (!all || row.known != 1) continue;
    // listed stops a row from being added twice over the many frames that loading lasts. With all
    // 16 choices taken, the row is marked listed but not added.
    if (!row.listed) {
      for (ProductChoice& c : pot.choices)
        if (c.product == -1) {
          c = ProductChoice{row.product, r};
          break;
        }
    }
    row.listed = 1;
  }
}

void UpdateLoading() {
  FloorState& f = game.floor;
  if (f.floorMode != 2 || f.openPot < 0 || f.openPot > 3) return;
  Pot& pot = f.pots[f.openPot];
  if ((pot.state != POT_LOADING && pot.state != POT_COOKING) || game.days.deliveryState >= 2) return;
  MatchRecipes(pot);
  // Matching runs on every frame of loading, but putting an item in or starting needs Decide on
  // exactly its second held frame.
  if (game.shell.holdDecide != 2) return;
  PlaySe(SE_PUT);
  int g = f.gridCursor;
  // Example: choices[0] is set and choices[1] is empty, so the choice is confirmed at cursor 0 and
  // the next frame's UpdateChoice starts cooking. With two or more products, the player has to
  // pick.
  if (g == START_COOKING_CELL && pot.choices[0].product != -1) {
    // With one product possible, cooking starts without asking.
    if (pot.choices[1].product == -1) {
      f.choiceCursor[f.openPot] = 0;
      f.choiceConfirmed[f.openPot] = 1;
    } else {
      f.choiceConfirmed[f.openPot] = 0;
    }
    f.floorMode = 3;
  } else if (g >= 0 && g < CARRIED_COUNT && f.pickKind[g] != -1) {
    // Takes the first free place from 1 to 6 and leaves place 0 unused. With all six places used,
    // the press only plays the put sound and the item stays in the grid.
    for (int place = 1; place <= 6; ++place) {
      PotLoad& load = f.potLoad[place];
      if (load.used) continue;
      load.used = 1;
      load.kind = f.pickKind[g];
      load.slot = f.pickSlot[g];
      // Kinds outside 0..11 are stored but never counted toward a recipe.
      if (load.kind >= 0 && load.kind < 12) ++f.loadedKindCount[load.kind];
      f.pickKind[g] = -1;
      break;
    }
  }
}

// Frees only as many carried slots of each kind as the chosen recipe needs, and surplus
// ingredients keep their slots. With no valid recipe, nothing is consumed, but the pot still
// cooks.
void StartCooking(int p) {
  FloorState& f = game.floor;
  Pot& pot = f.pots[p];
  for (int& n : f.consumedKindCount) n = 0;
  int chosen = f.chosenChoice[p];
  int r = chosen >= 0 && chosen < 16 ? pot.choices[chosen].recipe : -1;
  pot.timer = 0;
  if (r >= 0 && r < 64) {
    // Exactly the needed number of each kind, the first loaded first.
    const RecipeRow& row = game.menu.recipeRows[r];
    for (int place = 1; place <= 6; ++place) {
      const PotLoad& load = f.potLoad[place];
      int k = load.kind;
      if (k < 0 || k >= 12 || f.consumedKindCount[k] >= row.need[k]) continue;
      ++f.consumedKindCount[k];
      if (load.slot >= 0 && load.slot < CARRIED_COUNT) f.carriedItems[load.slot].used = 0;
    }
  }
  f.choiceConfirmed[p] = 0;
  pot.state = POT_COOKING;
  // Each pot has its own looping sound at SE_POT_LOOP + p, so FinishCook stops just that pot's
  // loop.
  PlaySound(game.shell.seHandles[SE_POT_LOOP + p], PLAY_LOOP, 1);
  f.floorMode = 0;
  TakePickSnapshot();
}

void UpdateChoice() {
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  if (f.openPot < 0 || f.openPot > 3) return;
  // Refreshed from the cursors on every call, so a confirmation made below takes effect through
  // StartCooking on the following frame.
  for (int p = 0; p < 4; ++p) f.chosenChoice[p] = f.choiceCursor[p];
  int p = f.openPot;
  if (f.choiceConfirmed[p] == 1) {
    StartCooking(p);
    return;
  }
  int& c = f.choiceCursor[p];
  MoveGridCursor(&c, 16);
  if (s.holdDecide == 1) {
    PlaySe(SE_YES);
    // An empty cell plays the yes sound but confirms nothing.
    if (c >= 0 && c < 16 && f.pots[p].choices[c].product != -1) {
      f.chosenChoice[p] = c;
      f.choiceConfirmed[p] = 1;
    }
  }
}

// The product a cooking pot makes: the choice under its cursor.
int CookingProduct(int p) {
  // The product follows the cell the pot's choice cursor is on, and FinishCook resets that cursor
  // to 0.
  int c = game.floor.choiceCursor[p];
  return c >= 0 && c < 16 ? game.floor.pots[p].choices[c].product : -1;
}

void FinishCook(int p, int item) {
  FloorState& f = game.floor;
  // Rebuilds every factor from scratch, which also drops the day-start skill's changes to cook
  // time and walking speed. The boost command is then set to 1 whether or not its skill is
  // equipped.
  RecomputeModifiers();
  f.commandStateBoost = 1;
  StopSound(game.shell.seHandles[SE_POT_LOOP + p]);
  PlaySe(SE_POT_DONE);
  f.pots[p].state = POT_FAR;
  AddFinishedProduct(item);
  f.choiceCursor[p] = 0;
  f.gridCursor = 0;
  const ItemRow& row = game.menu.itemRows[item];
  int level = row.level >= 1 && row.level <= 5 ? row.level : 1;
  // Example: npValue 10, level factor 1.5 and npGainFactor 1.5 add 22.5 before SaturateToInt32
  // converts and clamps the sum.
  f.np = SaturateToInt32(f.np + row.npValue * game.menu.levelValueFactor[level] * f.npGainFactor);
  f.pots[p].timer = 0;
}

void UpdateCooking() {
  FloorState& f = game.floor;
  for (int p = 0; p < 4; ++p) {
    Pot& pot = f.pots[p];
    if (pot.state == POT_COOKING && f.floorMode == 0) {
      // At least one whole frame per frame; a factor below 1 cooks faster.
      double whole = std::floor(pot.timer);
      // With cookTimeFactor 0.6 the timer gains about 1.67 per frame. With 2.0 it gains 0.5, and
      // the next line lifts that to a full 1 past the old whole part.
      pot.timer += 1.0 / f.cookTimeFactor;
      if (pot.timer - whole < 1) pot.timer = whole + 1;
    }
    if (pot.state != POT_COOKING) continue;
    int item = CookingProduct(p);
    if (!ValidItem(item)) continue;
    // The timer >= 1 test stops a cook time of 0 or less from finishing a pot before it has cooked
    // a frame.
    if (pot.timer >= game.menu.itemRows[item].cookTime && pot.timer >= 1) FinishCook(p, item);
  }
  int cooking = 0;
  for (const Pot& pot : f.pots) cooking += pot.state == POT_COOKING;
  f.cookingPotCount = cooking;
}

}  // namespace

int UpdateFloor() {
  UpdateCarriedItems();
  MeasureDistances();
  UpdatePotStates();
  // The choice runs from the frame after the start-cooking button: a pot
  // with one possible product starts cooking on the next frame.
  bool choosing = game.floor.floorMode == 3;
  UpdateLoading();
  if (choosing) UpdateChoice();
  UpdateCooking();
  return 0;
}

void DrawPots() {
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  for (int p = 0; p < 4; ++p) {
    Pot& pot = f.pots[p];
    if (!pot.placed) continue;
    int x = ScreenX(f, pot.x), y = ScreenY(f, pot.y);
    if (pot.state != POT_COOKING) {
      DrawImageRotated(x, y, 1.0, 0, s.imgNewPot[pot.state == POT_LOADING ? 1 : 0], 1, 0);
      continue;
    }
    int item = CookingProduct(p);
    // In 64 bits: a table's cook time may be up to the int32 limit.
    int64_t cookTime = ValidItem(item) ? game.menu.itemRows[item].cookTime : 0;
    int stage = 0;
    // Picks the highest stage whose eighth of the cook time has passed. Example: cookTime 800 and
    // timer 350 pass 300 but not 400, so the stage is 3.
    for (int st = 7; st >= 0; --st)
      if (pot.timer >= static_cast<double>((cookTime * st) / 8)) {
        stage = st;
        break;
      }
    // The stage and the bubble frames are updated only when DrawPots runs.
    f.potTimerStage[p] = stage;
    DrawImageRotated(ScreenX(f, pot.x - 40), ScreenY(f, pot.y - 32), 1.0, 0, s.imgTimer[8 * p + stage], 1, 0);
    DrawImageRotated(ScreenX(f, f.workerX - 8 + 8 * p), ScreenY(f, f.workerY - 16), 0.5, 0,
                     s.imgTimer[8 * p + stage], 1, 0);
    // The lid bubbles every ten frames of cooking while the floor runs.
    if (static_cast<int64_t>(pot.timer) % 10 == 0 && game.days.eventMode == 0 && f.floorMode == 0) {
      // Alternates a bubble frame with the plain lid. When potBubbleToggle starts at 0, the frames
      // run 0, 2, 0, 3, 0.
      if (f.potFrame[p] == 0) {
        f.potFrame[p] = f.potBubbleToggle[p] ? 3 : 2;
        f.potBubbleToggle[p] ^= 1;
      } else {
        f.potFrame[p] = 0;
      }
    }
    // A frame outside 0..3 draws as the plain lid.
    int frame = f.potFrame[p] >= 0 && f.potFrame[p] < 4 ? f.potFrame[p] : 0;
    DrawImageRotated(x, y, 1.0, 0, s.imgNewPot[frame], 1, 0);
  }
}

void DrawPotMenus() {
  FloorState& f = game.floor;
  const ShellState& s = game.shell;
  for (const Pot& pot : f.pots)
    if (pot.state == POT_LOADING)
      DrawImageRotated(ScreenX(f, pot.x + 160), ScreenY(f, pot.y), 1.0, 0, s.imgMenu3, 1, 0);
  // Every loading pot shows its panel backdrop, but items, choices and the cursor are drawn only
  // for openPot in modes 2 and 3.
  if ((f.floorMode != 2 && f.floorMode != 3) || f.openPot < 0 || f.openPot > 3) return;
  const Pot& pot = f.pots[f.openPot];
  // Every position is a world position (the pot's plus an offset) made a
  // screen one, so each is truncated on its own.
  auto draw = [&](int dx, int dy, int handle) {
    DrawImageRotated(ScreenX(f, pot.x + dx), ScreenY(f, pot.y + dy), 1.0, 0, handle, 1, 0);
  };
  for (int n = 0; n < 6; ++n) {
    const PotLoad& load = f.potLoad[n + 1];
    if (!load.used || !ValidItem(load.kind)) continue;
    // Two rows of three, 36 px apart. Example: n 4 (place 5) sits at offset (128, 24).
    draw(92 + 36 * (n % 3), n < 3 ? -12 : 24, s.imgItems[load.kind]);
  }
  // The first offered product is previewed both while loading and while choosing.
  if (ValidItem(pot.choices[0].product)) draw(227, 6, s.imgItems[pot.choices[0].product]);
  if (f.floorMode != 3) return;
  draw(160, 0, s.imgMenu4);
  const int rowOffset[4] = {-36, 0, 36, 72};
  // Cell n sits at column n%4 and row n/4, matching MoveGridCursor's layout. Example: cell 9 is at
  // offset (142, 36).
  for (int n = 0; n < 16; ++n)
    if (ValidItem(pot.choices[n].product))
      draw(106 + 36 * (n % 4), rowOffset[n / 4], s.imgItems[pot.choices[n].product]);
  int c = f.choiceCursor[f.openPot];
  if (c >= 0 && c < 16) draw(106 + 36 * (c % 4), rowOffset[c / 4], s.imgPointer[0]);
}
