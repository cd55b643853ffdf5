#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace {

const std::string kFloor = std::string("--data ") + POLMERIA_TEST_DATA_DIR +
                           " --headless --seed 7 --new-game --set sceneState=1"
                           // both control units idle; feeder A gives kinds 0 and 1,
                           // feeder B only kind 6
                           " --set controllerTimer=[-1,-1]"
                           " --set controllerSettings=[[5,5,0,0],[0,0,10,0]]"
                           " --input " POLMERIA_E2E_DIR "/cook_a_product.input";

// Every match of a pattern's first group in a text, as numbers.
std::vector<int> Numbers(const std::string& text, const std::string& pattern) {
  std::vector<int> out;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(std::stoi((*it)[1]));
  return out;
}

std::vector<int> Carried(const std::string& dump) {
  return Numbers(DumpLine(dump, "carriedItems"), "\"used\":1,\"kind\":(-?\\d+)");
}

// The worker walks from her start to belt A and picks up what rides by,
// walks down beside belt B and picks up there, walks to pot 0, puts every
// item in, starts cooking, and ends with the product in her hands.
TEST(FloorTest, TheWorkerPicksUpMaterialsAndCooksAProduct) {
  // Cooking has started: the pot cooks, the load came from both belts.
  std::filesystem::path midway = Scratch("cooking.json");
  Result r = Polmeria(kFloor + " --frames 1050 --dump " + midway.string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::string dump = Slurp(midway);
  EXPECT_EQ(DumpLine(dump, "workerX"), "720,");
  EXPECT_EQ(DumpLine(dump, "workerY"), "580,");
  std::vector<int> states = Numbers(DumpLine(dump, "pots"), "\"state\":(\\d+)");
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0], 3);  // cooking
  std::vector<int> loaded = Numbers(DumpLine(dump, "potLoad"), "\"used\":1,\"kind\":(\\d+)");
  ASSERT_EQ(loaded.size(), 6u);
  bool fromA = false, fromB = false;
  for (int kind : loaded) {
    fromA |= kind <= 3;
    fromB |= kind >= 4 && kind <= 7;
  }
  EXPECT_TRUE(fromA && fromB) << DumpLine(dump, "potLoad");

  // The product is in her hands and the NP it earns is counted.
  std::filesystem::path done = Scratch("cooked.json"), shot = Scratch("cooked.png");
  r = Polmeria(kFloor + " --frames 1560 --dump " + done.string() + " --screenshot " + shot.string());
  ASSERT_EQ(r.status, 0) << r.output;
  dump = Slurp(done);
  int product = Numbers(DumpLine(dump, "pots"), "\"choices\":\\[\\{\"product\":(-?\\d+)")[0];
  EXPECT_GE(product, 16);
  std::vector<int> carried = Carried(dump);
  ASSERT_FALSE(carried.empty());
  EXPECT_EQ(carried.back(), product);
  EXPECT_EQ(Numbers(DumpLine(dump, "pots"), "\"state\":(\\d+)")[0], 1);  // near, empty again
  EXPECT_GT(std::stoi(DumpLine(dump, "np")), 0);
  EXPECT_EQ(Slurp(shot).substr(1, 3), "PNG");
}

}  // namespace
