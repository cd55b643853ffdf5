#include "floor/status_bar.h"

#include <algorithm>
#include <cstdio>

#include "core/game.h"
#include "platform/game_texts.h"
#include "platform/platform.h"

namespace {

const StageRow& RunningStage() {
  static const StageRow none{};
  int q = game.days.questNumber;
  return q >= 0 && q < 20 ? game.days.stages[q] : none;
}

// A slot is met when it is not in use or has had enough pieces handed in.
bool DeliveriesMet(const StageRow& stage) {
  for (int i = 0; i < 4; ++i)
    if (stage.deliveryKind[i] != -1 && stage.deliveryNeed[i] > game.days.delivered[i]) return false;
  return true;
}

// The fields of the top line each have their place, but a field that has
// grown into the next one (a fortune of six digits, the longer words of
// another language) pushes it along by a space rather than be drawn over.
// Returns where the next field may start.
int DrawField(int x, int pushedTo, Color color, int font, const char* text) {
  x = std::max(x, pushedTo);
  DrawTextWithFont(x, 0, color, font, "%s", text);
  return x + GetTextWidth(font, text) + GetTextWidth(font, " ");
}

}  // namespace

// The strip over the top of the floor (and the menu). A full-screen story
// scene has the whole screen to itself.
int DrawStatusBar() {
  const DaysState& d = game.days;
  const ShellState& s = game.shell;
  if (d.eventMode == 2) return 0;

  SetBlendMode(3, 255);
  DrawBox(0, 0, 639, 39, MakeColor(128, 128, 128), 1);
  SetBlendMode(0, 0);

  const StageRow& stage = RunningStage();
  const Color white = MakeColor(255, 255, 255);
  const Color blue = MakeColor(0, 0, 255);
  const int font = s.fontGame18;
  DrawTextWithFont(0, 0, white, font, GameText(GT_STATUS_QUEST), d.questNumber, stage.title);
  // The sales line turns blue the moment the quest's target is reached. The
  // last byte of the two money formats is 0x5C, the yen sign of Japanese
  // fonts.
  DrawTextWithFont(0, 16, d.questSales < stage.salesTarget ? white : blue, font,
                   GameText(GT_STATUS_SALES), d.questSales);
  DrawTextWithFont(352, 16, white, font, GameText(GT_STATUS_CLOCK), d.hour, d.minute,
                   game.floor.np);
  char money[64], day[64], popularity[64];
  std::snprintf(money, sizeof money, GameText(GT_STATUS_MONEY), d.money);
  std::snprintf(day, sizeof day, GameText(GT_STATUS_DAY), stage.questDay, stage.questDayLimit);
  std::snprintf(popularity, sizeof popularity, GameText(GT_STATUS_POPULARITY), d.popularity);
  int next = DrawField(320, 0, white, font, money);
  next = DrawField(464, next, white, font, day);
  DrawField(544, next, white, font, popularity);
  if (DeliveriesMet(stage)) DrawTextWithFont(256, 16, blue, font, "%s", GameText(GT_STATUS_DELIVERED));
  return 0;
}
