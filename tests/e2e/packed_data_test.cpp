#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/probe_support.h"

namespace {

namespace fs = std::filesystem;

// The game on its data folder: the key comes from that folder's
// settings.ini, whatever this shell's environment says.
Result PolmeriaOn(const std::string& data, const std::string& args) {
  return RunShell("env -u POLMERIA_ARCHIVE_KEY " + std::string(POLMERIA_BINARY) + " --data " + data +
                  " " + args + " 2>&1");
}

// The packed copy of the data set has no picture, sound, music or text
// folder at all: everything but the font comes out of its archives, and the
// game plays exactly as it does on the plain folders.
TEST(PackedDataTest, TheGamePlaysTheSameFromThePackedDataSet) {
  const fs::path packed = POLMERIA_PACKED_DATA_DIR;
  for (const char* folder : {"picture", "sound", "music", "text"}) {
    EXPECT_TRUE(fs::is_regular_file(packed / (std::string(folder) + ".DXA"))) << folder;
    EXPECT_FALSE(fs::exists(packed / folder)) << folder;
  }
  EXPECT_TRUE(fs::is_regular_file(packed / "font" / "rimofont.ttf"));

  struct Case {
    const char* what;
    std::string args;
  };
  const Case cases[] = {
      {"title", "--seed 5 --frames 90"},
      {"floor", "--seed 7 --new-game --set sceneState=1 --set controllerTimer=[-1,-1]"
                " --set controllerSettings=[[5,5,0,0],[0,0,10,0]] --frames 900"
                " --input " POLMERIA_E2E_DIR "/cook_a_product.input"},
      // English: its own files from the folder's archive, the rest the base's.
      {"floor_english", "--lang en --seed 7 --new-game --set sceneState=1 --set controllerTimer=[-1,-1]"
                        " --set controllerSettings=[[5,5,0,0],[0,0,10,0]] --frames 900"
                        " --input " POLMERIA_E2E_DIR "/cook_a_product.input"},
  };
  for (const Case& c : cases) {
    std::string dumps[2], shots[2];
    const std::string folders[2] = {POLMERIA_TEST_DATA_DIR, packed.string()};
    for (int i = 0; i < 2; ++i) {
      fs::path dump = Scratch(std::string("packed_") + c.what + std::to_string(i) + ".json");
      fs::path shot = Scratch(std::string("packed_") + c.what + std::to_string(i) + ".png");
      Result r = PolmeriaOn(folders[i], "--headless " + c.args + " --dump " + dump.string() +
                                            " --screenshot " + shot.string());
      ASSERT_EQ(r.status, 0) << c.what << " on " << folders[i] << ": " << r.output;
      EXPECT_EQ(r.output, "") << c.what << " on " << folders[i];
      dumps[i] = Slurp(dump);
      shots[i] = Slurp(shot);
    }
    EXPECT_FALSE(dumps[0].empty()) << c.what;
    EXPECT_TRUE(dumps[0] == dumps[1]) << c.what << ": the dumps differ";
    EXPECT_TRUE(shots[0] == shots[1]) << c.what << ": the screenshots differ";
  }
}

}  // namespace
