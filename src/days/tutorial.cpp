#include "days/tutorial.h"

#include "core/game.h"
#include "core/message_window.h"
#include "core/sound.h"
#include "days/day_clock.h"
#include "days/quests.h"
#include "platform/platform.h"

// The first quest is a guided day. Its text is story file 10 from row 38 on;
// passages the player pages through with Decide take turns with small tasks
// on the floor. Each passage ends at the row where the next task begins, so
// the rows below must stay in step with that file.
namespace {

// The row each passage must have reached before its task is handed over.
constexpr int ROW_FIRST_TASK = 64;       // welcome, walking, the belts: pick up flour
constexpr int ROW_SECOND_TASK = 70;      // now an egg
constexpr int ROW_TO_THE_POT = 160;      // carried items, recipes, the pot
constexpr int ROW_WAIT_FOR_COOKIE = 178; // cooking has started
constexpr int ROW_TWO_MORE = 211;        // the quest's deliveries: financier, chocolate bun
constexpr int ROW_TO_THE_COUNTER = 295;  // serving customers
constexpr int ROW_RETRY_ENDS = 304;      // a customer left: the lesson once more
constexpr int ROW_RETRY_LENGTH = 9;      // ... three blocks, told again on every retry
constexpr int ROW_AFTER_SERVING = 305;   // two customers served: the delivery box
constexpr int ROW_TO_THE_BOX = 358;
constexpr int ROW_LAST = 471;            // the farewell

constexpr int FLOUR = 0;
constexpr int EGG = 4;
constexpr int PLAIN_COOKIE = 16;
constexpr int FINANCIER = 21;
constexpr int CHOCOLATE_BUN = 27;
constexpr int TUTORIAL_QUEST = 0;

// The task is done: paging stops and the player has the floor. The last
// block stays in the message box as the instruction.
void HandOver() {
  game.floor.floorMode = 0;
  game.days.eventMode = 0;
}

// The next passage starts at once over the halted floor; Decide pages on.
void ShowText() {
  game.floor.floorMode = 4;
  game.days.eventMode = 1;
  game.days.storyStartPending = 1;
}

// A single block that comments on what the player is doing without taking
// the floor away from her.
void ShowOneBlock() {
  DaysState& d = game.days;
  PlaySe(SE_PAGE);
  ShowMessage(d.storyLine, 3);
  d.storyLine += 3;
}

bool Carrying(int kind) {
  for (const CarriedItem& e : game.floor.carriedItems)
    if (e.used == 1 && e.kind == kind) return true;
  return false;
}

// Every delivery of the first quest is handed in and the box is shut again,
// so picks still waiting in an open box (which Cancel would take back) do
// not count.
bool DeliveriesDone() {
  const DaysState& d = game.days;
  const StageRow& stage = d.stages[TUTORIAL_QUEST];
  for (int j = 0; j < 3; ++j)
    if (d.delivered[j] < stage.deliveryNeed[j]) return false;
  return d.deliveryState != 2;
}

// The day of the tutorial is over, and with it the first quest: it is a
// guided day and nothing more, so no free day follows on the floor (the
// floor's own day would run with the menu's talk and none of its notices).
// The quest is judged as any evening would judge it: the tasks made the
// three deliveries and the two sales, which meet its targets, so it closes
// as cleared and the quest list opens with the next quests. Targets a data
// set's tutorial cannot meet close it as run out instead, whatever its day
// limit, and the player comes back to the list all the same.
void EndTutorial() {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  s.fadePhase = 2;
  // The closing press must not reach the quest list: the lightening fade
  // holds the input until it has passed.
  if (s.holdDecide > 0) s.fadeActive = 1;
  d.tutorialStep = 0;
  d.eventMode = 0;
  d.storyLine = 0;
  StopMusic();
  PlayBgm(0);
  d.tutorialServed = 0;
  d.storyEvent = -1;
  d.newQuestMark = 1;
  EvaluateQuestDay();
  const bool cleared = d.stages[TUTORIAL_QUEST].questAchieved == 1;
  PrepareNewDay();
  if (cleared) CloseQuest(CLOSE_CLEARED);
  else if (s.sceneState != 3) CloseQuest(CLOSE_TIME_UP);
}

}  // namespace

// The steps are tested in order, so a task already done when its step comes
// (an item carried before it was asked for) counts in the same frame.
int RunTutorial() {
  DaysState& d = game.days;
  FloorState& f = game.floor;
  int32_t& step = d.tutorialStep;

  // Only the first quest's text leads into the tasks.
  if (step == 0 && d.storyLine >= ROW_FIRST_TASK && d.questNumber == TUTORIAL_QUEST) {
    HandOver();
    step = 1;
  }
  if (step == 1 && Carrying(FLOUR)) {
    step = 2;
    ShowText();
  }
  if (step == 2 && d.storyLine >= ROW_SECOND_TASK) {
    HandOver();
    step = 3;
  }
  if (step == 3 && Carrying(EGG)) {
    step = 4;
    ShowText();
  }
  if (step == 4 && d.storyLine >= ROW_TO_THE_POT) {
    HandOver();
    step = 5;
  }
  // A pot's loading grid is open.
  if (step == 5 && f.floorMode == 2) {
    ShowOneBlock();
    step = 6;
  }
  // The first ingredient is in.
  if (step == 6 && f.potLoad[1].used == 1) {
    ShowOneBlock();
    step = 7;
  }
  if (step == 7 && f.pots[0].state == POT_COOKING) {
    step = 8;
    ShowText();
  }
  if (step == 8 && d.storyLine >= ROW_WAIT_FOR_COOKIE) {
    HandOver();
    step = 9;
  }
  if (step == 9 && Carrying(PLAIN_COOKIE)) {
    step = 10;
    ShowText();
  }
  if (step == 10 && d.storyLine >= ROW_TWO_MORE) {
    HandOver();
    step = 11;
  }
  if (step == 11 && Carrying(FINANCIER) && Carrying(CHOCOLATE_BUN)) {
    step = 12;
    ShowText();
  }
  if (step == 12 && d.storyLine >= ROW_TO_THE_COUNTER) {
    HandOver();
    step = 13;  // the customers come now (the day clock sends them)
  }
  if (step == 13 && d.tutorialServed >= 2) {
    d.storyLine = ROW_AFTER_SERVING;  // past the retry passage
    step = 15;
    ShowText();
  }
  // Step 14 comes from the counter when a customer has given up waiting:
  // the retry passage has been told, and the exercise starts over.
  if (step == 14 && d.storyLine >= ROW_RETRY_ENDS) {
    HandOver();
    d.storyLine -= ROW_RETRY_LENGTH;
    step = 13;
  }
  if (step == 15 && d.storyLine >= ROW_TO_THE_BOX) {
    HandOver();
    step = 16;
  }
  if (step == 16 && DeliveriesDone()) {
    step = 17;
    ShowText();
  }
  if (step == 17 && d.storyLine >= ROW_LAST) EndTutorial();
  return 0;
}
