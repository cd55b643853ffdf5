#include "core/tables/data_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "menu/menu_test_support.h"

namespace {

MenuState& M() { return game.menu; }

// One recipe line: eight needs and the product.
std::string RecipeLine(int firstNeed, int product) {
  std::string line;
  for (int k = 0; k < 8; ++k) line += std::to_string(k == 0 ? firstNeed : 0) + ",";
  return line + std::to_string(product) + "\n";
}

// One shop line with eight empty description lines.
std::string ShopLine(const std::string& name, int price, int kind, int target, int last, int minRank,
                     int condition) {
  return name + "," + std::to_string(price) + "," + std::to_string(kind) + "," +
         std::to_string(target) + "," + std::to_string(last) + "," + std::to_string(minRank) + "," +
         std::to_string(condition) + ",,,,,,,,\n";
}

std::string SkillLine(const std::string& name, int np) { return name + "," + std::to_string(np) + ",a,b,,,,,,\n"; }

using RecipeTablesTest = DataFolderTest;

TEST_F(RecipeTablesTest, ReadsNeedsAndProductThenItemsAndTheWorkList) {
  Write("recipe.csv", "1,2,3,4,5,6,7,8,16\n0,0,0,0,1,1,1,0,20\n");
  Write("resource.csv", "flour,10,2,7,300,9\n");
  M().recipeRows[0].need[8] = 5;  // kinds 8..11 are not in the file
  M().workAvailable[3] = 1;
  M().workAvailable[15] = 1;
  LoadRecipes();
  const RecipeRow& r0 = M().recipeRows[0];
  EXPECT_EQ(std::vector<int>(r0.need, r0.need + 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 5}));
  EXPECT_EQ(r0.product, 16);
  EXPECT_EQ(M().recipeRows[1].need[6], 1);
  EXPECT_EQ(M().recipeRows[1].product, 20);
  EXPECT_STREQ(M().itemRows[0].name, "flour");
  EXPECT_EQ(M().itemRows[0].price, 10);
  EXPECT_EQ(M().itemRows[0].npValue, 2);
  EXPECT_EQ(M().itemRows[0].group, 7);
  EXPECT_EQ(M().itemRows[0].cookTime, 300);
  EXPECT_EQ(M().itemRows[0].spare, 9);
  EXPECT_EQ(M().availableWorkCount, 2);
  EXPECT_EQ(M().availableWorkList[0], 3);
  EXPECT_EQ(M().availableWorkList[1], 15);
}

TEST_F(RecipeTablesTest, TheLastRecipeWithoutAFinalLineFeedLosesItsProduct) {
  M().recipeRows[1].product = 44;
  Write("recipe.csv", RecipeLine(1, 16) + "2,0,0,0,0,0,0,0,17");
  LoadRecipes();
  EXPECT_EQ(M().recipeRows[1].need[0], 2);
  EXPECT_EQ(M().recipeRows[1].product, 44);
}

TEST_F(RecipeTablesTest, ABlankLineShiftsEveryLaterField) {
  Write("recipe.csv", RecipeLine(1, 16) + "\n" + RecipeLine(2, 17));
  LoadRecipes();
  // The blank line is need[0] of row 1; row 1 then ends one field early.
  EXPECT_EQ(M().recipeRows[1].need[0], 0);
  EXPECT_EQ(M().recipeRows[1].need[1], 2);
  EXPECT_EQ(M().recipeRows[1].product, 0);  // was the 8th need of the line
  EXPECT_EQ(M().recipeRows[2].need[0], 17);
}

TEST_F(RecipeTablesTest, A65thRowOverwritesRow63) {
  std::string file;
  for (int r = 0; r < 65; ++r) file += RecipeLine(r, 16 + r % 48);
  Write("recipe.csv", file);
  LoadRecipes();
  EXPECT_EQ(M().recipeRows[62].need[0], 62);
  EXPECT_EQ(M().recipeRows[63].need[0], 64);
  EXPECT_EQ(M().recipeRows[63].product, 16 + 64 % 48);
}

TEST_F(RecipeTablesTest, AMissingRecipeFileLoadsNothingElse) {
  Write("resource.csv", "flour,10,2,7,300,9\n");
  M().workAvailable[2] = 1;
  M().availableWorkCount = 7;
  ::testing::internal::CaptureStderr();
  LoadRecipes();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("text/recipe.csv"), std::string::npos);
  EXPECT_EQ(M().itemRows[0].price, 0);
  EXPECT_EQ(M().availableWorkCount, 7);
}

// Numbers that pick a row of another table are kept inside it: a recipe's
// product names one of the 64 items, an item's group one of the nine price
// factors. Anything else is reported and taken as 0.
TEST_F(RecipeTablesTest, IndexesOutsideTheirTablesAreReportedAndTakenAsZero) {
  Write("recipe.csv", RecipeLine(1, 64) + RecipeLine(1, -1) + RecipeLine(1, 63));
  Write("resource.csv", "a,1,1,9,1,0\nb,1,1,-2,1,0\nc,1,1,8,1,0\n");
  ::testing::internal::CaptureStderr();
  LoadRecipes();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(M().recipeRows[0].product, 0);
  EXPECT_EQ(M().recipeRows[1].product, 0);
  EXPECT_EQ(M().recipeRows[2].product, 63);
  EXPECT_EQ(M().itemRows[0].group, 0);
  EXPECT_EQ(M().itemRows[1].group, 0);
  EXPECT_EQ(M().itemRows[2].group, 8);
  EXPECT_NE(err.find("text/recipe.csv:1: row 0, field 8: 64 is not in 0..63"), std::string::npos) << err;
  EXPECT_NE(err.find("text/recipe.csv:2: row 1, field 8: -1"), std::string::npos) << err;
  EXPECT_NE(err.find("text/resource.csv:1: row 0, field 3: 9"), std::string::npos) << err;
  EXPECT_EQ(err.find("row 2"), std::string::npos) << err;
}

// Prices, NP and times far past any real table are held at an edge that
// keeps the day's sums within 32 bits; real values pass untouched.
TEST_F(RecipeTablesTest, AbsurdAmountsAreHeldAtTheEdgeAndReported) {
  Write("recipe.csv", RecipeLine(1, 1));
  Write("resource.csv", "a,2147483647,2147483647,1,2147483647,0\nb,-5,-1,1,-60,0\nc,800,80,6,1800,0\n");
  Write("shop0.txt", ShopLine("x", 2000000000, 0, 0, 0, 0, 0) + ShopLine("y", -100, 0, 0, 0, 0, 0));
  Write("skill.csv", SkillLine("s", 1999999999) + SkillLine("t", -7));
  ::testing::internal::CaptureStderr();
  LoadRecipes();
  LoadShop(0);
  LoadSkills();
  std::string err = ::testing::internal::GetCapturedStderr();
  const struct {
    int32_t value, expected;
    const char* report;
  } cases[] = {
      {M().itemRows[0].price, 1000000, "text/resource.csv:1: row 0, field 1: 2147483647 is beyond 0..1000000"},
      {M().itemRows[0].npValue, 1000000, "text/resource.csv:1: row 0, field 2: 2147483647 is beyond"},
      {M().itemRows[0].cookTime, 10000000, "text/resource.csv:1: row 0, field 4: 2147483647 is beyond 0..10000000"},
      {M().itemRows[1].price, 0, "text/resource.csv:2: row 1, field 1: -5 is beyond 0..1000000; taken as 0"},
      {M().itemRows[1].cookTime, 0, "text/resource.csv:2: row 1, field 4: -60"},
      {M().itemRows[2].price, 800, ""},
      {M().itemRows[2].cookTime, 1800, ""},
      {M().shopRows[0].price, 100000000, "text/shop0.txt:1: row 0, field 1: 2000000000 is beyond 0..100000000"},
      {M().shopRows[1].price, 0, "text/shop0.txt:2: row 1, field 1: -100"},
      {M().skillNp[0], 1000000, "text/skill.csv:1: row 0, field 1: 1999999999"},
      {M().skillNp[1], 0, "text/skill.csv:2: row 1, field 1: -7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, c.expected) << c.report;
    if (*c.report) {
      EXPECT_NE(err.find(c.report), std::string::npos) << err;
    }
  }
  EXPECT_EQ(err.find("row 2"), std::string::npos) << err;
}

// Faults that leave no trace in the values are told: a file with nothing in
// it, a last row cut short, more rows than the table, words where numbers
// belong; and a fault of a table read three times (the shop's tabs) once.
TEST_F(RecipeTablesTest, EmptyCutShortOrWordyTablesAreReportedOnce) {
  const std::string item = "a,1,1,1,1,0\n";
  std::string many;
  for (int i = 0; i < 65; ++i) many += item;
  const struct {
    const char* what;
    std::string items;
    const char* report;  // "" when nothing is to be said
  } cases[] = {
      {"whole rows", item + item, ""},
      {"empty", "", "text/resource.csv: holds no rows"},
      {"cut short", item + "b,2,2", "text/resource.csv:2: the last row, 1, is cut short (2 of 6 fields"},
      {"a separator too many", "a,,1,1,1,1,0\n" + item, "text/resource.csv:1: row 0: the line holds 7 fields, a row 6"},
      {"too many rows", many, "text/resource.csv: has more than 64 rows; the extra ones overwrite row 63"},
      {"words for numbers", "a,cheap,1,1,x,0\nb,1,1,1,y,0\n",
       "text/resource.csv:1: row 0, field 1 (\"cheap\") is not a number, nor are 2 more fields; read as 0"},
      // Spaces around a number are no part of it; more after the digits is
      // told, quoting the field as written.
      {"spaces around numbers", "a, 1 ,1 , 1,\t1\t,0\r\n", ""},
      {"a letter O for a zero", "a,3OOO,1,1,1,0\n",
       "text/resource.csv:1: row 0, field 1: \"3OOO\" has more than a number; read as 3"},
      {"a unit after the number", "a,1,1,1,1,0\nb,2500\x89\x7e,1,1,1,0\nc,1,1,1,9s,0\n",
       "text/resource.csv:2: row 1, field 1: \"2500\x89\x7e\" has more than a number; read as 2500 (and 1 more"},
      {"a number too large, as written", "a,99999999999,1,1,1,0\n",
       "text/resource.csv:1: row 0, field 1: 99999999999 is beyond 0..1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetReportedDataProblems();
    Write("recipe.csv", RecipeLine(1, 1));
    Write("resource.csv", c.items);
    ::testing::internal::CaptureStderr();
    LoadRecipes();
    std::string err = ::testing::internal::GetCapturedStderr();
    if (*c.report) {
      EXPECT_NE(err.find(c.report), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
  Write("shop0.txt", ShopLine(std::string(80, 'n'), 100, 0, 0, 0, 0, 0));
  ::testing::internal::CaptureStderr();
  for (int tab = 0; tab < 3; ++tab) LoadShop(tab);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("field 0 is longer"), err.rfind("field 0 is longer")) << err;
  EXPECT_NE(err.find("field 0 is longer"), std::string::npos) << err;
}

// A separator missing from one row moves every later field of the file: the
// values then out of range, the texts in number columns and the like all
// follow from it. The row is told once, at its line, with how many problems
// were held back behind it, and nothing is told about the later lines (also
// when the shop's file is read for each of its three tabs).
TEST_F(RecipeTablesTest, AShiftedRowIsToldOnceAtItsLineWithTheProblemsThatFollowCounted) {
  const std::string recipe = RecipeLine(1, 40);
  const struct {
    const char* what;
    const char* file;
    std::string text;
    std::function<void()> load;
    const char* report;  // the whole of what is said, up to the count
  } cases[] = {
      {"a recipe's product glued to its last need", "recipe.csv",
       recipe + "1,0,0,0,0,0,0,040\n" + recipe + recipe, [] { LoadRecipes(); },
       "polmeria: text/recipe.csv:2: row 1: the line holds 8 fields, a row 9"},
      {"an item's price glued to its NP value", "resource.csv",
       "a,1,1,1,1,0\nb,11,1,1,0\nc,1,1,1,1,0\nd,1,1,1,1,0\n", [] { LoadItems(); },
       "polmeria: text/resource.csv:2: row 1: the line holds 5 fields, a row 6"},
      {"a shop row's kind glued to its target, read for three tabs", "shop0.txt",
       "a,100,1,3,3,0,0,x,x,x,x,x,x,x,x\nb,100,13,3,0,0,x,x,x,x,x,x,x,x\nc,100,1,3,3,0,0,x,x,x,x,x,x,x,x\n",
       [] {
         for (int tab = 0; tab < 3; ++tab) LoadShop(tab);
       },
       "polmeria: text/shop0.txt:2: row 1: the line holds 14 fields, a row 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetReportedDataProblems();
    Write("recipe.csv", recipe);
    Write("resource.csv", "a,1,1,1,1,0\n");
    Write("shop0.txt", ShopLine("a", 100, 1, 3, 3, 0, 0));
    Write(c.file, c.text);
    ::testing::internal::CaptureStderr();
    c.load();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(c.report, 0), 0u) << err;
    EXPECT_NE(err.find("further problem"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// A name of 32 bytes or more used to fill its 32 bytes without a terminating
// zero, so the text ran on into the next field when read; it is now cut to 31
// bytes and reported.
TEST_F(RecipeTablesTest, ALongItemNameIsCutAndKeepsItsTerminator) {
  Write("recipe.csv", RecipeLine(1, 16));
  Write("resource.csv", std::string(40, 'n') + ",77,1,1,1,0\n");
  ::testing::internal::CaptureStderr();
  LoadRecipes();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::string(M().itemRows[0].name), std::string(31, 'n'));
  EXPECT_EQ(M().itemRows[0].price, 77);
  EXPECT_NE(err.find("text/resource.csv:1: row 0, field 0: text of 40 bytes"), std::string::npos) << err;
}

class ShopTest : public DataFolderTest {
 protected:
  // The source rows listed in shopList, in order.
  std::vector<int> Offers() {
    std::vector<int> rows;
    for (const ShopRow& slot : M().shopList)
      if (slot.available == 1) rows.push_back(slot.sourceIndex);
    return rows;
  }
  // Start-up makes every offer available; here only the rows a test writes
  // are, as a row the file does not reach would be an empty offer of tab 0.
  void Available(int rows) {
    for (int r = 0; r < rows; ++r) M().shopRows[r].available = 1;
  }
};

TEST_F(ShopTest, ReadsEveryFieldOfARow) {
  Write("shop0.txt", "cake/batch,3000,0,12,17,2,0,line one,line/two&t3,,,,,,\n");
  Available(1);
  game.days.progressLevel = 2;
  LoadShop(0);
  const ShopRow& row = M().shopRows[0];
  EXPECT_STREQ(row.name, "cake batch");
  EXPECT_EQ(row.price, 3000);
  EXPECT_EQ(row.kind, 0);
  EXPECT_EQ(row.target, 12);
  EXPECT_EQ(row.targetLast, 17);
  EXPECT_EQ(row.minRank, 2);
  EXPECT_EQ(row.condition, 0);
  EXPECT_STREQ(row.text[0], "line one");
  EXPECT_STREQ(row.text[1], "line two");
  EXPECT_STREQ(row.text[2], "t3");
  ASSERT_EQ(Offers(), std::vector<int>{0});
  EXPECT_EQ(M().shopList[0].price, 3000);
  EXPECT_STREQ(M().shopList[0].text[1], "line two");
}

TEST_F(ShopTest, OffersOnlyRowsOfTheTabWhoseRankAndConditionHold) {
  Write("shop0.txt", ShopLine("always", 1, 1, 2, 0, 0, 0) +         // 0
                         ShopLine("/hidden", 1, 1, 2, 0, 0, 0) +    // 1 name starts with a space
                         ShopLine("other tab", 1, 2, 0, 0, 0, 0) +  // 2
                         ShopLine("rank 3", 1, 1, 2, 0, 3, 0) +     // 3
                         ShopLine("cond 7", 1, 1, 2, 0, 0, 7) +     // 4
                         ShopLine("bought", 1, 1, 2, 0, 0, 0) +     // 5
                         ShopLine("pot 1", 1, 1, 2, 0, 0, 1) +      // 6
                         ShopLine("pot 2", 1, 1, 2, 0, 0, 2) +      // 7
                         ShopLine("level 1", 1, 1, 2, 0, 0, 3) +    // 8
                         ShopLine("level 2", 1, 1, 2, 0, 0, 4) +    // 9
                         ShopLine("units 1", 1, 1, 2, 0, 0, 5) +    // 10
                         ShopLine("units 2", 1, 1, 2, 0, 0, 6) +    // 11
                         ShopLine("rank 2", 1, 1, 2, 0, 2, 0));     // 12
  Available(13);
  M().shopRows[5].available = 0;
  const struct {
    const char* what;
    int progress, facility, purchases;
    bool pot1, pot2;
    std::vector<int> offers;
  } cases[] = {
      {"start", 0, 0, 0, false, false, {0}},
      {"rank 2", 2, 0, 0, false, false, {0, 12}},
      {"rank 3", 3, 0, 0, false, false, {0, 3, 12}},
      {"pot 1 placed", 0, 0, 0, true, false, {0, 6}},
      {"pot 2 placed", 0, 0, 0, false, true, {0, 7}},
      {"facility level 1", 0, 1, 0, false, false, {0, 8}},
      {"facility level 2", 0, 2, 0, false, false, {0, 9}},
      {"facility level 3", 0, 3, 0, false, false, {0}},
      {"one unit purchase", 0, 0, 1, false, false, {0, 10}},
      {"two unit purchases", 0, 0, 2, false, false, {0, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.days.progressLevel = c.progress;
    M().facilityLevel = c.facility;
    game.floor.controllerPurchases = c.purchases;
    game.floor.pots[1].placed = c.pot1;
    game.floor.pots[2].placed = c.pot2;
    LoadShop(1);
    EXPECT_EQ(Offers(), c.offers);
  }
}

TEST_F(ShopTest, TheListIsPackedAndTheRestBlank) {
  Write("shop0.txt", ShopLine("a", 1, 0, 0, 0, 0, 0) + ShopLine("b", 1, 1, 2, 0, 0, 0) +
                         ShopLine("c", 1, 0, 0, 0, 0, 0));
  Available(3);
  M().shopList[2].price = 99;  // left from an earlier list
  M().shopList[2].available = 1;
  LoadShop(0);
  EXPECT_EQ(Offers(), (std::vector<int>{0, 2}));
  EXPECT_STREQ(M().shopList[1].name, "c");
  EXPECT_EQ(M().shopList[2].price, 0);
  EXPECT_EQ(M().shopList[2].sourceIndex, 0);
}

TEST_F(ShopTest, OnlyRows0To54AreOfferedAndA129thRowOverwritesRow127) {
  std::string file;
  for (int r = 0; r < 129; ++r) file += ShopLine("row" + std::to_string(r), r, 1, 2, 0, 0, 0);
  Write("shop0.txt", file);
  Available(128);
  LoadShop(1);
  std::vector<int> expected;
  for (int r = 0; r < 55; ++r) expected.push_back(r);
  EXPECT_EQ(Offers(), expected);
  EXPECT_STREQ(M().shopRows[126].name, "row126");
  EXPECT_STREQ(M().shopRows[127].name, "row128");
  EXPECT_EQ(M().shopRows[127].price, 128);
}

TEST_F(ShopTest, AMissingFileKeepsTheTableAndTheList) {
  Write("shop0.txt", ShopLine("a", 5, 0, 0, 0, 0, 0));
  Available(1);
  LoadShop(0);
  Remove("shop0.txt");
  ::testing::internal::CaptureStderr();
  LoadShop(1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("text/shop0.txt"), std::string::npos);
  EXPECT_EQ(M().shopRows[0].price, 5);
  EXPECT_EQ(Offers(), std::vector<int>{0});
}

// What an offer buys must be inside its table, or buying it would write
// outside the recipes or the skills: such a row is reported and never shown,
// its fields kept as loaded. A batch that runs backwards inside the table is
// a legal empty batch: offered, and reported as buying nothing.
TEST_F(ShopTest, ARowWhoseTargetLiesOutsideItsTableIsNeverOffered) {
  Write("shop0.txt", ShopLine("recipes 60..64", 1, 0, 60, 64, 0, 0) +
                         ShopLine("recipes 5..4", 1, 0, 5, 4, 0, 0) +
                         ShopLine("recipes -1..3", 1, 0, -1, 3, 0, 0) +
                         ShopLine("recipes 60..63", 1, 0, 60, 63, 0, 0) +
                         ShopLine("skill 64", 1, 1, 64, 0, 0, 0) +
                         ShopLine("skill 63", 1, 1, 63, 0, 0, 0) +
                         ShopLine("facility 9", 1, 2, 9, 0, 0, 0));
  Available(7);
  ::testing::internal::CaptureStderr();
  LoadShop(0);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Offers(), (std::vector<int>{1, 3}));
  EXPECT_EQ(game.menu.shopRows[0].condition, 0);  // never rewritten
  LoadShop(1);
  EXPECT_EQ(Offers(), std::vector<int>{5});
  LoadShop(2);
  EXPECT_EQ(Offers(), std::vector<int>{6});  // buys nothing, but writes nowhere either
  for (const char* row : {"1: row 0:", "2: row 1:", "3: row 2:", "5: row 4:"})
    EXPECT_NE(err.find(std::string("text/shop0.txt:") + row), std::string::npos) << row << err;
  EXPECT_EQ(err.find("row 3:"), std::string::npos) << err;
}

TEST_F(ShopTest, ALongNameIsCutToItsBufferAndTheRowStaysInPlace) {
  Write("shop0.txt", std::string(70, 'x') + ",250,0,0,0,0,0,,,,,,,," + std::string(80, 't') + "\n");
  ::testing::internal::CaptureStderr();
  LoadShop(0);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::string(M().shopRows[0].name), std::string(31, 'x'));
  EXPECT_EQ(M().shopRows[0].price, 250);
  EXPECT_EQ(std::string(M().shopRows[0].text[7]), std::string(63, 't'));
  EXPECT_NE(err.find("text/shop0.txt:1: field 0 is longer than 63 bytes"), std::string::npos) << err;
}

using SkillTablesTest = DataFolderTest;

TEST_F(SkillTablesTest, TheStockEndsWithTheRemoveEntryThenEmptySlots) {
  std::string file;
  for (int id = 0; id < 64; ++id) file += SkillLine("s" + std::to_string(id), id * 10);
  Write("skill.csv", file);
  M().skillOwned[4] = 1;
  M().skillOwned[30] = 1;
  M().skillOwned[63] = 1;
  LoadSkills();
  EXPECT_STREQ(M().skillName[4], "s4");
  EXPECT_EQ(M().skillNp[30], 300);
  EXPECT_STREQ(M().skillText[30][0], "a");
  EXPECT_STREQ(M().skillText[30][1], "b");
  ASSERT_EQ(M().ownedSkillCount, 3);
  EXPECT_EQ(M().ownedSkillList[0], 4);
  EXPECT_EQ(M().ownedSkillList[1], 30);
  EXPECT_EQ(M().ownedSkillList[2], 63);
  for (int i = 3; i < 64; ++i) EXPECT_EQ(M().ownedSkillList[i], -1) << i;
  EXPECT_EQ(Utf8Of(M().skillName[63]), "スキルをはずす");
  EXPECT_STREQ(M().skillText[63][0], " ");
  EXPECT_STREQ(M().skillText[63][1], "b");
}

TEST_F(SkillTablesTest, MissingSkillAndWorkFilesReadAsEmptyAndTheListsAreRebuilt) {
  M().skillOwned[7] = 1;
  M().workAvailable[1] = 1;
  M().workAvailable[15] = 1;
  ::testing::internal::CaptureStderr();
  LoadSkills();
  LoadWorks();
  LoadLevelUpTexts();
  std::string err = ::testing::internal::GetCapturedStderr();
  for (const char* name : {"text/skill.csv", "text/work.csv", "text/memo.csv"})
    EXPECT_NE(err.find(name), std::string::npos) << name;
  EXPECT_EQ(M().ownedSkillCount, 1);
  EXPECT_EQ(M().ownedSkillList[0], 7);
  EXPECT_EQ(M().ownedSkillList[1], -1);
  EXPECT_EQ(M().availableWorkCount, 2);
}

TEST_F(SkillTablesTest, WorksAreReadAndTheFreeOnesListed) {
  Write("work.csv", "clean,l1,l2,,,,,,\ncall,m1,,,,,,,\n");
  M().workAvailable[0] = 1;
  M().workAvailable[5] = 1;
  M().availableWorkList[2] = 42;  // entries past the count keep what they held
  LoadWorks();
  EXPECT_STREQ(M().workName[1], "call");
  EXPECT_STREQ(M().workText[0][1], "l2");
  EXPECT_STREQ(M().workText[1][0], "m1");
  EXPECT_EQ(M().availableWorkCount, 2);
  EXPECT_EQ(M().availableWorkList[0], 0);
  EXPECT_EQ(M().availableWorkList[1], 5);
  EXPECT_EQ(M().availableWorkList[2], 42);
}

// A line that fills its 32 bytes keeps them all, without a terminating zero:
// the description box runs it on into the next line. Only a longer text is
// cut (at a whole character) and reported.
TEST_F(SkillTablesTest, LevelUpTextsHoldOneSignExtendedByteEachAndFullLinesKeepAll32) {
  // "あ" is 0x82 0xA0 in Shift-JIS.
  const std::string full = std::string(30, 'f') + "\x82\xA0";
  Write("memo.csv", "A\x82\xA0," + full + "," + std::string(40, 'z') + "," +
                        std::string(31, 'y') + "\x82\xA0,\n,,,,second\n");
  ::testing::internal::CaptureStderr();
  LoadLevelUpTexts();
  std::string err = ::testing::internal::GetCapturedStderr();
  const int32_t* line = M().levelUpText[0][0];
  EXPECT_EQ(line[0], 'A');
  EXPECT_EQ(line[1], -126);
  EXPECT_EQ(line[2], -96);
  EXPECT_EQ(line[3], 0);
  const int32_t* fullLine = M().levelUpText[0][1];
  for (int i = 0; i < 30; ++i) EXPECT_EQ(fullLine[i], 'f') << i;
  EXPECT_EQ(fullLine[30], -126);
  EXPECT_EQ(fullLine[31], -96);
  const int32_t* longLine = M().levelUpText[0][2];
  for (int i = 0; i < 32; ++i) EXPECT_EQ(longLine[i], 'z') << i;
  // 33 bytes ending in a double-byte character: cut before it.
  const int32_t* cutLine = M().levelUpText[0][3];
  for (int i = 0; i < 31; ++i) EXPECT_EQ(cutLine[i], 'y') << i;
  EXPECT_EQ(cutLine[31], 0);
  EXPECT_EQ(M().levelUpText[1][4][0], 's');
  EXPECT_EQ(err.find("field 1"), std::string::npos) << err;
  EXPECT_NE(err.find("text/memo.csv:1: row 0, field 2: text of 40 bytes"), std::string::npos) << err;
  EXPECT_NE(err.find("text/memo.csv:1: row 0, field 3: text of 33 bytes"), std::string::npos) << err;
}

// Skill and work descriptions alike: a line of exactly 32 bytes keeps them
// all (the description box ends it there), a longer one is cut to 32 and
// reported; a name keeps its terminator, so 32 bytes are one too many.
TEST_F(SkillTablesTest, DescriptionLinesKeepAll32BytesAndNamesKeepTheirTerminator) {
  struct Case {
    const char* file;
    std::string numbers;  // the fields between the name and the first line
    int (*load)();
    char (*name)[32];
    char (*lines)[32];
    int firstLineField;
  } cases[] = {
      {"skill.csv", "5,", LoadSkills, &M().skillName[0], M().skillText[0], 2},
      {"work.csv", "", LoadWorks, &M().workName[0], M().workText[0], 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int fields = c.firstLineField + 8;
    std::string row = std::string(32, 'n') + "," + c.numbers + std::string(32, 'a') + ",b," + std::string(36, 'c');
    for (int f = c.firstLineField + 3; f < fields; ++f) row += ",";
    Write(c.file, row + "\n");
    ::testing::internal::CaptureStderr();
    c.load();
    std::string err = ::testing::internal::GetCapturedStderr();
    const std::string path = std::string("text/") + c.file + ":1: row 0, field ";
    EXPECT_EQ(std::string(*c.name), std::string(31, 'n'));
    EXPECT_EQ(std::string(c.lines[0], 32), std::string(32, 'a'));
    EXPECT_STREQ(c.lines[1], "b");
    EXPECT_EQ(std::string(c.lines[2], 32), std::string(32, 'c'));
    EXPECT_EQ(c.lines[3][0], 0);
    EXPECT_NE(err.find(path + "0: text of 32 bytes"), std::string::npos) << err;
    EXPECT_NE(err.find(path + std::to_string(c.firstLineField + 2) + ": text of 36 bytes"), std::string::npos)
        << err;
    EXPECT_EQ(err.find(path + std::to_string(c.firstLineField) + ":"), std::string::npos) << err;
  }
  EXPECT_EQ(M().skillNp[0], 5);
}

// The description box shows a line up to its zero; a full line goes on with
// the next ones, never beyond the last line of the description, up to the
// limit and never through half a character.
TEST(DescriptionRunOnTest, AFullLineRunsOnWithinItsDescription) {
  char lines[8][32] = {};
  auto fill = [&](int i, const std::string& text) { std::memcpy(lines[i], text.data(), text.size()); };
  fill(0, std::string(32, 'a'));
  fill(1, "bb");
  fill(3, std::string(32, 'c'));
  fill(4, std::string(32, 'd'));
  fill(5, std::string(32, 'e'));
  fill(6, std::string(32, 'f'));
  fill(7, std::string(30, 'g') + "\x82\xA0");
  const struct {
    int first, count, limit;
    std::string expected;
  } cases[] = {
      {0, 8, 128, std::string(32, 'a') + "bb"},
      {1, 8, 128, "bb"},
      {2, 8, 128, ""},
      {3, 8, 128, std::string(32, 'c') + std::string(32, 'd') + std::string(32, 'e') + std::string(32, 'f')},
      {3, 8, 127, std::string(32, 'c') + std::string(32, 'd') + std::string(32, 'e') + std::string(31, 'f')},
      {6, 8, 128, std::string(32, 'f') + std::string(30, 'g') + "\x82\xA0"},
      {6, 8, 63, std::string(32, 'f') + std::string(30, 'g')},
      {7, 8, 128, std::string(30, 'g') + "\x82\xA0"},
      {3, 5, 128, std::string(32, 'c') + std::string(32, 'd')},  // only lines 0..4 belong to it
      {8, 8, 128, ""},
      {-1, 8, 128, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.first) + " of " + std::to_string(c.count) + ", limit " +
                 std::to_string(c.limit));
    EXPECT_EQ(DescriptionRunOn(lines, c.count, c.first, c.limit), c.expected);
  }
}

TEST_F(SkillTablesTest, LevelUpLinesRunOnWithinTheirRow) {
  Write("memo.csv", std::string(32, 'a') + ",b,,," + std::string(32, 'z') + "\n" + "next,,,,\n");
  LoadLevelUpTexts();
  EXPECT_EQ(LevelUpDescriptionRunOn(0, 0, 128), std::string(32, 'a') + "b");
  // Line 4 is full, lines 5..7 are empty: the next row is never reached.
  EXPECT_EQ(LevelUpDescriptionRunOn(0, 4, 128), std::string(32, 'z'));
  EXPECT_EQ(LevelUpDescriptionRunOn(1, 0, 128), "next");
  EXPECT_EQ(LevelUpDescriptionRunOn(31, 0, 128), "");
  EXPECT_EQ(LevelUpDescriptionRunOn(-1, 0, 128), "");
}

class NewGameTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    std::string recipes;
    for (int r = 0; r < 20; ++r) recipes += RecipeLine(1, 16 + r);
    Write("recipe.csv", recipes);
    Write("resource.csv", "flour,10,2,7,300,0\n");
    Write("shop0.txt", ShopLine("recipes", 100, 0, 12, 15, 0, 0) + ShopLine("skill", 100, 1, 5, 0, 0, 0) +
                           ShopLine("pot", 100, 2, 0, 0, 0, 0) + ShopLine("pot again", 100, 2, 0, 0, 0, 1));
    for (int r = 0; r < 4; ++r) M().shopRows[r].available = 1;
  }
};

TEST_F(NewGameTest, PutsEveryPartOfTheGameIntoItsStartingState) {
  // A game played for a while.
  game.floor.np = 900;
  game.days.money = 7;
  for (int r = 0; r < 64; ++r) M().recipeRows[r].known = r % 2;
  M().equippedSkills[1] = 4;
  M().ownedSkillList[5] = 9;
  M().assistantWork[0] = 2;
  for (StageRow& s : game.days.stages) s.unlocked = 2, s.questCleared = 1;
  game.days.progressLevel = 4;
  game.days.introSeen[3] = 1;
  game.days.specialStoryPending = 1;
  game.days.story14Seen = game.days.story20Seen = 1;
  game.days.newQuestMark = 9;
  for (Pot& p : game.floor.pots) p.placed = 1;
  for (ItemRow& item : M().itemRows) item.level = 3;
  game.shell.productOnSale[7] = 1;
  M().orderWeights[2] = 4;
  game.floor.controllerSettings[1][2] = 9;

  NewGameReset();

  const FloorState& f = game.floor;
  EXPECT_EQ(f.controllers[0].x, 448);
  EXPECT_EQ(f.controllers[0].y, 384);
  EXPECT_EQ(f.controllers[1].x, 288);
  EXPECT_EQ(f.controllers[1].y, 800);
  for (const auto& unit : f.controllerSettings)
    for (int32_t s : unit) EXPECT_EQ(s, 5);
  EXPECT_EQ(f.controllerUsesPerDay, 1);
  EXPECT_EQ(f.controllerUsesLeft, 1);
  for (int r = 0; r < 64; ++r) EXPECT_EQ(M().recipeRows[r].known, r < 12 ? 1 : 0) << r;
  EXPECT_EQ(game.days.money, 1500);
  EXPECT_EQ(f.np, 0);
  EXPECT_EQ(std::vector<int>(M().orderWeights, M().orderWeights + 3), (std::vector<int>{3, 0, 0}));
  for (int j = 0; j < 12; ++j) EXPECT_EQ(game.shell.productOnSale[j], j < 3 ? 1 : 0) << j;
  for (int32_t s : M().equippedSkills) EXPECT_EQ(s, 63);
  EXPECT_EQ(M().skillOwned[63], 1);
  for (int32_t id : M().ownedSkillList) EXPECT_EQ(id, 0);
  EXPECT_EQ(M().assistantWork[0], 15);
  EXPECT_EQ(M().assistantWork[1], 15);
  for (int id : {0, 1, 2, 3, 4, 5, 15}) EXPECT_EQ(M().workAvailable[id], 1) << id;
  for (int s = 0; s < 20; ++s) {
    EXPECT_EQ(game.days.stages[s].unlocked, s < 2 ? 2 : 0) << s;
    EXPECT_EQ(game.days.stages[s].questCleared, 0) << s;
  }
  EXPECT_EQ(game.days.progressLevel, 0);
  for (uint8_t seen : game.days.introSeen) EXPECT_EQ(seen, 0);
  EXPECT_EQ(game.days.specialStoryPending, 0);
  EXPECT_EQ(game.days.story14Seen, 0);
  EXPECT_EQ(game.days.story20Seen, 0);
  EXPECT_EQ(game.days.newQuestMark, 1);
  EXPECT_EQ(f.pots[0].placed, 1);
  for (int p = 1; p < 4; ++p) EXPECT_EQ(f.pots[p].placed, 0) << p;
  for (const ItemRow& item : M().itemRows) EXPECT_EQ(item.level, 1);
  EXPECT_EQ(std::vector<double>(M().levelValueFactor + 1, M().levelValueFactor + 6),
            (std::vector<double>{1.0, 1.3, 1.5, 1.8, 2.0}));
  // The tables are loaded: recipes, items, the free works and the shop of the
  // new game (the second pot only once the first is bought).
  EXPECT_EQ(M().recipeRows[19].product, 35);
  EXPECT_EQ(M().itemRows[0].price, 10);
  EXPECT_EQ(M().availableWorkCount, 7);
  EXPECT_EQ(M().availableWorkList[6], 15);
  EXPECT_EQ(M().shopList[0].sourceIndex, 2);  // the last tab loaded is the facilities
  EXPECT_EQ(M().shopList[1].available, 0);
}

// What the player bought in an earlier game of the same run stays: skills in
// stock, retired shop offers, facilities, control units, works 6..14.
TEST_F(NewGameTest, ASecondNewGameKeepsWhatTheFirstBought) {
  NewGameReset();
  M().skillOwned[5] = 1;
  M().shopRows[0].available = 0;
  M().shopRows[2].available = 0;
  M().facilityLevel = 2;
  game.floor.controllerPurchases = 1;
  game.floor.controllers[1].placed = 1;
  M().workAvailable[9] = 1;
  game.floor.pots[1].placed = 1;

  NewGameReset();
  EXPECT_EQ(M().skillOwned[5], 1);
  EXPECT_EQ(M().shopRows[0].available, 0);
  EXPECT_EQ(M().shopRows[2].available, 0);
  EXPECT_EQ(M().facilityLevel, 2);
  EXPECT_EQ(game.floor.controllerPurchases, 1);
  EXPECT_EQ(game.floor.controllers[1].placed, 1);
  EXPECT_EQ(M().workAvailable[9], 1);
  EXPECT_EQ(game.floor.pots[1].placed, 0);
  // The shop was built after the pots were reset: no offer of the facilities
  // tab is left (the first pot was bought, the second needs pot 1 placed).
  EXPECT_EQ(M().shopList[0].available, 0);
  LoadShop(0);
  EXPECT_EQ(M().shopList[0].available, 0);
  LoadShop(1);
  EXPECT_EQ(M().shopList[0].sourceIndex, 1);
}

}  // namespace
