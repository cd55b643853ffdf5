// The save record and savedata.dat: where every field lies in the record,
// what a continue gives back, which files a continue refuses, and that a
// save never loses the previous one.
#include "title/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/tables/data_tables.h"
#include "days/story.h"
#include "test_support.h"
#include "title/save_folder.h"

namespace {

namespace fs = std::filesystem;
using Record = std::array<uint8_t, SAVE_RECORD_BYTES>;

// --- Writing records by hand, as the original game lays them out.

void Put(Record& r, int at, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
// Consecutive int32 from `at`.
void Put(Record& r, int at, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    Put(r, at, v);
    at += 4;
  }
}
int32_t Get(const uint8_t* r, int at) {
  return static_cast<int32_t>(static_cast<uint32_t>(r[at]) | static_cast<uint32_t>(r[at + 1]) << 8 |
                              static_cast<uint32_t>(r[at + 2]) << 16 |
                              static_cast<uint32_t>(r[at + 3]) << 24);
}

// A game in its fifth quest, on day 3, with a few purchases: its state and
// the record the game writes for it from the menu (`fill` stands for what
// the record held before in the bytes the store does not write).
constexpr int kKnownRecipes[] = {12, 13, 18};
constexpr int kShopRowsSold[] = {0, 3, 54, 127};
constexpr int kSkillsInStock[] = {5, 9, 63};
constexpr int kFreeWorks[] = {0, 1, 3, 4, 5, 7, 15};

template <size_t N>
bool In(const int (&list)[N], int x) {
  return std::find(std::begin(list), std::end(list), x) != std::end(list);
}

void PlayedState() {
  NewGameReset();
  ShellState& s = game.shell;
  FloorState& f = game.floor;
  MenuState& m = game.menu;
  DaysState& d = game.days;
  s.sceneState = 2;
  d.dayCounter = 17;
  d.questNumber = 5;
  d.stages[5].questDay = 3;
  d.delivered[0] = 2;
  d.delivered[2] = 1;
  d.questSales = 12345;
  d.money = 98765;
  f.np = 4321;
  const int levels[][2] = {{16, 2}, {20, 3}, {24, 4}, {40, 5}, {60, 2}, {52, 3}, {50, 4}, {58, 5}};
  for (const auto& [item, level] : levels) m.itemRows[item].level = level;
  for (int k : kKnownRecipes) m.recipeRows[k].known = 1;
  d.introSeen[1] = d.introSeen[2] = 1;
  for (int i = 0; i < SHOP_ROWS; ++i) m.shopRows[i].available = In(kShopRowsSold, i) ? 0 : 1;
  m.equippedSkills[0] = 4;
  m.equippedSkills[1] = 63;
  m.equippedSkills[2] = 10;
  for (int w = 0; w < WORK_IDS; ++w) m.workAvailable[w] = In(kFreeWorks, w) ? 1 : 0;
  m.availableWorkCount = 7;
  m.confirmDone = 1;
  f.controllerPurchases = 2;
  m.assistantWork[0] = 2;
  m.assistantWork[1] = 15;
  for (int id = 0; id < SKILL_IDS; ++id) m.skillOwned[id] = In(kSkillsInStock, id) ? 1 : 0;
  f.pots[1].placed = f.pots[2].placed = 1;
  d.progressLevel = 1;
  for (int i = 0; i < 20; ++i) {
    d.stages[i].unlocked = i <= 4 ? 2 : i == 5 ? 1 : 0;
    d.stages[i].questCleared = i <= 4 ? 1 : 0;
  }
  f.controllers[0].placed = f.controllers[1].placed = 1;
  m.facilityLevel = 1;
  d.popularity = 77;
  f.controllerUsesPerDay = 3;
  m.orderWeights[0] = 5;
  m.orderWeights[1] = 2;
  m.orderWeights[2] = 0;
  for (int j = 0; j < 12; ++j) s.productOnSale[j] = j <= 4 || j == 11 ? 1 : 0;
}

Record PlayedRecord(uint8_t fill) {
  Record r;
  r.fill(fill);
  // Day counter, quest day, quest, deliveries, sales, money, NP.
  Put(r, 0, {17, 3, 5, 2, 0, 1, 0, 12345, 98765, 4321});
  Put(r, 40, {2, 3, 4, 5, 2, 3, 4, 5});  // levels of items 16, 20, 24, 40, 60, 52, 50, 58
  for (int k = 0; k < 64; ++k) r[72 + k] = k < 12 || In(kKnownRecipes, k) ? 1 : 0;
  for (int n = 0; n < 32; ++n) r[136 + n] = n == 1 || n == 2 ? 1 : 0;
  for (int i = 0; i < 128; ++i) Put(r, 168 + 4 * i, In(kShopRowsSold, i) ? 0 : 1);
  Put(r, 680, {4, 63, 10});
  for (int w = 0; w < 16; ++w) Put(r, 712 + 4 * w, In(kFreeWorks, w) ? 1 : 0);
  Put(r, 776, {7, 1, 2});  // free works, confirmDone, control-unit purchases
  Put(r, 792, {4, 63, 10});
  Put(r, 840, {2, 15});
  for (int id = 0; id < 64; ++id) Put(r, 848 + 4 * id, In(kSkillsInStock, id) ? 1 : 0);
  Put(r, 1104, {2, 1});  // highest pot, progress level
  for (int i = 0; i < 32; ++i) Put(r, 1112 + 4 * i, i <= 4 ? 2 : i == 5 ? 1 : 0);
  // Scene, units placed, purchases, facility, popularity, uses a day, weights.
  Put(r, 1240, {2, 1, 1, 2, 1, 77, 3, 5, 2, 0});
  Put(r, 1280, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 32; ++i) Put(r, 1324 + 4 * i, i <= 4 ? 1 : 0);
  return r;
}

Record Current() {
  Record r;
  std::copy(std::begin(game.save.saveRecord), std::end(game.save.saveRecord), r.begin());
  return r;
}
void SetRecord(const Record& r) { std::copy(r.begin(), r.end(), game.save.saveRecord); }

// The first offset where two records differ, or -1.
int FirstDifference(const Record& a, const Record& b) {
  auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin());
  return x == a.end() ? -1 : static_cast<int>(x - a.begin());
}

std::string Utf8Line(int i) { return Utf8Of(game.shell.messageLines[i]); }

// Each test works in its own copy of the built data's text folder, which is
// also where savedata.dat goes.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::path(::testing::TempDir()) /
           ("save_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(POLMERIA_TEST_DATA_DIR) / "text", dir_ / "text", fs::copy_options::recursive);
    old_ = fs::current_path();
    fs::current_path(dir_);
    fake = &FreshGameOnFake();
    LoadEffects();
    for (ShopRow& row : game.menu.shopRows) row.available = 1;  // as start-up leaves them
    fake->soundLog.clear();
  }
  void TearDown() override {
    if (blocked_) setrlimit(RLIMIT_FSIZE, &unblocked_);
    fs::current_path(old_);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteSave(const Record& r) { WriteFile("savedata.dat", std::vector<uint8_t>(r.begin(), r.end())); }
  std::vector<uint8_t> SavedBytes() const {
    std::ifstream in(dir_ / "savedata.dat", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  int Played(const std::string& file) const {
    return static_cast<int>(
        std::count(fake->soundLog.begin(), fake->soundLog.end(), "PlaySound sound/" + file + " 1 1"));
  }
  bool Logged(const std::string& line) const {
    return std::find(fake->soundLog.begin(), fake->soundLog.end(), line) != fake->soundLog.end();
  }
  // No file of a save's size can be written from now on (what standard
  // error says still fits), as on a full disk (root writes anywhere, so a read-only folder would not stop
  // it; nor would anything planted beside the save, see FileStoreTest).
  void BlockTheTemporaryFile() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &unblocked_);
    rlimit small = unblocked_;
    small.rlim_cur = SAVE_RECORD_BYTES / 2;
    setrlimit(RLIMIT_FSIZE, &small);
    blocked_ = true;
  }
  rlimit unblocked_{};
  bool blocked_ = false;

  fs::path dir_, old_;
  RecordingBackend* fake = nullptr;
};

// --- The record's layout ------------------------------------------------------

TEST_F(SaveFileTest, TheRecordHoldsEveryFieldAtItsOffset) {
  PlayedState();
  std::fill(std::begin(game.save.saveRecord), std::end(game.save.saveRecord), 0xEE);
  StoreSaveRecord();
  const Record expected = PlayedRecord(0xEE);
  EXPECT_EQ(FirstDifference(Current(), expected), -1);
  // Little-endian, byte by byte: money 98765 = 0x000181CD.
  EXPECT_EQ(std::vector<uint8_t>(game.save.saveRecord + 32, game.save.saveRecord + 36),
            (std::vector<uint8_t>{0xCD, 0x81, 0x01, 0x00}));
  game.days.money = -2;
  StoreSaveRecord();
  EXPECT_EQ(std::vector<uint8_t>(game.save.saveRecord + 32, game.save.saveRecord + 36),
            (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  // The reserved words keep what the record held; flag 11 is not stored.
  for (int at : {692, 708, 788, 804, 836}) EXPECT_EQ(Get(game.save.saveRecord, at), int32_t(0xEEEEEEEE)) << at;
}

TEST_F(SaveFileTest, OnlyTheMenuWritesTheRunningQuest) {
  PlayedState();
  game.shell.sceneState = 3;
  std::fill(std::begin(game.save.saveRecord), std::end(game.save.saveRecord), 0xEE);
  StoreSaveRecord();
  Record expected = PlayedRecord(0xEE);
  std::fill(expected.begin(), expected.begin() + 32, 0xEE);
  Put(expected, 1240, 3);
  EXPECT_EQ(FirstDifference(Current(), expected), -1);

  // On load the scene-2 words of a quest-select save are ignored, whatever
  // they hold.
  NewGameReset();
  game.days.questNumber = -1;
  game.days.dayCounter = 1;
  game.days.questSales = 0;
  std::fill(std::begin(game.days.delivered), std::end(game.days.delivered), 0);
  Put(expected, 8, 99);
  Put(expected, 0, -7);
  SetRecord(expected);
  ASSERT_EQ(ApplySaveRecord(), 0);
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(game.days.questNumber, -1);
  EXPECT_EQ(game.days.dayCounter, 1);
  EXPECT_EQ(game.days.questSales, 0);
  EXPECT_EQ(game.days.delivered[0], 0);
  EXPECT_EQ(game.days.money, 98765);
}

TEST_F(SaveFileTest, TheHighestPlacedPotIsSavedAndEveryPotUpToItComesBack) {
  struct Case {
    std::array<int, 4> placed;
    int32_t stored;  // offset 1104 afterwards; 0x5A5A5A5A: not written
  } cases[] = {
      {{1, 0, 0, 0}, 0}, {{1, 1, 0, 0}, 1}, {{1, 1, 1, 1}, 3}, {{0, 0, 1, 0}, 2}, {{0, 0, 0, 0}, 0x5A5A5A5A},
  };
  for (const Case& c : cases) {
    game = Game{};
    std::fill(std::begin(game.save.saveRecord), std::end(game.save.saveRecord), 0x5A);
    for (int p = 0; p < 4; ++p) game.floor.pots[p].placed = static_cast<uint8_t>(c.placed[p]);
    StoreSaveRecord();
    EXPECT_EQ(Get(game.save.saveRecord, 1104), c.stored);
  }
  // Loading places pots 0..n over the new game's single pot; on a fresh
  // run a save with no pot placed reads 0 there and gets pot 0.
  for (int top = 0; top < 4; ++top) {
    Record r = PlayedRecord(0);
    Put(r, 1104, top);
    NewGameReset();
    SetRecord(r);
    ASSERT_EQ(ApplySaveRecord(), 0);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(game.floor.pots[p].placed, p <= top ? 1 : 0) << top << " " << p;
  }
}

TEST_F(SaveFileTest, EachLevelSlotIsWrittenFromItsOwnItem) {
  NewGameReset();
  const int storedFrom[8] = {16, 20, 24, 40, 60, 52, 50, 58};
  for (int slot = 0; slot < 8; ++slot) game.menu.itemRows[storedFrom[slot]].level = 1 + (slot + 1) % 5;
  StoreSaveRecord();
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(Get(game.save.saveRecord, 40 + 4 * slot), 1 + (slot + 1) % 5) << slot;
}

// Which slot each item's level is read from on a continue, for item tables
// whose groups differ. Levels are 1..5, so two records tell the eight
// slots apart: slot k holds kFirst[k] in one and kSecond[k] in the other,
// and no pair is (1, 1), the new-game level an item no list names keeps.
class LevelSlotTest : public SaveFileTest {
 protected:
  static constexpr int32_t kFirst[8] = {2, 3, 4, 5, 1, 1, 1, 1};
  static constexpr int32_t kSecond[8] = {1, 1, 1, 1, 2, 3, 4, 5};
  using Groups = std::vector<std::array<int, 3>>;  // first item, last item, group

  // The slot each item 0..63 was read from after a continue, -1 for none.
  std::array<int, 64> SourceSlots(const Groups& groups) {
    std::array<int32_t, 64> levels[2];
    for (int pass = 0; pass < 2; ++pass) {
      Record r = PlayedRecord(0);
      for (int slot = 0; slot < 8; ++slot) Put(r, 40 + 4 * slot, (pass == 0 ? kFirst : kSecond)[slot]);
      NewGameReset();
      for (ItemRow& item : game.menu.itemRows) item.group = 0;
      for (const auto& [first, last, group] : groups)
        for (int i = first; i <= last; ++i) game.menu.itemRows[i].group = group;
      SetRecord(r);
      EXPECT_EQ(ApplySaveRecord(), 0);
      for (int i = 0; i < 64; ++i) levels[pass][i] = game.menu.itemRows[i].level;
    }
    std::array<int, 64> source;
    for (int i = 0; i < 64; ++i) {
      source[i] = -2;  // a pair no slot holds
      if (levels[0][i] == 1 && levels[1][i] == 1) source[i] = -1;
      for (int slot = 0; slot < 8; ++slot)
        if (levels[0][i] == kFirst[slot] && levels[1][i] == kSecond[slot]) source[i] = slot;
    }
    return source;
  }
};

TEST_F(LevelSlotTest, EachListedItemReadsItsListsSlotUnlessItsOwnGroupHasOne) {
  using Ranges = std::vector<std::array<int, 3>>;  // first item, last item, slot
  // The record's lists, the cakes read from slot 3.
  const Ranges lists = {{16, 19, 0}, {28, 37, 0}, {20, 23, 1}, {24, 27, 2}, {56, 59, 2}, {48, 51, 2},
                        {40, 45, 3}, {60, 60, 4}, {61, 61, 5}, {62, 62, 6}, {63, 63, 7}, {52, 55, 7},
                        {38, 38, 7}};
  // The shipped groups, with the parfaits (52..55) in group 8 or with the
  // tiramisu (38) in group 6.
  auto shipped = [](int parfaits) {
    return Groups{{0, 15, 7},  {16, 19, 1}, {20, 23, 2},        {24, 27, 3}, {28, 37, 7},
                  {38, 38, 6}, {39, 39, 8}, {40, 45, 4},        {46, 47, 8}, {48, 51, 7},
                  {52, 55, parfaits}, {56, 59, 7}, {60, 63, 5}};
  };
  struct Case {
    const char* what;
    Groups groups;
    Ranges changed;  // where the slot differs from the lists
  } cases[] = {
      {"no groups: the lists alone", {}, {}},
      // Items 50, 52 and 58 are written to slots of their own but listed
      // under slot 2 and 7, so those slots' lists agree only in one group.
      {"groups that agree with every list",
       {{16, 19, 1}, {28, 37, 1}, {20, 23, 2}, {40, 45, 4}, {60, 60, 5}, {24, 27, 3}, {48, 59, 3}, {61, 63, 3},
        {38, 38, 3}},
       {}},
      {"the shipped groups",
       shipped(6),
       {{28, 37, 6}, {56, 59, 6}, {48, 51, 6}, {61, 61, 4}, {62, 62, 4}, {63, 63, 4}, {52, 55, 5}, {38, 38, 5}}},
      {"parfaits in group 8: no slot keeps the tiramisu's group, its list stands",
       shipped(8),
       {{28, 37, 6}, {56, 59, 6}, {48, 51, 6}, {61, 61, 4}, {62, 62, 4}, {63, 63, 4}, {52, 55, 5}}},
      {"a group two slots are written from: an item listed with either keeps it, another takes the first",
       {{16, 16, 1}, {20, 23, 1}, {61, 61, 1}}, {{61, 61, 0}}},
      {"a group past the table's eight is no group", {{16, 16, 9}, {61, 61, 9}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<int, 64> want;
    want.fill(-1);  // the materials, 39, 46 and 47: in no list
    for (const Ranges* ranges : {&lists, &c.changed})
      for (const auto& [first, last, slot] : *ranges)
        for (int i = first; i <= last; ++i) want[i] = slot;
    const std::array<int, 64> got = SourceSlots(c.groups);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(got[i], want[i]) << "item " << i;
  }
}

TEST_F(SaveFileTest, Offset1324IsTheClearedFlagOfQuest0) {
  NewGameReset();
  game.days.stages[0].questCleared = 1;
  StoreSaveRecord();
  EXPECT_EQ(std::vector<uint8_t>(game.save.saveRecord + 1324, game.save.saveRecord + 1328),
            (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(Get(game.save.saveRecord, 1328), 0);
}

// --- Loading ---------------------------------------------------------------------

TEST_F(SaveFileTest, ARecordOfTheOriginalGameLoadsOverANewGame) {
  WriteSave(PlayedRecord(0));
  NewGameReset();
  ASSERT_TRUE(ReadSaveFile());
  ASSERT_EQ(ApplySaveRecord(), 0);
  const ShellState& s = game.shell;
  const FloorState& f = game.floor;
  const MenuState& m = game.menu;
  const DaysState& d = game.days;
  EXPECT_EQ(s.sceneState, 2);
  EXPECT_EQ(d.dayCounter, 17);
  EXPECT_EQ(d.questNumber, 5);
  EXPECT_EQ(d.stages[5].questDay, 3);
  EXPECT_EQ(std::vector<int>(d.delivered, d.delivered + 4), (std::vector<int>{2, 0, 1, 0}));
  EXPECT_EQ(d.questSales, 12345);
  EXPECT_EQ(d.money, 98765);
  EXPECT_EQ(f.np, 4321);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(m.recipeRows[k].known, k < 12 || In(kKnownRecipes, k)) << k;
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(d.introSeen[n], n <= 2 ? 1 : 0) << n;
  for (int i = 0; i < 128; ++i) EXPECT_EQ(m.shopRows[i].available, In(kShopRowsSold, i) ? 0 : 1) << i;
  EXPECT_EQ(std::vector<int>(m.equippedSkills, m.equippedSkills + 3), (std::vector<int>{4, 63, 10}));
  for (int w = 0; w < 16; ++w) EXPECT_EQ(m.workAvailable[w], In(kFreeWorks, w) ? 1 : 0) << w;
  EXPECT_EQ(m.availableWorkCount, 7);
  EXPECT_EQ(m.confirmDone, 1) << "the block carries the dialog that was just closed";
  EXPECT_EQ(std::vector<int>(m.assistantWork, m.assistantWork + 2), (std::vector<int>{2, 15}));
  for (int id = 0; id < 64; ++id) EXPECT_EQ(m.skillOwned[id], In(kSkillsInStock, id) ? 1 : 0) << id;
  for (int p = 0; p < 4; ++p) EXPECT_EQ(f.pots[p].placed, p <= 2 ? 1 : 0) << p;
  EXPECT_EQ(f.controllers[0].placed, 1);
  EXPECT_EQ(f.controllers[1].placed, 1);
  EXPECT_EQ(f.controllerPurchases, 2);
  EXPECT_EQ(m.facilityLevel, 1);
  EXPECT_EQ(d.popularity, 77);
  EXPECT_EQ(f.controllerUsesPerDay, 3);
  EXPECT_EQ(std::vector<int>(m.orderWeights, m.orderWeights + 3), (std::vector<int>{5, 2, 0}));
  for (int j = 0; j < 11; ++j) EXPECT_EQ(s.productOnSale[j], j <= 4 ? 1 : 0) << j;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(d.stages[i].questCleared, i <= 4 ? 1 : 0) << i;
  // UpdateUnlocks ran last: the quests that the cleared ones lead to read
  // "opened" again (the quest-select screen makes them selectable).
  for (int i = 0; i < 20; ++i) EXPECT_EQ(d.stages[i].unlocked, i == 0 ? 2 : i <= 5 ? 1 : 0) << i;
  EXPECT_EQ(d.progressLevel, 1);

  // Saved again from here, the record is the same but for what the load
  // does not give back: the reopened quests, and the level of item 58,
  // whose group (7) takes the level kept for item 50.
  StoreSaveRecord();
  Record expected = PlayedRecord(0);
  Put(expected, 68, 4);
  for (int i = 1; i <= 4; ++i) Put(expected, 1112 + 4 * i, 1);
  EXPECT_EQ(FirstDifference(Current(), expected), -1);
}

TEST_F(SaveFileTest, AStoredGameComesBackOverANewGame) {
  PlayedState();
  StoreSaveRecord();
  const Record saved = Current();
  game = Game{};
  for (ShopRow& row : game.menu.shopRows) row.available = 1;
  SetRecord(saved);
  NewGameReset();
  ASSERT_EQ(ApplySaveRecord(), 0);
  StoreSaveRecord();
  Record expected = saved;
  Put(expected, 68, 4);
  for (int i = 1; i <= 4; ++i) Put(expected, 1112 + 4 * i, 1);
  EXPECT_EQ(FirstDifference(Current(), expected), -1);
}

TEST_F(SaveFileTest, WhereTwoWordsMeetOneVariableTheLaterStepWins) {
  Record r = PlayedRecord(0);
  Put(r, 680, {1, 2, 3});
  Put(r, 792, {7, 8, 9});  // the menu's block comes after the slots
  Put(r, 784, 1);
  Put(r, 1252, 3);         // the purchases of step 9 come after the block
  Put(r, 1108, 0);         // UpdateUnlocks raises the progress of 5 quests cleared
  Put(r, 4, 6);            // the day goes to the restored quest's row
  NewGameReset();
  SetRecord(r);
  ASSERT_EQ(ApplySaveRecord(), 0);
  EXPECT_EQ(std::vector<int>(game.menu.equippedSkills, game.menu.equippedSkills + 3),
            (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(game.floor.controllerPurchases, 3);
  EXPECT_EQ(game.days.progressLevel, 1);
  EXPECT_EQ(game.days.stages[5].questDay, 6);
}

TEST_F(SaveFileTest, AQuestSelectSaveGivesBackTheGameButNotARunningQuest) {
  Record r = PlayedRecord(0);
  Put(r, 1240, 3);
  WriteSave(r);
  NewGameReset();
  game.days.questNumber = -1;
  ASSERT_TRUE(ReadSaveFile());
  ASSERT_EQ(ApplySaveRecord(), 0);
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(game.days.questNumber, -1);
  EXPECT_EQ(game.days.stages[5].questDay, 0);
  EXPECT_EQ(game.days.money, 98765);
  EXPECT_EQ(game.floor.np, 4321);
  EXPECT_EQ(game.menu.itemRows[16].level, 2);
  EXPECT_EQ(game.menu.recipeRows[18].known, 1);
  EXPECT_EQ(game.menu.skillOwned[9], 1);
  EXPECT_EQ(game.menu.shopRows[3].available, 0);
  EXPECT_EQ(game.days.stages[4].questCleared, 1);
  EXPECT_EQ(game.days.popularity, 77);
}

// --- Files a continue refuses --------------------------------------------------

// The record already in memory is left alone by a refused file.
Record Marker() {
  Record r = PlayedRecord(0x11);
  Put(r, 32, 55555);
  return r;
}

TEST_F(SaveFileTest, AFileThatIsNotExactly1452BytesIsRefusedWhole) {
  // The original game read what a short file held over the rest of the
  // record; a cut or foreign file is refused here instead, even when the
  // bytes it has are a valid beginning, so the refusal wins.
  const Record good = PlayedRecord(0);
  for (size_t size : {size_t{0}, size_t{4}, size_t{1451}, size_t{1453}, size_t{2904}}) {
    std::vector<uint8_t> bytes(good.begin(), good.end());
    bytes.resize(size, 0);
    WriteFile("savedata.dat", bytes);
    SetRecord(Marker());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadSaveFile()) << size;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("savedata.dat"), std::string::npos) << err;
    EXPECT_EQ(FirstDifference(Current(), Marker()), -1) << size;
    EXPECT_EQ(Utf8Line(0), "セーブデータがこわれているため、") << size;
    EXPECT_EQ(Utf8Line(1), "つづきからはじめられません。") << size;
  }
}

struct Change {
  int at;
  int32_t value;
  bool byte = false;
};
void Apply(Record& r, const std::vector<Change>& changes) {
  for (const Change& c : changes) {
    if (c.byte)
      r[c.at] = static_cast<uint8_t>(c.value);
    else
      Put(r, c.at, c.value);
  }
}

TEST_F(SaveFileTest, AValueOutsideWhatTheGameProducesIsRefused) {
  struct Case {
    const char* what;
    std::vector<Change> changes;
    int reported;  // the offset standard error names
  } cases[] = {
      {"scene 0 (title)", {{1240, 0}}, 1240},
      {"scene 1 (floor)", {{1240, 1}}, 1240},
      {"scene 5", {{1240, 5}}, 1240},
      {"scene -1", {{1240, -1}}, 1240},
      {"day counter -1", {{0, -1}}, 0},
      {"quest day 0", {{4, 0}}, 4},
      {"quest day -5 (six extra days)", {{4, -5}}, 4},
      {"quest day past any stage table's limit", {{4, 100001}}, 4},
      {"pieces delivered -1", {{12, -1}}, 12},
      {"pieces delivered past any quest's want", {{24, 100001}}, 24},
      {"quest sales -1", {{28, -1}}, 28},
      {"money -1", {{32, -1}}, 32},
      {"NP below what a skill swap leaves", {{36, -200001}}, 36},
      {"dialog word 2", {{780, 2}}, 780},
      {"no control-unit use a day", {{1264, 0}}, 1264},
      {"57 control-unit uses a day", {{1264, 57}}, 1264},
      {"no running quest in a menu save", {{8, -1}}, 8},
      {"quest 20", {{8, 20}}, 8},
      {"level 0", {{40, 0}}, 40},
      {"level 6", {{44, 6}}, 44},
      {"negative level", {{68, -3}}, 68},
      {"item 40's level, read back for its group", {{52, 99}}, 52},
      {"recipe byte 2", {{72 + 20, 2, true}}, 92},
      {"intro byte 2", {{137, 2, true}}, 137},
      {"shop flag 2", {{168 + 4 * 7, 2}}, 196},
      {"equipped skill 64", {{680, 64}}, 680},
      {"equipped skill -1", {{688, -1}}, 688},
      {"work flag 2", {{712 + 12, 2}}, 724},
      {"17 free works", {{776, 17}}, 776},
      {"-1 free works", {{776, -1}}, 776},
      {"56 unit purchases in the block", {{784, 56}}, 784},
      {"block skill 64", {{792, 64}}, 792},
      {"block skill -2", {{800, -2}}, 800},
      {"work 16", {{840, 16}}, 840},
      {"work -1", {{844, -1}}, 844},
      {"stock flag 2", {{848 + 40, 2}}, 888},
      {"stock flag -1", {{848 + 4 * 63, -1}}, 1100},
      {"pot 4", {{1104, 4}}, 1104},
      {"pot -1", {{1104, -1}}, 1104},
      {"progress 7", {{1108, 7}}, 1108},
      {"progress -1", {{1108, -1}}, 1108},
      {"quest state 3", {{1112 + 24, 3}}, 1136},
      {"quest state -1", {{1112, -1}}, 1112},
      {"quest 19 state 3", {{1112 + 76, 3}}, 1188},
      {"unit placed 2", {{1244, 2}}, 1244},
      {"unit placed -1", {{1248, -1}}, 1248},
      {"56 unit purchases", {{1252, 56}}, 1252},
      {"-1 unit purchases", {{1252, -1}}, 1252},
      {"facility 56", {{1256, 56}}, 1256},
      {"facility -1", {{1256, -1}}, 1256},
      {"popularity 102", {{1260, 102}}, 1260},
      {"popularity -1", {{1260, -1}}, 1260},
      {"weight -1", {{1268, -1}}, 1268},
      {"weight 132", {{1276, 132}}, 1276},
      {"on sale 2", {{1280, 2}}, 1280},
      {"on sale -1", {{1320, -1}}, 1320},
      {"cleared 2", {{1324, 2}}, 1324},
      {"quest 19 cleared -1", {{1324 + 76, -1}}, 1400},
  };
  for (const Case& c : cases) {
    Record bad = PlayedRecord(0);
    Apply(bad, c.changes);
    WriteSave(bad);
    NewGameReset();
    SetRecord(Marker());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadSaveFile()) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("savedata.dat"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find("offset " + std::to_string(c.reported) + " "), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(FirstDifference(Current(), Marker()), -1) << c.what;
    EXPECT_EQ(Utf8Line(0), "セーブデータがこわれているため、") << c.what;

    // Handed to ApplySaveRecord directly, the same record changes nothing.
    SetRecord(bad);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ApplySaveRecord(), -1) << c.what;
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(game.shell.sceneState, 0) << c.what;
    EXPECT_EQ(game.days.money, 1500) << c.what;
    EXPECT_EQ(game.menu.equippedSkills[0], 63) << c.what;
  }
}

TEST_F(SaveFileTest, EveryValueTheGameCanWriteStillLoads) {
  struct Case {
    const char* what;
    std::vector<Change> changes;
  } cases[] = {
      {"a menu save in the last quest", {{8, 19}}},
      {"a menu save in quest 0", {{8, 0}}},
      {"a quest-select save with an old running quest", {{1240, 3}, {8, 99}, {0, -7}, {4, 1000}}},
      {"a quest-select save on a fresh run", {{1240, 3}, {8, 0}, {0, 0}}},
      {"the lowest and highest levels", {{40, 1}, {44, 5}, {68, 5}}},
      {"intro bytes without meaning", {{136, 7, true}, {160, 9, true}}},
      {"reserved words", {{692, -5}, {708, 1 << 30}, {788, 1234}, {804, -1}, {836, 77}}},
      {"dialog word", {{780, 0}}},
      {"only pot 0", {{1104, 0}}},
      {"pots up to 3", {{1104, 3}}},
      {"progress 6", {{1108, 6}}},
      {"stage rows the game has no room for", {{1112 + 4 * 25, 7}, {1324 + 4 * 31, 9}}},
      {"popularity 0", {{1260, 0}}},
      {"popularity 101", {{1260, 101}}},
      {"the last facility and unit upgrades", {{1256, 3}, {1252, 3}, {784, 3}, {1264, 4}}},
      // A shop of the player's own may sell upgrades in every row it offers.
      {"upgrades past the shipped shop's", {{1256, 4}, {1252, 4}, {784, 4}, {1264, 5}}},
      {"an upgrade in every row the shop offers", {{1256, 55}, {1252, 55}, {784, 55}, {1264, 56}}},
      {"weights 0 and many", {{1268, 0}, {1272, 131}}},
      // A skill changed for one as dear gives back four fifths of the old.
      {"NP below zero by a fifth of the dearest skill", {{36, -200000}}},
      {"counters at their edge", {{0, INT32_MAX}, {28, INT32_MAX}, {32, INT32_MAX}, {36, INT32_MAX}}},
      {"the first and the last day any stage table allows", {{4, 1}}},
      {"the last day any stage table allows", {{4, 100000}}},
      {"every piece any quest may want", {{12, 100000}, {24, 0}}},
      {"one control-unit use a day", {{1264, 1}}},
      {"no free work", {{776, 0}}},
      {"all works free", {{776, 16}}},
  };
  for (const Case& c : cases) {
    Record r = PlayedRecord(0);
    Apply(r, c.changes);
    WriteSave(r);
    NewGameReset();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReadSaveFile()) << c.what;
    EXPECT_EQ(FirstDifference(Current(), r), -1) << c.what;
    EXPECT_EQ(ApplySaveRecord(), 0) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
  }
}

TEST_F(SaveFileTest, ContinueWithoutASaveFileSaysSo) {
  SetRecord(Marker());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadSaveFile());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("savedata.dat"), std::string::npos) << err;
  EXPECT_EQ(FirstDifference(Current(), Marker()), -1);
  EXPECT_EQ(Utf8Line(0), "セーブデータがありません。");

  // A save file that is there but cannot be read (here a folder).
  fs::create_directories(dir_ / "savedata.dat");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadSaveFile());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("savedata.dat"), std::string::npos);
  EXPECT_EQ(Utf8Line(0), "セーブデータを読みこめませんでした。");
  EXPECT_EQ(FirstDifference(Current(), Marker()), -1);
}

// --- Writing savedata.dat --------------------------------------------------------

TEST_F(SaveFileTest, ASaveReplacesTheFileWhole) {
  struct Case {
    const char* what;
    bool oldSave, staleTemporary;
  } cases[] = {
      {"first save", false, false},
      {"over an old save", true, false},
      {"over the leftover of a save that died", true, true},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "savedata.dat");
    if (c.oldSave) WriteFile("savedata.dat", std::vector<uint8_t>(3000, 0x42));
    if (c.staleTemporary) WriteFile("savedata.dat.tmp", std::vector<uint8_t>(10, 0x99));
    PlayedState();
    EXPECT_TRUE(WriteSaveFile()) << c.what;
    const Record stored = Current();
    EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(stored.begin(), stored.end())) << c.what;
    // The temporary file of this save is gone, and one left by an older
    // game that died while saving is none of this save's business.
    if (c.staleTemporary) EXPECT_EQ(fs::file_size(dir_ / "savedata.dat.tmp"), 10u) << c.what;
    else EXPECT_FALSE(fs::exists(dir_ / "savedata.dat.tmp")) << c.what;
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, c.staleTemporary ? 2u : 1u) << c.what;
    // And it reads back.
    EXPECT_TRUE(ReadSaveFile()) << c.what;
  }
}

TEST_F(SaveFileTest, ASaveThatCannotBeWrittenKeepsThePreviousOneAndSaysSo) {
  const Record old = PlayedRecord(0);
  WriteSave(old);
  BlockTheTemporaryFile();
  PlayedState();
  game.days.money = 1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSaveFile());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("savedata.dat"), std::string::npos) << err;
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(old.begin(), old.end()));
  EXPECT_EQ(Utf8Line(0), "セーブできませんでした…");
  EXPECT_EQ(Utf8Line(1), "ファイルに書きこめません。");
  EXPECT_EQ(game.shell.messageSpeaker[0], 0);
}

TEST_F(SaveFileTest, ASaveIntoAReadOnlyFolderKeepsThePreviousOne) {
  const Record old = PlayedRecord(0);
  WriteSave(old);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(dir_ / "probe").is_open()) {
    fs::remove(dir_ / "probe");
    GTEST_SKIP() << "this user writes into read-only folders (root)";
  }
  PlayedState();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSaveFile());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("savedata.dat"), std::string::npos);
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(old.begin(), old.end()));
  EXPECT_EQ(Utf8Line(0), "セーブできませんでした…");
}

// A save that is a link (to a folder the player keeps in sync, or to
// anything at all) is continued from, but the game neither replaces the link
// with a file of its own nor writes through it: it says so and keeps both.
TEST_F(SaveFileTest, ALinkedSaveIsReadButNeitherReplacedNorWrittenThrough) {
  const Record old = PlayedRecord(0);
  WriteFile("elsewhere.dat", std::vector<uint8_t>(old.begin(), old.end()));
  fs::create_symlink(dir_ / "elsewhere.dat", dir_ / "savedata.dat");
  NewGameReset();
  EXPECT_TRUE(ReadSaveFile());
  PlayedState();
  game.days.money = 1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSaveFile());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("savedata.dat is a symbolic link"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "savedata.dat"));
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(old.begin(), old.end()));
  EXPECT_EQ(Utf8Line(0), "セーブできませんでした…");
}

// --- The menu's save entry -------------------------------------------------------

class SaveAndQuitTest : public SaveFileTest {
 protected:
  void SetUp() override {
    SaveFileTest::SetUp();
    PlayedState();
    MenuState& m = game.menu;
    m.menuCursor = 6;
    m.menuLatch = 1;
    m.menuPage = 0;
    fake->soundLog.clear();
  }
  // The dialog has just closed with this answer (1 Yes, 2 No).
  void Answer(int state) {
    game.menu.confirmState = state;
    game.menu.confirmDone = 1;
    SaveAndQuitToTitle();
  }
  std::string FirstStoryRow() const { return game.days.storyRows[2].text; }
};

TEST_F(SaveAndQuitTest, YesSavesAndGoesBackToTheTitle) {
  auto after = std::make_unique<Game>(game);
  LoadStory(0);
  const std::string story0 = FirstStoryRow();
  game = *after;
  ASSERT_NE(FirstStoryRow(), story0);

  Answer(1);
  const std::vector<uint8_t> saved = SavedBytes();
  ASSERT_EQ(saved.size(), 1452u);
  EXPECT_EQ(Get(saved.data(), 780), 1) << "saved while the dialog's answer stands";
  EXPECT_EQ(Get(saved.data(), 1240), 2);
  EXPECT_EQ(Get(saved.data(), 8), 5);
  const MenuState& m = game.menu;
  EXPECT_EQ(game.shell.sceneState, 0);
  EXPECT_EQ(m.confirmState, 0);
  EXPECT_EQ(m.confirmDone, 0);
  EXPECT_EQ(m.menuPage, 0);
  EXPECT_EQ(m.menuCursor, 0);
  EXPECT_EQ(m.menuLatch, 0);
  EXPECT_EQ(Played("yes.mp3"), 1);
  EXPECT_EQ(Played("no.mp3"), 0);
  EXPECT_TRUE(Logged("StopMusic"));
  EXPECT_TRUE(Logged("PlayMusicFile music/towairo_goshoku.mp3 3"));
  EXPECT_EQ(FirstStoryRow(), story0);

  // Continued, the menu comes back with the dialog's word set, which its
  // first frame clears.
  NewGameReset();
  ASSERT_TRUE(ReadSaveFile());
  ASSERT_EQ(ApplySaveRecord(), 0);
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(game.menu.confirmDone, 1);
}

TEST_F(SaveAndQuitTest, NoClosesTheDialogAndWritesNothing) {
  Answer(2);
  EXPECT_FALSE(fs::exists(dir_ / "savedata.dat"));
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(game.menu.confirmState, 0);
  EXPECT_EQ(game.menu.confirmDone, 0);
  EXPECT_EQ(game.menu.menuLatch, 0);
  EXPECT_EQ(game.menu.menuCursor, 6);
  EXPECT_EQ(Played("no.mp3"), 1);
  EXPECT_EQ(Played("yes.mp3"), 0);
}

TEST_F(SaveAndQuitTest, NothingHappensUntilTheDialogCloses) {
  game.menu.confirmState = 1;
  game.menu.confirmDone = 0;
  SaveAndQuitToTitle();
  EXPECT_FALSE(fs::exists(dir_ / "savedata.dat"));
  EXPECT_EQ(game.menu.confirmState, 1);
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_TRUE(fake->soundLog.empty());
}

TEST_F(SaveAndQuitTest, AFailedSaveStaysInTheMenu) {
  const Record old = PlayedRecord(0x33);
  WriteSave(old);
  BlockTheTemporaryFile();
  const std::string storyBefore = FirstStoryRow();
  testing::internal::CaptureStderr();
  Answer(1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("savedata.dat"), std::string::npos);
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(old.begin(), old.end()));
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(game.menu.confirmState, 0);
  EXPECT_EQ(game.menu.confirmDone, 0);
  EXPECT_EQ(game.menu.menuLatch, 0);
  EXPECT_EQ(game.menu.menuCursor, 6);
  EXPECT_EQ(Played("no.mp3"), 1);
  EXPECT_EQ(Played("yes.mp3"), 0);
  EXPECT_FALSE(Logged("StopMusic"));
  EXPECT_EQ(FirstStoryRow(), storyBefore);
  EXPECT_EQ(Utf8Line(0), "セーブできませんでした…");
}

// --- Where saves go ----------------------------------------------------------------

TEST(SaveFolderTest, OnlyAWritableDataFolderThatIsNotAnInstalledOneKeepsTheSave) {
  struct Case {
    bool writable, installed;
    const char* folder;
  } cases[] = {
      {true, false, ""},
      {false, false, "/home/p/.local/share/polmeria"},
      {true, true, "/home/p/.local/share/polmeria"},
      {false, true, "/home/p/.local/share/polmeria"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseSaveFolder(c.writable, c.installed, "/home/p/.local/share/polmeria"), c.folder)
        << c.writable << c.installed;
}

TEST(SaveFolderTest, AFolderIsWritableOnlyWhereTheSystemLetsTheGameCreateFiles) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("writable_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "file") << "x";
  fs::create_directories(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool root = geteuid() == 0;  // permissions never stop root
  struct Case {
    const char* path;
    bool writable;
  } cases[] = {
      {"folder", true}, {"missing", false}, {"file/below", false}, {"locked", root},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderIsWritable((dir / c.path).string()), c.writable) << c.path;
  fs::permissions(dir / "locked", fs::perms::owner_all);
  fs::remove_all(dir);
}

// The data folder is not the game's to write: saves go to the player's
// folder, which need not exist yet.
class PlayerFolderSaveTest : public SaveFileTest {
 protected:
  void SetUp() override {
    SaveFileTest::SetUp();
    user_ = dir_ / "home" / "share" / "polmeria";
    SetSaveFolder(user_.string());
  }
  void TearDown() override {
    SetSaveFolder("");
    SaveFileTest::TearDown();
  }
  Record SaveWithMoney(int money) {
    PlayedState();
    game.days.money = money;
    EXPECT_TRUE(WriteSaveFile());
    return Current();
  }
  std::vector<uint8_t> Bytes(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  fs::path user_;
};

TEST_F(PlayerFolderSaveTest, TheFirstSaveMakesThePlayersFolderAndContinueReadsItBack) {
  const Record saved = SaveWithMoney(4242);
  EXPECT_EQ(Bytes(user_ / "savedata.dat"), std::vector<uint8_t>(saved.begin(), saved.end()));
  EXPECT_FALSE(fs::exists(dir_ / "savedata.dat"));
  SetRecord(Marker());
  EXPECT_TRUE(ReadSaveFile());
  EXPECT_EQ(FirstDifference(Current(), saved), -1);
}

// A save already in the data folder (shipped with it, or made before the
// folder became read-only) is continued from until the player saves; it is
// never written over, and from the first save on the player's one is read.
TEST_F(PlayerFolderSaveTest, ASaveLeftInTheDataFolderIsContinuedAndNeverReplaced) {
  SetSaveFolder("");
  const Record left = SaveWithMoney(1111);
  SetSaveFolder(user_.string());

  SetRecord(Marker());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadSaveFile());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(FirstDifference(Current(), left), -1);
  EXPECT_NE(err.find((user_ / "savedata.dat").string()), std::string::npos) << err;
  EXPECT_NE(err.find((dir_ / "savedata.dat").string()), std::string::npos) << err;

  const Record mine = SaveWithMoney(2222);
  EXPECT_EQ(Bytes(dir_ / "savedata.dat"), std::vector<uint8_t>(left.begin(), left.end()));
  SetRecord(Marker());
  EXPECT_TRUE(ReadSaveFile());
  EXPECT_EQ(FirstDifference(Current(), mine), -1);
}

TEST_F(PlayerFolderSaveTest, APlayersFolderThatCannotBeMadeLosesNoSaveAndSaysWhere) {
  const Record old = PlayedRecord(0);
  WriteSave(old);
  std::ofstream(dir_ / "home") << "a file where the folder should be";
  PlayedState();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSaveFile());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find((user_ / "savedata.dat").string()), std::string::npos) << err;
  EXPECT_NE(err.find("not saved"), std::string::npos) << err;
  EXPECT_EQ(SavedBytes(), std::vector<uint8_t>(old.begin(), old.end()));
  EXPECT_EQ(Utf8Line(0), "セーブできませんでした…");
}

}  // namespace
