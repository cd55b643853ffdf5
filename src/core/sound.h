// Sound effects by index and the looping background music, both at the
// game's volume of 38 out of 255.
#pragma once

constexpr int SE_YES = 0, SE_NO = 1, SE_CURSOR = 2, SE_BUBBLE = 3, SE_PI = 4, SE_BELL = 5,
              SE_OPEN51 = 6, SE_POT_DONE = 7, SE_COIN = 8, SE_CLOSE = 9, SE_WOOD = 10,
              SE_POT_OPEN = 11, SE_PUT = 12, SE_FINISH = 13, SE_PAGE = 14, SE_DOOR = 15,
              SE_BEEP = 16, SE_NIGHT = 17, SE_FAIL = 18, SE_CLEAR = 19, SE_POWER = 20,
              SE_POT_LOOP = 21;  // 21..24, one per pot
constexpr int SE_COUNT = 25;
constexpr int GAME_VOLUME = 38;

// The file of each effect index.
extern const char* const kEffectFiles[SE_COUNT];
// The file of each music track.
extern const char* const kMusicFiles[11];

// Plays effect `index` from its beginning. When its handle turns out not to
// play, the file is played directly instead (at the platform's own volume);
// an effect that failed to load stays silent.
void PlaySe(int index);
// Starts music track `index` (0..10), looping, from its beginning.
void PlayBgm(int index);
