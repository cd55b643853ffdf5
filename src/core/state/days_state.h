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

// A place at the counter where one customer waits with an order.
struct CustomerPlace {
  uint8_t used = 0;          // 1 while a customer waits here
  int32_t items[3] = {};     // item numbers of the order; 0 = no product
  int32_t itemCount = 0;     // products in the order, 1..3
  int32_t patience = 0;      // frames waited so far
  int32_t patienceStep = 0;  // added per frame of running floor time
  int32_t troublemaker = 0;  // the troublesome customer of quest 17
};

// One row of a story file: who speaks, with which face, and the line.
struct StoryRow {
  char text[256] = {};  // the loader fills the first 128 bytes
  int32_t speaker = 0;  // 0 none, 1..3 one of the three characters
  int32_t face = 0;     // expression 0..5
};
constexpr int STORY_ROWS = 512;
constexpr int OVERLAY_ENTRIES = 128;

struct DaysState {
  // Quests.
  StageRow stages[20];
  int32_t questNumber = -1;
  int32_t questSales = 0;
  int32_t money = 0;
  int32_t delivered[4] = {};
  int32_t progressLevel = 0;
  int32_t newQuestMark = 0;
  uint8_t introSeen[9] = {};
  int32_t specialStoryPending = 0;
  uint8_t story14Seen = 0, story20Seen = 0;

  // The delivery box: 0 away, 1 the worker stands at it, 2 open.
  int32_t deliveryState = 0;
  int32_t deliveryPending[4] = {};   // picked in the open box, not yet valued
  int32_t deliveryPicked[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t deliveredBackup[4] = {};   // `delivered` when the box opened

  // Customers and the counter.
  CustomerPlace customers[4];
  int32_t popularity = 50;
  int32_t counterState = 0;  // 0 away, 1 at the counter, 2 serving dialog
  int32_t counterCursor = 0;
  int32_t tutorialServed = 0;
  double penaltyArmed = 0.8;
  int32_t orderSizeClass = 0, orderPattern = 0;
  int32_t orderCount = 0;
  int32_t orderKinds[3] = {};

  // The day clock.
  int32_t hour = 8, minute = 0;
  int32_t dayFrame = 0;
  int32_t dayCounter = 1;
  int32_t chatterPoints = 0;
  int32_t chatTimer = -1;  // frames since the floor message was shown, -1 none
  int32_t chatFace = 0;    // face of the corner portrait
  uint8_t hourAnnounced = 0;
  int32_t dayVariant = 0;  // which of story files 1 and 2 the menu talks from
  int32_t penaltyNoticePending = 0;
  // Page of the daily report on show, 0 when none.
  int32_t reportStep = 0;

  // Story scenes.
  StoryRow storyRows[STORY_ROWS];
  // 0 none, 1 a message over the floor, 2 a full-screen story scene.
  int32_t eventMode = 0;
  int32_t storyEvent = 0;  // -1 none
  int32_t storyLine = 38;  // the next row to show
  int32_t storyStartPending = 0;
  int32_t storyDone = 0;
  int32_t storySubStep = 0;
  int32_t event63Step = 0;
  char overlayText[OVERLAY_ENTRIES][64] = {};
  int32_t overlayActive = 0;
  int32_t overlayPage = 0;

  // The tutorial.
  int32_t tutorialStep = 0;
};
