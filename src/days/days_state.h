// State of the day clock, customers, quests, story scenes and the report.
#pragma once
#include <cstdint>

struct StageRow {
  int32_t unlocked = 0;  // 0 hidden, 1 opened, 2 selectable
  char title[1024] = {};
  int32_t arrivalBase = 0;
  int32_t orderSize = 0;
  int32_t deliveryKind[4] = {};
  int32_t deliveryNeed[4] = {};
  int32_t salesTarget = 0;
  int32_t extra[4] = {};
  int32_t patienceFactor = 0;
  int32_t questDay = 0;
  int32_t questDayLimit = 0;
  int32_t questAchieved = 0;
  int32_t questCleared = 0;
};

struct DaysState {
  // Quests.
  StageRow stages[20];
  int32_t questNumber = -1;
  int32_t questSales = 0;
  int32_t money = 0;
  int32_t delivered[4] = {};
  int32_t deliveryState = 0;  // 0 away, 1 at the box, 2 open
  int32_t progressLevel = 0;
  int32_t newQuestMark = 0;
  uint8_t introSeen[9] = {};
  int32_t specialStoryPending = 0;
  uint8_t story14Seen = 0, story20Seen = 0;

  // The day.
  int32_t hour = 0, minute = 0;
  int32_t popularity = 0;
  int32_t counterState = 0;
  int32_t tutorialStep = 0;

  // 0 none, 1 a message over the floor, 2 a full-screen story scene.
  int32_t eventMode = 0;
  int32_t storyEvent = 0;  // -1 none
  // Page of the daily report on show, 0 when none.
  int32_t reportStep = 0;
};
