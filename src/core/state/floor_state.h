// State of the factory floor: the map, the worker, the carried items, the
// pots, the belts and control units, and the day's modifiers.
#pragma once
#include <cstdint>

// --- The floor map: 50 x 40 cells of 32 pixels, three layers.
constexpr int MAP_COLUMNS = 50;
constexpr int MAP_ROWS = 40;

struct FloorCell {
  int32_t wall = 0;         // nonzero blocks the worker
  int32_t floorTile = 0;    // tile of picture/map.png
  int32_t overlayTile = 0;  // tile of picture/conbair+.png (belts swap frames)
};

// --- Carried items.
struct CarriedItem {
  uint8_t used = 0;
  int32_t kind = -1;  // item number, -1 when empty
  int32_t slot = 0;   // the entry's own index
};
constexpr int CARRIED_COUNT = 20;

// --- Pots.
struct ProductChoice {
  int32_t product = -1;  // item number, -1 = empty
  int32_t recipe = -1;   // recipe row, -1 = empty
};

enum PotState : int32_t { POT_FAR = 0, POT_NEAR = 1, POT_LOADING = 2, POT_COOKING = 3 };

struct Pot {
  uint8_t placed = 0;  // the pot stands on the floor
  int32_t state = POT_FAR;
  ProductChoice choices[16];
  int32_t x = 0, y = 0;  // centre, world pixels
  int32_t distance = 999;
  double timer = 0;  // cooking progress in frames
};

struct PotLoad {
  uint8_t used = 0;
  int32_t kind = 0;
  int32_t slot = -1;  // index in carriedItems
};

// --- Materials on the belts and the control units.
struct MaterialPlace {
  int32_t age = 0;
  double x = 0, y = 0;
  int32_t lane = 0;  // 0 belt A, 1 belt B
  int32_t kind = 0;
  uint8_t active = 0;
  double startValue = 0;
  int32_t pathStep = 0;
  int32_t pickState = 0;  // 0 out of reach, 1 in reach, 2 nearest, 3 chosen, 4 picked
  double speed = 0;
  double distance = 0;
};
constexpr int MATERIAL_COUNT = 32;

struct Controller {
  int32_t placed = 0;
  int32_t x = 0, y = 0;  // world pixels
};

struct FloorState {
  // Who holds the input on the floor: 0 the worker walks and floor time
  // runs, 1 carried items, 2 pot loading or delivery box, 3 product choice,
  // 4 a message, event or the finished day.
  int32_t floorMode = 0;
  // Frames of free floor time (advances only while floorMode is 0).
  int32_t floorFrameCounter = 0;

  FloorCell floorMap[MAP_COLUMNS * MAP_ROWS];

  // The worker and the camera that keeps her at screen (320, 240).
  double workerX = 400.0, workerY = 400.0;
  double cameraX = 80.0, cameraY = 160.0;
  double workerSpeed = 2.0;
  uint8_t workerCanMove = 1;
  int32_t workerFrame = 0;  // facing x 4 + step: facing 0 down, 1 left, 2 right, 3 up
  int32_t walkStep = 0;
  int32_t walkFrames = 0;

  // Carried items, the grid cursor and the pick list.
  CarriedItem carriedItems[CARRIED_COUNT];
  int32_t lastCarriedSlot = 0;
  int32_t gridCursor = 0;  // 0..23; 23 is the start-cooking button
  int32_t pickKind[CARRIED_COUNT] = {};
  int32_t pickSlot[CARRIED_COUNT] = {};
  int32_t lastPickIndex = 0;
  int32_t highlightAlpha = 0;
  int32_t highlightStep = 16;

  // Pots and cooking.
  Pot pots[4];
  int32_t openPot = 0;
  PotLoad potLoad[7];
  int32_t loadedKindCount[12] = {};
  int32_t recipeKindMet[64][12] = {};
  int32_t consumedKindCount[12] = {};
  int32_t choiceCursor[4] = {};
  int32_t chosenChoice[4] = {};
  uint8_t choiceConfirmed[4] = {};
  int32_t cookingPotCount = 0;
  int32_t potTimerStage[4] = {};
  int32_t potFrame[4] = {};
  int32_t potBubbleToggle[4] = {};

  // Materials, feeders and control units.
  MaterialPlace materials[MATERIAL_COUNT];
  Controller controllers[2];
  int32_t controllerPurchases = 0;
  int32_t controllerSettings[2][4] = {};
  int32_t controllerTimer[2] = {};
  int32_t controllerState[2] = {};
  int32_t controllerRow[2] = {};
  int32_t openController = 0;
  int32_t controllerBackup[2][4] = {};
  int32_t controllerUsesLeft = 0;
  int32_t controllerUsesPerDay = 0;
  int32_t feederCycleA = 0, feederCycleB = 0;
  double nearestDistance = 0;
  int32_t nearestIndex = 0;
  int32_t reachFactor = 0;

  // The day's modifiers, made from the equipped skills and the assistants'
  // work; until they are computed they have their neutral values.
  double cookTimeFactor = 1.0;
  double npGainFactor = 1.0;
  double walkSpeedBonus = 0.0;
  double groupPriceFactor[9] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  double salePriceFactor = 1.0;
  double deliveryFactor = 1.0;
  double patienceSkillFactor = 1.0;
  double patienceBonus = 0.0;
  int32_t dayStartSkill = 0;
  int32_t reachSkill = 0;
  double workFactor1 = 1.0;
  double workSaleBonus = 0.0;
  int32_t workPopularityBonus = 1;  // 1 until the first day is computed
  int32_t workFlag5 = 0;
  double materialIntervalFactor = 1.0;
  double beltSpeedFactor = 1.0;
  int32_t commandStateBoost = 0;
  int32_t commandStateCall = 0;
  int32_t commandStateSupply = 0;

  // NP, the points earned by cooking.
  int32_t np = 0;
};

// Screen position of a world position: world minus camera, truncated
// towards zero.
inline int ScreenX(const FloorState& f, double worldX) { return static_cast<int>(worldX - f.cameraX); }
inline int ScreenY(const FloorState& f, double worldY) { return static_cast<int>(worldY - f.cameraY); }

// The cell at (column, row).
inline FloorCell& CellAt(FloorState& f, int column, int row) {
  return f.floorMap[row * MAP_COLUMNS + column];
}
