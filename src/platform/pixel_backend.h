// The part shared by the window and the headless back ends: pictures, fonts
// and texts drawn in software into one back buffer, and sounds. What remains
// for each is how a frame is shown and where input comes from.
//
// A frame's drawing is noted as it is asked for and done when the frame is
// shown (or the screen is otherwise looked at). A frame that asks for exactly
// what the screen already holds, from a cleared screen on, is not drawn
// again: most frames of a story page or a menu waiting for a key are the
// frame before. A frame that differs from the one on show in a few calls
// draws again only the parts of the screen those calls touch (a text being
// typed, a timer, a customer's patience).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/font_store.h"
#include "platform/image_store.h"
#include "platform/sound_store.h"
#include "platform/tile_layer.h"

class PixelBackend : public Backend {
 public:
  int ClearScreen() override;
  void SetBlendMode(int mode, int param) override;
  void LoadDividedImage(const std::string& path, int tiles, int across, int down, int w, int h,
                        int* handles) override;
  void DrawImage(int x, int y, int handle, bool transparent) override;
  void PrefetchImage(int handle) override {
    if (prefetch_ && drawPixels_) images_.Prefetch(handle);
  }
  void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent,
                        bool mirror) override;
  void DrawBox(int x1, int y1, int x2, int y2, Color color, bool filled) override;
  void DrawTileGrid(const TileGrid& grid) override;
  void DrawString(int x, int y, Color color, int font, const std::string& sjis) override;
  int TextWidth(int font, const std::string& sjis) override { return fonts_.Width(font, sjis); }
  std::vector<uint32_t> MissingGlyphs(int font, const std::string& sjis) override {
    return fonts_.Missing(font, sjis);
  }
  int CreateFont(const std::string& face, int size) override;
  int DeleteFont(int handle) override;
  void ResetFonts() override;
  void RegisterFontFile(const std::string& path) override;

  int LoadSound(const std::string& path, int buffers) override;
  void DeleteSound(int handle) override;
  int PlaySound(int handle, int playType, bool fromStart) override;
  int IsSoundPlaying(int handle) override;
  int SetSoundVolume(int volume, int handle) override;
  int StopSound(int handle) override;
  int PlayMusicFile(const std::string& path, int playType) override;
  int StopMusic() override;
  int SetMusicVolume(int volume) override;

  bool SaveScreenshot(const std::string& utf8Path) override;
  void HoldScreen() override;
  void DrawHeldScreen() override;
  void DiscardUnshownFrame() override { pending_.clear(); }
  // Off: every drawing operation is accepted and does nothing, so frames
  // cost only the game's own work (pictures and fonts are still loaded and
  // texts still measured; the screen stays as it was last drawn).
  void SetDrawPixels(bool on) {
    Flush();
    drawPixels_ = on;
  }
  bool DrawsPixels() const { return drawPixels_; }
  const Canvas& Screen() {
    Flush();
    return canvas_;
  }
  // The next frame is drawn in full even if it is the frame on show (to
  // measure what drawing a frame costs).
  void ForgetShownFrame() { shownValid_ = false; }
  // How the last frame from a cleared screen was drawn: 0 not at all (it was
  // on show), -1 whole, n > 0 in n parts.
  int LastFrameParts() const { return lastFrameParts_; }
  SoundStore& Sounds() { return sounds_; }

 protected:
  // Starts what both need (pictures, fonts, sound decoding). With
  // `measureSounds` no audio output is opened at all: effects are measured
  // from their files, never decoded.
  void InitCommon(bool audible, bool measureSounds = false);
  void EndCommon();
  // Draws what the frame has asked for so far, unless the screen holds it.
  void Flush();

  Canvas canvas_;
  ImageStore images_;
  FontStore fonts_;
  SoundStore sounds_;
  bool drawPixels_ = true;

 private:
  struct DrawCommand {
    enum Kind : uint8_t { CLEAR, BLEND, IMAGE, ROTATED, BOX, TEXT, TILE_GRID } kind = CLEAR;
    int x = 0, y = 0, x2 = 0, y2 = 0, handle = 0;
    double scale = 0;
    uint32_t color = 0;
    bool flag = false, mirror = false;  // transparent, or filled for a box
    std::string text;
    std::shared_ptr<const TileGrid> grid;
    bool operator==(const DrawCommand& o) const {
      return kind == o.kind && x == o.x && y == o.y && x2 == o.x2 && y2 == o.y2 && handle == o.handle &&
             scale == o.scale && color == o.color && flag == o.flag && mirror == o.mirror && text == o.text &&
             (grid == o.grid || (grid && o.grid && *grid == *o.grid));
    }
  };
  static DrawCommand Command(DrawCommand::Kind kind, int x, int y) {
    DrawCommand c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    return c;
  }
  void Record(DrawCommand c);
  // Marks in hidden_ the pending commands that a later one paints over
  // wholly with opaque pixels: what they would draw is never seen (after
  // FindAreas); and in visible_ what is left of those it paints over in
  // part, across their whole width or height.
  void FindHidden();
  // A hidden command keeps its pictures in use but draws nothing.
  void Run(const DrawCommand& c, bool hidden);
  // Runs pending command i within a part of the screen (the canvas's clip),
  // and within what later covers leave of it.
  void RunWithin(size_t i, const ScreenRect& part);
  void FontsChange();
  // The part of the screen a command may touch.
  ScreenRect AreaOf(const DrawCommand& c);
  void FindAreas();
  // Fills changed_ with the parts of the screen where the pending frame may
  // differ from the one on show; false when the frame must be drawn whole.
  bool FindChanges();
  // Two grids of the same cells in the same places; two handles drawing the
  // same (the same handle, or nothing at all).
  static bool SameCells(const TileGrid& a, const TileGrid& b);
  bool SameTile(int32_t a, int32_t b);
  // The frame's pictures stay decoded although not all are drawn again.
  void KeepPicturesInUse();

  std::vector<uint32_t> held_;  // the screen HoldScreen kept
  std::vector<DrawCommand> pending_;  // asked for since the last Flush
  std::vector<DrawCommand> shown_;    // what the screen holds, from a clear on
  std::vector<ScreenRect> areas_;     // per pending command, while it is drawn
  std::vector<ScreenRect> shownAreas_;
  std::vector<ScreenRect> changed_;
  std::vector<uint8_t> hidden_;       // per pending command, while it is drawn
  // Per pending command, the part of the screen that later covers leave it
  // (all of it when they do not cut it down).
  std::vector<ScreenRect> visible_;
  std::vector<uint8_t> copiesScratch_;
  bool shownValid_ = false;
  int lastFrameParts_ = -1;
  TileLayer tileLayer_;
  // While a frame is drawn: nothing has been drawn since its clear, so a
  // tile grid may come from the kept layer.
  bool onlyCleared_ = false;
  int blendMode_ = 0, blendParam_ = 0;  // as last asked for

 protected:
  // Pictures are got ready ahead only where frames keep time (the window);
  // headless runs decode each picture when it is first drawn.
  bool prefetch_ = false;
};
