/*
 * Tests what DrawFloorScene draws and in which order. It covers the layers from the map to the
 * products on sale, event portraits sliding in and out, the message lines in the text box, the
 * heroine's face in the corner, and the tutorial's recipe strips. The fixture loads every picture
 * and fixes the fonts, quest and story event. Each test sets floor, days and shell state, draws
 * one or more frames, and finds recorded calls in fake->draws by picture, kind or position,
 * comparing their indices for order.
 */
#include "floor/floor_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/assets.h"
#include "test_support.h"

namespace {

// These are the picture names of the three portraits that the event tests look up among the draws.
const char* Tiramisu50() { return SJ("picture/ティラミス_50%.png"); }
const char* Jure50() { return SJ("picture/ジュレ_50%.png"); }
const char* Gelare50() { return SJ("picture/ゲラーレ_50%.png"); }

// The worker at (400, 400), the camera at (80, 160), every picture loaded.
class FloorDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &FreshGameOnFake();
    LoadPictures();
    // Font 5 is how the message test picks the text box lines out of all the text draws.
    game.shell.fontMessage = 5;
    game.shell.fontGame18 = 7;
    game.days.questNumber = 3;
    // With no story event, the floor scene draws the message lines itself. The message test sets 0
    // to watch them move elsewhere.
    game.days.storyEvent = -1;
  }
  // Index of the first draw that matches, or -1.
  int First(const std::function<bool(const DrawCall&)>& match) const {
    // The scan runs in draw order, so comparing two indices tells which was drawn first.
    for (size_t i = 0; i < fake->draws.size(); ++i)
      if (match(fake->draws[i])) return static_cast<int>(i);
    return -1;
  }
  int FirstOf(const std::string& picture) const {
    return First([&](const DrawCall& d) { return d.picture == picture; });
  }
  RecordingBackend* fake = nullptr;
};

TEST_F(FloorDrawingTest, TheLayersComeInTheirOrder) {
  FloorState& f = game.floor;
  DaysState& d = game.days;
  // Every layer is given something to draw: a material, a placed pot and a loading pot, a unit, a
  // non-zero floor mode, event text with a speaker, counter and delivery states, a customer, a
  // tutorial line and a product on sale.
  f.materials[0].active = 1;
  f.materials[0].kind = 2;
  f.materials[0].x = 500;
  f.materials[0].y = 500;
  f.pots[0].placed = 1;
  f.pots[0].x = 480;
  f.pots[0].y = 480;
  f.pots[1].placed = 1;
  f.pots[1].state = POT_LOADING;
  f.pots[1].x = 400;
  f.pots[1].y = 300;
  f.controllers[0] = Controller{1, 360, 360};
  f.floorMode = 1;
  d.eventMode = 1;
  game.shell.messageSpeaker[0] = 1;
  d.counterState = 2;
  d.deliveryState = 2;
  d.customers[0].used = 1;
  d.tutorialStep = 4;
  d.storyLine = 150;
  game.shell.productOnSale[0] = 1;
  DrawFloorScene();

  struct Layer {
    const char* what;
    int index;
    bool ownedHere;  // drawn by this scene itself, not by the counter or delivery box
  };
  const Layer layers[] = {
      {"map", FirstOf("picture/map.png"), true},
      {"materials", First([](const DrawCall& c) {
         // The material is found by its spot as well as its picture, since other layers such as
         // the control dialog use the same picture.
         return c.picture == "picture/item.png" && c.x == 420 && c.y == 332;
       }), true},
      {"worker", FirstOf("picture/player.png"), true},
      {"pots", FirstOf("picture/newpot.png"), true},
      {"control units", FirstOf(SJ("picture/制御機本体.png")), true},
      {"event portraits", FirstOf(Tiramisu50()), true},
      {"frame", FirstOf("picture/menu2.png"), true},
      {"carried items", FirstOf("picture/pointer.png"), true},
      {"pot menus", FirstOf("picture/menu3.png"), true},
      {"counter dialog", FirstOf("picture/menu6.png"), false},
      {"customer panel", FirstOf("picture/menu5.png"), false},
      {"delivery box", FirstOf("picture/menu7.png"), false},
      {"text box", FirstOf("picture/textbox.png"), true},
      {"portrait corner", FirstOf("picture/faceback.png"), true},
      {"status bar", First([](const DrawCall& c) { return c.kind == DrawCall::BOX && c.blendMode == 3; }),
       true},
      {"tutorial hint", First([](const DrawCall& c) { return c.picture == "picture/recipe.png" && c.x == 300; }),
       true},
      {"products on sale", First([](const DrawCall& c) { return c.picture == "picture/recipe.png" && c.x == 0; }),
       true},
  };
  int previous = -1;
  const char* previousWhat = "";
  for (const Layer& l : layers) {
    SCOPED_TRACE(l.what);
    // A layer this scene draws must appear. Each layer found must come after the one found before
    // it, so a layer drawn too early fails against the last one named.
    if (l.ownedHere) {
      ASSERT_GE(l.index, 0);
    }
    if (l.index < 0) continue;  // the counter and delivery box draw themselves
    EXPECT_GT(l.index, previous) << "drawn before " << previousWhat;
    previous = l.index;
    previousWhat = l.what;
  }
}

TEST_F(FloorDrawingTest, TheSpeakerSlidesInAndTheOthersBackOut) {
  ShellState& s = game.shell;
  game.days.eventMode = 1;
  s.messageSpeaker[0] = 2;
  s.messageFace[0] = 4;
  // Slot 0 starts halfway out at slide 8 and slot 2 fully back at 0. Speaker 2 with message face 4
  // is drawn in slot 1.
  s.portraitSlide[0] = 8;
  s.portraitFace[0] = 1;
  s.portraitSlide[2] = 0;
  s.portraitFace[2] = 5;
  DrawFloorScene();
  // One draw moves the speaker's slide up by 4 and takes its face from messageFace. It moves other
  // slides down by 4 and keeps 0 at 0.
  EXPECT_EQ(s.portraitSlide[1], 4);
  EXPECT_EQ(s.portraitFace[1], 4);
  EXPECT_EQ(s.portraitSlide[0], 4);
  EXPECT_EQ(s.portraitSlide[2], 0);

  auto jure = fake->DrawsOf(Jure50());
  ASSERT_EQ(jure.size(), 1u);
  EXPECT_EQ(jure[0].kind, DrawCall::IMAGE_ROTATED);
  EXPECT_EQ(jure[0].tile, 4);
  // The speaker's x is 400 less its slide: 396 at slide 4, and 368 at slide 32 further down.
  EXPECT_EQ(jure[0].x, 396);
  EXPECT_EQ(jure[0].y, 400);
  EXPECT_DOUBLE_EQ(jure[0].scale, 1.0);
  EXPECT_EQ(jure[0].blendMode, 1);
  EXPECT_EQ(jure[0].blendParam, 255);
  // The other portraits draw at blend 128 against the speaker's 255. Slot 0's x is 150 plus its
  // slide, so 154 at slide 4 and 150 at 0.
  auto tiramisu = fake->DrawsOf(Tiramisu50());
  ASSERT_EQ(tiramisu.size(), 1u);
  EXPECT_EQ(tiramisu[0].tile, 1);
  EXPECT_EQ(tiramisu[0].x, 154);
  EXPECT_EQ(tiramisu[0].blendParam, 128);
  auto gelare = fake->DrawsOf(Gelare50());
  ASSERT_EQ(gelare.size(), 1u);
  EXPECT_EQ(gelare[0].tile, 5);
  EXPECT_EQ(gelare[0].x, 550);
  EXPECT_EQ(gelare[0].blendParam, 128);
  // Blending is off again for the frame.
  EXPECT_EQ(fake->DrawsOf("picture/menu2.png")[0].blendMode, 0);

  // Eight frames bring the speaker all the way in, and no further.
  for (int i = 0; i < 10; ++i) DrawFloorScene();
  // Slot 1 stops at 32, which it reaches after 4 + 7 * 4, and slot 0 stops at 0.
  EXPECT_EQ(s.portraitSlide[1], 32);
  EXPECT_EQ(s.portraitSlide[0], 0);
  fake->draws.clear();
  DrawFloorScene();
  EXPECT_EQ(fake->DrawsOf(Jure50())[0].x, 368);
  EXPECT_EQ(fake->DrawsOf(Tiramisu50())[0].x, 150);
}

TEST_F(FloorDrawingTest, NoPortraitsWithoutASpeakerOrOutsideEventText) {
  ShellState& s = game.shell;
  struct Case {
    const char* what;
    int eventMode, speaker;
  };
  const Case cases[] = {{"no speaker", 1, 0}, {"no event", 0, 1}, {"a story scene", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake->draws.clear();
    game.days.eventMode = c.eventMode;
    s.messageSpeaker[0] = c.speaker;
    // A slide left at 12 shows that no slide moves in a frame that draws no portraits.
    s.portraitSlide[0] = 12;
    DrawFloorScene();
    EXPECT_TRUE(fake->DrawsOf(Tiramisu50()).empty());
    EXPECT_TRUE(fake->DrawsOf(Jure50()).empty());
    EXPECT_EQ(s.portraitSlide[0], 12);
  }
}

TEST_F(FloorDrawingTest, FloorMessagesAreBlackInTheTextBox) {
  ShellState& s = game.shell;
  std::strcpy(s.messageLines[0], "first");
  std::strcpy(s.messageLines[1], "second");
  DrawFloorScene();
  auto box = fake->DrawsOf("picture/textbox.png");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].x, 10);
  EXPECT_EQ(box[0].y, 416);
  EXPECT_FALSE(box[0].transparent);
  std::vector<DrawCall> lines;
  for (const DrawCall& d : fake->draws)
    if (d.kind == DrawCall::TEXT && d.font == 5) lines.push_back(d);
  // Three lines are drawn even with two set, the third empty. They stand at x 34 in color 0, 37
  // pixels apart from y 452.
  ASSERT_EQ(lines.size(), 3u);
  const int ys[3] = {452, 489, 526};
  const char* texts[3] = {"first", "second", ""};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(lines[n].x, 34);
    EXPECT_EQ(lines[n].y, ys[n]);
    EXPECT_EQ(lines[n].color, 0u);
    EXPECT_EQ(lines[n].text, texts[n]);
  }

  // A story event over the floor has the message window draw the lines.
  fake->draws.clear();
  game.days.eventMode = 1;
  game.days.storyEvent = 0;
  DrawFloorScene();
  for (const DrawCall& d : fake->draws) EXPECT_FALSE(d.kind == DrawCall::TEXT && d.x == 34);
}

TEST_F(FloorDrawingTest, TheCornerShowsTheHeroinesFaceExceptInAStoryScene) {
  game.days.chatFace = 3;
  DrawFloorScene();
  const int back = FirstOf("picture/faceback.png");
  const int face = FirstOf("picture/face.bmp");
  const int frame = FirstOf("picture/Frame.png");
  ASSERT_GE(back, 0);
  // Back, face and frame are three consecutive draws. Only the face, with its tile taken from
  // chatFace, is drawn without transparency, at (640, 0).
  EXPECT_EQ(face, back + 1);
  EXPECT_EQ(frame, back + 2);
  const DrawCall& f = fake->draws[face];
  EXPECT_EQ(f.tile, 3);
  EXPECT_EQ(f.x, 640);
  EXPECT_EQ(f.y, 0);
  EXPECT_FALSE(f.transparent);
  EXPECT_TRUE(fake->draws[back].transparent);
  EXPECT_TRUE(fake->draws[frame].transparent);

  fake->draws.clear();
  game.days.eventMode = 2;
  game.days.storyEvent = 1;
  DrawFloorScene();
  EXPECT_EQ(FirstOf("picture/face.bmp"), -1);
  EXPECT_EQ(FirstOf("picture/faceback.png"), -1);
}

TEST_F(FloorDrawingTest, TheTutorialShowsTheFirstRecipesWhileItTalksAboutThem) {
  struct Case {
    int step, line;
    bool shown;
  };
  const Case cases[] = {{4, 138, false}, {4, 139, true}, {4, 159, true}, {4, 160, false}, {5, 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fake->draws.clear();
    game.days.tutorialStep = c.step;
    game.days.storyLine = c.line;
    DrawFloorScene();
    auto strips = fake->DrawsOf("picture/recipe.png");
    ASSERT_EQ(strips.size(), c.shown ? 3u : 0u);
    for (size_t i = 0; i < strips.size(); ++i) {
      EXPECT_EQ(strips[i].tile, static_cast<int>(i));
      EXPECT_EQ(strips[i].x, 300);
      EXPECT_EQ(strips[i].y, 300 + 32 * static_cast<int>(i));
      EXPECT_FALSE(strips[i].transparent);
    }
  }
}

}  // namespace
