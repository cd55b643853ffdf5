#include "floor/status_bar.h"

#include "core/game.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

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
  DrawTextWithFont(0, 0, white, font, SJ("第%d話:%s"), d.questNumber, stage.title);
  // The sales line turns blue the moment the quest's target is reached. The
  // last byte of the two money formats is 0x5C, the yen sign of Japanese
  // fonts.
  DrawTextWithFont(0, 16, d.questSales < stage.salesTarget ? white : blue, font,
                   SJ("このクエストでの売上%5d\\"), d.questSales);
  DrawTextWithFont(352, 16, white, font, SJ("現在時刻 %2d:%02d      NP%5dP"), d.hour, d.minute,
                   game.floor.np);
  DrawTextWithFont(320, 0, white, font, SJ("所持金%5d\\"), d.money);
  DrawTextWithFont(464, 0, white, font, SJ("%d/%d日目"), stage.questDay, stage.questDayLimit);
  DrawTextWithFont(544, 0, white, font, SJ("人気度:%3d"), d.popularity);
  if (DeliveriesMet(stage)) DrawTextWithFont(256, 16, blue, font, "%s", SJ("納品達成！"));
  return 0;
}
