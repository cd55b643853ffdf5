// The files read by pattern: the floor map (text/map2.csv) and the quests
// (text/stage.csv with text/stagetitle.csv). The first byte picks the file,
// the rest is the file; the other two are the shipped ones. What was loaded
// is then used: the map drawn from every camera position and every cell
// asked for its wall, the quests judged and drawn on the quest list.
#include <cstdint>

#include "core/game.h"
#include "days/quests.h"
#include "floor/floor_map.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "title/quest_select.h"

namespace {

const char* const kFiles[] = {"text/map2.csv", "text/stage.csv", "text/stagetitle.csv"};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

void UseTheMap() {
  LoadFloorMap();
  FloorState& f = game.floor;
  for (int row = -1; row <= 40; ++row)
    for (int column = -1; column <= 50; ++column) {
      WallValue(column, row);
      IsWallCell(column, row);
    }
  for (int frame = 0; frame < 2; ++frame) {
    f.floorFrameCounter = frame * 10;
    AnimateConveyors();
  }
  for (double y = -64; y <= 40 * 32; y += 480)
    for (double x = -64; x <= 50 * 32; x += 640) {
      f.cameraX = x;
      f.cameraY = y;
      ClearScreen();
      DrawFloorMap();
    }
}

void UseTheQuests() {
  LoadStages();
  DaysState& d = game.days;
  for (int quest = 0; quest <= STAGE_COUNT; ++quest) {
    d.questNumber = quest;
    EvaluateQuestDay();
  }
  UpdateUnlocks();
  for (int cursor = 0; cursor < STAGE_COUNT; ++cursor) {
    game.title.questCursor = cursor;
    ClearScreen();
    DrawQuestSelect();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ShippedFiles files({"text/map2.csv", "text/stage.csv", "text/stagetitle.csv"});
  if (size < 1) return 0;
  const int pick = data[0] % kFileCount;
  files.Restore();
  files.Put(kFiles[pick], data + 1, size - 1);
  fuzz::FreshGame();
  if (pick == 0) UseTheMap();
  else UseTheQuests();
  return 0;
}
