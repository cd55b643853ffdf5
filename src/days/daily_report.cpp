#include "days/daily_report.h"

#include "core/game.h"
#include "core/key_prompt.h"
#include "core/saturate.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

namespace {

const StageRow& RunningStage() {
  static const StageRow none{};
  int q = game.days.questNumber;
  return q >= 0 && q < 20 ? game.days.stages[q] : none;
}

// The report's lines start below the status bar (40 pixels high), one
// every 32 pixels.
constexpr int REPORT_TOP = 48;
constexpr int LINE_STEP = 32;
// The deliveries' line: each slot's picture, shrunk to 0.8, then its count
// right of it, so that the four slots stand side by side on the line.
constexpr int DELIVERY_LINE_Y = REPORT_TOP + 4 * LINE_STEP;
constexpr int SLOT_PICTURE_X = 162;  // centre of slot 0's picture
constexpr int SLOT_STEP = 100;
constexpr int COUNT_GAP = 16;  // from a picture's centre to its count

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
    DrawTextWithFont(64, REPORT_TOP, white, font, "%s", SJ("けっかほうこく"));
    DrawTextWithFont(64, REPORT_TOP + LINE_STEP, white, font, SJ("本日の売上  :%6d円"), d.questSales);
  }
  if (step >= 2) {
    const int64_t missing = static_cast<int64_t>(stage.salesTarget) - d.questSales;
    DrawTextWithFont(64, REPORT_TOP + 2 * LINE_STEP, white, font, SJ("目標まであと:%6d円"),
                     missing < 0 ? 0 : SaturateToInt32(static_cast<double>(missing)));
  }
  if (step >= 3)
    DrawTextWithFont(64, REPORT_TOP + 3 * LINE_STEP, white, font, SJ("クエスト終了まであと:%d日"),
                     stage.questDayLimit - stage.questDay);
  if (step >= 4) {
    DrawTextWithFont(64, DELIVERY_LINE_Y, white, font, "%s", SJ("納品状況:"));
    // The picture's centre sits on the middle of the text line.
    const int pictureY = DELIVERY_LINE_Y + 8;
    for (int i = 0; i < 4; ++i) {
      int kind = stage.deliveryKind[i];
      if (kind >= 0 && kind < 64)
        DrawImageRotated(SLOT_PICTURE_X + SLOT_STEP * i, pictureY, 0.8, 0, s.imgItems[kind], 1, 0);
    }
    for (int i = 0; i < 4; ++i)
      if (stage.deliveryKind[i] != -1)
        DrawTextWithFont(SLOT_PICTURE_X + SLOT_STEP * i + COUNT_GAP, DELIVERY_LINE_Y, white, font,
                         "%2d/%2d", d.delivered[i], stage.deliveryNeed[i]);
  }
  return 0;
}

int DrawDayEndPrompt() {
  const DaysState& d = game.days;
  if (game.shell.sceneState != 1 || d.questNumber < 0 || d.hour < 17) return 0;
  // After the fifth press the day is judged and the screen fades: no key
  // acts any more. A story over the floor has its own keys.
  if (d.reportStep >= 5 || game.shell.fadeActive != 0 || d.eventMode != 0) return 0;
  const char* action = d.reportStep >= 4 ? SJ("一日をおえる") : SJ("つぎへ");
  // From the first page on, the report dims the message box too.
  DrawKeyPrompt({{BUTTON_DECIDE, action}}, d.reportStep == 0 ? PromptInkOnPaper() : PromptInkOnDark());
  return 0;
}
