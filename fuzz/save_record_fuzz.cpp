// The save file: the input is savedata.dat. It is read and checked as the
// title's continue does (over a new game with the shipped tables loaded),
// and a record that is accepted is applied, saved again and shown: the menu
// pages, the quest list and the status bar draw from what it set.
//
// A record the game accepted and applied must save as a record it accepts:
// anything else is a fault (a continue that leads to a save that cannot be
// continued).
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/game.h"
#include "core/tables/data_tables.h"
#include "days/quests.h"
#include "floor/status_bar.h"
#include "fuzz_support.h"
#include "menu/menu_drawing.h"
#include "platform/platform.h"
#include "title/quest_select.h"
#include "title/save_file.h"

namespace {

// The state of a game just started, with every table it reads loaded; made
// once, since the tables are the same for every input.
const Game& NewGame() {
  static const Game* made = [] {
    fuzz::FreshGame();
    LoadStages();
    NewGameReset();
    return new Game(game);
  }();
  return *made;
}

void ShowWhatWasLoaded() {
  for (int page = 0; page <= 5; ++page) {
    game.menu.menuPage = page;
    ClearScreen();
    DrawMenu();
  }
  for (int cursor = 0; cursor < STAGE_COUNT; ++cursor) {
    game.title.questCursor = cursor;
    ClearScreen();
    DrawQuestSelect();
  }
  ClearScreen();
  DrawStatusBar();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ShippedFiles files({"text/recipe.csv", "text/resource.csv", "text/shop0.txt",
                                   "text/skill.csv", "text/work.csv", "text/memo.csv",
                                   "text/stage.csv", "text/stagetitle.csv", "text/story1.csv"});
  files.Restore();
  files.Put(SAVE_FILE_NAME, data, size);
  const Game& fresh = NewGame();
  fuzz::FreshGame();
  game = fresh;
  if (!ReadSaveFile() || ApplySaveRecord() != 0) return 0;
  StoreSaveRecord();
  const std::string problem = SaveRecordProblem(game.save.saveRecord);
  if (!problem.empty()) {
    std::fprintf(stderr, "a loaded save saves as a record the game refuses: %s\n", problem.c_str());
    __builtin_trap();
  }
  ShowWhatWasLoaded();
  return 0;
}
