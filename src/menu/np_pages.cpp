#include "menu/np_pages.h"

#include "core/game.h"
#include "core/tables/data_tables.h"

int LevelUpItem(int entry) {
  if (entry < 0 || entry >= static_cast<int>(sizeof LEVEL_UP_ITEMS / sizeof LEVEL_UP_ITEMS[0]))
    return 0;
  return LEVEL_UP_ITEMS[entry];
}

double LevelUpCost(int entry) {
  int item = LevelUpItem(entry);
  if (item <= 0 || item >= ITEM_ROWS) return -1;
  const ItemRow& row = game.menu.itemRows[item];
  // A group the file got wrong (the loader reads it as 0) has no price.
  if (row.group < 1 || row.group > 8) return -1;
  int level = row.level;
  if (level < 0) level = 0;
  if (level > 4) level = 4;
  return static_cast<double>(LEVEL_COST_BASE[row.group - 1]) * LEVEL_COST_FACTOR[level];
}

int RaiseGroupLevel(int group) {
  // Prices and NP are multiplied by the factor of levels 1..5; no item is
  // raised past the last of them, whatever level it came with.
  for (ItemRow& item : game.menu.itemRows)
    if (item.group == group && item.level < 5) item.level += 1;
  return 0;
}
