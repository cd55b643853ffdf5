// Key prompts: which keys they name and how the line is put together.
#include "core/key_prompt.h"

#include <gtest/gtest.h>

#include "app/player_settings.h"
#include "core/assets.h"
#include "platform/keys.h"
#include "platform/master_volume.h"
#include "platform/window_backend.h"
#include "test_support.h"

namespace {

class KeyPromptTest : public ::testing::Test {
 protected:
  void SetUp() override { fake = &FreshGameOnFake(); }
  void TearDown() override { SetPromptKeys(KeyBindings::Defaults()); }

  std::string Line(const std::vector<KeyHint>& hints) const { return Utf8Of(KeyPromptText(hints)); }

  RecordingBackend* fake = nullptr;
};

TEST_F(KeyPromptTest, TheLineNamesTheFirstKeyOfEachButtonAsThePlayerGaveIt) {
  const std::vector<KeyHint> hints = {{BUTTON_LEFT, BUTTON_RIGHT, SJ("タブ")},
                                      {BUTTON_DECIDE, SJ("けってい")},
                                      {BUTTON_CANCEL, SJ("もどる")}};
  struct Case {
    const char* what;
    std::vector<int> left, right, decide, cancel;
    const char* line;
  };
  const Case cases[] = {
      {"the defaults", {KEY_LEFT}, {KEY_RIGHT}, {KEY_Z}, {KEY_X}, "←→：タブ　Z：けってい　X：もどる"},
      {"the first of several keys", {KEY_LEFT}, {KEY_RIGHT}, {KEY_RETURN, KEY_Z}, {KEY_BACKSPACE, KEY_X},
       "←→：タブ　Enter：けってい　BS：もどる"},
      {"letters for the directions", {KEY_A}, {KEY_D}, {KEY_SPACE}, {KEY_ESCAPE},
       "A/D：タブ　Space：けってい　Esc：もどる"},
      {"an arrow and a letter", {KEY_LEFT}, {KEY_F}, {KEY_KP_5}, {KEY_TAB},
       "←/F：タブ　KP_5：けってい　Tab：もどる"},
      // A button left without a key is not promised: its hint goes, and
      // half a pair says nothing.
      {"no cancel key", {KEY_LEFT}, {KEY_RIGHT}, {KEY_Z}, {}, "←→：タブ　Z：けってい"},
      {"half a pair", {}, {KEY_RIGHT}, {KEY_Z}, {KEY_X}, "Z：けってい　X：もどる"},
      {"no keys at all", {}, {}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyBindings keys = KeyBindings::Defaults();
    keys.keys[BUTTON_LEFT] = c.left;
    keys.keys[BUTTON_RIGHT] = c.right;
    keys.keys[BUTTON_DECIDE] = c.decide;
    keys.keys[BUTTON_CANCEL] = c.cancel;
    SetPromptKeys(keys);
    EXPECT_EQ(Line(hints), c.line);
  }
}

// Right-aligned at the corner in the small game font; a prompt without a
// key draws nothing at all.
TEST_F(KeyPromptTest, ThePromptEndsAtTheCornerWhateverItsLength) {
  LoadPictures();
  CreateFonts();
  for (const char* action : {"つぎへ", "一日をおえる"}) {
    fake->draws.clear();
    DrawKeyPrompt({{BUTTON_DECIDE, InternShiftJis(action)}}, PromptInkOnDark());
    ASSERT_EQ(fake->draws.size(), 1u);
    const DrawCall& d = fake->draws[0];
    EXPECT_EQ(Utf8Of(d.text), std::string("Z：") + action);
    EXPECT_EQ(d.font, game.shell.fontGame16);
    EXPECT_EQ(d.color, PromptInkOnDark());
    EXPECT_EQ(d.y, KEY_PROMPT_Y);
    EXPECT_EQ(d.x + GetTextWidth(d.font, d.text.c_str()), KEY_PROMPT_RIGHT);
  }
  KeyBindings keys = KeyBindings::Defaults();
  keys.keys[BUTTON_DECIDE].clear();
  SetPromptKeys(keys);
  fake->draws.clear();
  DrawKeyPrompt({{BUTTON_DECIDE, SJ("つぎへ")}}, PromptInkOnPaper());
  EXPECT_TRUE(fake->draws.empty());
}

// The keys a player writes in the settings are the keys the prompts name
// once the window has taken the settings.
TEST_F(KeyPromptTest, TheWindowsSettingsGiveThePromptsTheirKeys) {
  const PlayerSettings settings =
      ParsePlayerSettings("keys_decide = space, z\nkeys_cancel = escape\n", "settings.ini");
  WindowBackend window;
  ApplyWindowSettings(window, settings, testing::TempDir());
  SetMasterVolumes(MasterVolumes{});
  EXPECT_EQ(PromptKeyLabel(BUTTON_DECIDE), "Space");
  EXPECT_EQ(PromptKeyLabel(BUTTON_CANCEL), "Esc");
  EXPECT_EQ(Utf8Of(PromptKeyLabel(BUTTON_UP)), "↑");
}

}  // namespace
