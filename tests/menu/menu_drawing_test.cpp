// Drawing the management menu: what is drawn, where, and in which order.
#include "menu/menu_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/key_prompt.h"
#include "floor/status_bar.h"
#include "platform/keys.h"
#include "platform/sjis.h"
#include "test_support.h"

namespace {


// Each test starts on the recording backend from a fresh game with pictures and fonts loaded,
// sceneState 2 and quest 2; the quest status tests read game.days.stages[2] because of that quest
// number.
class MenuDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadPictures();
    CreateFonts();
    game.shell.sceneState = 2;
    game.days.questNumber = 2;
    // These three message lines are what the text box draws at 34,452, 34,482 and 34,513 in the
    // expectations below; the third is empty but is still drawn.
    std::strcpy(game.shell.messageLines[0], "one");
    std::strcpy(game.shell.messageLines[1], "two");
    std::strcpy(game.shell.messageLines[2], "");
  }

  // What DrawMenu draws, without what the status bar adds at the end.
  std::vector<std::string> Menu() {
    // The status bar is drawn on its own first to learn how many draws it makes and what they are.
    // DrawMenu's last draws must then equal those, and they are cut off. For example, 5 status bar
    // draws out of 21 menu draws leave the first 16.
    fake->draws.clear();
    DrawStatusBar();
    const size_t statusBar = fake->draws.size();
    std::vector<std::string> bar;
    for (const DrawCall& d : fake->draws) bar.push_back(Describe(d));
    fake->draws.clear();
    DrawMenu();
    std::vector<std::string> all;
    for (const DrawCall& d : fake->draws) all.push_back(Describe(d));
    EXPECT_GE(all.size(), statusBar);
    // Compares the last statusBar menu draws with the lone status bar, which checks both its
    // content and that nothing is drawn after it.
    std::vector<std::string> tail(all.end() - statusBar, all.end());
    EXPECT_EQ(tail, bar) << "the status bar comes last";
    all.resize(all.size() - statusBar);
    return all;
  }
  // The draws of DrawMenu whose description starts with `prefix`.
  std::vector<std::string> MenuDraws(const std::string& prefix) {
    std::vector<std::string> out;
    // A d.rfind(prefix, 0) of 0 means d starts with prefix; filters are prefixes of the described
    // draw, e.g. "text 362," picks the text drawn at x 362.
    for (const std::string& d : Menu())
      if (d.rfind(prefix, 0) == 0) out.push_back(d);
    return out;
  }
  std::string Font(int handle) const { return "font" + std::to_string(handle); }
  std::string Text(int x, int y, int font, const std::string& text) const {
    char buf[256];
    // Matches the recording backend's description of a black text draw; positions, font handle and
    // text must match exactly for EXPECT_EQ to pass.
    std::snprintf(buf, sizeof buf, "text %d,%d font%d #000000 %s", x, y, font, text.c_str());
    return buf;
  }

  // Delegates to DescribePrompt so that prompt expectations follow the key prompt's own drawing
  // and the key names in force.
  std::string Prompt(const std::string& text) const { return DescribePrompt(text); }
  // The prompt the menu draws now, "" for none.
  std::string DrawnPrompt() {
    // The prompt is recognised as the text draw whose y is KEY_PROMPT_Y, found as ",Y " in its
    // description; it returns "" when no such draw exists.
    std::string found;
    for (const std::string& d : MenuDraws("text "))
      if (d.find("," + std::to_string(KEY_PROMPT_Y) + " ") != std::string::npos) {
        // A second draw at the prompt row fails the test, so two prompts on screen at once are
        // caught.
        EXPECT_TRUE(found.empty()) << "one prompt at a time";
        found = d;
      }
    return found;
  }

  // Shorthand for the menu state that the tests set before each draw.
  MenuState& M() { return game.menu; }
  RecordingBackend* fake = nullptr;
};

// With cursor 3, dialog state 1 and sub-choice 2, the order is: back picture, page picture, arrow
// at 150+30*3=240, yes/no window with circle frame 0, three-way window, its arrow at 232+20*2=272,
// labels 22 apart, assistant, text box, message lines and prompt.
TEST_F(MenuDrawingTest, TheTopPageWithItsWindowsIsDrawnInOrder) {
  M().menuCursor = 3;
  M().confirmState = 1;
  M().subChoice = 2;
  std::strcpy(M().subChoiceLabel[0], "A");
  std::strcpy(M().subChoiceLabel[1], "B");
  std::strcpy(M().subChoiceLabel[2], "C");
  // Font handles are read from the shell, so the expectations follow whatever handles CreateFonts
  // gave.
  const int f18 = game.shell.fontGame18, fm = game.shell.fontMessage;
  const std::vector<std::string> expected = {
      "centred picture/back2.png#0 400,300 x1.0 opaque",
      "image picture/shopmenu.png#0 0,0",
      "image picture/allow.png#0 203,240",
      "image picture/Yes or No.png#0 320,240",
      "image picture/maru.png#0 320,240",
      "image picture/三択.png#0 320,240",
      "image picture/allow.png#0 328,272",
      Text(352, 256, f18, "A"),
      Text(352, 278, f18, "B"),
      Text(352, 300, f18, "C"),
      "centred picture/ジュレ_70%.png#0 720,480 x1.0",
      "image picture/textbox.png#0 10,416 opaque",
      Text(34, 452, fm, "one"),
      Text(34, 482, fm, "two"),
      Text(34, 513, fm, ""),
      Prompt("←→：えらぶ　Z：けってい"),
  };
  EXPECT_EQ(Menu(), expected);
}

TEST_F(MenuDrawingTest, TheArrowStandsOnTheEntryAndTheCirclesOnTheAnswer) {
  // The arrow's y steps by 30 per entry, giving 150 for cursor 0 and 330 for cursor 6; x stays 203
  // while the page is not offset.
  for (int cursor = 0; cursor <= 6; ++cursor) {
    M().menuCursor = cursor;
    EXPECT_EQ(MenuDraws("image picture/allow.png"),
              std::vector<std::string>{"image picture/allow.png#0 203," +
                                       std::to_string(150 + 30 * cursor)});
  }
  struct Case {
    int state;
    std::vector<std::string> circles;
  };
  // confirmState 0 draws no dialog. States 1 and 2 draw the dialog with circle frame 0 or 1. State
  // 3 still draws the dialog, per the size check below, but no circle.
  const Case cases[] = {
      {0, {}},
      {1, {"image picture/maru.png#0 320,240"}},
      {2, {"image picture/maru.png#1 320,240"}},
      {3, {}},  // no such mark
  };
  for (const Case& c : cases) {
    M().confirmState = c.state;
    EXPECT_EQ(MenuDraws("image picture/maru.png"), c.circles) << c.state;
    EXPECT_EQ(MenuDraws("image picture/Yes or No.png").size(), c.state ? 1u : 0u) << c.state;
  }
}

TEST_F(MenuDrawingTest, TheSubChoiceArrowFollowsTheOption) {
  // Options 1 to 3 put the arrow at y 252, 272 and 292. The "#0 328" prefix keeps the top page's
  // arrow at x 203 out of the result.
  for (int option = 1; option <= 3; ++option) {
    M().subChoice = option;
    EXPECT_EQ(MenuDraws("image picture/allow.png#0 328"),
              std::vector<std::string>{"image picture/allow.png#0 328," +
                                       std::to_string(232 + 20 * option)});
  }
}

TEST_F(MenuDrawingTest, TheAssistantOfTheDayTalks) {
  // dayVariant 0 and 1 each select a different assistant picture, both centred at 720,480; the
  // prefixes tell the two pictures apart.
  game.days.dayVariant = 0;
  EXPECT_EQ(MenuDraws("centred picture/ジ"),
            std::vector<std::string>{"centred picture/ジュレ_70%.png#0 720,480 x1.0"});
  game.days.dayVariant = 1;
  EXPECT_EQ(MenuDraws("centred picture/ゲ"),
            std::vector<std::string>{"centred picture/ゲラーレ_70%.png#0 720,480 x1.0"});
}

TEST_F(MenuDrawingTest, ASlideShowsBothPagePictures) {
  struct Case {
    const char* what;
    int page, cursor, lastSubChoice, pageOffset, slideOffset;
    std::vector<std::string> pictures;
  };
  // During a slide the leaving page's frame is drawn at pageOffset and the arriving one at
  // slideOffset. From the top page, cursor 0 leads to frame 1, cursor 3 to frame 4, and cursor 2
  // to frame 3 or 5 depending on lastSubChoice 1 or 2. Returning from pages 2 and 5 draws their
  // own frame first.
  const Case cases[] = {
      {"to the quest status, half-way", 0, 0, 0, -380, 380,
       {"image picture/shopmenu.png#0 -380,0", "image picture/shopmenu.png#1 380,0"}},
      {"to the level-up page", 0, 2, 1, -100, 660,
       {"image picture/shopmenu.png#0 -100,0", "image picture/shopmenu.png#3 660,0"}},
      {"to the skill slots", 0, 2, 2, -380, 380,
       {"image picture/shopmenu.png#0 -380,0", "image picture/shopmenu.png#5 380,0"}},
      {"to the assistants' work", 0, 3, 0, -380, 380,
       {"image picture/shopmenu.png#0 -380,0", "image picture/shopmenu.png#4 380,0"}},
      {"back from the shop", 2, 1, 1, 380, -380,
       {"image picture/shopmenu.png#2 380,0", "image picture/shopmenu.png#0 -380,0"}},
      {"back from the skill slots", 5, 2, 0, 20, -740,
       {"image picture/shopmenu.png#5 20,0", "image picture/shopmenu.png#0 -740,0"}},
  };
  for (const Case& c : cases) {
    M().menuPage = c.page;
    M().menuCursor = c.cursor;
    M().lastSubChoice = c.lastSubChoice;
    M().pageOffset = c.pageOffset;
    M().slideOffset = c.slideOffset;
    M().slideActive = 1;
    EXPECT_EQ(MenuDraws("image picture/shopmenu.png"), c.pictures) << c.what;
  }
  // The top page's arrow leaves with its page.
  M().menuPage = 0;
  M().menuCursor = 1;
  M().pageOffset = -380;
  M().slideOffset = 380;
  EXPECT_EQ(MenuDraws("image picture/allow.png"),
            std::vector<std::string>{"image picture/allow.png#0 -177,180"});
  // Without a slide only the page's own picture.
  M().slideActive = 0;
  M().pageOffset = 0;
  M().menuPage = 4;
  EXPECT_EQ(MenuDraws("image picture/shopmenu.png"),
            std::vector<std::string>{"image picture/shopmenu.png#4 0,0"});
  // A page number outside the six pictures draws none.
  M().menuPage = 7;
  EXPECT_TRUE(MenuDraws("image picture/shopmenu.png").empty());
}

TEST_F(MenuDrawingTest, TheQuestStatusShowsTheDeliveriesAndTheSales) {
  StageRow& stage = game.days.stages[2];
  // Kind -1 marks an unused delivery slot: slot 1 draws neither a picture nor counts. The other
  // slots draw their item picture plus delivered and needed counts in the default font. Slot 3
  // sits 96 to the right of slot 2.
  const int kinds[4] = {16, -1, 20, 21};
  for (int k = 0; k < 4; ++k) {
    stage.deliveryKind[k] = kinds[k];
    stage.deliveryNeed[k] = 10 + k;
    game.days.delivered[k] = k;
  }
  // Quest sales (1234) and the target (5000) are drawn in the 18 font, after all the delivery
  // figures.
  stage.salesTarget = 5000;
  game.days.questSales = 1234;
  M().menuPage = 1;
  const int f18 = game.shell.fontGame18;
  const int plain = -1;  // the default font
  EXPECT_EQ(MenuDraws("image picture/item.png"),
            (std::vector<std::string>{"image picture/item.png#16 115,142",
                                      "image picture/item.png#20 115,224",
                                      "image picture/item.png#21 211,224"}));
  EXPECT_EQ(MenuDraws("text"), (std::vector<std::string>{
                                   Text(155, 138, plain, "0"), Text(185, 160, plain, "10"),
                                   Text(155, 224, plain, "2"), Text(185, 242, plain, "12"),
                                   Text(251, 224, plain, "3"), Text(281, 242, plain, "13"),
                                   Text(401, 140, f18, "1234"), Text(481, 156, f18, "5000"),
                                   Text(34, 452, game.shell.fontMessage, "one"),
                                   Text(34, 482, game.shell.fontMessage, "two"),
                                   Text(34, 513, game.shell.fontMessage, ""),
                                   Prompt("X：もどる"),
                               }));
  // It slides with its page.
  M().pageOffset = 100;
  EXPECT_EQ(MenuDraws("image picture/item.png#16"),
            std::vector<std::string>{"image picture/item.png#16 215,142"});
}

TEST_F(MenuDrawingTest, TheQuestStatusReadsNothingOutsideItsTables) {
  M().menuPage = 1;
  // Kind 64 has no item picture, so none is drawn, but the slot's counts still appear at 155,138.
  game.days.stages[2].deliveryKind[0] = 64;  // no such item picture
  for (int k = 1; k < 4; ++k) game.days.stages[2].deliveryKind[k] = -1;
  EXPECT_TRUE(MenuDraws("image picture/item.png").empty());
  EXPECT_EQ(MenuDraws("text 155,138").size(), 1u) << "its counts still show";
  // Quest numbers -1 and 20 fall outside the stage table, so no sales figure is drawn at 401,140.
  for (int quest : {-1, 20}) {
    game.days.questNumber = quest;
    EXPECT_TRUE(MenuDraws("text 401,140").empty()) << quest;
  }
}

TEST_F(MenuDrawingTest, TheDescriptionColumnBelongsToTheListPages) {
  // The eight description lines are drawn at x 362 at the rows in ys on pages 2 to 5 only. A skill
  // in slot 0 is set because page 5 draws no lines for an empty slot, as the skill page test
  // shows.
  for (int i = 0; i < 8; ++i) std::snprintf(M().descLines[i], 128, "line %d", i);
  M().equippedSkills[0] = 11;  // the skill page's slot is not empty
  const int f18 = game.shell.fontGame18;
  const int ys[8] = {128, 151, 174, 198, 221, 245, 268, 291};
  for (int page = 0; page <= 5; ++page) {
    M().menuPage = page;
    M().pageOffset = 0;
    std::vector<std::string> expected;
    if (page >= 2)
      for (int i = 0; i < 8; ++i) expected.push_back(Text(362, ys[i], f18, "line " + std::to_string(i)));
    EXPECT_EQ(MenuDraws("text 362,"), expected) << page;
  }
  // pageOffset -300 moves the column from x 362 to 62.
  M().menuPage = 2;
  M().pageOffset = -300;
  EXPECT_EQ(MenuDraws("text 62,").size(), 8u) << "it slides with the page";
}

TEST_F(MenuDrawingTest, TheLevelUpPageShowsTheLevelAndItsCost) {
  M().menuPage = 3;
  struct Case {
    int cursor, item, group, level;
    const char* cost;  // nullptr: no cost shown
  };
  // levelCursor selects the item row whose group and level are drawn: cursors 0 to 5 map to items
  // 16, 21, 26, 40, 60 and 38 here. The level is drawn at 498,198 and the cost at 482,221. Group 9
  // shows a level but no cost. Rows keep the values set by earlier cases, so item 16 is
  // overwritten by its second case.
  const Case cases[] = {
      {0, 16, 1, 1, "400"},  {0, 16, 1, 3, "2400"}, {1, 21, 2, 2, "1500"},
      // A level past the factor table is priced as level 4.
      {5, 38, 8, 4, "2400"}, {3, 40, 4, 0, "0"},    {2, 26, 3, 5, "6000"},
      {4, 60, 9, 1, nullptr},
  };
  const int f18 = game.shell.fontGame18;
  for (const Case& c : cases) {
    M().levelCursor = c.cursor;
    M().itemRows[c.item].group = c.group;
    M().itemRows[c.item].level = c.level;
    std::vector<std::string> expected = {Text(498, 198, f18, std::to_string(c.level))};
    if (c.cost) expected.push_back(Text(482, 221, f18, c.cost));
    std::vector<std::string> figures;
    // The prompt is set aside so that only the level and cost figures are compared.
    for (const std::string& d : MenuDraws("text 4"))
      if (d != Prompt("Z：けってい　X：もどる")) figures.push_back(d);
    EXPECT_EQ(figures, expected) << c.item;
  }
  // Cursor 6 is past the list, so neither the level nor the cost is drawn.
  M().levelCursor = 6;  // the end of the list
  EXPECT_TRUE(MenuDraws("text 498").empty());
}

// The prompt names the keys that act at the moment, and nothing while no
// key acts (a slide, a fade).
TEST_F(MenuDrawingTest, ThePromptNamesTheKeysOfTheMoment) {
  struct Case {
    const char* what;
    int page, confirm, sub, fromQuestSelect, slide, fade;
    bool offer;  // the shop cursor stands on an offer
    const char* prompt;  // nullptr: none
  };
  // Coming from the quest list adds the cancel key on the top page, but an open sub-choice drops
  // it again. The shop offers its buy key only when the entry under shopCursor 3 is available. A
  // slide or a fade removes the prompt.
  const Case cases[] = {
      {"top page", 0, 0, 0, 0, 0, 0, false, "Z：けってい"},
      {"top page from the quest list", 0, 0, 0, 1, 0, 0, false, "Z：けってい　X：もどる"},
      {"yes/no dialog", 0, 2, 0, 0, 0, 0, false, "←→：えらぶ　Z：けってい"},
      {"sub-choice, which has no Cancel", 0, 0, 1, 1, 0, 0, false, "Z：けってい"},
      {"quest status", 1, 0, 0, 0, 0, 0, false, "X：もどる"},
      {"shop on an offer", 2, 0, 0, 0, 0, 0, true, "Z：かう　X：もどる"},
      {"shop with nothing to buy", 2, 0, 0, 0, 0, 0, false, "X：もどる"},
      {"level-up", 3, 0, 0, 0, 0, 0, false, "Z：けってい　X：もどる"},
      {"assistants' work", 4, 0, 0, 0, 0, 0, false, "Z：けってい　X：もどる"},
      {"skill slots", 5, 0, 0, 0, 0, 0, false, "Z：けってい　X：もどる"},
      {"a slide", 0, 0, 0, 0, 1, 0, false, nullptr},
      {"the day's fade", 0, 1, 0, 0, 0, 1, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().menuPage = c.page;
    M().confirmState = c.confirm;
    M().subChoice = c.sub;
    M().menuFromQuestSelect = c.fromQuestSelect;
    M().slideActive = c.slide;
    game.shell.fadeActive = c.fade;
    M().shopCursor = 3;
    M().shopList[3].available = c.offer ? 1 : 0;
    EXPECT_EQ(DrawnPrompt(), c.prompt ? Prompt(c.prompt) : "");
  }

  // Keys the player gave the buttons are the keys named.
  KeyBindings keys = KeyBindings::Defaults();
  keys.keys[BUTTON_DECIDE] = {KEY_SPACE, KEY_Z};
  keys.keys[BUTTON_CANCEL] = {KEY_ESCAPE};
  SetPromptKeys(keys);
  M().menuPage = 3;
  M().confirmState = M().subChoice = M().slideActive = 0;
  game.shell.fadeActive = 0;
  EXPECT_EQ(DrawnPrompt(), Prompt("Space：けってい　Esc：もどる"));
  // Restoring the defaults keeps these bindings from reaching later tests.
  SetPromptKeys(KeyBindings::Defaults());
}

TEST_F(MenuDrawingTest, TheSkillPageDescribesOnlyRealSkills) {
  M().menuPage = 5;
  for (int i = 0; i < 8; ++i) std::snprintf(M().descLines[i], 128, "line %d", i);
  // Skill 11 costs 500 and skill 12 costs 333. Slot 0 is empty and slot 1 holds skill 12. The
  // owned list is skill 11 followed by NO_SKILL, and its count is 2.
  M().skillNp[11] = 500;
  M().skillNp[12] = 333;
  M().skillNp[NO_SKILL] = 0;
  M().equippedSkills[0] = NO_SKILL;
  M().equippedSkills[1] = 12;
  M().ownedSkillList[0] = 11;
  M().ownedSkillList[1] = NO_SKILL;
  M().ownedSkillCount = 2;
  const int f18 = game.shell.fontGame18;

  struct Case {
    const char* what;
    int listOpen, slot, stock;
    bool lines;
    std::vector<std::string> figures;
  };
  // The description lines need a real skill: either the slot's skill while the list is closed, or
  // the stock entry under the cursor while it is open. With the list open, the need is the stock
  // skill's NP and the refund belongs to the slot's skill, 266 for skill 12 with NP 333 and 0 for
  // the empty slot. NO_SKILL in stock shows a need of 0 and no lines.
  const Case cases[] = {
      {"an empty slot", 0, 0, 0, false, {}},
      {"a slot with a skill", 0, 1, 0, true, {}},
      {"a skill for the empty slot", 1, 0, 0, true,
       {Text(362, 270, f18, "必要なＮＰ： 500"), Text(362, 293, f18, "還元ＮＰ  ：   0")}},
      {"a skill for a full slot", 1, 1, 0, true,
       {Text(362, 270, f18, "必要なＮＰ： 500"), Text(362, 293, f18, "還元ＮＰ  ： 266")}},
      {"taking the skill out", 1, 1, 1, false,
       {Text(362, 270, f18, "必要なＮＰ：   0"), Text(362, 293, f18, "還元ＮＰ  ： 266")}},
  };
  for (const Case& c : cases) {
    M().skillListOpen = c.listOpen;
    M().skillSlotCursor = c.slot;
    M().skillCursor = c.stock;
    EXPECT_EQ(MenuDraws("text 362,128").size(), c.lines ? 1u : 0u) << c.what;
    std::vector<std::string> figures;
    for (const std::string& d : MenuDraws("text 362,2"))
      if (d.find("ＮＰ") != std::string::npos) figures.push_back(d);
    EXPECT_EQ(figures, c.figures) << c.what;
  }
  // The figures stay put while the page slides away; the lines go with it.
  M().skillListOpen = 1;
  M().skillSlotCursor = 1;
  M().skillCursor = 0;
  // pageOffset 200 moves the first line from x 362 to 562, while the NP figure stays at 362,270.
  M().pageOffset = 200;
  EXPECT_EQ(MenuDraws("text 562,128").size(), 1u);
  EXPECT_EQ(MenuDraws("text 362,270").size(), 1u);
  // A stock cursor past the list shows no stock figure.
  M().pageOffset = 0;
  // Stock cursor 5 lies beyond ownedSkillCount 2, so no need figure is drawn.
  M().skillCursor = 5;
  EXPECT_TRUE(MenuDraws("text 362,270").empty());
}

}  // namespace
