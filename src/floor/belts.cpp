#include "floor/belts.h"

#include <cmath>

#include "core/game.h"
#include "core/sound.h"
#include "days/counter.h"
#include "days/delivery_box.h"
#include "floor/carried_items.h"
#include "floor/controllers.h"
#include "platform/platform.h"

namespace {

// Feeder A drops at the top of the belt above the pots' room, feeder B at the
// bottom left; each belt then runs three straight legs.
constexpr double FEEDER_A_X = 464, FEEDER_A_Y = 304;
constexpr double FEEDER_B_X = 240, FEEDER_B_Y = 784;

// A draw of kinds first..first+count-1 weighted by the settings: a kind with
// setting w comes out w times in (sum of the settings). When every setting is
// 0 there is nothing to weigh and the last kind comes out; the draw still
// takes one number, so the random sequence steps the same on every drop.
int WeightedKind(const int32_t* settings, int count, int first) {
  int total = 0;
  for (int k = 0; k < count; ++k) total += settings[k];
  if (total <= 0) {
    RandomUpTo(0);
    return first + count - 1;
  }
  int r = RandomUpTo(total - 1);
  int bound = 0;
  for (int k = 0; k < count - 1; ++k) {
    bound += settings[k];
    if (r < bound) return first + k;
  }
  return first + count - 1;
}

void Drop(MaterialPlace& place, double x, double y, int lane, int kind, double speed) {
  place.age = 0;
  place.x = x;
  place.y = y;
  place.startValue = 180.0;
  place.lane = lane;
  place.kind = kind;
  place.active = 1;
  place.pathStep = 0;
  place.pickState = 0;
  place.speed = speed;
}

MaterialPlace* FirstFreePlace(FloorState& f) {
  for (MaterialPlace& place : f.materials)
    if (place.active == 0) return &place;
  return nullptr;
}

bool InTutorialSupply() {
  int step = game.days.tutorialStep;
  return step >= 1 && step <= 3;
}

// Feeder A: kinds 0..3.
void FeedA(FloorState& f) {
  MaterialPlace* place = FirstFreePlace(f);
  if (!place) return;
  int kind;
  if (InTutorialSupply()) {
    kind = 0;
  } else if (f.workFlag5 == 1 && RandomUpTo(7) != 1) {
    kind = f.feederCycleA % 4;
    if (++f.feederCycleA > 3) f.feederCycleA = 0;
  } else {
    kind = WeightedKind(f.controllerSettings[0], 4, 0);
    ++f.feederCycleA;
  }
  Drop(*place, FEEDER_A_X, FEEDER_A_Y, 0, kind, f.beltSpeedFactor);
}

// Feeder B: kinds 4..6, and 7 from the second progress level on.
void FeedB(FloorState& f) {
  MaterialPlace* place = FirstFreePlace(f);
  if (!place) return;
  int n = game.days.progressLevel >= 2 ? 4 : 3;
  int kind;
  if (InTutorialSupply()) {
    kind = 4;
  } else if (f.workFlag5 == 1 && RandomUpTo(7) != 1) {
    kind = 4 + f.feederCycleB % n;
    if (++f.feederCycleB >= n) f.feederCycleB = 0;
  } else {
    kind = WeightedKind(f.controllerSettings[1], n, 4);
    ++f.feederCycleB;
  }
  Drop(*place, FEEDER_B_X, FEEDER_B_Y, 1, kind, f.beltSpeedFactor);
}

// One frame of travel. Belt A runs down, right, then up; belt B right, up,
// then left. A leg ends when the whole-pixel coordinate reaches its end; the
// first two legs end exactly on their corner.
void Move(MaterialPlace& m) {
  double s = m.speed;
  if (m.lane == 0) {
    switch (m.pathStep) {
      case 0:
        m.y += s;
        if (static_cast<int>(m.y) >= 432) m.y = 432, m.pathStep = 1;
        break;
      case 1:
      case 2:
        m.x += s;
        if (static_cast<int>(m.x) >= 784) m.x = 784, m.pathStep = 3;
        break;
      case 3:
      case 4:
        m.y -= s;
        if (static_cast<int>(m.y) <= 304) m.pathStep = 5;
        break;
      default:
        m.active = 0;
        break;
    }
  } else {
    switch (m.pathStep) {
      case 0:
        m.x += s;
        if (static_cast<int>(m.x) >= 368) m.x = 368, m.pathStep = 1;
        break;
      case 1:
      case 2:
        m.y -= s;
        if (static_cast<int>(m.y) <= 464) m.y = 464, m.pathStep = 3;
        break;
      case 3:
      case 4:
        m.x -= s;
        if (static_cast<int>(m.x) <= 240) m.pathStep = 5;
        break;
      default:
        m.active = 0;
        break;
    }
  }
}

// Puts a picked material into the first free carried entry the worker may
// use; false when the last of those entries is taken (she carries all she can).
bool Carry(FloorState& f, int kind) {
  int last = CARRIED_COUNT - 1 - f.cookingPotCount;
  if (last > CARRIED_COUNT - 1) last = CARRIED_COUNT - 1;
  if (last < 0 || f.carriedItems[last].used == 1) return false;
  PlaySe(SE_PI);
  AddCarriedItem(kind);
  return true;
}

}  // namespace

int UpdateFloorInteraction() {
  FloorState& f = game.floor;

  f.nearestDistance = 999.0;
  f.reachFactor = f.reachSkill == 1 ? 3 : 1;
  f.nearestIndex = 99;

  // Feeders. Both drop on the same frames of floor time; between them the
  // random numbers are reseeded, every frame. They drop only while floor
  // time runs: held on a drop frame (a menu opened just then), the counter
  // stands still, and dropping on every held frame would pour out all 32
  // places at the feeders at once.
  int interval = static_cast<int>(f.materialIntervalFactor * FEEDER_INTERVAL);
  if (interval < 1) interval = 1;
  bool dropFrame = f.floorFrameCounter % interval == 0 && game.days.eventMode == 0 && f.floorMode == 0;
  if (dropFrame) FeedA(f);
  ReseedRandom();
  if (dropFrame) FeedB(f);

  // Belts move only while floor time runs.
  if (f.floorMode == 0)
    for (MaterialPlace& m : f.materials)
      if (m.active == 1) Move(m);

  // Reach: every place, on the belt or not, measures its distance.
  for (MaterialPlace& m : f.materials) {
    double dx = f.workerX - m.x, dy = f.workerY - m.y;
    m.distance = std::trunc(std::sqrt(dx * dx + dy * dy));
    if (m.distance <= REACH * f.reachFactor) {
      if (m.pickState == 0) m.pickState = 1;
    } else {
      m.pickState = 0;
    }
  }

  // The nearest distance among the places newly in reach; the place taken is
  // the last one at that distance, whatever its state, and it is highlighted
  // only when it is itself newly in reach (one already highlighted, chosen
  // or picked at the same distance leaves the others as they are).
  for (const MaterialPlace& m : f.materials)
    if (m.pickState == 1 && m.distance < f.nearestDistance) f.nearestDistance = m.distance;
  for (int i = 0; i < MATERIAL_COUNT; ++i)
    if (f.materials[i].distance == f.nearestDistance) f.nearestIndex = i;
  if (f.nearestIndex >= 0 && f.nearestIndex < MATERIAL_COUNT &&
      f.materials[f.nearestIndex].pickState == 1)
    f.materials[f.nearestIndex].pickState = 2;

  // Pick up what was chosen on the frame before.
  for (MaterialPlace& m : f.materials) {
    if (m.pickState != 3 || !Carry(f, m.kind)) continue;
    m.pickState = 4;
    m.active = 0;
    m.x = 0;
    m.y = 0;
  }

  if (game.shell.holdDecide == 1)
    for (MaterialPlace& m : f.materials)
      if (m.pickState == 2) m.pickState = 3;

  // Ageing.
  for (MaterialPlace& m : f.materials)
    if (m.age >= MATERIAL_LIFETIME) m.active = 0;
  if (f.floorMode == 0)
    for (MaterialPlace& m : f.materials)
      if (m.active == 1) ++m.age;

  UpdateCounter();
  UpdateDeliveryBox();
  UpdateControllers();
  return 0;
}

int DrawMaterials() {
  const FloorState& f = game.floor;
  for (const MaterialPlace& m : f.materials) {
    if (m.active != 1 || m.kind < 0 || m.kind >= 64) continue;
    int sx = static_cast<int>(m.x - f.cameraX);
    int sy = static_cast<int>(m.y - 8 - f.cameraY);
    DrawImageRotated(sx, sy, 1.0, 0.0, game.shell.imgItems[m.kind], 1, 0);
  }
  return 0;
}
