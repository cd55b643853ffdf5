// The assistants' work: each of the two assistants gets one work for the
// next day, or the day off. A work is either in the pool of free works or
// with one assistant, so the two never share one; the day off stays in the
// pool and may go to both.
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "menu/menu_dialogs.h"
#include "menu/np_pages.h"
#include "menu/page_rows.h"
#include "platform/sjis_literal.h"

namespace {

constexpr int VISIBLE_ROWS = 6;

bool IsWork(int id) { return id >= 0 && id < WORK_IDS; }

// The work on row `entry` of the free list, -1 when there is none.
int ListedWork(int entry) {
  const MenuState& m = game.menu;
  if (entry < 0 || entry >= m.availableWorkCount || entry >= 32) return -1;
  int id = m.availableWorkList[entry];
  return IsWork(id) ? id : -1;
}

// The list's row y: the work list begins on the fifth row of the page.
int WorkRowY(int row) { return ListRowY(row + 4); }

// Where assistant j's name and her work stand.
int AssistantLabelY(int j) { return 106 + 48 * j; }
int AssistantWorkY(int j) { return 124 + 48 * j; }

void ChooseAssistant() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (s.holdDown % 12 == 1 && m.assistantCursor == 0) {
    m.assistantCursor = 1;
    PlaySe(SE_CURSOR);
    SetDescription(m.assistantCursor, 4);
  }
  if (s.holdUp % 12 == 1 && m.assistantCursor == 1) {
    m.assistantCursor = 0;
    PlaySe(SE_CURSOR);
    SetDescription(m.assistantCursor, 4);
  }
  if (s.holdDecide == 1) {
    m.workListOpen = 1;
    s.holdDecide = 3;  // the list does not take the same press
    SetDescription(m.workCursor, 4);
    PlaySe(SE_YES);
  }
  if (s.holdCancel == 1) StartSlide(4);
}

void CloseList() {
  MenuState& m = game.menu;
  m.listTop = 0;
  m.workCursor = 0;
  m.workListOpen = 0;
}

// Decide on a free work: the assistant's old work goes back to the pool and
// the new one leaves it, unless it is the day off. No confirmation.
void GiveWork() {
  MenuState& m = game.menu;
  const int chosen = ListedWork(m.workCursor);
  if (chosen < 0) return;  // an empty list: nothing to give
  int32_t& work = m.assistantWork[m.assistantCursor];
  if (IsWork(work)) m.workAvailable[work] = 1;
  work = chosen;
  if (chosen != DAY_OFF_WORK) m.workAvailable[chosen] = 0;
  SetDescription(m.workCursor, 4);  // the work just given
  PlaySe(SE_YES);
  m.workCursor = 0;
  m.listTop = 0;
  LoadWorks();
  m.workListOpen = 0;
}

void ChooseWork() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (s.holdDown % 6 == 1 && m.workCursor < m.availableWorkCount - 1) {
    if (m.workCursor == m.listTop + VISIBLE_ROWS - 1) m.listTop += 1;
    m.workCursor += 1;
    SetDescription(m.workCursor, 4);
    PlaySe(SE_CURSOR);
  }
  // Up repeats every 6 frames too, counted on the 12-frame beat.
  if ((s.holdUp % 12 == 1 || s.holdUp % 12 == 7) && m.workCursor > 0) {
    if (m.workCursor == m.listTop) m.listTop -= 1;
    m.workCursor -= 1;
    SetDescription(m.workCursor, 4);
    PlaySe(SE_CURSOR);
  }
  if (s.holdDecide == 1) {
    GiveWork();
    return;
  }
  if (s.holdCancel == 1) {
    CloseList();
    PlaySe(SE_NO);
  }
}

}  // namespace

int UpdateWorkPage() {
  MenuState& m = game.menu;
  if (m.assistantCursor != 0 && m.assistantCursor != 1) m.assistantCursor = 0;
  if (m.workCursor < 0 || (m.workCursor > 0 && m.workCursor >= m.availableWorkCount))
    m.workCursor = 0;
  KeepCursorInView(m.workCursor, VISIBLE_ROWS);

  if (m.workPageFresh == 0) {
    m.workPageFresh = 1;
    SetDescription(m.assistantCursor, 4);
  }
  // Both halves run in one frame: opening the list swallows the Decide
  // press, so the list acts from the next press on.
  if (m.workListOpen == 0) ChooseAssistant();
  if (m.workListOpen == 1) ChooseWork();
  return 0;
}

int DrawWorkPage() {
  const MenuState& m = game.menu;
  const int x = m.pageOffset;
  const int font = game.shell.fontGame18;
  const Color list = m.workListOpen == 1 ? PageBlack() : PageGrey();
  const Color assistants = m.workListOpen == 1 ? PageGrey() : PageBlack();

  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    const int entry = m.listTop + i;
    const int y = WorkRowY(i);
    const int id = ListedWork(entry);
    if (id >= 0) DrawTextWithFont(x + 124, y, list, font, "%.32s", m.workName[id]);
    if (m.workListOpen == 1 && entry == m.workCursor)
      DrawTextWithFont(x + 108, y, list, font, "%s", SJ("→"));
  }

  // Each assistant has a band of the page picture, 48 pixels apart: her
  // name in the smaller font at its top, her work below it, so that the
  // two lines of a band never touch.
  const char* names[2] = {SJ("ジュレ："), SJ("ゲラーレ：")};
  for (int j = 0; j < 2; ++j)
    DrawTextWithFont(x + 116, AssistantLabelY(j), assistants, game.shell.fontGame16, "%s", names[j]);
  for (int j = 0; j < 2; ++j) {
    const int y = AssistantWorkY(j);
    const int work = m.assistantWork[j];
    if (work == DAY_OFF_WORK)
      DrawTextWithFont(x + 124, y, assistants, font, "%s", SJ("今日はお休み"));
    else if (IsWork(work))
      DrawTextWithFont(x + 124, y, assistants, font, "%.32s", m.workName[work]);
    if (m.workListOpen == 0 && j == m.assistantCursor)
      DrawTextWithFont(x + 108, y, assistants, font, "%s", SJ("→"));
  }
  return 0;
}
