/*
 * Plays sound effects and background music by index at GAME_VOLUME. Effects play through handles
 * held in game.shell.seHandles, with kEffectFiles as the fallback path; music is played straight
 * from its kMusicFiles path on each call.
 */
#include "core/sound.h"

#include "core/game.h"
#include "platform/platform.h"

// Entries 21..24 share one file, the bubbling loop of each of the four pots.
const char* const kEffectFiles[SE_COUNT] = {
    "sound/yes.mp3",     "sound/no.mp3",      "sound/cursor.mp3",  "sound/buble02.mp3",
    "sound/pi14.mp3",    "sound/bell00.mp3",  "sound/open51.mp3",  "sound/bell10.mp3",
    "sound/coin06.mp3",  "sound/close11.mp3", "sound/wood03.mp3",  "sound/open13.mp3",
    "sound/put.mp3",     "sound/finish.mp3",  "sound/menu_3.mp3",  "sound/open07.mp3",
    "sound/beep14.mp3",  "sound/night.mp3",   "sound/fail.mp3",    "sound/clear.mp3",
    "sound/power09.mp3", "sound/buble02.mp3", "sound/buble02.mp3", "sound/buble02.mp3",
    "sound/buble02.mp3",
};

const char* const kMusicFiles[11] = {
    "music/towairo_goshoku.mp3", "music/shinyday.mp3", "music/bokuzyo.mp3",
    "music/yoake.mp3",           "music/threedays.mp3", "music/cafe.mp3",
    "music/memory.mp3",          "music/mafia.mp3",     "music/eok.mp3",
    "music/if.mp3",              "music/mataaeru_bgm.mp3",
};

void PlaySe(int index) {
  // An index outside 0..SE_COUNT-1 plays nothing, so neither table is read past its end.
  if (index < 0 || index >= SE_COUNT) return;
  int handle = game.shell.seHandles[index];
  PlaySound(handle, PLAY_BACK, 1);
  if (IsSoundPlaying(handle) == 0) PlaySoundFile(kEffectFiles[index], PLAY_BACK);
  SetSoundVolume(GAME_VOLUME, handle);
}

void PlayBgm(int index) {
  // The bound 10 matches the eleven entries of kMusicFiles.
  if (index < 0 || index > 10) return;
  PlayMusicFile(kMusicFiles[index], PLAY_LOOP);
  SetMusicVolume(GAME_VOLUME);
}
