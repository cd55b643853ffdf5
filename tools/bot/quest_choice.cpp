// The title and the quest list: which quest to play next, and when its
// recipe batch must be bought first.
#include "player.h"

#include "knowledge.h"
#include "view.h"

namespace bot {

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

}  // namespace bot
