#include "menu/menu.h"

#include <cstring>

#include "core/game.h"
#include "core/message_window.h"
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "days/story.h"
#include "menu/leaving_entries.h"
#include "menu/menu_dialogs.h"
#include "menu/np_pages.h"
#include "menu/shop_page.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "title/save_file.h"

namespace {

// The top page's seven entries.
enum Entry {
  ENTRY_QUEST_STATUS = 0,
  ENTRY_SHOP = 1,
  ENTRY_LEVEL_UP = 2,  // level-up or the skill slots, by the sub-choice
  ENTRY_WORK = 3,
  ENTRY_NEXT_DAY = 4,
  ENTRY_ABANDON = 5,
  ENTRY_SAVE = 6,
};
constexpr int LAST_ENTRY = 6;
// Opened from the quest-select screen, only the shop, the level-up and the
// work entries are offered.
constexpr int FIRST_QUEST_SELECT_ENTRY = 1, LAST_QUEST_SELECT_ENTRY = 3;

constexpr int SLIDE_STEP = 20;  // pixels per frame; a slide takes 38 frames

// Talk when a page comes in: first row and number of rows of the story table.
struct Arrival {
  int firstRow, count;
};
constexpr Arrival kArrival[6] = {
    {2, 1},   // the top page: the greeting
    {17, 2},  // quest status
    {38, 3},  // shop
    {12, 3},  // level-up
    {41, 2},  // assistants' work
    {33, 3},  // skill slots
};

void CopyLabel(char (&to)[64], const char* text) {
  std::strncpy(to, text, sizeof to - 1);
  to[sizeof to - 1] = '\0';
}

void SetLabels(const char* first, const char* second, const char* third, int count) {
  MenuState& m = game.menu;
  CopyLabel(m.subChoiceLabel[0], first);
  CopyLabel(m.subChoiceLabel[1], second);
  CopyLabel(m.subChoiceLabel[2], third);
  m.subChoiceCount = count;
}

// The slide has brought the next page fully in.
void ArriveAtPage() {
  MenuState& m = game.menu;
  if (m.menuPage == 0) {
    if (m.lastSubChoice == 2 && m.menuCursor == ENTRY_LEVEL_UP) {
      m.menuPage = 5;
      LoadSkills();
      SetDescription(m.skillSlotCursor, 5);
      m.lastSubChoice = 0;
    } else {
      m.menuPage = m.menuCursor + 1;
      if (m.menuPage == 4) {
        LoadWorks();
        SetDescription(m.assistantCursor, 4);
      }
    }
  } else {
    m.menuPage = 0;
  }
  m.pageOffset = 0;
  if (m.menuPage >= 0 && m.menuPage <= 5)
    ShowMessage(kArrival[m.menuPage].firstRow, kArrival[m.menuPage].count);
  m.slideActive = 0;
}

void UpdateSlide() {
  MenuState& m = game.menu;
  // Keys are let go of during a slide. The logical buttons of this frame were
  // already merged, so a key held through the slide reads as just pressed on
  // every frame of it (the pad keeps counting); that is how the game feels
  // and is kept.
  std::memset(game.shell.keyHold, 0, sizeof game.shell.keyHold);
  // Leaving the top page the pictures move left (760 -> 0), coming back they
  // move right (-760 -> 0). The page arrives once its picture reaches 0; the
  // test is on crossing 0, not on meeting it exactly, so a slide that did not
  // start on the 20-pixel grid still ends instead of holding the keyboard
  // cleared for ever.
  bool arrived;
  if (m.menuPage == 0) {
    m.slideOffset -= SLIDE_STEP;
    m.pageOffset -= SLIDE_STEP;
    arrived = m.slideOffset <= 0;
  } else {
    m.slideOffset += SLIDE_STEP;
    m.pageOffset += SLIDE_STEP;
    arrived = m.slideOffset >= 0;
  }
  if (arrived) {
    m.slideOffset = 0;
    ArriveAtPage();
  }
}

// Keeps the cursor on an entry that exists in this mode: in quest-select
// mode entry 0 (and anything past 3) becomes entry 1; otherwise anything
// outside 0..6 becomes entry 0.
void KeepCursorInRange() {
  MenuState& m = game.menu;
  if (m.menuFromQuestSelect == 1) {
    if (m.menuCursor < FIRST_QUEST_SELECT_ENTRY || m.menuCursor > LAST_QUEST_SELECT_ENTRY)
      m.menuCursor = FIRST_QUEST_SELECT_ENTRY;
  } else if (m.menuCursor < 0 || m.menuCursor > LAST_ENTRY) {
    m.menuCursor = 0;
  }
}

void MoveCursor() {
  MenuState& m = game.menu;
  const ShellState& s = game.shell;
  int first = 0, last = LAST_ENTRY;
  if (m.menuFromQuestSelect == 1) {
    first = FIRST_QUEST_SELECT_ENTRY;
    last = LAST_QUEST_SELECT_ENTRY;
  }
  if (m.confirmState != 0 || m.subChoice != 0 || m.slideActive) return;
  if (s.holdDown % 12 == 1) {
    PlaySe(SE_CURSOR);
    m.menuCursor = m.menuCursor >= last ? first : m.menuCursor + 1;
    ShowMessage(m.menuCursor + 3, 1);
  }
  if (s.holdUp % 12 == 1) {
    PlaySe(SE_CURSOR);
    m.menuCursor = m.menuCursor <= first ? last : m.menuCursor - 1;
    ShowMessage(m.menuCursor + 3, 1);
  }
}

void DecideOnEntry() {
  MenuState& m = game.menu;
  if (game.shell.holdDecide != 2) return;
  switch (m.menuCursor) {
    case ENTRY_QUEST_STATUS:
      if (m.menuFromQuestSelect != 1) StartSlide(m.menuPage);
      break;
    case ENTRY_WORK:
      StartSlide(m.menuPage);
      break;
    case ENTRY_SHOP:
      SetLabels(SJ("レシピ・アイテム"), SJ("スキル"), SJ("施設"), 3);
      if (m.menuLatch == 0) {
        m.subChoice = 1;
        m.menuLatch = 1;
      }
      break;
    case ENTRY_LEVEL_UP:
      SetLabels(SJ("レベルアップ"), SJ("スキル管理"), "", 2);
      if (m.menuLatch == 0) {
        m.subChoice = 1;
        m.menuLatch = 1;
      }
      break;
    case ENTRY_NEXT_DAY:
    case ENTRY_ABANDON:
    case ENTRY_SAVE:
      if (m.menuLatch == 0) {
        m.confirmState = 2;  // the dialog opens on No
        m.menuLatch = 1;
      }
      break;
    default:
      break;
  }
}

// A dialog or the sub-choice window opened from the top page has closed.
void ActOnClosedChoice() {
  MenuState& m = game.menu;
  if (m.confirmDone != 1) return;
  if (m.menuCursor == ENTRY_SHOP) {
    StartSlide(0);
    LoadShop(m.subChoice - 1);  // tab 0 recipes and items, 1 skills, 2 facilities
    SetDescription(m.shopCursor, 0);
  } else if (m.menuCursor == ENTRY_LEVEL_UP) {
    if (!m.slideActive) {
      m.slideOffset = 760;
      PlaySe(SE_WOOD);
      m.slideActive = 1;
    }
    if (m.subChoice == 1) {
      LoadLevelUpTexts();
      SetDescription(0, 3);
    }
    LoadSkills();
  }
  m.lastSubChoice = m.subChoice;
  m.confirmDone = 0;
  m.subChoice = 0;
  m.menuLatch = 0;
}

void UpdateTopPage() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;

  if (m.menuIntroShown == 0 && s.fadePhase == 2) {
    ShowMessage(2, 1);
    m.menuIntroShown = 1;
  }

  // Cancel in quest-select mode goes back there through black. Not while a
  // slide runs: the new page would land before the dark point, and the fade
  // would then rise again over that page with the quest-select talk loaded
  // and the way back still pending.
  if (m.menuFromQuestSelect == 1 && m.confirmState == 0 && m.subChoice == 0 && !m.slideActive &&
      s.holdCancel == 1) {
    PlaySe(SE_DOOR);
    s.fadeActive = 1;
    s.fadeWaitSe = SE_DOOR;
    s.fadePhase = 0;
    LoadStory(0);
    m.menuLeaving = 1;
  }
  if (s.fadePhase == 2 && m.menuLeaving == 1) {
    s.fadeWaitSe = 0;
    s.sceneState = 3;
    game.title.questScroll = 0;
    game.title.questCursor = 0;
    LoadStory(0);
    // The quest list greets the player as it does coming from the title;
    // the menu's last words would otherwise stay in its window.
    ShowMessage(2, 1);
    m.menuLeaving = 0;
    StopMusic();
    PlayBgm(0);
  }

  KeepCursorInRange();
  MoveCursor();
  DecideOnEntry();

  switch (m.menuCursor) {
    case ENTRY_NEXT_DAY:
      StartNextDay();
      break;
    case ENTRY_ABANDON:
      AbandonQuest();
      break;
    case ENTRY_SAVE:
      SaveAndQuitToTitle();
      break;
    default:
      break;
  }

  ActOnClosedChoice();
}

}  // namespace

int UpdateMenu() {
  MenuState& m = game.menu;
  if (m.menuPage != 2) m.shopPageFresh = 0;
  if (m.menuPage != 5) m.skillPageFresh = 0;
  if (m.menuPage != 4) m.workPageFresh = 0;

  if (m.slideActive) UpdateSlide();

  if (m.confirmState != 0) m.confirmDone = ConfirmInput();
  if (m.subChoice != 0) m.confirmDone = SubChoiceInput();

  switch (m.menuPage) {
    case 0:
      UpdateTopPage();
      break;
    case 1:
      if (game.shell.holdCancel == 1) StartSlide(1);
      break;
    case 2:
      UpdateShopPage();
      break;
    case 3:
      UpdateLevelUpPage();
      break;
    case 4:
      UpdateWorkPage();
      break;
    case 5:
      UpdateSkillPage();
      break;
    default:
      break;
  }
  return 0;
}
