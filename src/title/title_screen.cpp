#include "title/title_screen.h"

#include <filesystem>

#include "core/game.h"
#include "core/message_window.h"
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "days/story.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "title/save_file.h"
#include "title/save_folder.h"
#include "title/save_slot.h"

namespace {

constexpr int NEW_GAME = 0, CONTINUE = 1, QUIT = 2;

// A saved game goes on where it was saved: on the quest list with its
// greeting, or in the management menu with the day's talk.
void Continue() {
  ShellState& s = game.shell;
  const bool restored = saveSlot.read();
  game.menu.menuLatch = 0;
  if (!restored) {
    // Nothing was applied: the title stays. The menu's talk is loaded all
    // the same, as it would be for a game saved in the menu, but the message
    // lines keep what the save file said about why it could not be read,
    // and the title shows them.
    s.sceneState = 0;
    game.title.continueRefused = 1;
    LoadStory(game.days.dayVariant + 1);
    return;
  }
  if (s.sceneState == 3) {
    LoadStory(0);
    ShowMessage(2, 1);
  } else {
    LoadStory(game.days.dayVariant + 1);
    ShowMessage(1, 1);
  }
}

// A save the title's continue would find: in the save folder, or left in
// the data folder (which the continue still reads).
bool SavedGameExists() {
  std::error_code error;
  if (std::filesystem::is_regular_file(SaveFolderPath(SAVE_FILE_NAME), error)) return true;
  return !SaveFolder().empty() && std::filesystem::is_regular_file(SAVE_FILE_NAME, error);
}

}  // namespace

void PlaceTitleCursor() {
  // A player who has saved most likely wants to go on.
  game.title.titleCursor = SavedGameExists() ? CONTINUE : NEW_GAME;
}

int UpdateTitle() {
  ShellState& s = game.shell;
  TitleState& t = game.title;
  if (s.holdDown % 12 == 1 || s.holdUp % 12 == 1 || s.holdDecide == 2) t.continueRefused = 0;
  if (s.holdDown % 12 == 1 && t.titleCursor < QUIT) {
    ++t.titleCursor;
    PlaySe(SE_CURSOR);
  }
  if (s.holdUp % 12 == 1 && t.titleCursor > NEW_GAME) {
    --t.titleCursor;
    PlaySe(SE_CURSOR);
  }
  // The title acts on the second frame of a press; quitting has already
  // happened on the first (the frame loop does it).
  if (s.holdDecide == 2) {
    NewGameReset();
    PlaySe(SE_YES);
    if (t.titleCursor == NEW_GAME) {
      s.sceneState = 3;
      LoadStory(0);
      ShowMessage(2, 2);
    } else if (t.titleCursor == CONTINUE) {
      Continue();
    }
    // The press is used up: the quest list, which runs later in this same
    // frame, must not take it.
    s.holdDecide = 9;
    t.questSelectTab = 0;
  }
  return 0;
}

int DrawTitle() {
  const ShellState& s = game.shell;
  const Color black = MakeColor(0, 0, 0);
  DrawImage(0, 0, s.imgTitle, 1);
  DrawImage(400, 260, s.imgTitleMenu, 0);
  for (int i = 0; i < 3; ++i)
    if (s.titleItems[i] != nullptr)
      DrawTextWithFont(456, 300 + 40 * i, black, s.fontGame24, "%s", s.titleItems[i]);
  DrawTextWithFont(432, 300 + 40 * game.title.titleCursor, black, s.fontGame24, "%s", SJ("→"));
  if (game.title.continueRefused == 1) {
    DrawImage(10, 416, s.imgTextBox, 0);
    for (int n = 0; n < 3; ++n)
      DrawTextWithFont(34, static_cast<int>(452 + 37.4 * n), black, s.fontMessage, "%s",
                       s.messageLines[n]);
  }
  return 0;
}
