#include "app/close_guard.h"

#include <cstdint>

#include "core/game.h"
#include "core/sound.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

namespace {

constexpr int YES = 1, NO = 2;  // as the game's dialogs number their circle

// The buttons as the player holds them now, read past the game's own input
// so that nothing is recorded and no hold counter moves.
struct Buttons {
  bool left = false, right = false, decide = false, cancel = false;
};
Buttons ReadButtons() {
  uint8_t keys[256] = {};
  CurrentBackend().ReadKeyboard(keys);
  const int pad = CurrentBackend().ReadPad(1);
  auto padDown = [&](int bit) { return (pad >> bit & 1) != 0; };
  return {keys[KEY_LEFT] != 0 || padDown(PAD_LEFT), keys[KEY_RIGHT] != 0 || padDown(PAD_RIGHT),
          keys[KEY_Z] != 0 || padDown(PAD_BUTTON1), keys[KEY_X] != 0 || padDown(PAD_BUTTON2)};
}

void DrawQuestion(int choice) {
  const ShellState& s = game.shell;
  const Color black = MakeColor(0, 0, 0);
  DrawHeldScreen();
  SetBlendMode(1, 96);
  DrawBox(0, 0, 799, 599, black, 1);
  SetBlendMode(0, 0);
  DrawImage(10, 416, s.imgTextBox, 0);
  DrawTextWithFont(34, 452, black, s.fontMessage, "%s", SJ("いまゲームを終了すると、今日のしごとは"));
  DrawTextWithFont(34, 482, black, s.fontMessage, "%s", SJ("記録されません。終了しますか？"));
  DrawImage(320, 240, s.imgYesNo, 1);
  DrawImage(320, 240, s.imgCircle[choice - 1], 1);
}

}  // namespace

bool DayWouldBeLost() { return game.shell.sceneState == 1; }

bool ConfirmClosing() {
  // A second close while asking closes at once.
  AskBeforeClosing(0);
  HoldScreen();
  int choice = NO;  // a hasty key keeps the game
  Buttons before = ReadButtons();  // a key already down counts once let go and pressed again
  bool close = false;
  for (;;) {
    DrawQuestion(choice);
    if (FlipScreenOutsideGame() != 0 || ProcessMessages() != 0) {
      close = true;
      break;
    }
    const Buttons now = ReadButtons();
    const bool left = now.left && !before.left, right = now.right && !before.right;
    const bool decide = now.decide && !before.decide, cancel = now.cancel && !before.cancel;
    before = now;
    if (left && choice != YES) {
      choice = YES;
      PlaySe(SE_CURSOR);
    } else if (right && choice != NO) {
      choice = NO;
      PlaySe(SE_CURSOR);
    }
    if (decide || cancel) {
      close = decide && choice == YES;
      PlaySe(close ? SE_YES : SE_NO);
      break;
    }
  }
  // The key that answered is let go before the day goes on, or the floor
  // would take it as its own press.
  while (!close) {
    const Buttons now = ReadButtons();
    if (!now.decide && !now.cancel) break;
    DrawQuestion(choice);
    if (FlipScreenOutsideGame() != 0 || ProcessMessages() != 0) close = true;
  }
  // The game goes on from the picture it left.
  DrawHeldScreen();
  AskBeforeClosing(DayWouldBeLost() ? 1 : 0);
  return close;
}
