/*
 * Tests the registry that reads and writes game state by name, plus the JSON reader and writer it
 * relies on. Set takes NAME=VALUE, where the name may carry an index and a field and the value is
 * JSON, and writes it into the global game. Dump and DumpAll give JSON back in registration order.
 * Every test on the fixture starts from a default game with every name registered again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/registry/registry.h"
#include "app/registry/state_registry.h"
#include "core/game.h"
#include "test_support.h"

namespace {

class StateRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clear drops any names left from earlier tests, such as the names test's local variables,
    // before RegisterAllState adds the game's own.
    game = Game{};
    state::Clear();
    RegisterAllState();
  }
};

TEST_F(StateRegistryTest, SetsScalarsTablesAndRecordFields) {
  std::string error;
  ASSERT_TRUE(state::Set("sceneState=2", &error)) << error;
  ASSERT_TRUE(state::Set("keyHold[200]=7", &error)) << error;
  // A shorter array sets only its first four entries, so productOnSale[4] keeps its 0; more than
  // 12 entries is refused.
  ASSERT_TRUE(state::Set("productOnSale=[1,1,0,1]", &error)) << error;
  ASSERT_TRUE(state::Set("recipeRows[3].known=1", &error)) << error;
  // A whole record can be set from a JSON object, and need gets only its first three entries.
  ASSERT_TRUE(state::Set("recipeRows[4]={\"need\":[2,0,1],\"product\":21}", &error)) << error;
  ASSERT_TRUE(state::Set("pots[1].timer=12.5", &error)) << error;
  EXPECT_EQ(game.shell.sceneState, 2);
  EXPECT_EQ(game.shell.keyHold[200], 7);
  EXPECT_EQ(game.shell.productOnSale[3], 1);
  EXPECT_EQ(game.shell.productOnSale[4], 0);
  EXPECT_EQ(game.menu.recipeRows[3].known, 1);
  EXPECT_EQ(game.menu.recipeRows[4].need[2], 1);
  EXPECT_EQ(game.menu.recipeRows[4].product, 21);
  EXPECT_DOUBLE_EQ(game.floor.pots[1].timer, 12.5);
}

TEST_F(StateRegistryTest, RefusesWhatDoesNotFit) {
  // keyHold has 256 entries, so 256 and -1 are out of range. 1.5 is refused for a whole-number
  // field, 256 is too large for known, and titleItems can be dumped but not set.
  const char* bad[][2] = {
      {"noSuchThing=1", "unknown name \"noSuchThing\""},
      {"sceneState", "\"sceneState\": expected NAME=VALUE"},
      {"keyHold[256]=1", "\"keyHold[256]\": index out of range"},
      {"keyHold[-1]=1", "\"keyHold[-1]\": index out of range"},
      {"sceneState=\"two\"", "sceneState: expected a number"},
      {"sceneState=1.5", "sceneState: expected a whole number"},
      {"recipeRows[0].known=256", "recipeRows[0].known: out of range"},
      {"recipeRows[0].colour=1", "\"recipeRows[0].colour\": no field \"colour\""},
      {"productOnSale=[0,0,0,0,0,0,0,0,0,0,0,0,0]", "productOnSale: more than 12 entries"},
      {"titleItems[0]=\"x\"", "titleItems[0]: cannot be set"},
  };
  for (auto& b : bad) {
    std::string error;
    EXPECT_FALSE(state::Set(b[0], &error)) << b[0];
    EXPECT_EQ(error, b[1]);
  }
  // A refused Set leaves the game as it was: keyHold[255] keeps its 0.
  EXPECT_EQ(game.shell.keyHold[255], 0);
}

TEST_F(StateRegistryTest, DumpsUnderTheGamesNamesWithTextAsUtf8) {
  game.shell.titleItems[0] = SJ("はじめから");
  game.floor.pots[2].placed = 1;
  Json all = state::DumpAll();
  ASSERT_EQ(all.kind, Json::OBJECT);
  // sceneState comes first because the dump follows the order in which names were registered.
  EXPECT_EQ(all.fields[0].first, "sceneState");
  Json v;
  std::string error;
  ASSERT_TRUE(state::Dump("titleItems[0]", &v, &error)) << error;
  EXPECT_EQ(v.text, "はじめから");
  ASSERT_TRUE(state::Dump("pots[2]", &v, &error)) << error;
  // With -1, WriteJson writes without spaces, so the first 20 characters can be compared.
  EXPECT_EQ(WriteJson(v, -1).substr(0, 20), "{\"placed\":1,\"state\":");
  // What is dumped can be set back.
  std::string line = "pots[3]=" + WriteJson(v, -1);
  ASSERT_TRUE(state::Set(line, &error)) << error;
  EXPECT_EQ(game.floor.pots[3].placed, 1);
}

TEST(JsonTest, ParsesAndWritesRoundTrip) {
  const char* texts[] = {
      "{\"a\":[1,-2,3.5],\"b\":{\"c\":\"x\\ny\\\"z\"},\"d\":[true,false,null]}",
      "[]",
      "{}",
  };
  for (const char* t : texts) {
    Json v;
    std::string error;
    ASSERT_TRUE(ParseJson(t, &v, &error)) << error;
    // Writing back gives the same text, so key order, the \n and \" escapes, -2 and 3.5 all
    // survive.
    EXPECT_EQ(WriteJson(v, -1), t);
  }
  Json v;
  std::string error;
  ASSERT_TRUE(ParseJson("\"\\u00e9\\ud83d\\ude00\"", &v, &error));
  const std::string accentAndEmoji = "é😀";
  EXPECT_EQ(v.text, accentAndEmoji);
  // An unclosed array, a missing colon and a second value after the first are all refused.
  EXPECT_FALSE(ParseJson("[1,", &v, &error));
  EXPECT_FALSE(ParseJson("{\"a\" 1}", &v, &error));
  EXPECT_FALSE(ParseJson("1 2", &v, &error));
}

// A number too large for a double used to be taken as an infinity: --set
// workerX=1e999 was accepted and the dump then held "inf", which is not
// JSON and which the probe could not read back.
TEST_F(StateRegistryTest, NumbersBeyondADoubleAreRefusedAndTheDumpStaysJson) {
  std::string error;
  // The range check also holds for a number inside an array.
  for (const char* value : {"1e999", "-1e999", "[1e400]"}) {
    Json v;
    EXPECT_FALSE(ParseJson(value, &v, &error)) << value;
    EXPECT_NE(error.find("out of range"), std::string::npos) << value << ": " << error;
  }
  EXPECT_FALSE(state::Set("workerX=1e999", &error));
  // The refused Set leaves workerX at 400, its value in a fresh Game.
  EXPECT_EQ(game.floor.workerX, 400.0);
  EXPECT_TRUE(state::Set("workerX=1e300", &error)) << error;
  EXPECT_EQ(game.floor.workerX, 1e300);

  Json infinite = Json::Array();
  infinite.items.push_back(Json::Number(HUGE_VAL));
  infinite.items.push_back(Json::Number(-HUGE_VAL));
  // Infinities are written as null, so the output stays JSON.
  EXPECT_EQ(WriteJson(infinite, -1), "[null,null]");
}

// Names are found through an index: a name added again takes its new place
// where it stood in the order, a forgotten name is gone, and every change
// moves the count by which a reader that keeps places knows to look again.
TEST(StateRegistryNamesTest, ANameAddedAgainTakesItsNewPlaceWhereItStood) {
  // Without a fixture, Clear is needed here so only a and b are registered.
  state::Clear();
  int32_t a = 1, b = 2, c = 3;
  state::Add("a", a);
  state::Add("b", b);
  uint64_t before = state::Generation();
  // Adding "a" again points it at c but keeps its first place in the dump, and the generation
  // moves.
  state::Add("a", c);
  EXPECT_NE(state::Generation(), before);
  EXPECT_EQ(WriteJson(state::DumpAll(), -1), "{\"a\":3,\"b\":2}");
  const void* where = nullptr;
  const state::Type* type = nullptr;
  std::string error;
  ASSERT_TRUE(state::Locate("a", &where, &type, &error)) << error;
  EXPECT_EQ(where, &c);
  before = state::Generation();
  // Clear also moves the generation and forgets every name, so b is no longer found.
  state::Clear();
  EXPECT_NE(state::Generation(), before);
  EXPECT_FALSE(state::Locate("b", &where, &type, &error));
  EXPECT_NE(error.find("unknown name"), std::string::npos) << error;
}

}  // namespace
