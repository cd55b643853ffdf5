/*
 * Checks the end-of-day report, drawn page by page as reportStep rises, and the corner prompt that
 * names the key for the next page, all through draw calls recorded by the fake backend. The
 * fixture sets up quest 3 on day 2 of 5 with 1234 of 5000 sold and two delivery slots; tests
 * change those figures, set the step and call the draw function. Texts and item pictures are
 * pulled from the recorded calls in draw order, and the layout tests load the game's fonts so that
 * text widths are real.
 */
#include "days/daily_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/assets.h"
#include "core/key_prompt.h"
#include "test_support.h"

namespace {

const Color kWhite = 0xFFFFFF;

// Quest 3, day 2 of 5: 1234 of 5000 sold; deliveries of items 40 and 52,
// 2 of 5 and 0 of 3 handed in.
class DailyReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadPictures();
    // A known font handle lets the line checks below confirm that report text uses fontGame18.
    game.shell.fontGame18 = 7;
    DaysState& d = game.days;
    d.questNumber = 3;
    d.questSales = 1234;
    StageRow& st = d.stages[3];
    st.salesTarget = 5000;
    st.questDay = 2;
    st.questDayLimit = 5;
    // -1 marks a slot without a delivery. Only slots 0 and 1 are filled, and only slot 0 has a
    // count handed in.
    for (int i = 0; i < 4; ++i) st.deliveryKind[i] = -1;
    st.deliveryKind[0] = 40;
    st.deliveryNeed[0] = 5;
    st.deliveryKind[1] = 52;
    st.deliveryNeed[1] = 3;
    d.delivered[0] = 2;
  }
  // Collects the text draws in recorded order, converted to UTF-8 to compare with literals.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawCall& d : fake->draws)
      if (d.kind == DrawCall::TEXT) out.push_back(Utf8Of(d.text));
    return out;
  }
  std::vector<DrawCall> Items() const { return fake->DrawsOf("picture/item.png"); }

  RecordingBackend* fake = nullptr;
};

TEST_F(DailyReportTest, NothingIsDrawnBeforeTheFirstPage) {
  game.days.reportStep = 0;
  DrawDailyReport();
  EXPECT_TRUE(fake->draws.empty());
}

TEST_F(DailyReportTest, EachPageAddsItsLinesOverTheDimmedFloor) {
  const std::vector<std::string> lines = {
      "けっかほうこく",
      "本日の売上  :  1234円",
      "目標まであと:  3766円",
      "クエスト終了まであと:3日",
      "納品状況:",
  };
  // Lines visible per step: step 1 shows the heading and sales, each later step adds one more, and
  // step 4 shows all five; index 0 is unused. The missing figure is 5000 − 1234 = 3766 and the
  // days left are 5 − 2 = 3.
  const size_t shown[] = {0, 2, 3, 4, 5};
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    fake->draws.clear();
    game.days.reportStep = step;
    DrawDailyReport();
    ASSERT_FALSE(fake->draws.empty());
    // The first call dims the whole 800 × 600 screen with black at blend 128 before any line.
    const DrawCall& dim = fake->draws[0];
    EXPECT_EQ(dim.kind, DrawCall::BOX);
    EXPECT_EQ(dim.x, 0);
    EXPECT_EQ(dim.y, 0);
    EXPECT_EQ(dim.x2, 799);
    EXPECT_EQ(dim.y2, 599);
    EXPECT_EQ(dim.color, 0u);
    EXPECT_TRUE(dim.filled);
    EXPECT_EQ(dim.blendMode, 1);
    EXPECT_EQ(dim.blendParam, 128);

    std::vector<std::string> texts = Texts();
    // Texts are cut to the visible count, since step 4 also draws the delivery counts after the
    // lines.
    texts.resize(std::min(texts.size(), shown[step]));
    EXPECT_EQ(texts, std::vector<std::string>(lines.begin(), lines.begin() + shown[step]));
    // One line every 32 pixels from below the status bar.
    int y = 48;
    for (const DrawCall& d : fake->draws) {
      // Only the lines sit at x 64; the counts are drawn elsewhere and are skipped.
      if (d.kind != DrawCall::TEXT || d.x != 64) continue;
      EXPECT_EQ(d.y, y);
      EXPECT_EQ(d.color, kWhite);
      EXPECT_EQ(d.font, 7);
      EXPECT_EQ(d.blendMode, 0);
      y += 32;
    }
    // Item pictures appear only from step 4 on.
    EXPECT_EQ(Items().empty(), step < 4);
  }
}

TEST_F(DailyReportTest, TheFiguresNeverGoBelowZeroForTheTarget) {
  struct Case {
    const char* what;
    int sales, day;
    const char* missing;
    const char* daysLeft;
  };
  // The missing figure is target − sales but never below 0, in a right-aligned field. The days
  // left are questDayLimit − questDay, which is 0 on the last day.
  const Case cases[] = {
      {"sales above the target", 6200, 2, "目標まであと:     0円", "クエスト終了まであと:3日"},
      {"sales at the target", 5000, 2, "目標まであと:     0円", "クエスト終了まであと:3日"},
      {"the last day", 10, 5, "目標まであと:  4990円", "クエスト終了まであと:0日"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake->draws.clear();
    game.days.reportStep = 3;
    game.days.questSales = c.sales;
    game.days.stages[3].questDay = c.day;
    DrawDailyReport();
    std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], c.missing);
    EXPECT_EQ(texts[3], c.daysLeft);
  }
}

TEST_F(DailyReportTest, AQuestWithoutDeliveriesShowsOnlyTheHeading) {
  for (int i = 0; i < 4; ++i) game.days.stages[3].deliveryKind[i] = -1;
  game.days.reportStep = 4;
  DrawDailyReport();
  EXPECT_TRUE(Items().empty());
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts.back(), "納品状況:");
}

TEST_F(DailyReportTest, EachDeliverySlotHasItsPictureAndItsColumn) {
  StageRow& st = game.days.stages[3];
  const int kinds[4] = {40, 52, 61, 16};
  const int needs[4] = {5, 3, 12, 1};
  const int done[4] = {2, 0, 12, 1};
  for (int i = 0; i < 4; ++i) {
    st.deliveryKind[i] = kinds[i];
    st.deliveryNeed[i] = needs[i];
    game.days.delivered[i] = done[i];
  }
  game.days.reportStep = 5;  // the fifth press shows everything still
  DrawDailyReport();

  std::vector<DrawCall> items = Items();
  ASSERT_EQ(items.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].kind, DrawCall::IMAGE_ROTATED);
    EXPECT_EQ(items[i].tile, kinds[i]);
    // Slot i's picture is centred at x 162 + 100 × i, y 184, and its count starts 16 to the right
    // and 8 higher.
    EXPECT_EQ(items[i].x, 162 + 100 * i);
    EXPECT_EQ(items[i].y, 184);
    EXPECT_DOUBLE_EQ(items[i].scale, 0.8);
    EXPECT_TRUE(items[i].transparent);
    EXPECT_FALSE(items[i].mirror);
  }
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 9u);
  // Both numbers of a count are right-aligned in two places.
  EXPECT_EQ(texts[5], " 2/ 5");
  EXPECT_EQ(texts[6], " 0/ 3");
  EXPECT_EQ(texts[7], "12/12");
  EXPECT_EQ(texts[8], " 1/ 1");
  // Every pair lies on the heading's line, just right of its picture.
  int slot = 0;
  for (const DrawCall& d : fake->draws)
    if (d.kind == DrawCall::TEXT && Utf8Of(d.text).find('/') != std::string::npos) {
      EXPECT_EQ(d.x, 178 + 100 * slot++);
      EXPECT_EQ(d.y, 176);
    }

  // A slot not in use leaves its column and picture out.
  fake->draws.clear();
  st.deliveryKind[2] = -1;
  DrawDailyReport();
  EXPECT_EQ(Items().size(), 3u);
  // Making slot 2 unused drops exactly one picture and one count.
  EXPECT_EQ(Texts().size(), 8u);
}

// With the game's fonts, no two things of the last page overlap (the widest
// counts in every slot) and nothing reaches up into the status bar.
TEST_F(DailyReportTest, NothingOverlapsAndTheStatusBarStaysClear) {
  CreateFonts();
  StageRow& st = game.days.stages[3];
  for (int i = 0; i < 4; ++i) {
    st.deliveryKind[i] = 16 + i;
    st.deliveryNeed[i] = 99;
    game.days.delivered[i] = 99;
  }
  // Six-digit sales and 99/99 counts give the widest texts.
  game.days.questSales = 999999;
  game.days.reportStep = 4;
  DrawDailyReport();
  struct Box {
    std::string what;
    int x1, y1, x2, y2;  // x2, y2 just outside
  };
  std::vector<Box> boxes;
  for (const DrawCall& d : fake->draws) {
    if (d.kind == DrawCall::TEXT) {
      ASSERT_EQ(d.font, game.shell.fontGame18);
      // Text boxes run from the draw point across the text's width and 18 down. Rotated pictures
      // are treated as 32-pixel tiles, scaled and centred on the point: 32 × 0.8 / 2 = 12.8 rounds
      // to a half-width of 13.
      boxes.push_back({Utf8Of(d.text), d.x, d.y, d.x + GetTextWidth(d.font, d.text.c_str()), d.y + 18});
    } else if (d.kind == DrawCall::IMAGE_ROTATED) {
      const int half = static_cast<int>(32 * d.scale / 2 + 0.5);
      boxes.push_back({"item " + std::to_string(d.tile), d.x - half, d.y - half, d.x + half, d.y + half});
    }
  }
  // Thirteen boxes: five lines, four counts and four pictures.
  ASSERT_EQ(boxes.size(), 13u);
  for (size_t a = 0; a < boxes.size(); ++a) {
    EXPECT_GE(boxes[a].y1, 40) << boxes[a].what << " reaches the status bar";
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      const Box& p = boxes[a];
      const Box& q = boxes[b];
      const bool apart = p.x2 <= q.x1 || q.x2 <= p.x1 || p.y2 <= q.y1 || q.y2 <= p.y1;
      EXPECT_TRUE(apart) << p.what << " overlaps " << q.what;
    }
  }
}

// From 17:00 until the fifth press, the corner names the key that turns the
// page: on the message box's paper before the report, over the dimmed floor
// after; the last page's key ends the day. Nothing once the day is judged
// and fading, during a story, or away from a running quest's floor.
TEST_F(DailyReportTest, TheDayEndPromptNamesTheKeyUntilTheDayIsJudged) {
  CreateFonts();
  struct Case {
    const char* what;
    int scene, quest, hour, step, fade, event;
    const char* prompt;  // nullptr: none
    Color ink;
  };
  const Color paper = PromptInkOnPaper(), dark = PromptInkOnDark();
  // Step 0 at hour 17 draws in the paper ink, and pages 1 to 4 in the dark ink, with page 4
  // showing the end-of-day text. Step 5, a running fade, hour 16, event mode 2, quest −1 and scene
  // 2 each draw nothing.
  const Case cases[] = {
      {"closing time", 1, 3, 17, 0, 0, 0, "Z：つぎへ", paper},
      {"first page", 1, 3, 17, 1, 0, 0, "Z：つぎへ", dark},
      {"third page", 1, 3, 17, 3, 0, 0, "Z：つぎへ", dark},
      {"last page", 1, 3, 17, 4, 0, 0, "Z：一日をおえる", dark},
      {"judged", 1, 3, 17, 5, 0, 0, nullptr, 0},
      {"fading", 1, 3, 17, 4, 1, 0, nullptr, 0},
      {"before closing", 1, 3, 16, 0, 0, 0, nullptr, 0},
      {"a story over the floor", 1, 3, 17, 0, 0, 2, nullptr, 0},
      {"no quest", 1, -1, 17, 0, 0, 0, nullptr, 0},
      {"the menu", 2, 3, 17, 0, 0, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.shell.sceneState = c.scene;
    game.days.questNumber = c.quest;
    game.days.hour = c.hour;
    game.days.reportStep = c.step;
    game.shell.fadeActive = c.fade;
    game.days.eventMode = c.event;
    fake->draws.clear();
    DrawDayEndPrompt();
    if (!c.prompt) {
      EXPECT_TRUE(fake->draws.empty());
      continue;
    }
    ASSERT_EQ(fake->draws.size(), 1u);
    const DrawCall& d = fake->draws[0];
    EXPECT_EQ(Utf8Of(d.text), c.prompt);
    EXPECT_EQ(d.color, c.ink);
    EXPECT_EQ(d.font, game.shell.fontGame16);
    EXPECT_EQ(d.y, KEY_PROMPT_Y);
    // The prompt is right-aligned, ending exactly at KEY_PROMPT_RIGHT.
    EXPECT_EQ(d.x + GetTextWidth(d.font, d.text.c_str()), KEY_PROMPT_RIGHT);
  }
}

}  // namespace
