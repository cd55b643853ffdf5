#include "menu/shop_page.h"

#include <string>
#include <vector>

#include "core/tables/data_tables.h"
#include "page_test_support.h"
#include "platform/sjis.h"

namespace {

struct Offer {
  std::string name;
  int price, kind, target, last, rank, condition;
};

// The shop file of `offers` (row k is offer k) on the game's disk; start-up
// makes every written row available.
class ShopPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    game.days.money = 100000;
    game.menu.shopPageFresh = 1;
    game.floor.pots[0].placed = 1;
  }

  void WriteShop(const std::vector<Offer>& offers) {
    std::string file;
    for (const Offer& o : offers) {
      file += o.name + "," + std::to_string(o.price) + "," + std::to_string(o.kind) + "," +
              std::to_string(o.target) + "," + std::to_string(o.last) + "," +
              std::to_string(o.rank) + "," + std::to_string(o.condition) + ",about " + o.name +
              ",,,,,,,\n";
    }
    Write("shop0.txt", file);
    for (size_t k = 0; k < offers.size(); ++k) game.menu.shopRows[k].available = 1;
  }
  // Opens tab `tab` as the top page does.
  void Open(int tab) {
    LoadShop(tab);
    fake->soundLog.clear();
  }

  void Frame(Keys k = {}) { RunFrame(UpdateShopPage, k); }
  // Decide on the cursor's offer, then the dialog answered.
  void Answer(bool yes) {
    Frame({.decide = 2});
    ASSERT_EQ(game.menu.confirmState, 2);
    game.menu.confirmState = yes ? 1 : 2;
    game.menu.confirmDone = 1;
    fake->soundLog.clear();
    ClearMessage();
    Frame();
  }
  void Buy() { Answer(true); }

  // Names of the offers listed, in order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const ShopRow& row : game.menu.shopList)
      if (row.available == 1) names.push_back(row.name);
    return names;
  }
};

std::vector<Offer> TenSkills() {
  std::vector<Offer> offers;
  for (int i = 0; i < 10; ++i) offers.push_back({"Skill " + std::to_string(i), 100, 1, i, 0, 0, 0});
  return offers;
}

TEST_F(ShopPageTest, HoldingDownWalksTheTenOffersAndStopsOnTheLast) {
  WriteShop(TenSkills());
  Open(1);
  MenuState& m = game.menu;
  struct Step {
    int heldUpTo;  // frames Down has been held
    int cursor, listTop;
  };
  // Moves on frames 1, 13, 25, ...; the window scrolls once the cursor
  // passes its eighth row.
  const Step steps[] = {{1, 1, 0}, {12, 1, 0}, {13, 2, 0}, {73, 7, 0},
                        {85, 8, 1}, {97, 9, 2}, {300, 9, 2}};
  int frame = 0;
  for (const Step& step : steps) {
    while (frame < step.heldUpTo) Frame({.down = ++frame});
    SCOPED_TRACE(step.heldUpTo);
    EXPECT_EQ(m.shopCursor, step.cursor);
    EXPECT_EQ(m.listTop, step.listTop);
  }
  EXPECT_EQ(Played(), std::vector<std::string>(9, "sound/cursor.mp3"));

  // Up walks back; the window follows once the cursor reaches its top row.
  const Step back[] = {{1, 8, 2}, {61, 3, 2}, {73, 2, 2}, {85, 1, 1}, {97, 0, 0}, {300, 0, 0}};
  frame = 0;
  for (const Step& step : back) {
    while (frame < step.heldUpTo) Frame({.up = ++frame});
    SCOPED_TRACE(step.heldUpTo);
    EXPECT_EQ(m.shopCursor, step.cursor);
    EXPECT_EQ(m.listTop, step.listTop);
  }
}

TEST_F(ShopPageTest, BuyingTheOnlyOfferLeavesAnEmptyListWhereOnlyCancelActs) {
  WriteShop({{"Pot", 2000, 2, 0, 0, 0, 0}});
  Open(2);
  Buy();
  MenuState& m = game.menu;
  EXPECT_EQ(game.days.money, 98000);
  EXPECT_EQ(game.floor.pots[1].placed, 1);
  EXPECT_EQ(m.shopRows[0].available, 0);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(m.shopCursor, 0);
  EXPECT_EQ(Played(), std::vector<std::string>{"sound/coin06.mp3"});

  fake->soundLog.clear();
  Frame({.decide = 2});
  Frame({.down = 1});
  Frame({.up = 1});
  EXPECT_EQ(m.confirmState, 0);
  EXPECT_EQ(m.shopCursor, 0);
  EXPECT_TRUE(Played().empty());

  m.shopCursor = 0;
  Frame({.cancel = 1});
  EXPECT_EQ(m.shopCursor, 0);
  EXPECT_EQ(m.listTop, 0);
  EXPECT_EQ(m.slideActive, 1);
  EXPECT_EQ(m.slideOffset, -760);
}

TEST_F(ShopPageTest, CancelLeavesForTheTopPageAndForgetsTheCursor) {
  WriteShop(TenSkills());
  Open(1);
  MenuState& m = game.menu;
  m.shopCursor = 9;
  m.listTop = 2;
  Frame({.cancel = 1});
  EXPECT_EQ(m.slideActive, 1);
  EXPECT_EQ(m.slideOffset, -760);
  EXPECT_EQ(m.shopCursor, 0);
  EXPECT_EQ(m.listTop, 0);

  // Not while the dialog is open: there Cancel answers No.
  m.slideActive = 0;
  m.confirmState = 1;
  Frame({.cancel = 1});
  EXPECT_EQ(m.slideActive, 0);
}

TEST_F(ShopPageTest, PotsArePlacedInTurnAndEachOpensTheNextOffer) {
  WriteShop({{"Pot 3", 4000, 2, 0, 0, 0, 1}, {"Pot 4", 6000, 2, 0, 0, 0, 2}});
  Pot* pots = game.floor.pots;
  pots[1].placed = 1;
  Open(2);
  EXPECT_EQ(Listed(), std::vector<std::string>{"Pot 3"});
  Buy();
  EXPECT_EQ(pots[2].placed, 1);
  EXPECT_EQ(pots[3].placed, 0);
  EXPECT_EQ(Listed(), std::vector<std::string>{"Pot 4"});
  Buy();
  EXPECT_EQ(pots[3].placed, 1);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(game.days.money, 90000);
}

TEST_F(ShopPageTest, TheFeederLevelChainsItsOffers) {
  WriteShop({{"Feeder I", 3000, 2, 1, 0, 0, 0},
             {"Feeder II", 6000, 2, 1, 0, 0, 3},
             {"Feeder III", 10000, 2, 1, 0, 0, 4}});
  Open(2);
  const struct {
    int level;
    std::vector<std::string> listed;
  } expected[] = {{1, {"Feeder II"}}, {2, {"Feeder III"}}, {3, {}}};
  EXPECT_EQ(Listed(), std::vector<std::string>{"Feeder I"});
  for (const auto& e : expected) {
    Buy();
    SCOPED_TRACE(e.level);
    EXPECT_EQ(game.menu.facilityLevel, e.level);
    EXPECT_EQ(Listed(), e.listed);
  }
}

TEST_F(ShopPageTest, ControlUnitsArePlacedAndGiveOneMoreAdjustmentADay) {
  WriteShop({{"Units", 3000, 2, 2, 0, 0, 0}, {"Units II", 4000, 2, 2, 0, 0, 5},
             {"Units III", 6000, 2, 2, 0, 0, 6}});
  FloorState& f = game.floor;
  f.controllerUsesPerDay = 1;
  f.controllerUsesLeft = 0;
  f.controllerTimer[0] = 100;
  f.controllerTimer[1] = 5;
  Open(2);
  for (int bought = 1; bought <= 3; ++bought) {
    Buy();
    SCOPED_TRACE(bought);
    EXPECT_EQ(f.controllerPurchases, bought);
    EXPECT_EQ(f.controllerUsesPerDay, 1 + bought);
    EXPECT_EQ(f.controllerUsesLeft, 1 + bought);
    EXPECT_EQ(f.controllers[0].placed, 1);
    EXPECT_EQ(f.controllers[1].placed, 1);
    EXPECT_EQ(f.controllerTimer[0], -1);
    EXPECT_EQ(f.controllerTimer[1], -1);
  }
  EXPECT_TRUE(Listed().empty());
}

TEST_F(ShopPageTest, MoneyPaysUpToTheLastCoinAndNeverBelow) {
  const struct {
    int money;
    bool bought;
    int moneyAfter;
    const char* missing;  // the refusal's second line
  } cases[] = {{2000, true, 0, ""},
               {1999, false, 1999, "（あと 1円）"},
               {0, false, 0, "（あと 2000円）"},
               {-50, false, -50, "（あと 2050円）"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    game.menu.shopRows[0] = ShopRow{};
    WriteShop({{"Skill", 2000, 1, 7, 0, 0, 0}});
    game.menu.skillOwned[7] = 0;
    game.days.money = c.money;
    Open(1);
    Buy();
    EXPECT_EQ(game.days.money, c.moneyAfter);
    EXPECT_EQ(game.menu.skillOwned[7], c.bought ? 1 : 0);
    EXPECT_EQ(Listed().size(), c.bought ? 0u : 1u);
    EXPECT_EQ(Played(), std::vector<std::string>{c.bought ? "sound/coin06.mp3" : "sound/no.mp3"});
    EXPECT_EQ(game.menu.confirmState, 0);
    EXPECT_EQ(game.menu.confirmDone, 0);
    ExpectShown(c.bought ? std::vector<int>{} : std::vector<int>{31});
    EXPECT_EQ(Utf8Of(game.shell.messageLines[1]), c.missing);
  }
}

TEST_F(ShopPageTest, ARecipeBatchIsLearntAndRaisesTheTierOfItsLastProduct) {
  const struct {
    int product, tier;
  } cases[] = {{16, 0}, {27, 0}, {28, 1}, {37, 1}, {38, 2}, {39, 1}, {51, 1},
               {52, 2}, {55, 2}, {56, 1}, {63, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    MenuState& m = game.menu;
    for (RecipeRow& row : m.recipeRows) row.known = 0;
    m.recipeRows[24].product = c.product;
    m.orderWeights[0] = 3;
    m.orderWeights[1] = m.orderWeights[2] = 0;
    m.shopRows[0] = ShopRow{};
    WriteShop({{"Batch", 500, 0, 20, 24, 0, 0}});
    Open(0);
    Buy();
    for (int r = 18; r <= 26; ++r) EXPECT_EQ(m.recipeRows[r].known, r >= 20 && r <= 24) << r;
    for (int t = 0; t < 3; ++t) EXPECT_EQ(m.orderWeights[t], (t == 0 ? 3 : 0) + (t == c.tier)) << t;
  }
}

TEST_F(ShopPageTest, DecideAsksFirstAndNoBuysNothing) {
  WriteShop(TenSkills());
  Open(1);
  MenuState& m = game.menu;
  m.menuLatch = 1;
  Frame({.decide = 1});
  EXPECT_EQ(m.confirmState, 0);
  m.shopCursor = 4;
  Frame({.decide = 2});
  EXPECT_EQ(m.confirmState, 2);
  // The question: its first line names the offer and its price, the
  // assistant's own rows 13 and 14 follow.
  EXPECT_EQ(Utf8Of(game.shell.messageLines[0]), "「Skill 4」　100円");
  ExpectShown((std::vector<int>{13, 14}));
  // The cursor keeps still while the dialog is open.
  Frame({.down = 1});
  EXPECT_EQ(m.shopCursor, 4);

  m.confirmDone = 1;  // answered No
  fake->soundLog.clear();
  Frame();
  EXPECT_EQ(m.menuLatch, 0);
  EXPECT_EQ(m.confirmState, 0);
  EXPECT_EQ(m.confirmDone, 0);
  EXPECT_EQ(game.days.money, 100000);
  EXPECT_EQ(Listed().size(), 10u);
  EXPECT_TRUE(Played().empty());
}

// A cursor the list no longer holds, or a window that shows none of the list
// (set from outside, or left by another page), is brought back; a window
// that shows part of the list stays; an offer whose target lies outside its
// table writes nowhere.
TEST_F(ShopPageTest, NoCursorWindowOrOfferReachesOutsideTheList) {
  WriteShop({{"A", 100, 1, 1, 0, 0, 0}, {"B", 100, 1, 2, 0, 0, 0}});
  Open(1);
  MenuState& m = game.menu;
  const struct {
    int cursor, listTop, cursorAfter, listTopAfter, afterDown;
  } cases[] = {{0, 2, 0, 0, 1},       {1, 6, 1, 0, 1},  {60, 0, 54, 0, 54},
               {-3, -1, 0, 0, 1},     {1, 0, 1, 0, 1},  {1, 1, 1, 1, 1},
               {20, 13, 20, 13, 20}};  // left by a held key in a longer tab
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    m.shopCursor = c.cursor;
    m.listTop = c.listTop;
    Frame();
    EXPECT_EQ(m.shopCursor, c.cursorAfter);
    EXPECT_EQ(m.listTop, c.listTopAfter);
    Frame({.down = 1});  // slots 2 and 55 hold nothing
    EXPECT_EQ(m.shopCursor, c.afterDown);
  }

  // Offers in the list that reach outside their tables (a list made before
  // the file changed): money is paid, nothing outside is written.
  m.shopCursor = 0;
  m.listTop = 0;
  const int32_t before[3] = {m.skillOwned[62], m.skillOwned[63], game.days.money};
  ShopRow& stale = m.shopList[0];
  stale.kind = 1;
  stale.target = 64;
  stale.sourceIndex = 128;
  stale.price = 100;
  Buy();
  EXPECT_EQ(m.skillOwned[62], before[0]);
  EXPECT_EQ(m.skillOwned[63], before[1]);
  EXPECT_EQ(game.days.money, before[2] - 100);

  Open(1);
  m.shopList[0].kind = 0;
  m.shopList[0].target = 60;
  m.shopList[0].targetLast = 70;
  m.shopList[0].sourceIndex = -1;
  Buy();
  for (int r = 60; r < 64; ++r) EXPECT_EQ(m.recipeRows[r].known, 1) << r;
  EXPECT_EQ(m.orderWeights[0] + m.orderWeights[1] + m.orderWeights[2], 0);

  // An empty list takes no Decide, wherever the cursor stood.
  for (ShopRow& row : m.shopList) row = ShopRow{};
  m.shopCursor = 3;
  Frame({.decide = 2});
  EXPECT_EQ(m.confirmState, 0);
}

TEST_F(ShopPageTest, TheListShowsEightOffersFromTheWindowTopWithTheArrowOnTheCursor) {
  WriteShop(TenSkills());
  Open(1);
  MenuState& m = game.menu;
  m.listTop = 1;
  m.shopCursor = 3;
  m.pageOffset = 40;
  DrawShopPage();
  const int rowY[8] = {108, 131, 154, 178, 201, 225, 248, 271};
  std::vector<DrawCall> texts;
  for (const DrawCall& d : fake->draws)
    if (d.kind == DrawCall::TEXT && d.y < 300) texts.push_back(d);  // the rows, not the foot
  ASSERT_EQ(texts.size(), 9u);
  int name = 0;
  for (const DrawCall& d : texts) {
    EXPECT_EQ(d.color, MakeColor(0, 0, 0));
    EXPECT_EQ(d.font, game.shell.fontGame18);
    if (Utf8Of(d.text) == "→") {
      EXPECT_EQ(d.x, 148);
      EXPECT_EQ(d.y, 154);
      continue;
    }
    SCOPED_TRACE(name);
    EXPECT_EQ(d.text, "Skill " + std::to_string(name + 1));
    EXPECT_EQ(d.x, 164);
    EXPECT_EQ(d.y, rowY[name]);
    ++name;
  }

  // An empty list shows only the arrow (and the money at the foot).
  for (ShopRow& row : m.shopList) row = ShopRow{};
  m.listTop = 0;
  m.shopCursor = 0;
  m.pageOffset = 0;
  fake->draws.clear();
  DrawShopPage();
  ASSERT_EQ(fake->draws.size(), 3u);
  EXPECT_EQ(Utf8Of(fake->draws[0].text), "→");
  EXPECT_EQ(fake->draws[0].x, 108);
  EXPECT_EQ(fake->draws[0].y, 108);
}

// Below the list: the price of the offer under the cursor, in red when the
// money does not reach it, and the money in hand; the figures end at the
// same x, the labels start under the names, and both move with the page.
TEST_F(ShopPageTest, TheFootShowsThePriceUnderTheCursorAndTheMoneyInHand) {
  WriteShop({{"Cheap", 900, 1, 1, 0, 0, 0}, {"Dear", 12000, 1, 2, 0, 0, 0}});
  Open(1);
  MenuState& m = game.menu;
  game.days.money = 5000;
  const int font = game.shell.fontGame18;
  struct Case {
    int cursor, pageOffset;
    std::vector<std::string> texts;  // "label x,y #colour" of the foot's draws
  };
  auto at = [&](const std::string& text, int right, int y, const char* colour) {
    const int x = right - GetTextWidth(font, Utf8ToShiftJis(text).c_str());
    return text + " " + std::to_string(x) + "," + std::to_string(y) + " " + colour;
  };
  const Case cases[] = {
      {0, 0, {"ねだん 124,342 #000000", at("900円", 336, 342, "#000000"),
              "所持金 124,366 #000000", at("5000円", 336, 366, "#000000")}},
      {1, 40, {"ねだん 164,342 #000000", at("12000円", 376, 342, "#d02020"),
               "所持金 164,366 #000000", at("5000円", 376, 366, "#000000")}},
      // The cursor on an empty slot: no price to show.
      {2, 0, {"所持金 124,366 #000000", at("5000円", 336, 366, "#000000")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    m.shopCursor = c.cursor;
    m.pageOffset = c.pageOffset;
    fake->draws.clear();
    DrawShopPage();
    std::vector<std::string> foot;
    char colour[16];
    for (const DrawCall& d : fake->draws) {
      if (d.kind != DrawCall::TEXT || d.y < 300) continue;
      EXPECT_EQ(d.font, font);
      std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(d.color));
      foot.push_back(Utf8Of(d.text) + " " + std::to_string(d.x) + "," + std::to_string(d.y) + " " + colour);
    }
    EXPECT_EQ(foot, c.texts);
  }
}

}  // namespace
