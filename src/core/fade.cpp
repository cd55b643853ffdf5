#include "core/fade.h"

#include "core/game.h"
#include "core/sound.h"
#include "platform/platform.h"

void DrawFadeOverlay() {
  ShellState& s = game.shell;
  if (s.fadeActive == 1) {
    if (s.fadeTimer % 30 == 1) {
      if (s.fadePhase == 2) s.fadeAlpha -= 128;
      else s.fadeAlpha += s.fadeWaitSe == SE_DOOR ? 128 : 32;
    }
    if (s.fadeAlpha > 255) s.fadeAlpha = 255;
    SetBlendMode(1, s.fadeAlpha);
    DrawBox(0, 0, 799, 599, MakeColor(0, 0, 0), 1);
    SetBlendMode(0, 0);
    if (s.fadeAlpha < 0) {
      s.fadePhase = 0;
      s.fadeAlpha = 0;
      s.fadeActive = 0;
      s.fadeWaitSe = 0;
      return;
    }
    ++s.fadeTimer;
  }
  // The dark point: the awaited effect has ended, or the screen is black.
  // An effect that cannot play (its file failed to load) counts as ended, so
  // a missing sound never leaves the game stuck behind a black screen.
  if (s.fadeWaitSe != 0) {
    bool known = s.fadeWaitSe > 0 && s.fadeWaitSe < SE_COUNT;
    if (!known || IsSoundPlaying(s.seHandles[s.fadeWaitSe]) != 1) s.fadePhase = 2;
  } else if (s.fadeAlpha >= 255) {
    s.fadePhase = 2;
  }
}
