#include <iterator>

#include "core/game.h"
#include "menu/menu_drawing.h"
#include "menu/np_pages.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

namespace {

// The level of the highlighted entry's item and what raising it costs.
void DrawLevelFigures(int x) {
  const MenuState& m = game.menu;
  const int item = LevelUpItem(m.levelCursor);
  if (item <= 0) return;
  const Color black = MakeColor(0, 0, 0);
  const int font = game.shell.fontGame18;
  DrawTextWithFont(x + 498, 198, black, font, "%d", m.itemRows[item].level);
  const double cost = LevelUpCost(m.levelCursor);
  if (cost >= 0) DrawTextWithFont(x + 482, 221, black, font, "%.0f", cost);
}

bool IsSkill(int id) { return id >= 0 && id < static_cast<int>(std::size(game.menu.skillNp)); }

}  // namespace

int DrawDescription() {
  const MenuState& m = game.menu;
  const bool skillPage = m.menuPage == 5;
  int stockSkill = -1, slotSkill = -1;
  if (m.ownedSkillCount > 0 && m.skillCursor >= 0 && m.skillCursor < m.ownedSkillCount &&
      m.skillCursor < static_cast<int>(std::size(m.ownedSkillList)))
    stockSkill = m.ownedSkillList[m.skillCursor];
  if (m.skillSlotCursor >= 0 && m.skillSlotCursor < static_cast<int>(std::size(m.equippedSkills)))
    slotSkill = m.equippedSkills[m.skillSlotCursor];

  // An empty slot has nothing to describe; "remove skill" in the stock has
  // no description, only its NP figures.
  if (skillPage && m.skillListOpen == 0 && slotSkill == NO_SKILL) return 0;
  const bool lines = !(skillPage && m.skillListOpen == 1 && stockSkill == NO_SKILL);

  const Color black = MakeColor(0, 0, 0);
  const int font = game.shell.fontGame18;
  if (lines) {
    for (int i = 0; i < 8; ++i) {
      // 128 + 1.3 x 18 x i: 128, 151, 174, 198, 221, 245, 268, 291.
      const int y = static_cast<int>(128 + 1.3 * 18 * i);
      DrawTextWithFont(m.pageOffset + 362, y, black, font, "%.*s",
                       static_cast<int>(sizeof m.descLines[i]), m.descLines[i]);
    }
  }
  if (m.menuPage == 3) DrawLevelFigures(m.pageOffset);
  if (skillPage && m.skillListOpen == 1) {
    // These two stay where they are while the page slides.
    if (IsSkill(stockSkill))
      DrawTextWithFont(362, 270, black, font, SJ("必要なＮＰ：%4d"), m.skillNp[stockSkill]);
    if (IsSkill(slotSkill))
      DrawTextWithFont(362, 293, black, font, SJ("還元ＮＰ  ：%4d"),
                       static_cast<int>(0.8 * m.skillNp[slotSkill]));
  }
  return 0;
}
