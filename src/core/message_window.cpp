#include "core/message_window.h"

#include <cstring>
#include <string>

#include "core/game.h"
#include "core/tables/field_reader.h"
#include "platform/platform.h"

namespace {

// A line holds at most this many bytes of text before its terminating zero.
constexpr int LINE_TEXT = 127;
constexpr int OVERLAY_TEXT = 63;
// Baselines of the three lines: 416 + 20 + 16 + 1.7 x 22 x i, cut to integers.
constexpr int kLineY[3] = {452, 489, 526};

// Copies the start of `text` (a field of `size` bytes) into `out`: at most
// `limit` bytes and never half a double-byte character, then a zero.
void CopyLine(char* out, const char* text, size_t size, int limit) {
  int length = static_cast<int>(strnlen(text, size));
  int kept = WholeCharacterLength(text, length, limit);
  std::memcpy(out, text, kept);
  out[kept] = '\0';
}

// The backdrop of a full-screen scene: the factory by day, the kitchen for
// the introductions of quests 9 and 15, and the two special stories move on
// to their own backdrops once they have begun.
int Backdrop() {
  const ShellState& s = game.shell;
  const DaysState& d = game.days;
  switch (d.storyEvent) {
    case 0: case 1: case 2: case 4: case 6: case 7: case 8:
      return s.imgBack;
    case 3: case 5:
      return s.imgBack2;
    case 62:
      return d.specialStoryPending == 0 ? s.imgBack : s.imgBack4;
    case 63:
      return d.storyLine < 24 ? s.imgBack : s.imgBack5;
    default:
      return s.imgBack4;
  }
}

const int32_t* SheetOf(int character) {
  const ShellState& s = game.shell;
  if (character == 1) return s.imgTiramisu70;
  if (character == 2) return s.imgJure70;
  return s.imgGelare70;
}

// Where character 1 (left), 2 (centre) or 3 (right) stands, slid in by `slide`.
int PortraitX(int character, int slide) {
  if (character == 1) return 150 + slide;
  if (character == 2) return 550 - slide;
  return 700 - slide;
}

void DrawPortrait(int character, int face) {
  if (face < 0 || face > 5) return;  // no such expression on the sheet
  int x = PortraitX(character, game.shell.portraitSlide[character - 1]);
  DrawImageRotated(x, 480, 1.0, 0.0, SheetOf(character)[face], 1, 0);
}

// The speaker steps forward, opaque, and keeps the face it speaks with; the
// others step back, half transparent, with the face they last spoke with.
// In some scenes the two assistants are not in the room, though their slide
// and remembered face carry on.
void DrawPortraits(int speaker) {
  ShellState& s = game.shell;
  const DaysState& d = game.days;
  bool assistantsAway = d.storyEvent == 62 || (d.storyEvent == 7 && d.storySubStep != 1) ||
                        (d.storyEvent == 63 && d.storySubStep != 0);
  auto shown = [&](int c) { return c == 1 || !assistantsAway; };
  SetBlendMode(1, 255);
  if (speaker >= 1 && speaker <= 3) {
    int i = speaker - 1;
    if (s.portraitSlide[i] < 32) s.portraitSlide[i] += 4;
    int face = s.messageFace[i];
    if (shown(speaker)) DrawPortrait(speaker, face);
    s.portraitFace[i] = face;
  }
  SetBlendMode(1, 128);
  for (int c = 1; c <= 3; ++c) {
    if (c == speaker) continue;
    if (s.portraitSlide[c - 1] > 0) s.portraitSlide[c - 1] -= 4;
    if (shown(c)) DrawPortrait(c, s.portraitFace[c - 1]);
  }
}

// The overlay darkens the whole scene and shows four lines of its own.
void DrawOverlay() {
  const ShellState& s = game.shell;
  SetBlendMode(1, 128);
  DrawBox(0, 0, 799, 599, MakeColor(0, 0, 0), 1);
  SetBlendMode(0, 0);
  for (int i = 0; i < 4; ++i)
    DrawTextWithFont(88, 200 + 32 * i, MakeColor(255, 255, 255), s.fontGame18, "%s",
                     s.overlayLines[i]);
}

// The colour of the page's text is the colour of whoever speaks its first
// row: red for Tiramisu, blue for Jure, green for Gelare, black otherwise.
Color TextColour() {
  const DaysState& d = game.days;
  int row = d.storyLine - 3;
  int speaker = row >= 0 && row < STORY_ROWS ? d.storyRows[row].speaker : 0;
  switch (speaker) {
    case 1: return MakeColor(255, 70, 70);
    case 2: return MakeColor(70, 70, 255);
    case 3: return MakeColor(70, 179, 70);
    default: return MakeColor(0, 0, 0);
  }
}

}  // namespace

int ShowMessage(int firstRow, int count) {
  ShellState& s = game.shell;
  std::memset(s.messageLines, 0, sizeof s.messageLines);
  if (count > 3) count = 3;
  for (int i = 0; i < count; ++i) {
    int row = firstRow + i;
    if (row < 0 || row >= STORY_ROWS) continue;  // no such row: the line stays empty
    const StoryRow& r = game.days.storyRows[row];
    CopyLine(s.messageLines[i], r.text, sizeof r.text, LINE_TEXT);
    s.messageFace[i] = r.face;
    s.messageSpeaker[i] = r.speaker;
  }
  return 0;
}

int ClearMessageLines() {
  std::memset(game.shell.messageLines, 0, sizeof game.shell.messageLines);
  for (int i = 0; i < 5; ++i) std::memset(game.menu.descLines[i], 0, sizeof game.menu.descLines[i]);
  return 0;
}

int LoadOverlayLines() {
  ShellState& s = game.shell;
  const DaysState& d = game.days;
  std::memset(s.overlayLines, 0, sizeof s.overlayLines);
  for (int i = 0; i < 4; ++i) {
    int entry = d.overlayPage + i;
    if (entry < 0 || entry >= OVERLAY_ENTRIES) continue;
    CopyLine(s.overlayLines[i], d.overlayText[entry], sizeof d.overlayText[entry], OVERLAY_TEXT);
  }
  return 0;
}

int DrawMessageWindow() {
  const ShellState& s = game.shell;
  const DaysState& d = game.days;
  if (d.eventMode == 2) {
    DrawImage(0, 0, Backdrop(), 1);
    SetBlendMode(1, 128);
    int speaker = s.messageSpeaker[0];
    if (speaker != 0) {
      DrawPortraits(speaker);
      if (d.overlayActive == 1) DrawOverlay();
    }
    SetBlendMode(0, 128);
  }
  if (d.eventMode == 1) DrawImage(10, 416, s.imgTextBox, 0);
  if (d.eventMode == 2) DrawImage(0, -8, s.imgLongTextBox, 1);
  Color colour = TextColour();
  if (d.eventMode != 0)
    for (int i = 0; i < 3; ++i)
      DrawTextWithFont(26, kLineY[i], colour, s.fontMessage, "%s", s.messageLines[i]);
  return 0;
}

namespace {

std::string TooWide(const char* text, int font, int room, size_t bytes) {
  const size_t length = std::strlen(text);
  if (length > bytes)
    return std::to_string(length) + " bytes, more than the " + std::to_string(bytes) + " a line keeps";
  const int width = GetTextWidth(font, text);
  if (width > room)
    return std::to_string(width) + " pixels wide, more than the " + std::to_string(room) + " of a line";
  return "";
}

}  // namespace

std::string StoryRowTooWide(const char* text) {
  constexpr int MESSAGE_LINE_ROOM = 10 + 620 - 34 - 16;
  return TooWide(text, game.shell.fontMessage, MESSAGE_LINE_ROOM, LINE_TEXT);
}

std::string OverlayLineTooWide(const char* text) {
  constexpr int OVERLAY_LINE_ROOM = 800 - 2 * 88;
  return TooWide(text, game.shell.fontGame18, OVERLAY_LINE_ROOM, OVERLAY_TEXT);
}
