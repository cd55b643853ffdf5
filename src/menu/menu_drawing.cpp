#include "menu/menu_drawing.h"

#include "floor/status_bar.h"
#include "platform/platform.h"
#include "shell/game.h"

// STAND-IN: the management menu's pages replace this. Until then the menu
// scene shows the floor's frame with the status bar and the greeting.
int DrawMenu() {
  const ShellState& s = game.shell;
  DrawImage(0, 0, s.imgMenu2, 1);
  DrawStatusBar();
  DrawImage(10, 416, s.imgTextBox, 0);
  for (int n = 0; n < 3; ++n)
    DrawTextWithFont(34, static_cast<int>(452 + 37.4 * n), MakeColor(0, 0, 0), s.fontMessage, "%s",
                     s.messageLines[n]);
  return 0;
}
