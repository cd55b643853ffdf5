// What the menu's list pages share: where their rows stand, the colours of
// their texts, and the window of rows the shared listTop shows.
#pragma once
#include "core/game.h"
#include "platform/platform.h"

// List rows stand 1.3 lines of the 18-point font apart from y 108, the
// fraction dropped: 108, 131, 154, 178, 201, 225, 248, 271, ...
inline int ListRowY(int row) { return 108 + static_cast<int>(1.3 * 18 * row); }

inline Color PageBlack() { return MakeColor(0, 0, 0); }
// The half of a page the player is not choosing in.
inline Color PageGrey() { return MakeColor(128, 128, 128); }

// One listTop serves every list page, and the level-up page and the start of
// the next day leave it where they found it. On the work and skill lists,
// which open with the cursor on their first entry, a cursor the window no
// longer shows (above it, below it, or a window scrolled past a short list)
// brings the window to itself, so that what the cursor stands on is in view.
inline void KeepCursorInView(int cursor, int visibleRows) {
  int32_t& top = game.menu.listTop;
  if (top > cursor) top = cursor;
  if (cursor > top + visibleRows - 1) top = cursor - (visibleRows - 1);
  if (top < 0) top = 0;
}

// The level-up and shop pages keep the window where it was left, with their
// cursor in it or not: the cursor's moves bring it back, as they always
// have. Only a window that shows none of the page's `count` entries is
// brought back, to the cursor, filled as far as the list goes. A key held
// through the slide out of a longer list moves that list's cursor on every
// frame of the slide, and the shared window with it; left past this page's
// last entry, the window would never come back, since it scrolls only when
// the cursor stands on its edge.
inline void KeepListInView(int cursor, int count, int visibleRows) {
  int32_t& top = game.menu.listTop;
  if (top < 0) top = 0;
  if (top == 0 || top < count) return;
  top = cursor < count - visibleRows ? cursor : count - visibleRows;
  KeepCursorInView(cursor, visibleRows);
}
