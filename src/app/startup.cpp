#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/data_check.h"
#include "app/replay_report.h"
#include "core/assets.h"
#include "core/game.h"
#include "core/message_window.h"
#include "core/settings.h"
#include "core/sound.h"
#include "days/quests.h"
#include "days/story.h"
#include "floor/floor_map.h"
#include "platform/backend.h"
#include "platform/data_files.h"
#include "platform/game_texts.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "title/title_screen.h"

namespace {

// The five start-up tables: four word lists and a list of numbers. Nothing
// reads them after start-up; the game only insists that they exist.
const char* const kStartupFiles[] = {
    "text/story.txt", "text/menu.txt", "text/menu2.txt", "text/memo.txt", "text/story_s.txt",
};

// Reads a start-up table with its 512 reads. Nothing depends on what they
// hold, but a table that holds nothing, or words in the number list, is
// reported: it is not what the game was given.
bool ReadStartupTable(const char* path, bool numbers) {
  int file = OpenTextFile(path, 0);
  if (file == 0) return false;
  char word[512];
  int number = 0, read = 0, notNumbers = 0;
  for (int i = 0; i < 512; ++i) {
    int result = numbers ? ReadFormatted(file, "%d", &number) : ReadFormatted(file, "%511s", word);
    if (result == 1) ++read;
    else if (result == 0) ++notNumbers;
  }
  CloseTextFile(file);
  if (notNumbers > 0)
    ReportDataProblem(path, "holds a word where a number belongs after " + std::to_string(read) + " numbers");
  else if (read == 0)
    ReportDataProblem(path, "holds nothing");
  return true;
}

}  // namespace

const char* GameTitle() { return GameText(GT_WINDOW_TITLE); }

int StartUp() {
  ShellState& s = game.shell;
  SetGraphicsMode(800, 600, 32, 60);
  ChangeWindowMode(1);
  PlatformInit();
  // A game that cannot be shown (no display, no window) ends here with the
  // reason already said, not after a run nobody can see.
  if (!CurrentBackend().Started()) {
    PlatformEnd();
    return 1;
  }
  SetDrawTarget(-2);
  SetArchiveKey(ArchiveKeySetting().c_str());
  LoadGameTexts();  // in the language chosen before start-up

  LoadPictures();
  LoadEffects();
  CreateFonts();
  LoadFloorMap();
  ClearMessageLines();

  for (const char* path : kStartupFiles) {
    if (ReadStartupTable(path, path == kStartupFiles[4])) continue;
    // The game cannot run without them: say so, rather than vanish.
    std::string message = "A start-up data file is missing or unreadable: " + LocalPath(path);
    std::fprintf(stderr, "polmeria: %s\n", message.c_str());
    const std::string replay = WriteReplayReport("a fatal error");
    if (!replay.empty()) message += "\n\nA replay of this session is in " + replay;
    CurrentBackend().ShowFatalError(ShiftJisToUtf8(GameTitle()), message);
    PlatformEnd();
    return 1;
  }

  // Files in the wrong encoding or empty are told before what the tables
  // show because of it.
  LookOverLaterFiles();
  LoadStory(0);
  LoadStages();

  // The four pots stand at fixed places; only the first two are placed until
  // a game is started or continued.
  const int potPlaces[4][2] = {{768, 608}, {768, 768}, {512, 608}, {512, 768}};
  for (int p = 0; p < 4; ++p) {
    game.floor.pots[p].placed = p < 2;
    game.floor.pots[p].x = potPlaces[p][0];
    game.floor.pots[p].y = potPlaces[p][1];
  }
  s.titleItems[0] = GameText(GT_TITLE_NEW_GAME);
  s.titleItems[1] = GameText(GT_TITLE_CONTINUE);
  s.titleItems[2] = GameText(GT_TITLE_QUIT);
  PlaceTitleCursor();

  StopMusic();
  PlayBgm(0);
  SetWindowTitle(GameTitle());
  s.sceneState = 0;
  return 0;
}

void ShutDown() {
  // The frame loop draws each frame before the next turn shows it: the last
  // one is never shown. Left pending, releasing the fonts would draw it
  // (a font handle's texts are drawn before the handle goes), decoding
  // every picture it shows, for nothing.
  DiscardUnshownFrame();
  ReleaseFonts();
  PlatformEnd();
}
