#include "title/save_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "days/quests.h"
#include "days/story.h"
#include "platform/file_store.h"
#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/sjis_literal.h"
#include "platform/user_folders.h"
#include "title/save_folder.h"

namespace {

// Where each part of the game lives in the record (byte offsets).
constexpr int AT_DAY_COUNTER = 0;  // this and the next four: the running quest,
constexpr int AT_QUEST_DAY = 4;    // saved from the menu only
constexpr int AT_QUEST = 8;
constexpr int AT_DELIVERED = 12;  // 4 int32
constexpr int AT_SALES = 28;
constexpr int AT_MONEY = 32;
constexpr int AT_NP = 36;
constexpr int AT_LEVELS = 40;       // 8 int32, see kLevelSlots
constexpr int AT_KNOWN = 72;        // 64 bytes
constexpr int AT_INTROS = 136;      // 32 bytes, 1..8 used
constexpr int AT_SHOP = 168;        // 128 int32
constexpr int AT_EQUIPPED = 680;    // 3 int32; 692..711 reserved
constexpr int AT_MENU_BLOCK = 712;  // 32 int32:
constexpr int AT_WORKS = 712;       //   16 int32
constexpr int AT_WORK_COUNT = 776;
constexpr int AT_CONFIRM_DONE = 780;
constexpr int AT_BLOCK_PURCHASES = 784;  // then one reserved int32
constexpr int AT_BLOCK_EQUIPPED = 792;   // 3 int32, then nine reserved int32
constexpr int AT_ASSISTANTS = 840;       // 2 int32
constexpr int AT_SKILL_STOCK = 848;      // 64 int32
constexpr int AT_TOP_POT = 1104;
constexpr int AT_PROGRESS = 1108;
constexpr int AT_UNLOCKED = 1112;  // 32 int32
constexpr int AT_SCENE = 1240;
constexpr int AT_UNIT_PLACED = 1244;  // 2 int32
constexpr int AT_UNIT_PURCHASES = 1252;
constexpr int AT_FACILITY = 1256;
constexpr int AT_POPULARITY = 1260;
constexpr int AT_UNIT_USES = 1264;
constexpr int AT_WEIGHTS = 1268;  // 3 int32
constexpr int AT_ON_SALE = 1280;  // 11 int32
constexpr int AT_CLEARED = 1324;  // 32 int32

// The record has room for 32 stages; this game has STAGE_COUNT, the rest
// are saved as 0 and ignored on load.
constexpr int RECORD_STAGES = 32;
constexpr int INTRO_BYTES = 32, FIRST_INTRO = 1, LAST_INTRO = 8;
constexpr int SAVED_ON_SALE = 11;  // flag 11 follows from recipe row 51 on the floor

static_assert(AT_MENU_BLOCK + 32 * 4 == AT_ASSISTANTS);
static_assert(AT_CLEARED + RECORD_STAGES * 4 == SAVE_RECORD_BYTES);

// The scene a save is made from, and continued in.
constexpr int SCENE_MENU = 2, SCENE_QUEST_SELECT = 3;

// The levels are saved one per slot: each slot is written from one item and
// read back into a list of items. The lists are the record's own but for
// one mend: the cakes (items 40..45) are read back from slot 3, which is
// written from item 40, one of them. The record's own lists read them from
// slot 2 (item 24's level) and slot 3 nowhere, which lost every level bought
// for the cakes. Items no list names keep their new-game level.
struct ItemRange {
  int first, last;
};
struct LevelSlot {
  int storedFrom;
  ItemRange loadedInto[3];  // {0, -1}: none
};
constexpr ItemRange NONE{0, -1};
constexpr int LEVEL_SLOTS = 8;
constexpr LevelSlot kLevelSlots[LEVEL_SLOTS] = {
    {16, {{16, 19}, {28, 37}, NONE}},
    {20, {{20, 23}, NONE, NONE}},
    {24, {{24, 27}, {56, 59}, {48, 51}}},
    {40, {{40, 45}, NONE, NONE}},
    {60, {{60, 60}, NONE, NONE}},
    {52, {{61, 61}, NONE, NONE}},
    {50, {{62, 62}, NONE, NONE}},
    {58, {{63, 63}, {52, 55}, {38, 38}}},
};

// The ranges the game itself produces, which a loaded record must keep to.
constexpr int MAX_ITEM_LEVEL = 5;  // a level-up stops at the last price factor
constexpr int MAX_PROGRESS = 6;
// Feeder upgrades and control-unit purchases count shop rows bought, and a
// row is bought once: only the SHOP_LIST_SLOTS rows the shop ever offers can
// add to them, however a data set's shop lays its chains out. Where the
// game uses them, a level past the last feeder speed counts as that speed
// and the purchases only open the offers that ask for 1 or 2 of them.
constexpr int MAX_FACILITY_LEVEL = SHOP_LIST_SLOTS;
constexpr int MAX_UNIT_PURCHASES = SHOP_LIST_SLOTS;
// A control unit bought adds one adjustment a day to the one every game has.
constexpr int MAX_UNIT_USES = 1 + MAX_UNIT_PURCHASES;
// Money is spent only where it reaches the price, and sales are never taken
// below nothing; NP can go below nothing by a fifth of a skill's price (a
// skill changed for one as dear gives back only four fifths of the old).
constexpr int MIN_NP = -(MAX_NP_VALUE / 5);
constexpr int32_t MOST = INT32_MAX;  // the counters stop there
constexpr int MAX_POPULARITY = 101;  // a sale adds up to 2 while it is below 100
// Every recipe batch adds one to a weight, and a shop row is bought once.
constexpr int MAX_ORDER_WEIGHT = 3 + SHOP_ROWS;

void Put32(uint8_t* r, int at, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  r[at] = static_cast<uint8_t>(u);
  r[at + 1] = static_cast<uint8_t>(u >> 8);
  r[at + 2] = static_cast<uint8_t>(u >> 16);
  r[at + 3] = static_cast<uint8_t>(u >> 24);
}

int32_t Get32(const uint8_t* r, int at) {
  const uint32_t u = static_cast<uint32_t>(r[at]) | static_cast<uint32_t>(r[at + 1]) << 8 |
                     static_cast<uint32_t>(r[at + 2]) << 16 | static_cast<uint32_t>(r[at + 3]) << 24;
  return static_cast<int32_t>(u);
}

// The group column of the item table decides which items share a level,
// and the lists do not know it: a listed item whose slot is written from an
// item of another group would take that group's level. Such an item takes
// the level of the first slot written from an item of its own group
// instead; where no slot is, or the item has no group, the list stands.
constexpr int FIRST_GROUP = 1, LAST_GROUP = 8;

int32_t SlotLevel(const uint8_t* r, int slot) { return Get32(r, AT_LEVELS + 4 * slot); }

int32_t LevelOfListedItem(const uint8_t* r, int listedSlot, int item) {
  const ItemRow* rows = game.menu.itemRows;
  const int group = rows[item].group;
  if (group < FIRST_GROUP || group > LAST_GROUP || rows[kLevelSlots[listedSlot].storedFrom].group == group)
    return SlotLevel(r, listedSlot);
  for (int slot = 0; slot < LEVEL_SLOTS; ++slot)
    if (rows[kLevelSlots[slot].storedFrom].group == group) return SlotLevel(r, slot);
  return SlotLevel(r, listedSlot);
}

void LoadLevels(const uint8_t* r) {
  for (int slot = 0; slot < LEVEL_SLOTS; ++slot)
    for (const ItemRange& range : kLevelSlots[slot].loadedInto)
      for (int item = range.first; item <= range.last; ++item)
        game.menu.itemRows[item].level = LevelOfListedItem(r, slot, item);
}

// Puts the player-facing lines into the message window directly: no story
// table has a row for these, and whichever one is loaded stays as it is.
void TellPlayer(const char* first, const char* second) {
  ShellState& s = game.shell;
  std::memset(s.messageLines, 0, sizeof s.messageLines);
  std::snprintf(s.messageLines[0], sizeof s.messageLines[0], "%s", first);
  std::snprintf(s.messageLines[1], sizeof s.messageLines[1], "%s", second);
  for (int i = 0; i < 3; ++i) {
    s.messageSpeaker[i] = 0;
    s.messageFace[i] = 0;
  }
}

// --- Checking a record before it is loaded.

class RecordCheck {
 public:
  explicit RecordCheck(const uint8_t* record) : r_(record) {}
  // `count` int32 from `at`, each within lo..hi.
  void Ints(int at, int count, int lo, int hi, const char* what) {
    for (int i = 0; i < count && problem_.empty(); ++i) Check(at + 4 * i, Get32(r_, at + 4 * i), lo, hi, what);
  }
  void Bytes(int at, int count, int lo, int hi, const char* what) {
    for (int i = 0; i < count && problem_.empty(); ++i) Check(at + i, r_[at + i], lo, hi, what);
  }
  const std::string& Problem() const { return problem_; }

 private:
  void Check(int at, int value, int lo, int hi, const char* what) {
    if (value >= lo && value <= hi) return;
    char text[160];
    std::snprintf(text, sizeof text, "offset %d (%s) holds %d, not %d..%d", at, what, value, lo, hi);
    problem_ = text;
  }
  const uint8_t* r_;
  std::string problem_;
};

// --- Telling the player.

void TellNotSaved() {
  TellPlayer(SJ("セーブできませんでした…"), SJ("ファイルに書きこめません。"));
}

}  // namespace

std::string SaveRecordProblem(const uint8_t* r) {
  RecordCheck c(r);
  c.Ints(AT_SCENE, 1, SCENE_MENU, SCENE_QUEST_SELECT, "scene");
  if (Get32(r, AT_SCENE) == SCENE_MENU) {
    // The running quest, its day within the most days any stage table
    // allows (a quest day below 1 would hand out days the quest never had),
    // its pieces within the most a quest may want.
    c.Ints(AT_DAY_COUNTER, 1, 0, MOST, "day counter");
    c.Ints(AT_QUEST_DAY, 1, 1, MAX_QUEST_DAYS, "quest day");
    c.Ints(AT_QUEST, 1, 0, STAGE_COUNT - 1, "running quest");
    c.Ints(AT_DELIVERED, 4, 0, MAX_PIECES_WANTED, "pieces delivered");
    c.Ints(AT_SALES, 1, 0, MOST, "quest sales");
  }
  c.Ints(AT_MONEY, 1, 0, MOST, "money");
  c.Ints(AT_NP, 1, MIN_NP, MOST, "NP");
  c.Ints(AT_LEVELS, LEVEL_SLOTS, 1, MAX_ITEM_LEVEL, "item level");
  c.Bytes(AT_KNOWN, RECIPE_ROWS, 0, 1, "recipe known");
  c.Bytes(AT_INTROS + FIRST_INTRO, LAST_INTRO - FIRST_INTRO + 1, 0, 1, "intro played");
  c.Ints(AT_SHOP, SHOP_ROWS, 0, 1, "shop row offered");
  c.Ints(AT_EQUIPPED, 3, 0, SKILL_IDS - 1, "equipped skill");
  c.Ints(AT_WORKS, WORK_IDS, 0, 1, "work free");
  c.Ints(AT_WORK_COUNT, 1, 0, WORK_IDS, "free works");
  c.Ints(AT_CONFIRM_DONE, 1, 0, 1, "dialog closed");
  c.Ints(AT_BLOCK_PURCHASES, 1, 0, MAX_UNIT_PURCHASES, "control-unit purchases");
  c.Ints(AT_BLOCK_EQUIPPED, 3, 0, SKILL_IDS - 1, "equipped skill");
  c.Ints(AT_ASSISTANTS, 2, 0, WORK_IDS - 1, "assistant's work");
  c.Ints(AT_SKILL_STOCK, SKILL_IDS, 0, 1, "skill in stock");
  c.Ints(AT_TOP_POT, 1, 0, 3, "highest pot");
  c.Ints(AT_PROGRESS, 1, 0, MAX_PROGRESS, "progress level");
  c.Ints(AT_UNLOCKED, STAGE_COUNT, 0, 2, "quest state");
  c.Ints(AT_UNIT_PLACED, 2, 0, 1, "control unit placed");
  c.Ints(AT_UNIT_PURCHASES, 1, 0, MAX_UNIT_PURCHASES, "control-unit purchases");
  c.Ints(AT_FACILITY, 1, 0, MAX_FACILITY_LEVEL, "facility level");
  c.Ints(AT_POPULARITY, 1, 0, MAX_POPULARITY, "popularity");
  c.Ints(AT_UNIT_USES, 1, 1, MAX_UNIT_USES, "control-unit uses a day");
  c.Ints(AT_WEIGHTS, 3, 0, MAX_ORDER_WEIGHT, "order weight");
  c.Ints(AT_ON_SALE, SAVED_ON_SALE, 0, 1, "product on sale");
  c.Ints(AT_CLEARED, STAGE_COUNT, 0, 1, "quest cleared");
  return c.Problem();
}

int StoreSaveRecord() {
  uint8_t* r = game.save.saveRecord;
  const ShellState& s = game.shell;
  const FloorState& f = game.floor;
  const MenuState& m = game.menu;
  const DaysState& d = game.days;

  // The running quest only from the menu: on the quest-select screen no
  // quest runs, and these bytes keep what the record held.
  if (s.sceneState == SCENE_MENU) {
    Put32(r, AT_DAY_COUNTER, d.dayCounter);
    const bool running = d.questNumber >= 0 && d.questNumber < STAGE_COUNT;
    Put32(r, AT_QUEST_DAY, running ? d.stages[d.questNumber].questDay : 0);
    Put32(r, AT_QUEST, d.questNumber);
    for (int j = 0; j < 4; ++j) Put32(r, AT_DELIVERED + 4 * j, d.delivered[j]);
    Put32(r, AT_SALES, d.questSales);
  }
  Put32(r, AT_MONEY, d.money);
  Put32(r, AT_NP, f.np);
  for (int slot = 0; slot < LEVEL_SLOTS; ++slot)
    Put32(r, AT_LEVELS + 4 * slot, m.itemRows[kLevelSlots[slot].storedFrom].level);
  for (int k = 0; k < RECIPE_ROWS; ++k) r[AT_KNOWN + k] = m.recipeRows[k].known;
  for (int n = 0; n < INTRO_BYTES; ++n)
    r[AT_INTROS + n] = n >= FIRST_INTRO && n <= LAST_INTRO ? d.introSeen[n] : 0;
  for (int i = 0; i < SHOP_ROWS; ++i) Put32(r, AT_SHOP + 4 * i, m.shopRows[i].available);
  for (int j = 0; j < 3; ++j) Put32(r, AT_EQUIPPED + 4 * j, m.equippedSkills[j]);

  // The menu's block; its reserved words keep what the record held.
  for (int w = 0; w < WORK_IDS; ++w) Put32(r, AT_WORKS + 4 * w, m.workAvailable[w]);
  Put32(r, AT_WORK_COUNT, m.availableWorkCount);
  Put32(r, AT_CONFIRM_DONE, m.confirmDone);
  Put32(r, AT_BLOCK_PURCHASES, f.controllerPurchases);
  for (int j = 0; j < 3; ++j) Put32(r, AT_BLOCK_EQUIPPED + 4 * j, m.equippedSkills[j]);

  for (int j = 0; j < 2; ++j) Put32(r, AT_ASSISTANTS + 4 * j, m.assistantWork[j]);
  for (int id = 0; id < SKILL_IDS; ++id) Put32(r, AT_SKILL_STOCK + 4 * id, m.skillOwned[id]);
  // The pots stand in order, so the highest placed one tells them all. With
  // none placed the word keeps what the record held.
  for (int p = 3; p >= 0; --p) {
    if (f.pots[p].placed) {
      Put32(r, AT_TOP_POT, p);
      break;
    }
  }
  Put32(r, AT_PROGRESS, d.progressLevel);
  for (int i = 0; i < RECORD_STAGES; ++i) {
    Put32(r, AT_UNLOCKED + 4 * i, i < STAGE_COUNT ? d.stages[i].unlocked : 0);
    Put32(r, AT_CLEARED + 4 * i, i < STAGE_COUNT ? d.stages[i].questCleared : 0);
  }
  Put32(r, AT_SCENE, s.sceneState);
  for (int u = 0; u < 2; ++u) Put32(r, AT_UNIT_PLACED + 4 * u, f.controllers[u].placed);
  Put32(r, AT_UNIT_PURCHASES, f.controllerPurchases);
  Put32(r, AT_FACILITY, m.facilityLevel);
  Put32(r, AT_POPULARITY, d.popularity);
  Put32(r, AT_UNIT_USES, f.controllerUsesPerDay);
  for (int j = 0; j < 3; ++j) Put32(r, AT_WEIGHTS + 4 * j, m.orderWeights[j]);
  for (int j = 0; j < SAVED_ON_SALE; ++j) Put32(r, AT_ON_SALE + 4 * j, s.productOnSale[j]);
  return 0;
}

int ApplySaveRecord() {
  const uint8_t* r = game.save.saveRecord;
  const std::string problem = SaveRecordProblem(r);
  if (!problem.empty()) {
    std::fprintf(stderr, "polmeria: the save record is not loaded: %s\n", problem.c_str());
    return -1;
  }
  ShellState& s = game.shell;
  FloorState& f = game.floor;
  MenuState& m = game.menu;
  DaysState& d = game.days;
  const int32_t scene = Get32(r, AT_SCENE);

  // Two words land on the same variable (the equipped skills, the
  // control-unit purchases), so the order below is the order that decides.
  // 1. The running quest, for a save made from the menu.
  if (scene == SCENE_MENU) {
    d.dayCounter = Get32(r, AT_DAY_COUNTER);
    d.questNumber = Get32(r, AT_QUEST);
    for (int j = 0; j < 4; ++j) d.delivered[j] = Get32(r, AT_DELIVERED + 4 * j);
    d.questSales = Get32(r, AT_SALES);
    d.stages[d.questNumber].questDay = Get32(r, AT_QUEST_DAY);
  }
  // 2. Money, NP, levels, recipes.
  d.money = Get32(r, AT_MONEY);
  f.np = Get32(r, AT_NP);
  LoadLevels(r);
  for (int k = 0; k < RECIPE_ROWS; ++k) m.recipeRows[k].known = r[AT_KNOWN + k];
  // 3. Skills in stock, the slots, the intros played.
  for (int id = 0; id < SKILL_IDS; ++id) m.skillOwned[id] = Get32(r, AT_SKILL_STOCK + 4 * id);
  for (int j = 0; j < 3; ++j) m.equippedSkills[j] = Get32(r, AT_EQUIPPED + 4 * j);
  for (int n = FIRST_INTRO; n <= LAST_INTRO; ++n) d.introSeen[n] = r[AT_INTROS + n];
  // 4. The pots up to the highest placed one.
  for (int p = 0; p <= Get32(r, AT_TOP_POT) && p < 4; ++p) f.pots[p].placed = 1;
  // 5. The shop rows still offered.
  for (int i = 0; i < SHOP_ROWS; ++i) m.shopRows[i].available = Get32(r, AT_SHOP + 4 * i);
  // 6. The menu's block.
  for (int w = 0; w < WORK_IDS; ++w) m.workAvailable[w] = Get32(r, AT_WORKS + 4 * w);
  m.availableWorkCount = Get32(r, AT_WORK_COUNT);
  m.confirmDone = Get32(r, AT_CONFIRM_DONE);
  f.controllerPurchases = Get32(r, AT_BLOCK_PURCHASES);
  for (int j = 0; j < 3; ++j) m.equippedSkills[j] = Get32(r, AT_BLOCK_EQUIPPED + 4 * j);
  // 7. The assistants, the story progress, the quest states.
  for (int j = 0; j < 2; ++j) m.assistantWork[j] = Get32(r, AT_ASSISTANTS + 4 * j);
  d.progressLevel = Get32(r, AT_PROGRESS);
  for (int i = 0; i < STAGE_COUNT; ++i) d.stages[i].unlocked = Get32(r, AT_UNLOCKED + 4 * i);
  // 8. The scene the save was made in.
  s.sceneState = scene;
  // 9. The control units and the shop's facilities, popularity.
  for (int u = 0; u < 2; ++u) f.controllers[u].placed = Get32(r, AT_UNIT_PLACED + 4 * u);
  f.controllerPurchases = Get32(r, AT_UNIT_PURCHASES);
  m.facilityLevel = Get32(r, AT_FACILITY);
  d.popularity = Get32(r, AT_POPULARITY);
  f.controllerUsesPerDay = Get32(r, AT_UNIT_USES);
  // 10. Quests cleared, order weights, the families on sale.
  for (int i = 0; i < STAGE_COUNT; ++i) d.stages[i].questCleared = Get32(r, AT_CLEARED + 4 * i);
  for (int j = 0; j < 3; ++j) m.orderWeights[j] = Get32(r, AT_WEIGHTS + 4 * j);
  for (int j = 0; j < SAVED_ON_SALE; ++j) s.productOnSale[j] = Get32(r, AT_ON_SALE + 4 * j);
  // 11. The quests the cleared ones lead to.
  UpdateUnlocks();
  return 0;
}

bool WriteSaveFile() {
  StoreSaveRecord();
  const std::string path = SaveFolderPath(SAVE_FILE_NAME);
  std::string why;
  // The player's own folder may not exist before the first save.
  if ((SaveFolder().empty() || MakeFolders(SaveFolder(), &why)) &&
      ReplaceLocalFileAtomically(path, game.save.saveRecord, SAVE_RECORD_BYTES, why))
    return true;
  std::fprintf(stderr, "polmeria: %s: the game was not saved: %s\n", ShownPath(path).c_str(), why.c_str());
  TellNotSaved();
  return false;
}

bool ReadSaveFile() {
  std::vector<uint8_t> bytes;
  std::string why, path = SaveFolderPath(SAVE_FILE_NAME);
  FileRead read = ReadRegularFile(path, SAVE_RECORD_BYTES, LongFile::FirstBytes, bytes, why);
  // Saves go to the player's folder when the data folder is not the game's
  // to write; a save that was already there (shipped with the data set, or
  // made before) is still continued from, and is never replaced: the next
  // save goes to the player's folder and is the one read from then on.
  if (read == FileRead::Missing && !SaveFolder().empty()) {
    std::vector<uint8_t> left;
    std::string leftWhy;
    if (ReadRegularFile(SAVE_FILE_NAME, SAVE_RECORD_BYTES, LongFile::FirstBytes, left, leftWhy) ==
        FileRead::Read) {
      std::fprintf(stderr, "polmeria: %s: no save there yet; continuing from %s, which stays as it is\n",
                   ShownPath(path).c_str(), ShownPath(SAVE_FILE_NAME).c_str());
      path = SAVE_FILE_NAME;
      bytes = std::move(left);
      read = FileRead::Read;
    }
  }
  const std::string shown = ShownPath(path);
  switch (read) {
    case FileRead::Missing:
      std::fprintf(stderr, "polmeria: %s: no saved game: %s\n", shown.c_str(), why.c_str());
      TellPlayer(SJ("セーブデータがありません。"), "");
      return false;
    case FileRead::Failed:
      std::fprintf(stderr, "polmeria: %s: cannot be read: %s\n", shown.c_str(), why.c_str());
      TellPlayer(SJ("セーブデータを読みこめませんでした。"), "");
      return false;
    case FileRead::Read:
      break;
  }
  // A record of any other length is not one this game wrote (or it was cut
  // short): patching it up with whatever the buffer held before would load a
  // game nobody saved.
  if (bytes.size() != static_cast<size_t>(SAVE_RECORD_BYTES)) {
    why = bytes.size() > static_cast<size_t>(SAVE_RECORD_BYTES)
              ? "longer than " + std::to_string(SAVE_RECORD_BYTES) + " bytes"
              : std::to_string(bytes.size()) + " bytes, not " + std::to_string(SAVE_RECORD_BYTES);
  } else {
    why = SaveRecordProblem(bytes.data());
  }
  if (!why.empty()) {
    std::fprintf(stderr, "polmeria: %s: not a save this game can load: %s\n", shown.c_str(), why.c_str());
    TellPlayer(SJ("セーブデータがこわれているため、"), SJ("つづきからはじめられません。"));
    return false;
  }
  std::memcpy(game.save.saveRecord, bytes.data(), SAVE_RECORD_BYTES);
  return true;
}

// The menu's save entry, called every frame while the cursor is on it; it
// acts on the frame its yes/no dialog closes. The record is stored while
// confirmDone still reads 1, and so it is saved with it.
int SaveAndQuitToTitle() {
  MenuState& m = game.menu;
  if (m.confirmDone != 1) return 0;
  if (m.confirmState == 1) {
    const bool saved = WriteSaveFile();
    m.confirmState = 0;
    m.confirmDone = 0;
    m.menuPage = 0;
    m.menuLatch = 0;
    if (!saved) {
      // Going back to the title now would throw away the game the player
      // just asked to keep: the save did not reach the disk, and the old
      // one may be from days ago. So the menu stays, the dialog closed and
      // the message window saying the game was not saved; the player can
      // free some room and try again, or play on.
      PlaySe(SE_NO);
      return 0;
    }
    PlaySe(SE_YES);
    StopMusic();
    PlayBgm(0);
    m.menuCursor = 0;
    game.shell.sceneState = 0;
    LoadStory(0);
  } else if (m.confirmState == 2) {
    PlaySe(SE_NO);
    m.confirmState = 0;
    m.confirmDone = 0;
    m.menuPage = 0;
    m.menuLatch = 0;
  }
  return 0;
}
