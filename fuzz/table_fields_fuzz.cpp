// The six data tables through the shared field reader. The first byte picks
// the table, the rest is its file; the other tables are the shipped ones.
// After the load, the description lines the menu shows are run on the way
// the description box does, so that what the loader left in them is used.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/tables/data_tables.h"
#include "fuzz_support.h"

namespace {

struct Table {
  const char* file;
  int (*load)();
};

int LoadShopRecipes() { return LoadShop(0); }
int LoadShopSkills() { return LoadShop(1); }
int LoadShopFacilities() { return LoadShop(2); }

const Table kTables[] = {
    {"text/recipe.csv", LoadRecipes},    {"text/resource.csv", LoadItems},
    {"text/shop0.txt", LoadShopRecipes}, {"text/shop0.txt", LoadShopSkills},
    {"text/shop0.txt", LoadShopFacilities}, {"text/skill.csv", LoadSkills},
    {"text/work.csv", LoadWorks},        {"text/memo.csv", LoadLevelUpTexts},
};
constexpr int kTableCount = sizeof kTables / sizeof kTables[0];

// Every line of every description, as the description box would ask for it.
void RunOnEveryDescription() {
  const MenuState& m = game.menu;
  size_t total = 0;
  for (int id = 0; id < SKILL_IDS; ++id)
    for (int line = 0; line < DESCRIPTION_LINES; ++line)
      total += DescriptionRunOn(m.skillText[id], DESCRIPTION_LINES, line, 64).size();
  for (int id = 0; id < WORK_IDS; ++id)
    for (int line = 0; line < DESCRIPTION_LINES; ++line)
      total += DescriptionRunOn(m.workText[id], DESCRIPTION_LINES, line, 64).size();
  for (int row = -1; row <= LEVEL_UP_TEXT_ROWS; ++row)
    for (int line = 0; line < LEVEL_UP_TEXT_LINES; ++line)
      total += LevelUpDescriptionRunOn(row, line, 64).size();
  if (total > size_t{64} * (SKILL_IDS + WORK_IDS + LEVEL_UP_TEXT_ROWS + 2) * DESCRIPTION_LINES)
    __builtin_trap();  // a run-on longer than its limit
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ShippedFiles files({"text/recipe.csv", "text/resource.csv", "text/shop0.txt",
                                   "text/skill.csv", "text/work.csv", "text/memo.csv"});
  if (size < 1) return 0;
  const Table& table = kTables[data[0] % kTableCount];
  files.Restore();
  files.Put(table.file, data + 1, size - 1);
  fuzz::FreshGame();
  table.load();
  RunOnEveryDescription();
  return 0;
}
