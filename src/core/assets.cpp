/*
 * Lists every picture with its file, tile split and handle table, then loads the pictures, sound
 * effects and fonts into the shared game state and prefetches pictures scene by scene. ImageTable
 * is the one place that ties files to handle tables: LoadPictures fills the handles from it, and
 * PrefetchPictures later reads those same fields through ScenePictures, so pictures must be loaded
 * before the first prefetch. CreateFonts and ReleaseFonts work as a pair over the same six font
 * fields. The per-scene prefetch lists are built once, on the first call, and reused afterwards.
 */
#include "core/assets.h"

#include "core/game.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"

// The handle pointers address fields of the global game.shell. Single pictures pass the address of
// a scalar field, and tiled ones pass the array itself.
std::vector<ImageEntry> ImageTable() {
  ShellState& s = game.shell;
  // Each row reads: name, file, tile count, tiles across, tiles down, tile width, tile height,
  // handle table. In every row across times down equals the count, for example map.png is 16 by
  // 16, giving 256 tiles of 32 by 32 pixels.
  return {
      {"imgPlayer", "picture/player.png", 16, 4, 4, 32, 32, s.imgPlayer},
      {"imgMapTiles", "picture/map.png", 256, 16, 16, 32, 32, s.imgMapTiles},
      {"imgConveyorTiles", "picture/conbair+.png", 256, 16, 16, 32, 32, s.imgConveyorTiles},
      {"imgSpill", "picture/spill.png", 4, 2, 2, 32, 32, s.imgSpill},
      {"imgPowder", "picture/powder.png", 4, 2, 2, 32, 32, s.imgPowder},
      {"imgWobel", "picture/wobel.png", 4, 2, 2, 32, 32, s.imgWobel},
      {"imgPot", "picture/pot.png", 1, 1, 1, 64, 64, &s.imgPot},
      {"imgMenu2", "picture/menu2.png", 1, 1, 1, 800, 600, &s.imgMenu2},
      {"imgPointer", "picture/pointer.png", 2, 2, 1, 32, 32, s.imgPointer},
      {"imgMenu3", "picture/menu3.png", 1, 1, 1, 200, 100, &s.imgMenu3},
      {"imgButton", "picture/bottan.png", 1, 1, 1, 32, 32, &s.imgButton},
      {"imgItems", "picture/item.png", 64, 8, 8, 32, 32, s.imgItems},
      {"imgMenu4", "picture/menu4.png", 1, 1, 1, 160, 204, &s.imgMenu4},
      {"imgMenu5", "picture/menu5.png", 1, 1, 1, 160, 40, &s.imgMenu5},
      {"imgBar", "picture/bar.png", 10, 1, 10, 160, 40, s.imgBar},
      {"imgMenu6", "picture/menu6.png", 1, 1, 1, 160, 204, &s.imgMenu6},
      {"imgPointer2", "picture/pointer2.png", 1, 1, 1, 160, 40, &s.imgPointer2},
      {"imgMenu7", "picture/menu7.png", 1, 1, 1, 160, 240, &s.imgMenu7},
      {"imgTextBox", "picture/textbox.png", 1, 1, 1, 620, 180, &s.imgTextBox},
      {"imgBack", "picture/back.jpg", 1, 1, 1, 800, 600, &s.imgBack},
      {"imgStar", "picture/star.png", 3, 3, 1, 32, 32, s.imgStar},
      {"imgTimer", "picture/timer.png", 32, 8, 4, 16, 16, s.imgTimer},
      {"imgNewPot", "picture/newpot.png", 4, 4, 1, 64, 64, s.imgNewPot},
      {"imgRecipe", "picture/recipe.png", 12, 1, 12, 320, 32, s.imgRecipe},
      {"imgShopMenu", "picture/shopmenu.png", 6, 3, 2, 640, 440, s.imgShopMenu},
      {"imgShopMenu1", "picture/shopmenu1.png", 1, 1, 1, 620, 440, &s.imgShopMenu1},
      {"imgArrow", "picture/allow.png", 1, 1, 1, 32, 32, &s.imgArrow},
      {"imgShopCursor", "picture/shopcersol.png", 1, 1, 1, 138, 38, &s.imgShopCursor},
      {"imgCircle", "picture/maru.png", 2, 1, 2, 144, 96, s.imgCircle},
      {"imgYesNo", "picture/Yes or No.png", 1, 1, 1, 144, 96, &s.imgYesNo},
      {"imgFrame", "picture/Frame.png", 1, 1, 1, 160, 160, &s.imgFrame},
      {"imgFace", "picture/face.bmp", 6, 3, 2, 160, 160, s.imgFace},
      {"imgFaceBack", "picture/faceback.png", 1, 1, 1, 160, 160, &s.imgFaceBack},
      {"imgTitle", "picture/title.png", 1, 1, 1, 800, 600, &s.imgTitle},
      {"imgTitleMenu", "picture/titlemenu.png", 1, 1, 1, 320, 240, &s.imgTitleMenu},
      {"imgQuestMenu", "picture/questmenu.png", 1, 1, 1, 620, 440, &s.imgQuestMenu},
      {"imgLongTextBox", "picture/longtextbox.png", 1, 1, 1, 800, 600, &s.imgLongTextBox},
      {"imgThreeChoice", SJ("picture/三択.png"), 1, 1, 1, 192, 96, &s.imgThreeChoice},
      {"imgQuestArrow", SJ("picture/クエスト矢印.png"), 2, 1, 2, 192, 64, s.imgQuestArrow},
      {"imgControllerBody", SJ("picture/制御機本体.png"), 2, 2, 1, 32, 64, s.imgControllerBody},
      {"imgControllerPanel", SJ("picture/制御機.png"), 1, 1, 1, 200, 240, &s.imgControllerPanel},
      {"imgControllerDots", SJ("picture/制御機まる.png"), 5, 5, 1, 40, 200, s.imgControllerDots},
      {"imgControllerBar", SJ("picture/制御機バー.png"), 11, 1, 11, 160, 40, s.imgControllerBar},
      {"imgGelare50", SJ("picture/ゲラーレ_50%.png"), 6, 3, 2, 322, 674, s.imgGelare50},
      {"imgGelare70", SJ("picture/ゲラーレ_70%.png"), 6, 3, 2, 448, 993, s.imgGelare70},
      {"imgJure50", SJ("picture/ジュレ_50%.png"), 6, 3, 2, 255, 666, s.imgJure50},
      {"imgJure70", SJ("picture/ジュレ_70%.png"), 6, 3, 2, 362, 932, s.imgJure70},
      {"imgTiramisu50", SJ("picture/ティラミス_50%.png"), 6, 3, 2, 383, 709, s.imgTiramisu50},
      {"imgTiramisu70", SJ("picture/ティラミス_70%.png"), 6, 3, 2, 536, 992, s.imgTiramisu70},
      {"imgTiramisuFlip50", SJ("picture/ティラミス反転_50%.png"), 6, 3, 2, 383, 709, s.imgTiramisuFlip50},
      {"imgTiramisuFlip70", SJ("picture/ティラミス反転_70%.png"), 6, 3, 2, 536, 992, s.imgTiramisuFlip70},
      {"imgPop", "picture/pop.png", 2, 1, 2, 32, 16, s.imgPop},
      {"imgBack2", "picture/back2.png", 1, 1, 1, 800, 600, &s.imgBack2},
      {"imgBack3", "picture/back3.png", 1, 1, 1, 800, 600, &s.imgBack3},
      {"imgBack4", "picture/back4.png", 1, 1, 1, 800, 600, &s.imgBack4},
      {"imgBack5", "picture/back5.png", 1, 1, 1, 800, 600, &s.imgBack5},
  };
}

void LoadPictures() {
  // The table is rebuilt and walked in order, and each row's split and handle table are passed
  // straight through.
  for (const ImageEntry& e : ImageTable())
    LoadDividedImage(e.file, e.tiles, e.across, e.down, e.w, e.h, e.handles, 0);
}

void LoadEffects() {
  // Index i of seHandles matches index i of kEffectFiles. The fade relies on this when it checks
  // seHandles[fadeWaitSe] to learn whether the awaited effect is still playing.
  for (int i = 0; i < SE_COUNT; ++i) game.shell.seHandles[i] = LoadSound(kEffectFiles[i], 3, -1);
}

void CreateFonts() {
  ShellState& s = game.shell;
  // Every font shares the same style arguments; only the face name and the point size differ.
  auto create = [](const char* face, int size) {
    return CreateFontToHandle(face, size, -1, 2, -1, -1, 0, -1, -1);
  };
  s.fontMessage = create("SimSun", 22);
  // The face must be registered before the five fonts below name it, or they would be created
  // without it.
  RegisterFontFile("font/rimofont.ttf");
  s.fontGame18 = create(SJ("リモフォント"), 18);
  s.fontGame24 = create(SJ("リモフォント"), 24);
  s.fontGame16 = create(SJ("リモフォント"), 16);
  s.fontGame40 = create(SJ("リモフォント"), 40);
  s.fontGame34 = create(SJ("リモフォント"), 34);
}

void ReleaseFonts() {
  ShellState& s = game.shell;
  DeleteFontHandle(s.fontMessage);
  DeleteFontHandle(s.fontGame18);
  DeleteFontHandle(s.fontGame24);
  DeleteFontHandle(s.fontGame16);
  DeleteFontHandle(s.fontGame40);
  ResetFonts();  // also releases fontGame34
}

namespace {

// The pictures each scene draws, by their handle tables.
enum Scene { TITLE, QUEST_SELECT, FLOOR, MENU, STORY, CREDITS, SCENES };

// The lists hold addresses of handle fields rather than handle values. Lists built once therefore
// still read whatever handles those fields hold at prefetch time.
std::vector<const int32_t*> ScenePictures(int scene) {
  const ShellState& s = game.shell;
  switch (scene) {
    case TITLE:
      return {&s.imgTitle, &s.imgTitleMenu, &s.imgTextBox};
    case QUEST_SELECT:
      return {&s.imgQuestMenu, s.imgQuestArrow, s.imgTiramisuFlip70, s.imgCircle, &s.imgYesNo,
              s.imgPop, s.imgItems, &s.imgTextBox, &s.imgBack};
    case FLOOR:
      return {s.imgMapTiles, s.imgConveyorTiles, s.imgPlayer, &s.imgMenu2, s.imgItems, s.imgFace,
              &s.imgFaceBack, &s.imgFrame, &s.imgTextBox, s.imgTimer, s.imgNewPot, &s.imgMenu3,
              &s.imgMenu4, s.imgPointer, &s.imgButton, s.imgStar, &s.imgMenu5, s.imgBar,
              &s.imgMenu6, &s.imgPointer2, &s.imgMenu7, s.imgControllerBar, s.imgControllerBody,
              s.imgControllerDots, &s.imgControllerPanel, s.imgRecipe, s.imgTiramisu50, s.imgJure50,
              s.imgGelare50};
    case MENU:
      return {&s.imgBack2, s.imgShopMenu, &s.imgArrow, s.imgCircle, s.imgItems, s.imgJure70,
              s.imgGelare70, &s.imgTextBox, &s.imgThreeChoice, &s.imgYesNo, &s.imgShopCursor,
              s.imgStar};
    case STORY:
      return {&s.imgBack, &s.imgBack2, &s.imgBack4, &s.imgBack5, &s.imgLongTextBox, &s.imgTextBox,
              s.imgTiramisu70, s.imgJure70, s.imgGelare70};
    // CREDITS and any unlisted scene fall back to the single backdrop.
    default:
      return {&s.imgBack};
  }
}

// Maps shell.sceneState to a Scene. State 1 is the floor unless days.eventMode is 2, which counts
// as a story. State 4 and any unlisted state count as TITLE.
int CurrentScene() {
  switch (game.shell.sceneState) {
    case 1: return game.days.eventMode == 2 ? STORY : FLOOR;
    case 2: return MENU;
    case 3: return QUEST_SELECT;
    case 5: return CREDITS;
    default: return TITLE;
  }
}

// Where a scene can lead: a new game opens on a story, a story ends on the
// floor, in the menu, on the quest list or in the credits, and so on.
std::vector<int> NextScenes(int scene) {
  // These lists only decide what gets prefetched, and their order is the order of the prefetch
  // requests.
  switch (scene) {
    case TITLE: return {STORY, QUEST_SELECT};
    case QUEST_SELECT: return {STORY, MENU, FLOOR};
    case FLOOR: return {MENU, STORY};
    case MENU: return {FLOOR, QUEST_SELECT, STORY};
    case STORY: return {FLOOR, MENU, QUEST_SELECT, CREDITS};
    default: return {QUEST_SELECT, TITLE};
  }
}

}  // namespace

void PrefetchPictures() {
  // Slot [scene][1] keeps duplicates: for QUEST_SELECT, imgTextBox comes from STORY, MENU and
  // FLOOR alike, so it is asked for three times.
  static std::vector<const int32_t*> lists[SCENES][2];  // this scene's, then the next ones'
  static bool made = false;
  // Built on the first call only. The stored pointers stay valid afterwards because they address
  // fields of the global game, which is never moved, even when it is reset with `game = Game{}`.
  if (!made) {
    for (int scene = 0; scene < SCENES; ++scene) {
      lists[scene][0] = ScenePictures(scene);
      for (int next : NextScenes(scene))
        for (const int32_t* table : ScenePictures(next)) lists[scene][1].push_back(table);
    }
    made = true;
  }
  // CurrentScene returns only values below SCENES, so it is always a valid index into lists.
  const int scene = CurrentScene();
  // This scene's list is walked first, so its own pictures are requested before those of the
  // scenes that may follow. Each table is passed by its first handle.
  for (const auto& list : lists[scene])
    for (const int32_t* table : list) PrefetchImage(*table);
}
