#include "floor/floor_drawing.h"

#include "core/game.h"
#include "core/message_window.h"
#include "days/counter.h"
#include "days/customers.h"
#include "days/delivery_box.h"
#include "floor/belts.h"
#include "floor/carried_items.h"
#include "floor/controllers.h"
#include "floor/floor_map.h"
#include "floor/pots.h"
#include "floor/status_bar.h"
#include "floor/worker.h"
#include "platform/platform.h"

namespace {

constexpr int PORTRAIT_SLIDE_MAX = 32;
constexpr int PORTRAIT_SLIDE_STEP = 4;

// Event text over the floor: the character who speaks slides in and shows
// the face of the first line; the other two slide back, half see-through,
// with the face they last spoke with.
void DrawEventPortraits() {
  ShellState& s = game.shell;
  if (game.days.eventMode != 1) return;
  struct Portrait {
    const int32_t* sheet;
    int x, direction;  // the centre when out, and which way it slides in
  };
  const Portrait portraits[3] = {
      {s.imgTiramisu50, 150, +1},
      {s.imgJure50, 400, -1},
      {s.imgGelare50, 550, -1},
  };
  auto draw = [&](int c) {
    const Portrait& p = portraits[c];
    int face = s.portraitFace[c];
    if (face < 0 || face > 5) return;
    DrawImageRotated(p.x + p.direction * s.portraitSlide[c], 400, 1.0, 0, p.sheet[face], 1, 0);
  };

  SetBlendMode(1, 128);
  const int speaker = s.messageSpeaker[0];
  if (speaker >= 1 && speaker <= 3) {
    const int c = speaker - 1;
    SetBlendMode(1, 255);
    if (s.portraitSlide[c] < PORTRAIT_SLIDE_MAX) s.portraitSlide[c] += PORTRAIT_SLIDE_STEP;
    s.portraitFace[c] = s.messageFace[0];
    draw(c);
    SetBlendMode(1, 128);
    for (int other = 0; other < 3; ++other) {
      if (other == c) continue;
      if (s.portraitSlide[other] > 0) s.portraitSlide[other] -= PORTRAIT_SLIDE_STEP;
      draw(other);
    }
  }
  SetBlendMode(0, 128);
}

// Floor messages in the text box at the bottom, in black; a story event
// over the floor has the message window draw itself.
void DrawMessageBox() {
  const ShellState& s = game.shell;
  if (game.days.eventMode != 0 && game.days.storyEvent != -1) {
    DrawMessageWindow();
    return;
  }
  DrawImage(10, 416, s.imgTextBox, 0);
  for (int n = 0; n < 3; ++n)
    DrawTextWithFont(34, static_cast<int>(452 + 37.4 * n), MakeColor(0, 0, 0), s.fontMessage, "%s",
                     s.messageLines[n]);
}

// The heroine's face in the top-right corner reacts to the floor message,
// except in a full-screen story scene.
void DrawPortraitCorner() {
  const ShellState& s = game.shell;
  if (game.days.eventMode == 2) return;
  DrawImage(640, 0, s.imgFaceBack, 1);
  const int face = game.days.chatFace;
  if (face >= 0 && face < 6) DrawImage(640, 0, s.imgFace[face], 0);
  DrawImage(640, 0, s.imgFrame, 1);
}

// The tutorial shows the first three recipe strips while it talks about them.
void DrawTutorialHint() {
  const DaysState& d = game.days;
  if (d.tutorialStep != 4 || d.storyLine < 139 || d.storyLine > 159) return;
  for (int i = 0; i < 3; ++i) DrawImage(300, 300 + 32 * i, game.shell.imgRecipe[i], 0);
}

// While the carried-items view is open, the product families on sale are
// listed down the left edge.
void DrawProductsOnSale() {
  if (game.floor.floorMode != 1) return;
  for (int i = 0; i < 12; ++i)
    if (game.shell.productOnSale[i] == 1) DrawImage(0, 96 + 32 * i, game.shell.imgRecipe[i], 0);
}

}  // namespace

// Later layers draw over earlier ones: the field (map, materials, worker,
// pots, control units, event portraits), then the frame around it, then what
// sits on the frame: carried items, dialogs, customers, the message box, the
// corner portrait and the status bar.
int DrawFloorScene() {
  AnimateConveyors();
  DrawFloorMap();
  DrawMaterials();
  DrawWorker();
  DrawPots();
  DrawControllers();
  DrawEventPortraits();
  DrawImage(0, 0, game.shell.imgMenu2, 1);
  DrawItemGrid();
  DrawPotMenus();
  DrawCounterDialog();
  DrawCustomerPanel();
  DrawDeliveryBox();
  DrawMessageBox();
  DrawPortraitCorner();
  DrawStatusBar();
  DrawTutorialHint();
  DrawProductsOnSale();
  return 0;
}
