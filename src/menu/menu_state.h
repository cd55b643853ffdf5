// State of the management menu and the game data tables.
#pragma once
#include <cstdint>

struct RecipeRow {
  uint8_t known = 0;   // the player may cook this recipe
  uint8_t listed = 0;  // scratch flag of the pots
  int32_t need[12] = {};
  int32_t product = 0;
};

struct MenuState {
  RecipeRow recipeRows[64];
  int32_t menuPage = 0;
  int32_t menuCursor = 0;
  // The greeting has been shown during this visit to the menu.
  int32_t menuIntroShown = 0;
};
