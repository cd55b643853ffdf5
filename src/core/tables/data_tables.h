// The game's data tables (recipes, items, shop offers, skills, works and the
// level-up texts), the lists rebuilt from them, and the starting state of a
// new game.
//
// Every table is read with the shared field rule of core/tables/field_reader.h and
// overwritten in place: rows the file does not reach keep what they held.
#pragma once
#include <cstdint>
#include <string>

// Puts the game into its starting state and loads the recipes and items.
int NewGameReset();
// text/recipe.csv, then the items and the list of free works.
int LoadRecipes();
// text/resource.csv.
int LoadItems();
// text/shop0.txt, then the offers of shop tab `tab` (0 recipes, 1 skills,
// 2 facilities) into shopList.
int LoadShop(int tab);
// text/skill.csv, then the list of skills in stock.
int LoadSkills();
// text/work.csv, then the list of works free to be given.
int LoadWorks();
// text/memo.csv: the descriptions of the level-up page.
int LoadLevelUpTexts();

// Table sizes.
constexpr int RECIPE_ROWS = 64;
constexpr int ITEM_ROWS = 64;
constexpr int SHOP_ROWS = 128;
constexpr int SHOP_LIST_SLOTS = 55;  // only shop rows 0..54 are ever offered
// The most NP an item gives or a skill costs in any data set: larger values
// in a table are held at it.
constexpr int32_t MAX_NP_VALUE = 1000000;
constexpr int SKILL_IDS = 64;
constexpr int WORK_IDS = 16;
constexpr int LEVEL_UP_TEXT_ROWS = 31;

// Fields per row of each file.
constexpr int RECIPE_FIELDS = 9;
constexpr int ITEM_FIELDS = 6;
constexpr int SHOP_FIELDS = 15;
constexpr int SKILL_FIELDS = 10;
constexpr int WORK_FIELDS = 9;
constexpr int LEVEL_UP_TEXT_FIELDS = 5;

// Description lines of skills, works and the level-up page.
constexpr int DESCRIPTION_LINE = 32;  // bytes; a full line has no terminating zero
constexpr int DESCRIPTION_LINES = 8;
constexpr int LEVEL_UP_TEXT_LINES = 8;

// Line `first` of a description of `count` lines as the description box
// shows it: up to its terminating zero, where a line that fills its 32 bytes
// runs on into the lines after it; at most `limit` bytes (never half a
// double-byte character) and never beyond the last of the `count` lines.
std::string DescriptionRunOn(const char (*lines)[DESCRIPTION_LINE], int count, int first, int limit);
// The same for line `first` of row `row` of the level-up texts (one
// character per int); an unknown row gives an empty text.
std::string LevelUpDescriptionRunOn(int row, int first, int limit);
