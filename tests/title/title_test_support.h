// Shared by the title, quest-select and ending tests: a scratch data folder
// holding the data set's tables, story files that tell their rows apart, a
// fresh game on the recording fake, and draw calls in a few words.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "core/assets.h"
#include "core/sound.h"
#include "days/story.h"
#include "platform/platform.h"
#include "test_support.h"
#include "title/save_slot.h"

// Story file `number` as a test writes it: row r says "fileN row r".
inline std::string MarkedStory(int number, int rows = 120) {
  std::string text = "/ story " + std::to_string(number) + "\n";
  for (int r = 0; r < rows; ++r)
    text += "1," + std::to_string(r % 6) + ",file" + std::to_string(number) + " row " + std::to_string(r) + "\n";
  return text;
}


// A scratch data folder per test with the built data set's text tables and
// marked story files 0..3 and 10..19, a fresh game with every picture, sound
// and font loaded on the fake, and the save slot reached through the save
// file's own routines unless a test puts stand-ins there.
class TitleScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    static int serial = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) / ("title_" + std::to_string(getpid()) + "_" +
                                             std::to_string(serial++) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(POLMERIA_TEST_DATA_DIR) / "text", dir_ / "text", fs::copy_options::recursive);
    for (int n : {0, 1, 2, 3, 10, 11, 12, 13, 16, 17, 18, 19}) WriteStory(n);
    old_ = fs::current_path();
    fs::current_path(dir_);
    savedSlot_ = saveSlot;
    Fresh();
  }
  void TearDown() override {
    saveSlot = savedSlot_;
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  // A fresh game in the same folder, for each case of a table.
  void Fresh() {
    fake = &FreshGameOnFake();
    LoadPictures();
    LoadEffects();
    CreateFonts();
  }
  void WriteStory(int number) {
    std::ofstream(dir_ / "text" / ("story" + std::to_string(number) + ".csv"), std::ios::binary)
        << MarkedStory(number);
  }

  // One whole pass of the frame loop, keys read from the fake.
  bool Pass() {
    FlipScreen();
    ClearScreen();
    return RunFramePass();
  }
  void Hold(int key, bool down) { fake->keys[key] = down ? 0x80 : 0; }

  std::array<std::string, 3> Shown() const {
    return {game.shell.messageLines[0], game.shell.messageLines[1], game.shell.messageLines[2]};
  }
  // The text of story row `row` as it is loaded now, e.g. "file0 row 2".
  std::string Row(int row) const { return game.days.storyRows[row].text; }
  std::vector<std::string> Draws() const {
    std::vector<std::string> out;
    for (const DrawCall& d : fake->draws) out.push_back(Describe(d));
    return out;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(fake->soundLog.begin(), fake->soundLog.end(), line));
  }
  static std::string Effect(int index) { return std::string("PlaySound ") + kEffectFiles[index] + " 1 1"; }
  static std::string Music(int track) { return std::string("PlayMusicFile ") + kMusicFiles[track] + " 3"; }
  // The music tracks started, in order.
  std::vector<std::string> MusicStarted() const {
    std::vector<std::string> out;
    for (const std::string& line : fake->soundLog)
      if (line.rfind("PlayMusicFile", 0) == 0 || line == "StopMusic") out.push_back(line);
    return out;
  }

  RecordingBackend* fake = nullptr;
  std::filesystem::path dir_, old_;
  SaveSlot savedSlot_{};
};
