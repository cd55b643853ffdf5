#include "player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "view.h"

namespace bot {
namespace {

// --- What the player knows of the game's rules, as a player would: where
// things stand on the floor and what the keys do there.

// The belts pass within reach of these places: the bottom of belt A and the
// right-hand run of belt B.
constexpr Spot BELT_A_SPOT{600, 464};
constexpr Spot BELT_B_SPOT{400, 520};
constexpr double COUNTER_X = 1056, BOX_Y = 898;
constexpr int POT_REACH = 64;
constexpr int CARRIED = 20;
constexpr int START_COOKING_CELL = 23;
constexpr int LAST_QUEST = 18;

// The shop's rows (the offers of text/shop0.txt): the recipe batches that
// open quests, and what is worth buying besides, in the order it is bought.
struct QuestLock {
  int quest, recipeRow;
};
constexpr QuestLock kQuestLocks[] = {{5, 18}, {8, 32},  {9, 24},  {10, 12}, {11, 28},
                                     {12, 40}, {13, 32}, {15, 44}, {16, 51}, {17, 36}};

// Facilities and the recipe batches, in the order they are wanted (shop
// rows): the second pot, chocolates, the third pot, puddings, candies, the
// first feeder upgrade, cakes, jellies, the fourth pot, parfaits, the second
// feeder upgrade, the tiramisu, the specials, Japanese sweets.
constexpr int kEssentials[] = {34, 0, 35, 1, 2, 37, 3, 4, 36, 5, 38, 6, 7, 8};
// Skills worth having once the essentials on offer are bought (shop rows):
// cooking I, walking I, patience I, NP I, cooking II, walking II, patience
// II, NP II.
constexpr int kExtras[] = {24, 20, 22, 18, 25, 21, 23, 19};
// The skills in the order they are worn (skill ids).
constexpr int kSkillOrder[] = {18, 17, 14, 13, 12, 11, 16, 15};

// Product families customers order from and their items, by the on-sale
// flag that puts them on the counter.
struct Family {
  int flag, first, count;
};
constexpr Family kFamilies[] = {{0, 16, 4}, {1, 20, 4}, {2, 24, 4}, {3, 40, 6},  {4, 32, 6},
                                {5, 28, 4}, {6, 48, 4}, {7, 56, 4}, {8, 60, 4},  {9, 52, 4},
                                {10, 38, 1}};

int Price(int row) { return Value::Named("shopRows")[row]("price").Int(); }

double Distance(Spot a, Spot b) { return std::hypot(a.x - b.x, a.y - b.y); }

Spot Worker() { return Spot{Value::Named("workerX").Number(), Value::Named("workerY").Number()}; }

// Moves a cursor on a grid of four columns one step towards `target`.
InputMask GridStep(int cursor, int target) {
  int row = cursor / 4, column = cursor % 4, toRow = target / 4, toColumn = target % 4;
  if (row < toRow) return K_DOWN;
  if (row > toRow) return K_UP;
  if (column < toColumn) return K_RIGHT;
  return K_LEFT;
}

// The state of the floor that decides what to do next.
struct Shop {
  int have[64] = {};     // carried, by item
  int cooking[64] = {};  // on the way in the pots
  int carried = 0, materials = 0;
  int cookingPots = 0;
  int recipeOf[64];  // known recipe row making each item, -1 none
  int need[64][8] = {};
  int price[64] = {}, cookTime[64] = {}, level[64] = {};
  int onSale[12] = {};
  int quest = -1;
  int deliverKind[4] = {}, deliverLeft[4] = {};
  struct Customer {
    int place, items[3], count, patience, troublemaker;
  };
  std::vector<Customer> customers;
  bool troublemakerWaiting = false;
  int tutorialStep = 0;
  int hour = 8;

  Shop() {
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
  }

  bool CanCook(int item) const { return item >= 16 && item < 64 && recipeOf[item] >= 0; }
  // In the troublesome quest a cookie sold while a troublemaker waits costs
  // dear: such orders wait.
  bool MaySell(int item) const {
    return !(quest == 17 && troublemakerWaiting && item >= 16 && item <= 19);
  }
  double Worth(int item) const {
    static const double factor[6] = {0, 1.0, 1.3, 1.5, 1.8, 2.0};
    return price[item] * factor[std::clamp(level[item], 0, 5)];
  }
};

// What the floor is short of: the products to cook, most wanted first.
struct Plan {
  std::vector<int> jobs;       // products to cook
  int spare[64] = {};          // carried products no order or delivery takes
  std::vector<int> servable;   // places whose whole order is carried
  int deliverable = 0;         // carried pieces the box still takes
  int deliverTotal = 0;        // pieces the box still takes
  int customerJobs = 0;        // the first jobs are for waiting customers
};

Plan MakePlan(const Shop& s, int pots) {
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
  for (const Shop::Customer& c : s.customers) {
    int took[64] = {};
    bool whole = true;
    for (int i = 0; i < c.count; ++i) {
      int item = c.items[i];
      if (item <= 0 || item >= 64) continue;
      if (left[item] - took[item] > 0) {
        ++took[item];
      } else {
        whole = false;
        if (coming[item] > 0)
          --coming[item];
        else if (s.CanCook(item))
          customerJobs.push_back(item);
      }
    }
    bool allowed = true;
    for (int i = 0; i < c.count; ++i) allowed = allowed && s.MaySell(c.items[i]);
    if (whole && allowed) plan.servable.push_back(c.place);
    for (int i = 0; i < 64; ++i) left[i] -= took[i];
  }
  // Customers first when they wait; deliveries after, unless the day is
  // getting on: the quest cannot be cleared without them.
  if (s.hour < 13) plan.jobs.insert(plan.jobs.begin(), customerJobs.begin(), customerJobs.end());
  else plan.jobs.insert(plan.jobs.end(), customerJobs.begin(), customerJobs.end());
  plan.customerJobs = s.hour < 13 ? static_cast<int>(customerJobs.size()) : 0;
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
    int room = std::max(0, 6 + pots - spareCount);
    for (size_t n = 0; n < stock.size() && static_cast<int>(n) < room; ++n)
      plan.jobs.push_back(stock[n].second);
  }
  return plan;
}

// The materials a list of products takes, and whether they are carried.
bool Makeable(const Shop& s, int item, const int* free) {
  for (int k = 0; k < 8; ++k)
    if (s.need[item][k] > free[k]) return false;
  return true;
}

}  // namespace

// --- The frame.

InputMask Player::Next(int64_t pass) {
  (void)pass;
  ++frames_;
  for (int guard = 0; queue_.empty() && guard < 4 && !finished_; ++guard) Decide();
  if (queue_.empty()) return 0;
  Action& a = queue_.front();
  InputMask keys = a.keys;
  if (--a.frames <= 0) queue_.pop_front();
  return keys;
}

void Player::Decide() {
  int scene = Int("sceneState");
  if (scene != lastScene_) {
    lastScene_ = scene;
    sceneFrames_ = 0;
    menuPlanned_ = false;
    tasks_.clear();
    errand_ = NONE;
    way_.clear();
  }
  ++sceneFrames_;
  TrackQuest();
  if (finished_) return;
  if (Int("fadeActive") == 1) {
    Wait(1);
    return;
  }
  switch (scene) {
    case 0: Title(); break;
    case 1: OnFloor(); break;
    case 2: Menu(); break;
    case 3: QuestSelect(); break;
    case 5:
      // The credit roll: the story is over.
      if (goal_.lastQuest < 0) {
        finished_ = true;
        why_ = "the credit roll";
      }
      Wait(1);
      break;
    default: Wait(1); break;
  }
}

// --- Keeping the table of quests.

void Player::TrackQuest() {
  int scene = Int("sceneState");
  int quest = Int("questNumber");
  if (scene == 1 && quest >= 0 && quest < 20) {
    Value stage = Value::Named("stages")[quest];
    if (!inQuest_ || current_.quest != quest) {
      inQuest_ = true;
      current_ = QuestRecord{};
      current_.quest = quest;
      current_.dayLimit = stage("questDayLimit").Int();
      current_.target = stage("salesTarget").Int();
      for (int j = 0; j < 4; ++j) current_.needed += std::max(0, stage("deliveryNeed")[j].Int());
    }
    if (Int("reportStep") > 0 && !dayReported_) {
      dayReported_ = true;
      std::fprintf(stderr, "polmeria_bot:   quest %d day %d: sales %d, popularity %d, money %d, NP %d, pots %d\n",
                   quest, stage("questDay").Int(), Int("questSales"), Int("popularity"), Int("money"), Int("np"),
                   Value::Named("pots")[0]("placed").Int() + Value::Named("pots")[1]("placed").Int() +
                       Value::Named("pots")[2]("placed").Int() + Value::Named("pots")[3]("placed").Int());
    }
    if (Int("reportStep") == 0) dayReported_ = false;
    // How the quest stands, up to the frame it closes: a day ends with its
    // report, the tutorial's day with its last page and no report at all.
    // A special story after a clear comes when the sales are paid already.
    if (Int("eventMode") != 2) {
      current_.daysUsed = stage("questDay").Int();
      current_.sales = Int("questSales");
      current_.delivered = 0;
      for (int j = 0; j < 4; ++j) current_.delivered += std::min(Value::Named("delivered")[j].Int(),
                                                                  std::max(0, stage("deliveryNeed")[j].Int()));
    }
  }
  // After the last quest its story runs straight into the credit roll.
  if ((scene == 3 || scene == 5) && inQuest_) {
    inQuest_ = false;
    Value stage = Value::Named("stages")[current_.quest];
    current_.cleared = stage("questCleared").Int() == 1 &&
                       current_.sales >= current_.target && current_.delivered >= current_.needed;
    current_.moneyAfter = Int("money");
    current_.npAfter = Int("np");
    current_.popularity = Int("popularity");
    records_.push_back(current_);
    std::fprintf(stderr, "polmeria_bot: quest %d %s in %d/%d days, sales %d/%d, deliveries %d/%d, money %d, NP %d\n",
                 current_.quest, current_.cleared ? "cleared" : "NOT cleared", current_.daysUsed,
                 current_.dayLimit, current_.sales, current_.target, current_.delivered, current_.needed,
                 current_.moneyAfter, current_.npAfter);
    failures_ = current_.cleared ? 0 : failures_ + 1;
    if (failures_ >= 4) {
      finished_ = stuck_ = true;
      why_ = "quest " + std::to_string(current_.quest) + " failed again and again";
    }
    if (goal_.lastQuest >= 0 && current_.quest == goal_.lastQuest && current_.cleared) {
      finished_ = true;
      why_ = "quest " + std::to_string(goal_.lastQuest) + " cleared";
    }
  }
}

// --- The title and the quest list.

void Player::Title() {
  if (Int("titleCursor") != 0) return Tap(K_UP);
  Press2(K_Z);
}

int Player::NextQuest() const {
  Value stages = Value::Named("stages");
  for (int q = 0; q <= LAST_QUEST; ++q)
    if (stages[q]("questCleared").Int() == 0 && stages[q]("unlocked").Int() != 0) return q;
  return -1;
}

void Player::QuestSelect() {
  int confirm = Int("confirmState");
  int target = NextQuest();
  if (target < 0) {
    // Nothing left to clear here.
    finished_ = true;
    why_ = "no quest left to play";
    return;
  }
  bool locked = Value::Named("stages")[target]("unlocked").Int() == 1;
  if (locked) {
    // The batch it waits for may be dearer than the purse: a quest played
    // again pays its sales all the same.
    int price = 0;
    for (const QuestLock& lock : kQuestLocks)
      if (lock.quest == target)
        for (int row = 0; row <= 8; ++row)
          if (Value::Named("shopRows")[row]("target").Int() <= lock.recipeRow &&
              Value::Named("shopRows")[row]("targetLast").Int() >= lock.recipeRow &&
              Value::Named("shopRows")[row]("available").Int() == 1)
            price = Price(row);
    if (Int("money") < price) {
      Value stages = Value::Named("stages");
      for (int q = LAST_QUEST; q >= 0; --q)
        if (stages[q]("questCleared").Int() == 1 && stages[q]("unlocked").Int() == 2) {
          target = q;
          locked = false;
          break;
        }
    }
  }
  int tab = Int("questSelectTab");
  if (confirm != 0) {
    if (confirm == 2) return Tap(K_LEFT);
    return Press2(K_Z);
  }
  if (Int("questStartPending") == 1) return Wait(1);
  if (locked) {
    // Its recipe batch is bought in the menu the system tab opens.
    if (tab != 1) return Tap(K_RIGHT);
    if (Int("systemCursor") < 2) return Tap(K_DOWN);
    Hold(K_Z, 3);
    Hold(0, 1);
    return;
  }
  if (tab != 0) return Tap(K_LEFT);
  int cursor = Int("questCursor");
  if (cursor < target) return Tap(K_DOWN);
  if (cursor > target) return Tap(K_UP);
  Press2(K_Z);
}

// --- The management menu.

namespace {

bool OfferOpen(int row) {
  Value r = Value::Named("shopRows")[row];
  if (r("available").Int() == 0) return false;
  if (Int("progressLevel") < r("minRank").Int()) return false;
  Value pots = Value::Named("pots");
  switch (r("condition").Int()) {
    case 0: return true;
    case 1: return pots[1]("placed").Int() != 0;
    case 2: return pots[2]("placed").Int() != 0;
    case 3: return Int("facilityLevel") == 1;
    case 4: return Int("facilityLevel") == 2;
    case 5: return Int("controllerPurchases") == 1;
    case 6: return Int("controllerPurchases") == 2;
    default: return false;
  }
}

}  // namespace

void Player::PlanMenu() {
  tasks_.clear();
  int money = Int("money");
  int np = Int("np");
  bool fromQuestSelect = Int("menuFromQuestSelect") == 1;

  // The recipe the next quest waits for comes first.
  int next = NextQuest();
  std::vector<int> bought;
  auto buy = [&](int row) {
    if (std::find(bought.begin(), bought.end(), row) != bought.end()) return true;
    if (!OfferOpen(row)) return true;  // not to be had (yet)
    if (Price(row) > money) return false;
    money -= Price(row);
    bought.push_back(row);
    tasks_.push_back({MenuTask::BUY, row});
    std::fprintf(stderr, "polmeria_bot:   buys shop row %d for %d\n", row, Price(row));
    return true;
  };
  for (const QuestLock& lock : kQuestLocks) {
    if (lock.quest != next) continue;
    if (Value::Named("recipeRows")[lock.recipeRow]("known").Int() == 1) continue;
    for (int row = 0; row <= 8; ++row)
      if (Value::Named("shopRows")[row]("target").Int() <= lock.recipeRow &&
          Value::Named("shopRows")[row]("targetLast").Int() >= lock.recipeRow)
        buy(row);
  }
  bool essentialsDone = true;
  for (int row : kEssentials)
    if (!buy(row)) {
      essentialsDone = false;
      break;
    }
  if (essentialsDone)
    for (int row : kExtras)
      if (!buy(row)) break;

  // NP: skills into empty slots first, then the levels of the groups sold.
  Value equipped = Value::Named("equippedSkills");
  Value owned = Value::Named("skillOwned");
  Value skillNp = Value::Named("skillNp");
  int slotsFree = 0;
  for (int j = 0; j < 3; ++j) slotsFree += equipped[j].Int() == 63;
  int slot = 0;
  for (int skill : kSkillOrder) {
    bool have = owned[skill].Int() == 1;
    for (int row : bought)
      if (Value::Named("shopRows")[row]("kind").Int() == 1 && Value::Named("shopRows")[row]("target").Int() == skill)
        have = true;
    if (!have || slotsFree == 0) continue;
    while (slot < 3 && equipped[slot].Int() != 63) ++slot;
    if (slot >= 3) break;
    if (skillNp[skill].Int() > np) continue;
    np -= skillNp[skill].Int();
    tasks_.push_back({MenuTask::EQUIP, slot, skill});
    ++slot;
    --slotsFree;
  }
  // Levels: the cheapest step of a group whose products are on sale.
  static const int kLevelItems[6] = {16, 21, 26, 40, 60, 38};
  static const int kLevelFlags[6] = {0, 1, 2, 3, 8, 9};
  static const int kCostBase[9] = {0, 400, 500, 500, 600, 600, 1000, 750, 200};
  static const int kCostFactor[5] = {0, 1, 3, 6, 12};
  Value items = Value::Named("itemRows");
  int levels[6];
  for (int e = 0; e < 6; ++e) levels[e] = items[kLevelItems[e]]("level").Int();
  for (;;) {
    int best = -1, bestCost = 0;
    for (int e = 0; e < 6; ++e) {
      int group = items[kLevelItems[e]]("group").Int();
      bool sold = Value::Named("productOnSale")[kLevelFlags[e]].Int() == 1 ||
                  (e == 5 && Value::Named("productOnSale")[10].Int() == 1);
      if (!sold || levels[e] >= 4 || group < 1 || group > 8) continue;
      int cost = kCostBase[group] * kCostFactor[std::clamp(levels[e], 0, 4)];
      if (cost <= np && (best < 0 || cost < bestCost)) best = e, bestCost = cost;
    }
    if (best < 0) break;
    np -= bestCost;
    ++levels[best];
    tasks_.push_back({MenuTask::LEVEL, best});
    std::fprintf(stderr, "polmeria_bot:   raises level entry %d for %d NP\n", best, bestCost);
  }
  // The assistants: one calls customers in, the other helps at the till.
  Value work = Value::Named("assistantWork");
  if (work[0].Int() != 1) tasks_.push_back({MenuTask::WORK, 0, 1});
  if (work[1].Int() != 2) tasks_.push_back({MenuTask::WORK, 1, 2});
  tasks_.push_back({fromQuestSelect ? MenuTask::LEAVE : MenuTask::NEXT_DAY});
}

void Player::Menu() {
  if (Int("slideActive")) return Wait(1);
  if (!menuPlanned_) {
    // Plan on the top page once the greeting is there.
    if (Int("menuPage") != 0 || Int("confirmState") != 0 || Int("subChoice") != 0) {
      if (Int("confirmState") != 0) return Tap(K_X);
      if (Int("menuPage") != 0) return Tap(K_X);
      return Press2(K_Z);
    }
    PlanMenu();
    menuPlanned_ = true;
  }
  while (!tasks_.empty()) {
    if (RunMenuTask(tasks_.front())) return;  // keys were chosen
    tasks_.erase(tasks_.begin());
  }
  // Nothing left to do here: a day should have started or the menu left.
  menuPlanned_ = false;
  Wait(1);
}

// Works towards one wish; false when it is done (or cannot be done).
bool Player::RunMenuTask(const MenuTask& task) {
  int page = Int("menuPage");
  int confirm = Int("confirmState");
  int sub = Int("subChoice");
  int cursor = Int("menuCursor");
  bool fromQuestSelect = Int("menuFromQuestSelect") == 1;

  // Which top entry, sub-choice and page the wish needs.
  int entry = 0, choice = 0, wantPage = 0;
  switch (task.kind) {
    case MenuTask::BUY:
      entry = 1;
      choice = Value::Named("shopRows")[task.a]("kind").Int() + 1;
      wantPage = 2;
      if (Value::Named("shopRows")[task.a]("available").Int() == 0) {
        if (page == 2 && confirm == 0) return Tap(K_X), true;
        return false;  // bought
      }
      if (Int("money") < Price(task.a)) {
        if (page != 0 && confirm == 0) return Tap(K_X), true;
        return false;
      }
      break;
    case MenuTask::LEVEL: {
      entry = 2, choice = 1, wantPage = 3;
      break;
    }
    case MenuTask::EQUIP:
      entry = 2, choice = 2, wantPage = 5;
      if (Value::Named("equippedSkills")[task.a].Int() == task.b) {
        if (page == 5 && confirm == 0) {
          if (Int("skillListOpen")) return Tap(K_X), true;
          return Tap(K_X), true;
        }
        return false;
      }
      if (Value::Named("skillOwned")[task.b].Int() != 1) {
        if (page != 0 && confirm == 0) return Tap(K_X), true;
        return false;
      }
      break;
    case MenuTask::WORK:
      entry = 3, wantPage = 4;
      if (Value::Named("assistantWork")[task.a].Int() == task.b) {
        if (page == 4) return Tap(K_X), true;
        return false;
      }
      break;
    case MenuTask::NEXT_DAY: entry = 4; break;
    case MenuTask::LEAVE: entry = -1; break;
  }

  if (page == 0) {
    if (sub != 0) {
      if (sub < choice) return Tap(K_DOWN), true;
      if (sub > choice) return Tap(K_UP), true;
      return Press2(K_Z), true;
    }
    if (confirm != 0) {
      if (task.kind != MenuTask::NEXT_DAY) return Tap(K_X), true;
      if (confirm == 2) return Tap(K_LEFT), true;
      Press2(K_Z);
      return true;
    }
    if (task.kind == MenuTask::LEAVE) return Tap(K_X), true;
    if (fromQuestSelect && (entry < 1 || entry > 3)) return false;
    if (cursor < entry) return Tap(K_DOWN), true;
    if (cursor > entry) return Tap(K_UP), true;
    Press2(K_Z);
    return true;
  }
  if (page != wantPage) return Tap(K_X), true;

  switch (task.kind) {
    case MenuTask::BUY: {
      if (confirm == 2) return Tap(K_LEFT), true;
      if (confirm == 1) {
        Press2(K_Z);
        return true;
      }
      Value list = Value::Named("shopList");
      int at = -1;
      for (int i = 0; i < 55; ++i)
        if (list[i]("available").Int() == 1 && list[i]("sourceIndex").Int() == task.a) at = i;
      if (at < 0) return Tap(K_X), true;  // not on this tab after all
      int c = Int("shopCursor");
      if (c < at) return Tap(K_DOWN), true;
      if (c > at) return Tap(K_UP), true;
      Press2(K_Z);
      return true;
    }
    case MenuTask::LEVEL: {
      static const int kLevelItems[6] = {16, 21, 26, 40, 60, 38};
      if (confirm == 2) return Tap(K_LEFT), true;
      if (confirm == 1) {
        // The answer: this step is taken.
        Press2(K_Z);
        tasks_.erase(tasks_.begin());
        if (tasks_.empty() || tasks_.front().kind != MenuTask::LEVEL) Tap(K_X);
        return true;
      }
      (void)kLevelItems;
      int c = Int("levelCursor");
      if (c < task.a) return Tap(K_DOWN), true;
      if (c > task.a) return Tap(K_UP), true;
      Press2(K_Z);
      return true;
    }
    case MenuTask::EQUIP: {
      if (confirm == 2) return Tap(K_LEFT), true;
      if (confirm == 1) {
        Press2(K_Z);
        return true;
      }
      if (!Int("skillListOpen")) {
        int c = Int("skillSlotCursor");
        if (c < task.a) return Tap(K_DOWN), true;
        if (c > task.a) return Tap(K_UP), true;
        Press2(K_Z);
        return true;
      }
      Value list = Value::Named("ownedSkillList");
      int count = Int("ownedSkillCount"), at = -1;
      for (int i = 0; i < count && i < 64; ++i)
        if (list[i].Int() == task.b) at = i;
      if (at < 0) return Tap(K_X), true;
      int c = Int("skillCursor");
      if (c < at) return Tap(K_DOWN), true;
      if (c > at) return Tap(K_UP), true;
      Press2(K_Z);
      return true;
    }
    case MenuTask::WORK: {
      if (!Int("workListOpen")) {
        int c = Int("assistantCursor");
        if (c < task.a) return Tap(K_DOWN), true;
        if (c > task.a) return Tap(K_UP), true;
        Tap(K_Z);
        return true;
      }
      Value list = Value::Named("availableWorkList");
      int count = Int("availableWorkCount"), at = -1;
      for (int i = 0; i < count && i < 32; ++i)
        if (list[i].Int() == task.b) at = i;
      if (at < 0) {
        // Not free: give up this wish.
        Tap(K_X);
        tasks_.erase(tasks_.begin());
        return true;
      }
      int c = Int("workCursor");
      if (c < at) return Tap(K_DOWN), true;
      if (c > at) return Tap(K_UP), true;
      Tap(K_Z);
      return true;
    }
    default: break;
  }
  return Tap(K_X), true;
}

// --- The floor.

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
  Shop s;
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
  // The first job the carried materials make.
  int cookJob = -1, cookIndex = -1;
  if (freePot >= 0 && s.tutorialStep != 1 && s.tutorialStep != 3)
    for (size_t n = 0; n < plan.jobs.size(); ++n)
      if (Makeable(s, plan.jobs[n], freeMaterials)) {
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
    // A waiting customer's product goes into a pot first, then the orders
    // carried are sold, then the pots are kept busy.
    if (cookJob >= 0 && (forCustomer || plan.servable.empty())) {
      next = COOK;
      errandPot_ = freePot;
      cookRecipe_ = s.recipeOf[cookJob];
    } else if (!plan.servable.empty()) {
      next = SERVE;
    } else if (boxOpen && plan.deliverable > 0 &&
               (plan.deliverable >= plan.deliverTotal || plan.deliverable >= 3 || s.hour >= 14)) {
      next = DELIVER;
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
  if (WalkTo(gatherBelt_ == 0 ? AT_BELT_A : AT_BELT_B)) return;

  // At the belt: take what is in reach when all of it is wanted.
  const int room = pickRoom;
  Value materials = Value::Named("materials");
  int inReach[8] = {}, reachCount = 0, highlighted = 0;
  for (int i = 0; i < 32; ++i) {
    Value m = materials[i];
    int state = m("pickState").Int();
    if (m("active").Int() != 1 || (state != 1 && state != 2)) continue;
    int kind = m("kind").Int();
    if (kind < 0 || kind > 7) continue;
    ++inReach[kind];
    ++reachCount;
    if (state == 2) ++highlighted;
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
  bool allWanted = reachCount > 0 && highlighted == reachCount && reachCount <= room;
  for (int k = 0; k < 8; ++k) {
    int allowed = std::max(0, target[k] + (room > 4 && useful[k] ? kSpareCap[k] : 0) - s.have[k]);
    allWanted = allWanted && inReach[k] <= allowed;
  }
  if (allWanted) return Tap(K_Z);
  Wait(1);
}

void Player::Serving() {
  Shop s;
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
  Shop s;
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
