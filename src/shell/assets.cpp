/*
 * Loads the game's pictures, sound effects and fonts into the shared shell state (game.shell).
 * ImageTable lists each picture file with how it is cut into tiles and where the resulting handles
 * go, and LoadPictures walks that table. CreateFonts registers the bundled font file before it
 * creates the fonts that use that file's face. ReleaseFonts deletes each font handle and leaves
 * the last one to ResetFonts.
 */
#include "shell/assets.h"

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/sound.h"

// The table is built fresh on each call from game.shell, so its handle pointers point into the
// current shell state. Each entry holds the file, the tile count, the tiles across, the tiles
// down, the tile width and height, and where the handles go. An entry of one tile passes the
// address of a single handle, and a tiled entry passes an array. For example, player.png is read
// as 4 by 4 tiles of 32 by 32 pixels, giving 16 handles in s.imgPlayer.
std::vector<ImageEntry> ImageTable() {
  ShellState& s = game.shell;
  return {
      {"picture/player.png", 16, 4, 4, 32, 32, s.imgPlayer},
      {"picture/map.png", 256, 16, 16, 32, 32, s.imgMapTiles},
      {"picture/conbair+.png", 256, 16, 16, 32, 32, s.imgConveyorTiles},
      {"picture/spill.png", 4, 2, 2, 32, 32, s.imgSpill},
      {"picture/powder.png", 4, 2, 2, 32, 32, s.imgPowder},
      {"picture/wobel.png", 4, 2, 2, 32, 32, s.imgWobel},
      {"picture/pot.png", 1, 1, 1, 64, 64, &s.imgPot},
      {"picture/menu2.png", 1, 1, 1, 800, 600, &s.imgMenu2},
      {"picture/pointer.png", 2, 2, 1, 32, 32, s.imgPointer},
      {"picture/menu3.png", 1, 1, 1, 200, 100, &s.imgMenu3},
      {"picture/bottan.png", 1, 1, 1, 32, 32, &s.imgButton},
      {"picture/item.png", 64, 8, 8, 32, 32, s.imgItems},
      {"picture/menu4.png", 1, 1, 1, 160, 204, &s.imgMenu4},
      {"picture/menu5.png", 1, 1, 1, 160, 40, &s.imgMenu5},
      {"picture/bar.png", 10, 1, 10, 160, 40, s.imgBar},
      {"picture/menu6.png", 1, 1, 1, 160, 204, &s.imgMenu6},
      {"picture/pointer2.png", 1, 1, 1, 160, 40, &s.imgPointer2},
      {"picture/menu7.png", 1, 1, 1, 160, 240, &s.imgMenu7},
      {"picture/textbox.png", 1, 1, 1, 620, 180, &s.imgTextBox},
      {"picture/back.jpg", 1, 1, 1, 800, 600, &s.imgBack},
      {"picture/star.png", 3, 3, 1, 32, 32, s.imgStar},
      {"picture/timer.png", 32, 8, 4, 16, 16, s.imgTimer},
      {"picture/newpot.png", 4, 4, 1, 64, 64, s.imgNewPot},
      {"picture/recipe.png", 12, 1, 12, 320, 32, s.imgRecipe},
      {"picture/shopmenu.png", 6, 3, 2, 640, 440, s.imgShopMenu},
      {"picture/shopmenu1.png", 1, 1, 1, 620, 440, &s.imgShopMenu1},
      {"picture/allow.png", 1, 1, 1, 32, 32, &s.imgArrow},
      {"picture/shopcersol.png", 1, 1, 1, 138, 38, &s.imgShopCursor},
      {"picture/maru.png", 2, 1, 2, 144, 96, s.imgCircle},
      {"picture/Yes or No.png", 1, 1, 1, 144, 96, &s.imgYesNo},
      {"picture/Frame.png", 1, 1, 1, 160, 160, &s.imgFrame},
      {"picture/face.bmp", 6, 3, 2, 160, 160, s.imgFace},
      {"picture/faceback.png", 1, 1, 1, 160, 160, &s.imgFaceBack},
      {"picture/title.png", 1, 1, 1, 800, 600, &s.imgTitle},
      {"picture/titlemenu.png", 1, 1, 1, 320, 240, &s.imgTitleMenu},
      {"picture/questmenu.png", 1, 1, 1, 620, 440, &s.imgQuestMenu},
      {"picture/longtextbox.png", 1, 1, 1, 800, 600, &s.imgLongTextBox},
      {"picture/三択.png", 1, 1, 1, 192, 96, &s.imgThreeChoice},
      {"picture/クエスト矢印.png", 2, 1, 2, 192, 64, s.imgQuestArrow},
      {"picture/制御機本体.png", 2, 2, 1, 32, 64, s.imgControllerBody},
      {"picture/制御機.png", 1, 1, 1, 200, 240, &s.imgControllerPanel},
      {"picture/制御機まる.png", 5, 5, 1, 40, 200, s.imgControllerDots},
      {"picture/制御機バー.png", 11, 1, 11, 160, 40, s.imgControllerBar},
      {"picture/ゲラーレ_50%.png", 6, 3, 2, 322, 674, s.imgGelare50},
      {"picture/ゲラーレ_70%.png", 6, 3, 2, 448, 993, s.imgGelare70},
      {"picture/ジュレ_50%.png", 6, 3, 2, 255, 666, s.imgJure50},
      {"picture/ジュレ_70%.png", 6, 3, 2, 362, 932, s.imgJure70},
      {"picture/ティラミス_50%.png", 6, 3, 2, 383, 709, s.imgTiramisu50},
      {"picture/ティラミス_70%.png", 6, 3, 2, 536, 992, s.imgTiramisu70},
      {"picture/ティラミス反転_50%.png", 6, 3, 2, 383, 709, s.imgTiramisuFlip50},
      {"picture/ティラミス反転_70%.png", 6, 3, 2, 536, 992, s.imgTiramisuFlip70},
      {"picture/pop.png", 2, 1, 2, 32, 16, s.imgPop},
      {"picture/back2.png", 1, 1, 1, 800, 600, &s.imgBack2},
      {"picture/back3.png", 1, 1, 1, 800, 600, &s.imgBack3},
      {"picture/back4.png", 1, 1, 1, 800, 600, &s.imgBack4},
      {"picture/back5.png", 1, 1, 1, 800, 600, &s.imgBack5},
  };
}

void LoadPictures() {
  // Each entry's fields go straight to LoadDividedImage in table order, so the order within an
  // entry must match that call.
  for (const ImageEntry& e : ImageTable())
    LoadDividedImage(e.file, e.tiles, e.across, e.down, e.w, e.h, e.handles, 0);
}

void LoadEffects() {
  // Effect handle i belongs to kEffectFiles[i], so SE_COUNT and that list must stay the same
  // length and in the same order.
  for (int i = 0; i < SE_COUNT; ++i) game.shell.seHandles[i] = LoadSound(kEffectFiles[i], 3, -1);
}

void CreateFonts() {
  ShellState& s = game.shell;
  // Every argument except the face and size is fixed here, so all six fonts share one style.
  auto create = [](const char* face, int size) {
    return CreateFontToHandle(face, size, -1, 2, -1, -1, 0, -1, -1);
  };
  s.fontMessage = create("SimSun", 22);
  // The font file is registered before the five fonts that name its face are created. SimSun is
  // created before this and does not depend on the file.
  RegisterFontFile("font/rimofont.ttf");
  s.fontGame18 = create("リモフォント", 18);
  s.fontGame24 = create("リモフォント", 24);
  s.fontGame16 = create("リモフォント", 16);
  s.fontGame40 = create("リモフォント", 40);
  s.fontGame34 = create("リモフォント", 34);
}

// Releases what CreateFonts made, one handle per font except fontGame34.
void ReleaseFonts() {
  ShellState& s = game.shell;
  DeleteFontHandle(s.fontMessage);
  DeleteFontHandle(s.fontGame18);
  DeleteFontHandle(s.fontGame24);
  DeleteFontHandle(s.fontGame16);
  DeleteFontHandle(s.fontGame40);
  ResetFonts();  // also releases fontGame34
}
