#include "title/ending.h"

#include "core/game.h"
#include "platform/platform.h"

namespace {

constexpr int CREDIT_ROWS = 34;     // rows of the staff roll on show
constexpr int FIRST_ROW_Y = 640;    // row 0 starts below the screen
constexpr int ROW_SPACING = 128;
constexpr int HEADING = 1;          // the speaker column marks headings

}  // namespace

int DrawEnding() {
  const ShellState& s = game.shell;
  // The backdrop at half size on the left; the roll climbs one pixel a frame
  // on the right.
  DrawImageRotated(240, 260, 0.5, 0.0, s.imgBack, 1, 0);
  const Color white = MakeColor(255, 255, 255);
  for (int i = 0; i < CREDIT_ROWS; ++i) {
    const StoryRow& row = game.days.storyRows[i];
    const int font = row.speaker == HEADING ? s.fontGame34 : s.fontGame18;
    DrawTextWithFont(452, FIRST_ROW_Y + ROW_SPACING * i - s.endingTimer, white, font, "%s", row.text);
  }
  return 0;
}
