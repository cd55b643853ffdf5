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
  // The quest-select screen: its tab (0 quests, 1 system), the system
  // entry, the latch that waits for Decide to be let go after a dialog, a
  // choice waiting for the fade's dark point and the intro it will play.
  int32_t questSelectTab = 0;
  int32_t systemCursor = 0;
  int32_t decideLatch = 0;
  int32_t questStartPending = 0;
  int32_t questIntro = 0;
  // A continue found no save it could load: the title shows the message
  // lines, which say why, until the cursor moves or Decide is pressed.
  int32_t continueRefused = 0;
};

// The save record exactly as savedata.dat holds it.
constexpr int SAVE_RECORD_BYTES = 1452;
struct SaveState {
  uint8_t saveRecord[SAVE_RECORD_BYTES] = {};
};
