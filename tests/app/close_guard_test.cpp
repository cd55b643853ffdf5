// Closing the window in the middle of a day: the yes/no over the held
// picture, answered with the keys or the pad, outside the game's frames.
#include "app/close_guard.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/frame_loop.h"
#include "core/assets.h"
#include "core/sound.h"
#include "platform/keys.h"
#include "test_support.h"

namespace {

// Pad buttons in a script are written as PAD + bit.
constexpr int PAD = 1000;

// The fake with the keys of each frame shown from a given flip on, and the
// close requests and asking the game hands it.
class ClosingFake : public RecordingBackend {
 public:
  std::vector<int> before;                // down when the question opens
  std::vector<std::vector<int>> script;   // down after each flip from `start`
  int start = 0;
  int closeOnFlip = -1;                   // the window closed again
  int closeRequests = 0;
  std::vector<bool> asked;

  void Hold(const std::vector<int>& down) {
    std::fill(std::begin(keys), std::end(keys), 0);
    padBits = 0;
    for (int k : down) {
      if (k >= PAD) padBits |= 1 << (k - PAD);
      else keys[k] = 0x80;
    }
  }
  int FlipScreen() override {
    const int r = RecordingBackend::FlipScreen();
    const int i = flips - 1 - start;
    if (i >= 0) Hold(i < static_cast<int>(script.size()) ? script[i] : std::vector<int>{});
    if (closeOnFlip >= 0 && flips - start >= closeOnFlip) closed = true;
    return r;
  }
  void AskBeforeClosing(bool ask) override { asked.push_back(ask); }
  bool TakeCloseRequest() override { return closeRequests > 0 && closeRequests-- > 0; }
};

ClosingFake& FreshGameOnClosingFake() {
  FreshGameOnFake();
  auto fake = std::make_unique<ClosingFake>();
  ClosingFake& ref = *fake;
  SetBackend(std::move(fake));
  return ref;
}

int EffectsPlayed(const RecordingBackend& fake, const std::string& file) {
  int n = 0;
  for (const std::string& line : fake.soundLog) n += line.rfind("PlaySound " + file, 0) == 0;
  return n;
}

TEST(CloseGuardTest, TheQuestionOpensOnNoAndIsAnsweredLikeTheGamesOwnDialogs) {
  struct Case {
    const char* what;
    std::vector<int> before;
    std::vector<std::vector<int>> script;
    int closeOnFlip;
    bool close;
  };
  const Case cases[] = {
      {"Decide at once keeps the day", {}, {{KEY_Z}}, -1, false},
      {"Left is Yes", {}, {{KEY_LEFT}, {}, {KEY_Z}}, -1, true},
      {"Right goes back to No", {}, {{KEY_LEFT}, {KEY_RIGHT}, {KEY_Z}}, -1, false},
      {"Cancel keeps the day even on Yes", {}, {{KEY_LEFT}, {KEY_X}}, -1, false},
      {"the pad", {}, {{PAD + PAD_LEFT}, {}, {PAD + PAD_BUTTON1}}, -1, true},
      // Decide held from the floor answers only once pressed again.
      {"a key already down", {KEY_Z}, {{KEY_Z}, {KEY_Z, KEY_LEFT}, {}, {KEY_Z}}, -1, true},
      {"the window closed again", {}, {{}, {}}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClosingFake& fake = FreshGameOnClosingFake();
    LoadPictures();
    LoadEffects();
    game.shell.sceneState = 1;
    game.shell.holdDecide = 5;
    fake.Hold(c.before);
    fake.script = c.script;
    fake.start = fake.flips;
    fake.closeOnFlip = c.closeOnFlip;
    const int64_t frames = PresentedFrames();
    EXPECT_EQ(ConfirmClosing(), c.close);
    // None of it was the game's: no frame counted, no hold counter moved.
    EXPECT_EQ(PresentedFrames(), frames);
    EXPECT_EQ(game.shell.holdDecide, 5);
    EXPECT_GE(fake.flips - fake.start, static_cast<int>(c.closeOnFlip >= 0 ? c.closeOnFlip : c.script.size()));
    // While asking, a close closes; afterwards the day asks again.
    ASSERT_FALSE(fake.asked.empty());
    EXPECT_FALSE(fake.asked.front());
    EXPECT_TRUE(fake.asked.back());
    if (c.closeOnFlip < 0) {
      EXPECT_EQ(EffectsPlayed(fake, c.close ? "sound/yes.mp3" : "sound/no.mp3"), 1);
    }
    // The question and its two answers were drawn.
    EXPECT_FALSE(fake.DrawsOf("picture/Yes or No.png").empty());
    EXPECT_FALSE(fake.DrawsOf("picture/maru.png").empty());
  }
}

// The loop asks only on the floor, and a Yes there ends it.
TEST(CloseGuardTest, TheLoopAsksOnlyWhileADayWouldBeLost) {
  ClosingFake& title = FreshGameOnClosingFake();
  RunFrameLoop(2);
  EXPECT_EQ(title.asked, (std::vector<bool>{false, false}));

  ClosingFake& floor = FreshGameOnClosingFake();
  game.shell.sceneState = 1;
  RunFrameLoop(2);
  EXPECT_EQ(floor.asked, (std::vector<bool>{true, true}));

  ClosingFake& yes = FreshGameOnClosingFake();
  game.shell.sceneState = 1;
  yes.closeRequests = 1;
  yes.start = 1;  // the first flip is the game's; the question's keys follow
  yes.script = {{KEY_LEFT}, {}, {KEY_Z}};
  RunFrameLoop(100);
  EXPECT_EQ(PresentedFrames(), 1);  // the game ran no frame after the close
  EXPECT_EQ(yes.flips, 4);
}

}  // namespace
