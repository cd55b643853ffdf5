#include "menu/leaving_entries.h"

#include <iterator>

#include "core/game.h"
#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "days/story.h"
#include "floor/modifiers.h"
#include "platform/platform.h"

namespace {

constexpr int NOON = 12;
// Skill 25 (early start, strong) puts the clock this many frames on.
constexpr int EARLY_START_DAY_FRAME = 10800;

// The quest's stage row, or null when no quest of the table runs.
StageRow* RunningStage() {
  const int q = game.days.questNumber;
  if (q < 0 || q >= static_cast<int>(std::size(game.days.stages))) return nullptr;
  return &game.days.stages[q];
}

// The music of the working day by how far the story has come.
int DayMusic(int questNumber) {
  if (questNumber <= 8) return 1;
  if (questNumber <= 14) return 8;
  return 9;
}

// The start-of-day effects of the early-start skills, on top of the day's
// factors just computed.
void ApplyDayStartSkill() {
  FloorState& f = game.floor;
  if (f.dayStartSkill == 1) {
    f.cookTimeFactor = 0.2;
    f.walkSpeedBonus += 2.0;
  } else if (f.dayStartSkill == 2) {
    f.walkSpeedBonus += 1.0;
    game.days.dayFrame = EARLY_START_DAY_FRAME;
    f.cookTimeFactor -= 0.3;
  }
}

// The answer No to one of the leaving entries: back to the top page as it
// was, cursor where it stands.
void DeclineLeaving() {
  MenuState& m = game.menu;
  PlaySe(SE_NO);
  m.confirmDone = 0;
  m.confirmState = 0;
  m.menuPage = 0;
  m.menuLatch = 0;
}

}  // namespace

int StartNextDay() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (m.confirmDone == 1 && m.confirmState == 1) {
    PlaySe(SE_YES);
    PlaySe(SE_NIGHT);
    StopMusic();
    // The screen is darkest when the night sound has played out. The dialog
    // stays on screen, Yes highlighted, until then; the fade locks the keys.
    s.fadeActive = 1;
    s.fadeWaitSe = SE_NIGHT;
    RecomputeModifiers();
    ApplyDayStartSkill();
    m.menuLatch = 0;
  }
  if (m.confirmDone == 1 && m.confirmState == 2) DeclineLeaving();
  if (s.fadePhase != 0) {
    DaysState& d = game.days;
    d.dayCounter = SaturatingAdd(d.dayCounter, 1);
    m.confirmState = 0;
    m.confirmDone = 0;
    m.menuPage = 0;
    m.menuCursor = 0;
    m.shopCursor = 0;
    m.workCursor = 0;
    m.levelCursor = 0;
    m.skillCursor = 0;
    game.title.questCursor = 0;
    s.fadePhase = 0;
    m.dayBgm = DayMusic(d.questNumber);
    StopMusic();
    PlayBgm(m.dayBgm);
    LoadStory(3);
    // The menu's last words do not follow the player onto the floor: a day
    // that opens at noon has no eight o'clock notice to replace them.
    ClearMessageLines();
    s.sceneState = 1;
    // The strong early-start skill, and the quest that begins at lunch time,
    // open the day at noon.
    if (game.floor.dayStartSkill == 2 || d.questNumber == 7) d.hour = NOON;
    m.menuLatch = 0;
  }
  return 0;
}

int AbandonQuest() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (m.confirmDone == 1 && m.confirmState == 1) {
    StopMusic();
    PlaySe(SE_FAIL);
    s.fadeActive = 1;
    s.fadeWaitSe = SE_FAIL;
  }
  if (m.confirmDone == 1 && m.confirmState == 2) DeclineLeaving();
  if (s.fadePhase != 0) {
    DaysState& d = game.days;
    FloorState& f = game.floor;
    d.hour = 8;
    d.dayFrame = 0;
    d.minute = 0;
    StageRow* stage = RunningStage();
    // The quest is spent: its days are used up and it starts from day 1 when
    // chosen again.
    if (stage) d.dayCounter = stage->questDayLimit;
    for (CarriedItem& item : f.carriedItems) {
      item.used = 0;
      item.kind = -1;
    }
    // What was sold during the quest is kept.
    d.money = SaturatingAdd(d.money, d.questSales);
    d.questSales = 0;
    if (stage) stage->questDay = 1;
    for (int32_t& n : d.delivered) n = 0;
    for (auto& unit : f.controllerSettings)
      for (int32_t& setting : unit) setting = 5;
    f.controllerUsesLeft = f.controllerUsesPerDay;
    s.holdDecide = 8;  // the press is used up
    StopMusic();
    PlayBgm(0);
    s.sceneState = 3;
    game.title.questScroll = 0;
    game.title.questCursor = 0;
    LoadStory(0);
    m.confirmState = 0;
    m.menuPage = 0;
    m.menuCursor = 0;
    m.menuLatch = 0;
    ShowMessage(32, 2);
  }
  return 0;
}
