// What the tests of the menu's sub-pages share: a scratch data folder with
// the game's pictures, sounds and fonts on the recording fake, the sounds
// played, the story rows shown and whether a slide began.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/message_window.h"
#include "key_frames.h"
#include "menu/menu_dialogs.h"
#include "menu_test_support.h"

class PageTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    fake = &FreshGameOnFake();  // a fake this fixture can watch
    LoadPictures();
    LoadEffects();
    CreateFonts();
    // Story row r reads "row r", so that the rows shown can be told apart.
    for (int r = 0; r < 64; ++r)
      std::snprintf(game.days.storyRows[r].text, sizeof game.days.storyRows[r].text, "row %d", r);
    fake->soundLog.clear();
    fake->draws.clear();
  }

  // The sound files played since the log was last cleared, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const std::string& line : fake->soundLog) {
      if (line.rfind("PlaySound ", 0) != 0) continue;
      std::string rest = line.substr(10);
      out.push_back(rest.substr(0, rest.find(' ')));
    }
    return out;
  }

  // The story rows in the message window, read back from their texts.
  std::vector<int> Shown() const {
    std::vector<int> rows;
    for (const auto& line : game.shell.messageLines) {
      int row = -1;
      if (std::sscanf(line, "row %d", &row) == 1) rows.push_back(row);
    }
    return rows;
  }
  // Expects the message window to show `rows` (when the window is in).
  void ExpectShown(const std::vector<int>& rows) const {
    EXPECT_EQ(Shown(), rows);
  }
  void ClearMessage() { std::memset(game.shell.messageLines, 0, sizeof game.shell.messageLines); }

  RecordingBackend* fake = nullptr;

};

// Draws with a given text (Shift-JIS) of the current frame.
inline std::vector<DrawCall> TextDraws(const RecordingBackend& fake, const std::string& sjis) {
  std::vector<DrawCall> out;
  for (const DrawCall& d : fake.draws)
    if (d.kind == DrawCall::TEXT && d.text == sjis) out.push_back(d);
  return out;
}
