// State of the title, quest-select and ending screens.
#pragma once
#include <cstdint>

struct TitleState {
  // The highlighted title choice: 0 new game, 1 continue, 2 quit.
  int32_t titleCursor = 0;
  // The quest list: the stage under the cursor and the stage in the first
  // visible row.
  int32_t questCursor = 0;
  int32_t questScroll = 0;
};
