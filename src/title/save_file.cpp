#include "title/save_file.h"

#include <cstdio>

#include "days/story.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/sound.h"

// The menu's save entry, called every frame while the cursor is on it; it
// acts on the frame its yes/no dialog closes. The save record itself is not
// written yet: Yes says so on standard error and goes back to the title as a
// save would.
int SaveAndQuitToTitle() {
  MenuState& m = game.menu;
  if (m.confirmDone != 1) return 0;
  if (m.confirmState == 1) {
    PlaySe(SE_YES);
    std::fprintf(stderr, "polmeria: saving is not built yet; nothing was written\n");
    m.confirmState = 0;
    m.confirmDone = 0;
    m.menuPage = 0;
    StopMusic();
    PlayBgm(0);
    m.menuCursor = 0;
    m.menuLatch = 0;
    game.shell.sceneState = 0;
    LoadStory(0);
  } else if (m.confirmState == 2) {
    PlaySe(SE_NO);
    m.confirmState = 0;
    m.confirmDone = 0;
    m.menuPage = 0;
    m.menuLatch = 0;
  }
  return 0;
}

int StoreSaveRecord() { return 0; }
int ApplySaveRecord() { return 0; }
