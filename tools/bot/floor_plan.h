// The floor as the player sees it before each decision, and the plan drawn
// from it: what the waiting customers and the delivery box take, what is
// carried already, and which products to cook next.
#pragma once
#include <algorithm>
#include <vector>

#include "knowledge.h"

namespace bot {

// The state of the floor that decides what to do next.
struct Situation {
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
  int hour = 8, minute = 0;
  int day = 1, dayLimit = 1;   // of the running quest
  double patienceLimit = 1e9;  // frames a customer waits before leaving
  int delivered = 0, deliveryNeed = 0;  // pieces in the box so far, and wanted
  int sales = 0, salesTarget = 0;       // of the running quest

  // Frames a customer still waits.
  int PatienceLeft(const Customer& c) const { return static_cast<int>(patienceLimit) - c.patience; }
  // Floor frames left of the working day.
  int DayLeft() const { return std::max(0, ((17 - hour) * 60 - minute) * 30); }

  // Reads the floor as it stands now.
  Situation();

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
  int neededJobs = 0;          // the jobs before the stock: orders and deliveries
  int urgentServe = 0;         // servable places whose customer will soon leave
};

Plan MakePlan(const Situation& s, int pots);

// The materials a list of products takes, and whether they are carried.
bool Makeable(const Situation& s, int item, const int* free);

}  // namespace bot
