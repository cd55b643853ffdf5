// What the menu's list pages share: where their rows stand, the colours of
// their texts, and the window of rows the shared listTop shows.
#pragma once
#include "platform/platform.h"
#include "shell/game.h"

// List rows stand 1.3 lines of the 18-point font apart from y 108, the
// fraction dropped: 108, 131, 154, 178, 201, 225, 248, 271, ...
inline int ListRowY(int row) { return 108 + static_cast<int>(1.3 * 18 * row); }

inline Color PageBlack() { return MakeColor(0, 0, 0); }
// The half of a page the player is not choosing in.
inline Color PageGrey() { return MakeColor(128, 128, 128); }

// One listTop serves every list page, and the level-up page and the start of
// the next day leave it where they found it. A cursor the window no longer
// shows (above it, below it, or a window scrolled past a short list) brings
// the window to itself, so that what the cursor stands on is always in view.
inline void KeepCursorInView(int cursor, int visibleRows) {
  int32_t& top = game.menu.listTop;
  if (top > cursor) top = cursor;
  if (cursor > top + visibleRows - 1) top = cursor - (visibleRows - 1);
  if (top < 0) top = 0;
}
