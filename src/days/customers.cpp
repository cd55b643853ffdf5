#include "days/customers.h"

#include <cstddef>

#include "core/game.h"
#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

// The stage row of the running quest. Outside a quest (or with a quest
// number no stage has) every stage value reads as 0.
const StageRow& RunningStage() {
  static const StageRow kNoStage{};
  int q = game.days.questNumber;
  return q >= 0 && q < 20 ? game.days.stages[q] : kNoStage;
}

// A place takes a new customer when nobody waits there, or when the order
// left there has no first product (such an order can never be served).
bool IsFree(const CustomerPlace& c) { return c.used != 1 || c.items[0] == 0; }

// Count and position kinds of each order pattern. Kind 0 is no product,
// 1 a plain sweet (items 16..27), 2 a product of families 3..8, 3 one of
// the special families 9 and 10.
struct OrderPattern {
  int count;
  int kinds[3];
};
// Frames between customers when the stage's interval cannot be used.
constexpr int FALLBACK_ARRIVAL_INTERVAL = 60;

constexpr OrderPattern kPatterns[12] = {
    {1, {1, 0, 0}}, {2, {1, 1, 0}}, {1, {2, 0, 0}}, {3, {1, 1, 1}},
    {2, {2, 1, 0}}, {1, {3, 0, 0}}, {3, {2, 1, 1}}, {2, {2, 2, 0}},
    {2, {3, 1, 0}}, {3, {2, 2, 1}}, {3, {3, 1, 1}}, {2, {3, 2, 0}},
};

// The pattern for size class c; m is the draw over the order weights. The
// bound 3 stands for the plain sweets every shop starts with, whatever the
// first weight has grown to.
int ChoosePattern(int c, int m, int w1) {
  switch (c) {
    case 1: return 0;
    case 2: return m < 3 ? 1 : 2;
    case 3: return m < 3 ? 3 : (m >= w1 + 3 ? 5 : 4);
    case 4: return m < 3 ? 6 : (m >= w1 + 3 ? 8 : 7);
    case 5: return m < w1 + 3 ? 9 : 10 + RandomUpTo(1);
    default: return m;  // big orders: any pattern the draw names
  }
}

struct Family {
  int index;  // its productOnSale flag
  int first;  // first item of its range
  int size;   // items in the range
};
constexpr Family kKind2Families[] = {
    {3, 40, 6}, {4, 32, 6}, {5, 28, 4}, {6, 48, 4}, {7, 56, 4}, {8, 60, 4},
};
constexpr Family kKind3Families[] = {{9, 52, 4}, {10, 38, 1}};

// An item of one of the families on sale. With none on sale there is
// nothing to pick from: the position stays without a product, and no draw
// is made for it.
template <size_t N>
int DrawFromFamilies(const Family (&families)[N]) {
  const Family* onSale[N];
  int n = 0;
  for (const Family& f : families)
    if (game.shell.productOnSale[f.index] == 1) onSale[n++] = &f;
  if (n == 0) return 0;
  const Family& f = *onSale[RandomUpTo(n - 1)];
  return f.first + RandomUpTo(f.size - 1);
}

int DrawItem(int kind) {
  switch (kind) {
    case 1: return 16 + RandomUpTo(11);
    case 2: return DrawFromFamilies(kKind2Families);
    case 3: return DrawFromFamilies(kKind3Families);
    default: return 0;
  }
}

void EmptyPlace(CustomerPlace& c) {
  c.used = 0;
  for (int& item : c.items) item = 0;
  c.patience = 0;
}

}  // namespace

// Popularity shortens the wait between customers: at 150 they would come
// without pause. The product is taken in whole numbers, the assistants'
// factor in reals, then the division by 100 in whole numbers again.
//
// A customer comes when the day's frame count is 1 past a multiple of the
// interval, so an interval of 1 would never let anyone in and one of 0 or
// below cannot be divided by. Very high popularity, a tiny arrival base or
// a small factor give such an interval; the shop then gets a customer every
// second (60 frames), faster than any real stage brings them (the busiest
// shipped quest with both assistants calling customers waits about three
// seconds), so the day goes on and the counter stays busy but not flooded.
int CustomerArrivalInterval() {
  const DaysState& d = game.days;
  const int64_t base = (150 - d.popularity) * static_cast<int64_t>(RunningStage().arrivalBase);
  int interval = SaturateToInt32(static_cast<double>(base) * game.floor.workFactor1) / 100;
  return interval < 2 ? FALLBACK_ARRIVAL_INTERVAL : interval;
}

int CheckCustomerArrival() {
  if (game.days.hour < 9) return 0;
  if (game.days.dayFrame % CustomerArrivalInterval() == 1) SpawnCustomer();
  return 0;
}

int SpawnCustomer() {
  DaysState& d = game.days;
  int k = 0;
  while (k < 4 && !IsFree(d.customers[k])) ++k;
  if (k == 4) return 0;
  CustomerPlace& c = d.customers[k];

  c.troublemaker = 0;
  if (d.questNumber == 17 && RandomUpTo(7) == 1) c.troublemaker = 1;
  PlaySe(SE_DOOR);
  c.used = 1;
  c.patience = 0;
  c.patienceStep = 1;

  int size = RandomUpTo(2) + RunningStage().orderSize - 1;
  d.orderSizeClass = size <= 0 ? 1 : size;
  const int* w = game.menu.orderWeights;
  int m = RandomUpTo(w[0] + w[1] + w[2] - 1);
  d.orderPattern = ChoosePattern(d.orderSizeClass, m, w[1]);
  // A pattern the table does not hold keeps the last customer's order shape.
  if (d.orderPattern >= 0 && d.orderPattern < 12) {
    const OrderPattern& p = kPatterns[d.orderPattern];
    d.orderCount = p.count;
    for (int i = 0; i < 3; ++i) d.orderKinds[i] = p.kinds[i];
  }
  c.itemCount = d.orderCount;

  // Each position is drawn from a freshly reseeded generator.
  for (int i = 0; i < 3; ++i) {
    c.items[i] = DrawItem(d.orderKinds[i]);
    ReseedRandom();
  }
  return 0;
}

int SpawnTutorialCustomers() {
  DaysState& d = game.days;
  if (d.dayFrame % 360 != 1) return 0;
  // The tutorial's orders are plain sweets, as many as its stage says; an
  // order holds at most three.
  int count = d.stages[0].orderSize;
  if (count < 0) count = 0;
  if (count > 3) count = 3;
  for (CustomerPlace& c : d.customers) {
    if (c.used == 1) continue;
    PlaySe(SE_DOOR);
    c.used = 1;
    c.patience = 0;
    c.patienceStep = 1;
    for (int i = 0; i < 3; ++i) c.items[i] = i < count ? 16 + RandomUpTo(11) : 0;
    c.itemCount = count;
  }
  return 0;
}

int UpdatePatience() {
  DaysState& d = game.days;
  // The stage gives patience in units of 36 game minutes; skills stretch it.
  double limit = RunningStage().patienceFactor * 1080 * game.floor.patienceSkillFactor;
  for (int k = 0; k < 4; ++k) {
    CustomerPlace& c = d.customers[k];
    if (c.used == 1 && c.patience >= limit) {
      PlaySe(SE_BEEP);
      if (d.popularity >= 2) d.popularity -= 2;
      EmptyPlace(c);
      if (d.tutorialStep == 13) {
        // A tutorial customer left unserved: the lesson is told again and
        // the exercise starts over.
        if (k > 0) EmptyPlace(d.customers[k - 1]);
        d.tutorialServed = 0;
        game.floor.floorMode = 4;
        d.tutorialStep = 14;
        d.eventMode = 1;
        d.storyStartPending = 1;
      }
      continue;
    }
    if (game.floor.floorMode == 0) c.patience += c.patienceStep;
  }
  return 0;
}

// In quest 17 each such sale looks again whether a troublemaker waits; the
// answer stays armed until the quest closes (CloseQuest wipes it).
int CheckTroublemakerPenalty() {
  DaysState& d = game.days;
  if (d.questNumber == 17) {
    // Only a troublemaker who is still waiting makes a scene; one who has
    // already left keeps the mark on the place until it is taken again.
    bool waiting = false;
    for (const CustomerPlace& c : d.customers)
      if (c.troublemaker == 1 && c.used == 1) waiting = true;
    d.penaltyArmed = waiting ? 1.0 : 0.0;
    if (!waiting) return 0;
  } else if (d.penaltyArmed != 1.0) {
    return 0;
  }
  ShowMessage(28, 3);
  d.penaltyNoticePending = 1;
  d.chatTimer = 0;
  d.questSales = d.questSales <= 1000 ? 0 : d.questSales - 1000;
  for (CustomerPlace& c : d.customers)
    if (c.troublemaker == 1) {
      c.used = 0;
      c.troublemaker = 0;
    }
  PlaySe(SE_BEEP);
  return 0;
}

// The four places down the right edge, each with its patience bar and the
// order; while the serving dialog is open the orders appear in it as well.
int DrawCustomerPanel() {
  const ShellState& s = game.shell;
  const DaysState& d = game.days;
  // 120 P frames per bar step, nine steps before the customer leaves; int64
  // keeps a huge stage value from overflowing.
  const int64_t step = 120 * static_cast<int64_t>(RunningStage().patienceFactor);
  for (int i = 0; i < 4; ++i) {
    const CustomerPlace& c = d.customers[i];
    int y = 460 + 40 * i;
    DrawImageRotated(720, y, 1.0, 0.0, s.imgMenu5, 1, 0);
    int bar = 0;
    if (c.used == 1 && c.patience >= 0 && c.patience < 9 * step)
      bar = 1 + static_cast<int>(c.patience / step);
    DrawImageRotated(720, y, 1.0, 0.0, s.imgBar[bar], 1, 0);
    if (c.used != 1) continue;
    for (int j = 0; j < 3; ++j) {
      int item = c.items[j];
      if (item <= 0 || item >= 64) continue;
      DrawImageRotated(710 + 35 * j, y, 1.0, 0.0, s.imgItems[item], 1, 0);
      if (d.counterState == 2)
        DrawImageRotated(430 + 35 * j, y - 258, 1.0, 0.0, s.imgItems[item], 1, 0);
    }
  }
  return 0;
}
