// The management menu between days: shopping, skills, levels and the
// assistants' work, planned once a visit and worked off one wish at a time.
#include "player.h"

#include <algorithm>
#include <cstdio>

#include "knowledge.h"
#include "view.h"

namespace bot {

namespace {

// A shop row is on offer only when its available flag is set, the progress level has reached its
// minimum rank, and its condition holds: 0 needs nothing, 1 and 2 need pot 1 or pot 2 placed, 3
// and 4 a facility level, 5 and 6 a count of controller purchases; any other condition keeps it
// closed.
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

// Builds the task queue once a visit from local copies of money and NP, spending them as each wish
// is planned, so the plan never asks for more than is on hand when the menu opens.
void Player::PlanMenu() {
  tasks_.clear();
  int money = Int("money");
  int np = Int("np");
  bool fromQuestSelect = Int("menuFromQuestSelect") == 1;

  // The recipe the next quest waits for comes first.
  int next = NextQuest();
  std::vector<int> bought;
  // Returns true when the row is already planned or not on offer, so the loops go on past it; it
  // returns false only when the row costs more than the money left.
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
    // Rows 0 to 8 are bought when their target range covers the lock's recipe row: for the lock
    // {10, 12}, any of those rows whose target is at most 12 and whose targetLast is at least 12.
    // A failed buy here stops nothing.
    for (int row = 0; row <= 8; ++row)
      if (Value::Named("shopRows")[row]("target").Int() <= lock.recipeRow &&
          Value::Named("shopRows")[row]("targetLast").Int() >= lock.recipeRow)
        buy(row);
  }
  bool essentialsDone = true;
  // The first essential that cannot be paid for stops the list, so no later and cheaper row takes
  // the money meant for it.
  for (int row : kEssentials)
    if (!buy(row)) {
      essentialsDone = false;
      break;
    }
  // Extras are planned only when every essential was bought, planned or not on offer.
  if (essentialsDone)
    for (int row : kExtras)
      if (!buy(row)) break;

  // NP: skills into empty slots first, then the levels of the groups sold.
  Value equipped = Value::Named("equippedSkills");
  Value owned = Value::Named("skillOwned");
  Value skillNp = Value::Named("skillNp");
  int slotsFree = 0;
  // A slot holding 63 counts as empty.
  for (int j = 0; j < 3; ++j) slotsFree += equipped[j].Int() == 63;
  int slot = 0;
  for (int skill : kSkillOrder) {
    bool have = owned[skill].Int() == 1;
    // A skill row bought in this plan counts as owned, although the purchase only happens when its
    // BUY task runs, before the EQUIP task.
    for (int row : bought)
      if (Value::Named("shopRows")[row]("kind").Int() == 1 && Value::Named("shopRows")[row]("target").Int() == skill)
        have = true;
    if (!have || slotsFree == 0) continue;
    while (slot < 3 && equipped[slot].Int() != 63) ++slot;
    if (slot >= 3) break;
    // A skill that costs more NP than remains is skipped, and a cheaper one later in the order may
    // still take the slot.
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
  // Greedy: each pass takes the cheapest affordable step among the sold groups below level 4, with
  // cost base times factor; for example group 1 at level 2 costs 400 × 3 = 1200 NP. The loop ends
  // when no step fits the NP left.
  for (;;) {
    int best = -1, bestCost = 0;
    for (int e = 0; e < 6; ++e) {
      int group = items[kLevelItems[e]]("group").Int();
      // Entry 5 also counts as sold when product flag 10 is on sale.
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
  // Assistant 0 is set to work 1 and assistant 1 to work 2, each only when not already on it.
  if (work[0].Int() != 1) tasks_.push_back({MenuTask::WORK, 0, 1});
  if (work[1].Int() != 2) tasks_.push_back({MenuTask::WORK, 1, 2});
  // The queue always ends by leaving: back to the quest select when the menu came from there,
  // otherwise into the next day.
  tasks_.push_back({fromQuestSelect ? MenuTask::LEAVE : MenuTask::NEXT_DAY});
}

void Player::Menu() {
  // Nothing is pressed while a slide runs.
  if (Int("slideActive")) return Wait(1);
  if (!menuPlanned_) {
    // Plan on the top page once the greeting is there.
    if (Int("menuPage") != 0 || Int("confirmState") != 0 || Int("subChoice") != 0) {
      // Before planning, one key a frame brings the menu back to the top page: X closes a
      // confirmation or a page, and Z answers a sub-choice.
      if (Int("confirmState") != 0) return Tap(K_X);
      if (Int("menuPage") != 0) return Tap(K_X);
      return Press2(K_Z);
    }
    PlanMenu();
    menuPlanned_ = true;
  }
  while (!tasks_.empty()) {
    // True means keys were chosen for this frame; false means the wish is done or impossible, so
    // it is dropped and the next one tried in the same frame.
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
      // The row's available flag drops once it is bought, which marks the wish done.
      if (Value::Named("shopRows")[task.a]("available").Int() == 0) {
        if (page == 2 && confirm == 0) return Tap(K_X), true;
        return false;  // bought
      }
      // Money short at this point: the wish is dropped after backing out to the top page.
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
          // Both branches close the page with X.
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
      if (CursorTowards(sub, choice)) return true;
      return Press2(K_Z), true;
    }
    if (confirm != 0) {
      // Only NEXT_DAY answers a confirmation; every other wish backs out of it.
      if (task.kind != MenuTask::NEXT_DAY) return Tap(K_X), true;
      if (confirm == 2) return Tap(K_LEFT), true;
      Press2(K_Z);
      return true;
    }
    if (task.kind == MenuTask::LEAVE) return Tap(K_X), true;
    // Coming from the quest select, only entries 1 to 3 are used, so NEXT_DAY counts as done here
    // and LEAVE never reaches this line.
    if (fromQuestSelect && (entry < 1 || entry > 3)) return false;
    if (CursorTowards(cursor, entry)) return true;
    Press2(K_Z);
    return true;
  }
  // Any other page is backed out of, one X a frame, until the top page or the wanted page is
  // reached.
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
      // When several list entries match, the last one wins.
      for (int i = 0; i < 55; ++i)
        if (list[i]("available").Int() == 1 && list[i]("sourceIndex").Int() == task.a) at = i;
      if (at < 0) return Tap(K_X), true;  // not on this tab after all
      int c = Int("shopCursor");
      if (CursorTowards(c, at)) return true;
      Press2(K_Z);
      return true;
    }
    case MenuTask::LEVEL: {
      static const int kLevelItems[6] = {16, 21, 26, 40, 60, 38};
      if (confirm == 2) return Tap(K_LEFT), true;
      if (confirm == 1) {
        // The answer: this step is taken.
        Press2(K_Z);
        // The task removes itself here, because its own checks never report a level step as done;
        // the page is closed only when no LEVEL task follows, so several steps are taken in one
        // visit.
        tasks_.erase(tasks_.begin());
        if (tasks_.empty() || tasks_.front().kind != MenuTask::LEVEL) Tap(K_X);
        return true;
      }
      (void)kLevelItems;
      int c = Int("levelCursor");
      if (CursorTowards(c, task.a)) return true;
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
        if (CursorTowards(c, task.a)) return true;
        Press2(K_Z);
        return true;
      }
      Value list = Value::Named("ownedSkillList");
      int count = Int("ownedSkillCount"), at = -1;
      for (int i = 0; i < count && i < 64; ++i)
        if (list[i].Int() == task.b) at = i;
      if (at < 0) return Tap(K_X), true;
      int c = Int("skillCursor");
      if (CursorTowards(c, at)) return true;
      Press2(K_Z);
      return true;
    }
    case MenuTask::WORK: {
      if (!Int("workListOpen")) {
        int c = Int("assistantCursor");
        if (CursorTowards(c, task.a)) return true;
        Tap(K_Z);
        return true;
      }
      Value list = Value::Named("availableWorkList");
      int count = Int("availableWorkCount"), at = -1;
      for (int i = 0; i < count && i < 32; ++i)
        if (list[i].Int() == task.b) at = i;
      // The task is removed here and true returned, so Menu does not erase the task after it in
      // the same frame.
      if (at < 0) {
        // Not free: give up this wish.
        Tap(K_X);
        tasks_.erase(tasks_.begin());
        return true;
      }
      int c = Int("workCursor");
      if (CursorTowards(c, at)) return true;
      Tap(K_Z);
      return true;
    }
    default: break;
  }
  // Any kind that gets this far backs out one page.
  return Tap(K_X), true;
}

}  // namespace bot
