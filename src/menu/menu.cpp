#include "menu/menu.h"

#include "days/story.h"
#include "floor/modifiers.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/sound.h"

// STAND-IN: the management menu replaces this. Until it is built, the menu
// scene only greets the player, and Decide starts the next day the way the
// menu's "next day" entry does once its yes/no dialog is answered Yes.
namespace {

constexpr int NEXT_DAY_ENTRY = 4;

// Yes to the next day: the night sound plays out while the screen darkens,
// and the day's factors are made from the skills and the assistants' work.
void BeginNextDay() {
  ShellState& s = game.shell;
  FloorState& f = game.floor;
  PlaySe(SE_YES);
  PlaySe(SE_NIGHT);
  StopMusic();
  s.fadeActive = 1;
  s.fadePhase = 0;
  s.fadeWaitSe = SE_NIGHT;
  RecomputeModifiers();
  if (f.dayStartSkill == 1) {
    f.cookTimeFactor = 0.2;
    f.walkSpeedBonus += 2.0;
  } else if (f.dayStartSkill == 2) {
    f.walkSpeedBonus += 1.0;
    game.days.dayFrame = 10800;
    f.cookTimeFactor -= 0.3;
  }
  game.menu.menuCursor = NEXT_DAY_ENTRY;
  s.holdDecide = 3;  // the press is used up
}

// At the dark point the floor takes over with the day's music and talk.
void EnterTheFloor() {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  ++d.dayCounter;
  game.menu.menuPage = 0;
  game.menu.menuCursor = 0;
  game.title.questCursor = 0;
  s.fadePhase = 0;
  const int dayBgm = d.questNumber <= 8 ? 1 : d.questNumber <= 14 ? 8 : 9;
  StopMusic();
  PlayBgm(dayBgm);
  LoadStory(3);
  s.sceneState = 1;
  // The early-start skill and quest 7 open the shop at noon.
  if (game.floor.dayStartSkill == 2 || d.questNumber == 7) d.hour = 12;
}

}  // namespace

int UpdateMenu() {
  if (game.menu.menuCursor == NEXT_DAY_ENTRY) {
    if (game.shell.fadePhase != 0) EnterTheFloor();
  } else if (game.shell.holdDecide == 1) {
    BeginNextDay();
  }
  return 0;
}
