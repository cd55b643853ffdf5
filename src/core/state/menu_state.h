// State of the management menu and the game data tables.
#pragma once
#include <cstdint>

struct RecipeRow {
  uint8_t known = 0;   // the player may cook this recipe
  uint8_t listed = 0;  // scratch flag of the pots
  int32_t need[12] = {};  // units of ingredient kind 0..11
  int32_t product = 0;    // the item made
};

struct ItemRow {
  int32_t level = 0;  // 1..4
  int32_t price = 0;
  int32_t npValue = 0;
  int32_t group = 0;     // level-up and demand group, 1..8
  int32_t cookTime = 0;  // frames
  int32_t spare = 0;
  char name[32] = {};
};

struct ShopRow {
  int32_t price = 0;
  int32_t available = 0;
  int32_t kind = 0;  // 0 recipe, 1 skill, 2 facility: also the shop tab
  int32_t target = 0;
  int32_t targetLast = 0;
  int32_t minRank = 0;
  int32_t condition = 0;
  char name[32] = {};
  char text[8][256] = {};
  int32_t sourceIndex = 0;
};

constexpr int DAY_OFF_WORK = 15;
constexpr int NO_SKILL = 63;  // the empty skill slot, also "remove skill"

struct MenuState {
  RecipeRow recipeRows[64];
  ItemRow itemRows[64];
  double levelValueFactor[6] = {0.0, 1.0, 1.3, 1.5, 1.8, 2.0};  // by level 1..5
  ShopRow shopRows[128];
  ShopRow shopList[55];
  char skillName[64][32] = {};
  int32_t skillNp[64] = {};
  char skillText[64][8][32] = {};
  int32_t skillOwned[64] = {};
  int32_t ownedSkillList[64] = {};
  int32_t ownedSkillCount = 0;
  int32_t equippedSkills[3] = {};
  char workName[16][32] = {};
  char workText[16][8][32] = {};
  int32_t workAvailable[16] = {};
  int32_t availableWorkList[32] = {};
  int32_t availableWorkCount = 0;
  int32_t assistantWork[2] = {};
  int32_t levelUpText[31][8][32] = {};
  int32_t orderWeights[3] = {};
  int32_t facilityLevel = 0;

  // The menu: its page (0 top, 1 quest status, 2 shop, 3 level-up,
  // 4 assistants' work, 5 skill slots) and the top page's entry.
  int32_t menuPage = 0;
  int32_t menuCursor = 0;
  // 1 when the menu was opened from the quest-select screen: only entries
  // 1..3, and Cancel goes back.
  int32_t menuFromQuestSelect = 0;
  // The yes/no dialog (0 closed, 1 Yes, 2 No; it opens on No) and the
  // sub-choice window (0 closed, else the highlighted option).
  int32_t confirmState = 0;
  int32_t confirmDone = 0;
  int32_t subChoice = 0;
  int32_t subChoiceCount = 0;
  char subChoiceLabel[3][64] = {};
  int32_t menuLatch = 0;
  int32_t lastSubChoice = 0;
  // The slide between pages.
  uint8_t slideActive = 0;
  int32_t slideOffset = 0;
  int32_t pageOffset = 0;
  // First visible row of the list on pages 2 to 5.
  int32_t listTop = 0;
  int32_t shopPageFresh = 0, workPageFresh = 0, skillPageFresh = 0;
  int32_t menuLeaving = 0;
  int32_t dayBgm = 0;
  // The pages' cursors.
  int32_t shopCursor = 0;
  int32_t levelCursor = 0;
  int32_t assistantCursor = 0;
  int32_t workCursor = 0;
  int32_t workListOpen = 0;
  int32_t skillSlotCursor = 0;
  int32_t skillCursor = 0;
  int32_t skillListOpen = 0;
  // Description text beside the lists.
  char descLines[8][128] = {};
  // The greeting has been shown during this visit to the menu.
  int32_t menuIntroShown = 0;
};
