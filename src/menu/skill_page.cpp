// The skill slots: three slots take skills from the stock bought in the
// shop. Swapping costs the new skill's NP and refunds 80 % of the old one.
#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "menu/menu_dialogs.h"
#include "menu/np_pages.h"
#include "menu/page_rows.h"
#include "platform/sjis_literal.h"

namespace {

constexpr int VISIBLE_ROWS = 7;

bool IsSkill(int id) { return id >= 0 && id < SKILL_IDS; }

// The skill on row `entry` of the stock, -1 when there is none.
int StockSkill(int entry) {
  const MenuState& m = game.menu;
  if (entry < 0 || entry >= m.ownedSkillCount || entry >= SKILL_IDS) return -1;
  int id = m.ownedSkillList[entry];
  return IsSkill(id) ? id : -1;
}

// The skill in slot `slot`; a slot holding no known skill counts as empty.
int SlotSkill(int slot) {
  int id = game.menu.equippedSkills[slot];
  return IsSkill(id) ? id : NO_SKILL;
}

// The stock begins on the fifth row of the page.
int StockRowY(int row) { return ListRowY(row + 4); }

void ChooseSlot() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (s.holdDown % 12 == 1 && m.skillSlotCursor <= 1) {
    m.skillSlotCursor += 1;
    SetDescription(m.skillSlotCursor, 5);
    PlaySe(SE_CURSOR);
  }
  if (s.holdUp % 12 == 1 && m.skillSlotCursor > 0) {
    m.skillSlotCursor -= 1;
    SetDescription(m.skillSlotCursor, 5);
    PlaySe(SE_CURSOR);
  }
  if (s.holdDecide == 2) {
    s.holdDecide = 3;  // the stock does not take the same press
    m.skillListOpen = 1;
    SetDescription(m.skillCursor, 5);
    PlaySe(SE_YES);
  }
  if (s.holdCancel == 1) StartSlide(5);
}

// Yes in the dialog. The price is weighed against the old skill's full NP
// though only 80 % of it comes back, so a swap may leave NP below 0, by at
// most a fifth of the old skill's NP: the game's own rule, kept.
void Swap() {
  MenuState& m = game.menu;
  FloorState& f = game.floor;
  const int chosen = StockSkill(m.skillCursor);
  if (chosen < 0) return;  // nothing under the cursor
  const int old = SlotSkill(m.skillSlotCursor);
  if (m.skillNp[chosen] - m.skillNp[old] > f.np) {
    ShowMessage(15, 1);
    PlaySe(SE_NO);
    return;
  }
  m.skillOwned[old] = 1;  // back to the stock
  const int32_t refunded = SaturateToInt32(f.np + 0.8 * m.skillNp[old]);
  m.equippedSkills[m.skillSlotCursor] = chosen;
  // The remove-skill entry never leaves the stock.
  if (chosen != NO_SKILL) m.skillOwned[chosen] = 0;
  f.np = SaturatingAdd(refunded, -static_cast<int64_t>(m.skillNp[chosen]));
  m.skillListOpen = 0;
  PlaySe(SE_YES);
  m.skillCursor = 0;
  m.listTop = 0;
  LoadSkills();
  SetDescription(m.skillSlotCursor, 5);
  ShowMessage(33, 3);
}

void ChooseSkill() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (m.confirmState == 0) {
    if (s.holdDown % 6 == 1 && m.skillCursor < m.ownedSkillCount - 1) {
      if (m.skillCursor == m.listTop + VISIBLE_ROWS - 1) m.listTop += 1;
      m.skillCursor += 1;
      SetDescription(m.skillCursor, 5);
      PlaySe(SE_CURSOR);
    }
    // Up repeats every 6 frames too, counted on the 12-frame beat.
    if ((s.holdUp % 12 == 1 || s.holdUp % 12 == 7) && m.skillCursor > 0) {
      if (m.skillCursor == m.listTop) m.listTop -= 1;
      m.skillCursor -= 1;
      SetDescription(m.skillCursor, 5);
      PlaySe(SE_CURSOR);
    }
    if (s.holdCancel == 1) {
      m.listTop = 0;
      m.skillCursor = 0;
      m.skillListOpen = 0;
      PlaySe(SE_NO);
      return;
    }
    if (s.holdDecide == 2 && StockSkill(m.skillCursor) >= 0) {
      ShowMessage(36, 1);
      m.confirmState = 2;  // the dialog opens on No
    }
  }
  if (m.confirmDone == 1) {
    if (m.confirmState == 1) Swap();
    m.confirmDone = 0;
    m.confirmState = 0;
  }
}

}  // namespace

int UpdateSkillPage() {
  MenuState& m = game.menu;
  if (m.skillSlotCursor < 0 || m.skillSlotCursor > 2) m.skillSlotCursor = 0;
  if (m.skillCursor < 0 || (m.skillCursor > 0 && m.skillCursor >= m.ownedSkillCount))
    m.skillCursor = 0;
  KeepCursorInView(m.skillCursor, VISIBLE_ROWS);

  if (m.skillPageFresh == 0) {
    m.skillPageFresh = 1;
    SetDescription(m.skillSlotCursor, 5);
  }
  // Both halves run in one frame: opening the stock swallows the Decide
  // press, so the stock acts from the next press on.
  if (m.skillListOpen == 0 && m.confirmState == 0) ChooseSlot();
  if (m.skillListOpen == 1) ChooseSkill();
  return 0;
}

int DrawSkillPage() {
  const MenuState& m = game.menu;
  const int x = m.pageOffset;
  const int font = game.shell.fontGame18;
  const Color stock = m.skillListOpen == 1 ? PageBlack() : PageGrey();
  const Color slots = m.skillListOpen == 1 ? PageGrey() : PageBlack();

  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    const int entry = m.listTop + i;
    const int y = StockRowY(i);
    if (m.skillListOpen == 1 && entry == m.skillCursor)
      DrawTextWithFont(x + 108, y, stock, font, "%s", SJ("→"));
  }
  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    const int id = StockSkill(m.listTop + i);
    if (id < 0) break;  // the stock ends at its first empty entry
    DrawTextWithFont(x + 124, StockRowY(i), stock, font, "%.32s", m.skillName[id]);
  }

  for (int j = 0; j < 3; ++j) {
    const int y = ListRowY(j);
    const int id = SlotSkill(j);
    if (id == NO_SKILL)
      DrawTextWithFont(x + 124, y, slots, font, "No Skill");
    else
      DrawTextWithFont(x + 124, y, slots, font, "%.32s", m.skillName[id]);
    if (m.skillListOpen == 0 && j == m.skillSlotCursor)
      DrawTextWithFont(x + 108, y, slots, font, "%s", SJ("→"));
  }
  return 0;
}
