// Checks the shipped tables (the built data folder) with the game's own
// loaders: every row whole, nothing over-long, and every cross-reference
// between recipes, items, the families customers order, the level-up page
// and the shop pointing at something that exists and can be made.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/tables/data_tables.h"
#include "core/tables/field_reader.h"
#include "days/quests.h"
#include "menu/np_pages.h"
#include "platform/sjis.h"
#include "test_support.h"
#include "title/save_file.h"

namespace {

MenuState& M() { return game.menu; }

// Kinds the feeders drop: 0..3 feeder A, 4..7 feeder B; the strawberry (7)
// only from progress level 2 on, and only once the cake or jelly recipes
// (rows 12, 28) are known.
constexpr int STRAWBERRY = 7;
constexpr int MATCHED_RECIPE_ROWS = 54;  // the pots look at rows 0..53 only

struct Family {
  int number;
  int onSaleRow;  // the recipe row that puts it on sale (-1: on sale from the start)
  std::vector<int> items;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// The families customers order (by the rows that put them on sale) and the
// items of each, as the counter draws them.
const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {0, 0, Range(16, 19)},  {1, 4, Range(20, 23)},  {2, 8, Range(24, 27)},
      {3, 12, Range(40, 45)}, {4, 18, Range(32, 37)}, {5, 24, Range(28, 31)},
      {6, 28, Range(48, 51)}, {7, 32, Range(56, 59)}, {7, 36, Range(56, 59)},
      {8, 36, Range(60, 63)}, {9, 40, Range(52, 55)}, {10, 44, {38}},
      {11, 51, {39, 46, 47}},
  };
  return families;
}

const std::set<int> EFFECTIVE_SKILLS = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                        16, 17, 18, 24, 25, 27, 28, 29, 30, 31, 32};

class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(POLMERIA_TEST_DATA_DIR);
    FreshGameOnFake();
    for (ShopRow& row : M().shopRows) row.available = 1;  // as start-up does
    ::testing::internal::CaptureStderr();
    NewGameReset();
    LoadSkills();
    LoadWorks();
    LoadLevelUpTexts();
    problems_ = ::testing::internal::GetCapturedStderr();
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  // Recipe rows a new game knows or the shop sells, each with the shop row
  // selling it (-1 for the rows known from the start).
  std::vector<std::pair<int, int>> ReachableRecipes() {
    std::vector<std::pair<int, int>> rows;
    for (int r = 0; r < 12; ++r) rows.push_back({r, -1});
    for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
      const ShopRow& s = M().shopRows[k];
      if (s.kind != 0 || s.name[0] == ' ') continue;
      for (int r = s.target; r <= s.targetLast; ++r) rows.push_back({r, k});
    }
    return rows;
  }
  // The shop row whose batch holds recipe row `r`, -1 when known from the
  // start, -2 when nothing sells it.
  int BatchOf(int r) {
    for (auto [row, shop] : ReachableRecipes())
      if (row == r) return shop;
    return -2;
  }

  std::filesystem::path old_;
  std::string problems_;
};

TEST_F(ShippedDataTest, EveryFileHoldsWholeRowsWithinItsTableAndNothingOverLong) {
  const struct {
    const char* path;
    int width, rows, buffer;
  } files[] = {
      {"text/recipe.csv", RECIPE_FIELDS, RECIPE_ROWS, FIELD_BUFFER},
      {"text/resource.csv", ITEM_FIELDS, ITEM_ROWS, FIELD_BUFFER},
      {"text/shop0.txt", SHOP_FIELDS, SHOP_ROWS, SHOP_FIELD_BUFFER},
      {"text/skill.csv", SKILL_FIELDS, SKILL_IDS, FIELD_BUFFER},
      {"text/work.csv", WORK_FIELDS, WORK_IDS, FIELD_BUFFER},
      {"text/memo.csv", LEVEL_UP_TEXT_FIELDS, LEVEL_UP_TEXT_ROWS, FIELD_BUFFER},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    int count = 0;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(ReadTableFields(f.path, f.buffer, [&](int, const char*) { ++count; }));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_GT(count, 0);
    EXPECT_EQ(count % f.width, 0) << count << " fields";
    EXPECT_LE(count / f.width, f.rows);
  }
  // Loading them all reports nothing: no text cut, no number out of range.
  EXPECT_EQ(problems_, "");
}

TEST_F(ShippedDataTest, EveryRecipeThePlayerCanKnowMakesARealProduct) {
  for (auto [r, shop] : ReachableRecipes()) {
    SCOPED_TRACE("recipe row " + std::to_string(r) + ", sold by shop row " + std::to_string(shop));
    ASSERT_GE(r, 0);
    ASSERT_LT(r, MATCHED_RECIPE_ROWS);
    const RecipeRow& recipe = M().recipeRows[r];
    ASSERT_GE(recipe.product, 16);
    ASSERT_LE(recipe.product, 63);
    const ItemRow& item = M().itemRows[recipe.product];
    EXPECT_NE(item.name[0], 0);
    EXPECT_GT(item.cookTime, 0);
    EXPECT_GT(item.price, 0);
    EXPECT_GT(item.npValue, 0);
    int total = 0;
    for (int k = 0; k < 12; ++k) {
      EXPECT_GE(recipe.need[k], 0) << k;
      total += recipe.need[k];
    }
    EXPECT_GE(total, 1);
    EXPECT_LE(total, 6);  // a pot takes six ingredients
  }
}

TEST_F(ShippedDataTest, EveryIngredientComesFromAFeederWhenTheRecipeIsSold) {
  for (auto [r, shop] : ReachableRecipes()) {
    SCOPED_TRACE("recipe row " + std::to_string(r));
    const RecipeRow& recipe = M().recipeRows[r];
    for (int k = 8; k < 12; ++k) EXPECT_EQ(recipe.need[k], 0) << k;
    if (recipe.need[STRAWBERRY] == 0) continue;
    ASSERT_GE(shop, 0) << "a recipe of a new game needs strawberries";
    const ShopRow& batch = M().shopRows[shop];
    bool unlocksStrawberry = batch.target <= 12 && 12 <= batch.targetLast;
    unlocksStrawberry = unlocksStrawberry || (batch.target <= 28 && 28 <= batch.targetLast);
    // From level 2 the second feeder has four kinds; from level 3 on the
    // cake and jelly recipes are known, since their quests were cleared.
    EXPECT_GE(batch.minRank, unlocksStrawberry ? 2 : 3);
  }
}

TEST_F(ShippedDataTest, EveryItemOfAFamilyOnSaleCanBeCookedOnceItIs) {
  for (const Family& f : Families()) {
    SCOPED_TRACE("family " + std::to_string(f.number) + ", row " + std::to_string(f.onSaleRow));
    int batch = BatchOf(f.onSaleRow);
    ASSERT_NE(batch, -2) << "nothing sells the row that puts the family on sale";
    for (int item : f.items) {
      bool made = false;
      for (auto [r, shop] : ReachableRecipes())
        if (M().recipeRows[r].product == item && (shop == batch || shop == -1)) made = true;
      if (f.number == 7 && f.onSaleRow == 36) {
        // Row 36 (the Japanese sweets) also puts puddings on sale; it is
        // sold only from a level at which the pudding row 32 is known
        // (its quests were cleared).
        EXPECT_GE(M().shopRows[batch].minRank, 4);
        continue;
      }
      EXPECT_TRUE(made) << "item " << item << " has no recipe in the batch";
    }
  }
}

TEST_F(ShippedDataTest, TheLevelUpItemsBelongToTheirGroupsAndHaveTexts) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(LEVEL_UP_ITEMS[i], 0);
    const ItemRow& item = M().itemRows[LEVEL_UP_ITEMS[i]];
    EXPECT_EQ(item.group, i + 1);
    EXPECT_NE(item.name[0], 0);
    EXPECT_NE(M().levelUpText[i][0][0], 0);
  }
  EXPECT_EQ(LEVEL_UP_ITEMS[6], 0);
  for (const ItemRow& item : M().itemRows) {
    EXPECT_GE(item.group, 1);
    EXPECT_LE(item.group, 8);
  }
}

// The save file keeps the level of eight fixed items; a continued game gives
// each group the level kept for one of its items. A group with none of them
// would fall back to a new game's level 1 after every continue.
TEST_F(ShippedDataTest, EveryLevelBoughtComesBackAfterAContinue) {
  for (int group = 1; group <= 6; ++group)
    for (int times = 0; times < (group % 3) + 1; ++times) RaiseGroupLevel(group);
  int32_t before[64];
  for (int i = 0; i < 64; ++i) before[i] = M().itemRows[i].level;
  game.shell.sceneState = 3;
  StoreSaveRecord();
  NewGameReset();
  ApplySaveRecord();
  for (int i = 0; i < 64; ++i) EXPECT_EQ(M().itemRows[i].level, before[i]) << "item " << i;
}

TEST_F(ShippedDataTest, EveryOfferBuysSomethingThatExists) {
  std::multiset<int> skillsSold;
  int potOffers = 0;
  for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
    const ShopRow& s = M().shopRows[k];
    SCOPED_TRACE("shop row " + std::to_string(k));
    ASSERT_NE(s.name[0], 0) << "an empty row would be offered on the recipe tab";
    if (s.name[0] == ' ') continue;
    EXPECT_GT(s.price, 0);
    EXPECT_GE(s.condition, 0);
    EXPECT_LE(s.condition, 6);
    EXPECT_NE(s.text[0][0], 0);
    switch (s.kind) {
      case 0:
        EXPECT_LE(s.target, s.targetLast);
        EXPECT_GE(s.target, 12);
        EXPECT_LT(s.targetLast, MATCHED_RECIPE_ROWS);
        break;
      case 1:
        EXPECT_TRUE(EFFECTIVE_SKILLS.count(s.target)) << s.target;
        skillsSold.insert(s.target);
        EXPECT_NE(M().skillName[s.target][0], '-');
        EXPECT_NE(M().skillText[s.target][0][0], 0);
        break;
      case 2:
        EXPECT_GE(s.target, 0);
        EXPECT_LE(s.target, 2);
        potOffers += s.target == 0;
        break;
      default:
        ADD_FAILURE() << "kind " << s.kind;
    }
  }
  for (int id : EFFECTIVE_SKILLS) EXPECT_EQ(skillsSold.count(id), 1u) << "skill " << id;
  EXPECT_EQ(potOffers, 3);  // a new game has one pot of four
}

// Joins the lines of a description, without the spaces between words.
std::string Joined(const char (*lines)[32], int count) {
  std::string all;
  for (int i = 0; i < count; ++i) {
    std::string line = DescriptionRunOn(lines + i, 1, 0, 32);
    for (char c : line)
      if (c != ' ') all += c;
  }
  return ShiftJisToUtf8(all);
}

// The description box beside the skill and work lists shows eight lines; on
// the skill page the two NP figures sit over lines 6 and 7. A line that
// fills its 32 bytes runs on into the next line, which would then be shown
// twice.
TEST_F(ShippedDataTest, EverySkillOnSaleHasANameACostAndAFittingDescription) {
  std::set<int> sold;
  for (int k = 0; k < SHOP_LIST_SLOTS; ++k)
    if (M().shopRows[k].kind == 1 && M().shopRows[k].name[0] != ' ') sold.insert(M().shopRows[k].target);
  sold.insert(NO_SKILL);
  for (int id : sold) {
    SCOPED_TRACE("skill " + std::to_string(id));
    if (id != NO_SKILL) {
      EXPECT_NE(M().skillName[id][0], 0);
      EXPECT_NE(M().skillName[id][0], '-');
      EXPECT_GT(M().skillNp[id], 0);
    }
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const char* line = M().skillText[id][i];
      if (i >= 6) {
        EXPECT_EQ(line[0], 0) << "under the NP figures";
      }
      if (i < 7 && strnlen(line, 32) == 32) {
        EXPECT_EQ(M().skillText[id][i + 1][0], 0);
      }
    }
  }
  for (int row = 0; row < 6; ++row)
    for (int i = 0; i < 4; ++i) {
      if (M().levelUpText[row][i][31] == 0) continue;
      EXPECT_EQ(M().levelUpText[row][i + 1][0], 0) << "level-up row " << row << ", line " << i;
    }
}

// The command skills, in the skill list and in the shop, show the buttons
// the floor expects.
TEST_F(ShippedDataTest, TheCommandSkillsShowTheirButtons) {
  const struct {
    int skill;
    const char* buttons;
  } commands[] = {
      {30, "↓↑↓←→←→"},
      {31, "←↑↓→←↑↓→"},
      {32, "↑→→←↓←←→↑←←→↓→→←"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.skill);
    EXPECT_NE(Joined(M().skillText[c.skill], 8).find(c.buttons), std::string::npos)
        << Joined(M().skillText[c.skill], 8);
    for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
      const ShopRow& s = M().shopRows[k];
      if (s.kind != 1 || s.target != c.skill) continue;
      std::string all;
      for (const auto& line : s.text)
        for (const char* p = line; *p; ++p)
          if (*p != ' ') all += *p;
      EXPECT_NE(ShiftJisToUtf8(all).find(c.buttons), std::string::npos) << ShiftJisToUtf8(all);
    }
  }
}

TEST_F(ShippedDataTest, TheFirstWorksAndTheDayOffHaveNames) {
  for (int id : {0, 1, 2, 3, 4, 5, 15}) {
    EXPECT_NE(M().workName[id][0], 0) << id;
    EXPECT_NE(M().workText[id][0][0], 0) << id;
  }
  EXPECT_EQ(ShiftJisToUtf8(M().workName[DAY_OFF_WORK]), "おやすみ");
  EXPECT_EQ(M().availableWorkCount, 7);
  EXPECT_EQ(M().ownedSkillCount, 1);
  EXPECT_EQ(M().ownedSkillList[0], NO_SKILL);
  EXPECT_EQ(M().skillNp[NO_SKILL], 0);
}

// The quests open one after another: each needs the quests before it
// cleared and, for some, a recipe known (the quest list waits for it).
// Quest 19 is never opened by clearing others; it counts as after 18.
const int kQuestRecipe[STAGE_COUNT] = {-1, -1, -1, -1, -1, 18, -1, -1, 32, 24,
                                       12, 28, 40, 32, -1, 44, 51, 36, -1, -1};
const std::vector<int> kQuestAfter[STAGE_COUNT] = {
    {}, {}, {}, {}, {}, {4}, {5}, {5}, {5}, {6, 7}, {9}, {9}, {10, 11}, {12}, {12}, {13, 14}, {15}, {16}, {17}, {18}};

// Recipe rows certainly known while quest `q` runs: those of a new game and
// the shop batches holding the rows its chain asked for.
std::set<int> KnownRecipes(int q) {
  std::set<int> rows;
  for (int r = 0; r < 12; ++r) rows.insert(r);
  if (kQuestRecipe[q] >= 0) {
    for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
      const ShopRow& s = game.menu.shopRows[k];
      if (s.kind == 0 && s.name[0] != ' ' && s.target <= kQuestRecipe[q] && kQuestRecipe[q] <= s.targetLast)
        for (int r = s.target; r <= s.targetLast; ++r) rows.insert(r);
    }
  }
  for (int before : kQuestAfter[q]) rows.merge(KnownRecipes(before));
  return rows;
}

TEST_F(ShippedDataTest, EveryQuestAsksForWhatCanBeCookedByThenWithinItsDays) {
  ::testing::internal::CaptureStderr();
  LoadStages();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const DaysState& d = game.days;
  for (int q = 0; q < STAGE_COUNT; ++q) {
    SCOPED_TRACE("quest " + std::to_string(q));
    const StageRow& s = d.stages[q];
    EXPECT_NE(s.title[0], 0);
    EXPECT_GE(s.questDayLimit, 1);
    EXPECT_GT(s.salesTarget, 0);
    EXPECT_GE(s.arrivalBase, 200);  // at popularity 100 a customer comes every base / 2 frames
    EXPECT_GE(s.patienceFactor, 1);
    std::set<int> known = KnownRecipes(q);
    std::set<int> cookable;
    for (int r : known) cookable.insert(M().recipeRows[r].product);
    for (int j = 0; j < 4; ++j) {
      SCOPED_TRACE("slot " + std::to_string(j));
      int kind = s.deliveryKind[j];
      if (kind == -1) {
        EXPECT_EQ(s.deliveryNeed[j], 0) << "an unused slot with a need keeps the quest from clearing";
        continue;
      }
      EXPECT_GE(s.deliveryNeed[j], 1);
      EXPECT_TRUE(cookable.count(kind)) << "item " << kind << " cannot be cooked yet";
    }
    // Orders of size class 4 and more ask for a product of a family beyond
    // the basic twelve; size classes above 5 pick patterns at random that
    // may want families nobody sells.
    bool familyOnSale = false;
    for (int row : {12, 18, 24, 28, 32, 36}) familyOnSale = familyOnSale || known.count(row);
    EXPECT_GE(s.orderSize, 1);
    EXPECT_LE(s.orderSize, familyOnSale ? 4 : 2);
  }
  // The tutorial waits for deliveries in the first three slots of quest 0.
  for (int j = 0; j < 3; ++j) {
    EXPECT_NE(d.stages[0].deliveryKind[j], -1) << j;
    EXPECT_GE(d.stages[0].deliveryNeed[j], 1) << j;
  }
}

// The quests that open only once a recipe is known (the quest-select
// screen's table), with the progress level at which the quest before them
// opens them: the batch holding that recipe must be on sale by then, or the
// quest can never be played.
TEST_F(ShippedDataTest, EveryQuestWaitingForARecipeCanBuyItInTime) {
  const struct {
    int stage, recipeRow, level;
  } waits[] = {{5, 18, 1},  {8, 32, 1},  {9, 24, 1},  {10, 12, 2}, {11, 28, 2},
               {12, 40, 3}, {13, 32, 3}, {15, 44, 4}, {16, 51, 4}, {17, 36, 5}};
  for (const auto& w : waits) {
    SCOPED_TRACE("quest " + std::to_string(w.stage));
    int batch = BatchOf(w.recipeRow);
    ASSERT_GE(batch, 0) << "no batch sells recipe row " << w.recipeRow;
    EXPECT_LE(M().shopRows[batch].minRank, w.level);
    EXPECT_EQ(M().shopRows[batch].condition, 0);
  }
}

// The recipe tab lists its batches in the order of the quests that wait for
// them.
TEST_F(ShippedDataTest, TheBatchesComeInTheOrderOfTheQuestsWaitingForThem) {
  const std::vector<int> questOrder = {18, 32, 24, 12, 28, 40, 44, 51, 36};  // first recipe rows
  std::vector<int> listed;
  for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
    const ShopRow& s = M().shopRows[k];
    if (s.kind == 0 && s.name[0] != ' ') listed.push_back(s.target);
  }
  EXPECT_EQ(listed, questOrder);
}

// Each facility is a chain of offers whose conditions open them one after
// the other: pots by the pots placed, feeder upgrades by the facility level,
// control units by the units bought.
TEST_F(ShippedDataTest, TheFacilityOffersChainOneAfterTheOther) {
  const std::multiset<int> chains[3] = {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}};
  std::multiset<int> found[3];
  int lastRank[3] = {0, 0, 0};
  for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
    const ShopRow& s = M().shopRows[k];
    if (s.kind != 2 || s.name[0] == ' ') continue;
    ASSERT_GE(s.target, 0);
    ASSERT_LE(s.target, 2);
    found[s.target].insert(s.condition);
    EXPECT_GE(s.minRank, lastRank[s.target]) << "shop row " << k;
    lastRank[s.target] = s.minRank;
  }
  for (int t = 0; t < 3; ++t) EXPECT_EQ(found[t], chains[t]) << "facility " << t;
}

// Texts are drawn in the 18-point font, 9 pixels a byte (a full-width
// character is two bytes, 18 pixels): names in the list column from x 124
// to its edge at 345, description lines from x 362 to the edge at 620, and
// on the level-up page lines 3 and 4 are the labels of the level figure at
// x 498 and the cost at x 482.
TEST_F(ShippedDataTest, EveryTextFitsWhereThePageDrawsIt) {
  constexpr int NAME_BYTES = (345 - 124) / 9;    // 24
  constexpr int LINE_BYTES = (620 - 362) / 9;    // 28
  auto fits = [](const char* text, int bytes, const std::string& what) {
    EXPECT_LE(static_cast<int>(std::strlen(text)), bytes) << what << ": " << ShiftJisToUtf8(text);
  };
  for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
    const ShopRow& s = M().shopRows[k];
    fits(s.name, NAME_BYTES, "shop row " + std::to_string(k));
    for (const auto& line : s.text) fits(line, LINE_BYTES, "shop row " + std::to_string(k));
  }
  for (int id = 0; id < SKILL_IDS; ++id) {
    fits(M().skillName[id], NAME_BYTES, "skill " + std::to_string(id));
    for (const auto& line : M().skillText[id]) fits(line, LINE_BYTES, "skill " + std::to_string(id));
  }
  for (int id = 0; id < WORK_IDS; ++id) {
    fits(M().workName[id], NAME_BYTES, "work " + std::to_string(id));
    for (const auto& line : M().workText[id]) fits(line, LINE_BYTES, "work " + std::to_string(id));
  }
  const int levelUpBytes[5] = {LINE_BYTES, LINE_BYTES, LINE_BYTES, (498 - 362) / 9 - 1,
                               (482 - 362) / 9 - 1};
  for (int row = 0; row < LEVEL_UP_TEXT_ROWS; ++row) {
    for (int line = 0; line < 5; ++line) {
      char text[33] = {};
      for (int i = 0; i < 32; ++i) text[i] = static_cast<char>(M().levelUpText[row][line][i]);
      fits(text, levelUpBytes[line],
           "level-up row " + std::to_string(row) + ", line " + std::to_string(line));
    }
  }
}

}  // namespace
