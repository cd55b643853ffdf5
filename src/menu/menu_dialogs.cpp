#include "menu/menu_dialogs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "core/message_window.h"
#include "core/sound.h"

namespace {

constexpr int DESC_LINES = 8;
constexpr int DESC_BYTES = 128;      // one description line, with its terminating zero
constexpr int SOURCE_LINE_BYTES = 32;  // a line of the skill, work and level-up tables

// A description line from `text`, which holds `available` characters from
// this line's start to the end of its record (a 32-character line has no
// terminator and runs on into the record's following lines). The copy stops
// at the first zero, at the end of the record, or when the description line
// is full, and is always terminated.
template <typename Char>
void RunOnLine(char (&line)[DESC_BYTES], const Char* text, int available) {
  int n = 0;
  const int limit = std::min(available, DESC_BYTES - 1);
  while (n < limit && text[n] != 0) {
    line[n] = static_cast<char>(text[n]);
    ++n;
  }
  line[n] = '\0';
}

// A description line holding exactly one 32-byte line (up to its zero).
void OneLine(char (&line)[DESC_BYTES], const char (&text)[SOURCE_LINE_BYTES]) {
  RunOnLine(line, text, SOURCE_LINE_BYTES);
}

void ShopDescription(int index) {
  MenuState& m = game.menu;
  if (index < 0 || index >= static_cast<int>(std::size(m.shopList))) return;
  const ShopRow& row = m.shopList[index];
  // The first 128 bytes of each line, cut to 127 and a zero when the line is
  // longer, so the drawing never runs into the next line.
  for (int i = 0; i < DESC_LINES; ++i) RunOnLine(m.descLines[i], row.text[i], DESC_BYTES);
}

void LevelUpDescription(int index) {
  MenuState& m = game.menu;
  if (index < 0 || index >= static_cast<int>(std::size(m.levelUpText))) return;
  const int32_t* text = &m.levelUpText[index][0][0];
  const int rowLength = DESC_LINES * SOURCE_LINE_BYTES;
  for (int i = 0; i < DESC_LINES; ++i) {
    const int start = i * SOURCE_LINE_BYTES;
    RunOnLine(m.descLines[i], text + start, rowLength - start);
  }
}

void WorkDescription(int index) {
  MenuState& m = game.menu;
  int work = -1;
  if (m.workListOpen == 1) {
    if (index >= 0 && index < m.availableWorkCount &&
        index < static_cast<int>(std::size(m.availableWorkList)))
      work = m.availableWorkList[index];
  } else if (index >= 0 && index < static_cast<int>(std::size(m.assistantWork))) {
    work = m.assistantWork[index];
  }
  if (work < 0 || work >= static_cast<int>(std::size(m.workText))) return;
  // Each 32-byte line stands alone; one without a zero ends after its 32nd
  // byte instead of showing what an earlier description left behind it.
  for (int i = 0; i < DESC_LINES; ++i) OneLine(m.descLines[i], m.workText[work][i]);
}

void SkillDescription(int index) {
  MenuState& m = game.menu;
  int skill = -1;
  if (m.skillListOpen == 1) {
    if (index >= 0 && index < m.ownedSkillCount &&
        index < static_cast<int>(std::size(m.ownedSkillList)))
      skill = m.ownedSkillList[index];
  } else if (index >= 0 && index < static_cast<int>(std::size(m.equippedSkills))) {
    skill = m.equippedSkills[index];
  }
  if (skill < 0 || skill >= static_cast<int>(std::size(m.skillText))) return;
  const char* text = &m.skillText[skill][0][0];
  const int recordLength = DESC_LINES * SOURCE_LINE_BYTES;
  for (int i = 0; i < DESC_LINES; ++i) {
    const int start = i * SOURCE_LINE_BYTES;
    RunOnLine(m.descLines[i], text + start, recordLength - start);
  }
}

}  // namespace

int StartSlide(int fromPage) {
  MenuState& m = game.menu;
  if (m.slideActive) return 0;  // slides are never stacked
  m.slideOffset = fromPage == 0 ? 760 : -760;
  PlaySe(SE_WOOD);
  m.slideActive = 1;
  return 0;
}

int ConfirmInput() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (s.holdRight % 6 == 1) {
    PlaySe(SE_CURSOR);
    m.confirmState = 2;
  }
  if (s.holdLeft % 6 == 1) {
    PlaySe(SE_CURSOR);
    m.confirmState = 1;
  }
  int closed = 0;
  if (s.holdDecide == 2) {
    s.holdDecide = 3;
    closed = 1;
  }
  // Cancel always answers No, even with Decide on the same frame.
  if (s.holdCancel == 1) {
    m.confirmState = 2;
    closed = 1;
  }
  return closed;
}

int SubChoiceInput() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  // The highlighted option is explained all the time it is open: three rows
  // per shop tab, one row per choice under the level-up entry.
  if (m.menuCursor == 1)
    ShowMessage(19 + 3 * m.subChoice, 3);
  else if (m.menuCursor == 2)
    ShowMessage(19 + m.subChoice, 1);
  if (s.holdDown % 6 == 1 && m.subChoice < m.subChoiceCount) {
    ++m.subChoice;
    PlaySe(SE_CURSOR);
  }
  if (s.holdUp % 6 == 1 && m.subChoice > 1) {
    --m.subChoice;
    PlaySe(SE_CURSOR);
  }
  if (s.holdDecide == 2) {
    s.holdDecide = 3;
    return 1;
  }
  return 0;  // the window has no Cancel
}

int SetDescription(int index, int page) {
  MenuState& m = game.menu;
  for (char(&line)[DESC_BYTES] : m.descLines) {
    line[0] = ' ';
    line[1] = '\0';
  }
  switch (page) {
    case 2:
      ShopDescription(index);
      break;
    case 3:
      LevelUpDescription(index);
      break;
    case 4:
      WorkDescription(index);
      break;
    case 5:
      SkillDescription(index);
      break;
    default:
      break;
  }
  return 0;
}
