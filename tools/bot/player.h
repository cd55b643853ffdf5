// The player: looks at the game's named state before each frame and decides
// which keys to hold, as a person at the keyboard would. It starts a new
// game on the title, plays the tutorial, then the quests one after the
// other, shopping and levelling up between days, until the credit roll.
//
// Its play is split as the game is: player.cpp picks the scene's routine;
// floor_plan.* reads the floor and plans what to cook, sell and hand in;
// floor_work.cpp walks, gathers and cooks; counter.cpp sells at the counter
// and fills the delivery box; menu_shopping.cpp shops and levels between
// days; quest_choice.cpp picks the quest; records.cpp keeps the table.
// knowledge.h holds what a player knows of the rules (places, shop rows).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "walker.h"

namespace bot {

// The keys, in the bits the input scripts use.
constexpr InputMask K_UP = 1 << 0, K_DOWN = 1 << 1, K_LEFT = 1 << 2, K_RIGHT = 1 << 3,
                    K_Z = 1 << 4, K_X = 1 << 5, K_C = 1 << 6, K_A = 1 << 7;

// How one quest went, from its start to the quest list.
struct QuestRecord {
  int quest = -1;
  int daysUsed = 0, dayLimit = 0;
  int sales = 0, target = 0;
  int delivered = 0, needed = 0;
  bool cleared = false;
  int popularity = 0;  // at the quest's close
  int lost = 0;        // customers who left unserved
  int moneyAfter = 0, npAfter = 0;
  std::vector<int> daySales;  // the quest's sales at each day's report
};

struct PlayerGoal {
  // Stop once this quest has been cleared and the quest list is back (-1:
  // play on to the credit roll).
  int lastQuest = -1;
};

class Player {
 public:
  explicit Player(PlayerGoal goal);

  // The keys to hold on this pass.
  InputMask Next(int64_t pass);
  // The goal is reached (or the player is stuck for good).
  bool Finished() const { return finished_; }
  bool Stuck() const { return stuck_; }
  const std::vector<QuestRecord>& Records() const { return records_; }
  const std::string& Why() const { return why_; }

 private:
  struct Action {
    InputMask keys;
    int frames;
  };
  // A wish for the management menu, worked off one after the other.
  struct MenuTask {
    enum Kind { BUY, LEVEL, EQUIP, WORK, NEXT_DAY, LEAVE } kind;
    int a = 0, b = 0;  // BUY: shop row; LEVEL: entry; EQUIP: slot, skill; WORK: assistant, work
  };
  enum Errand { NONE, GATHER, COOK, SERVE, DELIVER, DISCARD };

  void Decide();
  void Hold(InputMask keys, int frames) { queue_.push_back({keys, frames}); }
  void Tap(InputMask keys) {
    Hold(keys, 1);
    Hold(0, 1);
  }
  void Press2(InputMask keys) {
    Hold(keys, 2);
    Hold(0, 1);
  }
  void Wait(int frames) { Hold(0, frames); }
  // One step of a list's cursor towards a row: true when a key was pressed.
  bool CursorTowards(int cursor, int row) {
    if (cursor == row) return false;
    Tap(cursor < row ? K_DOWN : K_UP);
    return true;
  }

  void Title();
  void QuestSelect();
  void Menu();
  void PlanMenu();
  bool RunMenuTask(const MenuTask& task);
  void OnFloor();
  void FloorFree();
  void Serving();
  void DeliveryBox();
  void PotLoading();
  void PotChoice();
  void ItemsView();
  void TrackQuest();
  void WatchCustomers();

  // Walking: one step a frame towards a goal; false when there already.
  enum Place { AT_BELT_A, AT_BELT_B, AT_POT, AT_COUNTER, AT_BOX, AT_BELTS };
  bool WalkTo(Place place, int pot = 0);

  int NextQuest() const;

  PlayerGoal goal_;
  std::deque<Action> queue_;
  bool finished_ = false, stuck_ = false;
  std::string why_;
  int64_t frames_ = 0;

  // The menu's wishes for this visit.
  std::vector<MenuTask> tasks_;
  bool menuPlanned_ = false;
  int lastScene_ = -1;

  // The floor.
  FloorWalls floor_;
  std::vector<Move> way_;
  Spot wayEnd_;
  int wayPlace_ = -1, wayPot_ = -1;
  Errand errand_ = NONE;
  int errandPot_ = -1;
  int cookRecipe_ = -1;  // the recipe row the errand at the pot cooks
  int gatherBelt_ = 0;
  int errandFrames_ = 0;
  int discardKind_ = -1;
  int64_t gatherWaitStart_ = -1;
  int stirs_ = 0;

  // Quest book-keeping.
  std::vector<QuestRecord> records_;
  QuestRecord current_;
  bool inQuest_ = false;
  int failures_ = 0;
  bool dayReported_ = false;
  int64_t sceneFrames_ = 0;
  bool trace_ = false;
  int64_t errandTime_[6] = {}, idlePotTime_ = 0, floorTime_ = 0;  // this day, for the trace
  int lastPatience_[4] = {-1, -1, -1, -1};  // of the customer waiting at each place
};

}  // namespace bot
