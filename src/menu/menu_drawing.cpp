#include "menu/menu_drawing.h"

#include <iterator>
#include <vector>

#include "core/game.h"
#include "core/key_prompt.h"
#include "core/tables/data_tables.h"
#include "floor/status_bar.h"
#include "menu/np_pages.h"
#include "menu/shop_page.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

namespace {

constexpr int PAGE_PICTURES = 6;  // one picture per page 0..5

// The page picture `page`, when there is one.
void DrawPagePicture(int page, int x) {
  if (page < 0 || page >= PAGE_PICTURES) return;
  DrawImage(x, 0, game.shell.imgShopMenu[page], 1);
}

// The page a slide from the top page is bringing in.
int IncomingPage() {
  const MenuState& m = game.menu;
  if (m.menuPage != 0) return 0;
  if (m.lastSubChoice == 2 && m.menuCursor == 2) return 5;  // the skill slots
  return m.menuCursor + 1;
}

// Quest status: the running quest's deliveries so far and its sales.
void DrawQuestStatus() {
  const ShellState& s = game.shell;
  const DaysState& d = game.days;
  const int q = d.questNumber;
  if (q < 0 || q >= static_cast<int>(std::size(d.stages))) return;
  const StageRow& stage = d.stages[q];
  const int x = game.menu.pageOffset;
  const Color black = MakeColor(0, 0, 0);
  for (int k = 0; k < 4; ++k) {
    const int kind = stage.deliveryKind[k];
    if (kind == -1) continue;
    const int r = k / 2, c = k % 2;
    if (kind >= 0 && kind < static_cast<int>(std::size(s.imgItems)))
      DrawImage(x + 115 + 96 * c, 142 + 82 * r, s.imgItems[kind], 1);
    DrawText(x + 155 + 96 * c, 138 + 86 * r, black, "%d", d.delivered[k]);
    DrawText(x + 185 + 96 * c, 160 + 82 * r, black, "%d", stage.deliveryNeed[k]);
  }
  DrawTextWithFont(x + 401, 140, black, s.fontGame18, "%d", d.questSales);
  DrawTextWithFont(x + 481, 156, black, s.fontGame18, "%d", stage.salesTarget);
}

void DrawPageContents() {
  const MenuState& m = game.menu;
  switch (m.menuPage) {
    case 0:
      DrawImage(m.pageOffset + 203, 150 + 30 * m.menuCursor, game.shell.imgArrow, 1);
      break;
    case 1:
      DrawQuestStatus();
      break;
    case 2:
      DrawShopPage();
      break;
    case 3:
      DrawLevelUpPage();
      break;
    case 4:
      DrawWorkPage();
      break;
    case 5:
      DrawSkillPage();
      break;
    default:
      break;
  }
}

void DrawDialogs() {
  const MenuState& m = game.menu;
  const ShellState& s = game.shell;
  if (m.confirmState != 0) {
    DrawImage(320, 240, s.imgYesNo, 1);
    // Mark 0 rings Yes, mark 1 rings No.
    if (m.confirmState == 1 || m.confirmState == 2)
      DrawImage(320, 240, s.imgCircle[m.confirmState - 1], 1);
  }
  if (m.subChoice != 0) {
    DrawImage(320, 240, s.imgThreeChoice, 1);
    DrawImage(328, 232 + 20 * m.subChoice, s.imgArrow, 1);
    const Color black = MakeColor(0, 0, 0);
    const int labelY[3] = {256, 278, 300};
    for (int i = 0; i < 3; ++i)
      DrawTextWithFont(352, labelY[i], black, s.fontGame18, "%.*s",
                       static_cast<int>(sizeof m.subChoiceLabel[i]), m.subChoiceLabel[i]);
  }
}

// The assistant of the day, Jure or Gelare, talks from the bottom right.
void DrawAssistant() {
  const ShellState& s = game.shell;
  const int picture = game.days.dayVariant == 0 ? s.imgJure70[0] : s.imgGelare70[0];
  DrawImageRotated(720, 480, 1.0, 0.0, picture, 1, 0);
}

void DrawMessageBox() {
  const ShellState& s = game.shell;
  DrawImage(10, 416, s.imgTextBox, 0);
  const Color black = MakeColor(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    // 416 + 20 + 16 + 1.4 x 22 x i: 452, 482, 513.
    const int y = static_cast<int>(416 + 20 + 16 + 1.4 * 22 * i);
    DrawTextWithFont(34, y, black, s.fontMessage, "%.*s",
                     static_cast<int>(sizeof s.messageLines[i]), s.messageLines[i]);
  }
}

// The keys of the moment, in the message box's corner. Nothing while a
// page slides or the screen fades: no key acts then.
void DrawMenuPrompt() {
  const MenuState& m = game.menu;
  if (m.slideActive || game.shell.fadeActive != 0) return;
  const char* decide = SJ("けってい");
  const char* back = SJ("もどる");
  if (m.confirmState != 0) {
    DrawKeyPrompt({{BUTTON_LEFT, BUTTON_RIGHT, SJ("えらぶ")}, {BUTTON_DECIDE, decide}},
                  PromptInkOnPaper());
    return;
  }
  if (m.subChoice != 0) {  // the small window has no Cancel
    DrawKeyPrompt({{BUTTON_DECIDE, decide}}, PromptInkOnPaper());
    return;
  }
  std::vector<KeyHint> hints;
  switch (m.menuPage) {
    case 0:
      hints.push_back({BUTTON_DECIDE, decide});
      // Opened from the quest list, Cancel goes back there.
      if (m.menuFromQuestSelect == 1) hints.push_back({BUTTON_CANCEL, back});
      break;
    case 1:
      hints.push_back({BUTTON_CANCEL, back});
      break;
    case 2: {
      const int c = m.shopCursor;
      if (c >= 0 && c < SHOP_LIST_SLOTS && m.shopList[c].available == 1)
        hints.push_back({BUTTON_DECIDE, SJ("かう")});
      hints.push_back({BUTTON_CANCEL, back});
      break;
    }
    default:
      hints.push_back({BUTTON_DECIDE, decide});
      hints.push_back({BUTTON_CANCEL, back});
      break;
  }
  DrawKeyPrompt(hints, PromptInkOnPaper());
}

}  // namespace

int DrawMenu() {
  const MenuState& m = game.menu;
  DrawImageRotated(400, 300, 1.0, 0.0, game.shell.imgBack2, 0, 0);
  DrawPagePicture(m.menuPage, m.pageOffset);
  if (m.slideActive) DrawPagePicture(IncomingPage(), m.slideOffset);
  DrawPageContents();
  if (m.menuPage >= 2 && m.menuPage <= 5) DrawDescription();
  DrawDialogs();
  DrawAssistant();
  DrawMessageBox();
  DrawMenuPrompt();
  DrawStatusBar();  // over everything
  return 0;
}
