#include "app/frame_loop.h"

#include "app/close_guard.h"
#include "core/assets.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/input.h"
#include "core/message_window.h"
#include "core/sound.h"
#include "days/daily_report.h"
#include "days/day_clock.h"
#include "days/story.h"
#include "days/tutorial.h"
#include "floor/belts.h"
#include "floor/floor_drawing.h"
#include "floor/pots.h"
#include "floor/worker.h"
#include "menu/menu.h"
#include "menu/menu_drawing.h"
#include "platform/platform.h"
#include "title/ending.h"
#include "title/quest_select.h"
#include "title/title_screen.h"

namespace {

constexpr int ENDING_FRAMES = 4800;  // the credits hold for 80 seconds

// Product families that go on sale once a recipe row is known.
struct SaleRule {
  int family;
  int recipeRow;
};
constexpr SaleRule kSaleRules[] = {
    {0, 0},   {1, 4},   {2, 8},   {3, 12},  {4, 18},  {5, 24},
    {6, 28},  {7, 32},  {7, 36},  {9, 40},  {10, 44}, {11, 51},
};

void MarkProductsOnSale() {
  for (const SaleRule& r : kSaleRules)
    if (game.menu.recipeRows[r.recipeRow].known == 1) game.shell.productOnSale[r.family] = 1;
}

void RunFloorBlock() {
  MarkProductsOnSale();
  UpdateWorker();
  UpdateFloorInteraction();
  UpdateFloor();
  AdvanceDayClock();
  // Arriving in the menu on its top entry: its greeting.
  if (game.shell.sceneState == 2 && game.menu.menuPage == 0 && game.menu.menuCursor == 0)
    ShowMessage(2, 1);
  if (game.days.eventMode == 1 || game.days.eventMode == 2) RunStoryEvent();
  RunTutorial();
  DrawFloorScene();
  if (game.days.reportStep != 0) DrawDailyReport();
  DrawDayEndPrompt();
  if (game.floor.floorMode == 0) ++game.floor.floorFrameCounter;
}

void RunEndingBlock() {
  ShellState& s = game.shell;
  if (s.endingTimer < ENDING_FRAMES) ++s.endingTimer;
  if (s.endingTimer >= ENDING_FRAMES && s.holdDecide == 1) {
    s.fadeActive = 1;
    s.fadeWaitSe = 0;
    s.fadePhase = 0;
    s.endingFadeStarted = 1;
  } else if (s.fadePhase == 2 && s.endingFadeStarted == 1) {
    // Only the roll's own fade leads on: the last story hands over at the
    // dark point of its fade, which is still dark while the roll begins and
    // must not end the roll before it has climbed (or, on a second ending
    // in the same run, before the player has pressed Decide).
    s.endingFadeStarted = 0;
    s.sceneState = 3;
    StopMusic();
    PlayBgm(0);
    LoadStory(0);
  }
  DrawEnding();
}

}  // namespace

bool RunFramePass() {
  ShellState& s = game.shell;
  PrefetchPictures();
  UpdateInput();
  MergeButtons();
  if (s.sceneState != 2) game.menu.menuIntroShown = 0;

  if (s.sceneState == 1) RunFloorBlock();
  if (s.sceneState == 2) {
    UpdateMenu();
    DrawMenu();
  }
  if (s.sceneState == 0) {
    UpdateTitle();
    DrawTitle();
    // Quitting acts on the first frame of the press, before the title's own
    // Decide handling (on the second frame) could.
    if (game.title.titleCursor == 2 && s.holdDecide == 1) return false;
  }
  if (s.sceneState == 3) {
    UpdateQuestSelect();
    DrawQuestSelect();
  }
  if (s.sceneState == 5) RunEndingBlock();
  DrawFadeOverlay();
  return true;
}

bool RunFrameLoopTurn(FrameLoop& loop) {
  if (FlipScreen() != 0) return false;
  if (ProcessMessages() != 0) return false;
  if (CloseRequested() && ConfirmClosing()) return false;
  if (ClearScreen() != 0) return false;
  if (!RunFramePass()) return false;
  AskBeforeClosing(DayWouldBeLost() ? 1 : 0);
  ++loop.passes;
  if (loop.afterPass) loop.afterPass(loop.passes);
  return loop.passLimit <= 0 || loop.passes < loop.passLimit;
}

void RunFrameLoop(int64_t passLimit, const std::function<void(int64_t)>& afterPass) {
  FrameLoop loop{passLimit, afterPass};
  while (RunFrameLoopTurn(loop)) {
  }
}
