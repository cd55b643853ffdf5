/*
 * Tests how story rows become the message window's state and how that state is drawn, using the
 * shared game reset by FreshGameOnFake and the draws the recording back end logs. ShowMessage
 * copies story rows into game.shell's lines, speakers and faces. ClearMessageLines and
 * LoadOverlayLines also fill or blank shell lines. DrawMessageWindow then reads those shell fields
 * together with game.days (event mode, story event, story line, overlay) to choose the backdrop,
 * the portraits, the overlay and the text colour. Drawing tests go through a fixture that loads
 * the pictures and pins both font handles.
 */
#include "core/message_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets.h"
#include "test_support.h"

namespace {

// Resetting the row first leaves it all zero, so the text ends at its terminator, because the
// memcpy copies only the bytes of the string and no zero.
void SetRow(int i, int speaker, int face, const std::string& text) {
  StoryRow& r = game.days.storyRows[i];
  r = StoryRow{};
  std::memcpy(r.text, text.data(), text.size());
  r.speaker = speaker;
  r.face = face;
}

TEST(ShowMessageTest, CopiesUpToThreeRowsWithSpeakerAndFace) {
  FreshGameOnFake();
  SetRow(5, 1, 2, "first");
  SetRow(6, 2, 3, "second");
  SetRow(7, 3, 4, "third");
  ShowMessage(5, 3);
  const ShellState& s = game.shell;
  EXPECT_STREQ(s.messageLines[2], "third");
  EXPECT_EQ(std::vector<int>(s.messageSpeaker, s.messageSpeaker + 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(s.messageFace, s.messageFace + 3), (std::vector<int>{2, 3, 4}));

  // One row: the other lines are emptied, their speaker and face stay.
  ShowMessage(7, 1);
  EXPECT_STREQ(s.messageLines[0], "third");
  EXPECT_EQ(s.messageLines[1][0], '\0');
  EXPECT_EQ(s.messageLines[2][0], '\0');
  EXPECT_EQ(s.messageSpeaker[0], 3);
  EXPECT_EQ(s.messageSpeaker[1], 2);
  EXPECT_EQ(s.messageFace[2], 4);

  // Rows past the end of the table show nothing.
  SetRow(511, 1, 0, "last");
  ShowMessage(511, 3);
  EXPECT_STREQ(s.messageLines[0], "last");
  EXPECT_EQ(s.messageLines[1][0], '\0');
}

TEST(ShowMessageTest, ALineHoldsAtMost127BytesAndNeverHalfACharacter) {
  const std::string a = SJ("あ");  // two bytes
  struct Case {
    std::string text;
    size_t kept;
  };
  // Worked cases for the 127-byte limit: 125 + 2 bytes end exactly at 127, so the trailing x is
  // dropped; 126 + 2 would end at 128, so the whole character goes and 126 bytes stay; 63 + 6 + 60
  // bytes are cut inside the plain y run at 127.
  const Case cases[] = {
      {std::string(128, 'x'), 127},
      {std::string(125, 'x') + a + "x", 127},  // the character fits whole
      {std::string(126, 'x') + a, 126},        // it would be cut: it goes
      {std::string(63, 'x') + a + a + a + std::string(60, 'y'), 127},
  };
  for (const Case& c : cases) {
    FreshGameOnFake();
    SetRow(0, 0, 0, c.text);
    ShowMessage(0, 1);
    EXPECT_EQ(std::string(game.shell.messageLines[0]), c.text.substr(0, c.kept));
  }
}

TEST(ClearMessageLinesTest, BlanksTheLinesAndTheFirstFiveDescriptions) {
  FreshGameOnFake();
  for (auto& line : game.shell.messageLines) std::strcpy(line, "text");
  for (auto& line : game.menu.descLines) std::strcpy(line, "desc");
  ClearMessageLines();
  for (auto& line : game.shell.messageLines) EXPECT_EQ(line[0], '\0');
  for (int i = 0; i < 5; ++i) EXPECT_EQ(game.menu.descLines[i][0], '\0');
  EXPECT_STREQ(game.menu.descLines[5], "desc");
}

TEST(LoadOverlayLinesTest, CopiesFourEntriesFromThePage) {
  FreshGameOnFake();
  DaysState& d = game.days;
  for (int i = 0; i < OVERLAY_ENTRIES; ++i) std::snprintf(d.overlayText[i], 64, "line %d", i);
  // Entry 41 fills all 64 bytes with no zero, and the copy keeps only 63 of them followed by a
  // terminator.
  std::memset(d.overlayText[41], 'z', 64);  // no terminating zero
  d.overlayPage = 40;
  LoadOverlayLines();
  const ShellState& s = game.shell;
  EXPECT_STREQ(s.overlayLines[0], "line 40");
  EXPECT_EQ(std::string(s.overlayLines[1]), std::string(63, 'z'));
  EXPECT_STREQ(s.overlayLines[3], "line 43");
  // With page 126, entries 126 and 127 are copied, and 128 and 129 lie past OVERLAY_ENTRIES.
  d.overlayPage = 126;  // entries past the last one are empty lines
  LoadOverlayLines();
  EXPECT_STREQ(s.overlayLines[1], "line 127");
  EXPECT_EQ(s.overlayLines[2][0], '\0');
}

// A full-screen scene (or a message over the floor) drawn on the recording
// back end with the game's pictures.
class DrawMessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadPictures();
    // Fixed font handles let the text checks compare against 7 (message) and 8 (game 18) directly.
    game.shell.fontMessage = 7;
    game.shell.fontGame18 = 8;
    DaysState& d = game.days;
    // Event mode 2 draws the full-screen scene, and story event 2 gives the plain back.jpg
    // backdrop unless a test changes it.
    d.eventMode = 2;
    d.storyEvent = 2;
    d.storyLine = 5;
  }
  void Draw() {
    fake->draws.clear();
    DrawMessageWindow();
  }
  // Portraits are the only IMAGE_ROTATED draws and the lines of text are the only TEXT draws, so
  // filtering on the kind counts each of them.
  std::vector<DrawCall> Portraits() const {
    std::vector<DrawCall> out;
    for (const DrawCall& d : fake->draws)
      if (d.kind == DrawCall::IMAGE_ROTATED) out.push_back(d);
    return out;
  }
  std::vector<DrawCall> Texts() const {
    std::vector<DrawCall> out;
    for (const DrawCall& d : fake->draws)
      if (d.kind == DrawCall::TEXT) out.push_back(d);
    return out;
  }
  RecordingBackend* fake = nullptr;
  // Paths are built with SJ so they match the strings the draw records carry.
  const std::string tiramisu = SJ("picture/ティラミス_70%.png");
  const std::string jure = SJ("picture/ジュレ_70%.png");
  const std::string gelare = SJ("picture/ゲラーレ_70%.png");
};

TEST_F(DrawMessageWindowTest, TheBackdropFollowsTheEvent) {
  struct Case {
    int event, storyLine, pending;
    const char* picture;
  };
  // Events 3 and 5 use back2, events 9, 61, 64 and -1 use back4, 62 uses back4 only while a
  // special story is pending, and 63 switches to back5 once storyLine reaches 24; every other
  // event uses back.jpg.
  const Case cases[] = {
      {0, 5, 0, "picture/back.jpg"},   {1, 5, 0, "picture/back.jpg"},
      {2, 5, 0, "picture/back.jpg"},   {3, 5, 0, "picture/back2.png"},
      {4, 5, 0, "picture/back.jpg"},   {5, 5, 0, "picture/back2.png"},
      {6, 5, 0, "picture/back.jpg"},   {7, 5, 0, "picture/back.jpg"},
      {8, 5, 0, "picture/back.jpg"},   {9, 5, 0, "picture/back4.png"},
      {61, 5, 0, "picture/back4.png"}, {64, 5, 0, "picture/back4.png"},
      {-1, 5, 0, "picture/back4.png"}, {62, 5, 0, "picture/back.jpg"},
      {62, 5, 1, "picture/back4.png"}, {63, 23, 0, "picture/back.jpg"},
      {63, 24, 0, "picture/back5.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    game.days.storyEvent = c.event;
    game.days.storyLine = c.storyLine;
    game.days.specialStoryPending = c.pending;
    Draw();
    ASSERT_FALSE(fake->draws.empty());
    const DrawCall& first = fake->draws[0];
    EXPECT_EQ(first.picture, c.picture);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_TRUE(first.transparent);
  }
}

// Speaker 2 uses the Jure picture and portrait slot 1: it starts at slide 0 and is drawn first,
// opaque (blend 255); the other two are drawn at blend 128.
TEST_F(DrawMessageWindowTest, TheSpeakerSlidesInOpaqueAndTheOthersSlideBackFaded) {
  ShellState& s = game.shell;
  s.messageSpeaker[0] = 2;
  s.messageFace[0] = 1;
  s.messageFace[1] = 3;  // Jure is the second of the page's rows
  s.portraitSlide[0] = 32;
  s.portraitFace[0] = 5;
  s.portraitFace[2] = 4;
  Draw();
  std::vector<DrawCall> p = Portraits();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].picture, jure);
  EXPECT_EQ(p[0].tile, 3);
  EXPECT_EQ(p[0].x, 546);
  EXPECT_EQ(p[0].y, 480);
  EXPECT_EQ(p[0].blendParam, 255);
  EXPECT_EQ(p[1].picture, tiramisu);
  EXPECT_EQ(p[1].tile, 5);
  EXPECT_EQ(p[1].x, 178);
  EXPECT_EQ(p[1].blendParam, 128);
  EXPECT_EQ(p[2].picture, gelare);
  EXPECT_EQ(p[2].tile, 4);
  EXPECT_EQ(p[2].x, 700);
  // Drawing copies the face shown into portraitFace[1] for the speaker's slot.
  EXPECT_EQ(s.portraitFace[1], 3);
  // Eight frames take the speaker all the way in and the heroine all the way back.
  for (int i = 0; i < 8; ++i) Draw();
  EXPECT_EQ(s.portraitSlide[1], 32);
  EXPECT_EQ(s.portraitSlide[0], 0);
  EXPECT_EQ(Portraits()[0].x, 518);
  // Blending is off again for the text box.
  EXPECT_EQ(fake->DrawsOf("picture/longtextbox.png")[0].blendMode, 0);
}

TEST_F(DrawMessageWindowTest, TheAssistantsAreOutOfSomeScenes) {
  struct Case {
    int event, subStep;
    bool assistants;
  };
  // The assistants are hidden for event 62, for event 7 except at sub-step 1, and for event 63
  // except at sub-step 0.
  const Case cases[] = {{62, 0, false}, {7, 0, false}, {7, 1, true}, {7, 2, false},
                        {63, 0, true},  {63, 1, false}, {63, 3, false}, {2, 0, true}};
  for (const Case& c : cases) {
    // event * 10 + subStep labels each case, so 71 means event 7, sub-step 1.
    SCOPED_TRACE(c.event * 10 + c.subStep);
    game.days.storyEvent = c.event;
    game.days.storySubStep = c.subStep;
    game.shell.messageSpeaker[0] = 3;
    game.shell.portraitSlide[2] = 0;
    Draw();
    std::vector<DrawCall> p = Portraits();
    ASSERT_EQ(p.size(), c.assistants ? 3u : 1u);
    EXPECT_EQ(p.back().picture, c.assistants ? jure : tiramisu);
    // Slot 2 is speaking, so it advances from 0 to 4 even when its portrait is not drawn.
    EXPECT_EQ(game.shell.portraitSlide[2], 4);  // she still steps forward
  }
}

TEST_F(DrawMessageWindowTest, NoSpeakerMeansNoPortraitsAndNoOverlay) {
  game.days.overlayActive = 1;
  game.shell.messageSpeaker[0] = 0;
  Draw();
  EXPECT_TRUE(Portraits().empty());
  for (const DrawCall& d : fake->draws) EXPECT_NE(d.kind, DrawCall::BOX);
  // The three message lines are drawn without a speaker, but no portrait and no overlay box are
  // drawn.
  EXPECT_EQ(Texts().size(), 3u);

  // With a speaker the overlay darkens the scene and shows its four lines.
  game.shell.messageSpeaker[0] = 1;
  std::strcpy(game.shell.overlayLines[3], "fourth");
  Draw();
  std::vector<DrawCall> t = Texts();
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[3].text, "fourth");
  EXPECT_EQ(t[3].x, 88);
  EXPECT_EQ(t[3].y, 296);
  EXPECT_EQ(t[3].color, MakeColor(255, 255, 255));
  EXPECT_EQ(t[3].font, 8);
  EXPECT_EQ(t[3].blendMode, 0);
}

TEST_F(DrawMessageWindowTest, TheTextTakesTheColourOfThePagesFirstRow) {
  std::strcpy(game.shell.messageLines[1], "middle");
  struct Case {
    int storyLine;
    Color colour;
  };
  SetRow(10, 1, 0, "");
  SetRow(11, 3, 0, "");
  SetRow(13, 2, 0, "");
  SetRow(16, 3, 0, "");
  SetRow(19, 0, 0, "");
  SetRow(22, 4, 0, "");
  // The colour comes from the speaker of row storyLine - 3, the first row of the page just shown.
  // So 13 reads row 10 (speaker 1, red), 16 reads row 13 (speaker 2, blue), and 19 reads row 16
  // (speaker 3, green). Row 19 (speaker 0) and row 22 (speaker 4) give black, and storyLine 2 also
  // expects black. Row 11's speaker 3 sits inside the page, not at its start, so it never decides
  // the colour.
  const Case cases[] = {{13, MakeColor(255, 70, 70)}, {16, MakeColor(70, 70, 255)},
                        {19, MakeColor(70, 179, 70)}, {22, MakeColor(0, 0, 0)},
                        {25, MakeColor(0, 0, 0)},     {2, MakeColor(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storyLine);
    game.days.storyLine = c.storyLine;
    Draw();
    std::vector<DrawCall> t = Texts();
    ASSERT_EQ(t.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(t[i].color, c.colour);
      EXPECT_EQ(t[i].x, 26);
      // The lines are spaced 37 pixels apart, starting at y 452, all at x 26 in the message font.
      EXPECT_EQ(t[i].y, (std::vector<int>{452, 489, 526})[i]);
      EXPECT_EQ(t[i].font, 7);
    }
    EXPECT_EQ(t[1].text, "middle");
  }
}

TEST_F(DrawMessageWindowTest, OverTheFloorOnlyTheBoxAndTheLines) {
  game.days.eventMode = 1;
  game.shell.messageSpeaker[0] = 1;
  Draw();
  // In floor mode there is no backdrop and no portrait, only the opaque textbox at (10, 416) and
  // three text draws.
  ASSERT_EQ(fake->draws.size(), 4u);
  EXPECT_EQ(fake->draws[0].picture, "picture/textbox.png");
  EXPECT_EQ(fake->draws[0].x, 10);
  EXPECT_EQ(fake->draws[0].y, 416);
  EXPECT_FALSE(fake->draws[0].transparent);

  game.days.eventMode = 0;
  // Event mode 0 draws nothing at all.
  Draw();
  EXPECT_TRUE(fake->draws.empty());
}

}  // namespace
