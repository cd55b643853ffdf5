// State of the factory floor.
#pragma once
#include <cstdint>

struct ProductChoice {
  int32_t product = -1;  // item number, -1 = empty
  int32_t recipe = -1;   // recipe row, -1 = empty
};

struct Pot {
  uint8_t placed = 0;  // the pot stands on the floor
  int32_t state = 0;   // 0 far, 1 near, 2 loading, 3 cooking
  ProductChoice choices[16];
  int32_t x = 0, y = 0;  // centre, world pixels
  int32_t distance = 999;
  double timer = 0;  // cooking progress in frames
};

struct FloorState {
  // Who holds the input on the floor: 0 the worker walks and floor time
  // runs, 1 carried items, 2 pot loading or delivery box, 3 product choice,
  // 4 a message, event or the finished day.
  int32_t floorMode = 0;
  // Frames of free floor time (advances only while floorMode is 0).
  int32_t floorFrameCounter = 0;
  Pot pots[4];
};
