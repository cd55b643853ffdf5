// The operations the game asks of the machine: window, drawing, fonts,
// sound, input, data files and random numbers. Game code reaches the machine
// only through these; behind them one of three back ends does the work (a
// window, a headless renderer, or a recording fake for tests).
//
// Every string crossing this interface is Shift-JIS.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/random.h"
#include "platform/text_file.h"

using Color = uint32_t;  // 0x00RRGGBB

// Screen mode and start-up.
void SetGraphicsMode(int width, int height, int colourBits, int refreshRate);
void ChangeWindowMode(int windowed);
int PlatformInit();
void PlatformEnd();
void SetDrawTarget(int target);
void SetArchiveKey(const char* key);
void SetWindowTitle(const char* title);
// Makes the font file at path known under the game's private face name.
void RegisterFontFile(const char* path);

// The frame: 0 normally, nonzero once the window has been closed (or the
// platform failed).
int ProcessMessages();
int FlipScreen();
int ClearScreen();
// While `ask` is nonzero, closing the window does not end the game: the
// next CloseRequested returns 1 (once), and the game decides. A second close
// before that is answered closes all the same. Only a window is ever closed.
void AskBeforeClosing(int ask);
int CloseRequested();
// Shows the back buffer like FlipScreen, but as a frame outside the game's
// own: the frame count, which input scripts and recordings follow, stays.
int FlipScreenOutsideGame();
// Keeps the screen as it stands; DrawHeldScreen puts it back, to draw a
// question over it frame after frame.
void HoldScreen();
void DrawHeldScreen();
// Forgets what was drawn since the last flip: the game is ending, and that
// frame will never be shown (drawing it would only cost the time).
void DiscardUnshownFrame();

// Pictures. LoadDividedImage cuts a picture into tiles, numbered row by row,
// and writes one handle per tile; on failure the table is left as it was.
void LoadDividedImage(const char* path, int tiles, int across, int down, int w, int h,
                      int* handles, int unused);
void DrawImage(int x, int y, int handle, int transparent);
// The picture of a handle will be drawn soon (a window gets it ready in the
// background; elsewhere nothing happens).
void PrefetchImage(int handle);
void DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                      int mirror);
// A grid of square tiles drawn in one call: for each cell of the columns
// firstColumn..lastColumn (outer) and rows firstRow..lastRow (inner), the
// tile `under` and then the tile `over`, both see-through, at
// (originX + cell * column, originY + cell * row); a handle of 0 draws
// nothing. The same as those DrawImage calls, but a back end may keep the
// grid drawn between frames and copy the part shown. `under` and `over`
// hold the shown cells only, column by column.
struct TileGrid {
  int columns = 0, rows = 0;  // of the whole grid
  int cell = 32;
  int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
  int originX = 0, originY = 0;
  std::vector<int32_t> under, over;
  int ShownColumns() const { return lastColumn - firstColumn + 1; }
  int ShownRows() const { return lastRow - firstRow + 1; }
  // fn(column, row, i) for each shown cell in drawing order, i its place in
  // `under` and `over`.
  template <class Fn>
  void ForEachShown(Fn fn) const {
    std::size_t i = 0;
    for (int column = firstColumn; column <= lastColumn; ++column)
      for (int row = firstRow; row <= lastRow; ++row, ++i) fn(column, row, i);
  }
  bool operator==(const TileGrid&) const = default;
};
void DrawTileGrid(const TileGrid& grid);
void DrawBox(int x1, int y1, int x2, int y2, Color color, int filled);
// Modes: 0 none, 1 alpha with the parameter as opacity, 3 subtract.
void SetBlendMode(int mode, int param);
Color MakeColor(int red, int green, int blue);

// Fonts and text. Texts are formatted like printf, at most 2048 bytes.
int CreateFontToHandle(const char* face, int size, int thickness, int type, int charset,
                       int edgeSize, int italic, int handle, int unused);
int DeleteFontHandle(int handle);
void ResetFonts();
int DrawText(int x, int y, Color color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int DrawTextWithFont(int x, int y, Color color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Width in pixels of a text as DrawTextWithFont would draw it with this font
// handle (-1: the default font); 0 for an empty text or an unknown handle.
int GetTextWidth(int font, const char* sjis);
// The characters of a text that this font handle's face has no glyph for,
// each once, as Unicode code points (none when it can draw them all).
std::vector<uint32_t> GetMissingGlyphs(int font, const char* sjis);

// Sound effects (handles with several play buffers) and one music track.
int LoadSound(const char* path, int buffers, int unused);
int PlaySound(int handle, int playType, int fromStart);
int IsSoundPlaying(int handle);
int SetSoundVolume(int volume, int handle);
int StopSound(int handle);
int PlaySoundFile(const char* path, int playType);
int PlayMusicFile(const char* path, int playType);
int StopMusic();
int SetMusicVolume(int volume);
// The music file the game last started and has not stopped since ("" when
// none plays), whether or not the back end could play it.
const char* PlayingMusic();

constexpr int PLAY_NORMAL = 0;  // would wait for the end (unused)
constexpr int PLAY_BACK = 1;    // in the background, once
constexpr int PLAY_LOOP = 3;    // in the background, looping

// Input: 256 bytes by key code, nonzero while down; the first pad's bits.
int ReadKeyboard(uint8_t keys[256]);
int ReadPad(int inputType);
