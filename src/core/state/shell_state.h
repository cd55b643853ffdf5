// State of the application shell: the scene, the screen fade, the input
// counters, the asset handle tables and the first values start-up sets.
#pragma once
#include <cstdint>

struct ShellState {
  // Which scene runs: 0 title, 1 floor, 2 management menu, 3 quest select,
  // 5 ending (4 is never used).
  int32_t sceneState = 0;

  // The screen fade. A routine that changes scene through black sets
  // fadeActive = 1, fadePhase = 0 and fadeWaitSe, then switches its scene
  // when fadePhase reads 2.
  int32_t fadeActive = 0;
  int32_t fadePhase = 0;   // 0 darkening, 2 dark (the scene may switch)
  int32_t fadeAlpha = 0;
  int32_t fadeTimer = 0;   // never reset: fade steps come every 30 frames
  int32_t fadeWaitSe = 0;  // effect whose end is the dark point, 0 = full black

  // Frames the ending has been on screen; never set back during a run.
  int32_t endingTimer = 0;
  // 1 once Decide has started the roll's own closing fade: only that fade's
  // dark point leaves the roll (the last story's fade is still lightening
  // when the roll begins).
  int32_t endingFadeStarted = 0;

  // Per product family, 1 when customers may order it.
  int32_t productOnSale[12] = {};

  // Hold counters: frames a key, pad bit or logical button has been down.
  int32_t keyHold[256] = {};
  int32_t padHold[28] = {};
  int32_t holdDown = 0, holdLeft = 0, holdRight = 0, holdUp = 0;
  int32_t holdDecide = 0, holdCancel = 0, holdButtonC = 0, holdButtonA = 0;

  // Picture handle tables, one handle per tile.
  int32_t imgPlayer[16] = {};
  int32_t imgMapTiles[256] = {};
  int32_t imgConveyorTiles[256] = {};
  int32_t imgSpill[4] = {};
  int32_t imgPowder[4] = {};
  int32_t imgWobel[4] = {};
  int32_t imgPot = 0;
  int32_t imgMenu2 = 0;
  int32_t imgPointer[2] = {};
  int32_t imgMenu3 = 0;
  int32_t imgButton = 0;
  int32_t imgItems[64] = {};
  int32_t imgMenu4 = 0;
  int32_t imgMenu5 = 0;
  int32_t imgBar[10] = {};
  int32_t imgMenu6 = 0;
  int32_t imgPointer2 = 0;
  int32_t imgMenu7 = 0;
  int32_t imgTextBox = 0;
  int32_t imgBack = 0;
  int32_t imgStar[3] = {};
  int32_t imgTimer[32] = {};
  int32_t imgNewPot[4] = {};
  int32_t imgRecipe[12] = {};
  int32_t imgShopMenu[6] = {};
  int32_t imgShopMenu1 = 0;
  int32_t imgArrow = 0;
  int32_t imgShopCursor = 0;
  int32_t imgCircle[2] = {};
  int32_t imgYesNo = 0;
  int32_t imgFrame = 0;
  int32_t imgFace[6] = {};
  int32_t imgFaceBack = 0;
  int32_t imgTitle = 0;
  int32_t imgTitleMenu = 0;
  int32_t imgQuestMenu = 0;
  int32_t imgLongTextBox = 0;
  int32_t imgThreeChoice = 0;
  int32_t imgQuestArrow[2] = {};
  int32_t imgControllerBody[2] = {};
  int32_t imgControllerPanel = 0;
  int32_t imgControllerDots[5] = {};
  int32_t imgControllerBar[11] = {};
  int32_t imgGelare50[6] = {};
  int32_t imgGelare70[6] = {};
  int32_t imgJure50[6] = {};
  int32_t imgJure70[6] = {};
  int32_t imgTiramisu50[6] = {};
  int32_t imgTiramisu70[6] = {};
  int32_t imgTiramisuFlip50[6] = {};
  int32_t imgTiramisuFlip70[6] = {};
  int32_t imgPop[2] = {};
  int32_t imgBack2 = 0;
  int32_t imgBack3 = 0;
  int32_t imgBack4 = 0;
  int32_t imgBack5 = 0;

  // Sound-effect handles; 21..24 are the four pots' bubbling loops.
  int32_t seHandles[25] = {};

  // Font handles.
  int32_t fontMessage = 0;
  int32_t fontGame18 = 0;
  int32_t fontGame24 = 0;
  int32_t fontGame16 = 0;
  int32_t fontGame40 = 0;
  int32_t fontGame34 = 0;

  // The message window: three lines from the story table with the speaker
  // and face of each row, the overlay lines of story scenes, and the three
  // portraits' slide (0..32 pixels in towards the centre) and remembered face.
  char messageLines[3][128] = {};
  int32_t messageSpeaker[3] = {};
  int32_t messageFace[3] = {};
  char overlayLines[4][64] = {};
  int32_t portraitSlide[3] = {};
  int32_t portraitFace[3] = {};

  // The title menu's three labels.
  const char* titleItems[3] = {};
};
