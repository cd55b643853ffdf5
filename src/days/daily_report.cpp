#include "days/daily_report.h"

#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "shell/game.h"
#include "shell/saturate.h"

namespace {

const StageRow& RunningStage() {
  static const StageRow none{};
  int q = game.days.questNumber;
  return q >= 0 && q < 20 ? game.days.stages[q] : none;
}

}  // namespace

// Each Decide press after closing reveals one more line group over the
// dimmed floor: sales, what is missing to the target, days left, deliveries.
int DrawDailyReport() {
  const DaysState& d = game.days;
  const ShellState& s = game.shell;
  const int step = d.reportStep;
  if (step == 0) return 0;

  SetBlendMode(1, 128);
  DrawBox(0, 0, 799, 599, MakeColor(0, 0, 0), 1);
  SetBlendMode(0, 0);

  const StageRow& stage = RunningStage();
  const Color white = MakeColor(255, 255, 255);
  const int font = s.fontGame18;
  if (step >= 1) {
    DrawTextWithFont(64, 32, white, font, "%s", SJ("けっかほうこく"));
    DrawTextWithFont(64, 64, white, font, SJ("本日の売上  :%6d円"), d.questSales);
  }
  if (step >= 2) {
    const int64_t missing = static_cast<int64_t>(stage.salesTarget) - d.questSales;
    DrawTextWithFont(64, 96, white, font, SJ("目標まであと:%6d円"), missing < 0 ? 0 : SaturateToInt32(static_cast<double>(missing)));
  }
  if (step >= 3)
    DrawTextWithFont(64, 128, white, font, SJ("クエスト終了まであと:%d日"),
                     stage.questDayLimit - stage.questDay);
  if (step >= 4) {
    DrawTextWithFont(64, 160, white, font, "%s", SJ("納品状況:"));
    for (int i = 0; i < 4; ++i) {
      int kind = stage.deliveryKind[i];
      if (kind >= 0 && kind < 64) DrawImageRotated(162 + 100 * i, 168, 0.8, 0, s.imgItems[kind], 1, 0);
    }
    // The counts are padded so that each slot's pair falls under its own
    // picture on the one line.
    static const char* const kColumns[4] = {
        "           %2d/%2d                                 ",
        "                     %2d/%2d                      ",
        "                               %2d/%2d           ",
        "                                         %2d/%2d",
    };
    for (int i = 0; i < 4; ++i)
      if (stage.deliveryKind[i] != -1)
        DrawTextWithFont(64, 160, white, font, kColumns[i], d.delivered[i], stage.deliveryNeed[i]);
  }
  return 0;
}
