// The floor: walking, gathering at the belts, loading the pots and choosing
// what they cook, and throwing away what nobody wants.
#include "player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "floor_plan.h"
#include "view.h"

namespace bot {

bool Player::WalkTo(Place place, int pot) {
  Spot at = Worker();
  double speed = Value::Named("workerSpeed").Number();
  // workerSpeed is this frame's; the coming frame uses the same bonus.
  speed = 2.0 + Value::Named("walkSpeedBonus").Number();
  Spot potAt{0, 0};
  if (place == AT_POT) {
    Value p = Value::Named("pots")[pot];
    potAt = Spot{static_cast<double>(p("x").Int()), static_cast<double>(p("y").Int())};
  }
  auto goal = [&](Spot s) {
    switch (place) {
      case AT_BELT_A: return Distance(s, BELT_A_SPOT) <= 4;
      case AT_BELT_B: return Distance(s, BELT_B_SPOT) <= 4;
      case AT_BELTS: return Distance(s, BOTH_BELTS_SPOT) <= 4;
      case AT_POT: return Distance(s, potAt) <= POT_REACH - 8;
      case AT_COUNTER: return s.x >= COUNTER_X;
      case AT_BOX: return s.y >= BOX_Y;
    }
    return false;
  };
  if (goal(at)) {
    way_.clear();
    return false;
  }
  auto guess = [&](Spot s) -> double {
    switch (place) {
      case AT_BELT_A: return (std::abs(s.x - BELT_A_SPOT.x) + std::abs(s.y - BELT_A_SPOT.y) - 6) / speed;
      case AT_BELT_B: return (std::abs(s.x - BELT_B_SPOT.x) + std::abs(s.y - BELT_B_SPOT.y) - 6) / speed;
      case AT_BELTS: return (std::abs(s.x - BOTH_BELTS_SPOT.x) + std::abs(s.y - BOTH_BELTS_SPOT.y) - 6) / speed;
      case AT_POT: return std::max(0.0, Distance(s, potAt) - POT_REACH) / speed;
      case AT_COUNTER: return std::max(0.0, COUNTER_X - s.x) / speed;
      case AT_BOX: return std::max(0.0, BOX_Y - s.y) / speed;
    }
    return 0;
  };
  // On the way, she must not step into the counter or the box by mistake.
  auto avoid = [&](Spot s) {
    return (s.x >= COUNTER_X && at.x < COUNTER_X) || (s.y >= BOX_Y && at.y < BOX_Y);
  };
  bool onWay = !way_.empty() && wayPlace_ == place && wayPot_ == pot && at.x == wayEnd_.x && at.y == wayEnd_.y;
  if (!onWay) {
    floor_.Read();
    bool found = false;
    way_ = FindWay(floor_, at, speed, goal, guess, avoid, &found);
    std::reverse(way_.begin(), way_.end());  // taken from the back
    wayPlace_ = place;
    wayPot_ = pot;
    if (!found || way_.empty()) {
      way_.clear();
      return false;
    }
  }
  Move m = way_.back();
  way_.pop_back();
  wayEnd_ = floor_.Step(at, speed, m);
  static const InputMask kKeys[4] = {K_DOWN, K_LEFT, K_RIGHT, K_UP};
  Hold(kKeys[m], 1);
  return true;
}

void Player::OnFloor() {
  int floorMode = Int("floorMode");
  // Story scenes and the tutorial's text: page on.
  if (Int("eventMode") != 0) {
    errand_ = NONE;
    return Tap(K_Z);
  }
  // The day is over: page the report, then have the day judged.
  if (Int("hour") >= 17) {
    errand_ = NONE;
    way_.clear();
    return Tap(K_Z);
  }
  if (Int("counterState") == 2) return Serving();
  if (Int("deliveryState") == 2) return DeliveryBox();
  if (floorMode == 1) return ItemsView();
  if (floorMode == 2) return PotLoading();
  if (floorMode == 3) return PotChoice();
  if (floorMode == 4) {
    // A control unit's dialog or some other halt: back out.
    return Tap(K_X);
  }
  FloorFree();
}

void Player::FloorFree() {
  Situation s;
  Value pots = Value::Named("pots");
  int potCount = 0;
  for (int p = 0; p < 4; ++p) potCount += pots[p]("placed").Int();
  Plan plan = MakePlan(s, potCount);
  Spot at = Worker();
  const bool boxOpen = s.tutorialStep == 0 || s.tutorialStep >= 16;

  // Materials carried, less what is kept for nothing in particular.
  int freeMaterials[8];
  for (int k = 0; k < 8; ++k) freeMaterials[k] = s.have[k];

  // The nearest pot that is free.
  int freePot = -1;
  double best = 1e9;
  for (int p = 0; p < 4; ++p) {
    if (!pots[p]("placed").Int() || pots[p]("state").Int() == 3) continue;
    if (s.tutorialStep > 0 && s.tutorialStep < 9 && p != 0) continue;  // the lesson's pot
    double d = Distance(at, Spot{double(pots[p]("x").Int()), double(pots[p]("y").Int())});
    if (d < best) best = d, freePot = p;
  }
  // Stock must not eat what the orders and the box wait for: the
  // materials of the first of their jobs are kept back from it (flour and
  // butter above all are scarce, and every product takes them).
  int stockMaterials[8];
  for (int k = 0; k < 8; ++k) stockMaterials[k] = freeMaterials[k];
  if (s.tutorialStep == 0)
    for (int n = 0; n < plan.neededJobs && n < potCount + 1; ++n)
      for (int k = 0; k < 8; ++k) stockMaterials[k] -= s.need[plan.jobs[n]][k];
  // The first job the carried materials make.
  int cookJob = -1, cookIndex = -1;
  if (freePot >= 0 && s.tutorialStep != 1 && s.tutorialStep != 3)
    for (size_t n = 0; n < plan.jobs.size(); ++n)
      if (Makeable(s, plan.jobs[n], static_cast<int>(n) < plan.neededJobs ? freeMaterials : stockMaterials)) {
        cookJob = plan.jobs[n];
        cookIndex = static_cast<int>(n);
        break;
      }
  const bool forCustomer = cookIndex >= 0 && cookIndex < plan.customerJobs;

  // What the jobs ahead take, and a little stock besides: the materials
  // to carry.
  int target[8] = {};
  int jobsCounted = 0;
  for (int item : plan.jobs) {
    if (jobsCounted >= potCount + 2) break;
    for (int k = 0; k < 8; ++k) target[k] += s.need[item][k];
    ++jobsCounted;
  }
  static const int kBaseline[8] = {3, 2, 1, 1, 1, 2, 2, 1};
  // Beyond that, spare pieces of each kind worth picking up.
  static const int kSpareCap[8] = {2, 2, 1, 1, 1, 1, 2, 1};
  bool useful[8] = {};
  for (int i = 16; i < 64; ++i)
    if (s.CanCook(i))
      for (int k = 0; k < 8; ++k) useful[k] = useful[k] || s.need[i][k] > 0;
  for (int k = 0; k < 8; ++k) {
    int base = useful[k] ? kBaseline[k] : 0;
    if ((k == 2 || k == 3) && potCount < 2) base = std::min(base, 1);
    target[k] = std::max(target[k], base);
  }
  if (s.tutorialStep == 1) {
    for (int& t : target) t = 0;
    target[0] = s.have[0] + 1;
  } else if (s.tutorialStep == 3) {
    for (int& t : target) t = 0;
    target[4] = s.have[4] + 1;
  }
  const int pickRoom = CARRIED - s.cookingPots - 2 - s.carried;

  // Keep on with an errand that is under way.
  if (errand_ == COOK && (errandPot_ < 0 || pots[errandPot_]("state").Int() == 3)) errand_ = NONE;
  if (errand_ == SERVE && plan.servable.empty()) errand_ = NONE;
  if (errand_ == DELIVER && plan.deliverable == 0) errand_ = NONE;

  if (errand_ == NONE || errand_ == GATHER) {
    Errand next = GATHER;
    // A customer about to leave with the order in hand is served first;
    // pieces for the box are handed in before the day ends (what is
    // carried at closing time is lost). Then a product a waiting customer
    // or the box needs goes into a pot, then the orders carried are sold,
    // the pieces carried handed in, and the pots kept busy with stock.
    const bool mayDeliver = boxOpen && plan.deliverable > 0;
    const bool forOrder = cookJob >= 0 && (forCustomer || cookIndex < plan.neededJobs);
    auto cook = [&] {
      next = COOK;
      errandPot_ = freePot;
      cookRecipe_ = s.recipeOf[cookJob];
    };
    if (plan.urgentServe > 0) {
      next = SERVE;
    } else if (mayDeliver && (s.DayLeft() < 2700 || plan.deliverable >= plan.deliverTotal)) {
      next = DELIVER;
    } else if (forOrder) {
      cook();
    } else if (!plan.servable.empty()) {
      next = SERVE;
    } else if (mayDeliver && (plan.deliverable >= 2 || s.hour >= 14 || s.day >= s.dayLimit)) {
      next = DELIVER;
    } else if (cookJob >= 0) {
      cook();
    }
    // Full hands with things nobody wants: throw one away.
    if (next == GATHER && pickRoom <= 0) {
      int most = 0;
      for (int k = 0; k < 16; ++k) {
        int excess = s.have[k] - (k < 8 ? target[k] : 0);
        if (excess > most) most = excess, discardKind_ = k, next = DISCARD;
      }
      if (next != DISCARD) {
        int cheapest = -1;
        for (int i = 16; i < 64; ++i)
          if (plan.spare[i] > 0 && plan.spare[i] > s.cooking[i] && s.have[i] > 0 &&
              (cheapest < 0 || s.Worth(i) < s.Worth(cheapest)))
            cheapest = i;
        if (cheapest >= 0) discardKind_ = cheapest, next = DISCARD;
      }
    }
    if (next != errand_) {
      errand_ = next;
      errandFrames_ = 0;
      gatherWaitStart_ = -1;
      way_.clear();
    }
  }
  ++errandFrames_;

  switch (errand_) {
    case COOK: {
      if (WalkTo(AT_POT, errandPot_)) return;
      // At the pot: a three-frame press opens it.
      Hold(K_Z, 3);
      Hold(0, 1);
      return;
    }
    case SERVE:
      if (WalkTo(AT_COUNTER)) return;
      return Hold(K_RIGHT, 1);  // into the counter: the dialog opens
    case DELIVER:
      if (WalkTo(AT_BOX)) return;
      return Hold(K_DOWN, 1);
    case DISCARD:
      errand_ = NONE;
      return Tap(K_C);
    default: break;
  }

  int want[8];
  for (int k = 0; k < 8; ++k) want[k] = target[k] - s.have[k];
  int needA = 0, needB = 0;
  for (int k = 0; k < 4; ++k) needA += std::max(0, want[k]);
  for (int k = 4; k < 8; ++k) needB += std::max(0, want[k]);
  // Stay at a belt while it still gives what is wanted; change when the
  // other one is wanted more, or after a long wait.
  if (gatherBelt_ == 0 && needA == 0 && needB > 0) gatherBelt_ = 1;
  else if (gatherBelt_ == 1 && needB == 0 && needA > 0) gatherBelt_ = 0;
  else if (errandFrames_ > 900 && (gatherBelt_ == 0 ? needB > needA : needA > needB)) {
    gatherBelt_ = 1 - gatherBelt_;
    errandFrames_ = 0;
  }
  if (Int("reachSkill") == 1) {
    // The long reach: both belts from one place, no going to and fro.
    if (WalkTo(AT_BELTS)) return;
  } else if (WalkTo(gatherBelt_ == 0 ? AT_BELT_A : AT_BELT_B)) {
    return;
  }

  // At the belt: take what is in reach when all of it is wanted.
  const int room = pickRoom;
  Value materials = Value::Named("materials");
  int inReach[8] = {}, reachCount = 0, highlighted = 0, nearestKind = -1;
  for (int i = 0; i < 32; ++i) {
    Value m = materials[i];
    int state = m("pickState").Int();
    if (m("active").Int() != 1 || (state != 1 && state != 2)) continue;
    int kind = m("kind").Int();
    if (kind < 0 || kind > 7) continue;
    ++inReach[kind];
    ++reachCount;
    if (state == 2) ++highlighted, nearestKind = kind;
  }
  if (std::getenv("POLMERIA_BOT_TRACE") && frames_ % 200 == 0) {
    std::fprintf(stderr, "[%lld] belt %d at %.0f,%.0f room %d want", (long long)frames_, gatherBelt_, at.x, at.y, room);
    for (int k = 0; k < 8; ++k) std::fprintf(stderr, " %d", want[k]);
    std::fprintf(stderr, " reach %d hl %d jobs", reachCount, highlighted);
    for (int j : plan.jobs) std::fprintf(stderr, " %d", j);
    std::fprintf(stderr, "\n");
  }
  bool anyWanted = false;
  for (int k = 0; k < 8; ++k) anyWanted = anyWanted || (inReach[k] > 0 && want[k] > 0);
  if (anyWanted || gatherWaitStart_ < 0) gatherWaitStart_ = frames_;
  if (frames_ - gatherWaitStart_ > 1500) {
    // Nothing wanted has come for a long while: the feeders' choice follows
    // the floor's time, so a moment in the carried-items view (which halts
    // it) brings other materials.
    gatherWaitStart_ = frames_;
    ++stirs_;
    Tap(K_C);
    Wait(3 + (stirs_ * 37) % 61);
    Tap(K_C);
    return;
  }
  // Anything a known recipe uses is worth carrying while there is room,
  // up to a handful of each kind; what is wanted now may fill the hands.
  // A press takes the nearest piece only, so that one must be worth it.
  if (nearestKind >= 0 && room > 0) {
    int allowed = std::max(0, target[nearestKind] + (room > 4 && useful[nearestKind] ? kSpareCap[nearestKind] : 0) -
                                  s.have[nearestKind]);
    if (allowed > 0) return Tap(K_Z);
  }
  Wait(1);
}

void Player::PotLoading() {
  int pot = Int("openPot");
  Value pots = Value::Named("pots");
  if (pot < 0 || pot > 3 || pots[pot]("state").Int() != 2) return Tap(K_X);
  int r = cookRecipe_;
  if (r < 0) return Tap(K_X);
  Value recipe = Value::Named("recipeRows")[r];
  Value loaded = Value::Named("loadedKindCount");
  Value picks = Value::Named("pickKind");
  int grid = Int("gridCursor");
  for (int k = 0; k < 8; ++k) {
    int missing = recipe("need")[k].Int() - loaded[k].Int();
    if (missing <= 0) continue;
    int cell = -1;
    for (int g = 0; g < CARRIED && cell < 0; ++g)
      if (picks[g].Int() == k) cell = g;
    if (cell < 0) {
      // The material is gone: close the pot and think again.
      errand_ = NONE;
      return Tap(K_X);
    }
    if (grid != cell) return Tap(GridStep(grid, cell));
    return Press2(K_Z);
  }
  if (grid != START_COOKING_CELL) return Tap(GridStep(grid, START_COOKING_CELL));
  Press2(K_Z);
}

void Player::PotChoice() {
  int pot = Int("openPot");
  Value choices = Value::Named("pots")[pot]("choices");
  int at = -1;
  for (int c = 0; c < 16; ++c)
    if (choices[c]("recipe").Int() == cookRecipe_) at = c;
  if (at < 0) at = 0;
  int cursor = Value::Named("choiceCursor")[pot].Int();
  if (Value::Named("choiceConfirmed")[pot].Int() == 1) return Wait(1);
  if (cursor != at) {
    InputMask step = GridStep(cursor, at);
    return Tap(step);
  }
  errand_ = NONE;
  Tap(K_Z);
}

void Player::ItemsView() {
  Value carried = Value::Named("carriedItems");
  int grid = Int("gridCursor");
  int cell = -1;
  for (int g = CARRIED - 1; g >= 0 && cell < 0; --g)
    if (carried[g]("used").Int() == 1 && carried[g]("kind").Int() == discardKind_) cell = g;
  if (cell < 0) {
    discardKind_ = -1;
    return Tap(K_C);
  }
  if (grid != cell) return Tap(GridStep(grid, cell));
  Tap(K_X);
  discardKind_ = -1;
}

}  // namespace bot
