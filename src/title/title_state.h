// State of the title, quest-select and ending screens.
#pragma once
#include <cstdint>

struct TitleState {
  // The highlighted title choice: 0 new game, 1 continue, 2 quit.
  int32_t titleCursor = 0;
};
