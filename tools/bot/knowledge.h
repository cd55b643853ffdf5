// What the player knows of the game's rules, as a player would: where
// things stand on the floor, what the shop offers and in which order it is
// worth buying, and what the keys do on a grid of cells.
#pragma once
#include <cmath>

#include "player.h"
#include "view.h"

namespace bot {

// The belts pass within reach of these places: the bottom of belt A and the
// right-hand run of belt B.
constexpr Spot BELT_A_SPOT{600, 464};
constexpr Spot BELT_B_SPOT{400, 520};
// With the long reach both belts pass within reach of this one place: the
// corner of belt A and the top of belt B's long run.
constexpr Spot BOTH_BELTS_SPOT{416, 480};
constexpr double COUNTER_X = 1056, BOX_Y = 898;
constexpr int POT_REACH = 64;
constexpr int CARRIED = 20;
constexpr int START_COOKING_CELL = 23;
constexpr int LAST_QUEST = 18;

// The shop's rows (the offers of text/shop0.txt): the recipe batches that
// open quests, and what is worth buying besides, in the order it is bought.
struct QuestLock {
  int quest, recipeRow;
};
constexpr QuestLock kQuestLocks[] = {{5, 18}, {8, 32},  {9, 24},  {10, 12}, {11, 28},
                                     {12, 40}, {13, 32}, {15, 44}, {16, 51}, {17, 36}};

// Facilities, the recipe batches and the long reach, in the order they are
// wanted (shop rows): the second pot and the first feeder upgrade (every
// product takes flour and butter, and the feeders bring them too slowly),
// the long reach (both belts from one place), chocolates, the third pot,
// puddings, candies, cakes, jellies, the fourth pot, the second feeder
// upgrade, parfaits, the tiramisu, the specials, Japanese sweets, the third
// feeder upgrade.
constexpr int kEssentials[] = {34, 37, 28, 0, 35, 1, 2, 3, 4, 36, 38, 5, 6, 7, 8, 39};
// Skills worth having once the essentials on offer are bought (shop rows):
// cooking I, walking I, patience I, NP I, cooking II, walking II, patience
// II, NP II.
constexpr int kExtras[] = {24, 20, 22, 18, 25, 21, 23, 19};
// The skills in the order they are worn (skill ids): the long reach first.
constexpr int kSkillOrder[] = {27, 18, 17, 14, 13, 12, 11, 16, 15};

// Product families customers order from and their items, by the on-sale
// flag that puts them on the counter.
struct Family {
  int flag, first, count;
};
constexpr Family kFamilies[] = {{0, 16, 4}, {1, 20, 4}, {2, 24, 4}, {3, 40, 6},  {4, 32, 6},
                                {5, 28, 4}, {6, 48, 4}, {7, 56, 4}, {8, 60, 4},  {9, 52, 4},
                                {10, 38, 1}};

inline int Price(int row) { return Value::Named("shopRows")[row]("price").Int(); }

inline double Distance(Spot a, Spot b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline Spot Worker() { return Spot{Value::Named("workerX").Number(), Value::Named("workerY").Number()}; }

// Moves a cursor on a grid of four columns one step towards `target`.
inline InputMask GridStep(int cursor, int target) {
  int row = cursor / 4, column = cursor % 4, toRow = target / 4, toColumn = target % 4;
  if (row < toRow) return K_DOWN;
  if (row > toRow) return K_UP;
  if (column < toColumn) return K_RIGHT;
  return K_LEFT;
}

}  // namespace bot
