/*
 * Tests DrawStatusBar against the recording fake backend. The fixture fills in one running quest's
 * stage row, the day's figures and the NP. Each test changes a field, calls DrawStatusBar and
 * reads the recorded draw calls back. Texts() reduces the text calls to position, UTF-8 text and
 * colour, so whole lines compare as values. The tests cover the grey strip, the money sign byte,
 * how fields push each other along, the sales colour, the deliveries label, the event modes and a
 * missing quest.
 */
#include "floor/status_bar.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_support.h"

namespace {

// The two colours the bar's texts are expected in: white normally, and blue for a reached sales
// target or met deliveries.
const Color kWhite = 0xFFFFFF, kBlue = 0x0000FF;

struct Text {
  int x, y;
  std::string text;  // UTF-8, with the byte 0x5C kept as it is
  Color color;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of Text and lets std::count look
  // for one exact label.
  bool operator==(const Text&) const = default;
};

// Printing lets a failed comparison show position, text and colour, with the colour in hex.
// std::dec restores decimal so later output is not printed in hex.
std::ostream& operator<<(std::ostream& out, const Text& t) {
  return out << "(" << t.x << ", " << t.y << ") \"" << t.text << "\" " << std::hex << t.color << std::dec;
}

// Quest 3 "はじまり", day 2 of 5, at 9:05 with 1234 of 5000 sold, 15000 in
// hand, 42 NP, popularity 50, one delivery of item 40 still short.
class StatusBarTest : public ::testing::Test {
 protected:
  // Handle 7 is only a number the fake records; the first test checks that every text call carries
  // it.
  void SetUp() override {
    fake = &FreshGameOnFake();
    game.shell.fontGame18 = 7;
    DaysState& d = game.days;
    d.questNumber = 3;
    StageRow& st = d.stages[3];
    std::strcpy(st.title, SJ("はじまり"));
    st.salesTarget = 5000;
    st.questDay = 2;
    st.questDayLimit = 5;
    // Every delivery slot is unused (-1) except slot 1, which needs 3 and has 2, so by default the
    // deliveries label is not drawn.
    for (int i = 0; i < 4; ++i) st.deliveryKind[i] = -1;
    st.deliveryKind[1] = 40;
    st.deliveryNeed[1] = 3;
    d.delivered[1] = 2;
    d.questSales = 1234;
    d.money = 15000;
    d.hour = 9;
    d.minute = 5;
    d.popularity = 50;
    game.floor.np = 42;
  }
  // Only TEXT calls are kept, in draw order. The tests index this list (1 is the sales, 3 the
  // money, 4 the day, 5 the popularity), so those indexes depend on the order DrawStatusBar draws
  // in.
  std::vector<Text> Texts() const {
    std::vector<Text> out;
    for (const DrawCall& d : fake->draws)
      if (d.kind == DrawCall::TEXT) out.push_back({d.x, d.y, Utf8Of(d.text), d.color});
    return out;
  }
  RecordingBackend* fake = nullptr;
};

TEST_F(StatusBarTest, TheFiguresOverAGreyStrip) {
  DrawStatusBar();
  ASSERT_FALSE(fake->draws.empty());
  const DrawCall& strip = fake->draws[0];
  EXPECT_EQ(strip.kind, DrawCall::BOX);
  EXPECT_EQ(strip.x, 0);
  EXPECT_EQ(strip.y, 0);
  EXPECT_EQ(strip.x2, 639);
  EXPECT_EQ(strip.y2, 39);
  EXPECT_EQ(strip.color, 0x808080u);
  EXPECT_TRUE(strip.filled);
  EXPECT_EQ(strip.blendMode, 3);
  EXPECT_EQ(strip.blendParam, 255);

  // The order is the draw order, not the screen layout: the title, the sales, the time and NP
  // line, then the top line's money, day and popularity.
  const std::vector<Text> expected = {
      {0, 0, "第3話:はじまり", kWhite},
      {0, 16, "このクエストでの売上 1234\\", kWhite},
      {352, 16, "現在時刻  9:05      NP   42P", kWhite},
      {320, 0, "所持金15000\\", kWhite},
      {464, 0, "2/5日目", kWhite},
      {544, 0, "人気度: 50", kWhite},
  };
  EXPECT_EQ(Texts(), expected);
  for (const DrawCall& d : fake->draws) {
    if (d.kind != DrawCall::TEXT) continue;
    EXPECT_EQ(d.font, 7);
    EXPECT_EQ(d.blendMode, 0);
  }
}

TEST_F(StatusBarTest, TheTwoMoneyFiguresEndInTheByte5C) {
  DrawStatusBar();
  int found = 0;
  for (const DrawCall& d : fake->draws) {
    // The two money texts are found by their places: the sales at (0, 16) and the money in hand at
    // (320, 0).
    const bool money = (d.x == 0 && d.y == 16) || (d.x == 320 && d.y == 0);
    if (d.kind != DrawCall::TEXT || !money) continue;
    ASSERT_FALSE(d.text.empty());
    EXPECT_EQ(static_cast<unsigned char>(d.text.back()), 0x5C);
    ++found;
  }
  EXPECT_EQ(found, 2);
}

// The top line's fields keep their places until one grows into the next;
// then the next starts a space (half of 18 px here) after it.
TEST_F(StatusBarTest, AFieldThatGrowsPushesTheNextAlong) {
  // A font made through CreateFontToHandle so that text widths are measured; handle 7 alone would
  // not give the positions this test checks.
  game.shell.fontGame18 = CreateFontToHandle("status", 18, 0, 0, 0, 0, 0, -1, 0);
  struct Case {
    int money;
    int dayX, popularityX;
  };
  // 所持金 is 54 px and each digit and the yen sign 9: nine digits end
  // the money at 464, so the day starts at 473 and, 63 px and a space
  // later, the popularity at 545.
  for (const Case& c : {Case{15000, 464, 544}, Case{99999999, 464, 544}, Case{123456789, 473, 545}}) {
    SCOPED_TRACE(c.money);
    fake->draws.clear();
    game.days.money = c.money;
    DrawStatusBar();
    const std::vector<Text> texts = Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[3].x, 320);
    EXPECT_EQ(texts[4].x, c.dayX) << texts[4];
    EXPECT_EQ(texts[5].x, c.popularityX) << texts[5];
  }
}

TEST_F(StatusBarTest, TheSalesTurnBlueAtTheTarget) {
  struct Case {
    int sales;
    Color color;
  };
  // 4999 stays white and 5000 turns blue, so reaching the target exactly is enough.
  for (const Case& c : {Case{4999, kWhite}, Case{5000, kBlue}, Case{7000, kBlue}}) {
    SCOPED_TRACE(c.sales);
    fake->draws.clear();
    game.days.questSales = c.sales;
    DrawStatusBar();
    EXPECT_EQ(Texts()[1].color, c.color);
  }
}

TEST_F(StatusBarTest, DeliveriesMetWhenEverySlotInUseHasEnough) {
  struct Case {
    const char* what;
    int kind1, delivered1, kind3, need3;
    bool met;
  };
  // In the last case slot 3 needs 1 while delivered[3] is left at 0 by the fixture, so that slot
  // is short. With no slot in use, the deliveries count as met.
  const Case cases[] = {
      {"one short", 40, 2, -1, 0, false},
      {"exactly enough", 40, 3, -1, 0, true},
      {"more than enough", 40, 4, -1, 0, true},
      {"no slot in use", -1, 0, -1, 0, true},
      {"a second slot short", 40, 3, 52, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake->draws.clear();
    StageRow& st = game.days.stages[3];
    st.deliveryKind[1] = c.kind1;
    game.days.delivered[1] = c.delivered1;
    st.deliveryKind[3] = c.kind3;
    st.deliveryNeed[3] = c.need3;
    DrawStatusBar();
    std::vector<Text> texts = Texts();
    // The label is drawn in blue at (256, 16), and only when every slot in use is met.
    const Text label{256, 16, "納品達成！", kBlue};
    EXPECT_EQ(std::count(texts.begin(), texts.end(), label), c.met ? 1 : 0);
  }
}

TEST_F(StatusBarTest, AFullScreenStoryHidesTheBar) {
  // eventMode 2 draws nothing at all, while eventMode 1 still draws the bar.
  game.days.eventMode = 2;
  DrawStatusBar();
  EXPECT_TRUE(fake->draws.empty());
  game.days.eventMode = 1;
  DrawStatusBar();
  EXPECT_FALSE(fake->draws.empty());
}

TEST_F(StatusBarTest, NoRunningQuestReadsNoStageRow) {
  // With questNumber -1 the title has no stage title and the day reads 0/0, so no stage row's
  // values appear.
  game.days.questNumber = -1;
  DrawStatusBar();
  std::vector<Text> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "第-1話:");
  EXPECT_EQ(texts[4].text, "0/0日目");
}

}  // namespace
