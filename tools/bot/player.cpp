// The frame: what the player does is decided by the scene on the screen.
#include "player.h"

#include <cstdlib>

#include "view.h"

namespace bot {

// trace_ is on whenever POLMERIA_BOT_TRACE is set at all, whatever its value, even an empty one.
Player::Player(PlayerGoal goal) : goal_(goal), trace_(std::getenv("POLMERIA_BOT_TRACE") != nullptr) {}

InputMask Player::Next(int64_t pass) {
  (void)pass;
  ++frames_;
  WatchCustomers();
  // Time is counted only on the floor scene, in floor mode 0 and before hour 17. A pot counts as
  // idle on a frame when it is placed and its state is not 3.
  if (trace_ && Int("sceneState") == 1 && Int("floorMode") == 0 && Int("hour") < 17) {
    ++floorTime_;
    ++errandTime_[errand_];
    Value pots = Value::Named("pots");
    for (int p = 0; p < 4; ++p) idlePotTime_ += pots[p]("placed").Int() && pots[p]("state").Int() != 3;
  }
  // Decide is called up to four times to get something queued. If the queue is still empty, or the
  // player is finished, this pass holds no keys.
  for (int guard = 0; queue_.empty() && guard < 4 && !finished_; ++guard) Decide();
  if (queue_.empty()) return 0;
  Action& a = queue_.front();
  InputMask keys = a.keys;
  // An action's keys are returned on as many passes as its frames count, so Hold(K_Z, 3) holds Z
  // for three passes.
  if (--a.frames <= 0) queue_.pop_front();
  return keys;
}

void Player::Decide() {
  int scene = Int("sceneState");
  // A new scene drops the menu plan, its tasks, the errand and the planned path, so none of them
  // carries over.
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
  // TrackQuest can set finished_ when a quest closes, and then this frame queues nothing.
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

}  // namespace bot
