#include "floor_plan.h"

#include <algorithm>

namespace bot {

Situation::Situation() {
  for (int& r : recipeOf) r = -1;
  Value recipes = Value::Named("recipeRows"), items = Value::Named("itemRows");
  for (int r = 0; r < 54; ++r) {
    Value row = recipes[r];
    int product = row("product").Int();
    if (row("known").Int() != 1 || product < 16 || product > 63 || recipeOf[product] >= 0) continue;
    recipeOf[product] = r;
    for (int k = 0; k < 8; ++k) need[product][k] = row("need")[k].Int();
  }
  for (int i = 0; i < 64; ++i) {
    price[i] = items[i]("price").Int();
    cookTime[i] = items[i]("cookTime").Int();
    level[i] = items[i]("level").Int();
  }
  Value carriedItems = Value::Named("carriedItems");
  for (int i = 0; i < CARRIED; ++i)
    if (carriedItems[i]("used").Int() == 1) {
      int kind = carriedItems[i]("kind").Int();
      if (kind >= 0 && kind < 64) {
        ++have[kind];
        ++carried;
        if (kind < 16) ++materials;
      }
    }
  Value pots = Value::Named("pots"), cursors = Value::Named("choiceCursor");
  for (int p = 0; p < 4; ++p)
    if (pots[p]("placed").Int() && pots[p]("state").Int() == 3) {
      ++cookingPots;
      int c = cursors[p].Int();
      int product = c >= 0 && c < 16 ? pots[p]("choices")[c]("product").Int() : -1;
      if (product >= 0 && product < 64) ++cooking[product];
    }
  for (int j = 0; j < 12; ++j) onSale[j] = Value::Named("productOnSale")[j].Int();
  quest = Int("questNumber");
  if (quest >= 0 && quest < 20) {
    Value stage = Value::Named("stages")[quest];
    for (int j = 0; j < 4; ++j) {
      deliverKind[j] = stage("deliveryKind")[j].Int();
      deliverLeft[j] = deliverKind[j] >= 0 && deliverKind[j] < 64
                           ? std::max(0, stage("deliveryNeed")[j].Int() - Value::Named("delivered")[j].Int())
                           : 0;
    }
  }
  Value places = Value::Named("customers");
  for (int k = 0; k < 4; ++k) {
    Value c = places[k];
    if (c("used").Int() != 1 || c("items")[0].Int() <= 0) continue;
    Customer cu{k, {c("items")[0].Int(), c("items")[1].Int(), c("items")[2].Int()},
                std::clamp(c("itemCount").Int(), 0, 3), c("patience").Int(), c("troublemaker").Int()};
    if (cu.troublemaker) troublemakerWaiting = true;
    customers.push_back(cu);
  }
  // The longest waiting first.
  std::sort(customers.begin(), customers.end(),
            [](const Customer& a, const Customer& b) { return a.patience > b.patience; });
  tutorialStep = Int("tutorialStep");
  hour = Int("hour");
  minute = Int("minute");
  if (quest >= 0 && quest < 20) {
    Value stage = Value::Named("stages")[quest];
    day = stage("questDay").Int();
    dayLimit = stage("questDayLimit").Int();
    salesTarget = stage("salesTarget").Int();
    sales = Int("questSales");
    patienceLimit = stage("patienceFactor").Int() * 1080.0 * Value::Named("patienceSkillFactor").Number();
    for (int j = 0; j < 4; ++j)
      if (deliverKind[j] >= 0 && deliverKind[j] < 64) {
        deliveryNeed += std::max(0, stage("deliveryNeed")[j].Int());
        delivered += std::min(Value::Named("delivered")[j].Int(), std::max(0, stage("deliveryNeed")[j].Int()));
      }
  }
}

Plan MakePlan(const Situation& s, int pots) {
  Plan plan;
  int left[64];
  for (int i = 0; i < 64; ++i) left[i] = s.have[i];
  int coming[64];
  for (int i = 0; i < 64; ++i) coming[i] = s.cooking[i];
  // Deliveries take what they need first: they decide the quest.
  for (int j = 0; j < 4; ++j) {
    int kind = s.deliverKind[j];
    for (int n = 0; n < s.deliverLeft[j]; ++n) {
      ++plan.deliverTotal;
      if (left[kind] > 0) {
        --left[kind];
        ++plan.deliverable;
      } else if (coming[kind] > 0) {
        --coming[kind];
      } else if (s.CanCook(kind)) {
        plan.jobs.push_back(kind);
      }
    }
  }
  // Then the waiting customers, the longest waiting first.
  std::vector<int> customerJobs;
  for (const Situation::Customer& c : s.customers) {
    int took[64] = {};
    bool whole = true;
    // An order whose products cannot be cooked before the customer leaves
    // is not worth a pot: the pots serve those who will still be there.
    int slowest = 0;
    for (int i = 0; i < c.count; ++i)
      if (c.items[i] > 0 && c.items[i] < 64) slowest = std::max(slowest, s.cookTime[c.items[i]]);
    const bool inTime = s.PatienceLeft(c) > slowest + 300;
    for (int i = 0; i < c.count; ++i) {
      int item = c.items[i];
      if (item <= 0 || item >= 64) continue;
      if (left[item] - took[item] > 0) {
        ++took[item];
      } else {
        whole = false;
        if (coming[item] > 0)
          --coming[item];
        else if (s.CanCook(item) && inTime)
          customerJobs.push_back(item);
      }
    }
    bool allowed = true;
    for (int i = 0; i < c.count; ++i) allowed = allowed && s.MaySell(c.items[i]);
    if (whole && allowed) {
      plan.servable.push_back(c.place);
      if (s.PatienceLeft(c) < 1500) ++plan.urgentServe;
    }
    for (int i = 0; i < 64; ++i) left[i] -= took[i];
  }
  // Customers first when they wait; the deliveries go first when they
  // decide the quest: before the shop opens, on the last day, whenever the
  // box is behind its share of the days gone by (today included), and once
  // the sales target is met (the box alone decides the quest then).
  // Pieces carried at the day's end are lost, so a day's share is cooked
  // and handed in that day.
  const int days = std::max(1, s.dayLimit);
  const int deliveryShare = (s.deliveryNeed * s.day + days - 1) / days;
  const bool deliveriesFirst = s.hour < 9 || s.day >= s.dayLimit || s.sales >= s.salesTarget ||
                               s.delivered + plan.deliverable < deliveryShare;
  if (!deliveriesFirst) plan.jobs.insert(plan.jobs.begin(), customerJobs.begin(), customerJobs.end());
  else plan.jobs.insert(plan.jobs.end(), customerJobs.begin(), customerJobs.end());
  plan.customerJobs = deliveriesFirst ? 0 : static_cast<int>(customerJobs.size());
  plan.neededJobs = static_cast<int>(plan.jobs.size());
  for (int i = 0; i < 64; ++i) plan.spare[i] = std::max(0, left[i]) + coming[i];

  // Stock for the customers still to come: the families on sale, one of
  // each of the best products not in stock, while there is room.
  int spareCount = 0;
  for (int i = 16; i < 64; ++i) spareCount += plan.spare[i];
  if (s.tutorialStep == 0 || s.tutorialStep >= 13) {
    std::vector<std::pair<double, int>> stock;
    for (const Family& f : kFamilies) {
      if (!s.onSale[f.flag]) continue;
      for (int i = f.first; i < f.first + f.count; ++i)
        if (s.CanCook(i) && plan.spare[i] == 0 && s.cookTime[i] > 0)
          stock.push_back({-s.Worth(i) / s.cookTime[i], i});
    }
    std::sort(stock.begin(), stock.end());
    int room = std::max(0, 4 + pots - spareCount);
    for (size_t n = 0; n < stock.size() && static_cast<int>(n) < room; ++n)
      plan.jobs.push_back(stock[n].second);
  }
  return plan;
}

bool Makeable(const Situation& s, int item, const int* free) {
  for (int k = 0; k < 8; ++k)
    if (s.need[item][k] > free[k]) return false;
  return true;
}

}  // namespace bot
