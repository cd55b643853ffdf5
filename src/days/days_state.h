// State of the day clock, customers, quests, story scenes and the report.
#pragma once
#include <cstdint>

struct DaysState {
  // 0 none, 1 a message over the floor, 2 a full-screen story scene.
  int32_t eventMode = 0;
  // Page of the daily report on show, 0 when none.
  int32_t reportStep = 0;
};
