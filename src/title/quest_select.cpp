#include "title/quest_select.h"

#include <type_traits>

#include "core/game.h"
#include "core/key_prompt.h"
#include "core/message_window.h"
#include "core/sound.h"
#include "days/story.h"
#include "menu/menu_dialogs.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "title/save_slot.h"

namespace {

constexpr int STAGE_COUNT = static_cast<int>(std::extent_v<decltype(DaysState::stages)>);
constexpr int ITEM_PICTURES = static_cast<int>(std::extent_v<decltype(ShellState::imgItems)>);
constexpr int VISIBLE_ROWS = 8;
constexpr int SYSTEM_SAVE = 0, SYSTEM_TITLE = 1, SYSTEM_MENU = 2;

// Stages that wait on the list, in red, until the player knows a recipe of
// their family, and the story rows that tell the player which one.
struct RecipeLock {
  int stage;
  int recipeRow;
  int lockedTalk;
};
constexpr RecipeLock kRecipeLocks[] = {
    {5, 18, 61},  // chocolates
    {8, 32, 67},  // puddings
    {9, 24, 70},  // candies
    {10, 12, 64}, // cakes
    {11, 28, 94}, // jellies
    {12, 40, 73}, // parfaits
    {13, 32, 73}, // puddings again: the same talk as stage 12
    {15, 44, 79}, // the house tiramisu
    {16, 51, 97}, // the specials
    {17, 36, 76}, // Japanese sweets
};

// The stories that introduce a stage the first time it is played: intro
// number (its seen flag), music and story file.
struct Intro {
  int stage;
  int intro;
  int track;
  int story;
};
constexpr Intro kIntros[] = {
    {5, 2, 3, 11},  {9, 3, 4, 12},  {12, 4, 5, 13}, {15, 5, 5, 16},
    {16, 6, 5, 17}, {17, 7, 7, 18}, {18, 8, 0, 19},
};
constexpr int FIRST_INTRO = 1;   // stage 0, the tutorial's story
constexpr int TUTORIAL_AGAIN = -1;
constexpr int TUTORIAL_STORY = 10;
constexpr int TUTORIAL_TEXT_ROW = 38;

const RecipeLock* LockOf(int stage) {
  for (const RecipeLock& lock : kRecipeLocks)
    if (lock.stage == stage) return &lock;
  return nullptr;
}

// The stage row of `q`, or nothing for a number outside the table (a
// cursor that came from elsewhere must not reach past it).
StageRow* Stage(int q) {
  return q >= 0 && q < STAGE_COUNT ? &game.days.stages[q] : nullptr;
}

int Unlocked(int q) {
  const StageRow* s = Stage(q);
  return s != nullptr ? s->unlocked : 0;
}

void QuestHint() { ShowMessage(3 * game.title.questCursor + 4, 3); }
void SystemHint() { ShowMessage(3 * game.title.systemCursor + 82, 3); }

// Stages opened by the quests' progress become selectable here, each once
// its recipe condition holds.
void OpenStages() {
  for (int q = 0; q < STAGE_COUNT; ++q) {
    StageRow& s = game.days.stages[q];
    if (s.unlocked != 1) continue;
    const RecipeLock* lock = LockOf(q);
    if (lock == nullptr || game.menu.recipeRows[lock->recipeRow].known == 1) s.unlocked = 2;
  }
}

void CloseDialog() {
  game.menu.confirmState = 0;
  game.menu.confirmDone = 0;
}

// The intro story the stage under the cursor starts with: 1 the tutorial's
// story, -1 the tutorial again without it, 2..8 the stories of later stages
// the first time, 0 none.
int IntroOf(int q) {
  const uint8_t* seen = game.days.introSeen;
  if (q == 0) return seen[FIRST_INTRO] == 0 ? FIRST_INTRO : TUTORIAL_AGAIN;
  for (const Intro& intro : kIntros)
    if (intro.stage == q) return seen[intro.intro] == 0 ? intro.intro : 0;
  return 0;
}

// At the dark point of the fade the chosen stage begins: with its story over
// the floor, or straight in the management menu to prepare its first day.
void StartStage() {
  ShellState& s = game.shell;
  TitleState& t = game.title;
  DaysState& d = game.days;
  StageRow* stage = Stage(t.questCursor);
  if (stage != nullptr) {
    d.questNumber = t.questCursor;
    stage->questDay = 1;
    t.questIntro = IntroOf(t.questCursor);
    if (t.questIntro >= 2) {
      for (const Intro& intro : kIntros) {
        if (intro.intro != t.questIntro) continue;
        StopMusic();
        PlayBgm(intro.track);
        LoadStory(intro.story);
      }
      d.eventMode = 2;
      d.storyEvent = t.questIntro;
      game.floor.floorMode = 4;
      d.storyLine = 2;
      d.introSeen[t.questIntro] = 1;
      d.storyStartPending = 1;
      s.sceneState = 1;
    } else if (t.questIntro == FIRST_INTRO || t.questIntro == TUTORIAL_AGAIN) {
      // The tutorial keeps the music of this screen.
      if (t.questIntro == FIRST_INTRO) {
        d.eventMode = 2;
        d.storyEvent = FIRST_INTRO;
        d.storyLine = 2;
        d.introSeen[FIRST_INTRO] = 1;
      } else {
        d.eventMode = 1;
        d.storyEvent = -1;
        d.storyLine = TUTORIAL_TEXT_ROW;
      }
      game.floor.floorMode = 4;
      d.storyStartPending = 1;
      LoadStory(TUTORIAL_STORY);
      s.sceneState = 1;
    } else {
      d.eventMode = 0;
      d.dayVariant = RandomUpTo(1);
      LoadStory(d.dayVariant + 1);
      s.sceneState = 2;
      StopMusic();
      PlayBgm(3);
      ShowMessage(1, 1);
    }
  }
  game.menu.menuFromQuestSelect = 0;
  s.fadeWaitSe = 0;
  CloseDialog();
  t.questStartPending = 0;
  t.questIntro = 0;
}

void UpdateQuestTab() {
  ShellState& s = game.shell;
  TitleState& t = game.title;
  MenuState& m = game.menu;
  if (s.holdUp % 12 == 1 && m.confirmState == 0 && t.questCursor > 0) {
    if (t.questScroll == t.questCursor) --t.questScroll;
    --t.questCursor;
    QuestHint();
    PlaySe(SE_CURSOR);
  }
  // The cursor never goes below the last stage on the list.
  if (s.holdDown % 12 == 1 && m.confirmState == 0 && Unlocked(t.questCursor + 1) != 0) {
    if (t.questCursor == t.questScroll + VISIBLE_ROWS - 1) ++t.questScroll;
    ++t.questCursor;
    QuestHint();
    PlaySe(SE_CURSOR);
  }
  if (s.holdDecide == 2 && m.confirmState == 0 && t.decideLatch == 0) {
    if (Unlocked(t.questCursor) == 2) {
      s.holdDecide = 11;
      m.confirmState = 2;  // opens on No: a hasty second press declines
    } else if (const RecipeLock* lock = LockOf(t.questCursor)) {
      ShowMessage(lock->lockedTalk, 3);
    }
  }
  if (m.confirmDone == 1) {
    s.holdDecide = 9;
    t.decideLatch = 1;
    if (m.confirmState == 1) {
      s.fadeActive = 1;
      s.fadeWaitSe = SE_DOOR;
      PlaySe(SE_DOOR);
      t.questStartPending = 1;
    }
    CloseDialog();
  }
  if (s.fadePhase == 2 && t.questStartPending == 1) StartStage();
}

void UpdateSystemTab() {
  ShellState& s = game.shell;
  TitleState& t = game.title;
  MenuState& m = game.menu;
  if (s.holdUp % 12 == 1 && m.confirmState == 0 && t.systemCursor > SYSTEM_SAVE) {
    --t.systemCursor;
    PlaySe(SE_CURSOR);
    SystemHint();
  }
  if (s.holdDown % 12 == 1 && m.confirmState == 0 && t.systemCursor < SYSTEM_MENU) {
    ++t.systemCursor;
    PlaySe(SE_CURSOR);
    SystemHint();
  }
  if (s.holdDecide == 3 && t.decideLatch == 0 && m.confirmState == 0) m.confirmState = 2;
  if (m.confirmDone == 1 && m.confirmState == 1) {
    switch (t.systemCursor) {
      case SYSTEM_SAVE:
        // When the file cannot be written the player has been told so;
        // the confirmation would be untrue.
        if (saveSlot.write()) ShowMessage(91, 3);
        CloseDialog();
        break;
      case SYSTEM_TITLE:
        s.sceneState = 0;
        CloseDialog();
        break;
      case SYSTEM_MENU:
        // The Yes stays on screen through the darkening.
        if (t.questStartPending == 0) s.fadePhase = 0;
        s.fadeActive = 1;
        s.fadeWaitSe = SE_DOOR;
        PlaySe(SE_DOOR);
        t.questStartPending = 1;
        break;
      default:
        CloseDialog();  // no such entry: the dialog only closes
        break;
    }
    s.holdDecide = 9;
    t.decideLatch = 1;
  } else if (m.confirmDone == 1 && m.confirmState == 2) {
    CloseDialog();
    s.holdDecide = 9;
    t.decideLatch = 1;
  }
  OpenMenuAtDarkPoint();
}

}  // namespace

int UpdateQuestSelect() {
  ShellState& s = game.shell;
  TitleState& t = game.title;
  MenuState& m = game.menu;
  OpenStages();
  if (m.confirmState == 0) {
    if (s.holdRight % 12 == 1) {
      t.questSelectTab = 1;
      SystemHint();
      PlaySe(SE_CURSOR);
    }
    if (s.holdLeft % 12 == 1) {
      t.questSelectTab = 0;
      QuestHint();
      PlaySe(SE_CURSOR);
    }
  }
  if (t.questSelectTab == 0)
    UpdateQuestTab();
  else if (t.questSelectTab == 1)
    UpdateSystemTab();
  if (m.confirmState != 0) m.confirmDone = ConfirmInput();
  // A dialog opens again only once Decide has been let go.
  if (s.holdDecide == 0) t.decideLatch = 0;
  return 0;
}

int OpenMenuAtDarkPoint() {
  ShellState& s = game.shell;
  TitleState& t = game.title;
  MenuState& m = game.menu;
  if (s.fadePhase != 2 || m.confirmState == 0 || t.questStartPending != 1) return 0;
  const int variant = game.days.dayVariant;
  s.sceneState = 2;
  LoadStory(variant + 1);
  ShowMessage(2, variant + 1);
  // The menu opened from here offers only its shopping entries and Cancel
  // comes back.
  m.menuFromQuestSelect = 1;
  StopMusic();
  PlayBgm(3);
  s.fadeWaitSe = 0;
  CloseDialog();
  t.questStartPending = 0;
  return 0;
}

// The keys of the moment, in the message box's corner: Left and Right turn
// the tabs, an open dialog is answered with Left, Right and Decide. Nothing
// while the screen fades out.
static void DrawQuestSelectPrompt() {
  if (game.shell.fadeActive != 0 || game.title.questStartPending != 0) return;
  if (game.menu.confirmState != 0)
    DrawKeyPrompt({{BUTTON_LEFT, BUTTON_RIGHT, SJ("えらぶ")}, {BUTTON_DECIDE, SJ("けってい")}},
                  PromptInkOnPaper());
  else
    DrawKeyPrompt({{BUTTON_LEFT, BUTTON_RIGHT, SJ("タブ")}, {BUTTON_DECIDE, SJ("けってい")}},
                  PromptInkOnPaper());
}

int DrawQuestSelect() {
  const ShellState& s = game.shell;
  const TitleState& t = game.title;
  const DaysState& d = game.days;
  const MenuState& m = game.menu;
  const Color black = MakeColor(0, 0, 0);
  const int pageOffset = m.pageOffset;

  DrawImageRotated(400, 300, 1.0, 0.0, s.imgBack, 0, 0);
  DrawImage(pageOffset, 0, s.imgQuestMenu, 1);
  if (t.questSelectTab == 0 || t.questSelectTab == 1)
    DrawImage(154, 296, s.imgQuestArrow[t.questSelectTab], 1);

  if (t.questSelectTab == 0) {
    const int markRow = d.newQuestMark - t.questScroll;
    if (d.newQuestMark >= 0 && markRow >= 0 && markRow < VISIBLE_ROWS)
      DrawImageRotated(67, 112 + 24 * markRow, 1.5, 0.0, s.imgPop[1], 1, 0);
    for (int i = 0; i < VISIBLE_ROWS; ++i) {
      const int q = t.questScroll + i;
      const int y = 112 + 24 * i;
      const StageRow* stage = Stage(q);
      if (stage != nullptr && stage->unlocked != 0) {
        // Cleared in blue; open in green, or in black for the stages that
        // need no new recipe; waiting for a recipe in red.
        Color colour;
        if (stage->questCleared == 1)
          colour = MakeColor(0, 0, 255);
        else if (stage->unlocked == 2)
          colour = (q == 0 || q == 2 || q == 3 || q == 8) ? black : MakeColor(0, 192, 0);
        else
          colour = MakeColor(255, 0, 0);
        DrawTextWithFont(99, y, colour, s.fontGame16, "%s", stage->title);
      }
      if (q == t.questCursor) DrawTextWithFont(83, y, black, s.fontGame16, "%s", SJ("→"));
    }
    // What the stage under the cursor asks for; the counts delivered are
    // those of the quest that runs.
    if (const StageRow* stage = Stage(t.questCursor)) {
      for (int j = 0; j < 4; ++j) {
        const int kind = stage->deliveryKind[j];
        if (kind == -1) continue;
        const int r = j / 2, k = j % 2;
        if (kind >= 0 && kind < ITEM_PICTURES)
          DrawImage(pageOffset + 355 + 96 * k, 142 + 82 * r, s.imgItems[kind], 1);
        DrawText(pageOffset + 395 + 96 * k, 138 + 86 * r, black, "%d", d.delivered[j]);
        DrawText(pageOffset + 425 + 96 * k, 160 + 82 * r, black, "%d", stage->deliveryNeed[j]);
      }
      DrawTextWithFont(pageOffset + 365, 300, black, s.fontGame40, "%d", stage->questDayLimit);
      DrawTextWithFont(pageOffset + 411, 300, black, s.fontGame40, "%6d", stage->salesTarget);
    }
  } else if (t.questSelectTab == 1) {
    DrawTextWithFont(99, 112, black, s.fontGame16, "%s", SJ("セーブする"));
    DrawTextWithFont(99, 136, black, s.fontGame16, "%s", SJ("タイトルへ"));
    DrawTextWithFont(99, 160, black, s.fontGame16, "%s", SJ("メニューをひらく"));
    DrawTextWithFont(83, 112 + 24 * t.systemCursor, black, s.fontGame16, "%s", SJ("→"));
  }

  DrawImageRotated(670, 480, 1.0, 0.0, s.imgTiramisuFlip70[2], 1, 0);
  DrawImage(10, 416, s.imgTextBox, 0);
  // 416 + 20 + 16 + 1.4 x 22 x i, cut to whole pixels.
  constexpr int kLineY[3] = {452, 482, 513};
  for (int i = 0; i < 3; ++i)
    DrawTextWithFont(34, kLineY[i], black, s.fontMessage, "%s", s.messageLines[i]);
  DrawQuestSelectPrompt();
  if (m.confirmState != 0) {
    DrawImage(320, 240, s.imgYesNo, 1);
    if (m.confirmState == 1 || m.confirmState == 2)
      DrawImage(320, 240, s.imgCircle[m.confirmState - 1], 1);
  }
  return 0;
}
