// The level-up page: each entry raises one item group a level for NP.
#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "menu/menu_dialogs.h"
#include "menu/np_pages.h"
#include "menu/page_rows.h"

namespace {

constexpr int VISIBLE_ROWS = 4;

int RowY(int row) { return 145 + 44 * row; }

// Yes in the dialog: the entry's group goes up a level if the NP suffice
// and it is not at the top yet. Neither refusal makes a sound.
void RaiseChosenGroup() {
  MenuState& m = game.menu;
  FloorState& f = game.floor;
  const double cost = LevelUpCost(m.levelCursor);
  if (cost < 0 || f.np < cost) {
    ShowMessage(15, 1);
    return;
  }
  if (m.itemRows[LevelUpItem(m.levelCursor)].level >= 4) {
    ShowMessage(16, 1);
    return;
  }
  f.np = SaturateToInt32(f.np - cost);
  PlaySe(SE_POWER);
  RaiseGroupLevel(m.levelCursor + 1);
}

}  // namespace

int UpdateLevelUpPage() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (LevelUpItem(m.levelCursor) == 0) m.levelCursor = 0;
  int entries = 0;
  while (LevelUpItem(entries) != 0) ++entries;
  KeepListInView(m.levelCursor, entries, VISIBLE_ROWS);

  if (m.confirmState == 0) {
    if (s.holdDown % 12 == 1 && LevelUpItem(m.levelCursor + 1) != 0) {
      if (m.levelCursor == m.listTop + VISIBLE_ROWS - 1) m.listTop += 1;
      m.levelCursor += 1;
      PlaySe(SE_CURSOR);
      SetDescription(m.levelCursor, 3);
    }
    if (s.holdUp % 12 == 1 && m.levelCursor > 0) {
      if (m.levelCursor == m.listTop) m.listTop -= 1;
      m.levelCursor -= 1;
      PlaySe(SE_CURSOR);
      SetDescription(m.levelCursor, 3);
    }
    if (s.holdDecide == 2) {
      m.confirmState = 2;  // the dialog opens on No
      ShowMessage(12, 3);
    }
  }

  if (m.confirmDone == 1) {
    if (m.confirmState == 1)
      RaiseChosenGroup();
    else
      m.menuLatch = 0;
    m.confirmDone = 0;
    m.confirmState = 0;
  }

  // Tested after the dialog has closed: a Cancel that answers No also
  // leaves the page.
  if (s.holdCancel == 1 && m.confirmState == 0) {
    StartSlide(3);
    ShowMessage(m.menuCursor + 2, 1);
  }
  return 0;
}

int DrawLevelUpPage() {
  const MenuState& m = game.menu;
  const ShellState& s = game.shell;
  const int x = m.pageOffset;
  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    const int entry = m.listTop + i;
    const int y = RowY(i);
    const int item = LevelUpItem(entry);
    if (item != 0) {
      DrawImage(x + 110, y, s.imgItems[item], 1);
      DrawImage(x + 210, y, s.imgItems[item], 1);
      // Stars: none at level 1, then one, two, three. The left picture is
      // the item now, the right one after raising it.
      const int level = m.itemRows[item].level;
      if (level >= 2 && level <= 4) DrawImage(x + 110, y, s.imgStar[level - 2], 1);
      if (level >= 1 && level <= 3) DrawImage(x + 210, y, s.imgStar[level - 1], 1);
    }
    // The cursor's frame goes over the row's pictures, not under them.
    if (entry == m.levelCursor) DrawImage(x + 106, y - 4, s.imgShopCursor, 1);
  }
  return 0;
}
