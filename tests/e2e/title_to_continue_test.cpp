// A new game from the title to the quest list through the whole tutorial,
// then a save, the way back to the title and a continue: the game after the
// continue is the game that was saved. And the way out: the credit roll
// after the last story, and back to the quest list.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "e2e/probe_support.h"

namespace fs = std::filesystem;

namespace {

// The recorded tutorial and the steps after it, as one script.
fs::path Script() {
  fs::path script = Scratch("title_to_continue.input");
  std::ofstream(script) << Slurp(POLMERIA_E2E_DIR "/tutorial.input") << "\n"
                        << Slurp(POLMERIA_E2E_DIR "/save_and_continue.input");
  return script;
}

// Frames of the script: the save has been written on the quest list; the
// title is on screen; the continue has brought the quest list back.
constexpr int kTutorialDone = 10677;
constexpr int kSaved = 10892;
constexpr int kOnTheTitle = 10932;
constexpr int kContinued = 10962;

// Top-level values of a dump, one a line, by name.
std::map<std::string, std::string> Values(const std::string& dump) {
  std::map<std::string, std::string> values;
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find("\": ");
    if (line.rfind("  \"", 0) != 0 || colon == std::string::npos) continue;
    std::string value = line.substr(colon + 3);
    if (!value.empty() && value.back() == ',') value.pop_back();
    values[line.substr(3, colon - 3)] = value;
  }
  return values;
}

TEST(TitleToContinueTest, TheTutorialClearsTheFirstQuestAndASavedGameContinuesUnchanged) {
  // The save is written into the data folder: play on a copy of it.
  fs::path data = Scratch("title_to_continue_data");
  fs::remove_all(data);
  fs::copy(POLMERIA_TEST_DATA_DIR, data, fs::copy_options::recursive);
  fs::remove(data / "savedata.dat");
  const std::string run =
      "--data " + data.string() + " --headless --no-draw --seed 1 --input " + Script().string() + " --frames ";
  auto play = [&](int frames) {
    // Each run plays from the start and writes its own save on the way: with
    // a save already there the title would open on "つづきから".
    fs::remove(data / "savedata.dat");
    fs::path dump = Scratch("title_to_continue_" + std::to_string(frames) + ".json");
    Result r = Polmeria(run + std::to_string(frames) + " --dump " + dump.string());
    EXPECT_EQ(r.status, 0) << r.output;
    return Values(Slurp(dump));
  };

  // The tutorial's day: quest 0 cleared, 1..3 open.
  auto done = play(kTutorialDone);
  EXPECT_EQ(done["sceneState"], "3");
  EXPECT_NE(done["stages"].find("\"title\":\"はじまりの朝\""), std::string::npos);
  const std::string stages = done["stages"];
  auto stage = [&](int q) {
    size_t at = 0;
    for (int i = 0; i <= q; ++i) at = stages.find("{\"unlocked\":", at + 1);
    return stages.substr(at, stages.find('}', at) - at);
  };
  EXPECT_NE(stage(0).find("\"questCleared\":1"), std::string::npos) << stage(0);
  for (int q : {1, 2, 3}) EXPECT_EQ(stage(q).rfind("{\"unlocked\":2,", 0), 0u) << stage(q);
  EXPECT_EQ(stage(4).rfind("{\"unlocked\":0,", 0), 0u) << stage(4);

  auto saved = play(kSaved);
  ASSERT_TRUE(fs::exists(data / "savedata.dat"));
  EXPECT_EQ(fs::file_size(data / "savedata.dat"), 1452u);
  EXPECT_EQ(play(kOnTheTitle)["sceneState"], "0");

  // After the continue everything is as it was saved but what the title and
  // the way there move: its cursor, the tab and cursor of the system menu,
  // and the message window.
  auto continued = play(kContinued);
  ASSERT_EQ(continued.size(), saved.size());
  const std::set<std::string> moved = {"titleCursor", "questSelectTab", "systemCursor", "messageLines",
                                       "messageFace"};
  for (const auto& [name, value] : saved)
    if (!moved.count(name)) EXPECT_EQ(continued[name], value) << name;
  EXPECT_EQ(continued["sceneState"], "3");
  EXPECT_EQ(continued["questSelectTab"], "0");
}

// A save made in Japanese continues in English (and the other way round):
// the rules and the numbers are the language's no more than the keys are,
// so the continued game is the same but for the words it shows.
TEST(TitleToContinueTest, ASaveMadeInOneLanguageContinuesInTheOther) {
  fs::path data = Scratch("save_across_languages_data");
  fs::remove_all(data);
  fs::copy(POLMERIA_TEST_DATA_DIR, data, fs::copy_options::recursive);
  fs::remove(data / "savedata.dat");
  Result saving = Polmeria("--data " + data.string() + " --headless --no-draw --seed 1 --input " +
                           Script().string() + " --frames " + std::to_string(kSaved));
  ASSERT_EQ(saving.status, 0) << saving.output;
  ASSERT_TRUE(fs::exists(data / "savedata.dat"));

  // The title opens on "つづきから" when there is a save; Decide continues.
  fs::path keys = Scratch("save_across_languages.input");
  std::ofstream(keys) << "10-11 z\n";
  auto continueIn = [&](const std::string& language) {
    fs::path dump = Scratch("save_across_languages_" + language + ".json");
    Result r = Polmeria("--data " + data.string() + " --lang " + language + " --headless --no-draw --seed 1 --input " +
                        keys.string() + " --frames 60 --dump " + dump.string());
    EXPECT_EQ(r.status, 0) << r.output;
    return Values(Slurp(dump));
  };
  auto japanese = continueIn("ja"), english = continueIn("en");
  EXPECT_EQ(japanese["sceneState"], "3");
  EXPECT_EQ(english["sceneState"], "3");
  // What differs is words: the quest titles, the names of the tables' rows,
  // the lines in the message window. With every text blanked (a string that
  // is no key), the two are the same: every number, every flag.
  auto blanked = [](const std::string& json) {
    std::string out;
    for (size_t i = 0; i < json.size(); ++i) {
      if (json[i] != '"') {
        out += json[i];
        continue;
      }
      size_t end = i + 1;
      while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
      const bool key = end + 1 < json.size() && json[end + 1] == ':';
      out += key ? json.substr(i, end + 1 - i) : "\"\"";
      i = end;
    }
    return out;
  };
  ASSERT_EQ(english.size(), japanese.size());
  for (const auto& [name, value] : japanese) EXPECT_EQ(blanked(english[name]), blanked(value)) << name;
  EXPECT_NE(english["stages"].find("\"title\":\"Opening"), std::string::npos);
  EXPECT_NE(japanese["stages"].find("\"title\":\"はじまりの朝\""), std::string::npos);
}

// The end of the last story (quest 18's) set by the probe: the credit roll
// runs its 4800 frames whatever is pressed, and a Decide after that fades
// back to the quest list.
TEST(TitleToContinueTest, TheLastStoryRunsTheWholeCreditRollAndDecideLeadsBack) {
  fs::path script = Scratch("credit_roll.input");
  std::ofstream(script) << "2000-2001 z\n5300-5301 z\n";
  const std::string run = std::string("--data ") + POLMERIA_TEST_DATA_DIR +
                          " --headless --no-draw --seed 1 --new-game --set sceneState=1 --set questNumber=18"
                          " --set eventMode=2 --set storyEvent=63 --set storyLine=92 --set event63Step=2"
                          " --set storySubStep=3 --set floorMode=4 --input " +
                          script.string() + " --frames ";
  auto play = [&](int frames) {
    fs::path dump = Scratch("credit_roll_" + std::to_string(frames) + ".json");
    Result r = Polmeria(run + std::to_string(frames) + " --dump " + dump.string());
    EXPECT_EQ(r.status, 0) << r.output;
    return Values(Slurp(dump));
  };
  auto rolling = play(2500);  // a Decide at frame 2000 changed nothing
  EXPECT_EQ(rolling["sceneState"], "5");
  EXPECT_EQ(rolling["fadeActive"], "0");
  auto ended = play(5200);
  EXPECT_EQ(ended["sceneState"], "5");
  EXPECT_EQ(ended["endingTimer"], "4800");
  auto back = play(5700);
  EXPECT_EQ(back["sceneState"], "3");
  EXPECT_EQ(back["endingFadeStarted"], "0");
}

}  // namespace
