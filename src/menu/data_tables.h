// The game's data tables (recipes, items, shop offers, skills, works and the
// level-up texts), the lists rebuilt from them, and the starting state of a
// new game.
#pragma once

// Puts the game into its starting state and loads the recipes and items.
int NewGameReset();
int LoadRecipes();
int LoadItems();
int LoadShop(int tab);
int LoadSkills();
int LoadWorks();
int LoadLevelUpTexts();
