// The table of quests: how each quest went, read from the game as it closes.
#include "player.h"

#include <algorithm>
#include <cstdio>

#include "view.h"

namespace bot {

// A customer who leaves unserved costs popularity: counted every frame, as a
// place that falls free (or takes a new customer) just as its patience ran
// out.
void Player::WatchCustomers() {
  if (!inQuest_ || Int("sceneState") != 1) {
    for (int& p : lastPatience_) p = -1;
    return;
  }
  const double limit = Value::Named("stages")[current_.quest]("patienceFactor").Int() * 1080.0 *
                       Value::Named("patienceSkillFactor").Number();
  Value places = Value::Named("customers");
  for (int k = 0; k < 4; ++k) {
    Value c = places[k];
    const bool waiting = c("used").Int() == 1 && c("items")[0].Int() > 0;
    const int patience = waiting ? c("patience").Int() : -1;
    if (lastPatience_[k] >= 0 && lastPatience_[k] + 2 >= limit && patience < lastPatience_[k]) ++current_.lost;
    lastPatience_[k] = patience;
  }
}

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
      current_.daySales.push_back(Int("questSales"));
      std::fprintf(stderr, "polmeria_bot:   quest %d day %d: sales %d, popularity %d, money %d, NP %d, pots %d\n",
                   quest, stage("questDay").Int(), Int("questSales"), Int("popularity"), Int("money"), Int("np"),
                   Value::Named("pots")[0]("placed").Int() + Value::Named("pots")[1]("placed").Int() +
                       Value::Named("pots")[2]("placed").Int() + Value::Named("pots")[3]("placed").Int());
      if (trace_) {
        // Where the day's floor time went: by errand, and pots standing idle.
        std::fprintf(stderr, "polmeria_bot:     floor %lld: gather %lld cook %lld serve %lld deliver %lld none %lld; idle pot frames %lld; lost so far %d\n",
                     (long long)floorTime_, (long long)errandTime_[GATHER], (long long)errandTime_[COOK],
                     (long long)errandTime_[SERVE], (long long)errandTime_[DELIVER], (long long)errandTime_[NONE],
                     (long long)idlePotTime_, current_.lost);
        floorTime_ = idlePotTime_ = 0;
        for (int64_t& e : errandTime_) e = 0;
      }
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
    std::fprintf(stderr, "polmeria_bot: quest %d %s in %d/%d days, sales %d/%d, deliveries %d/%d, popularity %d, lost %d, money %d, NP %d\n",
                 current_.quest, current_.cleared ? "cleared" : "NOT cleared", current_.daysUsed,
                 current_.dayLimit, current_.sales, current_.target, current_.delivered, current_.needed,
                 current_.popularity, current_.lost, current_.moneyAfter, current_.npAfter);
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

}  // namespace bot
