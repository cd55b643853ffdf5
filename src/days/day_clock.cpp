#include "days/day_clock.h"

#include "core/game.h"
#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "days/customers.h"
#include "days/quests.h"
#include "days/story.h"
#include "platform/platform.h"

namespace {

constexpr int FRAMES_PER_MINUTE = 30;
constexpr int CLOSING_HOUR = 17;
// A floor message stays until Decide is pressed this many frames after it
// appeared, so a press meant for the floor does not wipe it unread.
constexpr int MESSAGE_HOLD_FRAMES = 540;
// The penalty's follow-up comes with a press at least this long after it.
constexpr int PENALTY_NOTICE_DELAY = 60;
// Chatter points that make the assistants talk.
constexpr int CHATTER_THRESHOLD = 600;
// Pages of the report before the fifth press has the day judged.
constexpr int REPORT_PAGES = 4;

// Rows of the working day's story file.
constexpr int ROW_OPENING_PREP = 2;    // 8:00, one row
constexpr int ROW_SHOP_OPENS = 3;      // 9:00, two rows
constexpr int ROW_SHOP_CLOSES = 5;     // 17:00, two rows
constexpr int ROW_ONE_HOUR_LEFT = 25;  // 16:00, one row
constexpr int ROW_PENALTY_FOLLOW_UP = 31;  // three rows

// The assistants' chatter: a pair of rows and the face the corner shows.
struct Chatter {
  int row, face;
};
constexpr Chatter kChatter[8] = {{7, 3},  {9, 1},  {11, 0}, {13, 2},
                                 {16, 3}, {19, 3}, {34, 1}, {37, 1}};

StageRow* RunningStage() {
  int q = game.days.questNumber;
  return q >= 0 && q < 20 ? &game.days.stages[q] : nullptr;
}

// The fifth press after closing: the quest is judged and the screen darkens
// until the sound of the outcome has played out.
void JudgeTheDay() {
  ShellState& s = game.shell;
  s.holdDecide = 0;
  int sound = SE_FINISH;
  switch (EvaluateQuestDay()) {
    case QUEST_CLEARED: sound = SE_CLEAR; break;
    case QUEST_FAILED: sound = SE_FAIL; break;
    default: break;
  }
  PlaySe(sound);
  s.fadeWaitSe = sound;
  StopMusic();
  s.fadeActive = 1;
  s.fadePhase = 0;
}

// At the dark point: the next day is prepared and the player moves on to the
// quest select (the quest closed), a special story, or the management menu.
// True when the quest ran out of days: the quest list then has nothing of
// its own to say.
bool CloseTheDay() {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  s.fadeWaitSe = 0;
  s.holdDecide = 4;  // the press is used up
  StopMusic();
  PlayBgm(3);
  PrepareNewDay();
  d.reportStep = 0;
  StageRow* stage = RunningStage();
  const bool cleared = stage && stage->questAchieved == 1;
  if (cleared) CloseQuest(CLOSE_CLEARED);
  if (d.specialStoryPending) {
    StartSpecialStory();
  } else if (s.sceneState != 3) {
    s.sceneState = 2;
    game.menu.menuPage = 0;
    LoadStory(d.dayVariant + 1);
  }
  return s.sceneState == 3 && !cleared;
}

}  // namespace

int AdvanceDayClock() {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  ShellState& s = game.shell;
  if (d.questNumber == -1) return 0;

  // Time runs only while the floor is free. Chatter points gather at every
  // third minute, so the assistants talk now and then, not on a timetable.
  if (f.floorMode == 0) {
    ++d.dayFrame;
    if (d.dayFrame % FRAMES_PER_MINUTE == 0 && d.tutorialStep == 0) {
      if (d.minute % 3 == 0) d.chatterPoints += RandomUpTo(16);
      if (++d.minute >= 60) {
        d.minute = 0;
        ++d.hour;
      }
    }
  }

  bool ranOut = false;
  if (d.hour >= CLOSING_HOUR) {
    f.floorMode = 4;
    AdvanceReportStep();
    if (s.holdDecide == 1 && d.reportStep >= REPORT_PAGES + 1) JudgeTheDay();
    else if (s.fadePhase == 2) ranOut = CloseTheDay();
  }

  // The early-start skill's head start is over by ten o'clock.
  if (d.hour >= 10) f.dayStartSkill = 0;

  if (d.tutorialStep == 0) {
    // Once the day has been closed and the floor left, the new day's 8:00
    // notice must not sound over the next screen, nor count as given and
    // so leave the next morning silent, nor replace what a cleared quest
    // says on the list. Only its line is still due when the quest ran out:
    // the list's own story holds its greeting in that row, and without it
    // the list would go on showing the closing lines of the day.
    if (s.sceneState == 1) UpdateFloorAnnouncements();
    else if (ranOut) ShowMessage(ROW_OPENING_PREP, 1);
    if (d.tutorialStep == 0) CheckCustomerArrival();
  } else if (d.tutorialStep >= 13 && d.tutorialStep <= 15) {
    SpawnTutorialCustomers();
  }
  UpdatePatience();
  return 0;
}

int AdvanceReportStep() {
  DaysState& d = game.days;
  if (game.shell.holdDecide != 1) return 0;
  int before = d.reportStep++;
  if (before >= 0 && before < REPORT_PAGES) PlaySe(SE_COIN);
  return 0;
}

int UpdateFloorAnnouncements() {
  DaysState& d = game.days;
  const int shown = d.hourAnnounced;
  int t = d.chatTimer;

  // One hour to closing: given also in the tutorial and during events.
  if (d.hour == 16 && d.minute == 0 && shown == 0) {
    PlaySe(SE_BELL);
    d.hourAnnounced = 1;
    ClearMessageLines();
    ShowMessage(ROW_ONE_HOUR_LEFT, 1);
    d.chatFace = 3;
    t = 0;
  }

  if (d.chatterPoints >= CHATTER_THRESHOLD) {
    const Chatter& c = kChatter[RandomUpTo(7)];
    ShowMessage(c.row, 2);
    d.chatFace = c.face;
    d.chatterPoints = 0;
    t = 0;
  }

  if (d.eventMode == 0 && d.questNumber != 0) {
    if (game.shell.holdDecide == 1) {
      if (t >= MESSAGE_HOLD_FRAMES) {
        ClearMessageLines();
        d.chatFace = 0;
        t = -1;
      }
      if (d.penaltyNoticePending == 1 && t >= PENALTY_NOTICE_DELAY) {
        ShowMessage(ROW_PENALTY_FOLLOW_UP, 3);
        d.chatFace = 2;
        d.penaltyNoticePending = 0;
      }
    }

    if (d.minute == 0) {
      // The notice of the hour stays up through its whole first minute;
      // its sounds come once.
      const bool first = shown == 0;
      bool announced = false;
      if (d.hour == 8) {
        ShowMessage(ROW_OPENING_PREP, 1);
        if (first) PlaySe(SE_PAGE);
        d.chatFace = 0;
        announced = true;
      } else if (d.hour == 9) {
        ShowMessage(ROW_SHOP_OPENS, 2);
        if (first) {
          PlaySe(SE_PAGE);
          PlaySe(SE_OPEN51);
          PlaySe(SE_BELL);
        }
        d.chatFace = 3;
        announced = true;
      } else if (d.hour == CLOSING_HOUR) {
        ShowMessage(ROW_SHOP_CLOSES, 2);
        if (first) {
          PlaySe(SE_PAGE);
          PlaySe(SE_CLOSE);
          d.hourAnnounced = 1;
        }
        d.chatFace = 1;
        d.chatTimer = 1;
        return 0;
      }
      if (announced && first) {
        d.hourAnnounced = 1;
        t = 0;
      }
    } else if (d.minute == 1) {
      d.hourAnnounced = 0;
    }
  }

  d.chatTimer = t >= 0 ? t + 1 : -1;
  return 0;
}

int PrepareNewDay() {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  ShellState& s = game.shell;

  d.hourAnnounced = 0;
  d.dayVariant = RandomUpTo(1);
  // Counters that grow with every day stop at their edge: a game long
  // enough (or a save edited) to reach it plays on instead of wrapping round.
  d.dayCounter = SaturatingAdd(d.dayCounter, 1);
  d.minute = 0;
  d.hour = 8;
  d.dayFrame = 0;

  // Nothing of the floor outlives its day.
  for (int i = 0; i < CARRIED_COUNT; ++i) f.carriedItems[i] = CarriedItem{0, -1, 0};
  for (CustomerPlace& c : d.customers) c = CustomerPlace{};
  for (int i = 0; i < 4; ++i) StopSound(s.seHandles[SE_POT_LOOP + i]);
  for (int u = 0; u < 2; ++u) {
    for (int j = 0; j < 4; ++j) f.controllerSettings[u][j] = 5;
    f.controllerTimer[u] = -1;
  }
  f.controllerUsesLeft = f.controllerUsesPerDay;
  d.chatterPoints = 0;
  d.chatTimer = -1;
  d.chatFace = 0;
  for (MaterialPlace& m : f.materials) m = MaterialPlace{};
  f.workerX = 400.0;
  f.workerY = 400.0;
  f.cameraX = 80.0;
  f.cameraY = 160.0;
  f.workerFrame = 1;
  s.keyHold[KEY_Q] = 0;
  d.counterState = 0;
  d.deliveryState = 0;
  for (Pot& p : f.pots) p.state = POT_FAR;

  LoadStory(d.dayVariant + 1);
  f.floorMode = 0;

  if (StageRow* stage = RunningStage()) {
    stage->questDay = SaturatingAdd(stage->questDay, 1);
    if (stage->questDay > stage->questDayLimit) CloseQuest(CLOSE_TIME_UP);
  }
  return 0;
}
