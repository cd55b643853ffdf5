#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/probe_support.h"

namespace {

// A new game in the management menu with quest 1 running; the script's
// first Decide starts the day. Feeder A gives flour and sugar, feeder B
// eggs, milk and butter, and neither control unit runs.
const std::string kDay = std::string("--data ") + POLMERIA_TEST_DATA_DIR +
                         " --headless --seed 7 --new-game --set sceneState=2 --set questNumber=1"
                         " --set 'stages[1].unlocked=2'"
                         " --set 'controllerTimer=[-1,-1]'"
                         " --set 'controllerSettings=[[5,5,0,0],[2,3,5,0]]'"
                         " --input " POLMERIA_E2E_DIR "/working_day.input";

// Frames of the script: the serving dialog is open before the first sale,
// the sale is made, and the closing fade has ended in the menu.
constexpr int kBeforeFirstSale = 5823;
constexpr int kAfterFirstSale = 5842;
constexpr int kNextMorning = 17715;
// What the first sale carries: a financier.
constexpr int kFirstSale = 21;

std::string Play(int frames, const std::string& name, const std::string& extra = "") {
  std::filesystem::path dump = Scratch("working_day_" + name + ".json");
  Result r = Polmeria(kDay + " --frames " + std::to_string(frames) + " --dump " + dump.string() + extra);
  EXPECT_EQ(r.status, 0) << r.output;
  return Slurp(dump);
}

// Every match of a pattern's first group in a text.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> out;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

std::vector<double> Numbers(const std::string& text, const std::string& pattern) {
  std::vector<double> out;
  for (const std::string& m : Matches(text, pattern)) out.push_back(std::stod(m));
  return out;
}

int Int(const std::string& dump, const std::string& name) {
  std::string line = DumpLine(dump, name);
  EXPECT_FALSE(line.empty()) << name;
  return line.empty() ? -1 : std::stoi(line);
}

std::vector<double> List(const std::string& dump, const std::string& name) {
  return Numbers(DumpLine(dump, name), "(-?[0-9.]+)");
}

std::vector<double> Carried(const std::string& dump) {
  return Numbers(DumpLine(dump, "carriedItems"), "\"used\":1,\"kind\":(-?\\d+)");
}

// Field `field` of every record of a table line, in order.
std::vector<double> Column(const std::string& dump, const std::string& table, const std::string& field) {
  return Numbers(DumpLine(dump, table), "\"" + field + "\":(-?[0-9.]+)");
}

bool Has(const std::vector<double>& v, double x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The morning's cookie is in the box; a customer waits for the financier
// the worker carries into the serving dialog, and selling it counts at once:
// the quest's sales and the shop's popularity grow, the place is free and
// the financier has left her hands.
TEST(WorkingDayTest, TheFirstSaleAtTheCounterAddsToSalesAndPopularity) {
  std::string before = Play(kBeforeFirstSale, "before_sale");
  EXPECT_EQ(Int(before, "sceneState"), 1);
  EXPECT_EQ(Int(before, "counterState"), 2);  // the serving dialog is open
  EXPECT_EQ(Int(before, "floorMode"), 4);
  std::vector<double> delivered = List(before, "delivered");
  ASSERT_EQ(delivered.size(), 4u);
  EXPECT_EQ(delivered[0], 1);  // the morning's cookie
  int deliveredSales = Int(before, "questSales");
  EXPECT_GT(deliveredSales, 0);  // what was handed in already counts
  EXPECT_TRUE(Has(Carried(before), kFirstSale)) << DumpLine(before, "carriedItems");
  std::vector<double> used = Column(before, "customers", "used");
  ASSERT_EQ(used.size(), 4u);
  EXPECT_EQ(used[1], 1);
  std::string waiting = "\"used\":1,\"items\":[" + std::to_string(kFirstSale) + ",";
  EXPECT_NE(DumpLine(before, "customers").find(waiting), std::string::npos);

  std::string after = Play(kAfterFirstSale, "after_sale");
  EXPECT_GT(Int(after, "questSales"), deliveredSales);
  int gained = Int(after, "popularity") - Int(before, "popularity");
  EXPECT_GE(gained, 1);
  EXPECT_LE(gained, 2);
  EXPECT_EQ(Int(after, "tutorialServed"), Int(before, "tutorialServed") + 1);  // the game's count of sales
  EXPECT_EQ(Column(after, "customers", "used")[1], 0);
  EXPECT_FALSE(Has(Carried(after), kFirstSale)) << DumpLine(after, "carriedItems");
  EXPECT_EQ(Int(after, "floorMode"), 0);
  EXPECT_EQ(Int(after, "money"), Int(before, "money"));
}

// The whole day: from 8:00 through the closing report to the next morning
// in the management menu. The day is judged and counted, the quest stays
// open (its sales are paid only when it closes), and what was sold at the
// counter, beyond what was handed in at the box, pays for at least two
// orders of the cheapest sweet.
TEST(WorkingDayTest, TheWholeDayEndsJudgedInTheNextMorningsMenu) {
  std::string start = Play(1, "start");
  std::filesystem::path shot = Scratch("working_day_end.png");
  std::string end = Play(kNextMorning, "end", " --screenshot " + shot.string());

  EXPECT_EQ(Int(end, "sceneState"), 2);
  EXPECT_EQ(Int(end, "fadeActive"), 0);
  EXPECT_EQ(Int(end, "reportStep"), 0);
  EXPECT_EQ(Int(end, "floorMode"), 0);
  EXPECT_EQ(Int(end, "hour"), 8);
  EXPECT_EQ(Int(end, "minute"), 0);
  EXPECT_EQ(Int(end, "questNumber"), 1);
  std::vector<double> questDay = Column(end, "stages", "questDay");
  ASSERT_GT(questDay.size(), 1u);
  EXPECT_EQ(questDay[1], 2);
  EXPECT_EQ(Column(end, "stages", "questAchieved")[1], 0);
  EXPECT_EQ(Int(end, "money"), Int(start, "money"));
  EXPECT_TRUE(Carried(end).empty());  // a new day starts empty-handed

  // Sales: the box's share is priced like a sale of one piece with the
  // delivery factor; at the counter a one-piece order of a plain sweet pays
  // at least the cheapest of items 16..27 at its level.
  int sales = Int(end, "questSales");
  EXPECT_GE(Int(end, "tutorialServed"), 2);
  std::vector<double> level = Column(end, "itemRows", "level"), price = Column(end, "itemRows", "price"),
                      group = Column(end, "itemRows", "group");
  ASSERT_EQ(price.size(), 64u);
  std::vector<double> factor = List(end, "levelValueFactor"), groupFactor = List(end, "groupPriceFactor");
  double deliveryFactor = std::stod(DumpLine(end, "deliveryFactor"));
  auto value = [&](int item) { return price[item] * factor[static_cast<int>(level[item])]; };
  double cheapest = value(16);
  for (int item = 17; item <= 27; ++item) cheapest = std::min(cheapest, value(item));
  std::vector<double> delivered = List(end, "delivered");
  ASSERT_EQ(delivered.size(), 4u);
  EXPECT_EQ(delivered[0], 3);  // all the cookies quest 1 wants
  // The kinds quest 1 wants delivered, from its stage row.
  std::vector<std::string> wanted = Matches(DumpLine(end, "stages"), "\"deliveryKind\":\\[([^\\]]*)\\]");
  ASSERT_GT(wanted.size(), 1u);
  std::vector<double> kinds = Numbers(wanted[1], "(-?\\d+)");
  ASSERT_EQ(kinds.size(), 4u);
  double boxSales = 0;
  for (int j = 0; j < 4; ++j) {
    int kind = static_cast<int>(kinds[j]);
    if (kind < 0) continue;
    boxSales += static_cast<int>(value(kind) * delivered[j] *
                                 (groupFactor[static_cast<int>(group[kind])] - 1 + deliveryFactor));
  }
  EXPECT_GT(sales, 0);
  EXPECT_GE(sales - boxSales, 2 * cheapest) << "sales " << sales << ", from the box " << boxSales;

  EXPECT_EQ(Slurp(shot).substr(1, 3), "PNG");
}

}  // namespace
